#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <termios.h>

#include <chrono>
#include <string>
#include <string_view>

#include "korvel/platform/linux/piped_console.h"
#include "korvel/platform/linux/terminal_console.h"

namespace korvel::platform {
namespace {

// Both ends of a pipe, closed at the end of the test.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fd), 0); }
  ~Pipe() {
    close_write();
    ::close(fd[0]);
  }
  void close_write() {
    if (fd[1] >= 0) ::close(fd[1]);
    fd[1] = -1;
  }
  void put(const std::string& bytes) {
    ASSERT_EQ(::write(fd[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string take() {
    close_write();
    char chunk[256];
    ssize_t n;
    while ((n = ::read(fd[0], chunk, sizeof chunk)) > 0) seen.append(chunk, n);
    return seen;
  }
  // What has arrived so far, without waiting for more.
  std::string peek() {
    pollfd request{fd[0], POLLIN, 0};
    char chunk[256];
    while (::poll(&request, 1, 0) > 0 && (request.revents & POLLIN) != 0) {
      const ssize_t n = ::read(fd[0], chunk, sizeof chunk);
      if (n <= 0) break;
      seen.append(chunk, n);
    }
    return seen;
  }
  int fd[2] = {-1, -1};
  std::string seen;
};

// A terminal screen: a pseudo-terminal in raw mode, so that the bytes the
// console sends come out of the master side unchanged.
struct ScreenTerminal {
  ScreenTerminal() {
    EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios settings{};
    ::tcgetattr(slave, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(slave, TCSANOW, &settings);
  }
  ~ScreenTerminal() {
    close_slave();
    ::close(master);
  }
  void close_slave() {
    if (slave >= 0) ::close(slave);
    slave = -1;
  }
  // Everything sent, once the console is gone.
  std::string take() {
    close_slave();
    std::string seen;
    char chunk[256];
    ssize_t n;
    while ((n = ::read(master, chunk, sizeof chunk)) > 0) seen.append(chunk, n);
    return seen;
  }
  int master = -1;
  int slave = -1;
};

// What a model comment or a file name may hold.
constexpr std::string_view kTitleAndRedBackground = "\x1b]2;TITLE\a\x1b[41mX";

TEST(PipedConsole, LinesAreCutEchoedAndEndCleanly) {
  Pipe input, output;
  input.put("ab\r\nDC:1234567\n\nlast");
  input.close_write();
  {
    PipedConsole console(input.fd[0], output.fd[1]);
    console.write("?:");
    EXPECT_EQ(console.read_line(7), "ab");
    EXPECT_EQ(console.read_line(7), "DC:1234");
    console.wait_return();
    EXPECT_EQ(console.poll_key(), std::nullopt);
    console.clear_screen();
    console.set_cursor(3, 4);
    EXPECT_EQ(console.read_line(14), "last");
    EXPECT_THROW(console.read_line(7), EndOfInput);
    EXPECT_THROW(console.wait_return(), EndOfInput);
  }
  EXPECT_EQ(output.take(), "?:ab\rDC:1234\r\rlast\r");
}

TEST(PipedConsole, LoneCarriageReturnEndsALineAsCrLfAndLfDo) {
  Pipe input, output;
  input.put("N\rH\r\r\nCD\n\r\rA");
  input.close_write();
  {
    PipedConsole console(input.fd[0], output.fd[1]);
    for (const char* expected : {"N", "H", "", "CD", "", "", "A"}) {
      EXPECT_EQ(console.read_line(7), expected);
    }
    EXPECT_THROW(console.read_line(7), EndOfInput);
  }
  EXPECT_EQ(output.take(), "N\rH\r\rCD\r\r\rA\r");
}

// Only what the dialogue takes is kept of a line much longer than any read;
// the line after it comes whole, also when CR LF falls across two reads.
TEST(PipedConsole, VeryLongLinesAreCutWhileReading) {
  char name[] = "/tmp/korvel-long-line-XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ::unlink(name);
  const std::string long_line = "SD:12" + std::string((1 << 16) - 6, 'x') + "\r";
  const std::string input = long_line + "\nTT\r\n" + std::string(3 << 20, 'y') + "\nV";
  ASSERT_EQ(::write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::lseek(fd, 0, SEEK_SET);
  Pipe output;
  {
    PipedConsole console(fd, output.fd[1]);
    EXPECT_EQ(console.read_line(7), "SD:12xx");
    EXPECT_EQ(console.read_line(7), "TT");
    EXPECT_EQ(console.read_line(79), std::string(79, 'y'));
    console.wait_return();
    EXPECT_THROW(console.read_line(7), EndOfInput);
  }
  ::close(fd);
  EXPECT_EQ(output.take(), "SD:12xx\rTT\r" + std::string(79, 'y') + "\r\r");
}

// A screen stream that cannot be written is reported once and dropped from
// then on; the console goes on reading.
TEST(PipedConsole, LostOutputIsKeptAsAnError) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  Pipe input;
  input.put("A\nB\n");
  input.close_write();
  {
    PipedConsole console(input.fd[0], full);
    console.write("?:");
    EXPECT_EQ(console.output().error(), 0);
    EXPECT_EQ(console.read_line(7), "A");
    EXPECT_EQ(console.output().error(), ENOSPC);
    EXPECT_EQ(console.read_line(7), "B");
  }
  ::close(full);
}

// The terminal console on a pseudo-terminal: keys go in at the master side,
// the screen bytes come out of a pipe.
class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    ::close(master);
    ::close(slave);
  }
  void keys(const std::string& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int master = -1;
  int slave = -1;
  Pipe screen;
};

TEST_F(TerminalConsoleTest, LineEditingEchoBellAndReturn) {
  {
    TerminalConsole console(slave, screen.fd[1]);
    // Typed once the console is in raw mode, so the terminal does no editing.
    keys(
        "AB\x7f"
        "CDEFGHIJ\r"
        "x\x1b[A\r");
    EXPECT_EQ(console.read_line(7), "ACDEFGH");
    EXPECT_EQ(console.read_line(0), "");
  }
  // Leaving puts the shell's prompt on a new line.
  EXPECT_EQ(screen.take(), "AB\b \bCDEFGH\a\a\r\a\r\r\n");
}

TEST_F(TerminalConsoleTest, ReturnWaitRefusesOtherKeys) {
  {
    TerminalConsole console(slave, screen.fd[1]);
    keys("ab\r");
    console.wait_return();
  }
  EXPECT_EQ(screen.take(), "\a\a\r");
}

TEST_F(TerminalConsoleTest, ScreenWrapsAfterColumnEighty) {
  {
    TerminalConsole console(slave, screen.fd[1]);
    console.write(std::string(80, 'x') + "\r\n" + std::string(79, 'y') + "\rz");
  }
  EXPECT_EQ(screen.take(),
            std::string(80, 'x') + "\r\n\r\n" + std::string(79, 'y') + "\rz" + "\r\n");
}

// Keys arrive as UTF-8 and are stored as one byte of the code page; the
// screen shows the page's characters again.
TEST_F(TerminalConsoleTest, KeysAreStoredInTheCodePage) {
  struct Case {
    CodePage page;
    std::string keys;
    std::string line;
    std::string screen;
  };
  const Case cases[] = {
      // Я is 9Fh in MIK; é is not in MIK and rings the bell; backspace takes
      // one whole character.
      {CodePage::kMik,
       "\xD0\xAF\xC3\xA9"
       "b\x7f\x7f\xD0\xB0\r",
       "\xA0",
       "\xD0\xAF\a"
       "b\b \b\b \b\xD0\xB0\r\r\n"},
      {CodePage::k437, "\xC3\xA9\xD0\xAF\r", "\x82", "\xC3\xA9\a\r\r\n"},
      {CodePage::k866, "\xD0\x81\r", "\xF0", "\xD0\x81\r\r\n"},
      // Half a sequence: the bell, and the next key counts on its own.
      {CodePage::k437, "\xD0x\xFFy\r", "xy", "\ax\ay\r\r\n"},
  };
  for (const Case& c : cases) {
    Pipe out;
    {
      TerminalConsole console(slave, out.fd[1], c.page);
      keys(c.keys);
      EXPECT_EQ(console.read_line(7), c.line);
    }
    EXPECT_EQ(out.take(), c.screen);
  }
}

TEST_F(TerminalConsoleTest, StoredBytesShowAsThePagesCharacters) {
  {
    TerminalConsole console(slave, screen.fd[1], CodePage::kMik);
    console.write(";\x8A\xAE\xAC\xA5\xAD\xB2\xA0\xE0\r\n");
  }
  EXPECT_EQ(screen.take(), ";\xD0\x9A\xD0\xBE\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD0\xB0\xCE\xB1\r\n");
}

// On a terminal screen BEL, BS, LF and CR act, TAB moves on with blanks to
// the next multiple of 8 columns, and every other control byte shows as its
// glyph: nothing stored reaches the terminal as a control sequence.
TEST_F(TerminalConsoleTest, ControlBytesShowAsTheOldScreenShowedThem) {
  struct Case {
    std::string written;
    std::string shown;
  };
  const Case cases[] = {
      {"a\ab\bc\rd\ne", "a\ab\bc\rd\ne"},
      {"ab\tc\t\td", "ab      c               d"},
      {std::string(78, 'x') + "\tY", std::string(78, 'x') + "  \r\nY"},
      {std::string("\0\x01\x02\x03\x04\x05\x06", 7), " \u263A\u263B\u2665\u2666\u2663\u2660"},
      {"\x0B\x0C\x0E\x0F\x10\x11\x12\x13\x14\x15",
       "\u2642\u2640\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7"},
      {"\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F",
       "\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC\u2302"},
      {std::string(kTitleAndRedBackground), "\u2190]2;TITLE\a\u2190[41mX"},
      {"\x9B"
       "2J",
       "\u00A22J"},  // a lone CSI byte is a character of the page
  };
  for (const Case& c : cases) {
    ScreenTerminal terminal;
    {
      TerminalConsole console(slave, terminal.slave);
      console.write(c.written + "\r");
    }
    EXPECT_EQ(terminal.take(), c.shown + "\r\r\n") << "case " << (&c - cases);
  }
}

// A backspace at the start of a wrapped row erases the last character of
// the row above and leaves the cursor on it.
TEST_F(TerminalConsoleTest, BackspaceCrossesTheWrap) {
  {
    TerminalConsole console(slave, screen.fd[1]);
    console.write(std::string(75, 'p'));
    keys(
        "1234567\x7f\x7f\x7f"
        "8\r");
    EXPECT_EQ(console.read_line(79), "12348");
  }
  EXPECT_EQ(screen.take(),
            std::string(75, 'p') + "12345\r\n67\b \b\b \b\x1b[A\x1b[80G \x1b[80G8\r\n\r");
}

// After a cursor move a backspace erases only what was typed there, across
// the wrap too, and one more does nothing; the row moved to may hold text, so the end leaves a new
// line.
TEST_F(TerminalConsoleTest, BackspaceAfterACursorMove) {
  {
    TerminalConsole console(slave, screen.fd[1]);
    console.set_cursor(4, 78);
    keys(
        "ab\x7f\x7f\x7f"
        "c\r");
    EXPECT_EQ(console.read_line(79), "c");
  }
  {
    TerminalConsole console(slave, screen.fd[1]);
    console.set_cursor(2, 0);
  }
  EXPECT_EQ(screen.take(),
            "\x1b[5;79Hab\r\n\x1b[A\x1b[80G \x1b[80G\b \bc\r\r\n"
            "\x1b[3;1H\r\n");
}

TEST_F(TerminalConsoleTest, PollSeesAWaitingKeyWithoutWaiting) {
  TerminalConsole console(slave, screen.fd[1]);
  EXPECT_EQ(console.poll_key(), std::nullopt);
  keys(" ");
  // Polls closer together than the poll interval do not ask the terminal.
  std::optional<char> key;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!key && std::chrono::steady_clock::now() < give_up) key = console.poll_key();
  EXPECT_EQ(key, ' ');
}

TEST_F(TerminalConsoleTest, SettingsComeBackAfterwards) {
  termios before{};
  ASSERT_EQ(::tcgetattr(slave, &before), 0);
  {
    TerminalConsole console(slave, screen.fd[1]);
    termios raw{};
    ::tcgetattr(slave, &raw);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  }
  termios after{};
  ::tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

}  // namespace
}  // namespace korvel::platform

namespace korvel::platform {
namespace {

// Keys typed into a picture window, as the consoles see them.
class FakePictureKeys : public PictureKeys {
 public:
  void settle() override { ++settled; }
  std::optional<char> next_key(bool waiting) override {
    std::string& keys = waiting ? waiting_keys : polled_keys;
    if (keys.empty()) return std::nullopt;
    const char key = keys.front();
    keys.erase(0, 1);
    return key;
  }
  bool needs_attention() const override { return shown; }

  std::string waiting_keys;
  std::string polled_keys;
  bool shown = true;
  int settled = 0;
};

TEST_F(TerminalConsoleTest, PictureWindowKeysCountAsTyped) {
  FakePictureKeys picture;
  {
    TerminalConsole console(slave, screen.fd[1]);
    console.attach_picture_keys(&picture);
    picture.waiting_keys = "AB\r\r";
    EXPECT_EQ(console.read_line(7), "AB");
    console.wait_return();
    EXPECT_GE(picture.settled, 2) << "the picture is brought up to date before waiting";
    picture.polled_keys = " ";
    EXPECT_EQ(console.poll_key(), ' ');
    // The terminal's own keys still arrive while the window is open.
    keys("x\r");
    EXPECT_EQ(console.read_line(7), "x");
    console.attach_picture_keys(nullptr);
  }
  EXPECT_EQ(screen.take(), "AB\r\rx\r\r\n");
}

TEST_F(TerminalConsoleTest, TextStaysOffTheScreenWhileThePictureOwnsIt) {
  {
    TerminalConsole console(slave, screen.fd[1]);
    console.write("before ");
    console.hand_over_screen(true);
    console.write("\r\nCALCULATION ERROR\r\n");
    keys("\r");
    console.wait_return();
    console.hand_over_screen(false);
    console.write("\rafter");
  }
  EXPECT_EQ(screen.take(), "before \rafter\r\n");
}

// Whatever the input, a terminal screen shows control bytes as glyphs; a
// transcript (a pipe or a file) keeps the bytes as they are.
TEST(PipedConsole, ControlBytesShowAsGlyphsOnlyOnATerminal) {
  Pipe input;
  input.put(std::string(kTitleAndRedBackground) + "\n");
  input.close_write();
  ScreenTerminal terminal;
  {
    PipedConsole console(input.fd[0], terminal.slave);
    console.write(kTitleAndRedBackground);
    EXPECT_EQ(console.read_line(72), kTitleAndRedBackground);
  }
  const std::string shown = "\u2190]2;TITLE\a\u2190[41mX";
  EXPECT_EQ(terminal.take(), shown + shown + "\r");

  Pipe transcript;
  {
    PipedConsole console(input.fd[0], transcript.fd[1]);
    console.write(kTitleAndRedBackground);
  }
  EXPECT_EQ(transcript.take(), kTitleAndRedBackground);
}

TEST(PipedConsole, PictureWindowKeysOnlyReachTheRunPoll) {
  Pipe input, output;
  input.put("line\n");
  input.close_write();
  FakePictureKeys picture;
  picture.waiting_keys = "\r";
  picture.polled_keys = " ";
  {
    PipedConsole console(input.fd[0], output.fd[1]);
    console.attach_picture_keys(&picture);
    EXPECT_EQ(console.poll_key(), ' ');
    EXPECT_EQ(console.poll_key(), std::nullopt);
    EXPECT_EQ(console.read_line(7), "line") << "lines come from the input alone";
    EXPECT_EQ(picture.settled, 1);
    console.hand_over_screen(true);
    console.write("held");
    EXPECT_THROW(console.wait_return(), EndOfInput);
    // Nothing reaches the screen under the picture; all of it follows.
    EXPECT_EQ(output.peek(), "line\r");
  }
  EXPECT_EQ(output.take(), "line\rheld");
}

}  // namespace
}  // namespace korvel::platform
