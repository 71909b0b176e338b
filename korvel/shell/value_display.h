#pragma once

namespace korvel {

struct Program;

// Asks for block numbers and shows their outputs: on the screen (V) or the
// printer (VP).
void show_values(Program& program);
void print_values(Program& program);

}  // namespace korvel
