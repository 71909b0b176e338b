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

}  // namespace korvel
