#include "pelira/core/program.h"

#include "pelira/core/demo.h"
#include "pelira/core/menus.h"

namespace pelira {

int runDemo(Graph& graph, Keyboard& keyboard) {
  try {
    Demo d(graph, keyboard);
    COVER(d, d.MAXX, d.MAXY);
    mainMenu(d);
    return 0;
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
}

}  // namespace pelira
