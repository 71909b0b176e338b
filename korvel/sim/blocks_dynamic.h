#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// History blocks: each computes its new output from its state and its latched
// input (the input sum of the previous step). All of them take their initial
// values from their parameters at time zero.
bool integrator(BlockCall& call);  // INT
bool integrator_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool euler_integrator(BlockCall& call);  // EUL
bool euler_integrator_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool limited_integrator(BlockCall& call);  // LMI
bool limited_integrator_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool limited_euler(BlockCall& call);  // LME
bool limited_euler_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool first_order_lag(BlockCall& call);  // FIO
bool first_order_lag_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool storage(BlockCall& call);  // C, M, J, I, L, K
bool storage_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool one_step_delay(BlockCall& call);  // ADL
bool one_step_delay_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool differentiating(BlockCall& call);  // DC, DM, DJ, DI, DL, DK
bool differentiating_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool differentiator(BlockCall& call);  // DIF
bool differentiator_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);

// Not a history block: reads its input sum of the current step, but
// integrates two states with the integrators' rule.
bool pid_controller(BlockCall& call);  // PID
bool pid_controller_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);

}  // namespace korvel::sim::blocks
