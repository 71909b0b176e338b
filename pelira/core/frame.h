#pragma once

#include "pelira/core/demo.h"

namespace pelira {

// Screen frame.
void WIN(Graph& g, int MAXX, int MAXY);
// Esc marker in the top right corner.
void ESC(Graph& g, int MAXX);
// Discards pending keys (module UNI_KEYS).
void CLRBUF(Keyboard& keys);
// Header of both menus: frame, key hints and their separators.
void draw_menu_header(Graph& g, int MAXX, int MAXY);
// Reads a menu key: after a zero the scan code is read and returned.
int read_menu_key(Keyboard& keys);

// Axis arrow heads: tip at (x, y), pointing up or right.
void arrow_up(Graph& g, int x, int y);
void arrow_right(Graph& g, int x, int y);

}  // namespace pelira
