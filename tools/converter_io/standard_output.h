#pragma once

#include <string>
#include <string_view>

namespace korvel::tools {

// Standard output written through a buffer of bounded size, remembering the
// first failure so that the converter can say why its output was lost.
class StandardOutput {
 public:
  // False when standard output is closed: anything the program opens could
  // otherwise take its number and receive the output.
  static bool open();
  // Takes `bytes`, writing once enough have gathered; false once a write failed.
  bool write(std::string_view bytes);
  bool flush();
  // "standard output: REASON" after a failure.
  std::string error() const;

 private:
  std::string buffer_;
  int error_ = 0;
};

}  // namespace korvel::tools
