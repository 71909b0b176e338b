/*
 * Empties the model store, then repeats the input-source menu until keyboard input, a model file
 * load or N succeeds, and afterwards sends the shell to the command loop. Each pass clears the
 * screen, reprints the banner and the menu, resets the noise mode to restart and reports unsaved
 * work before it reads a choice.
 */
#include "korvel/shell/start_menu.h"

#include "korvel/shell/model_commands.h"
#include "korvel/shell/model_files.h"
#include "korvel/shell/model_keeping.h"
#include "korvel/shell/program.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

constexpr const char* kBanner = "\r\n\n*****  KORVEL   IBM   PC  version 84-12  *****\r\n\n\n";
constexpr const char* kMenu =
    "\r\nINPUT FROM ?\r\n\n"
    "K = MODEL INPUT WITH KEYBOARD\r\n"
    "F = PREVIOUSLY FILED MODEL FROM DISK\r\n"
    "N = TO CONTINUE WITH NO MODEL OR PRESENT MODEL\r\n?:";

// One pass of the menu: true when a choice succeeded.
bool choose_model_source(Program& program) {
  program.machine.console.clear_screen();
  program.text.message(kBanner);
  program.text.message(kMenu);
  // Reset on every pass, so an NP setting does not survive a visit to the menu.
  program.run.noise_mode = sim::NoiseMode::kRestart;
  tell_unsaved_model(program);
  program.shell.command_line = program.text.read_line(kCommandLineMax);
  switch (reduced(program.shell.command_char(0))) {
    case 'K':
      program.text.message("\r\n\nKEYBOARD MODEL INPUT\r\n\n");
      program.shell.nothing_calculated = true;
      keyboard_model_input(program);
      return true;
    case 'F':
      program.text.message("\r\n\nMODEL FILE INPUT FROM FLOPPY DISK\r\n\n");
      program.shell.nothing_calculated = true;
      // A failed load returns false and the menu is shown again, while keyboard input counts as
      // success whatever it did.
      return load_model_file(program);
    case 'N':
      return true;
    // Any other first character, an empty line included, also repeats the menu.
    default:
      return false;
  }
}

}  // namespace

void start_up(Program& program) {
  program.text.message("\r\n\n");
  program.machine.console.set_text_mode();
  program.machine.console.set_cursor(0, 0);
  program.model.clear();
  // The empty store is marked unsorted, so prepare_run refuses a run until the model is marked
  // sorted again.
  program.model.set_sorted(false);
  program.shell.mode = ShellMode::kStartMenu;
}

void start_menu(Program& program) {
  while (!choose_model_source(program)) {
  }
  program.shell.mode = ShellMode::kCommandLoop;
}

}  // namespace korvel
