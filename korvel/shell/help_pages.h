#pragma once

namespace korvel {

struct Program;

// The command summary, page by page: on the screen (H) or the printer (HP).
void show_help(Program& program);
void print_help(Program& program);

}  // namespace korvel
