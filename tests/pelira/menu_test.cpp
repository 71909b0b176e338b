/*
 * Drives the menus and the pulse dialog with scripted keys and checks the pictures recorded at key
 * waits. run_headless plays the whole program and keeps one picture per key wait; main_highlight
 * and signal_highlight read back which item's highlight frame is drawn, so a test can compare an
 * expected item index with the last picture. run_dialog instead runs MENU3 alone on a Demo and
 * reports whether it returned, the last key and the accepted N and T. The leading space of each
 * whole-program script is the key read at the title.
 */
#include <gtest/gtest.h>

#include "headless_session.h"
#include "pelira/core/demo.h"
#include "pelira/core/menus.h"
#include "pelira/core/mik_text.h"
#include "pelira/core/pulse_dialog.h"

namespace pelira {
namespace {

using testing::HeadlessRun;
using testing::run_headless;

// Origin the menu frame coordinates below are measured from, one less than half of 640 and of 480.
constexpr int cx = 319;
constexpr int cy = 239;

// True when every pixel of the inclusive rectangle has the colour; with x1 > x2 or y1 > y2 the
// loops never run and the result is true.
bool edge_is(const FrameBuffer& s, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (s.at(x, y) != colour) return false;
    }
  }
  return true;
}

// A frame counts as drawn only when all four one-pixel edges are white (15), corners included.
bool frame_drawn(const FrameBuffer& s, int left, int top, int right, int bottom) {
  return edge_is(s, left, top, right, top, 15) && edge_is(s, left, bottom, right, bottom, 15) &&
         edge_is(s, left, top, left, bottom, 15) && edge_is(s, right, top, right, bottom, 15);
}

// Which highlight frame a menu shows (-1: none or several); frames from the menus' tables.
int main_highlight(const FrameBuffer& s) {
  // Item i's frame spans rows cy - 55 + 20(i+1) to cy - 40 + 20(i+1), from cx - 60 to cx + 60 +
  // kAdjust[i]; item 0 covers rows 204 to 219, columns 259 to 324.
  constexpr int kAdjust[] = {-55, -5, -75, -60};
  int found = -1;
  for (int item = 0; item < 4; ++item) {
    const int kk = 20 * (item + 1);
    const bool drawn = frame_drawn(s, cx - 60, cy - 55 + kk, cx + 60 + kAdjust[item], cy - 40 + kk);
    // An item without a frame must have a black top edge between its corners; anything else is a
    // partly drawn frame and returns -3 at once.
    const bool erased =
        edge_is(s, cx - 59, cy - 55 + kk, cx - 1 + kAdjust[item] + 60, cy - 55 + kk, 0);
    // A second drawn frame turns the result into -2.
    if (drawn) found = found < 0 ? item : -2;
    if (!drawn && !erased) return -3;
  }
  return found;
}

int signal_highlight(const FrameBuffer& s) {
  // Item i's frame spans rows cy - 45 + 20i to cy - 30 + 20i, from cx - 120 to cx + 60 +
  // kAdjust[i]; item 0 covers rows 194 to 209, columns 199 to 379.
  constexpr int kAdjust[] = {0, -20, 55, 40, -120};
  int found = -1;
  for (int item = 0; item < 5; ++item) {
    const int k = 20 * item;
    const bool drawn = frame_drawn(s, cx - 120, cy - 45 + k, cx + 60 + kAdjust[item], cy - 30 + k);
    const bool erased = edge_is(s, cx - 119, cy - 45 + k, cx + 59 + kAdjust[item], cy - 45 + k, 0);
    if (drawn) found = found < 0 ? item : -2;
    if (!drawn && !erased) return -3;
  }
  return found;
}

struct MenuCase {
  std::vector<std::string> keys;
  int highlight;
};

TEST(MainMenu, MovesWithArrowsTabAndCapitalHPAndWrapsAround) {
  // Up wraps from item 0 to 3, Tab steps down, capital H steps up and capital P steps down;
  // lowercase letters and Backspace leave item 0.
  const MenuCase cases[] = {
      {{" "}, 0},
      {{" ", "Up"}, 3},
      {{" ", "Up", "Down"}, 0},
      {{" ", "Tab", "Tab", "Tab"}, 3},
      {{" ", "Tab", "Tab", "Tab", "Tab"}, 0},
      {{" ", "H"}, 3},
      {{" ", "P", "P"}, 2},
      {{" ", "h", "p", "x", "Backspace"}, 0},  // unassigned keys are ignored
  };
  for (const MenuCase& c : cases) {
    const HeadlessRun run = run_headless(c.keys);
    EXPECT_EQ(main_highlight(run.last()), c.highlight) << ::testing::PrintToString(c.keys);
  }
}

TEST(SignalMenu, MovesAndWrapsAroundAndStartsAtTheTopOnEveryVisit) {
  // The last case leaves the signal menu with Esc after a Down and enters it again, and its
  // highlight is back on item 0.
  const MenuCase cases[] = {
      {{" ", "Enter"}, 0},
      {{" ", "Enter", "Up"}, 4},
      {{" ", "Enter", "Up", "Down"}, 0},
      {{" ", "Enter", "P", "P", "H", "Tab"}, 2},
      {{" ", "Enter", "Down", "Esc", "Up", "Enter"}, 0},
  };
  for (const MenuCase& c : cases) {
    const HeadlessRun run = run_headless(c.keys);
    EXPECT_EQ(signal_highlight(run.last()), c.highlight) << ::testing::PrintToString(c.keys);
  }
}

TEST(Menus, ReturningMovesTheHighlightInTheDirectionOfTheLastMove) {
  // After a screen or submenu ends, the main highlight moves one more step in the direction of the
  // last move: two Downs reach item 2 and the return lands on 3; with no move yet it steps down,
  // so Esc after Enter gives 1.
  const MenuCase main_cases[] = {
      {{" ", "Down", "Down", "Enter", "x"}, 3},      // noise screen, then one down
      {{" ", "Up", "Up", "Enter", "x"}, 1},          // noise screen, then one up
      {{" ", "Enter", "Esc"}, 1},                    // Esc in the signal menu
      {{" ", "Enter", "Up", "Enter"}, 1},            // Enter on its "Exit"
      {{" ", "Up", "Up", "Up", "Enter", "Esc"}, 0},  // signal menu left upwards
  };
  for (const MenuCase& c : main_cases) {
    EXPECT_EQ(main_highlight(run_headless(c.keys).last()), c.highlight)
        << ::testing::PrintToString(c.keys);
  }
  // Enter opens screen 1, three keys reach screen 4 and the fourth returns to the signal menu,
  // whose highlight steps down to item 1.
  const HeadlessRun sequence = run_headless({" ", "Enter", "Enter", "a", "b", "c", "d"});
  EXPECT_EQ(signal_highlight(sequence.last()), 1);
}

TEST(MainMenu, EscOrEnterOnExitEndsTheProgramAtOnce) {
  for (const auto& keys : std::vector<std::vector<std::string>>{
           {" ", "Esc", "Tab"}, {" ", "Up", "Enter", "Tab"}, {" ", "Up", "Esc", "Tab"}}) {
    const HeadlessRun run = run_headless(keys);
    EXPECT_EQ(run.exit_code, 0);
    // A picture is recorded at each key wait, so one fewer picture than keys shows the program
    // ended before reading the trailing Tab.
    EXPECT_EQ(run.snapshots.size(), keys.size() - 1) << "the last key is never read";
  }
}

TEST(Screens, EscBacksOutOfEveryLevelToTheSignalMenu) {
  // Whole pictures are compared, so leaving any screen must restore the menu exactly, with the
  // highlight one item below where Enter was pressed.
  const FrameBuffer menu_on_second_item = run_headless({" ", "Enter", "Tab"}).last();
  const FrameBuffer menu_on_third_item = run_headless({" ", "Enter", "Tab", "Tab"}).last();
  const std::vector<std::vector<std::string>> back_to_second = {
      {" ", "Enter", "Enter", "Esc"},                 // screen 1
      {" ", "Enter", "Enter", "x", "Esc"},            // screen 2
      {" ", "Enter", "Enter", "x", "x", "Esc"},       // screen 3
      {" ", "Enter", "Enter", "x", "x", "x", "Esc"},  // screen 4: any key
      {" ", "Enter", "Enter", "x", "x", "x", "Enter"},
  };
  for (size_t i = 0; i < back_to_second.size(); ++i) {
    EXPECT_TRUE(run_headless(back_to_second[i]).last() == menu_on_second_item) << i;
  }
  // The dialog: Esc in either field, no signal drawn.
  EXPECT_TRUE(run_headless({" ", "Enter", "Tab", "Enter", "Esc"}).last() == menu_on_third_item);
  EXPECT_TRUE(run_headless({" ", "Enter", "Tab", "Enter", "3", "Enter", "Esc"}).last() ==
              menu_on_third_item);
}

// The dialog on its own: what it accepts, what restarts it, and what its fields show.
struct DialogRun {
  // Stays false when MENU3 ends by throwing ProgramEnd instead of returning.
  bool returned = false;
  int key = 0;
  int N = 0;
  int T = 0;
  std::vector<FrameBuffer> snapshots;
};

DialogRun run_dialog(const std::vector<std::string>& keys) {
  DialogRun result;
  FrameBuffer screen(640, 480);
  Graph graph(screen);
  ScriptKeyboard script(testing::key_script(keys));
  testing::RecordedDisplay recorded(result.snapshots);
  ShowingKeyboard keyboard(screen, script, {&recorded});
  Demo d(graph, keyboard);
  try {
    // Only the dialog runs, on the Demo's own N and T, so the accepted values are read back from d
    // afterwards.
    MENU3(d, d.N, d.T);
    result.returned = true;
  } catch (const ProgramEnd&) {
  }
  result.key = d.KEY;
  result.N = d.N;
  result.T = d.T;
  return result;
}

TEST(PulseDialog, AcceptsOnlyCountsTwoToTenAndPeriodsThreeToFive) {
  struct Case {
    std::vector<std::string> keys;
    bool accepted;
    int N;
    int T;
  };
  const Case cases[] = {
      {{"1", "0", "Enter", "5", "Enter"}, true, 10, 5},
      {{"2", "Enter", "3", "Enter"}, true, 2, 3},
      {{"1", "0", "7", "Enter", "4", "Enter"}, true, 10, 4},    // third character ignored
      {{"Backspace", "3", "Enter", "4", "Enter"}, true, 3, 4},  // Backspace on empty
      {{"1", "0", "Backspace", "0", "Enter", "3", "Enter"}, true, 10, 3},
      {{"1", "Enter", "3", "Enter"}, false, 0, 0},
      {{"1", "1", "Enter", "3", "Enter"}, false, 0, 0},
      {{"5", "Enter", "2", "Enter"}, false, 0, 0},
      {{"5", "Enter", "6", "Enter"}, false, 0, 0},
      {{"1", "0", "Backspace", "Enter", "4", "Enter"}, false, 0, 0},  // leaves 1
      {{"Enter", "3", "Enter"}, false, 0, 0},
      {{"a", "Enter", "3", "Enter"}, false, 0, 0},
      {{"-", "3", "Enter", "3", "Enter"}, false, 0, 0},
      {{"Up", "Enter", "3", "Enter"}, false, 0, 0},  // an arrow types 0 and "H"
  };
  for (const Case& c : cases) {
    // A refused dialog starts again: Esc there must then leave it.
    std::vector<std::string> keys = c.keys;
    // A refused entry restarts the dialog; the appended Esc then ends it with KEY 27, so every
    // case returns.
    keys.push_back("Esc");
    const DialogRun run = run_dialog(keys);
    ASSERT_TRUE(run.returned) << ::testing::PrintToString(c.keys);
    if (c.accepted) {
      EXPECT_EQ(run.key, 13) << ::testing::PrintToString(c.keys);
      EXPECT_EQ(run.N, c.N);
      EXPECT_EQ(run.T, c.T);
      // One picture per key wait: as many pictures as the case's keys means the dialog returned
      // before waiting for the Esc.
      EXPECT_EQ(run.snapshots.size(), c.keys.size()) << "Esc was left unread";
    } else {
      EXPECT_EQ(run.key, 27) << ::testing::PrintToString(c.keys);
    }
  }
}

TEST(PulseDialog, FieldShowsWhatIsTypedAfterThePrompt) {
  const DialogRun run = run_dialog({"1", "0", "Backspace", "Enter"});
  // Snapshot 4 is taken while waiting after Backspace: the line reads prompt + "1".
  ASSERT_GE(run.snapshots.size(), 4u);
  // The expected line is drawn on a blank buffer with the same Graph text call at cx - 110, cy,
  // and only its 8 pixel rows are compared.
  FrameBuffer expected(640, 480);
  Graph pen(expected);
  pen.out_text_xy(cx - 110, cy, std::string(mik<"Брой на импулсите (2..10)=">()) + "1");
  for (int y = cy; y < cy + 8; ++y) {
    for (int x = 1; x < 639; ++x) {  // inside the frame
      ASSERT_EQ(run.snapshots[3].at(x, y), expected.at(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace pelira
