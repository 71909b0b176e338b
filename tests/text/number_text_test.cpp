/*
 * Pins the screen text of integers and reals and the reading of typed integer and real fields. It
 * covers exact layouts for chosen patterns, printable text for a broad sample, the printer switch,
 * and the value and following position of each field. Expected reals are rebuilt by step-by-step
 * rounded scaling, so each case compares bits, not nearness.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"
#include "tests/real/real_test_support.h"

namespace korvel {
namespace {

using testing::bits;
using testing::hex;
using testing::pattern;

TEST(IntegerText, RightAlignedInSixWithATrailingBlank) {
  const std::pair<std::int16_t, const char*> cases[] = {
      {0, "     0 "}, {12, "    12 "}, {-12, "   -12 "}, {-32768, "-32768 "}, {32767, " 32767 "},
  };
  // Each value is right-aligned in six columns and followed by a blank, seven characters in all;
  // -32768 fills all six.
  for (const auto& [value, text] : cases) EXPECT_EQ(view(integer_text(value)), text) << value;
}

TEST(RealText, EveryLayout) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0x00000000, "   0.0000     "},        {pattern(1.0), "   1.0000     "},
      {pattern(-1.0), "  -1.0000     "},     {pattern(12.5), "  12.5000     "},
      {pattern(100.0), " 100.0000     "},    {pattern(-999.5), "-999.5000     "},
      {0x40C90FDB, "   3.1415     "},  // nearest to pi: six digits 314159, four shown
      {pattern(0.5), "   0.5000000  "},      {pattern(0.012345), "   0.0123450  "},
      {pattern(0.001), "   0.0010000  "},    {pattern(1000.0), "   1.000E+03  "},
      {pattern(12345.0), "  12.345E+03  "},  {pattern(-123456.0), "-123.456E+03  "},
      {pattern(0.0001), " 100.000E-06  "},   {pattern(-2.5e-12), "  -2.500E-12  "},
      {pattern(999.9996), "   1.000E+03  "},  // rounding carries into a new power of ten
      {0x7F7FFFFF, " 170.141E+36  "},        {0x7F800000, "   1.469E-39  "},
      {0x80000000, "  -2.938E-39  "},  // sin(PI) and friends: never hangs on it
      {0x007FFFFF, "   5.877E-39  "},
  };
  for (const auto& [b, text] : cases) EXPECT_EQ(view(real_text(bits(b))), text) << hex(bits(b));
}

TEST(RealText, EndsWithPrintableTextOnAnyPattern) {
  // Any pattern, not just well-formed ones, must give text that has a point and holds only blanks,
  // digits, the point, signs and E.
  for (const Real r : testing::operand_sample(20000, 7)) {
    const std::string s(view(real_text(r)));
    ASSERT_NE(s.find('.'), std::string::npos) << hex(r) << " |" << s << "|";
    for (const char c : s)
      ASSERT_TRUE(c == ' ' || c == '.' || c == '-' || c == '+' || c == 'E' ||
                  (c >= '0' && c <= '9'))
          << hex(r) << " |" << s << "|";
  }
}

TEST(PrintNumbers, FollowThePrinterSwitch) {
  platform::ScriptedConsole screen;
  platform::CapturedPrinter paper;
  TextIo io(screen, paper);
  print_integer(io, -12);
  print_real(io, bits(pattern(12.5)));
  io.printer_on();
  print_real(io, bits(pattern(-1.0)));
  print_integer(io, 7);
  io.printer_off();
  // Each number went to one device only. The screen holds the two numbers printed while the
  // printer was off, and the paper the two printed while it was on.
  EXPECT_EQ(screen.screen(), "   -12   12.5000     ");
  EXPECT_EQ(paper.bytes(), "  -1.0000          7 ");
}

struct IntegerCase {
  const char* line;
  bool ok;
  std::int16_t value;
  std::size_t next;
};

TEST(ReadInteger, FieldsAndFailures) {
  // next is the index just past the character that ended the field: a comma, a semicolon, a blank
  // after digits, or the CR. A sign followed by a blank ends the field with value 0.
  const IntegerCase cases[] = {
      {"  -12,5\r", true, -12, 6},    {",\r", true, 0, 1},           {"\r", true, 0, 1},
      {"-,\r", true, 0, 2},           {"12;comment\r", true, 12, 3}, {"+7 9\r", true, 7, 3},
      {"1x\r", false, 0, 0},          {"- 1\r", true, 0, 2},         {"32767\r", true, 32767, 6},
      {"32768\r", false, 0, 0},       {"-32768\r", true, -32768, 7}, {"-32769\r", false, 0, 0},
      {"99999999999\r", false, 0, 0}, {"42", true, 42, 3},  // the end of the view ends the field
  };
  for (const IntegerCase& c : cases) {
    const auto r = read_integer(c.line, 0);
    ASSERT_EQ(r.has_value(), c.ok) << c.line;
    if (!r) continue;
    EXPECT_EQ(r->value, c.value) << c.line;
    EXPECT_EQ(r->next, c.next) << c.line;
  }
}

// A read value is the kept mantissa digits N, signed, times 10^D, scaled by
// 10.0 or 0.1 one factor at a time.
struct RealCase {
  const char* line;
  bool ok;
  std::int32_t mantissa;
  int decimal_exponent;
};

Real scaled(std::int32_t mantissa, int decimal_exponent) {
  // A zero mantissa gives the zero real. Otherwise the magnitude is converted exactly and
  // multiplied |D| times by ten or a tenth, rounding each product; for example, "1.5" is 15 times
  // 0.1, once.
  if (mantissa == 0) return Real{};
  const double magnitude = static_cast<double>(mantissa < 0 ? -mantissa : mantissa);
  Real value = bits(pattern(mantissa < 0 ? -magnitude : magnitude));
  const Real factor = decimal_exponent > 0 ? real_constants::kTen : real_constants::kTenth;
  for (int i = 0; i < std::abs(decimal_exponent); ++i) value = multiply(value, factor).value;
  return value;
}

// Only an upper-case E starts an exponent. An exponent too large fails, while one too small reads
// as zero, as "1E99" and "1E-99" show.
TEST(ReadReal, FieldsAndFailures) {
  // Seven mantissa digits are kept, and a digit dropped before the point adds one to D, so
  // "12345678" reads as 1234567 times 10^1.
  const RealCase cases[] = {
      {"1\r", true, 1, 0},
      {"-1\r", true, -1, 0},
      {"+1\r", true, 1, 0},
      {".5\r", true, 5, -1},
      {"1.5\r", true, 15, -1},
      {"1E3\r", true, 1, 3},
      {"1E+3\r", true, 1, 3},
      {"1E-3\r", true, 1, -3},
      {"1e3\r", false, 0, 0},
      {"12345678\r", true, 1234567, 1},
      {"123456789012\r", true, 1234567, 5},  // dropped digits are not kept characters
      {"1234567.89\r", true, 1234567, 0},    // dropped after the point: no effect
      {"0.000001234\r", true, 1, -6},        // leading zeros use up the kept digits
      {"0.00000001\r", true, 0, 0},          // eight digits "00000001": all kept are 0
      {"1.234E-6\r", true, 1234, -9},
      {"1234567E+1\r", true, 1234567, 1},
      {"1234567E+12\r", false, 0, 0},       // eleven kept characters
      {"1234567E12\r", true, 1234567, 12},  // ten are fine
      {"1E99\r", false, 0, 0},
      {"1E-99\r", true, 0, 0},
      {"1 2\r", true, 12, 0},
      {"1.2.3\r", false, 0, 0},
      {"E5\r", false, 0, 0},
      {"1E\r", false, 0, 0},
      {"1E-\r", false, 0, 0},
      {"0E\r", true, 0, 0},
      {"1;\r", false, 0, 0},
      {"1E -3\r", true, -1, 3},  // a blank restarts the field: the sign is the number's
      {"- -1\r", true, -1, 0},   // a sign never toggles
      {"-+1\r", false, 0, 0},
      {"1-\r", false, 0, 0},
      {"1E+-3\r", false, 0, 0},
      {"1E3.\r", false, 0, 0},
      {"1EE3\r", false, 0, 0},
      {"1E123\r", false, 0, 0},
      {"\r", true, 0, 0},
      {" - \r", true, 0, 0},
      {".\r", true, 0, 0},
      {"1.5E38\r", false, 0, 0},  // the early overflow test of the product
      {"1.0E38\r", true, 10, 37},
      {"0.9999996\r", true, 999999, -6},  // the leading zero is a kept digit
      {"9\r", true, 9, 0},
  };
  for (const RealCase& c : cases) {
    const auto r = read_real(c.line, 0);
    ASSERT_EQ(r.has_value(), c.ok) << c.line;
    if (!r) continue;
    const Real expected = scaled(c.mantissa, c.decimal_exponent);
    EXPECT_EQ(r->value, expected) << c.line << " got " << hex(r->value) << " expected "
                                  << hex(expected);
  }
  // The scaling is the rounded product at every step, not the nearest real.
  EXPECT_EQ(read_real("1E-3\r", 0)->value.bits(), 0x3B03126Fu);
  EXPECT_EQ(read_real("0.9999996\r", 0)->value.bits(), 0x3FFFFFF0u);
}

// Reading and then showing rounds twice. ".9999996" reads to a value that shows as 1.0000, while
// the same digits with a leading zero keep one digit fewer and stay below 1.
TEST(ReadReal, TypedValuesShownAgain) {
  const std::pair<const char*, const char*> cases[] = {
      {".9999996\r", "   1.0000     "},
      {"0.9999996\r", "   0.9999990  "},  // the leading zero takes a kept digit
      {"999.9996\r", "   1.000E+03  "},
      {"3.14159265\r", "   3.1415     "},
      {"-2.5E-12\r", "  -2.500E-12  "},
  };
  for (const auto& [line, text] : cases) {
    const auto r = read_real(line, 0);
    ASSERT_TRUE(r) << line;
    EXPECT_EQ(view(real_text(r->value)), text) << line << " read as " << hex(r->value);
  }
}

TEST(ReadReal, FieldsOfOneLineAndTheirPositions) {
  // An empty field between commas reads as zero, and each read starts at the previous field's
  // next.
  const std::string line = "3,,7\r";
  const auto first = read_real(line, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value.bits(), pattern(3.0));
  const auto second = read_real(line, first->next);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->value.bits(), 0u);
  const auto third = read_real(line, second->next);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->value.bits(), pattern(7.0));
  // After the last field, next is one past the CR and equals the line's length.
  EXPECT_EQ(third->next, line.size());
  EXPECT_EQ(line[third->next - 1], '\r');
}

}  // namespace
}  // namespace korvel
