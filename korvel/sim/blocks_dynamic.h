#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// History blocks: each computes its new output from its state and its latched
// input (the input sum of the previous step). All of them take their initial
// values from their parameters at time zero.
bool integrator(BlockCall& call);          // INT
bool euler_integrator(BlockCall& call);    // EUL
bool limited_integrator(BlockCall& call);  // LMI
bool limited_euler(BlockCall& call);       // LME
bool first_order_lag(BlockCall& call);     // FIO
bool storage(BlockCall& call);             // C, M, J, I, L, K
bool one_step_delay(BlockCall& call);      // ADL
bool differentiating(BlockCall& call);     // DC, DM, DJ, DI, DL, DK
bool differentiator(BlockCall& call);      // DIF

// Not a history block: reads its input sum of the current step, but
// integrates two states with the integrators' rule.
bool pid_controller(BlockCall& call);  // PID

}  // namespace korvel::sim::blocks
