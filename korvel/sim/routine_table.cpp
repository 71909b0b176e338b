/*
 * Maps each block type code to the routine that computes the block and to the step the run driver
 * calls for it. The table is built at compile time: entry pairs a routine with an input use and
 * instantiates CompiledStep for that pair, so gathering the inputs and running the routine become
 * one function per pair. A slot's position in the array is its type code, and slot 0 is left
 * empty. A static_assert compares every slot's name with the catalogue's typed name, so a
 * misplaced or missing entry stops the build. routine_for and step_for are plain bounded lookups
 * into this table.
 */
#include "korvel/sim/routine_table.h"

#include <array>
#include <string_view>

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

namespace {

using namespace blocks;

// A type's routine and its step, which gathers the inputs as the routine
// uses them.
struct RoutineEntry {
  // Read only by the compile-time check, where it must equal the catalogue's typed name for the
  // same code.
  std::string_view type_name;  // as typed, checked against the catalogue
  BlockRoutine routine = nullptr;
  BlockStep step = nullptr;
};

// The routine and the input use are template arguments, so each distinct pair gets its own
// CompiledStep instantiation. Types that share the same pair, such as GAI, R, G, TF, GY, SF, SV
// and SE with gain and kSum, share one step function.
template <BlockRoutine routine, InputUse use>
constexpr RoutineEntry entry(std::string_view type_name) {
  return {type_name, routine, CompiledStep<routine, use>::evaluate};
}

// Indexed by type code. Types that behave alike share one routine.
constexpr std::array<RoutineEntry, catalogue::kTypeCount + 1> kRoutines{{
    {},
    entry<absolute_value, InputUse::kSum>("ABS"),          // 1
    entry<logic_and, InputUse::kValuesAndSum>("AND"),      // 2
    entry<attenuate, InputUse::kSum>("ATT"),               // 3
    entry<constant, InputUse::kSum>("CON"),                // 4
    entry<cosine, InputUse::kSum>("COS"),                  // 5
    entry<time_delay, InputUse::kNothing>("DEL"),          // 6
    entry<quotient, InputUse::kValuesAndSum>("DIV"),       // 7
    entry<first_order_lag, InputUse::kNothing>("FIO"),     // 8
    entry<function_table, InputUse::kSum>("FNC"),          // 9
    entry<gain, InputUse::kSum>("GAI"),                    // 10
    entry<integrator, InputUse::kNothing>("INT"),          // 11
    entry<limit, InputUse::kSum>("LIM"),                   // 12
    entry<limited_integrator, InputUse::kNothing>("LMI"),  // 13
    entry<largest, InputUse::kValuesAndSum>("MAX"),        // 14
    entry<smallest, InputUse::kValuesAndSum>("MIN"),       // 15
    entry<product, InputUse::kValuesAndSum>("MUL"),        // 16
    entry<logic_or, InputUse::kValuesAndSum>("OR"),        // 17
    entry<one_step_delay, InputUse::kNothing>("ADL"),      // 18
    entry<noise, InputUse::kSum>("NOI"),                   // 19
    entry<pid_controller, InputUse::kSum>("PID"),          // 20
    entry<pulse, InputUse::kSum>("PLS"),                   // 21
    entry<relay, InputUse::kValuesAndSum>("REL"),          // 22
    entry<sine, InputUse::kSum>("SIN"),                    // 23
    entry<sample_and_hold, InputUse::kSum>("SPL"),         // 24
    entry<square_root, InputUse::kSum>("SQT"),             // 25
    entry<input_sum, InputUse::kSum>("SUM"),               // 26
    entry<time, InputUse::kSum>("TIM"),                    // 27
    entry<exponential, InputUse::kSum>("EXP"),             // 28
    entry<logarithm, InputUse::kSum>("LOG"),               // 29
    entry<euler_integrator, InputUse::kNothing>("EUL"),    // 30
    entry<not_present, InputUse::kSum>("AIN"),             // 31
    entry<not_present, InputUse::kSum>("AOT"),             // 32
    entry<gain, InputUse::kSum>("R"),                      // 33
    entry<gain, InputUse::kSum>("G"),                      // 34
    entry<gain, InputUse::kSum>("TF"),                     // 35
    entry<gain, InputUse::kSum>("GY"),                     // 36
    entry<input_sum, InputUse::kSum>("0"),                 // 37
    entry<input_sum, InputUse::kSum>("1"),                 // 38
    entry<modulated, InputUse::kValuesAndSum>("MTF"),      // 39
    entry<modulated, InputUse::kValuesAndSum>("MGY"),      // 40
    entry<storage, InputUse::kNothing>("C"),               // 41
    entry<storage, InputUse::kNothing>("M"),               // 42
    entry<storage, InputUse::kNothing>("J"),               // 43
    entry<storage, InputUse::kNothing>("I"),               // 44
    entry<storage, InputUse::kNothing>("L"),               // 45
    entry<storage, InputUse::kNothing>("K"),               // 46
    entry<differentiating, InputUse::kNothing>("DC"),      // 47
    entry<differentiating, InputUse::kNothing>("DM"),      // 48
    entry<differentiating, InputUse::kNothing>("DJ"),      // 49
    entry<differentiating, InputUse::kNothing>("DI"),      // 50
    entry<differentiating, InputUse::kNothing>("DL"),      // 51
    entry<differentiating, InputUse::kNothing>("DK"),      // 52
    entry<not_present, InputUse::kSum>("BIN"),             // 53
    entry<not_present, InputUse::kSum>("BOT"),             // 54
    entry<integer_part, InputUse::kSum>("FIX"),            // 55
    entry<signed_square, InputUse::kSum>("RSQ"),           // 56
    entry<signed_root, InputUse::kSum>("GSQ"),             // 57
    entry<power, InputUse::kSum>("PWR"),                   // 58
    entry<gain, InputUse::kSum>("SF"),                     // 59
    entry<gain, InputUse::kSum>("SV"),                     // 60
    entry<function_of_block, InputUse::kSum>("FND"),       // 61
    entry<gain, InputUse::kSum>("SE"),                     // 62
    entry<data_file_column, InputUse::kSum>("DAT"),        // 63
    entry<halt, InputUse::kSum>("HLT"),                    // 64
    entry<d_flip_flop, InputUse::kValues>("DFF"),          // 65
    entry<limited_euler, InputUse::kNothing>("LME"),       // 66
    entry<clock, InputUse::kSum>("CLK"),                   // 67
    entry<logic_nand, InputUse::kValuesAndSum>("NAN"),     // 68
    entry<logic_nor, InputUse::kValuesAndSum>("NOR"),      // 69
    entry<logic_xor, InputUse::kValuesAndSum>("XOR"),      // 70
    entry<logic_not, InputUse::kValuesAndSum>("INV"),      // 71
    entry<differentiator, InputUse::kNothing>("DIF"),      // 72
    entry<jk_flip_flop, InputUse::kValues>("JK"),          // 73
}};

// Every entry made by `entry` has its routine and step, and a missing one is
// the empty entry, whose name matches no type. (Names, not the pointers, are
// compared: a function's address is no constant expression in an
// instrumented build.)
constexpr bool every_type_has_its_entry() {
  // Codes 1 to kTypeCount are checked one by one. A routine placed one slot off, for example FNC
  // at 10 instead of 9, makes the names differ at 9 and fails the build.
  for (int code = 1; code <= catalogue::kTypeCount; ++code) {
    if (kRoutines[code].type_name != catalogue::kBlockTypes[code].typed_name()) return false;
  }
  // Slot 0, which no type uses, must stay the empty default entry; its null routine and step are
  // what the lookups return for code 0.
  return kRoutines[0].type_name.empty();
}
static_assert(every_type_has_its_entry(), "a block type without its routine, or out of order");

}  // namespace

BlockRoutine routine_for(std::uint8_t type_code) {
  // Codes past the table, such as 74 or 255, give nullptr without reading the array; code 0 gives
  // the empty entry's nullptr.
  return type_code < kRoutines.size() ? kRoutines[type_code].routine : nullptr;
}

BlockStep step_for(std::uint8_t type_code) {
  // Uses the same bounds as routine_for. RunPlan::build treats a nullptr from this lookup as an
  // illegal structure and fails.
  return type_code < kRoutines.size() ? kRoutines[type_code].step : nullptr;
}

}  // namespace korvel::sim
