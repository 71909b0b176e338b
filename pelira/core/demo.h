#pragma once

#include "pelira/core/graph.h"
#include "pelira/core/keyboard.h"
#include "pelira/core/numeric.h"

namespace pelira {

// Everything the demonstrator keeps for its whole run, handed to every screen.
struct Demo {
  // GRAPHINIZ: the screen is already in graphics mode; take its size, draw in white.
  Demo(Graph& graph, Keyboard& keyboard)
      : g(graph), keys(keyboard), MAXX(graph.max_x()), MAXY(graph.max_y()) {
    g.set_color(kWhite);
  }

  Graph& g;
  Keyboard& keys;
  int MAXX;
  int MAXY;
  int KEY = 0;  // last key read by the title screen, main menu, dialog and screens
  int N = 0;    // pulses in a packet
  int T = 0;    // period of the packet, in pulse durations
  double OMEGA = 1.0;
  int KK = 20;  // main-menu highlight position
  int CC = 20;  // main-menu step
  int PP = 0;   // right-edge adjustment of the main-menu highlight
  Random random;
};

}  // namespace pelira
