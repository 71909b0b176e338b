#pragma once

namespace korvel {

struct Program;

// The picture commands of the graphics display.
void draw_display_grid(Program& program);    // GD
void clear_picture(Program& program);        // CL
void show_picture(Program& program);         // MG
void hard_copy(Program& program);            // HC
void draw_display_x_axis(Program& program);  // X
void draw_display_y_axis(Program& program);  // Y

// The plotter's figures.
void draw_plotter_grid(Program& program);    // GP
void draw_plotter_x_axis(Program& program);  // XP
void draw_plotter_y_axis(Program& program);  // YP

}  // namespace korvel
