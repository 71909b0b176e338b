#pragma once

#include <cstdint>
#include <optional>

#include "korvel/real/real.h"

namespace korvel {
class TextIo;
}

namespace korvel::output {

// (value - minimum) / (maximum - minimum) * factor + 0.5, truncated toward
// zero to a 16-bit integer, in real arithmetic. Nothing when a step fails;
// the division reports its own failure on the console.
std::optional<std::int16_t> scale(Real value, Real minimum, Real maximum, Real factor,
                                  TextIo& text);

}  // namespace korvel::output
