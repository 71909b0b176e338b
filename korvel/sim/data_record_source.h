#pragma once

#include <array>

namespace korvel::sim {

// The records of the data file read by DAT blocks: 72 bytes each, in the
// layout of the results file. The file itself is named and opened by the
// shell; the run only reads forward.
inline constexpr int kDataRecordSize = 72;
using DataRecord = std::array<char, kDataRecordSize>;

class DataRecordSource {
 public:
  virtual ~DataRecordSource() = default;
  // Reads the next whole record; false at the end of the file (a short last
  // record counts as the end).
  virtual bool next(DataRecord& record) = 0;
};

}  // namespace korvel::sim
