#pragma once

#include <vector>

#include "korvel/platform/linux/half_block_picture.h"
#include "korvel/platform/linux/picture_keys.h"
#include "korvel/platform/linux/presenter.h"

namespace korvel::platform {

// The picture on the terminal's alternate screen in half-block cells, fitted
// to the terminal's size; text mode brings the normal screen back. Only the
// cells that changed since the last show are written.
class TerminalPresenter : public Presenter {
 public:
  // `console` is the console writing to the same terminal, or nullptr.
  TerminalPresenter(int output_fd, ScreenSharing* console, ColourDepth depth);
  ~TerminalPresenter() override;
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  void show(const CgaMemory& memory) override;
  void hide() override;
  // While a console waits: the picture is drawn again when the terminal's
  // size has changed. The terminal's own keys reach the console directly.
  std::optional<char> next_key(bool waiting) override;
  bool needs_attention() const override { return shown_; }

 private:
  // The terminal's size in cells, or 80 x 24 when it cannot be asked.
  void read_size(int& columns, int& rows) const;
  void write_all(const std::string& bytes);

  int fd_;
  ScreenSharing* console_;
  ColourDepth depth_;
  bool shown_ = false;
  const CgaMemory* memory_ = nullptr;  // the memory last shown
  int columns_ = 0;
  int rows_ = 0;
  std::vector<HalfBlockCell> cells_;
};

// The colour depth the terminal announces: 24-bit when COLORTERM says
// truecolor or 24bit, else the 256-colour palette.
ColourDepth terminal_colour_depth();

// Brings the normal screen back if a picture is on the alternate screen.
// Safe in a signal handler; every way the program ends calls it.
void restore_normal_screen();

}  // namespace korvel::platform
