#pragma once

#include <optional>
#include <string>

#include "korvel/platform/code_page.h"
#include "tools/korvel_results/plot_model.h"

namespace korvel::tools {

// The bytes of the model file `path`, or nothing with `error` saying "PATH:
// why" as the converters say it. A model file is never larger than the model
// store, so more is refused unread.
std::optional<std::string> read_model_bytes(const std::string& path, std::string& error);

// The plot entries of the model file `path` (comments through `page`), or
// nothing with `error` as above.
std::optional<PlotModel> read_plot_model(const std::string& path, platform::CodePage page,
                                         std::string& error);

}  // namespace korvel::tools
