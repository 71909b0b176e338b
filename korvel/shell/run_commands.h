#pragma once

namespace korvel {

struct Program;

// Simulation commands: run preparation, device set-up, the run, closing.
void start_display_run(Program& program);           // SD
void start_numeric_run(Program& program);           // SN, SNP
void start_print_plot_run(Program& program);        // SP, SPP
void proceed_display_run(Program& program);         // PD
void proceed_numeric_run(Program& program);         // PN, PNP
void proceed_print_plot_run(Program& program);      // PP, PPP
void multi_run(Program& program);                   // MR
void set_noise_restart(Program& program);           // NR
void set_noise_proceed(Program& program);           // NP
void start_plotter_points_run(Program& program);    // SX
void start_plotter_line_run(Program& program);      // SY, SYn
void proceed_plotter_points_run(Program& program);  // PX
void proceed_plotter_line_run(Program& program);    // PY, PYn
void start_file_run(Program& program);              // SF

}  // namespace korvel
