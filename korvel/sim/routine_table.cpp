#include "korvel/sim/routine_table.h"

#include <array>
#include <utility>

#include "korvel/model/catalogue.h"
#include "korvel/sim/block_step.h"
#include "korvel/sim/blocks_delay.h"
#include "korvel/sim/blocks_dynamic.h"
#include "korvel/sim/blocks_flip_flops.h"
#include "korvel/sim/blocks_logic.h"
#include "korvel/sim/blocks_sources.h"
#include "korvel/sim/blocks_static.h"
#include "korvel/sim/blocks_tables.h"

namespace korvel::sim {

// The steps are made beside their routines.
extern KORVEL_BLOCK_STEP(absolute_value, kSum);
extern KORVEL_BLOCK_STEP(logic_and, kValuesAndSum);
extern KORVEL_BLOCK_STEP(attenuate, kSum);
extern KORVEL_BLOCK_STEP(constant, kSum);
extern KORVEL_BLOCK_STEP(cosine, kSum);
extern KORVEL_BLOCK_STEP(time_delay, kNothing);
extern KORVEL_BLOCK_STEP(quotient, kValuesAndSum);
extern KORVEL_BLOCK_STEP(first_order_lag, kNothing);
extern KORVEL_BLOCK_STEP(function_table, kSum);
extern KORVEL_BLOCK_STEP(gain, kSum);
extern KORVEL_BLOCK_STEP(integrator, kNothing);
extern KORVEL_BLOCK_STEP(limit, kSum);
extern KORVEL_BLOCK_STEP(limited_integrator, kNothing);
extern KORVEL_BLOCK_STEP(largest, kValuesAndSum);
extern KORVEL_BLOCK_STEP(smallest, kValuesAndSum);
extern KORVEL_BLOCK_STEP(product, kValuesAndSum);
extern KORVEL_BLOCK_STEP(logic_or, kValuesAndSum);
extern KORVEL_BLOCK_STEP(one_step_delay, kNothing);
extern KORVEL_BLOCK_STEP(noise, kSum);
extern KORVEL_BLOCK_STEP(pid_controller, kSum);
extern KORVEL_BLOCK_STEP(pulse, kSum);
extern KORVEL_BLOCK_STEP(relay, kValuesAndSum);
extern KORVEL_BLOCK_STEP(sine, kSum);
extern KORVEL_BLOCK_STEP(sample_and_hold, kSum);
extern KORVEL_BLOCK_STEP(square_root, kSum);
extern KORVEL_BLOCK_STEP(input_sum, kSum);
extern KORVEL_BLOCK_STEP(time, kSum);
extern KORVEL_BLOCK_STEP(exponential, kSum);
extern KORVEL_BLOCK_STEP(logarithm, kSum);
extern KORVEL_BLOCK_STEP(euler_integrator, kNothing);
extern KORVEL_BLOCK_STEP(not_present, kSum);
extern KORVEL_BLOCK_STEP(modulated, kValuesAndSum);
extern KORVEL_BLOCK_STEP(storage, kNothing);
extern KORVEL_BLOCK_STEP(differentiating, kNothing);
extern KORVEL_BLOCK_STEP(integer_part, kSum);
extern KORVEL_BLOCK_STEP(signed_square, kSum);
extern KORVEL_BLOCK_STEP(signed_root, kSum);
extern KORVEL_BLOCK_STEP(power, kSum);
extern KORVEL_BLOCK_STEP(function_of_block, kSum);
extern KORVEL_BLOCK_STEP(data_file_column, kSum);
extern KORVEL_BLOCK_STEP(halt, kSum);
extern KORVEL_BLOCK_STEP(d_flip_flop, kValues);
extern KORVEL_BLOCK_STEP(limited_euler, kNothing);
extern KORVEL_BLOCK_STEP(clock, kSum);
extern KORVEL_BLOCK_STEP(logic_nand, kValuesAndSum);
extern KORVEL_BLOCK_STEP(logic_nor, kValuesAndSum);
extern KORVEL_BLOCK_STEP(logic_xor, kValuesAndSum);
extern KORVEL_BLOCK_STEP(logic_not, kValuesAndSum);
extern KORVEL_BLOCK_STEP(differentiator, kNothing);
extern KORVEL_BLOCK_STEP(jk_flip_flop, kValues);

namespace {

using namespace blocks;

struct RoutineEntry {
  BlockRoutine routine;
  InputUse use;
};

// Indexed by type code; the comment names the type.
constexpr std::array<RoutineEntry, catalogue::kTypeCount + 1> kRoutines = {{
    {nullptr, InputUse::kNothing},
    {absolute_value, InputUse::kSum},          // 1 ABS
    {logic_and, InputUse::kValuesAndSum},      // 2 AND
    {attenuate, InputUse::kSum},               // 3 ATT
    {constant, InputUse::kSum},                // 4 CON
    {cosine, InputUse::kSum},                  // 5 COS
    {time_delay, InputUse::kNothing},          // 6 DEL
    {quotient, InputUse::kValuesAndSum},       // 7 DIV
    {first_order_lag, InputUse::kNothing},     // 8 FIO
    {function_table, InputUse::kSum},          // 9 FNC
    {gain, InputUse::kSum},                    // 10 GAI
    {integrator, InputUse::kNothing},          // 11 INT
    {limit, InputUse::kSum},                   // 12 LIM
    {limited_integrator, InputUse::kNothing},  // 13 LMI
    {largest, InputUse::kValuesAndSum},        // 14 MAX
    {smallest, InputUse::kValuesAndSum},       // 15 MIN
    {product, InputUse::kValuesAndSum},        // 16 MUL
    {logic_or, InputUse::kValuesAndSum},       // 17 OR
    {one_step_delay, InputUse::kNothing},      // 18 ADL
    {noise, InputUse::kSum},                   // 19 NOI
    {pid_controller, InputUse::kSum},          // 20 PID
    {pulse, InputUse::kSum},                   // 21 PLS
    {relay, InputUse::kValuesAndSum},          // 22 REL
    {sine, InputUse::kSum},                    // 23 SIN
    {sample_and_hold, InputUse::kSum},         // 24 SPL
    {square_root, InputUse::kSum},             // 25 SQT
    {input_sum, InputUse::kSum},               // 26 SUM
    {time, InputUse::kSum},                    // 27 TIM
    {exponential, InputUse::kSum},             // 28 EXP
    {logarithm, InputUse::kSum},               // 29 LOG
    {euler_integrator, InputUse::kNothing},    // 30 EUL
    {not_present, InputUse::kSum},             // 31 AIN
    {not_present, InputUse::kSum},             // 32 AOT
    {gain, InputUse::kSum},                    // 33 R
    {gain, InputUse::kSum},                    // 34 G
    {gain, InputUse::kSum},                    // 35 TF
    {gain, InputUse::kSum},                    // 36 GY
    {input_sum, InputUse::kSum},               // 37 0
    {input_sum, InputUse::kSum},               // 38 1
    {modulated, InputUse::kValuesAndSum},      // 39 MTF
    {modulated, InputUse::kValuesAndSum},      // 40 MGY
    {storage, InputUse::kNothing},             // 41 C
    {storage, InputUse::kNothing},             // 42 M
    {storage, InputUse::kNothing},             // 43 J
    {storage, InputUse::kNothing},             // 44 I
    {storage, InputUse::kNothing},             // 45 L
    {storage, InputUse::kNothing},             // 46 K
    {differentiating, InputUse::kNothing},     // 47 DC
    {differentiating, InputUse::kNothing},     // 48 DM
    {differentiating, InputUse::kNothing},     // 49 DJ
    {differentiating, InputUse::kNothing},     // 50 DI
    {differentiating, InputUse::kNothing},     // 51 DL
    {differentiating, InputUse::kNothing},     // 52 DK
    {not_present, InputUse::kSum},             // 53 BIN
    {not_present, InputUse::kSum},             // 54 BOT
    {integer_part, InputUse::kSum},            // 55 FIX
    {signed_square, InputUse::kSum},           // 56 RSQ
    {signed_root, InputUse::kSum},             // 57 GSQ
    {power, InputUse::kSum},                   // 58 PWR
    {gain, InputUse::kSum},                    // 59 SF
    {gain, InputUse::kSum},                    // 60 SV
    {function_of_block, InputUse::kSum},       // 61 FND
    {gain, InputUse::kSum},                    // 62 SE
    {data_file_column, InputUse::kSum},        // 63 DAT
    {halt, InputUse::kSum},                    // 64 HLT
    {d_flip_flop, InputUse::kValues},          // 65 DFF
    {limited_euler, InputUse::kNothing},       // 66 LME
    {clock, InputUse::kSum},                   // 67 CLK
    {logic_nand, InputUse::kValuesAndSum},     // 68 NAN
    {logic_nor, InputUse::kValuesAndSum},      // 69 NOR
    {logic_xor, InputUse::kValuesAndSum},      // 70 XOR
    {logic_not, InputUse::kValuesAndSum},      // 71 INV
    {differentiator, InputUse::kNothing},      // 72 DIF
    {jk_flip_flop, InputUse::kValues},         // 73 JK
}};

// The steps of type codes 1 to 73; code 0 has none.
template <std::size_t... codes>
constexpr std::array<BlockStep, 1 + sizeof...(codes)> steps_of(std::index_sequence<codes...>) {
  return {nullptr, &evaluate_block<kRoutines[codes + 1].routine, kRoutines[codes + 1].use>...};
}

constexpr std::array<BlockStep, kRoutines.size()> kSteps =
    steps_of(std::make_index_sequence<catalogue::kTypeCount>());

}  // namespace

BlockRoutine routine_for(std::uint8_t type_code) {
  return type_code < kRoutines.size() ? kRoutines[type_code].routine : nullptr;
}

InputUse input_use_for(std::uint8_t type_code) {
  return kRoutines[type_code].use;
}

BlockStep step_for(std::uint8_t type_code) {
  return type_code < kSteps.size() ? kSteps[type_code] : nullptr;
}

}  // namespace korvel::sim
