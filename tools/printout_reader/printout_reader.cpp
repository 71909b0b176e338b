/*
 * Plays a printer byte stream as the printer would strike it. take routes each byte by state_ to
 * handlers for text, escape codes, the ESC A argument, the two image-count bytes and image data.
 * Text bytes move the head or strike characters, and image bytes set dots. Line and form feeds
 * hand the sheet to the sink and start a fresh one. Only one sheet is held, and once kMaxPages
 * sheets are out, end_page sends no more and feed stops.
 */
#include "tools/printout_reader/printout_reader.h"

#include <algorithm>
#include <utility>

namespace korvel::tools {
namespace {

constexpr unsigned char kEscape = 0x1b;
// 12 dots per cell, so 80 columns end at 960 dots.
constexpr int kCharacterWidth = kDotsPerInchAcross / 10;  // 10 characters per inch
constexpr int kColumns = 80;
constexpr int kRightMargin = kColumns * kCharacterWidth;
constexpr int kTabColumns = 8;
constexpr int kNeedles = 8;          // of a bit image column
constexpr int kCharacterHeight = 9;  // needles a character may use

}  // namespace

PrintoutReader::PrintoutReader(Paper paper, platform::CodePage page, PageSink sink)
    : size_(paper_size(paper)), code_page_(page), sink_(std::move(sink)) {
  // The first sheet is set up here so it has the paper's size before any byte arrives.
  start_page();
}

bool PrintoutReader::feed(std::string_view bytes) {
  for (const char byte : bytes) {
    // The cap is checked before each byte, so reading stops as soon as it is reached.
    if (page_cap_reached()) return false;
    take(static_cast<unsigned char>(byte));
  }
  return !page_cap_reached();
}

void PrintoutReader::finish() {
  if (page_cap_reached()) return;
  // A sequence cut off by the end counts as one the printer did not understand.
  if (state_ == State::kEscape || state_ == State::kSpacing || state_ == State::kImageLow ||
      state_ == State::kImageHigh) {
    ++unknown_escapes_;
  }
  // An empty input still yields one blank sheet, but a fresh sheet left unused after a break
  // yields none.
  if (sheet_used_ || pages_ == 0) end_page();
}

void PrintoutReader::take(unsigned char byte) {
  switch (state_) {
    case State::kText:
      text_byte(byte);
      return;
    case State::kEscape:
      escape_byte(byte);
      return;
    case State::kSpacing:
      set_spacing_ = byte;
      state_ = State::kText;
      return;
    case State::kImageLow:
      image_low_ = byte;
      state_ = State::kImageHigh;
      return;
    case State::kImageHigh:
      // The column count is low byte plus 256 times the high byte: 0x40 then 0x01 gives 320. A
      // count of zero goes straight back to text.
      image_left_ = image_low_ + 256L * byte;
      state_ = image_left_ > 0 ? State::kImage : State::kText;
      return;
    case State::kImage:
      image_byte(byte);
      return;
  }
}

void PrintoutReader::text_byte(unsigned char byte) {
  switch (byte) {
    case kEscape:
      state_ = State::kEscape;
      return;
    case '\r':
      x_ = 0;
      return;
    case '\n':
      line_feed(line_spacing_);
      return;
    case '\f':
      // The sheet a line feed just began at the paper's length is the next one.
      if (sheet_used_ || !broke_at_length_) form_feed();
      // The flag is cleared so that a second form feed does eject the fresh sheet.
      broke_at_length_ = false;
      return;
    case '\t':
      // Moves to the next multiple of 96 dots (8 cells), capped at the margin: x = 100 gives 192.
      x_ = std::min(kRightMargin,
                    (x_ / (kTabColumns * kCharacterWidth) + 1) * kTabColumns * kCharacterWidth);
      return;
    case '\b':
      x_ = std::max(0, x_ - kCharacterWidth);
      return;
    default:
      if (byte >= 0x20 && byte != 0x7f) strike(byte);
      return;
  }
}

void PrintoutReader::escape_byte(unsigned char byte) {
  // Set first, so every escape except A and L returns to text after one byte.
  state_ = State::kText;
  switch (byte) {
    case 'A':
      state_ = State::kSpacing;
      return;
    case '2':
      // ESC A alone changes nothing; the spacing it stored takes effect only at ESC 2.
      line_spacing_ = set_spacing_;
      return;
    case 'L':
      state_ = State::kImageLow;
      return;
    default:
      ++unknown_escapes_;
      return;
  }
}

void PrintoutReader::image_byte(unsigned char byte) {
  // Counted before drawing, so the count's last byte still draws and then returns to text.
  if (--image_left_ == 0) state_ = State::kText;
  sheet_used_ = true;
  if (x_ < kRightMargin && byte != 0) {
    if (sheet_.dots.empty()) {
      // Allocated only for a nonzero image byte inside the margin, so text-only sheets keep `dots`
      // empty as PrintedPage::dot expects.
      sheet_.dots.assign(static_cast<std::size_t>(sheet_.width) * sheet_.height, 0);
    }
    for (int needle = 0; needle < kNeedles; ++needle) {
      const int y = y_ + needle;
      // Bit 0x80 is the top needle; needles below the sheet's height are dropped.
      if ((byte & (0x80 >> needle)) != 0 && y < sheet_.height) {
        sheet_.dots[static_cast<std::size_t>(y) * sheet_.width + x_] = 1;
      }
    }
  }
  // Columns past the margin are lost, as on the printer.
  if (x_ < kRightMargin) ++x_;
}

void PrintoutReader::strike(unsigned char byte) {
  sheet_used_ = true;
  // A full line is printed and the rest goes on the next.
  if (x_ + kCharacterWidth > kRightMargin) line_feed(line_spacing_);
  if (byte != ' ') {
    // Blanks advance the head but are not stored.
    if (sheet_.characters.size() < kMaxCharactersPerPage) {
      sheet_.characters.push_back({x_, y_, platform::utf8_of(code_page_, byte)});
    } else {
      ++dropped_characters_;
    }
  }
  x_ += kCharacterWidth;
}

// The head returns to the margin with a line feed too.
void PrintoutReader::line_feed(int dots) {
  sheet_used_ = true;
  x_ = 0;
  y_ += dots;
  // Breaks the sheet when a 9-needle character would not fit below y_.
  if (y_ + kCharacterHeight > sheet_.height) {
    form_feed();
    // Set after form_feed because start_page clears it.
    broke_at_length_ = true;
  }
}

void PrintoutReader::form_feed() {
  end_page();
  start_page();
}

void PrintoutReader::start_page() {
  sheet_ = PrintedPage{};
  sheet_.width = size_.width_dots;
  sheet_.height = size_.height_dots;
  sheet_used_ = false;
  broke_at_length_ = false;
  x_ = 0;
  y_ = 0;
}

void PrintoutReader::end_page() {
  // Sheets past the cap are not counted or sent.
  if (page_cap_reached()) return;
  ++pages_;
  sink_(sheet_);
}

}  // namespace korvel::tools
