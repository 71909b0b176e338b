/*
 * Runs the V and VP dialogue. After the title it either reports that nothing has been calculated,
 * or it keeps reading block numbers and prints each number with its last output until an empty
 * line. VP turns the printer switch on and writes the title before the shared dialogue starts.
 * Both commands leave the switch off.
 */
#include "korvel/shell/value_display.h"

#include <cstdint>
#include <optional>

#include "korvel/shell/program.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

constexpr const char* kTitle = "\r\nLAST CALCULATED BLOCK OUTPUT\r\n";

// Number and value of one answer: 0 is the simulation time; a block is shown
// by its stored (unsigned) number. Nothing when the block is absent.
struct ShownValue {
  std::int16_t number;
  Real value;
};
std::optional<ShownValue> value_of(Program& program, std::int16_t number) {
  // Number 0 is never looked up in the store; it always gives the current simulation time.
  if (number == 0) return ShownValue{0, program.run.time};
  const auto found = program.model.find(number);
  if (!found) return std::nullopt;
  const RecordView record = program.model.record(found->offset);
  // The number shown comes from the record, not from the typed field.
  return ShownValue{record.number(), record.output()};
}

// The dialogue after the title, until an empty line.
void ask_block_numbers(Program& program) {
  TextIo& text = program.text;
  text.message("TYPE BLOCKNUMBER\r\n");
  for (;;) {
    text.message("\r\n:");
    program.shell.command_line = text.read_line(kCommandLineMax);
    // Only an empty line, the carriage return alone, ends the dialogue; bad or absent numbers just
    // prompt again.
    if (program.shell.typed_length() == 0) return;
    const auto field = read_integer(program.shell.command_line, 0);
    if (!field) {
      text.message("\r\nILLEGAL BLOCKNUMBER\r\n");
      continue;
    }
    const auto shown = value_of(program, field->value);
    if (!shown) {
      text.message("\r\nBLOCK NOT PRESENT\r\n");
      continue;
    }
    // The extra line break goes out only while the printer switch is off.
    if (!text.printer_switch()) text.out("\r\n");
    print_integer(text, shown->number);
    print_real(text, shown->value);
    text.out("\r\n");
  }
}

void value_display(Program& program) {
  program.text.message(kTitle);
  if (program.shell.nothing_calculated) {
    program.text.message("\r\nNOTHING CALCULATED YET!\r\n");
  } else {
    ask_block_numbers(program);
  }
  // Turned off on both paths, the NOTHING CALCULATED YET case included, so VP never leaves the
  // printer switch on.
  program.text.printer_off();
}

}  // namespace

void show_values(Program& program) {
  value_display(program);
}

void print_values(Program& program) {
  program.text.printer_on();
  program.text.out(kTitle);
  value_display(program);
}

}  // namespace korvel
