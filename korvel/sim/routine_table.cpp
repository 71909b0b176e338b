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

// Indexed by type code; the comment names the type.
constexpr std::array<BlockRoutine, catalogue::kTypeCount + 1> kRoutines = {
    nullptr,
    absolute_value,      // 1 ABS
    logic_and,           // 2 AND
    attenuate,           // 3 ATT
    constant,            // 4 CON
    cosine,              // 5 COS
    time_delay,          // 6 DEL
    quotient,            // 7 DIV
    first_order_lag,     // 8 FIO
    function_table,      // 9 FNC
    gain,                // 10 GAI
    integrator,          // 11 INT
    limit,               // 12 LIM
    limited_integrator,  // 13 LMI
    largest,             // 14 MAX
    smallest,            // 15 MIN
    product,             // 16 MUL
    logic_or,            // 17 OR
    one_step_delay,      // 18 ADL
    noise,               // 19 NOI
    pid_controller,      // 20 PID
    pulse,               // 21 PLS
    relay,               // 22 REL
    sine,                // 23 SIN
    sample_and_hold,     // 24 SPL
    square_root,         // 25 SQT
    input_sum,           // 26 SUM
    time,                // 27 TIM
    exponential,         // 28 EXP
    logarithm,           // 29 LOG
    euler_integrator,    // 30 EUL
    not_present,         // 31 AIN
    not_present,         // 32 AOT
    gain,                // 33 R
    gain,                // 34 G
    gain,                // 35 TF
    gain,                // 36 GY
    input_sum,           // 37 0
    input_sum,           // 38 1
    modulated,           // 39 MTF
    modulated,           // 40 MGY
    storage,             // 41 C
    storage,             // 42 M
    storage,             // 43 J
    storage,             // 44 I
    storage,             // 45 L
    storage,             // 46 K
    differentiating,     // 47 DC
    differentiating,     // 48 DM
    differentiating,     // 49 DJ
    differentiating,     // 50 DI
    differentiating,     // 51 DL
    differentiating,     // 52 DK
    not_present,         // 53 BIN
    not_present,         // 54 BOT
    integer_part,        // 55 FIX
    signed_square,       // 56 RSQ
    signed_root,         // 57 GSQ
    power,               // 58 PWR
    gain,                // 59 SF
    gain,                // 60 SV
    function_of_block,   // 61 FND
    gain,                // 62 SE
    data_file_column,    // 63 DAT
    halt,                // 64 HLT
    d_flip_flop,         // 65 DFF
    limited_euler,       // 66 LME
    clock,               // 67 CLK
    logic_nand,          // 68 NAN
    logic_nor,           // 69 NOR
    logic_xor,           // 70 XOR
    logic_not,           // 71 INV
    differentiator,      // 72 DIF
    jk_flip_flop,        // 73 JK
};

}  // namespace

BlockRoutine routine_for(std::uint8_t type_code) {
  return type_code < kRoutines.size() ? kRoutines[type_code] : nullptr;
}

}  // namespace korvel::sim
