/*
 * Holds the constants the elementary functions read, each given as its exact bit pattern in the
 * Real layout.
 */
#pragma once

#include "korvel/real/real.h"

// The stored constants of the elementary functions, as bit patterns.
namespace korvel::elementary_constants {

inline constexpr Real kLimit = Real::from_bits(0x523A43B7);  // about 1e11
inline constexpr Real kTwo15 = Real::from_bits(0x47800000);  // 32768
inline constexpr Real kPi = Real::from_bits(0x40C90FDE);     // not twice kHalfPi
inline constexpr Real kTwoPi = Real::from_bits(0x41490FDB);
inline constexpr Real kHalfPi = Real::from_bits(0x40490FDB);
inline constexpr Real kS1 = Real::from_bits(0x40490F7A);
inline constexpr Real kS3 = Real::from_bits(0xBFA55DA3);
inline constexpr Real kS5 = Real::from_bits(0x3E2333FD);
inline constexpr Real kS7 = Real::from_bits(0xBC192659);
inline constexpr Real kS9 = Real::from_bits(0x399ED7AF);

// Multiplied by each exponent from -128 to 127 to fill the logarithm's table of e ln2.
inline constexpr Real kLn2 = Real::from_bits(0x3FB17216);
// Subtracted from and added to the scaled significand y in real_log to form s.
inline constexpr Real kRootHalf = Real::from_bits(0x3FB504F9);
// Series coefficients in real_log, applied to s^3, s^5 and s^7 in that order.
inline constexpr Real kL3 = Real::from_bits(0x3FAAAAD3);
inline constexpr Real kL5 = Real::from_bits(0x3F4CA01C);
inline constexpr Real kL7 = Real::from_bits(0x3F1A1956);
// Added last in real_log, after the scaled exponent and the series.
inline constexpr Real kMinusHalfLn2 = Real::from_bits(0xBF317219);

// Multiplies x in real_exp to give t, whose integer part becomes the power of two.
inline constexpr Real kLog2E = Real::from_bits(0x4038AA66);
// Scales the fraction of t to give the continued fraction's z.
inline constexpr Real kHalfLn2 = Real::from_bits(0x3F317219);
inline constexpr Real kE1 = Real::from_bits(0x42F05C5F);
inline constexpr Real kE2 = Real::from_bits(0x44967378);
inline constexpr Real kE3 = Real::from_bits(0xC1C03D87);

using real_constants::kOne;
using real_constants::kTwo;
// Negating flips only the sign bit, so the value is exact; the continued fraction adds it to 2w.
inline constexpr Real kMinusOne = kOne.negated();

}  // namespace korvel::elementary_constants
