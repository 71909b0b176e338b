#include "korvel/platform/linux/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "korvel/platform/linux/exit_path.h"

namespace korvel::platform {
namespace {

constexpr char kEscape = 0x1B;
// While a picture window is open a waiting console looks at it this often.
constexpr int kPictureKeyIntervalMs = 20;

// Waits for one byte; a signal that ends the program throws Interrupted.
bool read_byte(int fd, char& c) {
  for (;;) {
    ExitPath::wait_readable(fd);
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

TerminalConsole::TerminalConsole(int input_fd, int output_fd, CodePage page)
    : input_fd_(input_fd), output_(output_fd), page_(page), core_(page, ::isatty(output_fd) != 0) {
  if (::tcgetattr(input_fd, &saved_settings_) != 0) return;
  has_saved_settings_ = true;
  termios settings = saved_settings_;
  // No line editing, no echo and no output processing: the program does its
  // own, and a line feed only moves down as on the old screen. Ctrl-C still
  // raises SIGINT, which ends the program through the machine's exit path.
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  ::tcsetattr(input_fd, TCSADRAIN, &settings);  // keys typed ahead stay
}

TerminalConsole::~TerminalConsole() {
  // Leave the shell's prompt on a new line.
  if (core_.screen().row_has_text()) output_.append("\r\n");
  output_.flush();
  if (has_saved_settings_) ::tcsetattr(input_fd_, TCSAFLUSH, &saved_settings_);
}

void TerminalConsole::hand_over_screen(bool picture_owns_screen) {
  output_.flush();
  screen_handed_over_ = picture_owns_screen;
}

void TerminalConsole::put(char c) {
  if (screen_handed_over_) return;
  shown_.clear();
  core_.show(std::string_view(&c, 1), shown_);
  output_.append(shown_);
}

void TerminalConsole::write(std::string_view bytes) {
  for (char c : bytes) put(c);
}

bool TerminalConsole::wait_for_input() {
  if (picture_ == nullptr || !picture_->needs_attention()) return true;
  pollfd request{input_fd_, POLLIN, 0};
  return ::poll(&request, 1, kPictureKeyIntervalMs) != 0;
}

char TerminalConsole::read_key() {
  output_.flush();
  if (picture_ != nullptr) picture_->settle();
  char c = 0;
  for (;;) {
    ExitPath::check();
    if (picture_ != nullptr) {
      if (auto key = picture_->next_key(true)) return *key;
    }
    if (!wait_for_input()) continue;
    if (!read_byte(input_fd_, c)) throw EndOfInput{};
    if (c != kEscape) return c;
    // Skip an escape sequence: ESC [ or ESC O, parameters, a final letter.
    char next = 0;
    if (!key_waiting() || !read_byte(input_fd_, next)) continue;
    if (next != '[' && next != 'O') continue;
    while (read_byte(input_fd_, next) && !(next >= '@' && next <= '~')) {
    }
  }
}

std::string TerminalConsole::read_line(std::size_t max) {
  LineEditor editor(page_, max);
  while (!editor.take_key(read_key(), *this)) {
  }
  output_.flush();
  return editor.line();
}

void TerminalConsole::erase_last() {
  if (screen_handed_over_) return;
  shown_.clear();
  core_.erase_last(shown_);
  output_.append(shown_);
}

void TerminalConsole::wait_return() {
  wait_for_return(*this, [this] { return std::optional<char>(read_key()); });
}

bool TerminalConsole::key_waiting() {
  pollfd request{input_fd_, POLLIN, 0};
  return ::poll(&request, 1, 0) > 0 && (request.revents & POLLIN) != 0;
}

std::optional<char> TerminalConsole::poll_key() {
  ExitPath::check();
  // The screen is brought up to date when the terminal is asked.
  if (!pacer_.due()) return std::nullopt;
  output_.flush();
  if (picture_ != nullptr) {
    if (auto key = picture_->next_key(false)) return key;
  }
  if (!key_waiting()) return std::nullopt;
  char c = 0;
  if (!read_byte(input_fd_, c)) return std::nullopt;
  return c;
}

void TerminalConsole::set_text_mode() {
  shown_.clear();
  core_.set_text_mode(shown_);
  output_.append(shown_);
}

void TerminalConsole::clear_screen() {
  shown_.clear();
  ConsoleCore::clear_screen(shown_);
  output_.append(shown_);
}

void TerminalConsole::set_cursor(int row, int column) {
  shown_.clear();
  core_.set_cursor(row, column, shown_);
  output_.append(shown_);
}

}  // namespace korvel::platform
