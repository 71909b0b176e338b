/*
 * Writes the three help pages of the command summary to the screen or, for HP, to the printer.
 * help writes each page in turn, and between pages pause_continues waits for RETURN. A line typed
 * at that pause is stored in the shell state as a pending command, and the help stops. When the
 * printer switch is on, no pause is made. The printer is switched off only after the last page, so
 * a help that stops early returns before switching it off.
 */
#include "korvel/shell/help_pages.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "korvel/shell/program.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

// A help page: the text before it and its lines, each followed by CR LF; an
// empty entry stands for a line holding only a line feed.
struct HelpPage {
  // The lead is written before the first line. Pages after the first begin with an extra line
  // feed, which leaves a blank line between pages.
  std::string_view lead;
  // The spans view the constexpr arrays below, which last for the whole program.
  std::span<const std::string_view> lines;
};

// Each array's size must equal its count of lines. A larger size would add empty entries, and each
// would be printed as a bare line feed.
constexpr std::array<std::string_view, 23> kPage1{
    "***** COMMAND INFORMATION *****",
    "*** CHANGE COMMANDS ***",
    "CS    Change model Structure",
    "CP    Change model Parameters",
    "CB    Change output Blocks and ranges",
    "CT    Change Timing data",
    "",
    "*** START AND PROCEED SIMULATIONS ***",
    "SD    Start simulations with output to Display",
    "SN    Start simulations with Numerical output",
    "SNP   Start simulations with Numerical output to printer",
    "SP    Start simulations with print-Plot output",
    "SPP   Start simulations with print-Plot output to printer",
    "SF    Start simulations with output to File",
    "PD    Proceed simulations, output like SD",
    "PN    Proceed simulations, output like SN",
    "PNP   Proceed simulations, output like SNP",
    "PP    Proceed simulations, output like SP",
    "PPP   Proceed simulations, output like SPP",
    "",
    "After each S or P command an OUTPUT INTERVAL may be specified",
    "like SD:10",
    "to perform an output after each 10 calculation steps",
};

constexpr std::array<std::string_view, 23> kPage2{
    "*** UTILITY COMMANDS ***",
    "L     List model data on display",
    "LP    List model data with Printer",
    "      L:n,m and LP:n,m for partial list",
    "TT    Type Timing data on display",
    "TTP   Type Timing data with printer",
    "TB    Type output Blocks and ranges",
    "TBP   Type output Blocks and ranges with printer",
    "TS    Type Structure line of specified block",
    "TSP   Type Structure line of specified block on Printer",
    "V     show the last calculated Value of a specified block",
    "VP    Print the last calculated Value of a specified block",
    "CL    CLear the graphical screen",
    "GD    draw a GriD on the graphical screen",
    "MG    switch the Monitor to the Graphical screen",
    "      (with a RETURN the monitor can be switched to terminal mode)",
    "HC    print a Hard Copy of the graphical screen",
    "DF    save the simulation model in a file",
    "I     replace Initial conditions of history blocks by outputs",
    "A     Abort KORVEL and return to DOS",
    "E     End KORVEL, return to initial menu",
    "HP    print the HELP message",
    "F     print a Form feed",
};

constexpr std::array<std::string_view, 19> kPage3{
    "*** ADDITIONAL COMMANDS ***",
    "X    draw centered X axis on display",
    "XP   draw centered X axis on Plotter",
    "Y    draw centered Y axis on display",
    "YP   draw centered Y axis on Plotter",
    "GP   draw a Grid on the Plotter",
    "",
    "SYn  Start simulations with line output",
    "     of n-the outputblock to plotter",
    "SX   Start simulations with point/plot to plotter",
    "PYn  Proceed simulations with line output to plotter",
    "PX   Proceed simulations with point/plot to plotter",
    "",
    "NR   set NOIse calculations in Restart mode",
    "NP   set NOIse calculations in Proceed mode",
    "CD   toggles between lines and dots display",
    "",
    "MR   Multi Run Simulation Start",
    "K    Concatination of Models",
};

constexpr std::array<HelpPage, 3> kPages{{
    {"\r\n", kPage1},
    {"\r\n\n", kPage2},
    {"\r\n\n", kPage3},
}};

// No line ends the prompt, so the reply is typed on the same line.
constexpr std::string_view kPause = "\r\npress RETURN after reading to continue   ";

void write_page(TextIo& text, const HelpPage& page) {
  text.out(page.lead);
  for (std::string_view line : page.lines) {
    // After the previous CR LF, a lone line feed gives a blank line and leaves the cursor at the
    // margin.
    if (line.empty()) {
      text.out("\n");
    } else {
      text.out(line);
      text.out("\r\n");
    }
  }
}

// The pause between pages on the screen. A typed command ends the help and
// is left to the command loop, which runs it at once; true when the help
// goes on.
bool pause_continues(Program& program) {
  // When output goes to the printer, the pages follow each other without a prompt.
  if (program.text.printer_switch()) return true;
  program.text.message(kPause);
  std::string line = program.text.read_line(kCommandLineMax);
  // A line of zero or one character, such as RETURN alone, continues the help; any longer line is
  // taken as a command.
  if (line.size() <= 1) return true;
  // The typed line moves into the shell state, and command_pending marks it as not yet run.
  program.shell.command_line = std::move(line);
  program.shell.command_pending = true;
  return false;
}

void help(Program& program) {
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    write_page(program.text, kPages[i]);
    // No pause follows the last page. A false from the pause returns at once, skipping
    // printer_off.
    if (i + 1 < kPages.size() && !pause_continues(program)) return;
  }
  // The printer is switched off after a complete help, both for H and for HP.
  program.text.printer_off();
}

}  // namespace

void show_help(Program& program) {
  help(program);
}

void print_help(Program& program) {
  // With the printer on, pause_continues skips every pause, so HP prints all three pages in one
  // go.
  program.text.printer_on();
  help(program);
}

}  // namespace korvel
