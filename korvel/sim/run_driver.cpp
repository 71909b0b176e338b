/*
 * Carries out one simulation run over the resolved plan of the sorted model. run calls set_up
 * once: it resets the per-run state, decides whether a proceed run may keep its state, copies the
 * model's step size and final time into RunState, and rebuilds the plan. run then calls step until
 * a step reports completion or a stop. Each step evaluates every block in execution order, latches
 * the input sums of the history blocks, outputs a point, honours a halt request, polls the
 * keyboard and advances time, in that order. Errors go to the console with the block number and
 * end the run as stopped.
 */
#include "korvel/sim/run_driver.h"

#include "korvel/model/model_store.h"
#include "korvel/model/stored.h"
#include "korvel/sim/run_state.h"
#include "korvel/sim/structure_fingerprint.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel::sim {

RunDriver::RunDriver(ModelStore& store, RunState& run, const output::PointDevices& devices,
                     StepLookup steps)
    : store_(store), run_(run), output_(run.text, devices), steps_(steps) {
  // Reserved to the same size as the plan's input reserve, so resizing to the largest input count
  // in set_up does not need to allocate.
  input_values_.reserve(kRecordCapacity / 2);
}

RunOutcome RunDriver::run(RunMode mode, std::uint8_t output_mode) {
  if (!set_up(mode, output_mode)) return RunOutcome::kStopped;
  for (;;) {
    const StepEnd end = step();
    if (end == StepEnd::kCompleted) return RunOutcome::kCompleted;
    if (end == StepEnd::kStopped) return RunOutcome::kStopped;
  }
}

bool RunDriver::set_up(RunMode mode, std::uint8_t output_mode) {
  run_.halt_request = 0;
  run_.data_reader.initialised = false;
  run_.data_reader.end_of_file = false;

  // A proceed run continues the state of the last start run only while the
  // model's structure is the one that run laid out (its delay buffers lie
  // above that structure's execution order list); otherwise it starts anew.
  const std::uint64_t structure = structure_fingerprint(store_);
  // A proceed run whose fingerprint differs from the last start run's is turned into a start run,
  // which also resets time to zero on the next line.
  if (mode == RunMode::kProceed && structure != run_.started_structure) mode = RunMode::kStart;
  if (mode == RunMode::kStart) run_.time = Real();
  run_.curves.begin_run(mode == RunMode::kStart);

  run_.store = store_.image();
  run_.store_top = store_.store_top();
  run_.free_area_start = store_.order_list_end();
  run_.free_area_mark = run_.free_area_start;
  run_.delta = store_.delta();
  run_.final_time = store_.final_time();
  run_.output_mode = output_mode;

  if (!plan_.build(store_, run_, steps_)) {
    run_.text.message(kIllegalStructureMessage);
    return false;
  }
  // Recorded only after a start run builds successfully, so a failed build leaves the previous
  // start's fingerprint in place for the next proceed.
  if (mode == RunMode::kStart) run_.started_structure = structure;
  input_values_.resize(plan_.max_input_count());
  run_.echo_output = false;
  return true;
}

RunDriver::StepEnd RunDriver::step() {
  // Half the step size is refreshed in RunState before every evaluation pass.
  const DivisionResult half = divide(run_.delta, real_constants::kTwo);
  run_.half_step = half.value;
  if (!evaluate()) return StepEnd::kStopped;
  if (!latch()) return StepEnd::kStopped;
  // A false from the output stage ends the run as completed, not as stopped.
  if (!output()) return StepEnd::kCompleted;
  // The halt is checked after output, so the point of the step whose block asked to halt is still
  // written.
  if (run_.halt_request != 0) {
    print_block_message(kHaltMessage, run_.halt_request);
    return StepEnd::kStopped;
  }
  if (poll_keyboard() == StepEnd::kStopped) return StepEnd::kStopped;
  return advance_time();
}

bool RunDriver::evaluate() {
  const PlannedBlock* const blocks = plan_.blocks().data();
  const std::size_t count = plan_.blocks().size();
  RunMemo* const memos = plan_.memos().data();
  StepContext context{plan_.inputs(), input_values_.data(), run_};
  for (std::size_t at = 0; at < count; ++at) {
    const PlannedBlock& b = blocks[at];
    // Each block's compiled step gets the memo at its own index in execution order. The first
    // failing block ends the pass, and its number is reported.
    if (!b.step(b, context, &memos[at])) [[unlikely]] {
      calculation_error(b.number);
      return false;
    }
  }
  return true;
}

// Runs after every block has been evaluated, so each latched sum is formed from this step's
// outputs and stored in the first real of the history block's work area.
bool RunDriver::latch() {
  const PlannedInput* const all_inputs = plan_.inputs();
  for (const PlannedLatch& l : plan_.latches()) {
    const PlannedInput* inputs = all_inputs + l.first_input;
    if (l.input_count == 1) {
      // 0 + v is v exactly: the one input's value is copied as it is stored.
      inputs[0].copy_value(l.latched);
      continue;
    }
    // With no inputs the latch stores zero; with several, the inputs are summed left to right. An
    // overflow prints the general error message and then the message naming the block.
    Real sum = l.input_count == 0 ? Real() : inputs[0].value();
    for (std::uint32_t i = 1; i < l.input_count; ++i) {
      const RealResult r = add(sum, inputs[i].value());
      if (!r.ok) [[unlikely]] {
        run_.text.message(kCalculationErrorMessage);
        calculation_error(l.number);
        return false;
      }
      sum = r.value;
    }
    store_real(l.latched, sum);
  }
  return true;
}

bool RunDriver::output() {
  const std::int16_t counter_before = run_.interval_counter;
  if (!output_.step(plan_.frame(), run_.output_mode, run_.output_interval, run_.interval_counter)) {
    return false;
  }
  // The echo writes the same frame again as a numeric line on the console.
  if (run_.echo_output) {
    // The echo sees the same counter, so both agree on the output point.
    std::int16_t echo_counter = counter_before;
    const bool printer = run_.text.printer_switch();
    // The printer is switched off for the echo and switched back on only if it was on before, so
    // the echo never reaches the printer.
    run_.text.printer_off();
    // A numeric line has no device that could fail.
    static_cast<void>(
        output_.step(plan_.frame(), output::mode::kNumeric, run_.output_interval, echo_counter));
    if (printer) run_.text.printer_on();
  }
  return true;
}

RunDriver::StepEnd RunDriver::poll_keyboard() {
  const std::optional<char> key = run_.text.console().poll_key();
  if (!key) return StepEnd::kNext;
  switch (*key) {
    case 'E':
      run_.echo_output = true;
      break;
    case 'N':
      run_.echo_output = false;
      break;
    case ' ':
      // The interruption message is printed for every output mode except the display.
      if (run_.output_mode != output::mode::kDisplay) run_.text.message(kInterruptedMessage);
      return StepEnd::kStopped;
    default:
      break;
  }
  return StepEnd::kNext;
}

RunDriver::StepEnd RunDriver::advance_time() {
  const RealResult next = add(run_.time, run_.delta);
  if (!next.ok) {
    run_.text.message(kCalculationErrorMessage);
    return StepEnd::kStopped;
  }
  run_.time = next.value;
  // The run completes only when the final time is strictly below the new time. With delta 0.5 and
  // final time 1, steps run at 0, 0.5 and 1, and advancing to 1.5 completes the run.
  return compare(run_.final_time, run_.time) == Order::kLess ? StepEnd::kCompleted : StepEnd::kNext;
}

RunDriver::StepEnd RunDriver::calculation_error(std::int16_t block_number) {
  print_block_message(kCalculationErrorInBlockMessage, block_number);
  return StepEnd::kStopped;
}

// The printer is switched off before the message and stays off afterwards.
void RunDriver::print_block_message(const char* message, std::int16_t block_number) {
  run_.text.printer_off();
  run_.text.message(message);
  run_.text.message(view(integer_text(block_number)));
  run_.text.message("\r\n");
}

}  // namespace korvel::sim
