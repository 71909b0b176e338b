#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvel::platform {

// Lines of a byte stream ended by LF, CR LF or a lone CR (the RETURN key's
// own code); a last line without its end counts as a line. Reads in large
// pieces and holds only what the caller keeps of a line, skipping the rest
// as it goes, so a line of any length costs no more memory than the piece.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd), chunk_(kChunk) {}
  // The first `keep` characters of the next line, without its end, or
  // nothing at the end of input.
  std::optional<std::string> next(std::size_t keep);

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  bool fill();
  int fd_;
  std::vector<char> chunk_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  // The last line ended with CR: an LF that follows belongs to it.
  bool after_cr_ = false;
};

}  // namespace korvel::platform
