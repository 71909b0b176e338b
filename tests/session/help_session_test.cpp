#include <pthread.h>

#include <string>

#include "tests/session/session.h"

namespace korvel::testing {
namespace {

constexpr std::string_view kPause = "\r\npress RETURN after reading to continue   ";

// The first and last lines of each page are enough to place the pauses; the
// whole text is compared byte for byte by the transcript test.
TEST(Help, PausesBetweenPagesOnTheScreen) {
  Session s;
  s.type_lines({"N", "h", "", ""});
  s.run();
  const std::string page1 = s.reply(1);
  EXPECT_TRUE(page1.starts_with("\r\n***** COMMAND INFORMATION *****\r\n")) << visible(page1);
  EXPECT_TRUE(page1.ends_with("to perform an output after each 10 calculation steps\r\n" +
                              std::string(kPause)))
      << visible(page1);
  const std::string page2 = s.reply(2);
  EXPECT_TRUE(page2.starts_with("\r\n\n*** UTILITY COMMANDS ***\r\n")) << visible(page2);
  EXPECT_TRUE(page2.ends_with("F     print a Form feed\r\n" + std::string(kPause)));
  const std::string page3 = s.reply(3);
  EXPECT_TRUE(page3.starts_with("\r\n\n*** ADDITIONAL COMMANDS ***\r\n"));
  EXPECT_TRUE(page3.ends_with("K    Concatination of Models\r\n" + std::string(kPrompt)));
  EXPECT_PRINTER(s, "");
}

TEST(Help, CommandTypedAtAPauseRunsAtOnce) {
  Session s;
  s.type_lines({"N", "H", "", "dc", "CD"});
  s.run();
  EXPECT_BYTES(s.reply(3), "\r\nNOT PRESENT YET\r\n" + std::string(kPrompt));
  EXPECT_TRUE(s.program().shell.dot_display);  // the line after it was a command again

  Session illegal;
  illegal.type_lines({"N", "H", "Q"});
  illegal.run();
  EXPECT_BYTES(illegal.reply(2), std::string(kIllegalCommand) + std::string(kPrompt));
}

// Runs `body` on a thread with a stack of `bytes`.
void on_small_stack(std::size_t bytes, void (*body)(void*), void* argument) {
  struct Call {
    void (*body)(void*);
    void* argument;
  } call{body, argument};
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* c) -> void* {
                  static_cast<Call*>(c)->body(static_cast<Call*>(c)->argument);
                  return nullptr;
                },
                &call),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Each H typed at the pause of the help before starts a help of its own; on
// a small stack so many would overflow it if each ran inside the last.
TEST(Help, CommandsTypedAtPausesDoNotNest) {
  constexpr int kHelps = 20000;
  Session s;
  s.type("N");
  for (int i = 0; i < kHelps; ++i) s.type("H");
  s.type("DC");
  on_small_stack(
      512 * 1024, [](void* session) { static_cast<Session*>(session)->run(); }, &s);
  EXPECT_EQ(s.machine().console.lines_left(), 0u);
  EXPECT_BYTES(s.reply(kHelps + 1), "\r\nNOT PRESENT YET\r\n" + std::string(kPrompt));
  EXPECT_TRUE(s.reply(kHelps).starts_with("\r\n***** COMMAND INFORMATION *****\r\n"));
}

TEST(Help, HelpOnThePrinterHasNoPauses) {
  Session screen;
  screen.type_lines({"N", "H", "", ""});
  screen.run();
  Session printer;
  printer.type_lines({"N", "HP"});
  printer.run();
  EXPECT_BYTES(printer.reply(1), kPrompt);
  // The printer gets the screen's pages without the pauses.
  std::string pages = screen.reply(1) + screen.reply(2) + screen.reply(3);
  for (std::size_t at; (at = pages.find(kPause)) != std::string::npos;) {
    pages.erase(at, kPause.size());
  }
  pages.erase(pages.size() - kPrompt.size());
  EXPECT_PRINTER(printer, pages);
  EXPECT_FALSE(printer.program().text.printer_switch());
}

}  // namespace
}  // namespace korvel::testing
