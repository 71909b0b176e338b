#pragma once

#include <cstddef>

// The layout of a results file, shared by the writer, the DAT block that
// replays such a file and the CSV converter: records of 70 characters and
// CR LF; in a data record five 14-character columns; four heading records,
// each beginning with "=", before the first data record.
namespace korvel::output {

inline constexpr std::size_t kResultsRecordSize = 72;
inline constexpr std::size_t kResultsLineLength = 70;
inline constexpr std::size_t kResultsColumnWidth = 14;
inline constexpr std::size_t kResultsColumns = 5;
inline constexpr std::size_t kResultsHeadingRecords = 4;

}  // namespace korvel::output
