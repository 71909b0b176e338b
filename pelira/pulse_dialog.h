#pragma once

#include "pelira/demo.h"

namespace pelira {

// Pulse-parameter dialog; d.KEY is Esc when the user abandoned it.
void MENU3(Demo& d, int& N, int& T);

}  // namespace pelira
