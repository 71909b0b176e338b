/*
 * Each test passes bytes through the `print` helper, which feeds a `PrintoutReader`, calls
 * `finish`, and keeps every sheet the reader hands to its callback along with the reader's
 * counters. Sheets are then turned into forms that are easy to compare: `struck` gives each
 * character with its position, `text_lines` rebuilds text from positions, and `dots_of` gives the
 * set of lit dots. Positions are in dots at 120 per inch across and 72 down, so one character at
 * 10 per inch is 12 dots wide and one line at 6 per inch is 12 dots high. The real-session test
 * also reads a PNG snapshot through libpng and checks that each of its pixels became a 2 x 2 block
 * of dots.
 */
#include "tools/printout_reader/printout_reader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvel::tools {
namespace {

using namespace std::string_literals;
using Dot = std::pair<int, int>;

struct Printout {
  std::vector<PrintedPage> pages;
  long unknown_escapes = 0;
  long dropped = 0;
  bool fed_all = true;
};

// `finish` comes after `feed` and before the counters are read. That is how an empty input still
// yields one blank sheet, and how an escape cut off at the end is counted. `fed_all` keeps
// `feed`'s answer, which is false once the reader stops taking bytes.
Printout print(const std::string& bytes, Paper paper = Paper::kA4) {
  Printout out;
  PrintoutReader reader(paper, platform::CodePage::k437,
                        [&](const PrintedPage& page) { out.pages.push_back(page); });
  out.fed_all = reader.feed(bytes);
  reader.finish();
  out.unknown_escapes = reader.unknown_escapes();
  out.dropped = reader.dropped_characters();
  return out;
}

// Each character as "TEXT@X,Y".
std::vector<std::string> struck(const PrintedPage& page) {
  std::vector<std::string> all;
  for (const PrintedCharacter& c : page.characters) {
    all.push_back(c.utf8 + "@" + std::to_string(c.x) + "," + std::to_string(c.y));
  }
  return all;
}

// The sheet's text line by line, a character's column from its position.
std::vector<std::string> text_lines(const PrintedPage& page) {
  std::map<int, std::string> rows;
  for (const PrintedCharacter& c : page.characters) {
    std::string& row = rows[c.y];
    // Each column is 12 dots wide, so x = 96 lands in column 8. A character that takes more than
    // one UTF-8 byte is shown as '?'.
    const std::size_t column = static_cast<std::size_t>(c.x / 12);
    if (row.size() <= column) row.resize(column + 1, ' ');
    row[column] = c.utf8.size() == 1 ? c.utf8[0] : '?';
  }
  std::vector<std::string> lines;
  // The map orders rows by y but skips any y with no characters, so a blank printed line leaves no
  // gap in the result.
  for (const auto& [y, row] : rows) lines.push_back(row);
  return lines;
}

std::set<Dot> dots_of(const PrintedPage& page) {
  std::set<Dot> dots;
  // Every dot of the sheet is checked, so the cost grows with the sheet's width times its height.
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.dot(x, y)) dots.insert({x, y});
    }
  }
  return dots;
}

std::string file_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The snapshot's lit pixels (any colour but the background's index 0).
std::set<Dot> snapshot_pixels(const char* path) {
  std::set<Dot> lit;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return lit;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // If libpng fails while reading, it jumps back here with a nonzero value. The pixels gathered so
  // far are returned after the cleanup below.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    // `png_set_packing` widens pixels smaller than a byte to one byte each, so `row[x]` is the
    // value of pixel x.
    png_set_packing(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (png_uint_32 x = 0; x < width; ++x) {
        if (row[x] != 0) lit.insert({static_cast<int>(x), static_cast<int>(y)});
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return lit;
}

Dot top_left(const std::set<Dot>& dots) {
  // The start is larger than any coordinate, so the first dot replaces it. An empty set returns
  // this start unchanged.
  Dot corner{1 << 30, 1 << 30};
  for (const auto& [x, y] : dots) corner = {std::min(corner.first, x), std::min(corner.second, y)};
  return corner;
}

TEST(PrintoutReader, ReadsTheBytesAsThePrinterDoes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> characters;  // of the first sheet
    long unknown_escapes;
  };
  // Worked positions: ESC A 8 then ESC 2 makes the line spacing 8 dots, so B is at y 8 and C at y
  // 16. A tab moves to column 8, which is 8 x 12 = 96. In the 81-byte case the 80th x is at 79 x
  // 12 = 948 and the 81st wraps to the next line.
  const Case cases[] = {
      {"10 per inch, 6 lines per inch", "AB\r\nC", {"A@0,0", "B@12,0", "C@0,12"}, 0},
      {"LF returns the head as well", "AB\nC", {"A@0,0", "B@12,0", "C@0,12"}, 0},
      {"CR alone strikes over", "AB\rC", {"A@0,0", "B@12,0", "C@0,0"}, 0},
      {"ESC A alone changes nothing",
       "A\x1b"
       "A\x08\nB",
       {"A@0,0", "B@0,12"},
       0},
      {"ESC 2 takes the spacing ESC A set",
       "\x1b"
       "A\x08\x1b"
       "2A\nB\nC",
       {"A@0,0", "B@0,8", "C@0,16"},
       0},
      {"tab to the next eighth column", "A\tB", {"A@0,0", "B@96,0"}, 0},
      {"bytes from 80h through the code page", "\x82\xe1", {"é@0,0", "ß@12,0"}, 0},
      {"controls without a meaning are ignored",
       "A\x07\x0e\x7f"
       "B",
       {"A@0,0", "B@12,0"},
       0},
      {"unknown escapes skip both bytes", "\x1bXA\x1b@B", {"A@0,0", "B@12,0"}, 2},
      {"a line wraps after 80 columns", std::string(81, 'x'), {"x@948,0", "x@0,12"}, 0},
      {"an escape cut off by the end", "A\x1b", {"A@0,0"}, 1},
      {"a spacing cut off by the end",
       "A\x1b"
       "A",
       {"A@0,0"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Printout out = print(c.bytes);
    ASSERT_EQ(out.pages.size(), 1u);
    std::vector<std::string> got = struck(out.pages[0]);
    // Only the last character of the line and the wrapped one are kept for comparison.
    if (c.bytes.size() == 81) got = {got[79], got[80]};  // the line's end and the wrapped one
    EXPECT_EQ(got, c.characters);
    EXPECT_EQ(out.unknown_escapes, c.unknown_escapes);
  }
}

// ESC L n1 n2: n1 + 256 n2 columns of 8 needles, the top one bit 7, then
// text goes on after the image.
TEST(PrintoutReader, BitImageColumnsAreDotsAt120By72) {
  // ESC L 2 0 gives two dot columns. 0x80 lights the top needle at (0,0), and 0x01 lights the
  // bottom needle at (1,7). A then starts at x 2 and is 12 dots wide, so the one-column image of
  // 0xff that follows fills needles 0 to 7 at x 14.
  const Printout out = print(
      "\x1bL\x02\x00\x80\x01"
      "A\x1bL\x01\x00"s +
      "\xff"s);
  ASSERT_EQ(out.pages.size(), 1u);
  std::set<Dot> want = {{0, 0}, {1, 7}};
  for (int needle = 0; needle < 8; ++needle) want.insert({14, needle});
  EXPECT_EQ(dots_of(out.pages[0]), want);
  EXPECT_EQ(struck(out.pages[0]), std::vector<std::string>{"A@2,0"});
}

TEST(PrintoutReader, SheetsEndAtFormFeedAndAtThePapersLength) {
  struct Case {
    const char* name;
    std::string bytes;
    Paper paper;
    std::size_t sheets;
  };
  // A4 is 841 dots long and 841 / 12 gives 70 whole lines; letter is 792 / 12 = 66. The last case
  // shows that a form feed arriving right after a break at the paper's length does not start a
  // third sheet.
  const Case cases[] = {
      {"form feed", "A\fB", Paper::kA4, 2},
      {"form feed at the end starts no sheet", "A\n\f", Paper::kA4, 1},
      {"nothing at all is one blank sheet", "", Paper::kA4, 1},
      // 841 and 792 needles long: 70 and 66 lines of 12 needles fit.
      {"A4 holds 70 lines", std::string(69, '\n') + "A", Paper::kA4, 1},
      {"letter holds 66 lines", std::string(65, '\n') + "A", Paper::kLetter, 1},
      {"the 71st line is on the next A4 sheet", std::string(70, '\n') + "A", Paper::kA4, 2},
      {"the 67th line is on the next letter sheet", std::string(66, '\n') + "A", Paper::kLetter, 2},
      {"a form feed right after a break at the length", std::string(70, '\n') + "\fA", Paper::kA4,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(print(c.bytes, c.paper).pages.size(), c.sheets);
  }
}

TEST(PrintoutReader, DamagedAndEndlessInputsEnd) {
  // Sheets without end: the reader stops taking bytes at its cap.
  const Printout sheets = print(std::string(3 * PrintoutReader::kMaxPages, '\f'));
  EXPECT_EQ(sheets.pages.size(), static_cast<std::size_t>(PrintoutReader::kMaxPages));
  EXPECT_FALSE(sheets.fed_all);
  // No line spacing: characters pile up on one line, capped per sheet.
  const Printout pile = print(
      "\x1b"
      "A\x00\x1b"
      "2"s +
      std::string(PrintoutReader::kMaxCharactersPerPage, 'x') + std::string(1000, '\n') + "yz");
  ASSERT_EQ(pile.pages.size(), 1u);
  EXPECT_EQ(pile.pages[0].characters.size(), PrintoutReader::kMaxCharactersPerPage);
  EXPECT_EQ(pile.dropped, 2);
  // A bit image longer than the file, past the right margin, below the sheet.
  const Printout image =
      print(std::string(70, '\n') + "\x1bL\xff\xff"s + std::string(2000, '\xff'));
  ASSERT_EQ(image.pages.size(), 2u);
  EXPECT_EQ(dots_of(image.pages[1]).size(), 960u * 8u);
}

// A hard copy and a listing from one real session: the picture's dots are
// where the snapshot has its pixels, each pixel 2 x 2 dots, and the
// listing's lines follow it.
TEST(PrintoutReader, RealSessionsHardCopyAndListing) {
  // Both files are opened by a relative name, so they must be in the working directory.
  const Printout out = print(file_bytes("SESSION.PRN"));
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.unknown_escapes, 0);

  const std::set<Dot> pixels = snapshot_pixels("SESSION.png");
  const std::set<Dot> dots = dots_of(out.pages[0]);
  ASSERT_FALSE(pixels.empty());
  const Dot pixel_corner = top_left(pixels);
  const Dot dot_corner = top_left(dots);
  std::set<Dot> want;
  // `i % 2` and `i / 2` step through the four dots of a pixel's block. A pixel 3 right of and 1
  // below the pixel corner lights dots (6,2), (7,2), (6,3) and (7,3) from the dot corner.
  for (const auto& [x, y] : pixels) {
    for (int i = 0; i < 4; ++i) {
      want.insert({dot_corner.first + 2 * (x - pixel_corner.first) + i % 2,
                   dot_corner.second + 2 * (y - pixel_corner.second) + i / 2});
    }
  }
  EXPECT_EQ(dots, want);
  // Three spaces before each band; below the six lines of the opening.
  EXPECT_EQ(dot_corner.first - 2 * pixel_corner.first, 36);
  EXPECT_EQ(dot_corner.second - 2 * pixel_corner.second, 60);

  const std::vector<std::string> lines = text_lines(out.pages[0]);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "MODEL-FILE: FIRST.MOD");
  EXPECT_EQ(lines[2], "KORVEL   ***IBM-PC***");
  EXPECT_EQ(lines[3], "MODEL LISTING");
  const std::vector<std::string> rest = text_lines(out.pages[1]);
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.back().substr(0, 6), "   0.5");
}

}  // namespace
}  // namespace korvel::tools
