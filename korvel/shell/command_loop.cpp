/*
 * Drives the shell: after start-up, run_shell calls the start menu or the command loop as the
 * shell mode says, and once the mode is kEnd it flushes the console and returns 0.
 */
#include "korvel/shell/command_loop.h"

#include "korvel/shell/command_table.h"
#include "korvel/shell/file_dialogues.h"
#include "korvel/shell/model_keeping.h"
#include "korvel/shell/program.h"
#include "korvel/shell/run_preparation.h"
#include "korvel/shell/start_menu.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

void command_loop(Program& program) {
  // The loop ends once the mode is changed away from kCommandLoop, and run_shell then picks the
  // next step.
  while (program.shell.mode == ShellMode::kCommandLoop) {
    // A handler that failed half-way must not leave later output on the printer.
    program.text.printer_off();
    // A pending command line is run as it stands, with no prompt and no read; the flag is cleared
    // first so that line runs only once.
    if (program.shell.command_pending) {
      program.shell.command_pending = false;
    } else {
      program.text.message("\r\n\n\nGIVE COMMAND(H=HELP): ");
      close_dat_file(program);
      tell_unsaved_model(program);
      program.shell.command_line = program.text.read_line(kCommandLineMax);
    }
    execute_command(program);
  }
}

}  // namespace

void execute_command(Program& program) {
  const Command* command = find_command(program.shell.command_line);
  if (command == nullptr) {
    refuse_command(program);
    return;
  }
  command->handler(program);
}

int run_program(Program& program) {
  start_up(program);
  return run_shell(program);
}

int run_shell(Program& program) {
  for (;;) {
    switch (program.shell.mode) {
      case ShellMode::kStartMenu:
        start_menu(program);
        break;
      case ShellMode::kCommandLoop:
        command_loop(program);
        break;
      case ShellMode::kEnd:
        program.machine.console.flush();
        return 0;
    }
  }
}

}  // namespace korvel
