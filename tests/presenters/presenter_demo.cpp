// The Linux machine's presenters and consoles without the simulator: sends a
// short plotter stream, draws a test picture in graphics mode while
// refreshing as a run does, saves it (a snapshot when --snapshots is given),
// polls the keyboard as a run does until the blank is pressed (at most three
// seconds), waits for RETURN and goes back to text mode, telling whether the
// blank stopped the "run"; then waits for one more RETURN and ends.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/platform/linux/linux_machine.h"

namespace {

namespace platform = korvel::platform;

void put(platform::CgaMemory& memory, int x, int row, int colour) {
  const std::size_t offset = static_cast<std::size_t>(row & 1) * platform::kCgaOddRowOffset +
                             static_cast<std::size_t>(row >> 1) * 80 +
                             static_cast<std::size_t>(x >> 2);
  const int shift = 6 - 2 * (x & 3);
  memory[offset] = static_cast<std::uint8_t>((memory[offset] & ~(3 << shift)) | (colour << shift));
}

// A frame, three curves in the three colours, and a filled corner.
void draw(platform::Video& video) {
  auto& memory = video.memory();
  for (int x = 0; x < 320; ++x) {
    put(memory, x, 0, 3);
    put(memory, x, 199, 3);
    put(memory, x, 100 + (x * 7 % 90) - 45, 1);
    put(memory, x, 199 - (x * 199 / 319), 2);
    put(memory, x, (x * x / 320) % 200, 3);
    video.refresh();
  }
  for (int row = 0; row < 200; ++row) {
    put(memory, 0, row, 3);
    put(memory, 319, row, 3);
  }
  for (int row = 150; row < 190; ++row) {
    for (int x = 10; x < 50; ++x) put(memory, x, row, 1 + (x + row) % 3);
  }
  video.refresh();
}

constexpr std::string_view kPlotterStream = "IN;SP1;PU0,0;PD3190,1990;PU;\r";

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = platform::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "presenter_demo: %s\n", parsed.error.c_str());
    return 2;
  }
  try {
    platform::LinuxMachine linux_machine(parsed.options);
    platform::Machine& machine = linux_machine.machine();
    machine.serial.initialise();
    for (char c : kPlotterStream) machine.serial.send(static_cast<std::uint8_t>(c));
    machine.console.write("\r\nPICTURE DEMO\r\n");
    machine.video.enter_graphics();
    draw(machine.video);
    machine.video.picture_saved();
    bool interrupted = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!interrupted && std::chrono::steady_clock::now() < end) {
      machine.video.refresh();
      interrupted = machine.console.poll_key() == ' ';
    }
    machine.console.wait_return();
    machine.video.leave_graphics();
    machine.console.write(interrupted ? "\r\nRUN INTERRUPTED" : "\r\nRUN COMPLETED");
    machine.console.write("\r\nBACK IN TEXT MODE\r\n");
    machine.console.wait_return();
    machine.console.write("\r\nEND\r\n");
    return 0;
  } catch (const platform::EndOfInput&) {
    return 0;
  } catch (const platform::Interrupted& interrupted) {
    // Everything is restored; end by the signal as the program does.
    std::signal(interrupted.signal_number, SIG_DFL);
    std::raise(interrupted.signal_number);
    return 128 + interrupted.signal_number;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "presenter_demo: %s\n", error.what());
    return 1;
  }
}
