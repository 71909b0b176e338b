#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "korvel/output/results_layout.h"
#include "korvel/platform/code_page.h"

namespace korvel::tools {

// What a model file tells a plot of its results about one plot entry.
struct ModelEntry {
  int block = 0;       // 0 the time
  std::string legend;  // "6 SUM oven temperature", "time"
  double minimum = 0;  // the entry's range as the model gives it
  double maximum = 0;
  bool steps = false;  // the block's output changes only at events
};

// The model's plot entries: X, then Y1 to Y4; empty where the model has none.
struct PlotModel {
  std::array<std::optional<ModelEntry>, output::kResultsColumns> entries;
};

// The plot entries of a model file's bytes (comments through `page`), or
// nothing with `refusal` saying why, as korvel-diagram refuses the file.
std::optional<PlotModel> plot_model(std::span<const std::uint8_t> bytes, platform::CodePage page,
                                    std::string& refusal);

}  // namespace korvel::tools
