#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pelira/frame_buffer.h"
#include "pelira/graph.h"
#include "pelira/options.h"
#include "pelira/png_snapshot.h"
#include "pelira/program.h"
#include "pelira/script_keyboard.h"
#include "pelira/sdl_window.h"

namespace {

constexpr int kExitNoGraphics = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoSnapshots = 1;

// The whole stream; nothing when it cannot be read (a folder named as the key script, say).
std::optional<std::string> readAll(std::istream& in) {
  try {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

// Each key wait writes a snapshot when a folder was given; a failed write is reported once.
std::function<void()> snapshotWriter(std::shared_ptr<pelira::SnapshotFolder> snapshots,
                                     const pelira::FrameBuffer& screen) {
  if (!snapshots) return {};
  return [snapshots, &screen, reported = false]() mutable {
    if (!snapshots->write(screen) && !reported) {
      std::cerr << "pelira: cannot write snapshots to " << snapshots->folder() << "\n";
      reported = true;
    }
  };
}

int runHeadless(const pelira::Options& options, std::shared_ptr<pelira::SnapshotFolder> snapshots) {
  std::optional<std::string> script;
  if (options.keysPath.empty()) {
    script = readAll(std::cin);
  } else if (std::ifstream file(options.keysPath, std::ios::binary); file) {
    script = readAll(file);
  }
  if (!script) {
    std::cerr << "pelira: cannot read the key script "
              << (options.keysPath.empty() ? "from standard input" : options.keysPath) << "\n";
    return kExitUsage;
  }
  std::string error;
  auto keys = pelira::parseKeyScript(*script, error);
  if (!keys) {
    std::cerr << "pelira: " << error << "\n";
    return kExitUsage;
  }
  pelira::FrameBuffer screen(options.width, options.height);
  pelira::Graph graph(screen);
  pelira::ScriptKeyboard keyboard(std::move(*keys), snapshotWriter(std::move(snapshots), screen));
  return pelira::runDemo(graph, keyboard);
}

int runWindow(const pelira::Options& options, std::shared_ptr<pelira::SnapshotFolder> snapshots) {
  pelira::FrameBuffer screen(options.width, options.height);
  auto window = pelira::SdlWindow::open(screen);
  if (!window) {
    std::cout << "BGI Error: Graphics not initialized (use InitGraph)\n" << std::flush;
    return kExitNoGraphics;
  }
  pelira::Graph graph(screen);
  window->setOnWait(snapshotWriter(std::move(snapshots), screen));
  return pelira::runDemo(graph, *window);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = pelira::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "pelira: " << error << "\n" << pelira::kUsage;
    return kExitUsage;
  }
  if (options->help) {
    std::cout << pelira::kUsage;
    return 0;
  }
  // A folder that cannot take the pictures is refused before anything runs.
  std::shared_ptr<pelira::SnapshotFolder> snapshots;
  if (!options->snapshotPath.empty()) {
    snapshots = std::make_shared<pelira::SnapshotFolder>(options->snapshotPath);
    if (const std::string why = snapshots->prepare(); !why.empty()) {
      std::cerr << "pelira: " << why << "\n";
      return kExitNoSnapshots;
    }
  }
  return options->headless ? runHeadless(*options, std::move(snapshots))
                           : runWindow(*options, std::move(snapshots));
}
