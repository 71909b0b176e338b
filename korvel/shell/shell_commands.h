#pragma once

namespace korvel {

struct Program;

// The commands the shell does itself.
void leave_program(Program& program);         // A
void return_to_start_menu(Program& program);  // E
void form_feed(Program& program);             // F
void not_present_yet(Program& program);       // DC
void toggle_dot_display(Program& program);    // CD

}  // namespace korvel
