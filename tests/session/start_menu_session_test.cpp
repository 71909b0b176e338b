/*
 * Checks the start menu's answers: anything but K, F or N clears and redraws the menu, A asks for
 * confirmation, and E returns to the menu.
 */
#include <string>

#include "tests/session/session.h"

namespace korvel::testing {
namespace {

std::string start() {
  return std::string(kStartUp) + std::string(kStartMenu);
}

TEST(StartMenu, AnythingButKFNShowsTheMenuAgain) {
  Session s;
  s.type_lines({"", "x", "n"});
  EXPECT_EQ(s.run(), 0);
  // Each typed line echoes as its characters followed by a carriage return.
  EXPECT_SCREEN(s, start() + "\r" + std::string(kStartMenu) + "x\r" + std::string(kStartMenu) +
                       "n\r" + std::string(kPrompt));
  EXPECT_EQ(s.machine().console.screen_clears(), 3);
}

TEST(StartMenu, ConfirmedLeaveEndsTheProgram) {
  Session s;
  s.type_lines({"N", "A", "n", "a", "y", "DC"});
  EXPECT_EQ(s.run(), 0);
  const std::string question = "\r\nLEAVE KORVEL, ARE YOU SURE?(Y/N):";
  EXPECT_BYTES(s.reply(1), question);
  EXPECT_BYTES(s.reply(2), kPrompt);
  EXPECT_BYTES(s.reply(4), "");  // nothing after the confirmation, DC never read
  // The lowercase a and y are accepted, and the unread DC is still queued.
  EXPECT_EQ(s.machine().console.lines_left(), 1u);
}

TEST(StartMenu, EThenNKeepsTheModelAndRestartsNoise) {
  Session s;
  s.before_start_menu([](Program& p) { p.model.set_sorted(true); });
  s.type_lines({"N", "NP", "E", "N"});
  s.run();
  EXPECT_BYTES(s.reply(2), kStartMenu);
  EXPECT_TRUE(s.program().model.sorted());
  // Answering N keeps the sorted flag, while the noise mode is back to restart.
  EXPECT_EQ(s.program().run.noise_mode, sim::NoiseMode::kRestart);
}

}  // namespace
}  // namespace korvel::testing
