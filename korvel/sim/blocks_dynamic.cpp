/*
 * Steps the history blocks and the PID controller by one time step. The integrating blocks share
 * one template. At time zero it copies a parameter into the output. Later it takes a derivative
 * from the latched input in work real 0 and the previous output, advances the output by an Adams
 * or Euler step, and keeps the derivative in work real 1. Differentiators keep their previous
 * latched input there instead. On an arithmetic failure these return false before writing any work
 * or output.
 */
#include "korvel/sim/blocks_dynamic.h"

#include "korvel/sim/block_step_definition.h"
#include "korvel/sim/blocks_arith.h"
#include "korvel/sim/blocks_integration.h"

namespace korvel::sim::blocks {
namespace {

// Work area of the integrating and differentiating history blocks.
constexpr int kLatched = 0;
constexpr int kState = 1;  // previous derivative, or previous input

enum class Rule : std::uint8_t { kAdams, kEuler };

// The derivative f a block integrates, from its latched input u and output y.
using Derivative = Real (*)(Arith& a, const RecordView& block, Real u, Real y);

Real latched_as_is(Arith&, const RecordView&, Real u, Real) {
  return u;
}

// FIO: (P1 * u - y) / P2.
Real lag_derivative(Arith& a, const RecordView& block, Real u, Real y) {
  // With P1 = 2, P2 = 4, u = 3 and y = 1 the derivative is (6 - 1) / 4 = 1.25, so the output moves
  // toward P1 times the input.
  Real driven = a.multiply(block.parameter(0), u);
  Real difference = a.subtract(driven, y);
  return a.divide(difference, block.parameter(1));
}

// C to K: u / P1.
Real storage_derivative(Arith& a, const RecordView& block, Real u, Real) {
  return a.divide(u, block.parameter(0));
}

// Each combination passed as a template argument compiles to its own routine.
struct IntegratorKind {
  int initial_parameter;  // index of the initial output
  Rule rule;
  bool limited;  // LMI, LME: P2 lower and P3 upper limit
};

template <IntegratorKind kind, Derivative derivative>
bool integrate(BlockCall& call) {
  const RecordView& block = call.block;
  // At time zero work real 1 is left alone; integration_step does not read it on the following
  // step, whose time equals DELTA.
  if (call.run.time.is_zero()) {
    block.set_output(block.parameter(kind.initial_parameter));
    return true;
  }
  Arith a(call.run.text);
  Real y = block.output();
  Real f = derivative(a, block, block.work(kLatched), y);
  // Adams with y = 1, f = 2, previous f = 1 and DELTA = 0.1 gives 1 + 0.05 * (6 - 1) = 1.25.
  Real z = kind.rule == Rule::kEuler ? euler_step(a, call.run, y, f)
                                     : integration_step(a, call.run, y, f, block.work(kState));
  if (!a.ok()) return false;
  // The unlimited derivative is kept for the next step before the limits are applied, and the
  // clamped value becomes the next step's y.
  block.set_work(kState, f);
  if (kind.limited) z = limited(z, block.parameter(1), block.parameter(2));
  block.set_output(z);
  return true;
}

// y = (y + factor * (u - s) / h) / 3, then s = u; the factor is 2 * P1 for
// DC to DK and 2 for DIF, whose parameters sit one place earlier.
template <bool with_factor>
bool differentiate(BlockCall& call) {
  const RecordView& block = call.block;
  // DC to DK keep their factor in P1, so their initial previous input and initial output are P2
  // and P3; DIF takes them from P1 and P2.
  constexpr int shift = with_factor ? 1 : 0;
  if (call.run.time.is_zero()) {
    block.set_work(kState, block.parameter(shift));
    block.set_output(block.parameter(shift + 1));
    return true;
  }
  Arith a(call.run.text);
  Real u = block.work(kLatched);
  Real factor =
      with_factor ? a.multiply(block_constants::kTwo, block.parameter(0)) : block_constants::kTwo;
  Real slope = a.subtract(u, block.work(kState));
  Real scaled = a.multiply(factor, slope);
  Real quotient = a.divide(scaled, call.run.delta);
  Real sum = a.add(block.output(), quotient);
  // With y = 0, u = 3, previous input 1, DELTA = 0.5 and the DIF factor 2: 2 * 2 / 0.5 = 8 and y =
  // 8 / 3.
  Real y = a.divide(sum, block_constants::kThree);
  if (!a.ok()) return false;
  block.set_work(kState, u);
  block.set_output(y);
  return true;
}

}  // namespace

bool integrator(BlockCall& call) {
  return integrate<IntegratorKind{0, Rule::kAdams, false}, latched_as_is>(call);
}
bool euler_integrator(BlockCall& call) {
  return integrate<IntegratorKind{0, Rule::kEuler, false}, latched_as_is>(call);
}
bool limited_integrator(BlockCall& call) {
  return integrate<IntegratorKind{0, Rule::kAdams, true}, latched_as_is>(call);
}
bool limited_euler(BlockCall& call) {
  return integrate<IntegratorKind{0, Rule::kEuler, true}, latched_as_is>(call);
}
bool first_order_lag(BlockCall& call) {
  return integrate<IntegratorKind{2, Rule::kAdams, false}, lag_derivative>(call);
}
bool storage(BlockCall& call) {
  return integrate<IntegratorKind{1, Rule::kAdams, false}, storage_derivative>(call);
}

bool one_step_delay(BlockCall& call) {
  const RecordView& block = call.block;
  // The output is the input sum latched on the previous step, or P1 at time zero; no arithmetic is
  // done, so this never fails.
  block.set_output(call.run.time.is_zero() ? block.parameter(0) : block.work(kLatched));
  return true;
}

bool differentiating(BlockCall& call) {
  return differentiate<true>(call);
}
bool differentiator(BlockCall& call) {
  return differentiate<false>(call);
}

bool pid_controller(BlockCall& call) {
  // Work area: integral, its derivative and previous derivative, then the
  // filter state, its derivative and previous derivative.
  constexpr int kIntegral = 0;
  constexpr int kFilter = 3;
  constexpr int kDerivative = 1;
  constexpr int kPrevious = 2;
  const RecordView& block = call.block;
  const RunState& run = call.run;
  Arith a(run.text);

  Real integral;
  Real filter;
  if (run.time.is_zero()) {
    integral = block.parameter(4);
    filter = block.parameter(5);
  } else {
    Real f_integral = block.work(kIntegral + kDerivative);
    Real f_filter = block.work(kFilter + kDerivative);
    // Both states advance with the derivatives stored at the end of the previous step, and at time
    // zero they start from P5 and P6.
    integral = integration_step(a, run, block.work(kIntegral), f_integral,
                                block.work(kIntegral + kPrevious));
    filter =
        integration_step(a, run, block.work(kFilter), f_filter, block.work(kFilter + kPrevious));
    if (!a.ok()) return false;
    block.set_work(kIntegral + kPrevious, f_integral);
    block.set_work(kFilter + kPrevious, f_filter);
  }
  block.set_work(kIntegral, integral);
  block.set_work(kFilter, filter);

  Real ke = a.multiply(block.parameter(0), call.input_sum);
  Real integral_derivative = a.divide(ke, block.parameter(1));
  Real filter_derivative = block_constants::kZero;
  Real y;
  // With P3 zero the derivative path is off: the output is ke plus the integral and a zero filter
  // derivative is stored.
  if (block.parameter(2).is_zero()) {
    y = a.add(ke, integral);
  } else {
    Real error = a.subtract(ke, filter);
    Real d = a.divide(error, block.parameter(3));
    // With ke = 2, filter = 1, P4 = 0.5 and P3 = 4: d = 2, the filter derivative is 0.5 and the
    // output is 3 plus the integral.
    filter_derivative = a.divide(d, block.parameter(2));
    Real proportional = a.add(filter, d);
    y = a.add(proportional, integral);
  }
  if (!a.ok()) return false;
  block.set_work(kIntegral + kDerivative, integral_derivative);
  block.set_work(kFilter + kDerivative, filter_derivative);
  block.set_output(y);
  return true;
}

}  // namespace korvel::sim::blocks

namespace korvel::sim {

// The steps of the routines above, each compiled together with its routine.
template struct CompiledStep<blocks::first_order_lag, InputUse::kNothing>;
template struct CompiledStep<blocks::integrator, InputUse::kNothing>;
template struct CompiledStep<blocks::limited_integrator, InputUse::kNothing>;
template struct CompiledStep<blocks::one_step_delay, InputUse::kNothing>;
template struct CompiledStep<blocks::pid_controller, InputUse::kSum>;
template struct CompiledStep<blocks::euler_integrator, InputUse::kNothing>;
template struct CompiledStep<blocks::storage, InputUse::kNothing>;
template struct CompiledStep<blocks::differentiating, InputUse::kNothing>;
template struct CompiledStep<blocks::limited_euler, InputUse::kNothing>;
template struct CompiledStep<blocks::differentiator, InputUse::kNothing>;

}  // namespace korvel::sim
