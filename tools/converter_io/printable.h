#pragma once

#include <string>
#include <string_view>

namespace korvel::tools {

// `bytes` safe to show on a terminal: printable ASCII as itself, a backslash
// doubled, every other byte as \xHH, so that no byte of a damaged input or
// file name acts on the terminal that reads the message.
std::string printable(std::string_view bytes);

}  // namespace korvel::tools
