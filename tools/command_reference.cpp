/*
 * Holds the manual's description of each command, keyed by the two reduced characters in `first`
 * and `second`, with the forms the command can be typed in. command_docs() returns the table, in
 * manual order, as a span over static storage. A command typed as a single letter has kReturn as
 * its second character, and "L:n,m" has kColon. All 45 character pairs are distinct. In the forms,
 * square brackets mark an optional part, and n and m are numbers.
 */
#include "tools/command_reference.h"

namespace korvel::docs {
namespace {

// The second character of the commands that are a single letter, which end with RETURN; 'I' then
// RETURN pairs as {'I', kReturn}.
constexpr char kReturn = '\r';
// A colon reduced by the mask 0x5F, which clears bits 5 and 7: ':' (0x3A) becomes 0x1A. Uppercase
// letters and '\r' pass through this mask unchanged.
constexpr char kColon = ':' & 0x5F;

// The order is the manual's, so commands that share a first letter are not grouped; do not sort
// the table.
const CommandDoc kDocs[] = {
    {'C', 'S', "CS", "change the model structure (editor structure phase), then sort"},
    {'C', 'P', "CP", "change parameters"},
    {'C', 'B', "CB", "change the plot blocks and their ranges"},
    {'C', 'T', "CT", "change the timing data (DELTA, FINAL TIME)"},
    {'S', 'D', "SD[:n]", "start a run, output to the graphics display; RETURN back to text"},
    {'S', 'N', "SN[P][:n]", "start a run, numeric table (P: on the printer)"},
    {'S', 'P', "SP[P][:n]", "start a run, print-plot (P: on the printer)"},
    {'S', 'F', "SF[:n]", "start a run, output to the display and a results file"},
    {'S', 'X', "SX[:n]", "start a run, points on the plotter"},
    {'S', 'Y', "SY[n][:m]", "start a run, line of Y entry n (1 to 4) on the plotter with pen n"},
    {'P', 'D', "PD[:n]", "proceed the run from where it stopped, output like SD"},
    {'P', 'N', "PN[P][:n]", "proceed, output like SN"},
    {'P', 'P', "PP[P][:n]", "proceed, output like SP"},
    {'P', 'X', "PX[:n]", "proceed, output like SX"},
    {'P', 'Y', "PY[n][:m]", "proceed, output like SY"},
    {'M', 'R', "MR[:n]", "multi-run: sweep one parameter over several runs"},
    {'I', kReturn, "I", "copy the last outputs into the initial conditions of history blocks"},
    {'L', kReturn, "L", "list the model on the screen"},
    {'L', kColon, "L:n,m", "list blocks n to m on the screen"},
    {'L', 'P', "LP[:n,m]", "list the model (or blocks n to m) on the printer"},
    {'T', 'T', "TT[P]", "type the timing data"},
    {'T', 'B', "TB[P]", "type the plot blocks and ranges"},
    {'T', 'S', "TS[P]", "type the structure lines of blocks asked for"},
    {'V', kReturn, "V", "show the last calculated value of blocks asked for (0: the time)"},
    {'V', 'P', "VP", "the same on the printer"},
    {'G', 'D', "GD", "draw a grid on the graphics picture"},
    {'X', kReturn, "X", "draw the centred X axis on the graphics picture"},
    {'Y', kReturn, "Y", "draw the centred Y axis on the graphics picture"},
    {'C', 'L', "CL", "clear the graphics picture"},
    {'M', 'G', "MG", "show the graphics picture; RETURN back to text"},
    {'C', 'D', "CD", "switch the display between lines and dots"},
    {'H', 'C', "HC", "print a hard copy of the graphics picture"},
    {'G', 'P', "GP", "initialise the plotter and draw a grid"},
    {'X', 'P', "XP", "draw the centred X axis on the plotter"},
    {'Y', 'P', "YP", "draw the centred Y axis on the plotter"},
    {'N', 'R', "NR", "noise blocks restart their sequence at every start run"},
    {'N', 'P', "NP", "noise blocks continue their sequence"},
    {'D', 'F', "DF", "save the model in a model file"},
    {'K', kReturn, "K", "add the blocks of a model file to the present model"},
    {'D', 'C', "DC", "not present in this version"},
    {'F', kReturn, "F", "form feed on the printer"},
    {'H', kReturn, "H", "show the three help pages"},
    {'H', 'P', "HP", "print the help pages"},
    {'E', kReturn, "E", "back to the start menu; the model stays"},
    {'A', kReturn, "A", "leave the program (asks for Y)"},
};

}  // namespace

// A span over the 45 entries that stays valid for the program's life.
std::span<const CommandDoc> command_docs() {
  return kDocs;
}

}  // namespace korvel::docs
