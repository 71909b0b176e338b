#include "korvel/text/number_text.h"

#include <cstdlib>

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

using real_detail::Parts;

constexpr Real kTenThousandth = Real::from_bits(0x3951B717);
constexpr Real kTenThousand = Real::from_bits(0x469C4000);

// |v| = w * 10^exponent with w from about 0.1 to under 1, found with the
// real multiplication, whose rounding decides the digits shown.
// The magnitude stays in working form: clearing the sign bit of 0x80000000
// would leave the zero pattern.
struct Scaled {
  Parts w;
  int exponent = 0;
};

class DecimalScaler {
 public:
  explicit DecimalScaler(Real value) : scaled_{real_detail::unpack(value), 0} {
    scaled_.w.negative = false;
  }

  Scaled run() {
    if (e() >= 0) {
      while (e() > 15) times(kTenThousandth, 4);
      divide_down_to_unit();
      return scaled_;
    }
    while (e() < -14) times(kTenThousand, -4);
    while (e() < -1) {
      times(real_constants::kTen, -1);
      if (e() >= 0) {
        divide_down_to_unit();
        break;
      }
    }
    return scaled_;
  }

 private:
  int e() const { return scaled_.w.exponent; }
  void divide_down_to_unit() {
    while (e() > 0) times(real_constants::kTenth, 1);
  }
  // The factors keep the magnitude far from both ends of the range, so the
  // product never fails or underflows.
  void times(Real factor, int exponent_step) {
    const Real product = real_detail::multiply_parts(scaled_.w, real_detail::unpack(factor)).value;
    scaled_.w = real_detail::unpack(product);
    scaled_.exponent += exponent_step;
  }

  Scaled scaled_;
};

// Six digits rounded from seven, taken from the fraction of w by repeated
// multiplication by ten; a carry past the first digit raises the exponent.
struct Digits {
  std::array<int, 6> d{};
  int exponent = 0;
};

Digits six_digits(const Scaled& s) {
  const int right_shift = -s.w.exponent;
  const std::uint32_t top = s.w.significand << 8;
  std::uint64_t fraction = right_shift >= 32 ? 0 : top >> right_shift;
  std::array<int, 7> seven{};
  for (int& digit : seven) {
    fraction *= 10;
    digit = static_cast<int>(fraction >> 32);
    fraction &= 0xFFFFFFFFu;
  }
  Digits out;
  out.exponent = s.exponent;
  int number = 0;
  for (int i = 0; i < 6; ++i) number = number * 10 + seven[i];
  if (seven[6] >= 5 && ++number == 1000000) {
    number = 100000;
    ++out.exponent;
  }
  for (int i = 5; i >= 0; --i) {
    out.d[i] = number % 10;
    number /= 10;
  }
  return out;
}

class TextBuilder {
 public:
  TextBuilder() { text_.fill(' '); }
  void blanks(int count) { at_ += count; }
  void put(char c) { text_[at_++] = c; }
  void put(const char* chars, int count) {
    for (int i = 0; i < count; ++i) put(chars[i]);
  }
  RealText done() const { return text_; }

 private:
  RealText text_{};
  int at_ = 0;
};

// Digits before the point in the engineering form: 1 to 3, so that the
// power of ten left over is a multiple of three.
int engineering_lead(int exponent) {
  return ((exponent - 1) % 3 + 3) % 3 + 1;
}

void engineering_form(TextBuilder& out, const char* digits, int exponent) {
  const int before_point = engineering_lead(exponent);
  const int power = exponent - before_point;
  out.put(digits, before_point);
  out.put('.');
  out.put(digits + before_point, 3);
  out.put('E');
  out.put(power < 0 ? '-' : '+');
  const int magnitude = std::abs(power);
  out.put(static_cast<char>('0' + magnitude / 10));
  out.put(static_cast<char>('0' + magnitude % 10));
}

}  // namespace

IntegerText integer_text(std::int16_t value) {
  IntegerText text;
  text.fill(' ');
  const bool negative = value < 0;
  int magnitude = std::abs(static_cast<int>(value));
  std::size_t at = 5;
  do {
    text[at--] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) text[at] = '-';
  return text;
}

RealText real_text(Real value) {
  if (value.is_zero()) {
    constexpr RealText kZeroText{' ', ' ', ' ', '0', '.', '0', '0',
                                 '0', '0', ' ', ' ', ' ', ' ', ' '};
    return kZeroText;
  }
  const Digits digits = six_digits(DecimalScaler(value).run());

  // "00", the six digits, "0": every layout is a window of this.
  char z[9] = {'0', '0', '0', '0', '0', '0', '0', '0', '0'};
  for (int i = 0; i < 6; ++i) z[2 + i] = static_cast<char>('0' + digits.d[i]);
  const char* d = z + 2;

  TextBuilder out;
  const int exponent = digits.exponent;
  const bool fixed = exponent >= -2 && exponent <= 3;
  const int before_point = !fixed ? engineering_lead(exponent) : exponent >= 1 ? exponent : 1;
  out.blanks(3 - before_point);
  out.put(value.is_negative() ? '-' : ' ');
  if (!fixed) {
    engineering_form(out, d, exponent);
  } else if (exponent >= 1) {
    out.put(d, exponent);
    out.put('.');
    out.put(d + exponent, 4);
  } else {
    // 0.d1..d6 0, 0.0 d1..d6 or 0.00 d1..d5: seven places after the point.
    out.put("0.", 2);
    out.put(d + exponent, 7);
  }
  return out.done();
}

void print_integer(TextIo& io, std::int16_t value) {
  io.out(view(integer_text(value)));
}

void print_real(TextIo& io, Real value) {
  io.out(view(real_text(value)));
}

}  // namespace korvel
