#include "tools/korvel_results/results_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/results_records.h"
#include "tools/korvel_results/column_thinning.h"
#include "tools/korvel_results/plot_model.h"

namespace korvel::tools {
namespace {

using platform::CodePage;
using records::heading_named;
using records::heading_with;
using records::row;

std::string plot(const std::string& file, CodePage page = CodePage::k437,
                 PlotOptions options = {}) {
  ResultsPlot converter(page, std::move(options));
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

// The points of the lines drawn from the data, each line's in its own list
// (read without std::regex, whose recursion a long line overflows).
std::vector<std::vector<std::pair<double, double>>> data_points(const std::string& svg) {
  std::vector<std::vector<std::pair<double, double>>> lines;
  for (auto at = svg.find("stroke-width=\"1.5\""); at != std::string::npos;
       at = svg.find("stroke-width=\"1.5\"", at + 1)) {
    const auto d = svg.find(" d=\"M", at);
    const auto end = svg.find('"', d + 4);
    const std::string path = svg.substr(d + 4, end - d - 4);
    if (path.find('h') != std::string::npos) continue;  // a legend's sample
    auto& points = lines.emplace_back();
    const char* p = path.c_str();
    while (*p != '\0') {
      if (*p == 'M' || *p == 'L' || *p == ' ') {
        ++p;
        continue;
      }
      char* next = nullptr;
      const double x = std::strtod(p, &next);
      const double y = std::strtod(next, &next);
      points.emplace_back(x, y);
      p = next;
    }
  }
  return lines;
}

// A column of a data record.
std::string column(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%12.5E", v);
  return text;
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

// The numbers of a JSON array's text, in order.
std::vector<double> numbers_of(const std::string& text) {
  std::vector<double> numbers;
  for (const auto& number : matches(text, "(-?[0-9][0-9.e+-]*)")) {
    numbers.push_back(std::atof(number.c_str()));
  }
  return numbers;
}

// The layout the page's readout reads puts each value where the SVG draws it.
TEST(ResultsPlot, TheLayoutPlacesValuesWhereTheyAreDrawn) {
  const std::vector<std::pair<double, std::pair<double, double>>> values = {
      {0.5, {1.0, -2.0}}, {1.5, {2.5, -1.0}}, {3.0, {0.25, 0.5}}};
  std::string file = heading_with({"     0 ", "    12 ", "       ", "     4 ", "       "});
  for (const auto& [x, y] : values) {
    file += row({column(x), column(y.first), "", column(y.second), ""});
  }
  ResultsPlot converter(CodePage::k437);
  const auto svg = convert_bytes(file, converter);
  ASSERT_TRUE(svg);
  const std::string layout = converter.layout_json();
  const auto x = numbers_of(matches(layout, "\"x\":\\[([^\\]]*)\\]").at(0));
  const auto entries = matches(layout.substr(layout.find("\"entries\"")), "\\[(\\d+,[^\\]]*)\\]");
  ASSERT_EQ(x.size(), 4u);
  ASSERT_EQ(entries.size(), 2u) << layout;
  EXPECT_NE(layout.find("\"width\":800,\"height\":520"), std::string::npos) << layout;
  const auto lines = data_points(*svg);
  ASSERT_EQ(lines.size(), 2u);
  for (std::size_t line = 0; line < 2; ++line) {
    const auto entry = numbers_of(entries[line]);  // k, top, bottom, low, high
    ASSERT_EQ(entry.size(), 5u);
    EXPECT_EQ(entry[0], line == 0 ? 1 : 3);
    ASSERT_EQ(lines[line].size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double y = line == 0 ? values[i].second.first : values[i].second.second;
      EXPECT_NEAR(lines[line][i].first,
                  x[0] + (values[i].first - x[2]) / (x[3] - x[2]) * (x[1] - x[0]), 0.006);
      EXPECT_NEAR(lines[line][i].second,
                  entry[2] - (y - entry[3]) / (entry[4] - entry[3]) * (entry[2] - entry[1]), 0.006);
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

// Per pixel column the first, lowest, highest and last point, in the order
// they came; a break starts a new piece.
TEST(ColumnThinning, KeepsEachColumnsFirstExtremesAndLast) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> points;  // x < 0: a break
    std::vector<std::tuple<double, double, bool>> kept;
  };
  const Case cases[] = {
      {"one column",
       {{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.4, 4}, {0.5, 6}},
       {{0.1, 5, true}, {0.2, 9, false}, {0.3, 1, false}, {0.5, 6, false}}},
      {"first is lowest, last is highest",
       {{2.1, 1}, {2.5, 3}, {2.9, 7}},
       {{2.1, 1, true}, {2.9, 7, false}}},
      {"columns and a break",
       {{0.5, 1}, {1.5, 2}, {-1, 0}, {1.7, 3}, {2.2, 4}},
       {{0.5, 1, true}, {1.5, 2, false}, {1.7, 3, true}, {2.2, 4, false}}},
  };
  for (const Case& c : cases) {
    std::vector<std::tuple<double, double, bool>> kept;
    ColumnThinning thinning(
        [&](double x, double y, bool starts) { kept.emplace_back(x, y, starts); });
    for (const auto& [x, y] : c.points) {
      if (x < 0) {
        thinning.lift();
      } else {
        thinning.add(x, y);
      }
    }
    thinning.finish();
    EXPECT_EQ(kept, c.kept) << c.what;
  }
}

// A long run: at most four points per pixel column, its peaks kept.
TEST(ResultsPlot, ALongRunIsThinnedKeepingItsPeaks) {
  std::string file = heading_with({"     0 ", "     1 "});
  const int rows = 50000;
  for (int i = 0; i < rows; ++i) {
    const double y = i == 31234 ? 5.0 : i == 777 ? -5.0 : (i % 7) * 0.1;
    file += row({column(i * 0.01), column(y)});
  }
  const std::string svg = plot(file);
  const auto lines = data_points(svg);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LE(lines[0].size(), 4u * 531);
  EXPECT_LT(svg.size(), 60000u);
  // The axis runs from -6 to 6 over 390 units from 450 up.
  const auto [low, high] =
      std::minmax_element(lines[0].begin(), lines[0].end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_DOUBLE_EQ(high->second, 417.5);  // -5, lowest on the page's y
  EXPECT_DOUBLE_EQ(low->second, 92.5);    // 5
}

ModelEntry model_entry(int block, std::string legend, double minimum, double maximum,
                       bool steps = false) {
  return ModelEntry{block, std::move(legend), minimum, maximum, steps};
}

// With the model: names from the blocks, X over the model's range (not a
// round one past it), each Y in a panel over its own range, logic as steps.
TEST(ResultsPlot, TheModelNamesRangesAndStepsTheCurves) {
  PlotOptions options;
  options.title = "Oven & heater";
  PlotModel& model = options.model.emplace();
  model.entries[0] = model_entry(0, "time", 0, 900);
  model.entries[1] = model_entry(6, "6 SUM oven temperature", 0, 500);
  model.entries[2] = model_entry(8, "8 JK heater on", 0, 1, true);
  model.entries[3] = model_entry(9, "9 GAI tiny", 0, 0.005);
  std::string file = heading_with({"     0 ", "     6 ", "     8 ", "     9 ", "    12 "});
  const double samples[][5] = {
      {0, 0, 0, 0, 1}, {300, 250, 1, 0.0025, 2}, {600, 500, 0, 0.005, 3}, {900, 400, 0, 0.001, 4}};
  for (const auto& s : samples) {
    file += row({column(s[0]), column(s[1]), column(s[2]), column(s[3]), column(s[4])});
  }
  const std::string svg = plot(file, CodePage::k437, options);
  EXPECT_EQ(matches(svg, "font-size=\"16\">([^<]*)</text>"),
            std::vector<std::string>{"Oven &amp; heater"});
  // Block 12 is not the model's Y4: named as without the model.
  EXPECT_EQ(legend(svg), (std::vector<std::string>{"6 SUM oven temperature", "8 JK heater on",
                                                   "9 GAI tiny", "block 12"}));
  const auto x_labels = matches(svg, "y=\"470\" text-anchor=\"middle\">([^<]*)</text>");
  EXPECT_EQ(x_labels.back(), "800") << "no tick past the model's 900";
  const auto lines = data_points(svg);
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines)
    EXPECT_DOUBLE_EQ(line.back().first, 620) << "900 at the right edge";
  // Four panels, each of its entry's range: 500 and 0.005 both reach their panel's top.
  const double height = (390 - 3 * 24) / 4.0;
  EXPECT_DOUBLE_EQ(lines[0][2].second, 60);
  EXPECT_DOUBLE_EQ(lines[2][2].second, 60 + 2 * (height + 24));
  EXPECT_NE(svg.find(">0.005</text>"), std::string::npos);
  EXPECT_NE(svg.find(">500</text>"), std::string::npos);
  // The flip-flop holds its value until the next point, then jumps.
  const double x1 = 90 + 530.0 / 3;
  ASSERT_GE(lines[1].size(), 3u);
  EXPECT_EQ(lines[1][1], std::make_pair(std::round(x1 * 100) / 100, lines[1][0].second));
  EXPECT_EQ(lines[1][2].first, lines[1][1].first);
  EXPECT_NE(lines[1][2].second, lines[1][1].second);
}

// Two runs overlaid: each file's curve drawn from its own rows in a style of
// its own, the legend naming the file; the axes cover both; the model names
// the curves of every file.
TEST(ResultsPlot, SeveralFilesAreOverlaidEachCurveNamedByItsFile) {
  const std::string a = heading_named("A.MOD", {"     0 ", "     6 "}) +
                        row({column(0), column(0)}) + row({column(10), column(1)});
  const std::string b = heading_named("B.MOD", {"     0 ", "     6 ", "     7 "}) +
                        row({column(0), column(2), column(1)}) +
                        row({column(5), column(4), column(3)});
  const std::vector<std::string_view> inputs{a, b};
  struct Case {
    bool with_model;
    std::vector<std::string> legend;
  };
  const Case cases[] = {
      {false, {"a.res: block 6", "b&amp;.res: block 6", "b&amp;.res: block 7"}},
      {true, {"a.res: 6 SUM oven", "b&amp;.res: 6 SUM oven", "b&amp;.res: block 7"}},
  };
  for (const Case& c : cases) {
    PlotOptions options;
    options.files = {"a.res", "b&.res"};
    if (c.with_model) {
      options.model.emplace().entries[1] = model_entry(6, "6 SUM oven", 0, 4);
    }
    ResultsPlot converter(CodePage::k437, options);
    const auto svg = convert_bytes(inputs, converter);
    ASSERT_TRUE(svg) << converter.refusal();
    EXPECT_EQ(legend(*svg), c.legend) << c.with_model;
    EXPECT_EQ(matches(*svg, "font-size=\"16\">([^<]*)</text>"),
              std::vector<std::string>{"A.MOD  12/1/84, B.MOD  12/1/84"});
    const auto styles = data_lines(*svg);
    ASSERT_EQ(styles.size(), 3u) << *svg;
    EXPECT_NE(styles[0], styles[1]) << "the same entry of two files alike";
    const auto lines = data_points(*svg);
    ASSERT_EQ(lines.size(), 3u);
    // X over 0..10 from both files: file B's last point at 5 is mid-way.
    EXPECT_EQ(lines[0].size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].back().first, 620);
    EXPECT_DOUBLE_EQ(lines[1].back().first, 355);
    EXPECT_EQ(lines[2].size(), 2u);
  }
  // Without the model one axis takes every file's values: B's 4 at the top.
  ResultsPlot shared(CodePage::k437, PlotOptions{"", std::nullopt, {"a", "b"}});
  const auto svg = convert_bytes(inputs, shared);
  ASSERT_TRUE(svg);
  EXPECT_DOUBLE_EQ(data_points(*svg)[1].back().second, 60);
}

// The model file's plot entries, as the plot uses them.
TEST(PlotModel, NamesTheBlocksAndKnowsWhichStep) {
  std::ifstream in(std::filesystem::path(KORVEL_EXAMPLES_DIR) / "COUNTER.MOD", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  std::string refusal;
  const auto model = plot_model(bytes, CodePage::k437, refusal);
  ASSERT_TRUE(model) << refusal;
  ASSERT_TRUE(model->entries[0] && model->entries[1] && model->entries[3]);
  EXPECT_EQ(model->entries[0]->legend, "time");
  EXPECT_EQ(model->entries[0]->maximum, 8);
  EXPECT_EQ(model->entries[1]->legend.substr(0, 12), "2 DFF bit 0 ");
  EXPECT_TRUE(model->entries[1]->steps);
  EXPECT_EQ(model->entries[3]->legend, "7 SUM count = bit0 + 2 bit1");
  EXPECT_FALSE(model->entries[3]->steps);
  EXPECT_FALSE(plot_model(std::vector<std::uint8_t>(10, 0), CodePage::k437, refusal));
  EXPECT_NE(refusal.find("model file damaged"), std::string::npos) << refusal;
}

}  // namespace
}  // namespace korvel::tools
