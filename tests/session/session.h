#pragma once

// Whole-program session tests: the keyboard lines of a session go in, the
// program runs on the scripted machine, and the exact bytes that reached the
// screen, the printer, the serial line and the files come out.
//
//   #include "tests/session/session.h"
//
//   TEST(Values, BlockZeroShowsTheTime) {
//     korvel::testing::Session s;
//     s.type("N").type("V").type("0").type("");
//     s.run();                                  // ends at the end of the lines
//     EXPECT_BYTES(s.reply(2), "      0  0.0000000E+00\r\n\r\n:");
//     EXPECT_PRINTER(s, "");
//   }
//
// - type(line): one keyboard line; RETURN is added. Characters past the
//   dialogue's maximum are dropped, as with piped input. type_lines({...})
//   adds several.
// - key(c, step): a key for the keyboard poll of run step `step` (1 = the
//   first poll after the line typed before it). Keys not taken by the time
//   the next line is read are dropped.
// - put_file(name, bytes) before run(): a file on the machine's disk (kept
//   in memory; machine().files() holds names for a folder or a FIFO).
// - before_start_menu(fn): fn(program) runs after start-up and before the
//   start menu, e.g. to place a model in the store; answer N at the menu to
//   keep it.
// - run(): runs until A is confirmed or the lines run out; returns the exit
//   code (0 in both cases). Call it once. A run still polling the keyboard
//   after kRunawayPolls polls with no line typed fails the test with
//   platform::RunawayRun instead of hanging it.
// - screen(): every screen byte: program texts and the echo of each line
//   (its characters and a carriage return). Clearing the screen, cursor moves
//   and mode switches leave no bytes (see machine().console for counts).
// - reply(i): what the program wrote after reading line i (0-based: line 0 is
//   the answer at the start menu) up to the next line input, the next prompt
//   included; reply(i) after the last line runs to the end of the screen.
// - printer(), serial(), file(name), has_file(name), program(), machine();
//   the CGA picture is machine().video.memory().
// - add_block(model, number, "CON", output): a block record with no inputs
//   and zero parameters added to the store, for before_start_menu.
//
// EXPECT_BYTES(actual, expected) compares byte strings and on failure shows
// both around the first difference with control characters made visible
// (\r, \n, \f, \xNN). EXPECT_SCREEN, EXPECT_PRINTER and EXPECT_SERIAL compare
// a session's whole screen, printer or serial bytes; EXPECT_FILE(session,
// name, expected) a file's bytes.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "korvel/platform/scripted/scripted_machine.h"
#include "korvel/shell/program.h"

namespace korvel::testing {

// Texts of the shell that most sessions see.
inline constexpr std::string_view kStartUp = "\r\n\n";
inline constexpr std::string_view kStartMenu =
    "\r\n\n*****  KORVEL   IBM   PC  version 84-12  *****\r\n\n\n"
    "\r\nINPUT FROM ?\r\n\n"
    "K = MODEL INPUT WITH KEYBOARD\r\n"
    "F = PREVIOUSLY FILED MODEL FROM DISK\r\n"
    "N = TO CONTINUE WITH NO MODEL OR PRESENT MODEL\r\n?:";
inline constexpr std::string_view kPrompt = "\r\n\n\nGIVE COMMAND(H=HELP): ";
inline constexpr std::string_view kIllegalCommand = "\r\nILLEGAL COMMAND, TRY AGAIN\r\n";
// Far more steps than any session's run takes.
inline constexpr int kRunawayPolls = 100000;

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Session& type(std::string line);
  Session& type_lines(std::initializer_list<std::string_view> lines);
  Session& key(char key, int step);
  Session& put_file(const std::string& name, std::string_view bytes);
  Session& before_start_menu(std::function<void(Program&)> prepare);

  int run();

  const std::string& screen() const;
  std::string reply(std::size_t line) const;
  const std::string& printer() const;
  const std::string& serial() const;
  std::string file(const std::string& name) const;
  bool has_file(const std::string& name) const;

  Program& program() { return *program_; }
  platform::ScriptedMachine& machine() { return machine_; }

 private:
  platform::ScriptedMachine machine_;
  std::unique_ptr<Program> program_;
  std::function<void(Program&)> prepare_;
};

// Adds a block of the named type (no inputs, zero parameters, no comment)
// to the store; the model is then unsorted.
void add_block(ModelStore& model, std::int16_t number, std::string_view type_name,
               Real output = Real());

// Bytes with control characters written visibly.
std::string visible(std::string_view bytes);

::testing::AssertionResult bytes_equal(const char* actual_expr, const char* expected_expr,
                                       std::string_view actual, std::string_view expected);

}  // namespace korvel::testing

#define EXPECT_BYTES(actual, expected) \
  EXPECT_PRED_FORMAT2(::korvel::testing::bytes_equal, actual, expected)
#define EXPECT_SCREEN(session, expected) EXPECT_BYTES((session).screen(), expected)
#define EXPECT_PRINTER(session, expected) EXPECT_BYTES((session).printer(), expected)
#define EXPECT_SERIAL(session, expected) EXPECT_BYTES((session).serial(), expected)
#define EXPECT_FILE(session, name, expected) EXPECT_BYTES((session).file(name), expected)
