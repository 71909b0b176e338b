/*
 * Runs the structure phase. Each line is a sub-command chosen by its first letter, a block line
 * that adds, replaces, shows or deletes one block, or an empty line that starts sorting. The phase
 * ends only when sorting succeeds or on E. New records are built in the store's free area and then
 * added with add_built_record; repeat_range adds its copies the same way.
 */
#include "korvel/model/editor.h"

#include <cstring>

#include "korvel/model/block_line.h"
#include "korvel/model/listing.h"
#include "korvel/model/sorting.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

char folded(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr std::string_view kSubCommandHelp =
    "\r\n\n\nAVAILABLE SUB-COMMANDS\r\n\n"
    " H     PRINT THIS TEXT\r\n"
    " R     REPEAT A RANGE OF BLOCKS\r\n"
    " L     LIST THE MODEL STRUCTURE\r\n"
    " LP    MODEL STRUCTURE ON PRINTER\r\n"
    " E     EXIT TO COMMAND MODE WITHOUT SORTING\r\n\n";

}  // namespace

ModelEditor::StructureExit ModelEditor::structure_phase() {
  for (;;) {
    io_.message(kEditorPrompt);
    std::string line = read_line();
    if (line == "\r") {
      // If sorting does not succeed the phase goes on, so the model can be corrected.
      if (sort_model(store_, io_) == SortOutcome::kSorted) return StructureExit::kSorted;
      continue;
    }
    StructureExit exit = StructureExit::kSorted;
    if (structure_sub_command(line, exit)) {
      if (exit == StructureExit::kAbandoned) return exit;
      continue;
    }
    structure_block_line(line);
  }
}

bool ModelEditor::structure_sub_command(std::string_view line, StructureExit& exit) {
  // Only the first character decides, in either case, so any line starting with H, R, L or E is a
  // sub-command; block lines start with a number and never collide.
  switch (folded(line[0])) {
    case 'H':
      io_.message(kSubCommandHelp);
      return true;
    case 'R':
      repeat_range();
      return true;
    case 'L':
      list_sub_command(line);
      return true;
    case 'E':
      // Leaving with E marks the model unsorted.
      store_.set_sorted(false);
      exit = StructureExit::kAbandoned;
      return true;
    default:
      return false;
  }
}

void ModelEditor::list_sub_command(std::string_view line) {
  BlockRange range;
  std::size_t colon = line.find(':');
  // A colon in place 1 or 2 admits both "L:" and "LP:", with the block range after it.
  if (colon == 1 || colon == 2) {
    auto typed = read_block_range(line.substr(colon + 1));
    if (!typed) {
      error();
      return;
    }
    range = *typed;
  }
  // The printer is used only when the second character is an upper-case 'P'.
  const bool printer = line.size() > 2 && line[1] == 'P';
  if (printer) io_.printer_on();
  print_model_body(io_, store_, range.from, range.to);
  // The printer is switched off after every listing, whether or not it was switched on.
  io_.printer_off();
}

void ModelEditor::structure_block_line(std::string_view line) {
  auto number = read_integer(line, 0);
  if (!number || number->value < 1 || number->value > kMaxBlockNumber) {
    error();
    return;
  }
  const std::size_t pos = number->next;
  const char terminator = line[pos - 1];
  // A number alone shows that block if it exists and prints nothing otherwise.
  if (terminator == '\r') {
    if (auto found = store_.find(number->value)) {
      io_.out("\r\n");
      print_structure_line(io_, store_, found->offset);
    }
    return;
  }
  if (terminator != ',') {
    error();
    return;
  }
  // ",D" (either case) right before the line's end deletes the block.
  if (pos + 1 < line.size() && folded(line[pos]) == 'D' && line[pos + 1] == '\r') {
    // Deleting a block that is not there changes nothing and says nothing.
    static_cast<void>(store_.delete_block(number->value));
    return;
  }
  auto block = parse_block_line(number->value, line, pos);
  if (!block) {
    error();
    return;
  }
  const std::uint32_t length = record_length(*block);
  // build_record writes length bytes at the free area, so the room is checked before anything is
  // written.
  if (store_.end_of_records() + length > store_.store_top()) {
    io_.message(kTooMuchDataMessage);
    return;
  }
  build_record(*block, store_.free_area());
  // add_record checks the room again and reports a full store itself.
  static_cast<void>(add_record(length));  // a full store has been told already
}

// Adds the record built in the free area; false (after the message) when the
// store is full.
bool ModelEditor::add_record(std::uint32_t length) {
  // Any outcome of add_built_record other than kAdded is reported with the same too-much-data
  // message.
  if (store_.end_of_records() + length > store_.store_top() ||
      store_.add_built_record() != AddOutcome::kAdded) {
    io_.message(kTooMuchDataMessage);
    return false;
  }
  return true;
}

// Asks again until the line starts with a number in 1..kMaxBlockNumber.
int ModelEditor::ask_block_number(std::string_view prompt) {
  for (;;) {
    io_.message(prompt);
    std::string line = read_line();
    auto number = read_integer(line, 0);
    if (number && number->value >= 1 && number->value <= kMaxBlockNumber) return number->value;
    error();
  }
}

// Copies the blocks first..last to start..; inputs inside the original range
// follow the copy, inputs from outside keep their source.
void ModelEditor::repeat_range() {
  io_.message(
      "\r\n\nREPEAT A RANGE OF BLOCKS\r\n\n"
      "WARNING: ANY BLOCK ALREADY PRESENT IN THE COPY RANGE WILL BE DELETED!\r\n");
  const int first = ask_block_number("\r\nTYPE FIRST BLOCKNUMBER OF ORIGINAL RANGE: ");
  const int last = ask_block_number("\r\nTYPE LAST BLOCKNUMBER OF ORIGINAL RANGE: ");
  int start = 0;
  for (;;) {
    start = ask_block_number("\r\nTYPE FIRST BLOCKNUMBER OF COPY RANGE: ");
    // Copies numbered beyond 9999 could never be reached again: refused.
    if (first > last || start + (last - first) <= kMaxBlockNumber) break;
    error();
  }
  // Numbers missing from the original range are skipped, but each copy keeps its distance from
  // first: block n becomes start + (n - first).
  for (int n = first; n <= last; ++n) {
    auto found = store_.find(static_cast<std::int16_t>(n));
    if (!found) continue;
    // The record's length is the distance to the next record, so the whole record, comment
    // included, is copied.
    const std::uint32_t length = store_.next_record(found->offset) - found->offset;
    if (store_.end_of_records() + length > store_.store_top()) {
      io_.message(kTooMuchDataMessage);
      return;
    }
    std::uint8_t* copy = store_.free_area();
    std::memmove(copy, store_.image() + found->offset, length);
    RecordView block(copy, catalogue::header_size(copy[record_offset::kType]));
    // The block number is the record's first word.
    store_i16(copy, static_cast<std::int16_t>(start + (n - first)));
    for (int k = 0; k < block.input_count(); ++k) {
      const std::int16_t input = block.input(k);
      const int magnitude = input < 0 ? -input : input;
      // With first 10, last 20 and start 100, input -15 becomes -105, while input 30 is left as it
      // is.
      if (magnitude < first || magnitude > last) continue;
      const int moved = magnitude - first + start;
      store_i16(block.inputs() + 2 * k, static_cast<std::int16_t>(input < 0 ? -moved : moved));
    }
    // Copying stops when the store is full; copies added before that are kept.
    if (!add_record(length)) return;
  }
}

}  // namespace korvel
