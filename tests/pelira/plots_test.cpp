/*
 * Checks the signal plots, the filter diagrams, the pulse plot and the noise screen by drawing
 * them into an in-memory FrameBuffer, then probing single pixels, counts of colour 15 in
 * rectangles, bounding boxes and text placement. A plot is drawn either directly through a Graph
 * on a 640x480 screen, or through run_headless key scripts that walk the menus, in which case
 * last() gives the final picture. Two local helpers do the probing: shows_text redraws a string
 * alone on a blank screen and compares its lit pixels, and bounds_of_drawing finds the smallest
 * box around every non-zero pixel in a region. A keyboard stub with typed-ahead keys checks how
 * the noise screen treats pending input.
 */
#include <gtest/gtest.h>

#include <deque>

#include "headless_session.h"
#include "pelira/core/demo.h"
#include "pelira/core/diagrams.h"
#include "pelira/core/mik_text.h"
#include "pelira/core/noise_screen.h"
#include "pelira/core/output_plots.h"

namespace pelira {
namespace {

using testing::count_colour;
using testing::HeadlessRun;
using testing::run_headless;

// Whether the text drawn at (x, y) on a blank screen shows in `screen` pixel for pixel.
bool shows_text(const FrameBuffer& screen, int x, int y, std::string_view text) {
  // A blank buffer of the same size, so the reference text lands at the same coordinates and is
  // clipped the same way as on the real screen.
  FrameBuffer alone(screen.width(), screen.height());
  Graph pen(alone);
  pen.out_text_xy(x, y, text);
  // Only the 8-pixel-high rows and 8-pixel-wide glyph columns of the text are compared, clamped to
  // the screen, so a string starting at a negative x such as -3 is checked on its visible part
  // only.
  for (int row = std::max(y, 0); row < std::min(y + 8, screen.height()); ++row) {
    for (int col = std::max(x, 0);
         col < std::min(x + 8 * static_cast<int>(text.size()), screen.width()); ++col) {
      // Only pixels the text sets are checked; the reference background is zero and ignored, so
      // other drawing around the text on `screen` does not make the check fail.
      if (alone.at(col, row) != 0 && screen.at(col, row) != alone.at(col, row)) return false;
    }
  }
  return true;
}

// Starts inverted, with left and top huge and right and bottom at -1, so the first lit pixel sets
// all four sides; a box still in this state means nothing was drawn in the searched region.
struct Box {
  int left = 1 << 20;
  int top = 1 << 20;
  int right = -1;
  int bottom = -1;
};

// Scans rows from_y..to_y and columns from_x..to_x inclusive, with to_x clamped to the last screen
// column, and counts any non-zero colour as drawing; the rows are not clamped, so callers keep
// them inside the screen.
Box bounds_of_drawing(const FrameBuffer& s, int from_y, int to_y, int from_x = 0,
                      int to_x = 1 << 20) {
  Box box;
  for (int y = from_y; y <= to_y; ++y) {
    for (int x = from_x; x <= std::min(to_x, s.width() - 1); ++x) {
      if (s.at(x, y) == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST(OutputPlot, SingleRectangularPulseIsOneTriangleFromTheLeftEdgeToTheRightEdge) {
  FrameBuffer screen(640, 480);
  Graph g(screen);
  SOUT1(g, 639, 479, 0, 1);
  // The apex of the triangle is the middle column 319 on the top row.
  EXPECT_EQ(screen.at(319, 0), 15);
  for (int x = 0; x <= 639; ++x) {
    // Flanks from (-1, 239) up to (319, 0) and down to (639, 239): TU = 320, AMPL = 239.
    const double expected_y = x <= 319 ? (319 - x) * 239.0 / 320 : (x - 319) * 239.0 / 320;
    // Rounds the ideal flank height to a row and accepts colour 15 one row above or below it,
    // which absorbs the plot's own rounding; e.g. x = 159 gives 160 * 239 / 320 = 119.5, rounded
    // to 120, so rows 119 to 121 are probed.
    const int y = static_cast<int>(expected_y + 0.5);
    EXPECT_TRUE(count_colour(screen, x, y - 1, x, y + 1, 15) > 0) << x;
  }
  EXPECT_TRUE(shows_text(screen, 159, 10, "Smax=1*A*A*Tu"));
  // The label starts at x = -3, so its first columns are clipped and only the visible part is
  // compared.
  EXPECT_TRUE(shows_text(screen, -3, 244, "-Tu"));
}

TEST(OutputPlot, ThreeRectangularPulsesGiveFivePeaks140PixelsApart) {
  FrameBuffer screen(640, 480);
  Graph g(screen);
  SOUT1(g, 639, 479, 4, 3);
  // Each pair is (column, row) of a peak; the rows 160, 81 and 2 are the heights 79, 158 and 237
  // taken from the axis at 239.
  const int peaks[][2] = {{39, 160}, {179, 81}, {319, 2}, {459, 81}, {599, 160}};
  for (const auto& [x, y] : peaks) {
    EXPECT_EQ(screen.at(x, y), 15) << x;
    // Nothing lit in the small area just above each peak shows that the point is the top of the
    // curve there.
    EXPECT_EQ(count_colour(screen, x - 2, y - 3, x + 2, y - 1, 15), 0) << x;
  }
  // Heights 79, 158, 237 over the axis at y = 239; the output starts at x = 4.
  for (int y = 239; y <= 259; ++y) EXPECT_EQ(screen.at(4, y), 15) << y;
  // Columns 0 to 3 around the axis stay dark, so nothing is drawn before the start column.
  EXPECT_EQ(count_colour(screen, 0, 236, 3, 242, 15), 0);
  // 316 lit pixels is every column from 4 to 319, so the dimension line is solid.
  EXPECT_EQ(count_colour(screen, 4, 254, 319, 254, 15), 316);  // the dimension line "To"
  EXPECT_TRUE(shows_text(screen, 319 - 158, 257, "To"));
  EXPECT_TRUE(shows_text(screen, 159, 10, "Smax=3*A*A*Tu"));
}

TEST(OutputPlot, RadioPacketBurstsFollowTheTriangleEnvelope) {
  FrameBuffer screen(640, 480);
  Graph g(screen);
  SOUT2(g, 639, 479, 3, 2);
  // AMPL = 119.75: the outer bursts peak at 239 - 120, the middle one at 239 - 240 (clipped).
  EXPECT_EQ(bounds_of_drawing(screen, 20, 479, 0, 200).top, 119);
  // Top row 0 shows the middle burst runs into the screen edge.
  EXPECT_EQ(bounds_of_drawing(screen, 0, 479, 220, 420).top, 0);
  EXPECT_EQ(bounds_of_drawing(screen, 20, 479, 440, 639).top, 119);
  // No drawing in the gaps between the bursts (one TOTM * TU = 80 pixels each).
  EXPECT_EQ(count_colour(screen, 165, 0, 235, 479, 15), 0);
  EXPECT_EQ(count_colour(screen, 406, 0, 476, 479, 15), 0);
}

TEST(OutputPlot, RadioOutputStartsOnTheTimeAxisAtItsStartColumn) {
  FrameBuffer screen(641, 480);  // MAXX = 640: the start column is 0
  Graph g(screen);
  SOUT2(g, 640, 479, 0, 1);
  // Row 239 is the time axis here; the first point of the output lies on it, and nothing above it
  // in column 0 is lit.
  EXPECT_EQ(screen.at(0, 239), 15);
  EXPECT_EQ(count_colour(screen, 0, 0, 0, 238, 15), 0);
}

TEST(Diagrams, ScaleFollowsTheScreenShape) {
  struct Case {
    int max_x, max_y, B, Y1;
  };
  // Each case fixes the scale expected for one screen shape of the same width; the 640x350 and
  // 640x200 values recur in SmallerScreensScaleTheDiagramAndClipIt below.
  for (const Case& c : {Case{639, 479, 4, 340}, Case{639, 349, 6, 232}, Case{639, 199, 3, 135}}) {
    const DiagramScale scale = diagram_scale(c.max_x, c.max_y);
    EXPECT_EQ(scale.B, c.B) << c.max_y;
    EXPECT_EQ(scale.Y1, c.Y1) << c.max_y;
  }
}

// Draws one diagram on a fresh 640x480 screen through a Demo whose keyboard holds no keys, and
// returns the buffer; the Graph and the Demo live only for this call.
template <typename Draw>
FrameBuffer draw_diagram(Draw draw) {
  FrameBuffer screen(640, 480);
  Graph g(screen);
  ScriptKeyboard none({});
  Demo d(g, none);
  draw(d);
  return screen;
}

TEST(Diagrams, ExtentsOnA640By480Screen) {
  const FrameBuffer radio = draw_diagram([](Demo& d) { FILTER1(d, 639, 479, 0); });
  const FrameBuffer rectangular = draw_diagram([](Demo& d) { FILTER1(d, 639, 479, 1); });
  const FrameBuffer packet = draw_diagram([](Demo& d) { FILTER2(d, 639, 479); });
  const std::string_view title = mik<"Структура на филтъра">();
  // All three variants put the same title at (340, 243) and leave rows 0 to 242 above it free of
  // colour 15.
  for (const FrameBuffer* s : {&radio, &rectangular, &packet}) {
    EXPECT_TRUE(shows_text(*s, 340, 243, title));
    EXPECT_EQ(count_colour(*s, 0, 0, 639, 242, 15), 0);
  }
  // Bounds are taken from row 260 down, below the title.
  const Box r = bounds_of_drawing(radio, 260, 479);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.right, 560);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.bottom, 400);
  // Limiting the scan to columns from 400 and rows from 342 isolates the circuit.
  EXPECT_EQ(bounds_of_drawing(radio, 342, 479, 400, 639).bottom, 396);  // the circuit
  EXPECT_EQ(radio.at(416, 364), kLightGray);                            // a coil dot
  const Box q = bounds_of_drawing(rectangular, 260, 479);
  EXPECT_EQ(q.left, 20);
  EXPECT_EQ(q.right, 560);
  EXPECT_EQ(q.top, 300);
  EXPECT_EQ(q.bottom, 400);
  // The rectangular variant has no light grey there, so it draws no coil dots.
  EXPECT_EQ(count_colour(rectangular, 400, 342, 639, 479, kLightGray), 0);
  // The packet diagram lies 20 rows lower than the other two.
  const Box p = bounds_of_drawing(packet, 260, 479);
  EXPECT_EQ(p.left, 20);
  EXPECT_EQ(p.right, 560);
  EXPECT_EQ(p.top, 320);
  EXPECT_EQ(p.bottom, 420);
}

TEST(Diagrams, SecondScreenDrawsTheFilterOfItsSignal) {
  // The three scripts differ only in the menu choice and, for the packet, in the two numbers
  // typed.
  const FrameBuffer radio = run_headless({" ", "Enter", "Enter", "x"}).last();
  const FrameBuffer rectangular = run_headless({" ", "Enter", "Down", "Down", "Enter", "x"}).last();
  const FrameBuffer packet =
      run_headless({" ", "Enter", "Down", "Enter", "2", "Enter", "3", "Enter", "x"}).last();
  const std::string_view title = mik<"Структура на филтъра">();
  for (const FrameBuffer* s : {&radio, &rectangular, &packet}) {
    EXPECT_TRUE(shows_text(*s, 340, 243, title));
  }
  EXPECT_EQ(radio.at(416, 364), kLightGray);                         // coil of the circuit
  // 41 lit pixels is every column from 160 to 200, so the top edge is solid.
  EXPECT_EQ(count_colour(rectangular, 160, 320, 200, 320, 15), 41);  // integrator box top
  EXPECT_EQ(count_colour(rectangular, 400, 342, 639, 470, kLightGray), 0);
  EXPECT_TRUE(shows_text(packet, 132, 332, "Kopt(w)"));
}

TEST(Diagrams, SmallerScreensScaleTheDiagramAndClipIt) {
  const HeadlessRun low = run_headless({" ", "Enter", "Enter", "x"}, 640, 200);
  // The scan leaves out columns 0 and 639 and the bottom row 199.
  const Box box = bounds_of_drawing(low.last(), 105, 198, 1, 638);
  EXPECT_EQ(box.left, 15);  // [5, 0] with B = 3
  EXPECT_EQ(box.top, 105);  // [20, -10] at Y1 = 135
  const HeadlessRun ega = run_headless({" ", "Enter", "Enter", "x"}, 640, 350);
  // B = 6: the output arrow at [140, 0] lies past the right edge and is clipped.
  EXPECT_EQ(bounds_of_drawing(ega.last(), 200, 348, 1, 638).right, 638);
  EXPECT_EQ(ega.last().at(639, 232), 15);
}

TEST(PulsePlot, PacketOfTwoRectangularPulsesWithPeriodThree) {
  const FrameBuffer quiet =
      run_headless({" ", "Enter", "Up", "Up", "Enter", "2", "Enter", "3", "Enter"}).last();
  // w = 21, Y1 = 119: second pulse at columns 72..92 from y = 59 (top) to 119 (base).
  for (int y = 59; y <= 119; ++y) {
    EXPECT_EQ(quiet.at(72, y), 15) << y;
    EXPECT_EQ(quiet.at(92, y), 15) << y;
  }
  // 21 lit pixels across the top row equals the pulse width w.
  EXPECT_EQ(count_colour(quiet, 72, 59, 92, 59, 15), 21);
  // Before the second pulse, and after it up to the arrow head, nothing is drawn above the base
  // row.
  EXPECT_EQ(count_colour(quiet, 31, 40, 71, 118, 15), 0);
  EXPECT_EQ(count_colour(quiet, 93, 40, 630, 118, 15), 0);  // left of the arrow head
  EXPECT_TRUE(shows_text(quiet, 12, 5, "S(t)"));

  const FrameBuffer noisy =
      run_headless({" ", "Tab", "Enter", "Up", "Up", "Enter", "2", "Enter", "3", "Enter"}).last();
  // Lifted by 10 pixels; the noise fills the gap and runs from the second pulse to the edge.
  for (int y = 49; y <= 109; ++y) EXPECT_EQ(noisy.at(72, y), 15) << y;
  // The axis pixels are subtracted: 41 for columns 31..71 and 546 for columns 93..638, one for
  // each column on the axis row.
  const int gap_noise = count_colour(noisy, 31, 109, 71, 128, 15) - 41;     // less the axis
  const int tail_noise = count_colour(noisy, 93, 109, 638, 128, 15) - 546;  // less the axis
  EXPECT_GT(gap_noise, 35);
  EXPECT_GT(tail_noise, 500);
  // With noise shown, the label starts at column 32 instead of 12.
  EXPECT_TRUE(shows_text(noisy, 32, 5, "S(t)"));
}

// Keys typed before the screen asks (pending), then keys typed while it waits.
class TypedAheadKeyboard : public Keyboard {
 public:
  // ahead_ holds keys already waiting when the screen starts; later_ holds keys that read_key
  // returns only once ahead_ is empty.
  TypedAheadKeyboard(std::deque<int> ahead, std::deque<int> later)
      : ahead_(std::move(ahead)), later_(std::move(later)) {}
  int read_key() override {
    // Serves the typed-ahead keys first, then the later ones; when both are empty it throws
    // ProgramEnd with exit code 0.
    std::deque<int>& from = ahead_.empty() ? later_ : ahead_;
    if (from.empty()) throw ProgramEnd{0};
    const int key = from.front();
    from.pop_front();
    return key;
  }
  // Reports a pending key only while typed-ahead keys remain, so a screen that drains pending
  // input stops once ahead_ is empty and then blocks on later_.
  bool key_pressed() override { return !ahead_.empty(); }

 private:
  std::deque<int> ahead_;
  std::deque<int> later_;
};

TEST(NoiseScreen, DiscardsKeysTypedBeforeAndDrawsFreshNoiseOnEveryVisit) {
  FrameBuffer screen(640, 480);
  Graph g(screen);
  TypedAheadKeyboard keys({'a', 'b'}, {'c', 'd'});
  Demo d(g, keys);
  std::vector<FrameBuffer> seen;
  ScriptKeyboard script({{'x'}, {'y'}});
  testing::RecordedDisplay recorded(seen);
  // watcher keeps a copy of the screen in seen each time the screen waits for a key.
  ShowingKeyboard watcher(screen, script, {&recorded});
  // NOISE1 must throw away 'a' and 'b' as typed before it asked, so the key it keeps is 'c'.
  NOISE1(d, d.MAXX, d.MAXY);
  EXPECT_EQ(d.KEY, 'c');
  Demo watched(g, watcher);
  NOISE1(watched, watched.MAXX, watched.MAXY);
  NOISE1(watched, watched.MAXX, watched.MAXY);
  ASSERT_EQ(seen.size(), 2u);
  // The two visits give different pictures, so the noise is drawn afresh each time.
  EXPECT_FALSE(seen[0] == seen[1]);
  // The trace stays within 20 pixels of the time axis (y = 119); the flat spectrum is 20 high.
  EXPECT_EQ(count_colour(seen[0], 30, 30, 600, 98, 15), 0);
  EXPECT_EQ(count_colour(seen[0], 30, 140, 600, 230, 15), 0);
  // 630 * 21 is every pixel of columns 10..639 and rows 449..469, so the flat spectrum is a solid
  // band.
  EXPECT_EQ(count_colour(seen[0], 10, 449, 639, 469, 15), 630 * 21);
  EXPECT_EQ(count_colour(screen, 0, 0, 639, 479, 15), 0) << "cleared on return";
}

}  // namespace
}  // namespace pelira
