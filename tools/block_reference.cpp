/*
 * Holds the text of the block reference: one BlockDoc for each block type code from 1 to 73,
 * giving the section it is printed in, what the block computes, how its inputs enter and what each
 * parameter P1, P2, ... means in order. block_docs() hands out the table as a span over static
 * storage, so callers get views and never copies. group_title() gives the heading for each
 * BlockGroup. The inputs text is one of four shared phrases where the rule is common to many
 * blocks, and the block's own wording where its inputs play different roles, as for division or
 * the flip-flops.
 */
#include "tools/block_reference.h"

namespace korvel::docs {
namespace {

using G = BlockGroup;

// x is the input sum (inverted inputs subtracted), u1, u2, ... the inputs in
// the order typed, t the simulation time, h the step DELTA, y the output.
constexpr std::string_view kSum = "summed into x";
// Used only where u1 alone matters and any further inputs are ignored, as for the inverter (71).
constexpr std::string_view kFirst = "the first input only";
// For blocks that use each input separately and do not sum them first: largest, smallest, product
// and the logic gates.
constexpr std::string_view kEach = "each taken on its own, in order";
// Sources and the input blocks that are not present take no inputs, so only they use this phrase;
// the matching output blocks (32, 54) still sum theirs.
constexpr std::string_view kNone = "none";

// Entries must stay in type-code order with no gaps, the entry at index i having code i + 1 (73
// entries, 1 to 73), because the header promises one entry per code in that order. Each
// initializer gives only as many parameter meanings as the block has; the remaining slots of the
// six-element array are value-initialized to empty views. The PID controller (20) fills all six
// slots. The function table (9) describes all its points in the first slot, since the number of
// points varies. A block with more than six parameters would not fit.
const BlockDoc kDocs[] = {
    {1, G::kArithmetic, "absolute value: y = |x|", kSum, {}},
    {2, G::kLogic, "logical and: y = 1 when every input is above 0, else 0", kEach, {}},
    {3, G::kArithmetic, "attenuator: y = x / P1", kSum, {"divisor"}},
    {4, G::kSources, "constant: y = P1", kNone, {"value"}},
    {5, G::kArithmetic, "cosine: y = cos x (x in radians)", kSum, {}},
    {6,
     G::kDelaysTables,
     "time delay: y(t) = x(t - P2), P3 until the delay has passed; with more steps than cells "
     "the stored samples are interpolated",
     kSum,
     {"buffer cells, at most (1 to 10000)", "delay time (time units)", "initial output"}},
    {7,
     G::kArithmetic,
     "division: y = u1 / u2 (0 when u1 is 0)",
     "u1 dividend, u2 divisor; further inputs ignored",
     {}},
    {8,
     G::kDynamic,
     "first-order lag: dy/dt = (P1 * x - y) / P2",
     kSum,
     {"gain", "time constant (time units)", "initial output"}},
    {9,
     G::kDelaysTables,
     "function table: y linear between the points (Xi, Yi), extrapolated along the first and "
     "last segments",
     kSum,
     {"X1, Y1, X2, Y2, ...: the table's points (2 to 99, the count NPAR typed last in the "
      "structure line), X not decreasing"}},
    {10, G::kArithmetic, "gain: y = P1 * x", kSum, {"gain"}},
    {11, G::kDynamic, "integrator: dy/dt = x", kSum, {"initial output"}},
    {12,
     G::kArithmetic,
     "limiter: y = x bounded to P1 .. P2 (the upper limit tested first)",
     kSum,
     {"lower limit", "upper limit"}},
    {13,
     G::kDynamic,
     "limited integrator: dy/dt = x, y held within P2 .. P3 without wind-up",
     kSum,
     {"initial output", "lower limit", "upper limit"}},
    {14, G::kArithmetic, "largest input: y = max(u1, u2, ...)", kEach, {}},
    {15, G::kArithmetic, "smallest input: y = min(u1, u2, ...)", kEach, {}},
    {16, G::kArithmetic, "product: y = u1 * u2 * ...", kEach, {}},
    {17, G::kLogic, "logical or: y = 1 when any input is above 0, else 0", kEach, {}},
    {18, G::kDelaysTables, "delay by one step: y(t) = x(t - h)", kSum, {"initial output"}},
    {19,
     G::kSources,
     "noise: uniform over -1 .. 1, a new value each step; the same sequence in every start run "
     "unless NP is set",
     kNone,
     {}},
    {20,
     G::kDynamic,
     "PID controller on the error x: y = P1 * x + integral of P1 * x / P2 + derivative part "
     "filtered with time constant P3 * P4",
     kSum,
     {"gain", "integral time (time units)", "derivative time (time units; 0: PI controller)",
      "derivative filter factor", "initial integral", "initial filter state"}},
    {21,
     G::kSources,
     "pulse: y = P3 while P1 <= t <= P2, else 0",
     kNone,
     {"start time (time units)", "end time (time units)", "height"}},
    {22,
     G::kLogic,
     "relay (three-way switch): y = u1 when u4 > P1, u2 when u4 = P1, u3 when u4 < P1",
     "u1, u2, u3 the values switched, u4 the control",
     {"threshold"}},
    {23, G::kArithmetic, "sine: y = sin x (x in radians)", kSum, {}},
    {24,
     G::kDelaysTables,
     "sample and hold: y = x taken every P1, held in between",
     kSum,
     {"sampling interval (time units)"}},
    {25, G::kArithmetic, "square root: y = sqrt x (x not negative)", kSum, {}},
    {26, G::kArithmetic, "sum: y = x", kSum, {}},
    {27, G::kSources, "simulation time: y = t", kNone, {}},
    {28, G::kArithmetic, "exponential: y = e^x", kSum, {}},
    {29, G::kArithmetic, "natural logarithm: y = ln x (x above 0)", kSum, {}},
    {30, G::kDynamic, "one-step (Euler) integrator: dy/dt = x", kSum, {"initial output"}},
    {31, G::kNotPresent, "analogue input: prints NOT PRESENT every step", kNone, {"not used"}},
    {32, G::kNotPresent, "analogue output: prints NOT PRESENT every step", kSum, {"not used"}},
    {33, G::kBondGraph, "resistance: y = P1 * x", kSum, {"resistance"}},
    {34, G::kBondGraph, "conductance: y = P1 * x", kSum, {"conductance"}},
    {35, G::kBondGraph, "transformer: y = P1 * x", kSum, {"modulus"}},
    {36, G::kBondGraph, "gyrator: y = P1 * x", kSum, {"modulus"}},
    {37, G::kBondGraph, "0-junction (common effort): y = x, the sum of the flows", kSum, {}},
    {38, G::kBondGraph, "1-junction (common flow): y = x, the sum of the efforts", kSum, {}},
    {39,
     G::kBondGraph,
     "modulated transformer: y = u1 * (u2 + u3 + ...)",
     "u1 the modulus, the others summed (only one input: y = 0)",
     {}},
    {40,
     G::kBondGraph,
     "modulated gyrator: y = u1 * (u2 + u3 + ...)",
     "u1 the modulus, the others summed (only one input: y = 0)",
     {}},
    {41,
     G::kBondGraph,
     "capacitance (storage element): dy/dt = x / P1",
     kSum,
     {"storage constant (capacitance)", "initial output"}},
    {42,
     G::kBondGraph,
     "mass (storage element): dy/dt = x / P1",
     kSum,
     {"storage constant (mass)", "initial output"}},
    {43,
     G::kBondGraph,
     "moment of inertia (storage element): dy/dt = x / P1",
     kSum,
     {"storage constant (moment of inertia)", "initial output"}},
    {44,
     G::kBondGraph,
     "inertance (storage element): dy/dt = x / P1",
     kSum,
     {"storage constant (inertance)", "initial output"}},
    {45,
     G::kBondGraph,
     "inductance (storage element): dy/dt = x / P1",
     kSum,
     {"storage constant (inductance)", "initial output"}},
    {46,
     G::kBondGraph,
     "spring (storage element): dy/dt = x / P1",
     kSum,
     {"storage constant (compliance)", "initial output"}},
    {47,
     G::kBondGraph,
     "differentiating capacitance: y = P1 * dx/dt, moving two thirds of the way there each step",
     kSum,
     {"factor", "initial previous input", "initial output"}},
    {48,
     G::kBondGraph,
     "differentiating mass: y = P1 * dx/dt, moving two thirds of the way there each step",
     kSum,
     {"factor", "initial previous input", "initial output"}},
    {49,
     G::kBondGraph,
     "differentiating inertia: y = P1 * dx/dt, moving two thirds of the way there each step",
     kSum,
     {"factor", "initial previous input", "initial output"}},
    {50,
     G::kBondGraph,
     "differentiating inertance: y = P1 * dx/dt, moving two thirds of the way there each step",
     kSum,
     {"factor", "initial previous input", "initial output"}},
    {51,
     G::kBondGraph,
     "differentiating inductance: y = P1 * dx/dt, moving two thirds of the way there each step",
     kSum,
     {"factor", "initial previous input", "initial output"}},
    {52,
     G::kBondGraph,
     "differentiating spring: y = P1 * dx/dt, moving two thirds of the way there each step",
     kSum,
     {"factor", "initial previous input", "initial output"}},
    {53, G::kNotPresent, "binary input: prints NOT PRESENT every step", kNone, {"not used"}},
    {54, G::kNotPresent, "binary output: prints NOT PRESENT every step", kSum, {"not used"}},
    {55, G::kArithmetic, "integer part: y = x truncated toward 0 (-32768 .. 32767)", kSum, {}},
    {56, G::kArithmetic, "signed square: y = P1 * x * |x|", kSum, {"coefficient"}},
    {57, G::kArithmetic, "signed square root: y = sign(x) * sqrt(|x| / P1)", kSum, {"divisor"}},
    {58, G::kArithmetic, "power: y = x^P1 (0 when x is 0; x not negative)", kSum, {"exponent"}},
    {59, G::kBondGraph, "flow source: y = P1 * x", kSum, {"gain"}},
    {60, G::kBondGraph, "velocity source: y = P1 * x", kSum, {"gain"}},
    {61,
     G::kDelaysTables,
     "function of another block's table: y = table of FNC block P1 at x",
     kSum,
     {"number of an FNC block"}},
    {62, G::kBondGraph, "effort source: y = P1 * x", kSum, {"gain"}},
    {63,
     G::kDelaysTables,
     "data file replay: y = column P1 of the DAT file, interpolated linearly in time",
     kNone,
     {"column (0 the time, 1 to 4 the data columns)"}},
    {64, G::kLogic, "halt: y = x; the run stops after the step in which x is negative", kSum, {}},
    {65,
     G::kLogic,
     "D flip-flop: y = D (1 or 0) at each falling edge of the clock",
     "u1 the clock, u2 D",
     {"initial output"}},
    {66,
     G::kDynamic,
     "limited one-step (Euler) integrator: dy/dt = x, y held within P2 .. P3",
     kSum,
     {"initial output", "lower limit", "upper limit"}},
    {67,
     G::kSources,
     "clock: 1 and 0 in turn, switching after every P1 / 2, starting at 1",
     kNone,
     {"period (time units)"}},
    {68, G::kLogic, "logical not-and: y = 0 when every input is above 0, else 1", kEach, {}},
    {69, G::kLogic, "logical not-or: y = 0 when any input is above 0, else 1", kEach, {}},
    {70, G::kLogic, "exclusive or: y = 1 when an odd number of inputs is not 0, else 0", kEach, {}},
    {71, G::kLogic, "inverter: y = 1 when u1 is 0, else 0", kFirst, {}},
    {72,
     G::kDynamic,
     "differentiator: y = dx/dt, moving two thirds of the way there each step",
     kSum,
     {"initial previous input", "initial output"}},
    {73,
     G::kLogic,
     "JK flip-flop: at each falling edge of the clock y = 1 (J), 0 (K), toggles (J and K) or "
     "holds",
     "u1 the clock, u2 J, u3 K",
     {"initial output"}},
};

}  // namespace

// The strings match the catalogue::BlockGroup overload in block_groups.cpp, so both sets of
// sections read alike. Each of the seven enumerators in the header has a case.
std::string_view group_title(BlockGroup group) {
  switch (group) {
    case G::kSources:
      return "Sources";
    case G::kArithmetic:
      return "Arithmetic and functions";
    case G::kDynamic:
      return "Dynamic blocks";
    case G::kDelaysTables:
      return "Delays, sampling and tables";
    case G::kLogic:
      return "Logic, switches and flip-flops";
    case G::kBondGraph:
      return "Bond-graph elements";
    case G::kNotPresent:
      return "Input and output (not present in this version)";
  }
  // Reached only for a value outside the seven enumerators, such as an integer cast to BlockGroup;
  // the caller then gets an empty title and no exception is thrown.
  return {};
}

// The array converts implicitly to a span of all 73 entries. The span points into static storage,
// so it stays valid for the whole program.
std::span<const BlockDoc> block_docs() {
  return kDocs;
}

}  // namespace korvel::docs
