#pragma once

#include "korvel/platform/video.h"

namespace korvel {
class TextIo;
}

namespace korvel::output {

// The picture on a dot-matrix printer with bit-image graphics: 50 bands of
// four scan lines, each point 2 x 2 printer dots, between line spacing
// sequences.
void hard_copy(const platform::CgaMemory& picture, TextIo& text);

}  // namespace korvel::output
