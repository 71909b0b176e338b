#pragma once

#include <string>
#include <string_view>

namespace korvel::tools {

// A results file as CSV: a header row naming the five columns (the time or
// the block number of each plot entry, empty for an empty entry), then one
// row per data record with each number as numeric tools read it (the
// exponent letter in lower case, blanks dropped) and empty fields for empty
// entries. Lines end with "\n".
struct Conversion {
  bool ok = false;
  std::string csv;
  std::string error;  // why the file is not a results file
};

Conversion results_to_csv(std::string_view file);

}  // namespace korvel::tools
