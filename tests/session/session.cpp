/*
 * Supports the session tests. A Session owns a scripted machine and a Program built on it, and
 * queues typed lines and polled keys on the scripted console before run(). Afterwards it slices
 * the recorded screen into the reply to each line. run() performs start-up, the optional
 * preparation and the shell loop in that order, treating the end of scripted input as a normal
 * finish. add_block writes a raw block record into the store's free area, and bytes_equal with
 * visible() produces the failure text behind EXPECT_BYTES.
 */
#include "tests/session/session.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "korvel/model/catalogue.h"
#include "korvel/shell/command_loop.h"
#include "korvel/shell/start_menu.h"

namespace korvel::testing {

// machine_ is declared before program_, so it is constructed first and the Program receives a
// machine that already exists; the runaway bound stops an endless run instead of letting it hang.
Session::Session() : program_(std::make_unique<Program>(machine_.machine())) {
  machine_.console.set_runaway_bound(kRunawayPolls);
}

Session::~Session() = default;

Session& Session::type(std::string line) {
  machine_.console.add_line(std::move(line));
  return *this;
}

Session& Session::type_lines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) type(std::string(line));
  return *this;
}

Session& Session::key(char key, int step) {
  machine_.console.add_key(key, step);
  return *this;
}

Session& Session::put_file(const std::string& name, std::string_view bytes) {
  machine_.files().put(name, std::string(bytes));
  return *this;
}

Session& Session::before_start_menu(std::function<void(Program&)> prepare) {
  prepare_ = std::move(prepare);
  return *this;
}

// Running out of typed lines ends the shell through EndOfInput, which counts as a normal finish
// with code 0.
int Session::run() {
  try {
    start_up(*program_);
    if (prepare_) prepare_(*program_);
    return run_shell(*program_);
  } catch (const platform::EndOfInput&) {
    return 0;
  }
}

const std::string& Session::screen() const {
  return machine_.console.screen();
}

// line_ends[i] marks where the echo of line i ended, and line_starts[i + 1] marks where the next
// line's input began; a line that was never read yields an empty string.
std::string Session::reply(std::size_t line) const {
  const auto& ends = machine_.console.line_ends();
  const auto& starts = machine_.console.line_starts();
  if (line >= ends.size()) return {};
  const std::size_t from = ends[line];
  // The input of line + 1 began where this reply ends.
  const std::size_t to = line + 1 < starts.size() ? starts[line + 1] : screen().size();
  return screen().substr(from, to - from);
}

const std::string& Session::printer() const {
  return machine_.printer.bytes();
}

const std::string& Session::serial() const {
  return machine_.serial.bytes();
}

std::string Session::file(const std::string& name) const {
  return machine_.files().bytes(name);
}

bool Session::has_file(const std::string& name) const {
  return machine_.files().contains(name);
}

void add_block(ModelStore& model, std::int16_t number, std::string_view type_name, Real output) {
  // The name is matched with a trailing comma, the form typed lines give it ("1,CON"); an unknown
  // name throws invalid_argument.
  const auto match = catalogue::match_name(std::string(type_name) + ",");
  if (!match) throw std::invalid_argument("no block type " + std::string(type_name));
  const std::uint8_t type = match->code;
  const int words = catalogue::header_size(type);
  // The length is two bytes per header word plus four per parameter: a 5-word header with 2
  // parameters gives 18.
  const int length = 2 * words + 4 * catalogue::parameter_count(type);
  std::uint8_t* record = model.free_area();
  std::fill(record, record + length, std::uint8_t{0});
  store_i16(record + record_offset::kNumber, number);
  record[record_offset::kType] = type;
  record[record_offset::kInputCount] = 0;
  store_u16(record + record_offset::kLength, static_cast<std::uint16_t>(length));
  store_real(record + record_offset::kOutput, output);
  // A full store throws length_error, so a preparation that overflows fails at once.
  if (model.add_built_record() == AddOutcome::kNoRoom) throw std::length_error("store full");
}

std::string visible(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        // Other control bytes and every byte from 0x7F up appear as \xNN, and a backslash is
        // doubled so an escape can't be mistaken for literal text.
        if (byte < 0x20 || byte >= 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", byte);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out;
}

namespace {

// The bytes cut into display lines, each ending after a line feed.
std::vector<std::string_view> display_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // A final piece with no line feed is kept as its own line.
    const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  return lines;
}

void show_around(std::ostringstream& out, const char* title, std::string_view bytes,
                 std::size_t first_line) {
  constexpr std::size_t kContext = 3;
  const auto lines = display_lines(bytes);
  out << title << " (" << bytes.size() << " bytes):\n";
  const std::size_t from = first_line > kContext ? first_line - kContext : 0;
  const std::size_t to = std::min(lines.size(), first_line + kContext + 1);
  if (from > 0) out << "      ...\n";
  for (std::size_t i = from; i < to; ++i) {
    out << (i == first_line ? "  >> " : "     ") << visible(lines[i]) << "\n";
  }
  if (to < lines.size()) out << "      ...\n";
  // A first_line past the end, as happens in the shorter string, is marked (end).
  if (first_line >= lines.size()) out << "  >> (end)\n";
}

}  // namespace

::testing::AssertionResult bytes_equal(const char* actual_expr, const char* expected_expr,
                                       std::string_view actual, std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // std::mismatch stops at the first differing byte or at the end of the shorter string, so at is
  // the length of the common prefix and line counts the line feeds before it.
  const auto mismatch =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(mismatch.first - actual.begin());
  const auto line = static_cast<std::size_t>(std::count(actual.begin(), mismatch.first, '\n'));
  std::ostringstream out;
  out << actual_expr << " differs from " << expected_expr << " at byte " << at << " (display line "
      << line + 1 << ", lines end after \\n)\n";
  show_around(out, "actual", actual, line);
  show_around(out, "expected", expected, line);
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace korvel::testing
