/*
 * Checks a model before a run and reads the typed output interval. prepare_run first refuses an
 * unsorted model with its own messages. It then calls open_dat_file when any record is of the DAT
 * type, and finally reads the interval. The run's interval and counter change only when every
 * check passes. refuse_command is the shared reply for a refused command.
 */
#include "korvel/shell/run_preparation.h"

#include <cstdint>
#include <optional>

#include "korvel/model/catalogue.h"
#include "korvel/shell/file_dialogues.h"
#include "korvel/shell/program.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

// Walks block_count records in store order, from first_record through next_record, and stops at
// the first DAT record it meets.
bool has_data_file_block(const ModelStore& model) {
  std::uint32_t offset = ModelStore::first_record();
  for (int i = 0; i < model.block_count(); ++i) {
    if (model.image()[offset + record_offset::kType] == catalogue::kDat) return true;
    offset = model.next_record(offset);
  }
  return false;
}

// The interval typed after ':' in the third or fourth place: 0 when there is
// no ':', nothing when the number cannot be read.
std::optional<std::int16_t> typed_interval(const ShellState& shell) {
  const std::size_t typed = shell.typed_length();
  // Index 2 is tried before index 3, so "SN:5" plus RETURN reads 5 from index 3, and a colon at 2
  // wins over one at 3.
  for (std::size_t colon : {std::size_t{2}, std::size_t{3}}) {
    if (typed > colon && shell.command_char(colon) == ':') {
      const auto field = read_integer(shell.command_line, colon + 1);
      // An unreadable number ends the search at once instead of trying the next colon position.
      if (!field) return std::nullopt;
      return field->value;
    }
  }
  return std::int16_t{0};
}

}  // namespace

bool prepare_run(Program& program) {
  if (!program.model.sorted()) {
    program.text.printer_off();
    program.text.message("\r\n\nCANNOT CALCULATE UNSORTED MODEL\r\n\n");
    program.text.message("CHANGE STRUCTURE\r\n");
    return false;
  }
  // open_dat_file has already been called when an unreadable interval refuses the run below.
  if (has_data_file_block(program.model)) open_dat_file(program);
  const auto interval = typed_interval(program.shell);
  // No message is printed here; the caller prints the refusal.
  if (!interval) {
    program.text.printer_off();
    return false;
  }
  program.run.output_interval = *interval;
  program.run.interval_counter = 0;
  return true;
}

void refuse_command(Program& program) {
  program.text.printer_off();
  program.text.message("\r\nILLEGAL COMMAND, TRY AGAIN\r\n");
}

}  // namespace korvel
