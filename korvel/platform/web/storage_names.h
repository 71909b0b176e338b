#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"

namespace korvel::platform {

// A file name is the program's bytes in its code page; the browser's storage
// keys files by text. The letters of the code page stand for themselves; a
// byte with no letter (a control byte) and '%' are written "%XX", so two
// names that differ in bytes differ in storage too.
std::string storage_name(CodePage page, std::string_view name);

// The program's bytes for a storage name, or nothing when the code page has
// no byte for one of its letters (a name kept under another code page).
std::optional<std::string> program_name(CodePage page, std::string_view stored);

}  // namespace korvel::platform
