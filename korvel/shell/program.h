#pragma once

#include "korvel/model/model_store.h"
#include "korvel/platform/machine.h"
#include "korvel/shell/file_state.h"
#include "korvel/shell/shell_state.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/text_io.h"

namespace korvel {

// Everything the program keeps for its life, created once in main and handed
// to every handler.
struct Program {
  explicit Program(platform::Machine& machine_services)
      : machine(machine_services),
        text(machine_services.console, machine_services.printer),
        model(kRecordCapacity),
        run(text) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Machine& machine;
  TextIo text;
  ShellState shell;
  FileState file_state;
  // Every machine with more than 64 KB gets the full capacity; the platform
  // reports 640 KB.
  ModelStore model;
  sim::RunState run;
};

}  // namespace korvel
