#pragma once

namespace korvel {

struct Program;

// Commands whose work is done by the model editor, listings and store.
void change_structure(Program& program);         // CS
void change_parameters(Program& program);        // CP
void change_plot_blocks(Program& program);       // CB
void change_timing(Program& program);            // CT
void copy_initial_conditions(Program& program);  // I
void list_model(Program& program);               // L
void list_model_on_printer(Program& program);    // LP, LP:n,m
void list_model_range(Program& program);         // L:n,m
void type_timing(Program& program);              // TT, TTP
void type_plot_blocks(Program& program);         // TB, TBP
void type_structure(Program& program);           // TS, TSP

// K at the start menu, after its title: new model and the four entry phases.
void keyboard_model_input(Program& program);

}  // namespace korvel
