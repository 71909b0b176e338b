#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// Memoryless blocks: the output is a function of the current inputs and
// parameters only.
bool absolute_value(BlockCall& call);  // ABS
bool input_sum(BlockCall& call);       // SUM, 0, 1
bool gain(BlockCall& call);            // GAI, R, G, TF, GY, SE, SF, SV
bool attenuate(BlockCall& call);       // ATT
bool quotient(BlockCall& call);        // DIV
bool product(BlockCall& call);         // MUL
bool largest(BlockCall& call);         // MAX
bool smallest(BlockCall& call);        // MIN
bool limit(BlockCall& call);           // LIM
bool modulated(BlockCall& call);       // MTF, MGY
bool sine(BlockCall& call);            // SIN
bool cosine(BlockCall& call);          // COS
bool exponential(BlockCall& call);     // EXP
bool logarithm(BlockCall& call);       // LOG
bool square_root(BlockCall& call);     // SQT
bool integer_part(BlockCall& call);    // FIX
bool signed_square(BlockCall& call);   // RSQ
bool signed_root(BlockCall& call);     // GSQ
bool power(BlockCall& call);           // PWR

}  // namespace korvel::sim::blocks
