/*
 * Tests the exit path that ExitPath provides. Restorers run once, latest first, and a restorer
 * that throws does not stop the ones after it. An ending signal that arrives while a PipedConsole
 * waits is noted and comes back as an Interrupted exception on the console's next wait or poll,
 * and once the ExitPath is destroyed the signal is handled by default again. A second signal, or
 * SIGQUIT, in a forked child restores the registered terminal settings, writes the registered
 * bytes and kills the child by that signal.
 */
#include "korvel/platform/linux/exit_path.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "korvel/platform/linux/piped_console.h"

namespace korvel::platform {
namespace {

// Returns the signal number carried by an Interrupted that the action throws, or 0 when the action
// returns normally; any other exception passes through.
int signal_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const Interrupted& interrupted) {
    return interrupted.signal_number;
  }
  return 0;
}

TEST(ExitPath, RestorersRunOnceLatestFirst) {
  std::vector<int> order;
  {
    ExitPath exit_path;
    exit_path.add_restorer([&] { order.push_back(1); });
    exit_path.add_restorer([&] { throw std::runtime_error("the next one still runs"); });
    exit_path.add_restorer([&] { order.push_back(3); });
    // This runs 3, then the throwing restorer, then 1, so order is {3, 1} afterwards.
    exit_path.run_restorers();
    // Only this one runs when exit_path leaves scope; the three that already ran are not run a
    // second time, which gives {3, 1, 4}.
    exit_path.add_restorer([&] { order.push_back(4); });
  }
  EXPECT_EQ(order, (std::vector<int>{3, 1, 4}));
}

TEST(ExitPath, EndingSignalsAreNotedAndEndKeyWaitsAndPolls) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
      ExitPath exit_path;
      PipedConsole console(fds[0], fds[1]);
      // With no signal noted, a poll on an empty pipe gives no key instead of throwing.
      EXPECT_EQ(console.poll_key(), std::nullopt);
      // From another thread while the console waits for a line that never
      // comes: the wait ends instead of blocking.
      std::thread sender([signal_number] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(::getpid(), signal_number);
      });
      // Nothing is ever written to the pipe, so only the signal the sender raises 50 ms later can
      // end this wait.
      EXPECT_EQ(signal_of([&] { console.read_line(7); }), signal_number);
      sender.join();
      // The signal stays noted after it was thrown once, so the poll below throws it again.
      EXPECT_EQ(ExitPath::pending_signal(), signal_number);
      EXPECT_EQ(signal_of([&] { console.poll_key(); }), signal_number);
    }
    // The ExitPath has been destroyed here, so the disposition read back must be the default one.
    struct sigaction now {};
    ::sigaction(signal_number, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    ::close(fds[0]);
    ::close(fds[1]);
  }
  // Without an exit path nothing is pending.
  ExitPath exit_path;
  // The signals noted by the destroyed exit paths above do not carry over into this new one.
  EXPECT_EQ(ExitPath::pending_signal(), 0);
}

// A second signal, or SIGQUIT, cannot wait for the program: the handler gives
// the terminal its settings back, writes the registered bytes and ends the
// process by that signal.
TEST(ExitPath, LastResortRestoresTerminalAndEndsBySignal) {
  for (int second : {SIGTERM, SIGQUIT}) {
    SCOPED_TRACE(second);
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int bytes[2];
    ASSERT_EQ(::pipe(bytes), 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    // The signal must kill a process, so it is raised in a forked child and the parent checks how
    // that child ended.
    const pid_t child = ::fork();
    if (child == 0) {
      ExitPath exit_path;
      // One registration gives settings to restore on the pty and no bytes; the next gives bytes
      // for the pipe and no settings.
      exit_path.add_last_resort(slave, &before, {});
      exit_path.add_last_resort(bytes[1], nullptr, "\x1b[?1049l");
      termios raw = before;
      ::cfmakeraw(&raw);
      ::tcsetattr(slave, TCSANOW, &raw);
      // For SIGTERM, the SIGINT raised first makes SIGTERM the second signal; SIGQUIT is raised on
      // its own.
      if (second != SIGQUIT) ::raise(SIGINT);  // only noted
      ::raise(second);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), second);
    termios after{};
    ::tcgetattr(slave, &after);
    // cfmakeraw clears flags in c_lflag, so an equal c_lflag means the handler put the saved
    // settings back.
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    ::close(bytes[1]);
    char got[16];
    const ssize_t n = ::read(bytes[0], got, sizeof got);
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0), "\x1b[?1049l");
    ::close(bytes[0]);
    ::close(master);
    ::close(slave);
  }
}

}  // namespace
}  // namespace korvel::platform
