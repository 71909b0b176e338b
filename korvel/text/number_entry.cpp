#include "korvel/text/number_entry.h"

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {
namespace {

constexpr char kReturn = '\r';

// The end of the view reads as the carriage return that ends every line.
char char_at(std::string_view line, std::size_t pos) {
  return pos < line.size() ? line[pos] : kReturn;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// What a real field holds once its terminator is reached.
struct RealScan {
  bool negative = false;
  std::int32_t mantissa = 0;  // the kept mantissa digits, at most 9999999
  int mantissa_digits = 0;
  int kept = 0;  // mantissa digits, "E", exponent sign and digits
  int decimal_exponent = 0;
  bool point_seen = false;
  bool exponent_seen = false;
  bool exponent_negative = false;
  int exponent_digits = 0;
  int exponent_value = 0;
};

constexpr int kKeptMantissaDigits = 7;
constexpr int kMaxKept = 10;
constexpr int kMaxExponentDigits = 2;

// Scans one field up to its terminator; returns the position of the
// terminator, or nothing when a character is refused.
std::optional<std::size_t> scan_real_field(std::string_view line, std::size_t pos, RealScan& scan) {
  bool field_start = true;  // at the start or after a run of blanks
  bool after_e = false;     // directly after the "E"
  for (;; ++pos) {
    if (scan.kept > kMaxKept) return std::nullopt;
    const char c = char_at(line, pos);
    if (c == ' ') {
      field_start = true;
      after_e = false;
      continue;
    }
    const bool at_start = field_start;
    const bool at_exponent_sign = after_e;
    field_start = false;
    after_e = false;
    if (c == ',' || c == kReturn) return pos;
    if (is_digit(c)) {
      const int digit = c - '0';
      if (scan.exponent_seen) {
        if (scan.exponent_digits == kMaxExponentDigits) return std::nullopt;
        scan.exponent_value = scan.exponent_value * 10 + digit;
        ++scan.exponent_digits;
        ++scan.kept;
      } else if (scan.mantissa_digits < kKeptMantissaDigits) {
        scan.mantissa = scan.mantissa * 10 + digit;
        ++scan.mantissa_digits;
        ++scan.kept;
        if (scan.point_seen) --scan.decimal_exponent;
      } else if (!scan.point_seen) {
        ++scan.decimal_exponent;
      }
    } else if (c == '.') {
      if (scan.point_seen || scan.exponent_seen) return std::nullopt;
      scan.point_seen = true;
    } else if (c == 'E') {
      if (scan.mantissa_digits == 0 || scan.exponent_seen) return std::nullopt;
      scan.exponent_seen = true;
      after_e = true;
      ++scan.kept;
    } else if (c == '-' || c == '+') {
      if (at_start) {
        if (c == '-') scan.negative = true;
      } else if (at_exponent_sign) {
        scan.exponent_negative = c == '-';
        ++scan.kept;
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
}

// The kept digits times ten to the decimal exponent, one factor of 10.0 or
// 0.1 at a time: each product is rounded, and stored values depend on it.
std::optional<Real> scaled_value(const RealScan& scan) {
  if (scan.kept == 0 || scan.mantissa == 0) return Real{};
  if (scan.exponent_seen && scan.exponent_digits == 0) return std::nullopt;
  int exponent =
      scan.decimal_exponent + (scan.exponent_negative ? -scan.exponent_value : scan.exponent_value);
  Real value =
      real_detail::from_magnitude(scan.negative, static_cast<std::uint32_t>(scan.mantissa));
  const Real factor = exponent > 0 ? real_constants::kTen : real_constants::kTenth;
  for (int steps = exponent > 0 ? exponent : -exponent; steps > 0 && !value.is_zero(); --steps) {
    const RealResult product = multiply(value, factor);
    if (!product.ok) return std::nullopt;
    value = product.value;
  }
  return value;
}

}  // namespace

std::optional<IntegerField> read_integer(std::string_view line, std::size_t pos) {
  while (char_at(line, pos) == ' ') ++pos;
  bool negative = false;
  if (const char sign = char_at(line, pos); sign == '+' || sign == '-') {
    negative = sign == '-';
    ++pos;
  }
  std::int32_t value = 0;
  for (;; ++pos) {
    const char c = char_at(line, pos);
    if (c == ',' || c == ';' || c == ' ' || c == kReturn) break;
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 32768) return std::nullopt;
  }
  if (!negative && value > 32767) return std::nullopt;
  return IntegerField{static_cast<std::int16_t>(negative ? -value : value), pos + 1};
}

std::optional<RealField> read_real(std::string_view line, std::size_t pos) {
  RealScan scan;
  const std::optional<std::size_t> terminator = scan_real_field(line, pos, scan);
  if (!terminator) return std::nullopt;
  const std::optional<Real> value = scaled_value(scan);
  if (!value) return std::nullopt;
  return RealField{*value, *terminator + 1};
}

}  // namespace korvel
