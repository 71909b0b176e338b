#pragma once

// The whole program on a scripted machine whose files live in memory. Each
// input gets a fresh one, so that nothing of one input's run (its time, noise,
// curves, screen, display or plotter) reaches the next and a finding
// reproduces alone.
#include <initializer_list>
#include <memory>
#include <string>

#include "korvel/platform/scripted/scripted_machine.h"
#include "korvel/shell/program.h"

namespace korvel::fuzzing {

struct Harness {
  platform::ScriptedMachine scripted;
  platform::ScriptedConsole& console = scripted.console;
  platform::MemoryFiles& files = scripted.files();
  Program program{scripted.machine()};

  void type(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) console.add_line(line);
  }
};

// Large (the model store and the run state): kept on the heap.
inline std::unique_ptr<Harness> fresh_harness() {
  return std::make_unique<Harness>();
}

}  // namespace korvel::fuzzing
