#pragma once

#include "korvel/model/model_store.h"

namespace korvel {

class TextIo;

enum class SortOutcome : std::uint8_t {
  kSorted,
  kUndefinedInputs,
  kAlgebraicLoop,  // also the empty model
  kNoRoom,         // the execution order list would pass the store top
};

// Puts the blocks into execution order: history blocks first in store order,
// then the others in the order in which passes over the store reach them, a
// block being placed once all its inputs are. Writes the execution order list
// into the free area and sets the sorted flag; on failure prints the messages
// through the string output and clears the flag. Outputs are left untouched.
SortOutcome sort_model(ModelStore& store, TextIo& io);

inline constexpr const char* kUndefinedInputsMessage = "\r\nUNDEFINED INPUT BLOCKS\r\n";
inline constexpr const char* kAlgebraicLoopMessage =
    "\r\nALGEBRAIC LOOP\r\nNEXT BLOCKS COULD NOT BE SORTED\r\n";
inline constexpr const char* kChangeStructureMessage = "\r\nCHANGE STRUCTURE\r\n";

}  // namespace korvel
