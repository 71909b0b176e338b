#include "korvel/sim/routine_table.h"

#include <array>

#include "korvel/model/catalogue.h"
#include "korvel/sim/blocks_delay.h"
#include "korvel/sim/blocks_dynamic.h"
#include "korvel/sim/blocks_flip_flops.h"
#include "korvel/sim/blocks_logic.h"
#include "korvel/sim/blocks_sources.h"
#include "korvel/sim/blocks_static.h"
#include "korvel/sim/blocks_tables.h"

namespace korvel::sim {

namespace {

using namespace blocks;

// A routine and its step, which forms the inputs the routine reads.
struct RoutineEntry {
  BlockRoutine routine;
  BlockStep step;
};

// Indexed by type code; the comment names the type.
constexpr std::array<RoutineEntry, catalogue::kTypeCount + 1> kRoutines = {{
    {nullptr, nullptr},
    {absolute_value, absolute_value_step},          // 1 ABS
    {logic_and, logic_and_step},                    // 2 AND
    {attenuate, attenuate_step},                    // 3 ATT
    {constant, constant_step},                      // 4 CON
    {cosine, cosine_step},                          // 5 COS
    {time_delay, time_delay_step},                  // 6 DEL
    {quotient, quotient_step},                      // 7 DIV
    {first_order_lag, first_order_lag_step},        // 8 FIO
    {function_table, function_table_step},          // 9 FNC
    {gain, gain_step},                              // 10 GAI
    {integrator, integrator_step},                  // 11 INT
    {limit, limit_step},                            // 12 LIM
    {limited_integrator, limited_integrator_step},  // 13 LMI
    {largest, largest_step},                        // 14 MAX
    {smallest, smallest_step},                      // 15 MIN
    {product, product_step},                        // 16 MUL
    {logic_or, logic_or_step},                      // 17 OR
    {one_step_delay, one_step_delay_step},          // 18 ADL
    {noise, noise_step},                            // 19 NOI
    {pid_controller, pid_controller_step},          // 20 PID
    {pulse, pulse_step},                            // 21 PLS
    {relay, relay_step},                            // 22 REL
    {sine, sine_step},                              // 23 SIN
    {sample_and_hold, sample_and_hold_step},        // 24 SPL
    {square_root, square_root_step},                // 25 SQT
    {input_sum, input_sum_step},                    // 26 SUM
    {time, time_step},                              // 27 TIM
    {exponential, exponential_step},                // 28 EXP
    {logarithm, logarithm_step},                    // 29 LOG
    {euler_integrator, euler_integrator_step},      // 30 EUL
    {not_present, not_present_step},                // 31 AIN
    {not_present, not_present_step},                // 32 AOT
    {gain, gain_step},                              // 33 R
    {gain, gain_step},                              // 34 G
    {gain, gain_step},                              // 35 TF
    {gain, gain_step},                              // 36 GY
    {input_sum, input_sum_step},                    // 37 0
    {input_sum, input_sum_step},                    // 38 1
    {modulated, modulated_step},                    // 39 MTF
    {modulated, modulated_step},                    // 40 MGY
    {storage, storage_step},                        // 41 C
    {storage, storage_step},                        // 42 M
    {storage, storage_step},                        // 43 J
    {storage, storage_step},                        // 44 I
    {storage, storage_step},                        // 45 L
    {storage, storage_step},                        // 46 K
    {differentiating, differentiating_step},        // 47 DC
    {differentiating, differentiating_step},        // 48 DM
    {differentiating, differentiating_step},        // 49 DJ
    {differentiating, differentiating_step},        // 50 DI
    {differentiating, differentiating_step},        // 51 DL
    {differentiating, differentiating_step},        // 52 DK
    {not_present, not_present_step},                // 53 BIN
    {not_present, not_present_step},                // 54 BOT
    {integer_part, integer_part_step},              // 55 FIX
    {signed_square, signed_square_step},            // 56 RSQ
    {signed_root, signed_root_step},                // 57 GSQ
    {power, power_step},                            // 58 PWR
    {gain, gain_step},                              // 59 SF
    {gain, gain_step},                              // 60 SV
    {function_of_block, function_of_block_step},    // 61 FND
    {gain, gain_step},                              // 62 SE
    {data_file_column, data_file_column_step},      // 63 DAT
    {halt, halt_step},                              // 64 HLT
    {d_flip_flop, d_flip_flop_step},                // 65 DFF
    {limited_euler, limited_euler_step},            // 66 LME
    {clock, clock_step},                            // 67 CLK
    {logic_nand, logic_nand_step},                  // 68 NAN
    {logic_nor, logic_nor_step},                    // 69 NOR
    {logic_xor, logic_xor_step},                    // 70 XOR
    {logic_not, logic_not_step},                    // 71 INV
    {differentiator, differentiator_step},          // 72 DIF
    {jk_flip_flop, jk_flip_flop_step},              // 73 JK
}};

}  // namespace

BlockRoutine routine_for(std::uint8_t type_code) {
  return type_code < kRoutines.size() ? kRoutines[type_code].routine : nullptr;
}

BlockStep step_for(std::uint8_t type_code) {
  return type_code < kRoutines.size() ? kRoutines[type_code].step : nullptr;
}

}  // namespace korvel::sim
