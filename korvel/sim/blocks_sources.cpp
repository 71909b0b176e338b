#include "korvel/sim/blocks_sources.h"

#include <optional>

#include "korvel/sim/block_step_definition.h"
#include "korvel/sim/blocks_arith.h"

namespace korvel::sim::blocks {
namespace {

// The one real of the work area of CLK, NOI and SPL.
constexpr int kState = 0;

// The noise generator: state = (245 * state + 6563) mod 32768.
constexpr std::int16_t kMultiplier = 245;
constexpr std::int16_t kIncrement = 6563;
constexpr std::int16_t kLargestState = 32767;
constexpr Real kModulus = Real::from_bits(0x47800000);  // 32768

// The whole number a state holds, when it is one the generator can produce.
std::optional<std::int16_t> generator_state(Real state) {
  IntResult n = to_integer(state);
  if (!n.ok || n.value < 0 || !(from_integer(n.value) == state)) return std::nullopt;
  return n.value;
}

// The next state in real arithmetic: z = 245 * state + 6563,
// state = z - trunc(z / 32768) * 32768.
Real next_state_in_reals(Arith& a, Real state) {
  Real scaled = a.multiply(from_integer(kMultiplier), state);
  Real z = a.add(scaled, from_integer(kIncrement));
  Real quotient = a.divide(z, kModulus);
  std::int16_t q = a.to_int(quotient);
  Real wraps = a.multiply(from_integer(q), kModulus);
  return a.subtract(z, wraps);
}

}  // namespace

bool constant(BlockCall& call) {
  call.block.set_output(call.block.parameter(0));
  return true;
}

bool time(BlockCall& call) {
  call.block.set_output(call.run.time);
  return true;
}

bool pulse(BlockCall& call) {
  const RecordView& block = call.block;
  Real t = call.run.time;
  bool on = !less(t, block.parameter(0)) && !greater(t, block.parameter(1));
  block.set_output(on ? block.parameter(2) : block_constants::kZero);
  return true;
}

bool clock(BlockCall& call) {
  const RecordView& block = call.block;
  Arith a(call.run.text);
  if (first_word(call.run.time) == 0) {
    Real half_period = a.multiply(block_constants::kHalf, block.parameter(0));
    if (!a.ok()) return false;
    block.set_output(block_constants::kOne);
    block.set_work(kState, half_period);
    return true;
  }
  Real next_switch = block.work(kState);
  if (!greater(call.run.time, next_switch)) return true;
  Real half_period = a.multiply(block_constants::kHalf, block.parameter(0));
  Real later = a.add(next_switch, half_period);
  if (!a.ok()) return false;
  bool high = first_word(block.output()) != 0;
  block.set_output(high ? block_constants::kZero : block_constants::kOne);
  block.set_work(kState, later);
  return true;
}

namespace {

// y = 2 * state / 32767 - 1.
Real noise_output(Arith& a, Real state) {
  Real doubled = a.multiply(block_constants::kTwo, state);
  Real unit = a.divide(doubled, from_integer(kLargestState));
  return a.subtract(unit, block_constants::kOne);
}

}  // namespace

bool noise(BlockCall& call) {
  const RecordView& block = call.block;
  RunState& run = call.run;
  Real state = block.work(kState);
  if (run.noise_mode == NoiseMode::kRestart && run.time.is_zero()) state = block_constants::kOne;
  Arith a(run.text);
  Real y;
  // For a whole-number state every step of the real computation is exact
  // (the division by 32768 only moves the exponent), so integers give the
  // same bits faster, and the output of each state is computed only once.
  // The run's memo keeps the whole number of the state this block stored
  // last, keyed by its bits, so the next step need not convert it back.
  RunMemo* memo = call.memo;
  std::optional<std::int16_t> whole;
  if (memo != nullptr && memo->valid && memo->key == state.bits()) {
    whole = static_cast<std::int16_t>(memo->value);
  } else {
    whole = generator_state(state);
  }
  if (whole) {
    const auto next =
        static_cast<std::int16_t>((kMultiplier * *whole + kIncrement) % (kLargestState + 1));
    state = from_integer(next);
    if (memo != nullptr) *memo = {state.bits(), next, true};
    Real& known = run.noise_output_of_state[static_cast<std::size_t>(next)];
    if (known.is_zero()) known = noise_output(a, state);
    y = known;
  } else {
    state = next_state_in_reals(a, state);
    y = noise_output(a, state);
  }
  if (!a.ok()) return false;
  block.set_work(kState, state);
  block.set_output(y);
  return true;
}

bool sample_and_hold(BlockCall& call) {
  const RecordView& block = call.block;
  const RunState& run = call.run;
  Real next_sample = run.time.is_zero() ? block_constants::kZero : block.work(kState);
  Arith a(run.text);
  Real due = a.subtract(next_sample, run.half_step);
  if (!a.ok()) return false;
  if (!less(run.time, due)) {
    Real later = a.add(next_sample, block.parameter(0));
    if (!a.ok()) return false;
    next_sample = later;
    block.set_output(call.input_sum);
  }
  block.set_work(kState, next_sample);
  return true;
}

}  // namespace korvel::sim::blocks

namespace korvel::sim {

// The steps of the routines above, each compiled together with its routine.
template struct CompiledStep<blocks::constant, InputUse::kSum>;
template struct CompiledStep<blocks::noise, InputUse::kSum>;
template struct CompiledStep<blocks::pulse, InputUse::kSum>;
template struct CompiledStep<blocks::sample_and_hold, InputUse::kSum>;
template struct CompiledStep<blocks::time, InputUse::kSum>;
template struct CompiledStep<blocks::clock, InputUse::kSum>;

}  // namespace korvel::sim
