#pragma once

#include <cstdint>
#include <vector>

#include "korvel/output/output_stage.h"
#include "korvel/sim/run_plan.h"

// The web build suspends the program at the run's key poll and instruments
// every function on that path (run, step); there the block loops stay
// functions of their own, left out of it (web/asyncify_remove.json) as they
// never wait. Natively they are inlined into the step.
#ifdef __EMSCRIPTEN__
#define KORVEL_WEB_OUT_OF_LINE [[gnu::noinline]]
#else
#define KORVEL_WEB_OUT_OF_LINE
#endif

namespace korvel {
class ModelStore;
}

namespace korvel::sim {

struct RunState;

enum class RunMode : std::uint8_t { kStart, kProceed };
enum class RunOutcome : std::uint8_t { kCompleted, kStopped };

inline constexpr const char* kIllegalStructureMessage = "\r\nILLEGAL STRUCTURE\r\n";
inline constexpr const char* kCalculationErrorMessage = "\r\nCALCULATION ERROR\r\n";
inline constexpr const char* kCalculationErrorInBlockMessage = "\r\nCALCULATION ERROR IN BLOCK: ";
inline constexpr const char* kHaltMessage = "\r\nHALT CONDITION IN BLOCK: ";
inline constexpr const char* kInterruptedMessage = "\r\nCALCULATIONS INTERRUPTED\r\n\n";

// Performs runs of the sorted model: set-up, then one step at a time until
// the final time is passed, a block fails, a halt is requested or the blank
// key interrupts. The caller has prepared the output interval, the device and
// the data file. The driver keeps its plan storage between runs, so that
// repeated runs (the multi-run) never allocate.
class RunDriver {
 public:
  RunDriver(ModelStore& store, RunState& run, const output::PointDevices& devices,
            StepLookup steps);

  RunOutcome run(RunMode mode, std::uint8_t output_mode);

 private:
  enum class StepEnd : std::uint8_t { kNext, kCompleted, kStopped };

  [[nodiscard]] bool set_up(RunMode mode, std::uint8_t output_mode);
  StepEnd step();
  [[nodiscard]] KORVEL_WEB_OUT_OF_LINE bool evaluate();
  [[nodiscard]] KORVEL_WEB_OUT_OF_LINE bool latch();
  [[nodiscard]] bool output();
  StepEnd poll_keyboard();
  StepEnd advance_time();
  StepEnd calculation_error(std::int16_t block_number);
  void print_block_message(const char* message, std::int16_t block_number);

  ModelStore& store_;
  RunState& run_;
  output::OutputStage output_;
  StepLookup steps_;
  RunPlan plan_;
  std::vector<Real> input_values_;
};

}  // namespace korvel::sim
