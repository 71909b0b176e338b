/*
 * Carries out the commands the shell handles itself, each touching only the shell state, the text
 * output or the printer switch.
 */
#include "korvel/shell/shell_commands.h"

#include "korvel/shell/program.h"
#include "korvel/text/text_io.h"

namespace korvel {

void leave_program(Program& program) {
  program.text.message("\r\nLEAVE KORVEL, ARE YOU SURE?(Y/N):");
  program.shell.command_line = program.text.read_line(kCommandLineMax);
  // Only a first character of Y or y ends the program; any other answer, an empty line included,
  // keeps the current mode.
  if (reduced(program.shell.command_char(0)) == 'Y') program.shell.mode = ShellMode::kEnd;
}

void return_to_start_menu(Program& program) {
  program.shell.mode = ShellMode::kStartMenu;
}

void form_feed(Program& program) {
  // The printer switch is on only around the line feed and form feed and is off afterwards.
  program.text.printer_on();
  program.text.out("\n\f");
  program.text.printer_off();
}

void not_present_yet(Program& program) {
  program.text.message("\r\nNOT PRESENT YET\r\n");
}

void toggle_dot_display(Program& program) {
  program.shell.dot_display = !program.shell.dot_display;
}

}  // namespace korvel
