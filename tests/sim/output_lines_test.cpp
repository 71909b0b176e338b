/*
 * Checks plot and numeric output lines built from a frame, and that the output stage prints
 * nothing without an X entry or a device. FrameBench keeps entry 0 as time over 0..100 and points
 * block entries at stored four-byte outputs, so each test sets only the entries it needs.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "korvel/model/stored.h"
#include "korvel/output/numeric_line.h"
#include "korvel/output/output_stage.h"
#include "korvel/output/print_plot_line.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/text/text_io.h"
#include "tests/support/values.h"

namespace korvel::testing {
namespace {

using output::PlotFrame;
using output::ResolvedPlotEntry;

// A frame over four block outputs held in stored form.
struct FrameBench {
  FrameBench() : text(console, printer) {
    frame.time = &time;
    frame.entries[0].kind = ResolvedPlotEntry::Kind::kTime;
    frame.entries[0].minimum = r(0);
    frame.entries[0].maximum = r(100);
  }
  void y(int entry, double value, double minimum, double maximum) {
    store_real(outputs[entry].data(), r(value));
    ResolvedPlotEntry& e = frame.entries[entry];
    e.kind = ResolvedPlotEntry::Kind::kBlock;
    e.output = outputs[entry].data();
    e.minimum = r(minimum);
    e.maximum = r(maximum);
  }
  std::string plot_line() {
    print_plot_line(frame, text);
    return console.screen();
  }

  platform::ScriptedConsole console;
  platform::CapturedPrinter printer;
  TextIo text;
  Real time;
  // One stored real per frame entry, indexed like frame.entries; entry 0 is set up as time, not
  // through y.
  std::array<std::array<std::uint8_t, 4>, 5> outputs{};
  PlotFrame frame;
};

// Builds a blank line framed by 'I' at columns 0 and 79, then writes each (column, mark) pair, so
// a mark at column 0 or 79 replaces the frame.
std::string marks(std::initializer_list<std::pair<int, char>> at) {
  std::string s(80, ' ');
  s[0] = 'I';
  s[79] = 'I';
  for (auto [p, c] : at) s[p] = c;
  return s;
}

TEST(OutputLines, PrintPlotMarkPositions) {
  struct Case {
    double value;
    std::optional<int> position;
  };
  // Range 0..158: one position is two units; p = value / 2 + 0.5 truncated.
  for (const Case& c :
       {Case{0, 0}, Case{158, 79}, Case{80, 40}, Case{78.5, 39},
        Case{159, 79},  // (max - min)/158 above the maximum: 79.5 truncates to 79
        Case{160, std::nullopt}, Case{-1, 0}, Case{-2.9, 0}, Case{-3.2, std::nullopt}}) {
    // The value -2.9 gives -0.95, which truncates to column 0. The value -3.2 gives -1.1, which
    // truncates to -1 and leaves no mark.
    FrameBench b;
    b.y(1, c.value, 0, 158);
    const std::string expected = c.position ? marks({{*c.position, '*'}}) : marks({});
    EXPECT_EQ(b.plot_line(), expected) << c.value;
  }
}

TEST(OutputLines, LaterEntriesWinAndEveryEntryKeepsItsMark) {
  FrameBench b;
  b.y(1, 1, 0, 2);
  b.y(2, 10, 0, 20);
  b.y(4, 0, 0, 1);
  // Entries 1 and 2 both land on column 40, and entry 2's '+' replaces entry 1's '*'. Entry 4, at
  // its minimum, marks column 0 with '-'.
  EXPECT_EQ(b.plot_line(), marks({{40, '+'}, {0, '-'}}));

  FrameBench gap;
  gap.y(3, 1, 0, 1);
  // Entry 3 alone, at its maximum, marks column 79 with ','.
  EXPECT_EQ(gap.plot_line(), marks({{79, ','}}));
}

TEST(OutputLines, PrintPlotLineEndsWithANewLineOnlyOnThePrinter) {
  FrameBench b;
  b.y(1, 0, 0, 1);
  b.text.printer_on();
  b.plot_line();
  // With the printer on, the line goes only to the printer and ends with CR LF. The screen form of
  // the line has no line end.
  EXPECT_EQ(b.printer.bytes(), marks({{0, '*'}}) + "\r\n");
  EXPECT_EQ(b.console.screen(), "");
}

TEST(OutputLines, NumericLineClosesUpEmptyEntries) {
  FrameBench b;
  b.time = r(2.5);
  b.y(2, -1, 0, 1);
  b.y(4, 3, 0, 1);
  output::numeric_line(b.frame, b.text);
  // Entries 1 and 3 are never set by y and leave no field.
  EXPECT_EQ(b.console.screen(), rt(r(2.5)) + rt(r(-1)) + rt(r(3)) + "\r\n");
}

TEST(OutputLines, StageWithoutXEntryOrWithoutDeviceOutputsNothing) {
  FrameBench b;
  output::OutputStage stage(b.text, output::PointDevices{});
  std::int16_t counter = 0;
  EXPECT_TRUE(stage.step(b.frame, output::mode::kDisplay, 0, counter));
  EXPECT_EQ(counter, 0);  // in the window: counted, but no device yet
  // Without the X entry the step still succeeds, but it leaves the counter as it was and shows
  // nothing.
  b.frame.entries[0].kind = ResolvedPlotEntry::Kind::kEmpty;
  counter = 5;
  EXPECT_TRUE(stage.step(b.frame, output::mode::kNumeric, 0, counter));
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(b.console.screen(), "");
}

}  // namespace
}  // namespace korvel::testing
