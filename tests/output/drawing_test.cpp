#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "korvel/output/drawing.h"
#include "korvel/output/font8x8.h"
#include "korvel/output/graphics_screen.h"
#include "korvel/output/picture.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "tests/support/picture_check.h"

namespace korvel::testing {
namespace {

using output::DrawingPoint;

// A dot of the expected picture, clamped and two points wide.
void expect_dot(ExpectedPicture& want, long long x, long long y, int colour) {
  const int column = static_cast<int>(std::clamp(x, 0LL, 318LL));
  const int row = 199 - static_cast<int>(std::clamp(y, 0LL, 199LL));
  want.set(column, row, colour);
  want.set(column + 1, row, colour);
}

// After k of `major` steps the minor coordinate has moved k * minor / major,
// rounded to the nearest whole number with halves up.
long long moved(long long k, long long minor, long long major) {
  return (2 * k * minor + major) / (2 * major);
}

TEST(DrawLine, EveryStepRoundsTheMinorCoordinateHalvesUp) {
  const DrawingPoint ends[][2] = {
      {{0, 0}, {4, 2}},
      {{10, 10}, {2, 13}},
      {{50, 20}, {53, 120}},
      {{300, 150}, {17, 3}},
      {{5, 5}, {5, 90}},
      {{0, 100}, {318, 100}},
      {{100, 300}, {120, -80}},     // leaves the screen at both ends
      {{-20000, 0}, {20000, 100}},  // differences beyond 16 bits
      {{30000, -30000}, {-30000, 30000}},
  };
  for (const auto& e : ends) {
    const DrawingPoint p = e[0];
    const DrawingPoint q = e[1];
    SCOPED_TRACE(::testing::Message()
                 << "(" << p.x << "," << p.y << ") to (" << q.x << "," << q.y << ")");
    platform::CgaMemory memory{};
    DrawingPoint last = p;
    output::draw_line(memory, last, q, 2);
    EXPECT_EQ(last, q);

    const long long dx = std::llabs(q.x - p.x);
    const long long dy = std::llabs(q.y - p.y);
    const long long sx = q.x > p.x ? 1 : -1;
    const long long sy = q.y > p.y ? 1 : -1;
    const long long major = std::max(dx, dy);
    const long long minor = std::min(dx, dy);
    ExpectedPicture want;
    for (long long k = 1; k <= major; ++k) {
      const long long m = moved(k, minor, major);
      if (dx >= dy) {
        expect_dot(want, p.x + sx * k, p.y + sy * m, 2);
      } else {
        expect_dot(want, p.x + sx * m, p.y + sy * k, 2);
      }
    }
    EXPECT_PICTURE(memory, want.bytes);
  }
}

TEST(DrawLine, ToItsOwnStartDrawsNothing) {
  platform::CgaMemory memory{};
  DrawingPoint last{7, 7};
  output::draw_line(memory, last, {7, 7}, 1);
  EXPECT_PICTURE(memory, platform::CgaMemory{});
}

// Text on the picture: 40 x 25 cells; a line feed on the last row moves the
// picture up one cell row.
TEST(Teletype, WrapsAtFortyColumnsAndScrollsAtTheBottom) {
  platform::HeadlessVideo video;
  platform::ScriptedConsole console;
  output::GraphicsScreen screen(video, console);
  screen.graphics_on();
  video.memory()[ExpectedPicture::offset(40, 199)] = 0xFF;  // a mark in the bottom row
  std::string text(40, 'A');  // fills row 0, the cursor moves to row 1
  text += "B";
  screen.teletype(text, 3);
  screen.set_cursor(24, 0);
  screen.teletype("C\r\n", 2);
  const output::Glyph& b = output::glyphs()['B'];
  const output::Glyph& c = output::glyphs()['C'];
  ExpectedPicture want;
  auto cell = [&want](const output::Glyph& g, int column, int row, int colour) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (g[static_cast<std::size_t>(y)] & (0x80 >> x))
          want.set(column * 8 + x, row * 8 + y, colour);
      }
    }
  };
  // After the scroll: row 0's A's are gone, B is in row 0, C in row 23, and
  // the mark moved up 8 scan lines with it.
  cell(b, 0, 0, 3);
  cell(c, 0, 23, 2);
  want.row(191, 40, 43, 3);
  EXPECT_PICTURE(video.memory(), want.bytes);
  EXPECT_EQ(video.palette(), 1);
}

// Moving rows as bytes gives what moving every point does, for moves within
// a bank and across the banks; the bytes between the banks stay.
TEST(Picture, MoveUpMovesEveryPointAndBlanksTheRowsBelow) {
  for (const int rows : {1, 7, 8, 199, 200}) {
    platform::CgaMemory memory;
    for (std::size_t i = 0; i < memory.size(); ++i) {
      memory[i] = static_cast<std::uint8_t>(i * 37 + i / 80);
    }
    platform::CgaMemory want = memory;
    for (int row = 0; row < platform::kCgaHeight; ++row) {
      for (int column = 0; column < platform::kCgaWidth; ++column) {
        const int from = row + rows;
        output::write_pixel(
            want, column, row,
            from < platform::kCgaHeight ? output::read_pixel(want, column, from) : 0);
      }
    }
    output::move_up(memory, rows);
    EXPECT_EQ(memory, want) << rows << " rows";
  }
}

}  // namespace
}  // namespace korvel::testing
