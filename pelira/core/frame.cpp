/*
 * Draws the pieces that screens share: the frame, the Esc marker, the menu header and axis arrow
 * heads. It also reads or discards keys.
 */
#include "pelira/core/frame.h"

#include "pelira/core/key_waits.h"
#include "pelira/core/mik_text.h"

namespace pelira {

void WIN(Graph& g, int MAXX, int MAXY) {
  g.line(0, 0, 0, MAXY);
  g.line(0, MAXY, MAXX, MAXY);
  g.line(MAXX, MAXY, MAXX, 0);
  g.line(MAXX, 0, 0, 0);
}

void ESC(Graph& g, int MAXX) {
  g.out_text_xy(MAXX - 100, 5, mik<"Esc - изход">());
  g.rectangle(MAXX - 120, 0, MAXX, 20);
}

// Reads keys until none is pending, so presses made earlier don't reach the next wait.
void CLRBUF(Keyboard& keys) {
  while (keys.key_pressed()) keys.read_key();
}

void draw_menu_header(Graph& g, int MAXX, int MAXY) {
  WIN(g, MAXX, MAXY);
  g.out_text_xy(40, 10, mik<"Tab - преместване">());
  g.out_text_xy(MAXX / 2 - 55, 10, mik<"Enter - избор">());
  g.out_text_xy(MAXX - 150, 10, mik<"Esc - изход">());
  g.line(0, 25, MAXX, 25);
  // Two verticals split the header strip into thirds, one for each key hint.
  g.line(MAXX / 3, 0, MAXX / 3, 25);
  g.line(MAXX - MAXX / 3, 0, MAXX - MAXX / 3, 25);
}

int read_menu_key(Keyboard& keys) {
  const int key = await_key(keys, KeyWait::kMenu);
  // On kExtendedKey, a second read fetches the key's code, and that code is returned.
  return key == kExtendedKey ? keys.read_key() : key;
}

void arrow_up(Graph& g, int x, int y) {
  g.line(x, y, x - 3, y + 5);
  g.line(x, y, x + 3, y + 5);
}

void arrow_right(Graph& g, int x, int y) {
  g.line(x, y, x - 5, y - 3);
  g.line(x, y, x - 5, y + 3);
}

}  // namespace pelira
