#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "korvel/platform/files.h"

namespace korvel {

class TextIo;

// The typed characters of a dialogue line, without the carriage return.
std::string_view typed_text(std::string_view line);

// The host file name of a typed line: blanks around it dropped, and a drive
// ("A:") before it ignored, since every file lives in the current directory.
// Nothing when no name is left or the name would reach outside the
// directory ("..", "/").
std::optional<std::string> host_file_name(std::string_view line);

// Opens the named file; a name that is not found is tried once more without
// regard to case, so that names typed in lower case find the upper-case
// names of files from old disks. With several such files the first in
// sorted order is taken.
std::unique_ptr<platform::FileReader> open_named_file(platform::FileStore& files,
                                                      std::string_view name);

// The directory listing: "\r\n" through the string output, then every file
// on the screen in 15-character cells, five cells to a line. A name of at
// most 8 characters with an extension of at most 3 shows as the old
// directory held it: name and extension blank-padded, without the dot. Any
// other name shows whole, as it must be typed, followed by at least four
// blanks up to the end of its last cell.
void list_directory(TextIo& io, platform::FileStore& files);

}  // namespace korvel
