#pragma once

#include "pelira/core/demo.h"

namespace pelira {

// Pulse-parameter dialog; d.KEY is Esc when the user abandoned it.
void MENU3(Demo& d, int& N, int& T);

}  // namespace pelira
