/*
 * Maps a real value between a minimum and a maximum onto a scale of `factor` steps, one
 * real-arithmetic step at a time, and gives nothing at the first step that fails.
 */
#include "korvel/output/scaling.h"

#include "korvel/real/real_integer.h"
#include "korvel/text/text_io.h"

namespace korvel::output {
namespace {

// Only the division's note reaches the console; a failed subtraction, multiplication, addition or
// conversion returns nothing without a message.
void print_division_note(DivisionNote note, TextIo& text) {
  if (note == DivisionNote::kZeroDivide) text.message(kZeroDivideMessage);
  if (note == DivisionNote::kOverflow) text.message(kOverflowMessage);
}

}  // namespace

std::optional<std::int16_t> scale(Real value, Real minimum, Real maximum, Real factor,
                                  TextIo& text) {
  const RealResult offset = subtract(value, minimum);
  if (!offset.ok) return std::nullopt;
  const RealResult range = subtract(maximum, minimum);
  if (!range.ok) return std::nullopt;
  const DivisionResult fraction = divide(offset.value, range.value);
  print_division_note(fraction.note, text);
  if (!fraction.ok) return std::nullopt;
  const RealResult scaled = multiply(fraction.value, factor);
  if (!scaled.ok) return std::nullopt;
  // Adding one half before the conversion truncates rounds a positive result to nearest: a
  // fraction of 0.256 with factor 100 gives 25.6, then 26.1, then 26.
  const RealResult rounded = add(scaled.value, real_constants::kHalf);
  if (!rounded.ok) return std::nullopt;
  const IntResult integer = to_integer(rounded.value);
  if (!integer.ok) return std::nullopt;
  return integer.value;
}

}  // namespace korvel::output
