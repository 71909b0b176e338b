#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"

namespace korvel::platform {

// The transcript form of screen bytes: below 80h as they are (a transcript is
// a byte record, as the piped console writes it), above through the code page.
std::string transcript_text(CodePage page, std::string_view bytes);

}  // namespace korvel::platform
