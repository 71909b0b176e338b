#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvel::catalogue {

// How a reader looks for a block: the sections of the block reference.
enum class BlockGroup : std::uint8_t {
  kSources,
  kArithmetic,
  kDynamic,
  kDelaysTables,
  kLogic,
  kBondGraph,
  kNotPresent,
};

// A parameter as the reference and a diagram show it: a short name to label
// it with, and what the reference adds after the name (units, range).
struct Parameter {
  constexpr Parameter() = default;
  constexpr Parameter(std::string_view short_name, std::string_view more = {})
      : name(short_name), detail(more) {}
  std::string_view name;
  std::string_view detail;
};

// Where the I command puts a history block's last values: its output into
// parameter P`output`, its state (the second real of the work area) into
// P`state`. 0 names no parameter.
struct InitialCopy {
  std::uint8_t output = 0;
  std::uint8_t state = 0;
};

// Everything the program knows about one block type. The two attribute bytes
// are the catalogue's own record of the layout, and the only one:
//   first byte:  bits 0-5 header size H in words, bit 7 history block
//   second byte: bits 0-2 parameter count, bits 3-5 minimum input count
//                (0: the type takes no inputs at all)
// The type's code is its row's place in the catalogue.
struct BlockType {
  std::string_view name;  // three characters, shorter names padded with blanks
  std::uint8_t first_attribute = 0;
  std::uint8_t second_attribute = 0;
  InitialCopy initial{};  // history blocks only
  // The reference: the group it is listed in, what it computes, what its
  // inputs mean and its parameters in order (FNC: one entry for its table).
  BlockGroup group = BlockGroup::kNotPresent;
  std::string_view computes;
  std::string_view inputs;
  std::array<Parameter, 6> parameters{};
  // The short name of each input that has a role of its own (a flip-flop's
  // clock, a division's divisor), which a diagram writes at its arrowhead;
  // empty for inputs that are summed or alike.
  std::array<std::string_view, 4> roles{};
  // The output changes only at events (a clock edge, a sampling instant, a
  // logic input crossing): a plot draws it as steps, not ramps.
  bool output_at_events = false;
  // The textbook words a reader may look the type up by ("dead time" for
  // DEL), which the reference shows and the page's search finds.
  std::array<std::string_view, 4> known_as{};

  constexpr bool history() const { return (first_attribute & 0x80) != 0; }
  constexpr int header_words() const { return first_attribute & 0x3F; }
  // FNC: not used, its table has 2 x NPAR.
  constexpr int parameter_count() const { return second_attribute & 0x07; }
  constexpr int min_inputs() const { return (second_attribute >> 3) & 0x07; }

  // The name as it is typed, without its padding.
  constexpr std::string_view typed_name() const {
    std::string_view n = name;
    while (n.size() > 1 && n.back() == ' ') n.remove_suffix(1);
    return n;
  }
};

// What the inputs of most types mean.
inline constexpr std::string_view kSummed = "summed into x";
inline constexpr std::string_view kFirstOnly = "the first input only";
inline constexpr std::string_view kEachInOrder = "each taken on its own, in order";
inline constexpr std::string_view kNoInputs = "none";

}  // namespace korvel::catalogue
