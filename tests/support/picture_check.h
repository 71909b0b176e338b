/*
 * Gives tests an expected CGA picture built pixel by pixel with its own address arithmetic. Also
 * gives a gtest predicate that compares two pictures point by point and reports the first
 * differences.
 */
#pragma once

// The CGA picture in tests: an expected picture set point by point (its own
// layout arithmetic, independent of the program's), and a comparison that
// names the points that differ.
//
//   ExpectedPicture want;
//   want.row(99, 0, 319, 1);         // screen row 99, columns 0..319, colour 1
//   EXPECT_PICTURE(session.machine().video.memory(), want.bytes);

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>

#include "korvel/platform/video.h"

namespace korvel::testing {

struct ExpectedPicture {
  platform::CgaMemory bytes{};

  static std::size_t offset(int column, int row) {
    // Even rows sit in the first 8192-byte bank and odd rows in the second, with 80 bytes per row
    // and four pixels per byte. For example, column 5, row 3 is byte 8192 + 80 + 1 = 8273.
    return static_cast<std::size_t>((row % 2) * 8192 + (row / 2) * 80 + column / 4);
  }
  // Each pixel takes two bits, with the leftmost pixel in the high bits: column 5 has shift 4,
  // column 3 shift 0.
  static int shift(int column) { return 6 - 2 * (column % 4); }
  static int at(const platform::CgaMemory& m, int column, int row) {
    return (m[offset(column, row)] >> shift(column)) & 3;
  }

  void set(int column, int row, int colour) {
    auto& byte = bytes[offset(column, row)];
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift(column))) | (colour << shift(column)));
  }
  void row(int row, int from, int to, int colour) {
    for (int c = from; c <= to; ++c) set(c, row, colour);
  }
  void column(int column, int from, int to, int colour) {
    for (int r = from; r <= to; ++r) set(column, r, colour);
  }
};

inline ::testing::AssertionResult pictures_equal(const char* actual_expr, const char*,
                                                 const platform::CgaMemory& actual,
                                                 const platform::CgaMemory& expected) {
  int differences = 0;
  std::ostringstream shown;
  for (int row = 0; row < platform::kCgaHeight; ++row) {
    for (int column = 0; column < platform::kCgaWidth; ++column) {
      const int a = ExpectedPicture::at(actual, column, row);
      const int e = ExpectedPicture::at(expected, column, row);
      if (a == e) continue;
      // Every differing point is counted, but only the first twelve in row order are listed.
      if (++differences <= 12) {
        shown << "  column " << column << ", row " << row << ": colour " << a << ", expected " << e
              << "\n";
      }
    }
  }
  // The whole-array comparison also catches differences in bytes that no compared point maps to;
  // such a failure lists zero points.
  if (differences == 0 && actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual_expr << " differs in " << differences << " points:\n"
         << shown.str();
}

}  // namespace korvel::testing

#define EXPECT_PICTURE(actual, expected) \
  EXPECT_PRED_FORMAT2(::korvel::testing::pictures_equal, actual, expected)
