#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvel::platform {

// The CGA picture memory of the 320 x 200 four-colour mode: even rows in the
// first 8000 bytes, odd rows from offset 2000h, four 2-bit pixels per byte
// with the leftmost pixel in the high bits.
inline constexpr std::size_t kCgaMemorySize = 16384;
inline constexpr std::size_t kCgaOddRowOffset = 0x2000;
inline constexpr int kCgaWidth = 320;
inline constexpr int kCgaHeight = 200;
using CgaMemory = std::array<std::uint8_t, kCgaMemorySize>;

// The graphics side of the video services. The text side (mode 2, cursor,
// blanking) belongs to the console.
class Video {
 public:
  virtual ~Video() = default;

  // Mode 4: the picture memory is cleared and shown instead of the text.
  virtual void enter_graphics() = 0;
  // Back to the text screen; the picture memory keeps its contents.
  virtual void leave_graphics() = 0;
  virtual bool in_graphics() const = 0;

  // Background colour and palette number of mode 4 (0 and 1 in practice).
  virtual void set_palette(int background, int palette) = 0;

  virtual CgaMemory& memory() = 0;

  // Asks the presenter to show changes made to the memory since the last
  // call. Cheap enough to call once per run step.
  virtual void refresh() = 0;

  // The picture has just been copied to the screen save buffer. Presenters
  // that keep pictures (snapshots) take one here.
  virtual void picture_saved() {}
};

}  // namespace korvel::platform
