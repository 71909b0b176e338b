/*
 * Switches the video between graphics and text mode and keeps a copy of the picture memory to
 * restore later. It also draws text on the picture at a cursor counted in 8 x 8 cells. teletype
 * passes each printable byte to draw_character at the cursor and advances the column. At the end
 * of a row it calls line_feed, which scrolls the picture one cell row through move_up once the
 * cursor is on the last row. The video is refreshed once per teletype call.
 */
#include "korvel/output/graphics_screen.h"

#include <algorithm>

#include "korvel/output/font8x8.h"
#include "korvel/output/picture.h"

namespace korvel::output {
namespace {

constexpr int kCell = 8;

}  // namespace

void GraphicsScreen::graphics_on() {
  video_.enter_graphics();
  video_.set_palette(0, 1);
  row_ = 0;
  column_ = 0;
}

void GraphicsScreen::text_on() {
  video_.leave_graphics();
  console_.set_text_mode();
}

void GraphicsScreen::save_picture() {
  saved_ = video_.memory();
  // The copy is taken before the video is told the picture was saved.
  video_.picture_saved();
}

void GraphicsScreen::restore_picture() {
  video_.memory() = saved_;
  // Changing memory alone does not show the picture; the refresh does.
  video_.refresh();
}

void GraphicsScreen::set_cursor(int row, int column) {
  // Out-of-range positions are pinned: set_cursor(30, 50) gives row 24 and column 39.
  row_ = std::clamp(row, 0, kRows - 1);
  column_ = std::clamp(column, 0, kColumns - 1);
}

void GraphicsScreen::teletype(std::string_view bytes, int colour) {
  for (const char c : bytes) {
    switch (c) {
      case '\r':
        column_ = 0;
        break;
      case '\n':
        line_feed();
        break;
      case '\b':
        if (column_ > 0) --column_;
        break;
      case '\a':
        break;
      default:
        draw_character(static_cast<unsigned char>(c), colour);
        // A byte drawn in column 39 wraps the cursor to column 0 and feeds a line.
        if (++column_ == kColumns) {
          column_ = 0;
          line_feed();
        }
        break;
    }
  }
  video_.refresh();
}

// The whole cell is written: the glyph's points in the colour, the rest 0.
void GraphicsScreen::draw_character(unsigned char c, int colour) {
  const Glyph& glyph = glyphs()[c];
  platform::CgaMemory& memory = video_.memory();
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      // 0x80 >> x reads the glyph row from its high bit, so x = 0 is the leftmost point.
      const bool set = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      // The cell at row 2, column 5 covers screen columns 40 to 47 and rows 16 to 23.
      write_pixel(memory, column_ * kCell + x, row_ * kCell + y, set ? colour : 0);
    }
  }
}

// On the last row the picture moves up one cell row; the new row is blank.
void GraphicsScreen::line_feed() {
  if (row_ < kRows - 1) {
    ++row_;
    return;
  }
  // The cursor stays on row 24; move_up by 8 rows clears that cell row for the next text.
  move_up(video_.memory(), kCell);
}

}  // namespace korvel::output
