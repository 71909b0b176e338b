/*
 * Gives each graphics display and plotter command a body that only calls not_present_yet, so each
 * one prints the shell's notice and changes no screen, printer or shell state.
 */
#include "korvel/shell/pending_commands.h"

#include "korvel/shell/program.h"
#include "korvel/shell/shell_commands.h"

namespace korvel {

// Stubs until the subsystem lands.
void draw_display_grid(Program& program) {
  not_present_yet(program);
}
void clear_picture(Program& program) {
  not_present_yet(program);
}
void show_picture(Program& program) {
  not_present_yet(program);
}
void hard_copy(Program& program) {
  not_present_yet(program);
}
void draw_display_x_axis(Program& program) {
  not_present_yet(program);
}
void draw_display_y_axis(Program& program) {
  not_present_yet(program);
}
void draw_plotter_grid(Program& program) {
  not_present_yet(program);
}
void draw_plotter_x_axis(Program& program) {
  not_present_yet(program);
}
void draw_plotter_y_axis(Program& program) {
  not_present_yet(program);
}

}  // namespace korvel
