#include "korvel/shell/command_table.h"

#include <array>

#include "korvel/shell/graphics_commands.h"
#include "korvel/shell/help_pages.h"
#include "korvel/shell/model_commands.h"
#include "korvel/shell/model_files.h"
#include "korvel/shell/run_commands.h"
#include "korvel/shell/shell_commands.h"
#include "korvel/shell/shell_state.h"
#include "korvel/shell/value_display.h"

namespace korvel {
namespace {

constexpr char kReturn = '\r';
constexpr char kReducedColon = ':' & 0x5F;

// Order matters only in that the first match wins.
constexpr std::array<Command, 45> kCommands{{
    {'C', 'S', change_structure},
    {'C', 'P', change_parameters},
    {'C', 'B', change_plot_blocks},
    {'C', 'T', change_timing},
    {'I', kReturn, copy_initial_conditions},
    {'S', 'D', start_display_run},
    {'S', 'N', start_numeric_run},
    {'S', 'P', start_print_plot_run},
    {'P', 'D', proceed_display_run},
    {'P', 'N', proceed_numeric_run},
    {'P', 'P', proceed_print_plot_run},
    {'G', 'D', draw_display_grid},
    {'C', 'L', clear_picture},
    {'M', 'G', show_picture},
    {'A', kReturn, leave_program},
    {'L', kReturn, list_model},
    {'L', 'P', list_model_on_printer},
    {'T', 'T', type_timing},
    {'T', 'B', type_plot_blocks},
    {'T', 'S', type_structure},
    {'F', kReturn, form_feed},
    {'H', 'C', hard_copy},
    {'D', 'F', save_model},
    {'D', 'C', not_present_yet},
    {'V', kReturn, show_values},
    {'V', 'P', print_values},
    {'E', kReturn, return_to_start_menu},
    {'H', kReturn, show_help},
    {'H', 'P', print_help},
    {'X', kReturn, draw_display_x_axis},
    {'Y', kReturn, draw_display_y_axis},
    {'N', 'R', set_noise_restart},
    {'N', 'P', set_noise_proceed},
    {'S', 'X', start_plotter_points_run},
    {'S', 'Y', start_plotter_line_run},
    {'P', 'X', proceed_plotter_points_run},
    {'P', 'Y', proceed_plotter_line_run},
    {'G', 'P', draw_plotter_grid},
    {'X', 'P', draw_plotter_x_axis},
    {'Y', 'P', draw_plotter_y_axis},
    {'C', 'D', toggle_dot_display},
    {'S', 'F', start_file_run},
    {'K', kReturn, concatenate_model},
    {'M', 'R', multi_run},
    {'L', kReducedColon, list_model_range},
}};

}  // namespace

std::span<const Command> command_table() {
  return kCommands;
}

const Command* find_command(std::string_view line) {
  if (line.size() < 2) return nullptr;
  const char first = reduced(line[0]);
  const char second = reduced(line[1]);
  for (const Command& command : kCommands) {
    if (command.first == first && command.second == second) return &command;
  }
  return nullptr;
}

}  // namespace korvel
