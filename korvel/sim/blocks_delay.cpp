#include "korvel/sim/blocks_delay.h"

#include "korvel/sim/block_step_definition.h"
#include "korvel/sim/blocks_arith.h"

namespace korvel::sim::blocks {
namespace {

constexpr int kMaxCells = 10000;
constexpr int kCellBytes = 4;

// Byte offsets in the work area, after the latched input. Buffer positions are
// 16-bit offsets into the store; the end is one past the last cell, and an end
// of 0 means the block has no buffer.
constexpr int kBufferStart = 4;
constexpr int kCurrentCell = 6;
constexpr int kBufferEnd = 8;
constexpr int kStepsPerCell = 10;
constexpr int kStepCounter = 12;
constexpr int kIncrement = 14;

struct Buffer {
  std::uint16_t start;
  std::uint16_t current;
  std::uint16_t end;
};

Buffer buffer_of(const RecordView& block) {
  const std::uint8_t* w = block.work_area();
  return {load_u16(w + kBufferStart), load_u16(w + kCurrentCell), load_u16(w + kBufferEnd)};
}

void set_buffer(const RecordView& block, Buffer b) {
  std::uint8_t* w = block.work_area();
  store_u16(w + kBufferStart, b.start);
  store_u16(w + kCurrentCell, b.current);
  store_u16(w + kBufferEnd, b.end);
}

// A buffer this block may use: set by a start run and lying in the free area.
// Positions read from a model file, or a delay that needed no buffer when the
// last start run set it up, fail here instead of overwriting records.
bool usable(const Buffer& b, const RunState& run) {
  return run.store != nullptr && b.start >= run.free_area_start && b.start < b.end &&
         b.end <= run.store_top && b.current >= b.start && b.current < b.end &&
         (b.end - b.start) % kCellBytes == 0 && (b.current - b.start) % kCellBytes == 0;
}

// Time zero: takes the buffer from the free-area mark and fills it with P3.
bool take_buffer(BlockCall& call, Arith& a, int delay_steps) {
  const RecordView& block = call.block;
  RunState& run = call.run;
  std::int16_t cells_allowed = a.rounded(block.parameter(0));
  if (!a.ok() || cells_allowed < 1 || cells_allowed > kMaxCells) return false;
  std::uint32_t mark = run.free_area_mark;
  if (run.store == nullptr || mark + kCellBytes * cells_allowed > run.store_top) return false;

  int cells = cells_allowed;
  std::int16_t steps_per_cell = 1;
  if (delay_steps - 1 < cells_allowed) {
    cells = delay_steps - 1;
  } else {
    Real cell_time = a.multiply(run.delta, block.parameter(0));
    Real ratio = a.divide(block.parameter(1), cell_time);
    steps_per_cell = a.rounded(ratio);
    if (!a.ok() || steps_per_cell < 1) return false;
  }
  std::uint32_t end = mark + kCellBytes * cells;
  if (end > 0xFFFF) return false;  // positions are 16-bit store offsets

  Real initial = block.parameter(2);
  for (std::uint32_t p = mark; p < end; p += kCellBytes) store_real(run.store + p, initial);
  run.free_area_mark = end;
  auto start = static_cast<std::uint16_t>(mark);
  set_buffer(block, {start, start, static_cast<std::uint16_t>(end)});
  std::uint8_t* w = block.work_area();
  store_i16(w + kStepsPerCell, steps_per_cell);
  store_i16(w + kStepCounter, 0);
  store_real(w + kIncrement, block_constants::kZero);
  block.set_output(initial);
  return true;
}

// Every later step: one sample in and out every k steps, a linear ramp between.
bool advance(BlockCall& call, Arith& a) {
  const RecordView& block = call.block;
  RunState& run = call.run;
  Buffer b = buffer_of(block);
  std::uint8_t* w = block.work_area();
  std::int16_t steps_per_cell = load_i16(w + kStepsPerCell);
  if (!usable(b, run) || steps_per_cell < 1) return false;

  auto counter = static_cast<std::int16_t>(load_i16(w + kStepCounter) + 1);
  if (counter != steps_per_cell) {
    Real y = a.add(block.output(), load_real(w + kIncrement));
    if (!a.ok()) return false;
    store_i16(w + kStepCounter, counter);
    block.set_output(y);
    return true;
  }
  Real y = load_real(run.store + b.current);
  Real sample = block.work(0);
  auto next = static_cast<std::uint16_t>(b.current + kCellBytes);
  if (next == b.end) next = b.start;
  // The ramp heads for the sample that comes out next; with one cell that is
  // the sample just written.
  Real target = next == b.current ? sample : load_real(run.store + next);
  Real rise = a.subtract(target, y);
  Real increment = a.divide_by_whole(rise, steps_per_cell);
  if (!a.ok()) return false;
  store_real(run.store + b.current, sample);
  b.current = next;
  store_i16(w + kStepCounter, 0);
  set_buffer(block, b);
  store_real(w + kIncrement, increment);
  block.set_output(y);
  return true;
}

// n = P2 / DELTA rounded; both are fixed for a run, so the run's memo keeps
// it once it has been computed without error.
std::int16_t delay_steps_of(BlockCall& call, Arith& a) {
  const Real delay = call.block.parameter(1);
  const std::uint64_t key = (std::uint64_t{delay.bits()} << 32) | call.run.delta.bits();
  RunMemo* memo = call.memo;
  if (memo != nullptr && memo->valid && memo->key == key) {
    return static_cast<std::int16_t>(memo->value);
  }
  Real steps = a.divide(delay, call.run.delta);
  std::int16_t delay_steps = a.rounded(steps);
  if (a.ok() && memo != nullptr) *memo = {key, delay_steps, true};
  return delay_steps;
}

}  // namespace

bool time_delay(BlockCall& call) {
  const RecordView& block = call.block;
  Arith a(call.run.text);
  std::int16_t delay_steps = delay_steps_of(call, a);
  if (!a.ok()) return false;
  bool at_zero = call.run.time.is_zero();
  if (delay_steps <= 1) {
    // A delay of one step needs no buffer: the latched input is the output.
    if (at_zero) set_buffer(block, {0, 0, 0});
    block.set_output(block.work(0));
    return true;
  }
  return at_zero ? take_buffer(call, a, delay_steps) : advance(call, a);
}

}  // namespace korvel::sim::blocks

namespace korvel::sim {

// The steps of the routines above, each compiled together with its routine.
template struct CompiledStep<blocks::time_delay, InputUse::kNothing>;

}  // namespace korvel::sim
