#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "korvel/output/results_layout.h"

namespace korvel::tools {

// What the four heading records of a results file say.
struct ResultsHeading {
  // Per column: 0 for the time, a block number, or nothing for an empty entry.
  std::array<std::optional<int>, output::kResultsColumns> entries;
  std::string model_file;  // the bytes as written, blanks dropped
  std::string date;        // month/day/year as written, blanks dropped
};

// The numbers of a data record: each column's text as numeric tools read it
// ([-]d[.d][e(+|-)dd], blanks dropped), empty for an empty entry.
using ResultsFields = std::array<std::string, output::kResultsColumns>;

class ResultsSink {
 public:
  virtual ~ResultsSink() = default;
  virtual void heading(const ResultsHeading& heading) = 0;
  // False refuses the file at this record.
  virtual bool data(const ResultsFields& fields) = 0;
};

// Reads a results file in chunks of any size, holding one record at a time,
// and hands its heading and data records to a sink. The first record that
// makes the file no results file stops it with the reason.
class ResultsReader {
 public:
  explicit ResultsReader(ResultsSink& sink) : sink_(sink) {}
  bool read(std::string_view bytes);
  // False for a file that ends inside a record or inside the heading.
  bool end();
  const std::string& error() const { return error_; }
  std::size_t records() const { return records_; }
  // Back to the file's beginning, for another pass.
  void restart();

 private:
  bool take_record();
  bool refuse(std::string why);

  ResultsSink& sink_;
  std::string record_;
  std::size_t records_ = 0;  // complete records so far
  ResultsHeading heading_;
  ResultsFields fields_;
  std::string error_;
};

}  // namespace korvel::tools
