#include "korvel/platform/web/web_console.h"

#include "korvel/platform/web/screen_text.h"

#include <cstdio>
#include <utility>

#include "korvel/platform/web/page.h"

namespace korvel::platform {
namespace {

constexpr char kBell = '\a';
// A run gives the browser its turn (keys, drawing) about once a frame; the
// clock is read only on every kPollsPerClockRead-th poll.
constexpr double kTurnIntervalMs = 16;
constexpr int kPollsPerClockRead = 16;
// Output held beyond this is handed to the page without waiting for a turn.
constexpr std::size_t kHeldOutputLimit = 1 << 16;

}  // namespace

WebConsole::WebConsole(CodePage page, WebVideo& video, std::function<void()> before_wait)
    : page_(page), video_(video), before_wait_(std::move(before_wait)), screen_(page, true) {}

void WebConsole::write(std::string_view bytes) {
  transcript_ += transcript_text(page_, bytes);
  // Text written in graphics mode is drawn on the picture by the program; the
  // hidden terminal does not collect it.
  if (!video_.in_graphics()) screen_.show(bytes, terminal_);
  if (transcript_.size() > kHeldOutputLimit) flush();
}

void WebConsole::put_terminal(std::string_view text) {
  if (!video_.in_graphics()) terminal_ += text;
}

void WebConsole::flush() {
  if (terminal_.empty() && transcript_.empty()) return;
  page::show_text(terminal_, transcript_);
  terminal_.clear();
  transcript_.clear();
}

void WebConsole::settle() {
  flush();
  video_.settle();
}

std::optional<char> WebConsole::next_key(std::string* line_wanted) {
  if (before_wait_) before_wait_();
  for (;;) {
    // Queued lines are taken with the browser's turns between them, as a run
    // gives them, so that a long paste leaves the page alive.
    if (page::now_ms() >= next_turn_ms_) {
      settle();
      page::yield();
      next_turn_ms_ = page::now_ms() + kTurnIntervalMs;
    }
    settle();
    const int key = page::next_key();
    if (key >= 0) return static_cast<char>(key);
    if (line_wanted != nullptr && page::next_line(*line_wanted)) return std::nullopt;
    page::wait_for_input();
  }
}

std::string WebConsole::stored_line(std::string_view utf8, std::size_t max) const {
  std::string line;
  Utf8Decoder decoder;
  for (char c : utf8) {
    if (line.size() >= max) break;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      line.push_back(c);
      continue;
    }
    if (decoder.feed(byte) != Utf8Decoder::State::kDone) continue;
    // A character the code page lacks cannot be stored; it is left out.
    if (const auto stored = byte_for(page_, decoder.character())) {
      line.push_back(static_cast<char>(*stored));
    }
  }
  return line;
}

std::string WebConsole::read_line(std::size_t max) {
  LineEditor editor(page_, max);
  for (;;) {
    std::string queued;
    const auto key = next_key(editor.is_untouched() ? &queued : nullptr);
    if (!key) {
      std::string line = stored_line(queued, max);
      write(line);
      write("\r");
      flush();
      return line;
    }
    if (editor.take_key(*key, *this)) {
      flush();
      return editor.line();
    }
  }
}

void WebConsole::erase_last() {
  transcript_ += "\b \b";
  if (screen_.column() > 0) {
    screen_.show("\b \b", terminal_);
    return;
  }
  put_terminal(screen_.erase_on_row_above());
}

void WebConsole::wait_return() {
  for (;;) {
    std::string queued;
    const auto key = next_key(&queued);
    // A queued line stands for its RETURN; its characters are refused.
    if (!key || *key == '\r' || *key == '\n') {
      write("\r");
      flush();
      return;
    }
    write(std::string_view(&kBell, 1));
  }
}

std::optional<char> WebConsole::poll_key() {
  if (++polls_since_clock_read_ < kPollsPerClockRead) return std::nullopt;
  polls_since_clock_read_ = 0;
  const double now = page::now_ms();
  if (now < next_turn_ms_) return std::nullopt;
  settle();
  page::yield();
  next_turn_ms_ = page::now_ms() + kTurnIntervalMs;
  const int key = page::next_key();
  if (key < 0) return std::nullopt;
  return static_cast<char>(key);
}

void WebConsole::set_text_mode() {
  put_terminal("\x1b[2J\x1b[H");
  screen_.moved_to(0, false);
}

void WebConsole::clear_screen() {
  put_terminal("\x1b[2J");
}

void WebConsole::set_cursor(int row, int column) {
  char sequence[24];
  std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row + 1, column + 1);
  put_terminal(sequence);
  screen_.moved_to(column, false);
}

}  // namespace korvel::platform
