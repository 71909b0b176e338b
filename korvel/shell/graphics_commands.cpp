/*
 * Carries out the picture commands by driving the screen's graphics mode and saved picture, and
 * the plotter commands by calling the plotter directly. Each display figure restores the saved
 * picture, draws on it and saves it again, so figures add up across commands. CL replaces the
 * saved picture with the graphics screen as it is on switching to it.
 */
#include "korvel/shell/graphics_commands.h"

#include "korvel/output/display.h"
#include "korvel/output/hard_copy.h"
#include "korvel/shell/program.h"

namespace korvel {
namespace {

// The saved picture on the screen, a figure drawn on it and kept, then the
// text screen after RETURN.
template <typename Draw>
void draw_on_picture(Program& program, Draw draw) {
  program.screen.graphics_on();
  program.screen.restore_picture();
  draw(program.screen);
  // The picture is saved before the pause, so the next picture command starts from this drawing.
  program.screen.save_picture();
  program.text.wait_return();
  program.screen.text_on();
}

}  // namespace

void draw_display_grid(Program& program) {
  draw_on_picture(program, output::draw_grid);
}

void draw_display_x_axis(Program& program) {
  draw_on_picture(program, output::draw_x_axis);
}

void draw_display_y_axis(Program& program) {
  draw_on_picture(program, output::draw_y_axis);
}

void clear_picture(Program& program) {
  program.screen.graphics_on();
  program.screen.save_picture();
  program.screen.text_on();
}

void show_picture(Program& program) {
  program.screen.graphics_on();
  program.screen.restore_picture();
  program.text.wait_return();
  program.screen.text_on();
}

void hard_copy(Program& program) {
  // The hard copy is made from the saved picture, not the screen, so it needs no switch to
  // graphics mode.
  output::hard_copy(program.screen.saved_picture(), program.text);
}

void draw_plotter_grid(Program& program) {
  // Only GP initialises the plotter; XP and YP draw on it as it stands.
  program.plotter.initialise();
  program.plotter.draw_frame();
}

void draw_plotter_x_axis(Program& program) {
  program.plotter.draw_x_axis();
}

void draw_plotter_y_axis(Program& program) {
  program.plotter.draw_y_axis();
}

}  // namespace korvel
