#include "tools/korvel_results/results_csv.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::tools {
namespace {

std::string line(std::string text) {
  text.resize(70, ' ');
  return text + "\r\n";
}

// Record 3 with the time over column 0, block 5 over column 1, block 7 over 3.
std::string heading() {
  std::string numbers = "=       0           5                           7";
  return line("=KORVEL RESULTS - DATE: 12   1  84       MODEL FILE: EIGHTCHR") +
         line("=PLOTBLOCKS") + line(numbers) + line("=");
}

// A data record of 14-character columns.
std::string row(std::initializer_list<std::string> columns) {
  std::string text;
  for (std::string column : columns) {
    column.resize(14, ' ');
    text += column;
  }
  return line(text);
}

TEST(ResultsCsv, ColumnsByBlockAndNumbersAsToolsReadThem) {
  const std::string file = heading() + row({"   0.0000", "   0.0000", "", "   2.500E-03"}) +
                           row({"   1.0000", "-150.0000", "", "  -2.500E-03"}) +
                           row({"   2.0000", "-300.0000", "", "-123.456E+03"}) +
                           row({"   0.5000000", "   0.0010000", "", " 100.000E-06"});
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
      {"empty", ""},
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

}  // namespace
}  // namespace korvel::tools
