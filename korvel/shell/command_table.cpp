/*
 * Holds the shell's command table and finds the entry for a typed line by its first two
 * characters, each passed through reduced and compared against an entry's first and second. A
 * compile-time check makes sure no two entries share that pair, so a lookup has at most one match
 * and the table's order only decides the listing that command_table hands out. Found entries are
 * pointers into the static array and stay valid for the whole run.
 */
#include "korvel/shell/command_table.h"

#include <cstddef>
#include <iterator>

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

// In the order the manual lists them.
constexpr Command kCommands[] = {
    {"CS", change_structure, "change the model structure (editor structure phase), then sort"},
    {"CP", change_parameters, "change parameters"},
    {"CB", change_plot_blocks, "change the plot blocks and their ranges"},
    {"CT", change_timing, "change the timing data (DELTA, FINAL TIME)"},
    {"SD[:n]", start_display_run,
     "start a run, output to the graphics display; RETURN back to text"},
    {"SN[P][:n]", start_numeric_run, "start a run, numeric table (P: on the printer)"},
    {"SP[P][:n]", start_print_plot_run, "start a run, print-plot (P: on the printer)"},
    {"SF[:n]", start_file_run, "start a run, output to the display and a results file"},
    {"SX[:n]", start_plotter_points_run, "start a run, points on the plotter"},
    {"SY[n][:m]", start_plotter_line_run,
     "start a run, line of Y entry n (1 to 4) on the plotter with pen n"},
    {"PD[:n]", proceed_display_run, "proceed the run from where it stopped, output like SD"},
    {"PN[P][:n]", proceed_numeric_run, "proceed, output like SN"},
    {"PP[P][:n]", proceed_print_plot_run, "proceed, output like SP"},
    {"PX[:n]", proceed_plotter_points_run, "proceed, output like SX"},
    {"PY[n][:m]", proceed_plotter_line_run, "proceed, output like SY"},
    {"MR[:n]", multi_run, "multi-run: sweep one parameter over several runs"},
    {"I", copy_initial_conditions,
     "copy the last outputs into the initial conditions of history blocks"},
    {"L", list_model, "list the model on the screen"},
    {"L:n,m", list_model_range, "list blocks n to m on the screen"},
    {"LP[:n,m]", list_model_on_printer, "list the model (or blocks n to m) on the printer"},
    {"TT[P]", type_timing, "type the timing data"},
    {"TB[P]", type_plot_blocks, "type the plot blocks and ranges"},
    {"TS[P]", type_structure, "type the structure lines of blocks asked for"},
    {"V", show_values, "show the last calculated value of blocks asked for (0: the time)"},
    {"VP", print_values, "the same on the printer"},
    {"GD", draw_display_grid, "draw a grid on the graphics picture"},
    {"X", draw_display_x_axis, "draw the centred X axis on the graphics picture"},
    {"Y", draw_display_y_axis, "draw the centred Y axis on the graphics picture"},
    {"CL", clear_picture, "clear the graphics picture"},
    {"MG", show_picture, "show the graphics picture; RETURN back to text"},
    {"CD", toggle_dot_display, "switch the display between lines and dots"},
    {"HC", hard_copy, "print a hard copy of the graphics picture"},
    {"GP", draw_plotter_grid, "initialise the plotter and draw a grid"},
    {"XP", draw_plotter_x_axis, "draw the centred X axis on the plotter"},
    {"YP", draw_plotter_y_axis, "draw the centred Y axis on the plotter"},
    {"NR", set_noise_restart, "noise blocks restart their sequence at every start run"},
    {"NP", set_noise_proceed, "noise blocks continue their sequence"},
    {"DF", save_model, "save the model in a model file"},
    {"K", concatenate_model, "add the blocks of a model file to the present model"},
    {"DC", not_present_yet, "not present in this version"},
    {"F", form_feed, "form feed on the printer"},
    {"H", show_help, "show the three help pages"},
    {"HP", print_help, "print the help pages"},
    {"E", return_to_start_menu, "back to the start menu; the model stays"},
    {"A", leave_program, "leave the program (asks for Y)"},
};

// No two commands share their characters, so the order decides no match.
constexpr bool keys_distinct() {
  // Called only by the static_assert below, so this quadratic scan over every pair, each i against
  // each earlier j, costs nothing at run time.
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Two entries clash only when both first and second agree; sharing just one of them is
      // allowed.
      if (kCommands[i].first == kCommands[j].first && kCommands[i].second == kCommands[j].second)
        return false;
    }
  }
  return true;
}
// A duplicate pair stops the build, so a new command whose characters are already taken fails here
// instead of being shadowed by an earlier entry at run time.
static_assert(keys_distinct(), "two commands are typed alike");

}  // namespace

// The span covers the whole static array in its listed order and needs no copy.
std::span<const Command> command_table() {
  return kCommands;
}

const Command* find_command(std::string_view line) {
  // A line shorter than two characters can match no entry, and returning early keeps line[1] in
  // bounds.
  if (line.size() < 2) return nullptr;
  // Only the first two characters are compared; anything after them, such as a :n suffix, is not
  // looked at here.
  const char first = reduced(line[0]);
  const char second = reduced(line[1]);
  // A linear scan over the table; because the keys are distinct, the first match is the only one.
  for (const Command& command : kCommands) {
    if (command.first == first && command.second == second) return &command;
  }
  // No entry has this pair, and execute_command then refuses the command.
  return nullptr;
}

}  // namespace korvel
