#pragma once

namespace korvel {

struct Program;

// Sizes and empties the model store and sets the text screen.
void start_up(Program& program);

// Shows the start menu until K, F or N succeeds; leaves the shell in the
// command loop.
void start_menu(Program& program);

}  // namespace korvel
