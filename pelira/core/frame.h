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
void drawMenuHeader(Graph& g, int MAXX, int MAXY);
// Reads a menu key: after a zero the scan code is read and returned.
int readMenuKey(Keyboard& keys);

// Axis arrow heads: tip at (x, y), pointing up or right.
void arrowUp(Graph& g, int x, int y);
void arrowRight(Graph& g, int x, int y);

}  // namespace pelira
