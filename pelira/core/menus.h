#pragma once

#include "pelira/core/demo.h"

namespace pelira {

// Title screen: waits for one key.
void COVER(Demo& d, int MAXX, int MAXY);
// Main menu; returns when the user leaves the program.
void main_menu(Demo& d);
// Dispatches a main-menu item by highlight position.
void MENU2(Demo& d, int K);
// Signal menu; NOISE = 1 shows every signal with noise.
void MENU(Demo& d, int NOISE);
// Dispatches a signal-menu item by highlight position.
void MENU1(Demo& d, int A, int NOISE);

}  // namespace pelira
