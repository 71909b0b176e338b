#include "korvel/shell/run_commands.h"

#include <cstdint>
#include <exception>

#include "korvel/model/listing.h"
#include "korvel/output/plot_entry.h"
#include "korvel/output/results_file.h"
#include "korvel/shell/file_dialogues.h"
#include "korvel/shell/program.h"
#include "korvel/shell/run_preparation.h"
#include "korvel/sim/multi_run.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_driver.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

using sim::RunMode;
namespace mode = output::mode;

constexpr const char* kStartMessage = "\r\nSTART OF SIMULATION\r\n";
constexpr const char* kProceedMessage = "\r\nPROCEED SIMULATIONS\r\n";

// The point devices the runs can reach; SF adds its results file.
output::PointDevices point_devices(Program& program) {
  output::PointDevice* display = &program.display;
  if (program.machine.drawn_points != nullptr) display = &program.recorded_display;
  return {display, &program.plotter, nullptr};
}

// A run that ends the program (a signal asks it to end) unwinds through the
// SF command: the records written so far stay under the typed name, as they
// do after a full disk.
class KeepWrittenOnUnwind {
 public:
  explicit KeepWrittenOnUnwind(platform::FileWriter& file)
      : file_(file), exceptions_(std::uncaught_exceptions()) {}
  ~KeepWrittenOnUnwind() {
    if (std::uncaught_exceptions() > exceptions_) file_.close_keeping_written();
  }
  KeepWrittenOnUnwind(const KeepWrittenOnUnwind&) = delete;
  KeepWrittenOnUnwind& operator=(const KeepWrittenOnUnwind&) = delete;

 private:
  platform::FileWriter& file_;
  int exceptions_;
};

const char* run_message(RunMode run_mode) {
  return run_mode == RunMode::kStart ? kStartMessage : kProceedMessage;
}

// The run step of every run command; its outcome is not used.
void run_model(Program& program, RunMode run_mode, std::uint8_t output_mode,
               const output::PointDevices& devices) {
  program.shell.nothing_calculated = false;
  program.shell.proceed = run_mode == RunMode::kProceed;
  sim::RunDriver driver(program.model, program.run, devices, sim::step_for);
  driver.run(run_mode, output_mode);
}

void run_model(Program& program, RunMode run_mode, std::uint8_t output_mode) {
  run_model(program, run_mode, output_mode, point_devices(program));
}

// SN, SP, PN, PP and their printer forms: the legend, then the run, the
// printer switch on throughout when the third character is "P".
void text_run(Program& program, RunMode run_mode, std::uint8_t output_mode) {
  if (!prepare_run(program)) {
    refuse_command(program);
    return;
  }
  program.text.message(run_message(run_mode));
  if (reduced(program.shell.command_char(2)) == 'P') program.text.printer_on();
  print_plot_blocks(program.text, program.model);
  program.text.out("\r\n");
  run_model(program, run_mode, output_mode);
  program.text.printer_off();
}

// SD and PD: the run drawn on the saved picture, which keeps it even when
// the run stopped early.
void display_run(Program& program, RunMode run_mode) {
  if (!prepare_run(program)) {
    refuse_command(program);
    return;
  }
  program.text.message(run_message(run_mode));
  program.screen.graphics_on();
  program.screen.restore_picture();
  run_model(program, run_mode, mode::kDisplay);
  program.screen.save_picture();
  program.text.wait_return();
  program.screen.text_on();
}

// The Y entry chosen by the third character of SY and PY: RETURN or ":"
// (an output interval follows) choose 1; 0 for anything else but 1 to 4.
int chosen_entry(const ShellState& shell) {
  const char choice = shell.command_char(2);
  if (choice == '\r' || choice == ':') return 1;
  if (choice >= '1' && choice <= '4') return choice - '0';
  return 0;
}

// SX, PX, SY, PY. The plotter is initialised first, whatever follows.
void plotter_run(Program& program, RunMode run_mode, bool line_output) {
  program.plotter.initialise();
  if (!prepare_run(program)) {
    refuse_command(program);
    return;
  }
  program.text.message(run_message(run_mode));
  std::uint8_t output_mode = mode::kPlotterPoints;
  if (line_output) {
    const int entry = chosen_entry(program.shell);
    if (entry == 0) {
      refuse_command(program);
      return;
    }
    program.plotter.select_line_pen(entry);
    output_mode = static_cast<std::uint8_t>(mode::kPlotterLineBase + entry);
  } else {
    program.plotter.pen_up();
  }
  run_model(program, run_mode, output_mode);
  program.plotter.pen_up();
}

// What the multi-run needs of the shell and the devices.
class MultiRunShellHooks : public sim::MultiRunHooks {
 public:
  explicit MultiRunShellHooks(Program& program) : program_(program) {}
  void initialise_plotter(int entry) override {
    program_.plotter.initialise();
    program_.plotter.select_line_pen(entry);
  }
  void pen_up() override { program_.plotter.pen_up(); }
  void begin_runs() override {
    program_.shell.nothing_calculated = false;
    program_.screen.graphics_on();
    program_.screen.restore_picture();
  }
  void rewind_data_file() override { rewind_dat_file(program_); }

 private:
  Program& program_;
};

}  // namespace

void start_display_run(Program& program) {
  display_run(program, RunMode::kStart);
}
void proceed_display_run(Program& program) {
  display_run(program, RunMode::kProceed);
}

void start_numeric_run(Program& program) {
  text_run(program, RunMode::kStart, mode::kNumeric);
}
void proceed_numeric_run(Program& program) {
  text_run(program, RunMode::kProceed, mode::kNumeric);
}
void start_print_plot_run(Program& program) {
  text_run(program, RunMode::kStart, mode::kPrintPlot);
}
void proceed_print_plot_run(Program& program) {
  text_run(program, RunMode::kProceed, mode::kPrintPlot);
}

void start_plotter_points_run(Program& program) {
  plotter_run(program, RunMode::kStart, false);
}
void proceed_plotter_points_run(Program& program) {
  plotter_run(program, RunMode::kProceed, false);
}
void start_plotter_line_run(Program& program) {
  plotter_run(program, RunMode::kStart, true);
}
void proceed_plotter_line_run(Program& program) {
  plotter_run(program, RunMode::kProceed, true);
}

// SF: the results file comes first; it is closed on every path, empty when
// the run could not be prepared, with the records written so far after a
// full disk.
void start_file_run(Program& program) {
  const auto file = name_results_file(program);
  if (!file) return;
  if (!prepare_run(program)) {
    file->close_keeping_written();
    refuse_command(program);
    return;
  }
  program.text.message(kStartMessage);
  program.screen.graphics_on();
  program.screen.restore_picture();
  output::PointDevices devices = point_devices(program);
  output::ResultsFile results(*file, program.text, program.machine.calendar.today(),
                              program.shell.model_file_name, program.run.curves.first_point,
                              devices.display);
  devices.results_file = &results;
  const KeepWrittenOnUnwind keep(*file);
  run_model(program, RunMode::kStart, mode::kResultsFile, devices);
  program.screen.save_picture();
  if (!file->close_keeping_written()) program.text.message(output::kDiskFullMessage);
  program.text.wait_return();
  program.screen.text_on();
}

void multi_run(Program& program) {
  program.text.message("\r\n\nMULTI RUN\r\n");
  prepare_run(program);  // a refusal is reported again by the dialogue
  {
    MultiRunShellHooks hooks(program);
    program.shell.proceed = false;
    sim::RunDriver driver(program.model, program.run, point_devices(program), sim::step_for);
    sim::multi_run(program.model, program.run, driver, hooks);
  }
  program.text.wait_return();
  // A dialogue that ended before the runs left the screen in text mode: the
  // saved picture stays as it was.
  if (program.screen.in_graphics()) program.screen.save_picture();
  program.screen.text_on();
}

void set_noise_restart(Program& program) {
  program.run.noise_mode = sim::NoiseMode::kRestart;
}
void set_noise_proceed(Program& program) {
  program.run.noise_mode = sim::NoiseMode::kProceed;
}

}  // namespace korvel
