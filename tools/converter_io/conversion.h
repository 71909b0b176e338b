#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvel::tools {

// A converter of one input to one output that reads its input at least
// twice: the first pass checks all of it and gathers what the output's head
// needs, the next write. Memory stays the same whatever the input's size,
// and a refused input writes nothing.
class TwoPassConverter {
 public:
  virtual ~TwoPassConverter() = default;
  // The first pass, chunk by chunk; false refuses the input.
  virtual bool check(std::string_view bytes) = 0;
  virtual bool check_end() = 0;
  // The second pass over the same bytes, appending the output to `out`.
  virtual bool write(std::string_view bytes, std::string& out) = 0;
  virtual bool write_end(std::string& out) = 0;
  // After write_end(): true to write from the input's beginning once more.
  virtual bool another_pass() { return false; }
  // For several inputs: each is checked in turn, begin_check() before its
  // pass and check_end() after it; each write pass reads the input that
  // write_input() names when the pass begins.
  virtual void begin_check(std::size_t /*input*/) {}
  virtual std::size_t write_input() const { return 0; }
  // Why the input was refused, any input bytes in it shown by printable().
  virtual std::string refusal() const = 0;
};

// Converts the file `path` to standard output. Every failure (a file that
// cannot be read, a refused input, lost output) is said on standard error
// after "TOOL: " and ends with exit code 1; else the exit code is 0.
int convert(std::string_view tool, const std::string& path, TwoPassConverter& converter);
// The same for several files read by one converter; a failure names its file.
int convert(std::string_view tool, std::span<const std::string> paths, TwoPassConverter& converter);

// The same into memory, for output that stays small whatever the inputs (a
// plot): the output, or the failure as convert() says it without "TOOL: ".
struct FileConversion {
  bool ok = false;
  std::string output;
  std::string error;
};
FileConversion convert_files(std::span<const std::string> paths, TwoPassConverter& converter);

// The output for an input held whole in memory (for tests), or nothing
// when the converter refused it.
std::optional<std::string> convert_bytes(std::string_view input, TwoPassConverter& converter);
std::optional<std::string> convert_bytes(std::span<const std::string_view> inputs,
                                         TwoPassConverter& converter);

// What convert() makes of the file `name` whose bytes are held in memory
// (for the web page, which has no files to name): the output, or the line
// convert() says on standard error for a refused input, without its line end.
struct NamedConversion {
  bool ok = false;
  std::string output;
  std::string message;
};
NamedConversion convert_named(std::string_view tool, std::string_view name, std::string_view input,
                              TwoPassConverter& converter);

// Writes the answer to --help or --version: exit code 0, or 1 with a message
// when standard output lost it.
int answer(std::string_view tool, std::string_view text);

// "TOOL VERSION\n", the version of the project's build.
std::string version_text(std::string_view tool);

}  // namespace korvel::tools
