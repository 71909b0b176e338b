#pragma once

namespace korvel {

struct Program;

// Commands and dialogues whose subsystems are not built yet. Each prints
// "NOT PRESENT YET" until its subsystem replaces it.

// Graphics display.
void draw_display_grid(Program& program);    // GD
void clear_picture(Program& program);        // CL
void show_picture(Program& program);         // MG
void hard_copy(Program& program);            // HC
void draw_display_x_axis(Program& program);  // X
void draw_display_y_axis(Program& program);  // Y

// Plotter.
void draw_plotter_grid(Program& program);    // GP
void draw_plotter_x_axis(Program& program);  // XP
void draw_plotter_y_axis(Program& program);  // YP

// Model files.
void save_model(Program& program);         // DF
void concatenate_model(Program& program);  // K
// F at the start menu, after its title: true when a model was loaded.
bool load_model_file(Program& program);
// The results file dialogue of SF: true when the file was created.
bool name_results_file(Program& program);
// The data file dialogue of the run preparation; ends with the data file open.
void open_dat_file(Program& program);
// Called at every command prompt.
void close_dat_file(Program& program);

}  // namespace korvel
