#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"

namespace korvel::tools {

// Bytes of the program (a model file's name) as SVG text: each byte as the
// code page shows it, control bytes as the old display's glyphs (ESC as an
// arrow), and the characters XML reserves escaped.
std::string svg_text(std::string_view bytes, platform::CodePage page);

}  // namespace korvel::tools
