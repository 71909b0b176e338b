#include "korvel/shell/model_commands.h"

#include "korvel/shell/program.h"
#include "korvel/shell/shell_commands.h"

namespace korvel {

// Stubs until the subsystem lands.
void change_structure(Program& program) {
  not_present_yet(program);
}
void change_parameters(Program& program) {
  not_present_yet(program);
}
void change_plot_blocks(Program& program) {
  not_present_yet(program);
}
void change_timing(Program& program) {
  not_present_yet(program);
}
void copy_initial_conditions(Program& program) {
  not_present_yet(program);
}
void list_model(Program& program) {
  not_present_yet(program);
}
void list_model_on_printer(Program& program) {
  not_present_yet(program);
}
void list_model_range(Program& program) {
  not_present_yet(program);
}
void type_timing(Program& program) {
  not_present_yet(program);
}
void type_plot_blocks(Program& program) {
  not_present_yet(program);
}
void type_structure(Program& program) {
  not_present_yet(program);
}
void keyboard_model_input(Program& program) {
  not_present_yet(program);
}

}  // namespace korvel
