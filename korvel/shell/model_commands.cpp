/*
 * Implements the model commands by printing each command's heading, choosing screen or printer,
 * and handing the work to the model editor, the listing printers and the model store. The printer
 * is switched on by the LP handler, or for TT, TB and TS by a third command character of 'P'.
 * Every listing path switches it off before returning, error paths included. full_listing serves
 * L, LP and their range forms; the caller gives the column where a ':' may stand, which is one
 * further right for LP than for L.
 */
#include "korvel/shell/model_commands.h"

#include "korvel/model/editor.h"
#include "korvel/model/listing.h"
#include "korvel/shell/program.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

constexpr const char* kIllegalCommand = "\r\nILLEGAL COMMAND, TRY AGAIN\r\n";

ModelEditor editor(Program& program) {
  return ModelEditor(program.model, program.text);
}

// TT, TB and TS use the printer when the command's third character is 'P'.
void printer_if_asked(Program& program) {
  // Any third character other than 'P' leaves the printer as it was.
  if (reduced(program.shell.command_char(2)) == 'P') program.text.printer_on();
}

// L and LP: the heading, then the blocks of the range typed after the ':'
// at `colon` (1 to 9999 without one).
void full_listing(Program& program, std::size_t colon) {
  TextIo& io = program.text;
  // With no blocks, only the message is written, without a heading.
  if (program.model.block_count() == 0) {
    io.message("\r\nNO MODEL\r\n");
    io.printer_off();
    return;
  }
  // The heading carries the model file name and today's date from the machine's calendar.
  platform::Date date = program.machine.calendar.today();
  print_listing_heading(io, program.model,
                        {program.shell.model_file_name, date.month, date.day, date.year});
  BlockRange range;
  // Example: for "LP:3,7" the colon is at 2, so "3,7" is parsed; for "L:3,7" it is at 1. Without a
  // colon the default range of BlockRange stands.
  if (program.shell.command_char(colon) == ':') {
    auto typed = read_block_range(std::string_view(program.shell.command_line).substr(colon + 1));
    if (!typed) {
      // The printer is switched off before the error message, after the heading has already been
      // written.
      io.printer_off();
      io.message(kIllegalCommand);
      return;
    }
    range = *typed;
  }
  print_model_body(io, program.model, range.from, range.to);
  io.printer_off();
}

}  // namespace

void change_structure(Program& program) {
  program.text.message("\r\n\n\nCHANGE STRUCTURE\r\n");
  // Set before the editor runs, so it holds even when the structure phase makes no change.
  program.shell.nothing_calculated = true;
  ModelEditor e = editor(program);
  e.print_structure_format();
  e.structure_phase();
}

void change_parameters(Program& program) {
  program.text.message("\r\n\n\nCHANGE PARAMETERS\r\n");
  editor(program).parameter_phase();
}

void change_plot_blocks(Program& program) {
  program.text.message("\r\n\n\nCHANGE PLOTBLOCKS AND RANGES\r\n");
  editor(program).plot_phase(ModelEditor::PlotMode::kChange);
}

void change_timing(Program& program) {
  program.text.message("\r\n\n\nCHANGE TIMING\r\n");
  editor(program).timing_phase();
}

void copy_initial_conditions(Program& program) {
  program.model.copy_outputs_to_initial_conditions();
}

void list_model(Program& program) {
  // L and L:n,m share this body; the ':' test at column 1 tells the two apart.
  full_listing(program, 1);
}

void list_model_on_printer(Program& program) {
  program.text.printer_on();
  full_listing(program, 2);
}

void list_model_range(Program& program) {
  full_listing(program, 1);
}

void type_timing(Program& program) {
  printer_if_asked(program);
  print_timing_data(program.text, program.model);
  program.text.printer_off();
}

void type_plot_blocks(Program& program) {
  printer_if_asked(program);
  print_plot_blocks(program.text, program.model);
  program.text.printer_off();
}

void type_structure(Program& program) {
  TextIo& io = program.text;
  printer_if_asked(program);
  io.message("\r\nOUTPUT OF STRUCTURE LINE\r\nTYPE BLOCKNUMBER\r\n");
  for (;;) {
    io.message("\r\n:");
    program.shell.command_line = io.read_line(kCommandLineMax);
    // The whole typed line is read as the block number, starting at its first character.
    auto number = read_integer(program.shell.command_line, 0);
    if (!number) {
      io.message("\r\nILLEGAL BLOCKNUMBER\r\n");
      continue;
    }
    // A block number of 0 ends the dialogue; any other number is looked up in the model.
    if (number->value == 0) break;
    io.out("\r\n");
    if (auto found = program.model.find(number->value)) {
      // The structure line is printed from the record offset that find returns.
      print_structure_line(io, program.model, found->offset);
    } else {
      io.message("\r\nBLOCK NOT PRESENT\r\n");
    }
  }
  // The printer is switched off only here, after the 0 that ends the loop.
  io.printer_off();
}

void keyboard_model_input(Program& program) {
  editor(program).keyboard_model_input();
}

}  // namespace korvel
