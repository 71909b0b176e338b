#pragma once

namespace korvel {

struct Program;

// The checks and settings before every run: the model must be sorted, a
// model with DAT blocks gets its data file, and the output interval comes
// from ":n" after the second or third character of the command line (0
// without one). On acceptance the interval counter is cleared. A refusal
// prints only its own messages (an unsorted model) and turns the printer
// switch off; most commands then call refuse_command.
bool prepare_run(Program& program);

// "ILLEGAL COMMAND, TRY AGAIN", printer switch off.
void refuse_command(Program& program);

}  // namespace korvel
