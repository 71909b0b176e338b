// Run-loop figures: ns per block and step for a mixed 1000-block model, the
// same run plan evaluated with hardware float, numeric lines per second to a
// pipe, and the cost of the keyboard poll on a terminal.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "korvel/model/model_store.h"
#include "korvel/model/sorting.h"
#include "korvel/platform/linux/piped_console.h"
#include "korvel/platform/linux/terminal_console.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/real/elementary.h"
#include "korvel/real/real.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_driver.h"
#include "korvel/sim/run_plan.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/text_io.h"
#include "tests/support/mixed_model.h"
#include "tests/support/model_records.h"
#include "tests/support/values.h"

namespace korvel::bench {
namespace {

using testing::add_record;
using testing::r;
using testing::set_plot;

constexpr int kSteps = testing::kMixedSteps;
constexpr double kDelta = testing::kMixedDelta;

void generate_model(ModelStore& store, int groups) {
  testing::generate_mixed_model(store, groups, kSteps);
}

struct Machine {
  // text is built on printer and run on text, so the declaration order printer, text, store, run
  // must stay.
  explicit Machine(platform::Console& console) : text(console, printer), run(text) {}
  platform::CapturedPrinter printer;
  TextIo text;
  ModelStore store;
  sim::RunState run;
};

// With kIsIterationInvariantRate and kInvert the counter reports time per block-step: 1000 blocks
// for 1000 steps in 20 ms per iteration gives 20 ns.
void set_counters(benchmark::State& state, double block_steps) {
  state.counters["block_steps"] = block_steps;
  state.counters["per_block_step"] = benchmark::Counter(
      block_steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Start runs of a model of state.range(0) blocks made of groups of
// `group_size`, counted per block and step.
void run_generated(benchmark::State& state, void (*generate)(ModelStore&, int), int group_size) {
  platform::ScriptedConsole console;
  Machine m(console);
  // range(0) is the block count, divided into whole groups: 1000 / 10 gives 100 groups, 1008 / 18
  // gives 56.
  generate(m.store, static_cast<int>(state.range(0)) / group_size);
  if (sort_model(m.store, m.text) != SortOutcome::kSorted) state.SkipWithError("not sorted");
  // An empty PointDevices gives the driver no device for output points.
  sim::RunDriver driver(m.store, m.run, output::PointDevices{}, sim::step_for);
  for (auto _ : state) {
    // Each iteration restarts the run from time zero; a run that does not complete marks the
    // result as an error.
    if (driver.run(sim::RunMode::kStart, output::mode::kNumeric) != sim::RunOutcome::kCompleted) {
      state.SkipWithError("run stopped");
    }
  }
  set_counters(state, static_cast<double>(m.store.block_count()) * kSteps);
}

void BM_RealRun(benchmark::State& state) {
  run_generated(state, generate_model, 10);
}
BENCHMARK(BM_RealRun)->Arg(1000)->Unit(benchmark::kMillisecond);

// A second mix, weighted as a profile of real models found them: of every 18
// blocks two each of FIO, INT and ADL (the latch pass serves all six), three
// GAI, three SUM, one each of SIN, MUL, NOI, LIM, CON and FNC.
void generate_lag_model(ModelStore& store, int groups) {
  // new_model empties the store before the groups are added.
  store.new_model();
  for (int g = 0; g < groups; ++g) {
    // n(k) is the block number of the k-th block of group g, counted from 1: in group 2, k = 5
    // gives 18 * 2 + 5 + 1 = 42.
    const auto n = [g](int k) { return static_cast<std::int16_t>(18 * g + k + 1); };
    // previous is the LIM block, n(4), of the group before, chaining the groups; group 0 has none,
    // so it reads its own NOI block.
    const std::int16_t previous = g == 0 ? n(0) : static_cast<std::int16_t>(18 * (g - 1) + 5);
    add_record(store, n(0), "NOI", {});
    // INT reads the group's SIN output, closing a loop through a block served by the latch pass.
    add_record(store, n(1), "INT", {n(12)}, {0.0});
    add_record(store, n(2), "GAI", {n(0), n(1)}, {0.5});
    // A negative block number makes an inverted input, here of the INT output.
    add_record(store, n(3), "SUM", {n(2), static_cast<std::int16_t>(-n(1)), previous});
    add_record(store, n(4), "LIM", {n(3)}, {-1.0, 1.0});
    add_record(store, n(5), "MUL", {n(4), n(2)});
    add_record(store, n(6), "FIO", {n(5)}, {1.0, 0.5, 0.0});
    add_record(store, n(7), "ADL", {n(4)}, {0.0});
    add_record(store, n(8), "FIO", {n(7)}, {1.0, 0.25, 0.0});
    add_record(store, n(9), "ADL", {n(6)}, {0.0});
    add_record(store, n(10), "GAI", {n(8)}, {0.5});
    add_record(store, n(11), "SUM", {n(10), n(9)});
    add_record(store, n(12), "SIN", {n(11)});
    add_record(store, n(13), "INT", {n(12)}, {0.0});
    add_record(store, n(14), "GAI", {n(13)}, {0.25});
    add_record(store, n(15), "CON", {}, {0.5});
    // The six parameters are three (x, y) points: (-1, -1), (0, 0) and (1, 2).
    add_record(store, n(16), "FNC", {n(3)}, {-1.0, -1.0, 0.0, 0.0, 1.0, 2.0});
    add_record(store, n(17), "SUM", {n(14), n(15)});
  }
  store.set_delta(r(kDelta));
  store.set_final_time(r((kSteps - 1) * kDelta));
  // Entry 0 gives a window of -2 to -1, which the run's time, starting at 0 and rising, never
  // enters.
  set_plot(store, 0, 0, -2.0, -1.0);
  set_plot(store, 1, 7, -1.0, 1.0);
  for (int e = 2; e < 5; ++e) set_plot(store, e, kEmptyPlotEntry, 0.0, 0.0);
}

void BM_RealRunLagMix(benchmark::State& state) {
  run_generated(state, generate_lag_model, 18);
}
// 1008 blocks make 56 whole groups of 18.
BENCHMARK(BM_RealRunLagMix)->Arg(1008)->Unit(benchmark::kMillisecond);

// ---- The same plan with hardware float -------------------------------------

struct FloatRun;
struct FloatBlock;
using FloatRoutine = void (*)(FloatBlock& b, const float* in, std::size_t n, float sum,
                              FloatRun& run);
using FloatStep = void (*)(FloatBlock& b, FloatRun& run);

// p holds at most six parameters; FNC points go to table instead. w[0] is written by the history
// pass and w[1] keeps the previous derivative for integration.
struct FloatBlock {
  FloatStep step = nullptr;
  std::uint32_t first_input = 0;
  std::uint32_t input_count = 0;
  bool history = false;
  float y = 0;
  float p[6] = {};
  float w[2] = {};           // latched input, second state
  std::vector<float> cells;  // DEL
  std::size_t current = 0;   // DEL
  int k = 1, counter = 0;    // DEL
  float increment = 0;       // DEL
  std::vector<float> table;  // FNC points
  // A fresh block's state is 1, the same value f_noi resets it to at time zero.
  int state = 1;             // NOI
};

// block is an index into FloatRun::blocks; inverted negates that block's output.
struct FloatInput {
  std::uint32_t block;
  bool inverted;
};

// Each block's inputs are the range of inputs starting at first_input; history lists block indices
// in plan order; values is scratch that float_twin sizes to the largest input count.
struct FloatRun {
  std::vector<FloatBlock> blocks;
  std::vector<FloatInput> inputs;
  std::vector<std::uint32_t> history;
  std::vector<float> values;
  float time = 0, delta = 0, half = 0, final_time = 0;
  float x_min = 0, x_max = 0;
  std::int16_t counter = 0;
};

// After the first step this is the two-step rule z + delta / 2 * (3f - g): delta 0.1, z 0, f 1, g
// 0.5 gives 0.125. The first step, time == delta, has no previous derivative, so it takes z +
// delta * f. g then keeps f for the next step.
float integrate(float z, float f, float& g, const FloatRun& run) {
  z = run.time == run.delta ? z + run.delta * f : z + run.half * (3 * f - g);
  g = f;
  return z;
}

void f_noi(FloatBlock& b, const float*, std::size_t, float, FloatRun& run) {
  // The reset makes every run repeat the same sequence from its start.
  if (run.time == 0) b.state = 1;
  // The state stays within 0 to 32767; from 1 the first value is (245 + 6563) % 32768 = 6808,
  // giving y of about -0.584.
  b.state = (245 * b.state + 6563) % 32768;
  b.y = 2.0f * static_cast<float>(b.state) / 32767 - 1;
}
void f_int(FloatBlock& b, const float*, std::size_t, float, FloatRun& run) {
  // At time zero the output is the initial value p[0]; after that it integrates the latched input
  // w[0].
  b.y = run.time == 0 ? b.p[0] : integrate(b.y, b.w[0], b.w[1], run);
}
void f_gai(FloatBlock& b, const float*, std::size_t, float sum, FloatRun&) {
  b.y = b.p[0] * sum;
}
void f_sum(FloatBlock& b, const float*, std::size_t, float sum, FloatRun&) {
  b.y = sum;
}
void f_lim(FloatBlock& b, const float*, std::size_t, float sum, FloatRun&) {
  // p[0] is the lower limit and p[1] the upper one.
  b.y = sum > b.p[1] ? b.p[1] : (sum < b.p[0] ? b.p[0] : sum);
}
void f_mul(FloatBlock& b, const float* in, std::size_t n, float, FloatRun&) {
  // Starting at 1 makes a block with no values output 1.
  float y = 1;
  for (std::size_t i = 0; i < n; ++i) y *= in[i];
  b.y = y;
}
void f_fio(FloatBlock& b, const float*, std::size_t, float, FloatRun& run) {
  // The derivative is (p[0] * u - y) / p[1] with u the latched input: p {1, 0.5}, u 1 and y 0 give
  // 2.
  b.y = run.time == 0 ? b.p[2] : integrate(b.y, (b.p[0] * b.w[0] - b.y) / b.p[1], b.w[1], run);
}
void f_del(FloatBlock& b, const float*, std::size_t, float, FloatRun& run) {
  // n is the delay in steps, rounded: p[1] 0.4 and delta 0.1 give 4; at one step or less the
  // latched input passes straight through.
  const int n = static_cast<int>(b.p[1] / run.delta + 0.5f);
  if (n <= 1) {
    b.y = b.w[0];
    return;
  }
  if (run.time == 0) {
    const int cells = static_cast<int>(b.p[0] + 0.5f);
    // With fewer steps than cells each cell covers one step; otherwise k steps per cell: p {2, 1}
    // and delta 0.1 give n 10, two cells and k = 1 / 0.2 + 0.5, so 5.
    b.k = n - 1 < cells ? 1 : static_cast<int>(b.p[1] / (run.delta * b.p[0]) + 0.5f);
    b.cells.assign(static_cast<std::size_t>(n - 1 < cells ? n - 1 : cells), b.p[2]);
    b.current = 0;
    b.counter = 0;
    b.increment = 0;
    b.y = b.p[2];
    return;
  }
  // Every k-th step the oldest cell becomes the output and takes the input; in between, the output
  // ramps by increment toward the next cell, so it moves linearly from cell to cell.
  if (++b.counter == b.k) {
    b.counter = 0;
    b.y = b.cells[b.current];
    b.cells[b.current] = b.w[0];
    b.current = b.current + 1 == b.cells.size() ? 0 : b.current + 1;
    b.increment = (b.cells[b.current] - b.y) / static_cast<float>(b.k);
  } else {
    b.y += b.increment;
  }
}
void f_fnc(FloatBlock& b, const float*, std::size_t, float x, FloatRun&) {
  // table holds (x, y) pairs; i stops at the first point whose x exceeds the input.
  const std::size_t points = b.table.size() / 2;
  std::size_t i = 0;
  while (i < points && !(b.table[2 * i] > x)) ++i;
  // hi is clamped to 1 .. points - 1, so inputs beyond either end extend the end segments. With
  // (-1, -1), (0, 0), (1, 2): x 0.5 gives hi 2 and y 1; x 3 gives i 3, hi 2 and y 6.
  const std::size_t hi = i == 0 ? 1 : (i == points ? points - 1 : i);
  const float xa = b.table[2 * hi - 2], ya = b.table[2 * hi - 1];
  const float xb = b.table[2 * hi], yb = b.table[2 * hi + 1];
  b.y = ya + ((x - xa) / (xb - xa)) * (yb - ya);
}
void f_sin(FloatBlock& b, const float*, std::size_t, float x, FloatRun&) {
  b.y = std::sin(x);
}

float input_value(const FloatRun& run, const FloatInput& in) {
  const float v = run.blocks[in.block].y;
  return in.inverted ? -v : v;
}

// The twin of the driver's block step: the inputs the routine uses, formed
// in the step made for it, then the routine.
template <FloatRoutine routine, sim::InputUse use>
void float_step(FloatBlock& b, FloatRun& run) {
  // Both flags are fixed at compile time, so each instantiation carries only the loops its routine
  // needs.
  constexpr bool kValues = use == sim::InputUse::kValues || use == sim::InputUse::kValuesAndSum;
  constexpr bool kSum = use == sim::InputUse::kSum || use == sim::InputUse::kValuesAndSum;
  const FloatInput* inputs = run.inputs.data() + b.first_input;
  float* values = run.values.data();
  if constexpr (kValues) {
    // values is shared scratch for every block, valid only during this call.
    for (std::uint32_t i = 0; i < b.input_count; ++i) values[i] = input_value(run, inputs[i]);
  }
  float sum = 0;
  if constexpr (kSum) {
    for (std::uint32_t i = 0; i < b.input_count; ++i) {
      // When the values were formed the sum reuses them instead of reading the inputs again.
      sum += kValues ? values[i] : input_value(run, inputs[i]);
    }
  }
  // A count of 0 tells the routine no values were formed; of the routines mapped below only f_mul
  // reads them.
  routine(b, values, kValues ? b.input_count : 0, sum, run);
}

FloatStep float_step_for(std::uint8_t type) {
  using enum sim::InputUse;
  // Each listed type code selects a routine and how its inputs are formed; any other code gives
  // nullptr.
  switch (type) {
    case 19:
      return float_step<f_noi, kSum>;
    case 11:
      return float_step<f_int, kNothing>;
    case 10:
      return float_step<f_gai, kSum>;
    case 26:
      return float_step<f_sum, kSum>;
    case 12:
      return float_step<f_lim, kSum>;
    case 16:
      return float_step<f_mul, kValuesAndSum>;
    case 8:
      return float_step<f_fio, kNothing>;
    case 6:
      return float_step<f_del, kNothing>;
    case 9:
      return float_step<f_fnc, kSum>;
    case 23:
      return float_step<f_sin, kSum>;
    default:
      return nullptr;
  }
}

// Float value of a stored real (the pattern means twice the value).
float value_of(Real x) {
  // Zero is tested first; otherwise the bits are read as a float and halved, so a pattern read as
  // 3.0 gives 1.5.
  return x.is_zero() ? 0.0f : std::bit_cast<float>(x.bits()) / 2;
}

// The twin of a resolved plan: same blocks, same order, same inputs.
FloatRun float_twin(const sim::RunPlan& plan, ModelStore& store) {
  FloatRun run;
  // Inputs name the output they read by address, so this map turns each output address into its
  // block's index; index.at throws for an output that is not in the plan.
  std::unordered_map<const std::uint8_t*, std::uint32_t> index;
  const auto blocks = plan.blocks();
  for (std::uint32_t i = 0; i < blocks.size(); ++i) {
    index[blocks[i].record + record_offset::kOutput] = i;
  }
  for (const sim::PlannedBlock& pb : blocks) {
    FloatBlock b;
    const RecordView view = pb.view();
    b.step = float_step_for(view.type());
    b.history = pb.history;
    b.first_input = static_cast<std::uint32_t>(run.inputs.size());
    b.input_count = pb.input_count;
    for (const sim::PlannedInput& in : plan.inputs_of(pb)) {
      run.inputs.push_back({index.at(in.output), in.sign_flip != 0});
    }
    // parameter_count takes the record's offset in the store image, not its address.
    const std::uint32_t offset = static_cast<std::uint32_t>(pb.record - store.image());
    const int count = store.parameter_count(offset);
    for (int p = 0; p < count; ++p) {
      const float v = value_of(view.parameter(p));
      // FNC takes every parameter into its point table; other types keep only the first six.
      if (view.type() == 9) {
        b.table.push_back(v);
      } else if (p < 6) {
        b.p[p] = v;
      }
    }
    if (pb.history) run.history.push_back(static_cast<std::uint32_t>(run.blocks.size()));
    run.blocks.push_back(std::move(b));
  }
  // Sizing values to the largest input count lets float_step write any block's values without
  // checks.
  run.values.resize(plan.max_input_count());
  run.delta = value_of(store.delta());
  run.final_time = value_of(store.final_time());
  run.x_min = value_of(store.plot_entry(0).minimum);
  run.x_max = value_of(store.plot_entry(0).maximum);
  return run;
}

// Each step runs all blocks in plan order, then latches every history block's input sum, so
// history blocks read this step's inputs only on the next step.
void float_run(FloatRun& run, platform::Console& console) {
  run.time = 0;
  run.counter = 0;
  for (;;) {
    run.half = run.delta / 2;
    for (FloatBlock& b : run.blocks) b.step(b, run);
    for (std::uint32_t h : run.history) {
      FloatBlock& b = run.blocks[h];
      float sum = 0;
      for (std::uint32_t i = 0; i < b.input_count; ++i) {
        sum += input_value(run, run.inputs[b.first_input + i]);
      }
      b.w[0] = sum;
    }
    // The output interval countdown is kept for the same work, though no point is output.
    if (run.time >= run.x_min && run.time <= run.x_max && --run.counter <= 0) run.counter = 0;
    // Any key pending on the console ends the run early.
    if (console.poll_key()) return;
    run.time += run.delta;
    // The run stops only once time passes final_time, so a step at final_time itself still runs.
    if (run.final_time < run.time) return;
  }
}

void BM_FloatTwinRun(benchmark::State& state) {
  platform::ScriptedConsole console;
  Machine m(console);
  generate_model(m.store, static_cast<int>(state.range(0)) / 10);
  if (sort_model(m.store, m.text) != SortOutcome::kSorted) state.SkipWithError("not sorted");
  sim::RunPlan plan;
  // The plan and its twin are built once; each iteration reruns the twin from time zero.
  if (!plan.build(m.store, m.run, sim::step_for)) state.SkipWithError("no run plan");
  FloatRun run = float_twin(plan, m.store);
  for (auto _ : state) {
    float_run(run, console);
    // Keeping one output alive stops the run from being dropped as unused.
    benchmark::DoNotOptimize(run.blocks[0].y);
  }
  set_counters(state, static_cast<double>(m.store.block_count()) * kSteps);
}
BENCHMARK(BM_FloatTwinRun)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- The same arithmetic with no interpreter ---------------------------------

// A lower bound for the run: the real operations the mixed model performs in
// a step, written out by hand for each group of ten blocks (no plan, no
// dispatch, no record access), with every failure flag tested as the
// routines test it. The values follow the model's data flow, so the
// operands are as varied as in the run.
struct CompiledGroup {
  Real int_y, int_g, int_u;  // INT: output, previous derivative, latched input
  Real fio_y, fio_g, fio_u;  // FIO
  Real del_y, del_u;         // DEL in exact mode, four cells
  std::array<Real, 4> cells{};
  std::size_t current = 0;
  // The state starts at 1, as NOI's does at time zero.
  std::int16_t noise_state = 1;
  Real gai, lim, mul, fnc, sin;
};

constexpr Real kHalfReal = Real::from_bits(0x3F800000);
constexpr Real kOneReal = Real::from_bits(0x40000000);
constexpr Real kThreeReal = Real::from_bits(0x40C00000);
constexpr Real kMinusOne = Real::from_bits(0xC0000000);
constexpr Real kTwoReal = Real::from_bits(0x40800000);

// The model's parameters as data, read from memory as a run reads them: a
// parameter the compiler could see would let it fold part of an operation
// that a model's run must do in full.
struct FloorParameters {
  Real three = kThreeReal;  // the integration rule's constant
  Real gain = kHalfReal;    // GAI P1
  Real lower = kMinusOne;   // LIM P1, P2
  Real upper = kOneReal;
  Real lag_gain = kOneReal;  // FIO P1, P2
  Real lag_time = kHalfReal;
  // FNC points (-1, -1), (0, 0), (1, 2).
  std::array<Real, 6> table = {kMinusOne, kMinusOne, Real(), Real(), kOneReal, kTwoReal};
};

// Failures are ANDed into ok so any failure in a step shows when the step ends; the value is
// stored either way.
void take(bool& ok, RealResult r, Real& into) {
  ok &= r.ok;
  into = r.value;
}

// Always the two-step form: z 0, f 1, g 0.5, half 0.05 gives 0.125.
Real step_of_integration(bool& ok, Real z, Real f, Real g, Real half, Real three) {
  Real three_f, difference, increment, next;
  take(ok, multiply(three, f), three_f);
  take(ok, subtract(three_f, g), difference);
  take(ok, multiply(half, difference), increment);
  take(ok, add(z, increment), next);
  return next;
}

bool compiled_step(std::vector<CompiledGroup>& groups, const std::vector<Real>& noise_outputs,
                   Real half, const FloorParameters& p) {
  bool ok = true;
  Real previous_lim;
  const std::array<Real, 6>& table = p.table;
  for (CompiledGroup& g : groups) {
    // History blocks.
    g.int_y = step_of_integration(ok, g.int_y, g.int_u, g.int_g, half, p.three);
    g.int_g = g.int_u;
    Real driven, difference, f;
    take(ok, multiply(p.lag_gain, g.fio_u), driven);
    take(ok, subtract(driven, g.fio_y), difference);
    const DivisionResult q = divide(difference, p.lag_time);
    ok &= q.ok;
    f = q.value;
    g.fio_y = step_of_integration(ok, g.fio_y, f, g.fio_g, half, p.three);
    g.fio_g = f;
    // The delay has four cells and moves one cell every step, the ring wrapping with the modulo.
    g.del_y = g.cells[g.current];
    g.cells[g.current] = g.del_u;
    g.current = (g.current + 1) % g.cells.size();
    Real rise;
    take(ok, subtract(g.cells[g.current], g.del_y), rise);
    // NOI, GAI, SUM, LIM, MUL.
    g.noise_state = static_cast<std::int16_t>((245 * g.noise_state + 6563) % 32768);
    const Real noise = noise_outputs[static_cast<std::size_t>(g.noise_state)];
    Real sum;
    take(ok, add(noise, g.int_y), sum);
    take(ok, multiply(p.gain, sum), g.gai);
    Real partial, total;
    take(ok, add(g.gai, g.int_y.negated()), partial);
    take(ok, add(partial, previous_lim), total);
    // total is clamped to the limits -1 and 1, and the result feeds the next group's sum.
    g.lim = compare(total, p.upper) == Order::kGreater ? p.upper
            : compare(total, p.lower) == Order::kLess  ? p.lower
                                                       : total;
    previous_lim = g.lim;
    Real product_sum;
    take(ok, add(g.lim, g.gai), product_sum);
    take(ok, multiply(g.lim, g.gai), g.mul);
    // FNC and SIN.
    std::size_t upper = 0;
    while (upper < 3 && compare(table[2 * upper], total) != Order::kGreater) ++upper;
    // As in f_fnc the segment is clamped to the first or last of the two, so totals outside the
    // points extend the end segments.
    upper = upper == 0 ? 1 : upper == 3 ? 2 : upper;
    Real offset, width, fraction, change;
    take(ok, subtract(total, table[2 * upper - 2]), offset);
    take(ok, subtract(table[2 * upper], table[2 * upper - 2]), width);
    const DivisionResult d = divide(offset, width);
    ok &= d.ok;
    fraction = d.value;
    take(ok, subtract(table[2 * upper + 1], table[2 * upper - 1]), rise);
    take(ok, multiply(fraction, rise), change);
    take(ok, add(table[2 * upper - 1], change), g.fnc);
    g.sin = real_sin(g.fnc).value;
    // The latch pass.
    g.int_u = g.sin;
    g.fio_u = g.mul;
    g.del_u = g.lim;
  }
  return ok;
}

void BM_CompiledArithmeticFloor(benchmark::State& state) {
  const auto group_count = static_cast<std::size_t>(state.range(0)) / 10;
  std::vector<Real> noise_outputs(32768);
  for (std::size_t n = 0; n < noise_outputs.size(); ++n) {
    // 2 * n / 32767 - 1, as NOI forms it.
    const Real doubled = multiply(kTwoReal, from_integer(static_cast<std::int16_t>(n))).value;
    const Real unit = divide(doubled, from_integer(32767)).value;
    noise_outputs[n] = subtract(unit, kOneReal).value;
  }
  const Real half = divide(testing::r(kDelta), kTwoReal).value;
  FloorParameters parameters;
  // DoNotOptimize makes the parameters opaque, so they are read from memory as a run reads them.
  benchmark::DoNotOptimize(parameters);
  for (auto _ : state) {
    // Fresh groups each iteration make every timed pass start from the same state; their
    // allocation is timed too.
    std::vector<CompiledGroup> groups(group_count);
    for (int step = 0; step < kSteps; ++step) {
      if (!compiled_step(groups, noise_outputs, half, parameters)) {
        state.SkipWithError("calculation error");
      }
    }
    benchmark::DoNotOptimize(groups.data());
  }
  set_counters(state, static_cast<double>(group_count) * 10 * kSteps);
}
BENCHMARK(BM_CompiledArithmeticFloor)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- SN to a pipe -----------------------------------------------------------

void BM_NumericLinesToPipe(benchmark::State& state) {
  int fds[2];
  if (pipe(fds) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  // The reader drains the pipe until its write end is closed and read returns 0.
  std::thread drain([fd = fds[0]] {
    char buffer[1 << 16];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
  });
  {
    // The console and machine live in this scope so they are gone before the write end is closed.
    platform::PipedConsole console(STDIN_FILENO, fds[1]);
    Machine m(console);
    m.store.new_model();
    // A TIM block feeding a gain of 3 gives each step one numeric line to write.
    add_record(m.store, 1, "TIM", {});
    add_record(m.store, 2, "GAI", {1}, {3.0});
    m.store.set_delta(r(kDelta));
    m.store.set_final_time(r((kSteps - 1) * kDelta));
    set_plot(m.store, 0, 0, 0.0, 100.0);
    set_plot(m.store, 1, 2, 0.0, 100.0);
    for (int e = 2; e < 5; ++e) set_plot(m.store, e, kEmptyPlotEntry, 0.0, 0.0);
    sort_model(m.store, m.text);
    sim::RunDriver driver(m.store, m.run, output::PointDevices{}, sim::step_for);
    for (auto _ : state) {
      // Zeroing the interval counter makes each iteration begin with the same count.
      m.run.interval_counter = 0;
      driver.run(sim::RunMode::kStart, output::mode::kNumeric);
    }
    // Flushing sends any buffered lines into the pipe before the counters are set.
    console.flush();
    // kSteps lines per iteration, reported as a rate per second.
    state.counters["lines_per_second"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
  }
  // Closing the write end first ends the reader, then the join waits for it before the read end is
  // closed.
  close(fds[1]);
  drain.join();
  close(fds[0]);
}
BENCHMARK(BM_NumericLinesToPipe)->Unit(benchmark::kMillisecond);

// ---- Keyboard poll on a terminal -------------------------------------------

// A 10-block model run once with a console that never asks the terminal and
// once with the terminal console on a pseudo-terminal.
void BM_TenBlockRun(benchmark::State& state) {
  const bool terminal = state.range(0) != 0;
  int master = -1;
  int slave = -1;
  if (terminal) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    // The console reads and writes the slave side; the master is never read in this benchmark.
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  {
    platform::ScriptedConsole quiet;
    std::optional<platform::TerminalConsole> tty;
    if (terminal) tty.emplace(slave, slave);
    // With argument 0 the scripted console answers the poll without asking the terminal.
    platform::Console& console = terminal ? static_cast<platform::Console&>(*tty) : quiet;
    Machine m(console);
    // One group of the mixed model gives ten blocks.
    generate_model(m.store, 1);
    sort_model(m.store, m.text);
    sim::RunDriver driver(m.store, m.run, output::PointDevices{}, sim::step_for);
    for (auto _ : state) driver.run(sim::RunMode::kStart, output::mode::kNumeric);
    set_counters(state, 10.0 * kSteps);
  }
  // The descriptors close only after the terminal console's scope has ended.
  if (terminal) {
    close(slave);
    close(master);
  }
}
BENCHMARK(BM_TenBlockRun)->ArgName("terminal")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel::bench
