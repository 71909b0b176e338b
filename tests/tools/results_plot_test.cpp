#include "tools/korvel_results/results_plot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/results_records.h"

namespace korvel::tools {
namespace {

using platform::CodePage;
using records::heading_named;
using records::heading_with;
using records::row;

std::string plot(const std::string& file, CodePage page = CodePage::k437) {
  ResultsPlot converter(page);
  const auto svg = convert_bytes(file, converter);
  EXPECT_TRUE(svg) << converter.refusal();
  return svg.value_or("");
}

std::vector<std::string> matches(const std::string& svg, const char* pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// The legend's names, in order.
std::vector<std::string> legend(const std::string& svg) {
  return matches(svg, "<text x=\"678\" y=\"[0-9]+\" dy=\"4\">([^<]*)</text>");
}

// The styles of the lines drawn from the data (the legend's samples are
// short horizontal strokes "h30").
std::vector<std::string> data_lines(const std::string& svg) {
  return matches(svg, "<path fill=\"none\" stroke-width=\"1.5\" ([^>]*) d=\"M[0-9.]+ [0-9.]+ L");
}

// Time and three entries of the heading over five columns; column 2 is
// empty, so neither its line nor its name appears.
TEST(ResultsPlot, EachEntryOfTheHeadingInItsStyleAndNamedInTheLegend) {
  const std::string file = heading_with({"     0 ", "    12 ", "       ", "     0 ", "  9999 "}) +
                           row({"   0.0000", "   1.0000", "", "   0.0000", "  -2.000"}) +
                           row({"   1.0000", "   2.0000", "", "   1.0000", "  -1.000"}) +
                           row({"   2.0000", "   1.500E+00", "", "   2.0000", ""}) +
                           row({"   3.0000", "   0.5000", "", "   3.0000", "   0.000"});
  const std::string svg = plot(file);
  EXPECT_EQ(legend(svg), (std::vector<std::string>{"block 12", "time", "block 9999"}));
  EXPECT_EQ(data_lines(svg), (std::vector<std::string>{
                                 "stroke=\"#0090c0\"",
                                 "stroke=\"#1a1a1a\" stroke-dasharray=\"1.5 3\"",
                                 "stroke=\"#40c0e0\" stroke-dasharray=\"8 3 1.5 3\"",
                             }));
  // The empty field of Y4 breaks its line into two pieces.
  EXPECT_EQ(matches(svg, "stroke-dasharray=\"8 3 1.5 3\" d=\"(M[^\"]*L[^\"]*)\""),
            std::vector<std::string>{"M90.00 450.00 L266.67 372.00 M620.00 294.00"});
  EXPECT_NE(svg.find("text-anchor=\"middle\">time</text>"), std::string::npos);  // X's name
  EXPECT_EQ(svg.find("no output point"), std::string::npos);
  // Every point of the data lies in the plot area.
  for (const std::string& d : matches(svg, "stroke-width=\"1.5\" [^>]*d=\"(M[^\"]*L[^\"]*)\"")) {
    for (const auto& xy : matches(d, "([0-9.]+ [0-9.]+)")) {
      const double x = std::atof(xy.c_str());
      const double y = std::atof(xy.c_str() + xy.find(' '));
      EXPECT_TRUE(x >= 90 && x <= 620 && y >= 60 && y <= 450) << xy;
    }
  }
}

TEST(ResultsPlot, TitleIsTheModelFileDecodedAndTheDate) {
  struct Case {
    CodePage page;
    const char* title;
  };
  const Case cases[] = {
      {CodePage::k437, "\xc3\x87\xc3\xbc\xe2\x86\x90&amp;&lt;X.MOD  12/1/84"},
      {CodePage::kMik, "\xd0\x90\xd0\x91\xe2\x86\x90&amp;&lt;X.MOD  12/1/84"},
      {CodePage::k866, "\xd0\x90\xd0\x91\xe2\x86\x90&amp;&lt;X.MOD  12/1/84"},
  };
  const std::string file = heading_named("\x80\x81\x1b&<X.MOD", {"     0 ", "     1 "}) +
                           row({"   0.0000", "   1.0000"});
  for (const Case& c : cases) {
    const std::string svg = plot(file, c.page);
    EXPECT_EQ(matches(svg, "font-size=\"16\">([^<]*)</text>"), std::vector<std::string>{c.title});
  }
}

// A run that passed no output point: its axes and the words, exit code 0.
TEST(ResultsPlot, NoOutputPointIsAnEmptyPlotSayingSo) {
  for (const std::string& file :
       {std::string(), heading_with({"     0 ", "     3 ", "", "", ""})}) {
    const std::string svg = plot(file);
    EXPECT_NE(svg.find(">no output point</text>"), std::string::npos);
    EXPECT_TRUE(data_lines(svg).empty());
    EXPECT_NE(svg.find(">0</text>"), std::string::npos);
    EXPECT_NE(svg.find(">1.0</text>"), std::string::npos);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
  }
}

TEST(ResultsPlot, NumbersBeyondAPlotAreRefused) {
  struct Case {
    std::string data;
    const char* refusal;
  };
  const Case cases[] = {
      {row({"   0.0000", "   1.0E+999"}),
       "not a results file: record 5 holds a number beyond the range of a plot"},
      {row({"   0.0000", "  -1.5E+308"}) + row({"   1.0000", "   1.5E+308"}),
       "cannot be plotted: the range of its numbers is beyond what an axis can hold"},
  };
  for (const Case& c : cases) {
    ResultsPlot converter(CodePage::k437);
    EXPECT_FALSE(convert_bytes(heading_with({"     0 ", "     1 "}) + c.data, converter));
    EXPECT_EQ(converter.refusal(), c.refusal);
  }
}

}  // namespace
}  // namespace korvel::tools
