#pragma once

#include <string>
#include <string_view>

#include "tools/converter_io/conversion.h"
#include "tools/korvel_results/results_reader.h"

namespace korvel::tools {

// The converter's name in its messages.
inline constexpr std::string_view kResultsTool = "korvel-results";

// A results file as CSV: a header row naming the five columns (the time or
// the block number of each plot entry, empty for an empty entry), then one
// row per data record with each number as numeric tools read it (the
// exponent letter in lower case, blanks dropped) and empty fields for empty
// entries. Lines end with "\n". A file of no records (a run that passed no
// output point) is the header row "time" alone.
class ResultsCsv : public TwoPassConverter {
 public:
  bool check(std::string_view bytes) override;
  bool check_end() override;
  bool write(std::string_view bytes, std::string& out) override;
  bool write_end(std::string& out) override;
  std::string refusal() const override;

 private:
  class Nothing : public ResultsSink {
    void heading(const ResultsHeading&) override {}
    bool data(const ResultsFields&) override { return true; }
  };
  class Rows : public ResultsSink {
   public:
    void heading(const ResultsHeading& heading) override;
    bool data(const ResultsFields& fields) override;
    std::string* out = nullptr;
  };

  Nothing nothing_;
  Rows rows_;
  ResultsReader checker_{nothing_};
  ResultsReader writer_{rows_};
  std::string error_;
};

struct Conversion {
  bool ok = false;
  std::string csv;
  std::string error;  // why the file is not a results file
};
// The CSV of a whole file held in memory.
Conversion results_to_csv(std::string_view file);

}  // namespace korvel::tools
