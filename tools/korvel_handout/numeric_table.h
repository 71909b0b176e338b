#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "korvel/platform/code_page.h"
#include "tools/korvel_results/plot_model.h"

namespace korvel::tools {

// The first rows of a results file as a table: a name per column that has
// an entry (named by the model where it plots the same block), then each
// data record's numbers in those columns.
struct NumericTable {
  std::vector<std::string> heading;
  std::vector<std::vector<std::string>> rows;
};

// Reads no further than `rows` data records; nothing with `error` ("PATH:
// why") for a file that cannot be read or is no results file.
std::optional<NumericTable> numeric_table(const std::string& path, std::size_t rows,
                                          const std::optional<PlotModel>& model,
                                          std::string& error);

}  // namespace korvel::tools
