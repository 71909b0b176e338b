/*
 * Routes ending signals through the one file-scope SignalState that the handler reads. SIGINT,
 * SIGTERM and SIGHUP are only recorded as pending, and a byte is written to the wake pipe, so that
 * check and wait_readable throw Interrupted on the ordinary path. SIGQUIT, SIGPIPE, or a second
 * ending signal, run the registered last-resort entries inside the handler and then re-raise the
 * signal with its default action. The constructor creates the pipe and installs the handlers. The
 * destructor runs the restorers, puts the old handlers back and closes the pipe.
 */
#include "korvel/platform/linux/exit_path.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace korvel::platform {
namespace {

constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP};
// These two never set pending: on_signal sends them straight to the last resort.
constexpr std::array kLastResortSignals{SIGQUIT, SIGPIPE};

struct LastResort {
  void (*function)() = nullptr;
  int fd = -1;
  bool has_settings = false;
  termios settings{};
  std::array<char, ExitPath::kLastResortBytes> bytes{};
  std::size_t length = 0;
};

// What the signal handler reaches: the one piece of program-wide state.
// Entries are written before the count that publishes them.
struct SignalState {
  volatile std::sig_atomic_t pending = 0;
  volatile std::sig_atomic_t last_resort_count = 0;
  std::array<LastResort, ExitPath::kLastResortEntries> last_resort{};
  int wake_read = -1;
  int wake_write = -1;
  bool installed = false;
  // One saved action per signal, ending signals first, in the order both the constructor and the
  // destructor walk them.
  std::array<struct sigaction, kEndingSignals.size() + kLastResortSignals.size()> old{};
};
SignalState state;  // NOLINT: needed by the signal handler

// Only calls that are safe in a signal handler.
void last_resort(int signal_number) {
  // Only entries below the published count are read, so an entry still being filled is never run.
  for (int i = 0; i < state.last_resort_count; ++i) {
    const LastResort& entry = state.last_resort[static_cast<std::size_t>(i)];
    if (entry.function != nullptr) entry.function();
    if (entry.has_settings) ::tcsetattr(entry.fd, TCSAFLUSH, &entry.settings);
    if (entry.length > 0) {
      [[maybe_unused]] const ssize_t n = ::write(entry.fd, entry.bytes.data(), entry.length);
    }
  }
  // Delivered with its default action as soon as the handler returns.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

extern "C" void on_signal(int signal_number) {
  // The write and any other call below may change errno under the interrupted code, so it is put
  // back on the way out.
  const int saved_errno = errno;
  // A second ending signal while one is still pending is treated like SIGQUIT and SIGPIPE.
  if (state.pending != 0 || signal_number == SIGQUIT || signal_number == SIGPIPE) {
    last_resort(signal_number);
  } else {
    state.pending = signal_number;
    // Wakes a key wait that is about to block.
    const char byte = 0;
    // The pipe is nonblocking, so a full pipe makes this write fail instead of blocking the
    // handler; the pipe is then still readable for poll.
    [[maybe_unused]] const ssize_t n = ::write(state.wake_write, &byte, 1);
  }
  errno = saved_errno;
}

// A signal the program was started with ignored (nohup, a background job)
// stays ignored.
void install(int signal_number, const struct sigaction& action, struct sigaction& old) {
  ::sigaction(signal_number, nullptr, &old);
  if (old.sa_handler != SIG_IGN) ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

ExitPath::ExitPath() {
  // SignalState is shared program-wide, so a second ExitPath would overwrite the first one's pipe
  // and saved handlers.
  if (state.installed) throw std::logic_error("one exit path at a time");
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
  state.wake_read = wake[0];
  state.wake_write = wake[1];
  state.pending = 0;
  state.last_resort_count = 0;
  state.installed = true;

  struct sigaction action {};
  action.sa_handler = on_signal;
  // No SA_RESTART: a signal ends a blocking wait with EINTR.
  action.sa_flags = 0;
  ::sigemptyset(&action.sa_mask);
  // While the handler runs, all five signals are blocked, so none of them can re-enter it halfway
  // through a last resort.
  for (int s : kEndingSignals) ::sigaddset(&action.sa_mask, s);
  for (int s : kLastResortSignals) ::sigaddset(&action.sa_mask, s);
  std::size_t i = 0;
  for (int s : kEndingSignals) install(s, action, state.old[i++]);
  for (int s : kLastResortSignals) install(s, action, state.old[i++]);
}

ExitPath::~ExitPath() {
  run_restorers();
  std::size_t i = 0;
  for (int s : kEndingSignals) ::sigaction(s, &state.old[i++], nullptr);
  for (int s : kLastResortSignals) ::sigaction(s, &state.old[i++], nullptr);
  state.last_resort_count = 0;
  ::close(state.wake_read);
  ::close(state.wake_write);
  state.wake_read = state.wake_write = -1;
  state.installed = false;
}

void ExitPath::add_restorer(std::function<void()> restore) {
  restorers_.push_back(std::move(restore));
}

namespace {

LastResort& next_last_resort() {
  // There is room for kLastResortEntries entries; the next registration throws, and the count is
  // left as it was.
  if (state.last_resort_count >= ExitPath::kLastResortEntries) {
    throw std::length_error("too many last-resort entries");
  }
  LastResort& entry = state.last_resort[static_cast<std::size_t>(state.last_resort_count)];
  // The slot is reset so that no field from an earlier use of it survives.
  entry = LastResort{};
  return entry;
}

}  // namespace

void ExitPath::add_last_resort(void (*restore)()) {
  next_last_resort().function = restore;
  // The count is raised only after the entry is complete, so the handler never sees a partly
  // filled entry.
  state.last_resort_count = state.last_resort_count + 1;
}

void ExitPath::add_last_resort(int fd, const termios* settings, std::string_view bytes) {
  if (bytes.size() > kLastResortBytes) throw std::length_error("too many last-resort bytes");
  LastResort& entry = next_last_resort();
  entry.fd = fd;
  entry.has_settings = settings != nullptr;
  if (settings != nullptr) entry.settings = *settings;
  // The size was checked against kLastResortBytes above, so the copy fits the array.
  std::copy(bytes.begin(), bytes.end(), entry.bytes.begin());
  entry.length = bytes.size();
  state.last_resort_count = state.last_resort_count + 1;
}

void ExitPath::run_restorers() {
  while (!restorers_.empty()) {
    // The restorer is moved out and popped before it runs, so each one runs at most once, even
    // when it throws or run_restorers is called again from the destructor.
    const auto restore = std::move(restorers_.back());
    restorers_.pop_back();
    try {
      restore();
    } catch (...) {
      // Whatever one restorer meets, the others still run.
    }
  }
}

int ExitPath::pending_signal() {
  return state.pending;
}

void ExitPath::check() {
  if (state.pending != 0) throw Interrupted{state.pending};
}

void ExitPath::wait_readable(int fd) {
  for (;;) {
    check();
    // After the ExitPath is gone there is no wake pipe, so the wait returns at once.
    if (!state.installed) return;
    std::array<pollfd, 2> request{{{fd, POLLIN, 0}, {state.wake_read, POLLIN, 0}}};
    const int n = ::poll(request.data(), request.size(), -1);
    // Errors other than EINTR end the wait; the caller's read then meets and reports the same
    // problem.
    if (n < 0 && errno != EINTR) return;  // let the read report it
    // Only readiness of `fd` ends the wait. A wake byte alone loops back to check, which throws
    // because pending is set.
    if (n > 0 && request[0].revents != 0) {
      // A signal that arrives together with input still wins over the input.
      check();
      return;
    }
  }
}

}  // namespace korvel::platform
