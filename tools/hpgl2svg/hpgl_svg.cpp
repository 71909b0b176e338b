/*
 * Converts an HP-GL plotter stream into SVG in two passes over the same bytes. check and check_end
 * run the stream through checker_, then add its scaling points P1 and P2 to extent_; Extent::mark
 * adds each marked point. write must come after check: on its first call it emits the SVG header
 * from that extent, then feeds writer_, whose marks reach Paths and are appended to the output
 * string write set. write_end flushes writer_ and closes the last path and the document.
 */
#include "tools/hpgl2svg/hpgl_svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "tools/converter_io/decimal_chars.h"

namespace korvel::hpgl {
namespace {

// Pen n takes colour (n − 1) mod 8, so pen 1 is black and pen 9 wraps back to black.
constexpr std::array<const char*, 8> kPenColours = {"#000000", "#c00000", "#008000", "#0000c0",
                                                    "#a000a0", "#008080", "#c06000", "#606060"};
// Blank border, in plotter units, added on each side of the extent.
constexpr double kMargin = 100;

// Appends `v` to a tenth, as printf's "%.1f" writes it, without a needless
// ".0" or "-". In place: a picture can hold millions of numbers.
void append_number(std::string& out, double v) {
  // Room for the largest finite double in plain decimals.
  std::array<char, 400> text;
  const auto result = tools::fixed_to_chars(text.data(), text.data() + text.size(), v, 1);
  std::string_view s(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
  // For example, 12.04 prints as "12.0" and is written "12", while -0.04 prints as "-0.0", is cut
  // to "-0", and is written "0".
  if (s.size() > 2 && s.ends_with(".0")) s.remove_suffix(2);
  out += s == "-0" ? "0" : s;
}

std::string number(double v) {
  std::string text;
  append_number(text, v);
  return text;
}

}  // namespace

bool PlotterSvg::Extent::add(Point at) {
  // The first point sets all four sides, and later points only widen them. If any derived value
  // would not be finite, nothing is stored, so a rejected point leaves the extent as it was.
  const auto [l, r] =
      empty ? std::pair(at.x, at.x) : std::pair(std::min(left, at.x), std::max(right, at.x));
  const auto [b, t] =
      empty ? std::pair(at.y, at.y) : std::pair(std::min(bottom, at.y), std::max(top, at.y));
  // The picture's size and corners, margins included, must stay numbers.
  const double width = r - l + 2 * kMargin;
  const double height = t - b + 2 * kMargin;
  // 0.025 converts plotter units to millimetres for the SVG size. For example, a 1000-unit wide
  // extent gives 1200 units with margins, which is 30 mm.
  if (!std::isfinite(width * 0.025) || !std::isfinite(height * 0.025) ||
      !std::isfinite(l - kMargin) || !std::isfinite(r + kMargin) || !std::isfinite(b - kMargin) ||
      !std::isfinite(t + kMargin)) {
    return false;
  }
  left = l;
  right = r;
  bottom = b;
  top = t;
  empty = false;
  return true;
}

bool PlotterSvg::Extent::mark(int, bool, Point at) {
  return add(at);
}

bool PlotterSvg::Paths::mark(int pen, bool starts_stroke, Point at) {
  if (starts_stroke) {
    end_path();
    *out += "<path stroke=\"";
    *out += kPenColours[(pen - 1) % 8];
    *out += "\" d=\"M";
  } else {
    *out += " L";
  }
  append_number(*out, at.x);
  *out += ' ';
  // Plotter y is negated here and the viewBox starts at -top, so the picture is not drawn
  // mirrored.
  append_number(*out, -at.y);
  ++points;
  return true;
}

void PlotterSvg::Paths::end_path() {
  if (points == 0) return;
  // A pen lowered and raised in one place leaves a dot.
  if (points == 1) *out += " l0 0";
  *out += "\"/>\n";
  points = 0;
}

bool PlotterSvg::check(std::string_view bytes) {
  if (checker_.read(bytes)) return true;
  error_ = checker_.error();
  return false;
}

bool PlotterSvg::check_end() {
  if (!checker_.end()) {
    error_ = checker_.error();
    return false;
  }
  // The scaling points count toward the extent even when nothing is drawn at them.
  if (!extent_.add(checker_.p1()) || !extent_.add(checker_.p2())) {
    error_ = "scaling points beyond the numbers a picture can hold, from the command at offset " +
             std::to_string(checker_.scaling_points_offset());
    return false;
  }
  return true;
}

bool PlotterSvg::write(std::string_view bytes, std::string& out) {
  paths_.out = &out;
  // The header is written only once. It uses whatever extent the check pass gathered, so all check
  // calls must come before the first write.
  if (!writing_) {
    writing_ = true;
    const double left = extent_.left - kMargin;
    const double top = extent_.top + kMargin;
    const double width = extent_.right + kMargin - left;
    const double height = top - (extent_.bottom - kMargin);
    // Plotter units are 0.025 mm; SVG's y runs downward.
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width * 0.025) +
           "mm\" height=\"" + number(height * 0.025) + "mm\" viewBox=\"" + number(left) + " " +
           number(-top) + " " + number(width) + " " + number(height) + "\">\n";
    out += "<rect x=\"" + number(left) + "\" y=\"" + number(-top) + "\" width=\"" + number(width) +
           "\" height=\"" + number(height) + "\" fill=\"#ffffff\"/>\n";
    out +=
        "<g fill=\"none\" stroke-width=\"14\" stroke-linecap=\"round\" "
        "stroke-linejoin=\"round\">\n";
  }
  if (writer_.read(bytes)) return true;
  error_ = writer_.error();
  return false;
}

bool PlotterSvg::write_end(std::string& out) {
  // An empty write still emits the header, even for a stream that had no bytes.
  if (!write({}, out)) return false;
  if (!writer_.end()) {
    error_ = writer_.error();
    return false;
  }
  paths_.end_path();
  out += "</g>\n</svg>\n";
  return true;
}

Conversion to_svg(std::string_view stream) {
  PlotterSvg svg;
  auto picture = tools::convert_bytes(stream, svg);
  // On failure, only the refusal text is returned.
  if (!picture) return {false, {}, svg.refusal()};
  return {true, std::move(*picture), {}};
}

}  // namespace korvel::hpgl
