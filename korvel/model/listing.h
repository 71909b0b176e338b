#pragma once

#include <cstdint>
#include <string_view>

#include "korvel/model/model_store.h"

namespace korvel {

class TextIo;

// What the full listing's heading shows besides the model.
struct ListingHeading {
  std::string_view model_file_name;  // empty when no model file was used
  int month = 0;
  int day = 0;
  int year = 0;
};

// All texts go through the string output, so they follow the printer switch.

// The structure line of one block (with its FNC table or further parameters).
void print_structure_line(TextIo& io, ModelStore& store, std::uint32_t offset);

// The points of an FNC table, one line each: number, X, Y.
void print_function_table(TextIo& io, RecordView block, int parameters);

// The blocks numbered `from` to `to`, in number order.
void print_block_range(TextIo& io, ModelStore& store, int from, int to);

// One line per non-empty plot entry.
void print_plot_entries(TextIo& io, const ModelStore& store);

// TT and TB.
void print_timing_data(TextIo& io, const ModelStore& store);
void print_plot_blocks(TextIo& io, const ModelStore& store);

// The full listing's heading: model file, date, title, timing, plot entries.
void print_listing_heading(TextIo& io, const ModelStore& store, const ListingHeading& heading);

// "MODEL:" and the blocks of the range (the listing's body).
void print_model_body(TextIo& io, ModelStore& store, int from, int to);

// The block number range after a listing command's ':'. `text` starts right
// after the ':' and ends with the line's carriage return. Both numbers may be
// given; with one, the range runs from it to the last block number.
struct BlockRange {
  int from = 1;
  int to = kMaxBlockNumber;
};
std::optional<BlockRange> read_block_range(std::string_view text);

}  // namespace korvel
