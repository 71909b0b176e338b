#pragma once

#include <cstddef>
#include <string_view>

namespace korvel::platform {

// Names and limits every machine gives its user's files alike.

// The longest file name the dialogues take.
inline constexpr std::size_t kFileNameMax = 14;
// How the hidden file a writer fills until it is complete begins; a listing
// leaves such files out.
inline constexpr std::string_view kTemporaryPrefix = ".korvel-tmp-";
// Where the printer's and the plotter's bytes go unless the user says
// otherwise.
inline constexpr std::string_view kPrinterFile = "KORVEL.PRN";
inline constexpr std::string_view kPlotterFile = "KORVEL.PLT";

}  // namespace korvel::platform
