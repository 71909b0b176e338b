/*
 * The tests build results files from record helpers, using heading records whose plot-block fields
 * name the columns and data records of numbers, and pass them to `results_to_csv`. They check the
 * header names and the number text that come out, that malformed files are refused with a message,
 * the output for an empty file, and which plot-block fields are allowed.
 */
#include "tools/korvel_results/results_csv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/tools/results_records.h"

namespace korvel::tools {
namespace {

using records::heading_with;
using records::line;
using records::row;

// The time over column 0, block 5 over column 1, block 7 over 3.
std::string heading() {
  // Five fields give five CSV columns. A blank field gives an empty name, which is why two of the
  // expected header names are empty.
  return heading_with({"     0 ", "     5 ", "       ", "     7 ", "       "});
}

TEST(ResultsCsv, ColumnsByBlockAndNumbersAsToolsReadThem) {
  const std::string file = heading() + row({"   0.0000", "   0.0000", "", "   2.500E-03"}) +
                           row({"   1.0000", "-150.0000", "", "  -2.500E-03"}) +
                           row({"   2.0000", "-300.0000", "", "-123.456E+03"}) +
                           row({"   0.5000000", "   0.0010000", "", " 100.000E-06"});
  // Leading blanks are dropped and E becomes e, but the digits are kept as written: "-123.456E+03"
  // comes out as "-123.456e+03", not rounded again. Empty fields stay empty.
  const Conversion c = results_to_csv(file);
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(c.csv,
            "time,block 5,,block 7,\n"
            "0.0000,0.0000,,2.500e-03,\n"
            "1.0000,-150.0000,,-2.500e-03,\n"
            "2.0000,-300.0000,,-123.456e+03,\n"
            "0.5000000,0.0010000,,100.000e-06,\n");
}

TEST(ResultsCsv, FilesThatAreNoResultsFilesAreRefused) {
  const std::string good = heading() + line("   1.0000");
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"short last record", good.substr(0, good.size() - 1)},
      {"no CR LF", good.substr(0, good.size() - 2) + "  "},
      {"no heading", line("   1.0000") + line("   2.0000")},
      {"model file", std::string(128, '\0')},
      {"letters", heading() + line("   1.0000    ABC")},
      {"exponent without digits", heading() + line("   1.000E+")},
      {"lower-case exponent", heading() + line("   1.000e+03")},
      {"two points", heading() + line("   1.0.0")},
  };
  for (const Case& c : cases) {
    const Conversion conversion = results_to_csv(c.file);
    EXPECT_FALSE(conversion.ok) << c.what;
    EXPECT_FALSE(conversion.error.empty()) << c.what;
  }
}

// A run that passed no output point leaves a file of no bytes.
TEST(ResultsCsv, EmptyFileIsTheHeaderRowAlone) {
  const Conversion c = results_to_csv("");
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(c.csv, "time\n");
}

// Each field of record 3 is blanks, a right-aligned block number from 1 to
// 9999, or the time's 0 alone in the number's last place.
TEST(ResultsCsv, PlotBlocksFieldsAreBlanksABlockNumberOrTheTime) {
  struct Case {
    const char* field;
    const char* header;  // nothing when the field is refused
  };
  // The time's 0 has to sit in the sixth of the seven places, just before the trailing blank, so "
  // 0  " and "      0" are refused. A leading zero, a sign, a comma, an inner blank, a letter or
  // an escape is refused as well, as is 10000.
  const Case cases[] = {
      {"       ", ""},           {"     0 ", "time"},  {"     1 ", "block 1"},
      {"  9999 ", "block 9999"}, {"    0  ", nullptr}, {"      0", nullptr},
      {" 10000 ", nullptr},      {"    05 ", nullptr}, {"    -5 ", nullptr},
      {"   1,2 ", nullptr},      {"   5 6 ", nullptr}, {"     5X", nullptr},
      {"\x1b    5 ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const Conversion result =
        results_to_csv(heading_with({"     0 ", "       ", c.field, "       ", "       "}));
    // Only the third field changes, so every refusal names column 2.
    if (c.header == nullptr) {
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.error,
                "not a results file: record 3, column 2 is not blanks, a block number from 1 to "
                "9999 or the time's 0");
    } else {
      ASSERT_TRUE(result.ok) << result.error;
      EXPECT_EQ(result.csv, "time,," + std::string(c.header) + ",,\n");
    }
  }
}

}  // namespace
}  // namespace korvel::tools
