#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// Memoryless blocks: the output is a function of the current inputs and
// parameters only.
bool absolute_value(BlockCall& call);  // ABS
bool absolute_value_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool input_sum(BlockCall& call);  // SUM, 0, 1
bool input_sum_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool gain(BlockCall& call);  // GAI, R, G, TF, GY, SE, SF, SV
bool gain_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool attenuate(BlockCall& call);  // ATT
bool attenuate_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool quotient(BlockCall& call);  // DIV
bool quotient_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool product(BlockCall& call);  // MUL
bool product_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool largest(BlockCall& call);  // MAX
bool largest_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool smallest(BlockCall& call);  // MIN
bool smallest_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool limit(BlockCall& call);  // LIM
bool limit_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool modulated(BlockCall& call);  // MTF, MGY
bool modulated_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool sine(BlockCall& call);  // SIN
bool sine_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool cosine(BlockCall& call);  // COS
bool cosine_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool exponential(BlockCall& call);  // EXP
bool exponential_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool logarithm(BlockCall& call);  // LOG
bool logarithm_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool square_root(BlockCall& call);  // SQT
bool square_root_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool integer_part(BlockCall& call);  // FIX
bool integer_part_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool signed_square(BlockCall& call);  // RSQ
bool signed_square_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool signed_root(BlockCall& call);  // GSQ
bool signed_root_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool power(BlockCall& call);  // PWR
bool power_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);

}  // namespace korvel::sim::blocks
