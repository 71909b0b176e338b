#include "korvel/shell/run_commands.h"

#include "korvel/shell/program.h"
#include "korvel/shell/shell_commands.h"

namespace korvel {

// Stubs until the subsystem lands.
void start_display_run(Program& program) {
  not_present_yet(program);
}
void start_numeric_run(Program& program) {
  not_present_yet(program);
}
void start_print_plot_run(Program& program) {
  not_present_yet(program);
}
void proceed_display_run(Program& program) {
  not_present_yet(program);
}
void proceed_numeric_run(Program& program) {
  not_present_yet(program);
}
void proceed_print_plot_run(Program& program) {
  not_present_yet(program);
}
void multi_run(Program& program) {
  not_present_yet(program);
}
void set_noise_restart(Program& program) {
  not_present_yet(program);
}
void set_noise_proceed(Program& program) {
  not_present_yet(program);
}
void start_plotter_points_run(Program& program) {
  not_present_yet(program);
}
void start_plotter_line_run(Program& program) {
  not_present_yet(program);
}
void proceed_plotter_points_run(Program& program) {
  not_present_yet(program);
}
void proceed_plotter_line_run(Program& program) {
  not_present_yet(program);
}
void start_file_run(Program& program) {
  not_present_yet(program);
}

}  // namespace korvel
