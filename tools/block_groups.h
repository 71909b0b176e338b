#pragma once

#include <array>
#include <string_view>

#include "korvel/model/block_type.h"

namespace korvel::docs {

// The sections of the block reference, in the order they are printed.
inline constexpr std::array<catalogue::BlockGroup, 7> kBlockGroups{
    catalogue::BlockGroup::kSources,    catalogue::BlockGroup::kArithmetic,
    catalogue::BlockGroup::kDynamic,    catalogue::BlockGroup::kDelaysTables,
    catalogue::BlockGroup::kLogic,      catalogue::BlockGroup::kBondGraph,
    catalogue::BlockGroup::kNotPresent,
};

std::string_view group_title(catalogue::BlockGroup group);

}  // namespace korvel::docs
