#pragma once

#include "pelira/core/graph.h"
#include "pelira/core/keyboard.h"

namespace pelira {

// The main program on a started graphics screen: title screen, then the main menu until the
// user leaves. Returns the exit code.
int run_demo(Graph& graph, Keyboard& keyboard);

}  // namespace pelira
