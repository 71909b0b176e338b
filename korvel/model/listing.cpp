/*
 * Prints parts of a model through TextIo: structure lines, function tables, plot entries, timing
 * data and the listing heading. A structure line shows the first parameter's column (or blanks),
 * the block number, the type name, up to three inputs and the comment. Further inputs follow on
 * indented lines, then the remaining parameters one per line. print_block_range visits block
 * numbers in rising order, looking each one up in the store.
 */
#include "korvel/model/listing.h"

#include <algorithm>

#include "korvel/text/number_entry.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

constexpr std::string_view kNewLine = "\r\n";
// Fills the first-parameter column when no single parameter is shown there.
constexpr std::string_view kNoParameter = "              ";             // 14 blanks
constexpr std::string_view kInputIndent = "                         ";  // 25 blanks
constexpr std::string_view kEmptyInputColumn = "       ";
constexpr int kInputsPerLine = 3;

// The comment goes after the third input column, with missing inputs padded; later inputs wrap
// every three, so 7 inputs print as 3, 3 and 1.
void print_inputs_and_comment(TextIo& io, RecordView block, std::string_view comment) {
  const int count = block.input_count();
  const int first_line = std::min(count, kInputsPerLine);
  for (int k = 0; k < first_line; ++k) print_integer(io, block.input(k));
  if (!comment.empty()) {
    for (int k = first_line; k < kInputsPerLine; ++k) io.out(kEmptyInputColumn);
    io.out(" ");
    io.out(comment);
  }
  for (int k = kInputsPerLine; k < count; ++k) {
    if (k % kInputsPerLine == 0) {
      io.out(kNewLine);
      io.out(kInputIndent);
    }
    print_integer(io, block.input(k));
  }
  io.out(kNewLine);
}

}  // namespace

void print_function_table(TextIo& io, RecordView block, int parameters) {
  // Each point prints its number from 1, then its X and its Y.
  for (int point = 0; point < parameters / 2; ++point) {
    print_integer(io, static_cast<std::int16_t>(point + 1));
    print_real(io, block.parameter(2 * point));
    print_real(io, block.parameter(2 * point + 1));
    io.out(kNewLine);
  }
}

void print_structure_line(TextIo& io, ModelStore& store, std::uint32_t offset) {
  RecordView block = store.record(offset);
  const int parameters = store.parameter_count(offset);
  const bool fnc = block.type() == catalogue::kFnc;
  // FNC shows no first parameter here because its whole table is printed below the line.
  if (parameters == 0 || fnc) {
    io.out(kNoParameter);
  } else {
    print_real(io, block.parameter(0));
  }
  print_integer(io, block.number());
  io.out(catalogue::name_of(block.type()));
  io.out(" ");
  print_inputs_and_comment(io, block, store.comment(offset));
  if (fnc) {
    print_function_table(io, block, parameters);
    return;
  }
  // Parameter 0 is already in the leading column, so the rest start at 1.
  for (int k = 1; k < parameters; ++k) {
    print_real(io, block.parameter(k));
    io.out(kNewLine);
  }
}

void print_block_range(TextIo& io, ModelStore& store, int from, int to) {
  const int total = store.block_count();
  int listed = 0;
  // The scan stops once as many blocks as the store holds have been printed, and n stays within
  // the int16 range for the cast.
  for (int n = std::max(from, 1); n <= to && listed < total && n <= 32767; ++n) {
    auto found = store.find(static_cast<std::int16_t>(n));
    if (!found) continue;
    print_structure_line(io, store, found->offset);
    ++listed;
  }
}

void print_plot_entries(TextIo& io, const ModelStore& store) {
  for (int e = 0; e < kPlotEntryCount; ++e) {
    PlotEntry entry = store.plot_entry(e);
    // Entries whose block number is kEmptyPlotEntry are not printed.
    if (entry.block == kEmptyPlotEntry) continue;
    print_integer(io, entry.block);
    print_real(io, entry.minimum);
    print_real(io, entry.maximum);
    io.out(kNewLine);
  }
}

void print_timing_data(TextIo& io, const ModelStore& store) {
  io.out("\r\n\nTIMING DATA\r\nFORMAT: DELTA,FINAL TIME\r\n");
  io.out(kNewLine);
  print_real(io, store.delta());
  print_real(io, store.final_time());
  io.out(kNewLine);
}

void print_plot_blocks(TextIo& io, const ModelStore& store) {
  io.out("\r\n\nPLOTBLOCKS AND RANGES\r\nFORMAT: BLOCKNBR,PLOT-MINIMUM,PLOT-MAXIMUM\r\n");
  print_plot_entries(io, store);
}

void print_listing_heading(TextIo& io, const ModelStore& store, const ListingHeading& heading) {
  io.out("\r\n\n\nMODEL-FILE: ");
  io.out(heading.model_file_name);
  io.out(kNewLine);
  io.out("\rDATE:   ");
  // Month, day and year print as integers, in that order.
  print_integer(io, static_cast<std::int16_t>(heading.month));
  print_integer(io, static_cast<std::int16_t>(heading.day));
  print_integer(io, static_cast<std::int16_t>(heading.year));
  io.out(kNewLine);
  io.out("\r\nKORVEL   ***IBM-PC***\r\nMODEL LISTING\r\n");
  io.out("\r\nTIMING:");
  print_real(io, store.delta());
  print_real(io, store.final_time());
  io.out("\r\nPLOTBLOCKS AND RANGES\r\n");
  print_plot_entries(io, store);
}

void print_model_body(TextIo& io, ModelStore& store, int from, int to) {
  io.out("\r\n\nMODEL:\r\n");
  print_block_range(io, store, from, to);
}

std::optional<BlockRange> read_block_range(std::string_view text) {
  auto first = read_integer(text, 0);
  if (!first) return std::nullopt;
  BlockRange range;
  range.from = first->value;
  // One number: the range runs on to the last block number.
  if (first->next == 0 || first->next > text.size() || text[first->next - 1] == '\r') return range;
  auto second = read_integer(text, first->next);
  // If the second number cannot be read, the whole range fails and not just its end.
  if (!second) return std::nullopt;
  range.to = second->value;
  return range;
}

}  // namespace korvel
