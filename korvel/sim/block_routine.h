#pragma once

#include <cstdint>
#include <span>

#include "korvel/model/record.h"
#include "korvel/real/real.h"

namespace korvel::sim {

struct RunState;
struct PlannedBlock;
struct StepContext;

// A result a routine derived from values that cannot change during a run
// (parameters, DELTA) or from the state it stored last, kept per block by
// the run plan and keyed by the bits it was derived from, so a stale entry
// is never used.
struct RunMemo {
  std::uint64_t key = 0;
  std::int32_t value = 0;
  bool valid = false;
};

// Everything a block routine sees for one evaluation: its record (output,
// work area, parameters), its input values (inverted references already
// applied, a zero output delivered as zero) and their input sum (0 plus each
// value in typed order; history blocks get no sum here, they read their
// latched input, the first real of the work area), and the run state
// (simulation time, DELTA, half step, halt request, noise mode, free-area
// mark, data-file reader, text output for messages).
struct BlockCall {
  RecordView block;
  std::span<const Real> inputs;
  Real input_sum;
  RunState& run;
  RunMemo* memo = nullptr;  // none outside a run
};

// What the evaluation pass forms from a block's inputs before its routine
// runs: the input sum for every block that is not a history block (history
// blocks read the input the latch pass kept), and the values one by one only
// for the routines that read them.
enum class InputUse : std::uint8_t { kNothing, kSum, kValues, kValuesAndSum };

// A block routine writes the block's output and work area and returns false
// on a calculation error (after any arithmetic message it printed).
using BlockRoutine = bool (*)(BlockCall& call);

// One block's evaluation: its inputs as its routine uses them, then the
// routine. False on a calculation error of the block.
using BlockStep = bool (*)(const PlannedBlock& block, StepContext& context, RunMemo* memo);

}  // namespace korvel::sim
