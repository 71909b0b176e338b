#pragma once

#include "pelira/core/keyboard.h"

namespace pelira {

// Hands the program's key map and the keys of each wait to the page (web/pelira.js), which
// turns the browser's keys and its on-screen buttons into key codes with them.
void hand_keys_to_page();

// Shows on the page the buttons of the wait about to begin.
void show_wait_on_page(KeyWait wait);

}  // namespace pelira
