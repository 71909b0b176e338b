/*
 * Evaluates the memoryless blocks from the input sum or the individual input values and the
 * parameters. Routines that compute hand their result with their Arith to finish, while routines
 * that copy or compare set the output themselves. The of_input_sum template applies an Arith
 * function to the input sum. The pick template scans the inputs, keeping the value that no later
 * one replaces. Routines that read individual inputs return false when too few are connected.
 */
#include "korvel/sim/blocks_static.h"

#include "korvel/sim/block_step_definition.h"
#include "korvel/sim/blocks_arith.h"

namespace korvel::sim::blocks {
namespace {

// y = f(x) for an elementary function of the input sum.
template <Real (Arith::*function)(Real)>
bool of_input_sum(BlockCall& call) {
  Arith a(call.run.text);
  Real y = (a.*function)(call.input_sum);
  return finish(call, a, y);
}

// Scans the input values in order; a later one replaces the result when
// `replaces(candidate, result)` holds.
template <bool (*replaces)(Real, Real)>
bool pick(BlockCall& call) {
  // An empty input list leaves the output unchanged and fails the step.
  if (call.inputs.empty()) return false;
  Real y = call.inputs[0];
  for (std::size_t i = 1; i < call.inputs.size(); ++i) {
    // For MAX over 3, 7, 5: 7 replaces 3 and 5 does not replace 7, so the output is 7.
    if (replaces(call.inputs[i], y)) y = call.inputs[i];
  }
  call.block.set_output(y);
  return true;
}

}  // namespace

bool absolute_value(BlockCall& call) {
  call.block.set_output(absolute(call.input_sum));
  return true;
}

bool input_sum(BlockCall& call) {
  call.block.set_output(call.input_sum);
  return true;
}

bool gain(BlockCall& call) {
  Arith a(call.run.text);
  Real y = a.multiply(call.block.parameter(0), call.input_sum);
  return finish(call, a, y);
}

bool attenuate(BlockCall& call) {
  Arith a(call.run.text);
  Real y = a.divide(call.input_sum, call.block.parameter(0));
  return finish(call, a, y);
}

bool quotient(BlockCall& call) {
  if (call.inputs.size() < 2) return false;
  Arith a(call.run.text);
  // Only inputs 1 and 2 are read; any further input is ignored.
  Real y = a.divide(call.inputs[0], call.inputs[1]);
  return finish(call, a, y);
}

bool product(BlockCall& call) {
  if (call.inputs.empty()) return false;
  Arith a(call.run.text);
  Real y = call.inputs[0];
  // Inputs 2, 3 and 4 give 24; a single input passes through unchanged.
  for (std::size_t i = 1; i < call.inputs.size(); ++i) y = a.multiply(y, call.inputs[i]);
  return finish(call, a, y);
}

bool largest(BlockCall& call) {
  return pick<greater>(call);
}
bool smallest(BlockCall& call) {
  return pick<less>(call);
}

bool limit(BlockCall& call) {
  // P1 is the lower and P2 the upper limit, in the order limited takes them for LMI.
  call.block.set_output(limited(call.input_sum, call.block.parameter(0), call.block.parameter(1)));
  return true;
}

bool modulated(BlockCall& call) {
  if (call.inputs.empty()) return false;
  Arith a(call.run.text);
  Real sum = block_constants::kZero;
  // Input 1 multiplies the sum of the rest: 2, 3 and 4 give 14, and a lone input gives zero.
  for (std::size_t i = 1; i < call.inputs.size(); ++i) sum = a.add(sum, call.inputs[i]);
  Real y = a.multiply(call.inputs[0], sum);
  return finish(call, a, y);
}

bool sine(BlockCall& call) {
  return of_input_sum<&Arith::sin>(call);
}
bool cosine(BlockCall& call) {
  return of_input_sum<&Arith::cos>(call);
}
bool exponential(BlockCall& call) {
  return of_input_sum<&Arith::exp>(call);
}
bool logarithm(BlockCall& call) {
  return of_input_sum<&Arith::log>(call);
}
bool square_root(BlockCall& call) {
  return of_input_sum<&Arith::sqrt>(call);
}

bool integer_part(BlockCall& call) {
  Arith a(call.run.text);
  // The input sum becomes a 16-bit integer and then a real again; the Arith carries any conversion
  // failure to finish.
  std::int16_t n = a.to_int(call.input_sum);
  return finish(call, a, from_integer(n));
}

bool signed_square(BlockCall& call) {
  Arith a(call.run.text);
  Real x = call.input_sum;
  // With x = -3 and P1 = 2: 2 * 3 * 3 = 18, signed back to -18.
  Real scaled = a.multiply(call.block.parameter(0), absolute(x));
  Real magnitude = a.multiply(scaled, absolute(x));
  return finish(call, a, negated_if_negative(magnitude, x));
}

bool signed_root(BlockCall& call) {
  Arith a(call.run.text);
  Real x = call.input_sum;
  // With x = -8 and P1 = 2: sqrt(8 / 2) = 2, signed back to -2.
  Real ratio = a.divide(absolute(x), call.block.parameter(0));
  Real magnitude = a.sqrt(ratio);
  return finish(call, a, negated_if_negative(magnitude, x));
}

bool power(BlockCall& call) {
  Real x = call.input_sum;
  // Zero here means a zero first word, which catches the tiniest magnitudes too.
  if (first_word(x) == 0) {
    call.block.set_output(block_constants::kZero);
    return true;
  }
  Arith a(call.run.text);
  // x to the power P1 as exp(P1 * ln x): x = 4, P1 = 0.5 gives exp(0.693) = 2.
  Real ln = a.log(x);
  Real scaled = a.multiply(call.block.parameter(0), ln);
  Real y = a.exp(scaled);
  return finish(call, a, y);
}

}  // namespace korvel::sim::blocks

namespace korvel::sim {

// The steps of the routines above, each compiled together with its routine.
template struct CompiledStep<blocks::absolute_value, InputUse::kSum>;
template struct CompiledStep<blocks::attenuate, InputUse::kSum>;
template struct CompiledStep<blocks::cosine, InputUse::kSum>;
// kValuesAndSum goes to the routines that read individual inputs; the others use only the sum.
template struct CompiledStep<blocks::quotient, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::gain, InputUse::kSum>;
template struct CompiledStep<blocks::limit, InputUse::kSum>;
template struct CompiledStep<blocks::largest, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::smallest, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::product, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::sine, InputUse::kSum>;
template struct CompiledStep<blocks::square_root, InputUse::kSum>;
template struct CompiledStep<blocks::input_sum, InputUse::kSum>;
template struct CompiledStep<blocks::exponential, InputUse::kSum>;
template struct CompiledStep<blocks::logarithm, InputUse::kSum>;
template struct CompiledStep<blocks::modulated, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::integer_part, InputUse::kSum>;
template struct CompiledStep<blocks::signed_square, InputUse::kSum>;
template struct CompiledStep<blocks::signed_root, InputUse::kSum>;
template struct CompiledStep<blocks::power, InputUse::kSum>;

}  // namespace korvel::sim
