// The cost of showing the picture while a run draws: a 1000-block run whose
// every step is an output point drawn by the graphics display (SD's output),
// with the picture shown nowhere, in
// a terminal (a pseudo-terminal drained by a thread) and in a window (needs
// a display, e.g. Xvfb). The figure of interest is each presenter's time
// against "none": the CPU time of the run's thread, which is what a
// presenter can take from a run (the terminal and the X server draw in
// processes of their own), and the real time on a quiet machine.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "korvel/model/sorting.h"
#include "korvel/output/display.h"
#include "korvel/output/graphics_screen.h"
#include "korvel/platform/linux/linux_video.h"
#include "korvel/platform/linux/terminal_presenter.h"
#include "korvel/platform/linux/window_presenter.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_driver.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/text_io.h"
#include "tests/support/mixed_model.h"
#include "tests/support/model_records.h"

namespace korvel::bench {
namespace {

constexpr int kSteps = 10001;

// A pseudo-terminal of 100 x 30 cells whose output is read away.
class DrainedTerminal {
 public:
  DrainedTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    ioctl(slave_, TIOCSWINSZ, &size);
    drain_ = std::thread([fd = master_, this] {
      char buffer[1 << 16];
      ssize_t n;
      while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes_ += n;
    });
  }
  ~DrainedTerminal() {
    if (slave_ >= 0) close(slave_);  // the reader sees the end
    if (drain_.joinable()) drain_.join();
    if (master_ >= 0) close(master_);
  }
  int fd() const { return slave_; }
  long bytes() const { return bytes_.load(); }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::atomic<long> bytes_{0};
  std::thread drain_;
};

enum Shown { kNone, kTerminal, kWindow };

// The presenter a benchmark shows its picture with, and what it needs: the
// drained terminal, or the one window kept for all benchmarks, as the
// program opens one for its life.
class ShownPicture {
 public:
  explicit ShownPicture(Shown shown) {
    static std::unique_ptr<platform::WindowPresenter> window;
    switch (shown) {
      case kNone:
        owned_ = std::make_unique<platform::NoPresenter>();
        break;
      case kTerminal:
        terminal_.emplace();
        if (terminal_->fd() < 0) {
          missing_ = "no pseudo-terminal";
          return;
        }
        owned_ = std::make_unique<platform::TerminalPresenter>(terminal_->fd(), nullptr,
                                                               platform::ColourDepth::kTrueColour);
        break;
      case kWindow:
        if (!window) window = platform::WindowPresenter::open();
        presenter_ = window.get();
        if (presenter_ == nullptr) missing_ = "no display for a window";
        return;
    }
    presenter_ = owned_.get();
  }
  // Nothing when the presenter cannot be had here; missing() says why.
  platform::Presenter* presenter() const { return presenter_; }
  const char* missing() const { return missing_; }
  const DrainedTerminal* terminal() const { return terminal_ ? &*terminal_ : nullptr; }

 private:
  std::optional<DrainedTerminal> terminal_;
  std::unique_ptr<platform::Presenter> owned_;
  platform::Presenter* presenter_ = nullptr;
  const char* missing_ = "";
};

void BM_DisplayRun(benchmark::State& state) {
  const ShownPicture shown(static_cast<Shown>(state.range(0)));
  platform::Presenter* presenter = shown.presenter();
  if (presenter == nullptr) {
    state.SkipWithError(shown.missing());
    return;
  }
  platform::LinuxVideo video(*presenter);
  platform::ScriptedConsole console;
  platform::CapturedPrinter printer;
  TextIo text(console, printer);
  ModelStore store;
  sim::RunState run(text);
  output::GraphicsScreen screen(video, console);
  const bool dot_display = false;
  output::Display display(screen, run.curves, dot_display, text);
  testing::generate_mixed_model(store, 100, kSteps);
  // Every step is an output point: X is the time over the whole run.
  testing::set_plot(store, 0, 0, 0.0, (kSteps - 1) * testing::kMixedDelta);
  if (sort_model(store, text) != SortOutcome::kSorted) state.SkipWithError("not sorted");
  sim::RunDriver driver(store, run, output::PointDevices{&display, nullptr, nullptr},
                        sim::step_for);
  screen.graphics_on();
  const long shows_before = video.shows();
  const auto showing_before = video.time_showing();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (driver.run(sim::RunMode::kStart, output::mode::kDisplay) != sim::RunOutcome::kCompleted) {
      state.SkipWithError("run stopped");
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  // The share of the runs' real time spent showing the picture: the cost of
  // the presenter, free of the noise of other programs on the machine.
  state.counters["showing_share_percent"] =
      100.0 * (video.time_showing() - showing_before).count() / elapsed.count();
  state.counters["shows_per_run"] = benchmark::Counter(
      static_cast<double>(video.shows() - shows_before), benchmark::Counter::kAvgIterations);
  screen.text_on();
  if (const DrainedTerminal* terminal = shown.terminal()) {
    state.counters["terminal_bytes_per_run"] = benchmark::Counter(
        static_cast<double>(terminal->bytes()), benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_DisplayRun)
    ->ArgName("none0_terminal1_window2")
    ->Arg(kNone)
    ->Arg(kTerminal)
    ->Arg(kWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One picture update of each presenter, with one point changed since the
// last: its cost times the updates per run (at most about 30 a second) is
// what showing the picture takes from a run.
void BM_PictureUpdate(benchmark::State& state) {
  const ShownPicture shown(static_cast<Shown>(state.range(0)));
  platform::Presenter* presenter = shown.presenter();
  if (presenter == nullptr) {
    state.SkipWithError(shown.missing());
    return;
  }
  platform::CgaMemory memory{};
  std::size_t at = 0;
  for (auto _ : state) {
    memory[at] = static_cast<std::uint8_t>(memory[at] + 0x41);
    at = (at + 997) % memory.size();
    presenter->show(memory);
  }
  presenter->hide();
}
BENCHMARK(BM_PictureUpdate)
    ->ArgName("none0_terminal1_window2")
    ->Arg(kNone)
    ->Arg(kTerminal)
    ->Arg(kWindow)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel::bench
