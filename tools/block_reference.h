#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace korvel::docs {

// How a reader looks for a block: the sections of the block reference, in
// the order they are printed.
enum class BlockGroup : std::uint8_t {
  kSources,
  kArithmetic,
  kDynamic,
  kDelaysTables,
  kLogic,
  kBondGraph,
  kNotPresent,
};

inline constexpr std::array<BlockGroup, 7> kBlockGroups{
    BlockGroup::kSources,      BlockGroup::kArithmetic, BlockGroup::kDynamic,
    BlockGroup::kDelaysTables, BlockGroup::kLogic,      BlockGroup::kBondGraph,
    BlockGroup::kNotPresent,
};

std::string_view group_title(BlockGroup group);

// What the catalogue does not hold about a type: its group, what it
// computes, what its inputs mean and the meaning of each parameter in
// order. The names, input counts and parameter counts come from the
// catalogue itself.
struct BlockDoc {
  std::uint8_t code;
  BlockGroup group;
  std::string_view computes;
  std::string_view inputs;
  std::array<std::string_view, 6> parameters;
};

// One entry per type code, in type-code order.
std::span<const BlockDoc> block_docs();

}  // namespace korvel::docs
