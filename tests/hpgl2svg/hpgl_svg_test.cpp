/*
 * Exercises to_svg, which turns a plotter command stream into SVG text and returns a Conversion
 * holding ok, the picture and an error message. One test compares a recorded stream's whole
 * picture with a stored file. The others check only the drawn lines, through the paths helper, or
 * the exact refusal text, which names the command and the byte offset where it starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/hpgl2svg/hpgl_svg.h"

namespace korvel::hpgl {
namespace {

// Reads the whole file as raw bytes, relative to the working directory; a file that cannot be
// opened yields an empty string, which is why the recorded test asserts non-empty before
// converting.
std::string read_file(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string paths(const std::string& svg) {
  std::string out;
  for (std::size_t at = svg.find("<path"); at != std::string::npos;
       at = svg.find("<path", at + 1)) {
    // Keeps each path element up to its line's end plus a newline, so headers and other elements
    // drop out; if no newline follows, find gives npos and substr takes the rest of the text.
    out += svg.substr(at, svg.find('\n', at) - at) + "\n";
  }
  return out;
}

// The first model's SY1 and GP as the program sent them (recorded with
// --plotter), and the picture drawn from them.
TEST(Hpgl2Svg, RecordedStreamOfTheFirstModel) {
  const std::string stream = read_file("first_model.plt");
  ASSERT_FALSE(stream.empty());
  const Conversion c = to_svg(stream);
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(c.svg, read_file("first_model.svg"));
}

// User units 0..10000 land on the scaling points P1 and P2; a pen lowered
// and raised in place leaves a dot; pen colours by number; no pen, no ink.
TEST(Hpgl2Svg, ScalingPensAndDots) {
  struct Case {
    const char* stream;
    const char* paths;
  };
  // In the first case P1 is 1500,1000 and P2 is 9540,7020, so user 0,0 lands on 1500,1000 and
  // 10000,10000 lands on 9540,7020, with the SVG y negated. In the second, 0..10 onto 0..100
  // scales by 10, so 5,5 becomes the dot M50 -50. In the third, SP with no number draws nothing.
  // In the last, SP4's path starts at 100,100, where the pen was left.
  const Case cases[] = {
      {"IN;IP1500,1000,9540,7020;SP;\rSC0,10000,0,10000;SP1;\rPA0,0;\rPD;\rPA10000,10000;\rPD;\r",
       "<path stroke=\"#000000\" d=\"M1500 -1000 L9540 -7020\"/>\n"},
      {"IN;IP0,0,100,100;SC0,10,0,10;SP2;PA5,5;PD;PU;PA0,10;PD;PU;",
       "<path stroke=\"#c00000\" d=\"M50 -50 l0 0\"/>\n"
       "<path stroke=\"#c00000\" d=\"M0 -100 l0 0\"/>\n"},
      {"IN;SP;PU0,0,0,0;\rPD;\rPD;PA100,100;\r", ""},
      {"IN;IP0,0,100,100;SP3;PU0,0;PD;PA0,100;PA100,100;PU;SP4;PD10,10,20,20;",
       "<path stroke=\"#008000\" d=\"M0 0 L0 -100 L100 -100\"/>\n"
       "<path stroke=\"#0000c0\" d=\"M100 -100 L10 -10 L20 -20\"/>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stream);
    const Conversion result = to_svg(c.stream);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(paths(result.svg), c.paths);
  }
}

// Offsets count every byte from the stream's start, CR and LF included, so the lowercase pu after
// IN; and CR LF is at offset 5.
TEST(Hpgl2Svg, RefusesOtherCommandsNamingThemAndTheirOffset) {
  struct Case {
    const char* stream;
    const char* error;
  };
  const Case cases[] = {
      {"IN;CI100;", "unknown command \"CI\" at offset 3"},
      {"IN;\r\npu;", "unknown command \"pu\" at offset 5"},
      {"IN;PA1,2", "no \";\" after command \"PA\" at offset 3"},
      {"IN;SP1;PA1,x;", "unreadable parameters of command \"PA\" at offset 7"},
      {"PD1,2,3;", "wrong parameters of command \"PD\" at offset 0"},
      {"IN;SC0,1;", "wrong parameters of command \"SC\" at offset 3"},
      {"SP300;", "wrong parameters of command \"SP\" at offset 0"},
      {"PA1e3,2;", "unreadable parameters of command \"PA\" at offset 0"},
      {"PAnan,2;", "unreadable parameters of command \"PA\" at offset 0"},
      {"PA1.,2;", "unreadable parameters of command \"PA\" at offset 0"},
      {"IN;X", "unknown command \"X\" at offset 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stream);
    const Conversion result = to_svg(c.stream);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
  }
}

// Non-printing bytes of a refused stream are shown escaped, never raw.
TEST(Hpgl2Svg, RefusalsShowControlBytesEscaped) {
  struct Case {
    std::string stream;
    const char* error;
  };
  const Case cases[] = {
      {"IN;\x1b]2;X\a;", "unknown command \"\\x1b]\" at offset 3"},
      {std::string("IN;\0A;", 6), "unknown command \"\\x00A\" at offset 3"},
      {"\x7f\xff;", "unknown command \"\\x7f\\xff\" at offset 0"},
      {"P\\;", "unknown command \"P\\\\\" at offset 0"},
  };
  for (const Case& c : cases) {
    const Conversion result = to_svg(c.stream);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
  }
}

// Every number written is the one meant; a stream whose picture would need
// an infinite or undefined number is refused at the command that asked.
TEST(Hpgl2Svg, NumbersAreExactAndFinite) {
  const std::string e300 = "1" + std::string(300, '0');
  const std::string e308 = "1" + std::string(308, '0');
  const std::string e_301 = "0." + std::string(300, '0') + "1";
  struct Case {
    std::string stream;
    const char* paths;  // when drawn
    const char* error;  // when refused
  };
  // The first case writes the huge x as the full digits of the double it was read into, not in
  // exponent form. In the second, the refused PA starts at 3+4+303+5+4+3 = 322. In the fourth,
  // each coordinate of 10^308 is readable alone, and the refusal comes only at the second PA.
  const Case cases[] = {
      {"IN;SP1;PD;PA10000000000000000000000000000000000000000,0.04;",
       "<path stroke=\"#000000\" d=\"M0 0 L10000000000000000303786028427003666890752 0\"/>\n",
       nullptr},
      {"IN;SC0," + e_301 + ",0,1;SP1;PD;PA" + e300 + ",0;", nullptr,
       "point beyond the numbers a picture can hold, from command \"PA\" at offset 322"},
      {"IN;IP0,0,0,0;SC0," + e_301 + ",0,1;SP1;PD;PA" + e300 + ",0;", nullptr,
       "point beyond the numbers a picture can hold, from command \"PA\" at offset 332"},
      {"IN;SP1;PA-" + e308 + ",0;PD;PA" + e308 + ",0;", nullptr,
       "point beyond the numbers a picture can hold, from command \"PA\" at offset 325"},
      {"IN;IP-" + e308 + ",0," + e308 + ",0;SP1;", nullptr,
       "scaling points beyond the numbers a picture can hold, from the command at offset 3"},
      {"IN;PA1" + std::string(309, '0') + ",0;", nullptr,
       "unreadable parameters of command \"PA\" at offset 3"},
  };
  for (const Case& c : cases) {
    // Only the first 40 bytes are traced, since these streams run to hundreds of bytes.
    SCOPED_TRACE(c.stream.substr(0, 40));
    const Conversion result = to_svg(c.stream);
    // A null error marks a case expected to draw; otherwise the refusal text must match and no
    // partial picture may remain.
    if (c.error == nullptr) {
      ASSERT_TRUE(result.ok) << result.error;
      EXPECT_EQ(paths(result.svg), c.paths);
    } else {
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.error, c.error);
      EXPECT_EQ(result.svg, "");
    }
  }
}

}  // namespace
}  // namespace korvel::hpgl
