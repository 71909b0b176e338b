/*
 * Runs the multi-run dialogue and its sweep. It asks for a block and one of its parameters, then
 * for the start, end and step values and the output device, and then makes one start run per
 * parameter value. ask_block_and_parameter keeps asking until it gets a valid pair or an empty
 * answer, and an empty answer abandons the whole dialogue; the three values have no such escape.
 * The device answer resets the run's output interval and counter, and can initialise the plotter
 * before the sorted check, so the plotter may be set up for a series that never runs. sweep_runs
 * writes each value straight into the block's record, so the last value run stays in the model
 * afterwards.
 */
#include "korvel/sim/multi_run.h"

#include <optional>
#include <string>

#include "korvel/model/model_store.h"
#include "korvel/output/plot_entry.h"
#include "korvel/sim/run_driver.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/text_io.h"

namespace korvel::sim {
namespace {

constexpr const char* kTypeAgain = "\r\n\nERROR, TYPE AGAIN\r\n\n";

struct Sweep {
  std::uint32_t block = 0;  // record offset
  int parameter = 1;        // 1-based
  Real start;
  Real end;
  Real step;
};

bool is_empty(const std::string& line) {
  // A line of at most one character counts as no answer.
  return line.size() <= 1;
}

// The block whose parameter varies, and which parameter; nothing when abandoned.
std::optional<Sweep> ask_block_and_parameter(ModelStore& store, TextIo& text) {
  for (;;) {
    text.message("\r\n\nWHAT BLOCK: ");
    const std::string block_line = text.read_line(kAnswerLineMax);
    if (is_empty(block_line)) return std::nullopt;
    const auto number = read_integer(block_line, 0);
    const auto found = number && number->value > 0 ? store.find(number->value) : std::nullopt;
    if (!found) {
      text.message("\r\n\nILLEGAL BLOCK NUMBER, TRY AGAIN\r\n");
      continue;
    }
    Sweep sweep;
    sweep.block = found->offset;
    for (;;) {
      text.message("\r\nWHICH PARAMETER: ");
      const std::string line = text.read_line(kAnswerLineMax);
      if (is_empty(line)) break;
      const auto parameter = read_integer(line, 0);
      if (!parameter) {
        text.message(kTypeAgain);
        continue;
      }
      // A number below 1 becomes parameter 1, and an empty answer keeps the default 1; either way
      // the choice is still checked against the block's parameter count below.
      sweep.parameter = parameter->value < 1 ? 1 : parameter->value;
      break;
    }
    if (sweep.parameter <= store.parameter_count(sweep.block)) return sweep;
    text.message("\r\n\nILLEGAL PARAMETER, TRY AGAIN!\r\n");
  }
}

Real ask_real(TextIo& text, const char* prompt) {
  for (;;) {
    text.message(prompt);
    const std::string line = text.read_line(kAnswerLineMax);
    if (const auto value = read_real(line, 0)) return value->value;
    text.message(kTypeAgain);
  }
}

// The output mode of every run of the series: 1 for the display, or 9 to 12
// for the line of a Y entry on the plotter.
std::uint8_t ask_output_mode(RunState& run, MultiRunHooks& hooks) {
  run.text.message("\r\nWHAT OUTPUT DEVICE\r\n(D=Display, Y or Y1 or ... Y4 = Line Plot): ");
  run.output_interval = 0;
  run.interval_counter = 0;
  const std::string line = run.text.read_line(kAnswerLineMax);
  // Masking with 0x5F folds lower case to upper, so 'y' (0x79) reads as 'Y'; any other first
  // character chooses the display.
  if ((line[0] & 0x5F) != 'Y') return output::mode::kDisplay;
  // The low three bits of the second character give the entry, so '3' (0x33) gives 3; a value
  // outside 1 to 4, or no second character, gives Y1.
  const int entry = line.size() > 1 ? line[1] & 0x07 : 0;
  const int y = entry >= 1 && entry <= 4 ? entry : 1;
  hooks.initialise_plotter(y);
  return static_cast<std::uint8_t>(output::mode::kPlotterLineBase + y);
}

void sweep_runs(ModelStore& store, RunDriver& driver, MultiRunHooks& hooks, const Sweep& sweep,
                std::uint8_t output_mode) {
  const RecordView block = store.record(sweep.block);
  const int index = sweep.parameter - 1;
  block.set_parameter(index, sweep.start);
  for (;;) {
    if (output_mode >= output::mode::kPlotterLineBase) hooks.pen_up();
    // Every run of the series reads the data file from its first record.
    hooks.rewind_data_file();
    // A stopped run (an error, a halt or the blank key) ends the whole series.
    if (driver.run(RunMode::kStart, output_mode) == RunOutcome::kStopped) return;
    const RealResult next = add(block.parameter(index), sweep.step);
    // The sweep ends when adding the step fails or the next value passes the end. With start 1,
    // end 2 and step 0.5 it runs 1, 1.5 and 2, then 2.5 stops it, and 2 stays in the block.
    if (!next.ok || compare(sweep.end, next.value) == Order::kLess) return;
    block.set_parameter(index, next.value);
  }
}

}  // namespace

void multi_run(ModelStore& store, RunState& run, RunDriver& driver, MultiRunHooks& hooks) {
  TextIo& text = run.text;
  text.message("\r\nWith one parameter of one block varying ");
  std::optional<Sweep> sweep = ask_block_and_parameter(store, text);
  if (!sweep) return;
  sweep->start = ask_real(text, "\r\nPARAMETER START VALUE: ");
  sweep->end = ask_real(text, "\r\nPARAMETER END VALUE: ");
  sweep->step = ask_real(text, "\r\nPARAMETER STEP SIZE: ");
  const std::uint8_t output_mode = ask_output_mode(run, hooks);
  if (!store.sorted()) {
    text.message("\r\nCAN NOT CALCULATE NOT SORTED MODEL!\r\n");
    return;
  }
  hooks.begin_runs();
  sweep_runs(store, driver, hooks, *sweep, output_mode);
  // The pen is not left down on the paper.
  if (output_mode >= output::mode::kPlotterLineBase) hooks.pen_up();
}

}  // namespace korvel::sim
