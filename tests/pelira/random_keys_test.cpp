// Long random key scripts on several screen sizes: every run must end normally, whatever
// menus, dialogues and screens the keys lead through.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "headless_session.h"

namespace pelira {
namespace {

TEST(RandomKeys, EveryScriptEndsNormallyOnEveryScreenSize) {
  // Mostly Enter and plain characters, so that the scripts get deep into the screens; Esc,
  // which soon ends the program from the main menu, is rare.
  const std::vector<std::string> keys = {
      "Enter", "Enter", "Enter", "Enter", "Enter", "x", "x",   "x", "x",         "Tab",
      "Up",    "Down",  "H",     "P",     "1",     "0", "2",   "3", "4",         "5",
      "1",     "0",     "3",     "4",     "5",     "-", "Esc", "Ж", "Backspace", "Backspace"};
  struct Mode {
    int width;
    int height;
  };
  const Mode modes[] = {{640, 480}, {640, 350}, {640, 200}, {200, 200}, {1100, 300}};
  std::mt19937 random(20240611u);
  for (int run = 0; run < 40; ++run) {
    std::vector<std::string> script(10 + random() % 150);
    for (std::string& key : script) key = keys[random() % keys.size()];
    const Mode mode = modes[run % std::size(modes)];
    const testing::HeadlessRun result = testing::run_headless(script, mode.width, mode.height);
    EXPECT_EQ(result.exit_code, 0) << ::testing::PrintToString(script);
    EXPECT_LE(result.snapshots.size(), script.size() + 1);
  }
}

}  // namespace
}  // namespace pelira
