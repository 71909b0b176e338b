/*
 * Runs the title screen and then the main menu; a ProgramEnd thrown beneath them becomes its exit
 * code.
 */
#include "pelira/core/program.h"

#include "pelira/core/demo.h"
#include "pelira/core/menus.h"

namespace pelira {

int run_demo(Graph& graph, Keyboard& keyboard) {
  try {
    Demo d(graph, keyboard);
    COVER(d, d.MAXX, d.MAXY);
    main_menu(d);
    return 0;
  } catch (const ProgramEnd& end) {
    return end.exit_code;
  }
}

}  // namespace pelira
