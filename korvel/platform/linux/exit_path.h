#pragma once

#include <termios.h>

#include <functional>
#include <string_view>
#include <vector>

namespace korvel::platform {

// Thrown by the Linux consoles when SIGINT, SIGTERM or SIGHUP asked the
// program to end. It unwinds to main like the end of input; main ends the
// program by the same signal once everything is restored.
struct Interrupted {
  int signal_number;
};

// The ways out of the program on Linux, owned by the Linux machine.
//
// SIGINT, SIGTERM and SIGHUP are only noted by their handler: the console's
// next keyboard poll, or the key wait the signal interrupts, throws
// Interrupted, so the program ends through its ordinary path with its output
// flushed and every restorer run. A second such signal, SIGQUIT, and SIGPIPE
// on the screen stream take the last resort inside the handler: the terminal
// settings and bytes registered for it, then the signal's own ending.
//
// One ExitPath exists at a time; its destructor puts the old handlers back.
class ExitPath {
 public:
  ExitPath();
  ~ExitPath();
  ExitPath(const ExitPath&) = delete;
  ExitPath& operator=(const ExitPath&) = delete;

  // `restore` runs once when the machine goes away, whichever way the
  // program ends short of the last resort; the latest registered runs first.
  void add_restorer(std::function<void()> restore);
  // What the last resort does for a terminal: give `fd` back `settings`
  // (when not null), then write `bytes` to it (e.g. leave the alternate
  // screen). Both are copied. Entries run in the order given; at most
  // kLastResortEntries, up to kLastResortBytes bytes each.
  void add_last_resort(int fd, const termios* settings, std::string_view bytes);
  // A restore of its own for the last resort, called from the signal handler:
  // it may do only what is safe there.
  void add_last_resort(void (*restore)());
  static constexpr int kLastResortEntries = 6;
  static constexpr std::size_t kLastResortBytes = 64;

  // Runs the restorers not yet run, latest first.
  void run_restorers();

  // The signal that asked the program to end, or 0.
  static int pending_signal();
  // Throws Interrupted when a signal asked the program to end.
  static void check();
  // Waits until `fd` can be read, or throws Interrupted when a signal asks
  // the program to end first. Without an ExitPath it returns at once.
  static void wait_readable(int fd);

 private:
  std::vector<std::function<void()>> restorers_;
};

}  // namespace korvel::platform
