#include "korvel/platform/web/web_console.h"

#include "korvel/platform/web/screen_text.h"

#include <utility>

#include "korvel/platform/web/page.h"

namespace korvel::platform {
namespace {

// The clock is read only on every kPollsPerClockRead-th poll.
constexpr double kTurnIntervalMs = 16;
constexpr int kPollsPerClockRead = 16;
// Output held beyond this is handed to the page without waiting for a turn.
constexpr std::size_t kHeldOutputLimit = 1 << 16;

}  // namespace

WebConsole::WebConsole(CodePage page, WebVideo& video, std::function<void()> before_wait,
                       std::function<void(CodePage)> code_page_chosen)
    : page_(page),
      video_(video),
      before_wait_(std::move(before_wait)),
      code_page_chosen_(std::move(code_page_chosen)),
      core_(page, true),
      turns_(steady_clock(), kTurnIntervalMs, kPollsPerClockRead) {}

void WebConsole::write(std::string_view bytes) {
  transcript_ += transcript_text(page_, bytes);
  // Text written in graphics mode is drawn on the picture by the program; the
  // hidden terminal does not collect it.
  if (!video_.in_graphics()) core_.show(bytes, terminal_);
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

void WebConsole::give_turn() {
  settle();
  page::yield();
  // The turn itself may be long (drawing); the next one is a frame after it.
  turns_.hold_until(turns_.clock().now_ms() + turns_.interval_ms());
  follow_code_page();
}

void WebConsole::follow_code_page() {
  const std::optional<CodePage> chosen = code_page_named(page::code_page_name());
  if (!chosen || *chosen == page_) return;
  // What was written so far reaches the page through the old code page.
  flush();
  page_ = *chosen;
  core_.set_code_page(page_);
  if (code_page_chosen_) code_page_chosen_(page_);
}

std::optional<char> WebConsole::next_key(std::string* line_wanted) {
  if (before_wait_) before_wait_();
  for (;;) {
    // Queued lines are taken with the browser's turns between them, as a run
    // gives them, so that a long paste leaves the page alive.
    if (turns_.due_now()) give_turn();
    settle();
    const int key = page::next_key();
    if (key >= 0) return static_cast<char>(key);
    if (line_wanted != nullptr && page::next_line(*line_wanted)) return std::nullopt;
    page::wait_for_input();
    follow_code_page();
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
    editor.set_code_page(page_);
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
  std::string erased;
  core_.erase_last(erased);
  put_terminal(erased);
}

void WebConsole::wait_return() {
  // A queued line stands for its RETURN.
  wait_for_return(*this, [&] {
    std::string queued;
    return next_key(&queued);
  });
}

std::optional<char> WebConsole::poll_key() {
  if (!turns_.due()) return std::nullopt;
  give_turn();
  const int key = page::next_key();
  if (key < 0) return std::nullopt;
  return static_cast<char>(key);
}

void WebConsole::set_text_mode() {
  std::string sequence;
  core_.set_text_mode(sequence);
  put_terminal(sequence);
}

void WebConsole::clear_screen() {
  std::string sequence;
  ConsoleCore::clear_screen(sequence);
  put_terminal(sequence);
}

void WebConsole::set_cursor(int row, int column) {
  std::string sequence;
  core_.set_cursor(row, column, sequence);
  put_terminal(sequence);
}

}  // namespace korvel::platform
