#pragma once

#include <array>

#include "korvel/output/results_layout.h"

namespace korvel::sim {

// The records of the data file read by DAT blocks: 72 bytes each, in the
// layout of the results file. The file itself is named and opened by the
// shell; the run only reads forward.
using DataRecord = std::array<char, output::kResultsRecordSize>;

class DataRecordSource {
 public:
  virtual ~DataRecordSource() = default;
  // Reads the next whole record; false at the end of the file (a short last
  // record counts as the end).
  virtual bool next(DataRecord& record) = 0;
};

}  // namespace korvel::sim
