// PELIRA in a web page: the program on the page's canvas and keys, in the mode the page
// chose when it loaded. When it ends the page says so.
#include <emscripten.h>

#include "pelira/core/frame_buffer.h"
#include "pelira/core/graph.h"
#include "pelira/core/program.h"
#include "pelira/core/showing_keyboard.h"
#include "pelira/web/web_window.h"

EM_JS(void, pelira_page_ended, (), { Module.peliraPage.ended(); });

int main() {
  pelira::FrameBuffer screen(pelira::page_mode_width(), pelira::page_mode_height());
  pelira::Graph graph(screen);
  pelira::WebWindow window;
  pelira::ShowingKeyboard keyboard(screen, window, {&window});
  const int exit_code = pelira::run_demo(graph, keyboard);
  pelira_page_ended();
  return exit_code;
}
