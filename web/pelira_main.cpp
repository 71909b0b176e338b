// PELIRA in a web page: the program on the page's canvas and keys, in the mode the room on
// the page gave when it loaded. When it ends, or cannot start, the page says so.
#include <emscripten.h>

#include "pelira/core/frame_buffer.h"
#include "pelira/core/graph.h"
#include "pelira/core/program.h"
#include "pelira/core/showing_keyboard.h"
#include "pelira/web/page_keys.h"
#include "pelira/web/page_mode.h"
#include "pelira/web/web_window.h"

EM_JS(void, pelira_page_ended, (), { Module.peliraPage.ended(); });

int main() {
  pelira::hand_keys_to_page();
  const auto mode = pelira::choose_page_mode();
  if (!mode) return 0;
  pelira::FrameBuffer screen(mode->width, mode->height);
  pelira::Graph graph(screen);
  pelira::WebWindow window;
  pelira::ShowingKeyboard keyboard(screen, window, {&window});
  const int exit_code = pelira::run_demo(graph, keyboard);
  pelira_page_ended();
  return exit_code;
}
