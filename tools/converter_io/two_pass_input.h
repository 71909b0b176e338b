#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvel::tools {

// An input file read from its beginning more than once in chunks of bounded
// size, so that a converter can check a file whole before it writes anything
// without holding it in memory. Something that cannot be read twice (a pipe,
// a terminal, a character device) is copied while its first pass reads it to
// a temporary file that has no name from the moment it is made, so no exit
// path can leave it behind.
class TwoPassInput {
 public:
  enum class PassEnd { kEnd, kStopped, kFailed };

  TwoPassInput() = default;
  TwoPassInput(const TwoPassInput&) = delete;
  TwoPassInput& operator=(const TwoPassInput&) = delete;
  ~TwoPassInput();

  // False, with error() saying why, for a name that cannot be opened or that
  // names a folder.
  bool open(const std::string& path);
  // Hands the input to `take` chunk by chunk: kStopped when `take` answers
  // false, kFailed with error() on a read (or copy) error.
  PassEnd pass(const std::function<bool(std::string_view)>& take);
  const std::string& error() const { return error_; }

 private:
  bool fail(std::string_view what, int error_number);
  bool make_copy();

  int fd_ = -1;
  int copy_ = -1;  // the temporary copy of an input read only once
  bool rereadable_ = false;
  bool passed_ = false;  // a pass has read the input itself
  std::string error_;
};

}  // namespace korvel::tools
