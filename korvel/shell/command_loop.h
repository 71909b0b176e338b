#pragma once

namespace korvel {

struct Program;

// Start-up, then the start menu and the command loop until the program is
// left with A. Returns the exit code. Line input that ends (end of a piped
// script) throws platform::EndOfInput through here.
int run_program(Program& program);

// The start menu and the command loop on a started program (after
// start_up); returns the exit code.
int run_shell(Program& program);

// Looks up the command line in the command table and runs its handler, or
// reports an illegal command.
void execute_command(Program& program);

}  // namespace korvel
