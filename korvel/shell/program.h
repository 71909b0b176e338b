#pragma once

#include "korvel/model/model_store.h"
#include "korvel/output/display.h"
#include "korvel/output/graphics_console.h"
#include "korvel/output/graphics_screen.h"
#include "korvel/output/plotter.h"
#include "korvel/output/recorded_display.h"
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
        screen(machine_services.video, machine_services.console),
        console(machine_services.console, screen),
        text(console, machine_services.printer),
        model(kRecordCapacity),
        run(text),
        display(screen, run.curves, shell.dot_display, text),
        recorded_display(display, run.curves, machine_services.drawn_points,
                         machine_services.calendar, shell.model_file_name),
        plotter(machine_services.serial, text) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Machine& machine;
  // The graphics screen with its save buffer; the console draws on it while
  // it is in graphics mode.
  output::GraphicsScreen screen;
  output::GraphicsConsole console;
  TextIo text;
  ShellState shell;
  FileState file_state;
  // Every machine with more than 64 KB gets the full capacity; the platform
  // reports 640 KB.
  ModelStore model;
  sim::RunState run;
  output::Display display;
  // The display as the runs reach it where the host keeps their points.
  output::RecordedDisplay recorded_display;
  output::Plotter plotter;
};

}  // namespace korvel
