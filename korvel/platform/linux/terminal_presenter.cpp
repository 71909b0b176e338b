/*
 * Draws CGA memory on the terminal's alternate screen as half-block cells sized to the terminal,
 * and puts the normal screen back when the picture goes. The first show() takes the screen from
 * the console, records the descriptor in picture_terminal and writes the entering bytes. Each
 * show() then compares the new cells with the cells kept from the last call, writes the difference
 * and keeps the new cells. hide() and signal handlers share picture_terminal through
 * restore_normal_screen().
 */
#include "korvel/platform/linux/terminal_presenter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace korvel::platform {
namespace {

constexpr std::string_view kEnterPicture = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[40m\x1b[2J";
constexpr std::string_view kLeavePicture = "\x1b[0m\x1b[?25h\x1b[?1049l";

// The terminal showing a picture, for restore_normal_screen(), which a signal
// handler may call: the one piece of program-wide state here.
std::atomic<int> picture_terminal{-1};  // NOLINT: reached from signal handlers
// Signal handlers can use only a lock-free atomic, so this check keeps the exchange in
// restore_normal_screen() usable there.
static_assert(std::atomic<int>::is_always_lock_free);

// write() may take only part of the bytes, so this loops over the rest; an interrupted call is
// retried, and an error or a zero-byte write stops silently.
void write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

ColourDepth terminal_colour_depth() {
  const char* announced = std::getenv("COLORTERM");
  const std::string_view value = announced == nullptr ? "" : announced;
  // Only an exact match counts, so "TrueColor" or an unset variable both give the 256-colour
  // palette.
  return value == "truecolor" || value == "24bit" ? ColourDepth::kTrueColour
                                                  : ColourDepth::kPalette256;
}

void restore_normal_screen() {
  // The exchange leaves -1 behind, so when hide() and a signal handler both get here, the leaving
  // bytes go out only once.
  const int fd = picture_terminal.exchange(-1);
  if (fd >= 0) write_fully(fd, kLeavePicture);
}

TerminalPresenter::TerminalPresenter(int output_fd, ScreenSharing* console, ColourDepth depth)
    : fd_(output_fd), console_(console), depth_(depth) {}

TerminalPresenter::~TerminalPresenter() {
  hide();
}

void TerminalPresenter::write_all(const std::string& bytes) {
  write_fully(fd_, bytes);
}

void TerminalPresenter::read_size(int& columns, int& rows) const {
  winsize size{};
  columns = 80;
  rows = 24;
  // The 80 x 24 set above stays when the ioctl fails or reports a zero width or height.
  if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
}

std::optional<char> TerminalPresenter::next_key(bool waiting) {
  if (waiting && shown_ && memory_ != nullptr) {
    int columns = 0;
    int rows = 0;
    read_size(columns, rows);
    // This reuses the memory last shown, so that memory must outlive the picture; no key is ever
    // returned.
    if (columns != columns_ || rows != rows_) show(*memory_);
  }
  return std::nullopt;
}

void TerminalPresenter::show(const CgaMemory& memory) {
  memory_ = &memory;
  int columns = 0;
  int rows = 0;
  read_size(columns, rows);
  std::string out;
  if (!shown_) {
    if (console_ != nullptr) console_->hand_over_screen(true);
    shown_ = true;
    picture_terminal.store(fd_);
    out += kEnterPicture;
    cells_.clear();
  }
  if (columns != columns_ || rows != rows_) {
    // A resized terminal: everything again on a cleared screen.
    if (!cells_.empty()) out += "\x1b[0m\x1b[40m\x1b[2J";
    columns_ = columns;
    rows_ = rows;
    cells_.clear();
  }
  std::vector<HalfBlockCell> now = HalfBlockPicture(columns_, rows_).cells(memory);
  out += half_block_update(cells_, now, columns_, depth_);
  cells_ = std::move(now);
  write_all(out);
}

void TerminalPresenter::hide() {
  if (!shown_) return;
  shown_ = false;
  // The normal screen comes back before the console gets the screen, so its output lands there.
  restore_normal_screen();
  if (console_ != nullptr) console_->hand_over_screen(false);
}

}  // namespace korvel::platform
