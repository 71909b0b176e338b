/*
 * Gives the section title printed in the block reference for each catalogue block group, the same
 * seven titles as in block_reference.cpp; a value that no case names gets an empty view.
 */
#include "tools/block_groups.h"

namespace korvel::docs {

using G = catalogue::BlockGroup;

std::string_view group_title(G group) {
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
  return {};
}

}  // namespace korvel::docs
