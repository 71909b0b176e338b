#include "korvel/platform/pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/platform/fake_clock.h"

namespace korvel::platform {
namespace {

// Which of a run of calls the keyboard pacer lets through, the clock moved
// before each call as the case says: '.' not moved, '+' by 5 ms, '#' by 20 ms.
// Expected: 'Y' let through, '-' not.
TEST(Pacer, KeyboardPollsCountFirstThenReadTheClock) {
  struct Case {
    const char* what;
    std::string_view moves;
    std::string_view expected;
  } cases[] = {
      {"the first call, then nothing until the 16th after it", "#################",
       "Y---------------Y"},
      {"a clock that stands still lets through only the first",
       "........................................", "Y---------------------------------------"},
      {"15 ms by the 16th call after the first: not yet, nor 16 calls later",
       "+++..............................", "Y--------------------------------"},
      {"20 ms by the 16th call after the first", ".++++............", "Y---------------Y"},
  };
  for (const Case& c : cases) {
    FakeClock clock;
    Pacer pacer = keyboard_pacer(clock);
    std::string got;
    for (char move : c.moves) {
      clock.now += move == '+' ? 5 : move == '#' ? 20 : 0;
      got += pacer.due() ? 'Y' : '-';
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(Pacer, ReadsTheClockOnlyEveryCountedCall) {
  FakeClock clock;
  Pacer pacer(clock, 20, 16);
  for (int i = 0; i < 1 + 16 * 10; ++i) pacer.due();
  EXPECT_EQ(clock.reads, 1 + 10);
}

TEST(Pacer, HeldBackUntilAGivenTime) {
  FakeClock clock;
  Pacer pacer(clock, 33, 1);
  pacer.hold_until(clock.now + 100);
  clock.now += 99;
  EXPECT_FALSE(pacer.due());
  clock.now += 1;
  EXPECT_TRUE(pacer.due());
  EXPECT_FALSE(pacer.due_now()) << "the next interval starts at the call let through";
  clock.now += 33;
  EXPECT_TRUE(pacer.due_now());
}

}  // namespace
}  // namespace korvel::platform
