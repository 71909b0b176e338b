#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pelira/core/frame_buffer.h"
#include "pelira/core/graph.h"
#include "pelira/core/program.h"
#include "pelira/core/showing_keyboard.h"
#include "pelira/headless/script_keyboard.h"
#include "pelira/options.h"
#include "pelira/png/png_snapshot.h"
#include "pelira/sdl/sdl_window.h"

namespace {

constexpr int kExitNoGraphics = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoSnapshots = 1;
constexpr int kExitNotWritten = 1;

// Text for standard output (the help, the version): a failure to write all
// of it is told and fails the program.
int write_out(const char* text) {
  errno = 0;
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno;
  std::fprintf(stderr, "pelira: standard output: %s\n",
               error != 0 ? std::strerror(error) : "write error");
  return kExitNotWritten;
}

// The whole stream; nothing when it cannot be read (a folder named as the key script, say).
std::optional<std::string> read_all(std::istream& in) {
  try {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

// The displays the picture is shown on at every key wait: the snapshots (when asked for)
// first, then the window (when there is one).
std::vector<pelira::Display*> displays_of(pelira::SnapshotFolder* snapshots,
                                          pelira::Display* window) {
  std::vector<pelira::Display*> displays;
  if (snapshots != nullptr) displays.push_back(snapshots);
  if (window != nullptr) displays.push_back(window);
  return displays;
}

// A session ends with the program's exit code, or with exit code 1 when any snapshot could
// not be written: the session goes on without it and it is reported at the end.
int end_session(int exit_code, const pelira::SnapshotFolder* snapshots) {
  if (snapshots == nullptr || snapshots->lost() == 0) return exit_code;
  std::cerr << "pelira: cannot write snapshots to " << snapshots->folder() << ": "
            << snapshots->lost() << (snapshots->lost() == 1 ? " picture" : " pictures")
            << " lost\n";
  return exit_code != 0 ? exit_code : kExitNoSnapshots;
}

int run_headless(const pelira::Options& options, pelira::SnapshotFolder* snapshots) {
  std::optional<std::string> script;
  if (options.keys_path.empty()) {
    script = read_all(std::cin);
  } else if (std::ifstream file(options.keys_path, std::ios::binary); file) {
    script = read_all(file);
  }
  if (!script) {
    std::cerr << "pelira: cannot read the key script "
              << (options.keys_path.empty() ? "from standard input" : options.keys_path) << "\n";
    return kExitUsage;
  }
  std::string error;
  auto keys = pelira::parse_key_script(*script, error);
  if (!keys) {
    std::cerr << "pelira: " << error << "\n";
    return kExitUsage;
  }
  pelira::FrameBuffer screen(options.width, options.height);
  pelira::Graph graph(screen);
  pelira::ScriptKeyboard script_keys(std::move(*keys));
  pelira::ShowingKeyboard keyboard(screen, script_keys, displays_of(snapshots, nullptr));
  return end_session(pelira::run_demo(graph, keyboard), snapshots);
}

int run_window(const pelira::Options& options, pelira::SnapshotFolder* snapshots) {
  pelira::FrameBuffer screen(options.width, options.height);
  auto window = pelira::SdlWindow::open(screen.width(), screen.height());
  if (!window) {
    std::cout << "BGI Error: Graphics not initialized (use InitGraph)\n" << std::flush;
    return kExitNoGraphics;
  }
  pelira::Graph graph(screen);
  pelira::ShowingKeyboard keyboard(screen, *window, displays_of(snapshots, window.get()));
  return end_session(pelira::run_demo(graph, keyboard), snapshots);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options =
      pelira::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "pelira: " << error << "\n" << pelira::kUsage;
    return kExitUsage;
  }
  if (options->help) return write_out(pelira::kUsage);
  if (options->version) return write_out("pelira " PELIRA_VERSION "\n");
  // A folder that cannot take the pictures is refused before anything runs.
  std::unique_ptr<pelira::SnapshotFolder> snapshots;
  if (!options->snapshot_path.empty()) {
    snapshots = std::make_unique<pelira::SnapshotFolder>(options->snapshot_path);
    if (const std::string why = snapshots->prepare(); !why.empty()) {
      std::cerr << "pelira: " << why << "\n";
      return kExitNoSnapshots;
    }
  }
  return options->headless ? run_headless(*options, snapshots.get())
                           : run_window(*options, snapshots.get());
}
