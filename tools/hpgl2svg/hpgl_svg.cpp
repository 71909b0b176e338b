#include "tools/hpgl2svg/hpgl_svg.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace korvel::hpgl {
namespace {

struct Point {
  double x = 0;
  double y = 0;
};

// A stroke of one pen: the points it passed with the pen down, in order.
struct Stroke {
  int pen;
  std::vector<Point> points;
};

constexpr std::array<const char*, 8> kPenColours = {"#000000", "#c00000", "#008000", "#0000c0",
                                                    "#a000a0", "#008080", "#c06000", "#606060"};
// The scaling points after IN (an A4 sheet).
constexpr Point kDefaultP1{250, 596};
constexpr Point kDefaultP2{10250, 7796};

class Plot {
 public:
  void reset() {
    p1_ = kDefaultP1;
    p2_ = kDefaultP2;
    scaling_.reset();
    pen_ = 0;
    down_ = false;
    at_ = {};
    stroke_ = kNoStroke;
  }
  void set_p1_p2(Point p1, Point p2) {
    p1_ = p1;
    p2_ = p2;
  }
  void set_scaling(std::optional<std::array<double, 4>> scaling) { scaling_ = scaling; }
  void select_pen(int pen) {
    pen_ = pen;
    stroke_ = kNoStroke;
  }
  void pen_up() {
    down_ = false;
    stroke_ = kNoStroke;
  }
  // Lowering the pen marks the paper where it stands.
  void pen_down() {
    if (down_) return;
    down_ = true;
    mark(at_);
  }
  void move_to(Point user) {
    at_ = plotter_point(user);
    if (down_) mark(at_);
  }

  const std::vector<Stroke>& strokes() const { return strokes_; }
  Point p1() const { return p1_; }
  Point p2() const { return p2_; }

 private:
  Point plotter_point(Point user) const {
    if (!scaling_) return user;
    const auto& s = *scaling_;
    const double x = s[1] != s[0] ? (user.x - s[0]) / (s[1] - s[0]) : 0;
    const double y = s[3] != s[2] ? (user.y - s[2]) / (s[3] - s[2]) : 0;
    return {p1_.x + x * (p2_.x - p1_.x), p1_.y + y * (p2_.y - p1_.y)};
  }
  void mark(Point p) {
    if (pen_ < 1) return;
    if (stroke_ == kNoStroke) {
      stroke_ = strokes_.size();
      strokes_.push_back({pen_, {}});
    }
    strokes_[stroke_].points.push_back(p);
  }

  Point p1_ = kDefaultP1;
  Point p2_ = kDefaultP2;
  std::optional<std::array<double, 4>> scaling_;
  int pen_ = 0;
  bool down_ = false;
  Point at_;
  std::vector<Stroke> strokes_;
  static constexpr std::size_t kNoStroke = static_cast<std::size_t>(-1);
  std::size_t stroke_ = kNoStroke;  // the stroke the pen is drawing
};

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  std::string s = text;
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

std::string render(const Plot& plot) {
  double left = std::min(plot.p1().x, plot.p2().x);
  double right = std::max(plot.p1().x, plot.p2().x);
  double bottom = std::min(plot.p1().y, plot.p2().y);
  double top = std::max(plot.p1().y, plot.p2().y);
  for (const Stroke& s : plot.strokes()) {
    for (const Point& p : s.points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  }
  const double margin = 100;
  left -= margin;
  bottom -= margin;
  right += margin;
  top += margin;
  const double width = right - left;
  const double height = top - bottom;
  // Plotter units are 0.025 mm; SVG's y runs downward.
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width * 0.025) +
         "mm\" height=\"" + number(height * 0.025) + "mm\" viewBox=\"" + number(left) + " " +
         number(-top) + " " + number(width) + " " + number(height) + "\">\n";
  svg += "<rect x=\"" + number(left) + "\" y=\"" + number(-top) + "\" width=\"" + number(width) +
         "\" height=\"" + number(height) + "\" fill=\"#ffffff\"/>\n";
  svg +=
      "<g fill=\"none\" stroke-width=\"14\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\">\n";
  for (const Stroke& s : plot.strokes()) {
    std::string d;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      d += (i == 0 ? "M" : " L") + number(s.points[i].x) + " " + number(-s.points[i].y);
    }
    // A pen lowered and raised in one place leaves a dot.
    if (s.points.size() == 1) d += " l0 0";
    svg += "<path stroke=\"" + std::string(kPenColours[(s.pen - 1) % 8]) + "\" d=\"" + d + "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

// A parameter: an optional sign, digits and an optional fraction.
bool plain_number(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return !whole.empty() && digits(whole) && digits(fraction) &&
         (point == std::string_view::npos || !fraction.empty());
}

bool parse_numbers(std::string_view text, std::vector<double>& out) {
  out.clear();
  if (text.empty()) return true;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    std::string_view part =
        text.substr(at, comma == std::string_view::npos ? text.npos : comma - at);
    if (!plain_number(part)) return false;
    if (part.front() == '+') part.remove_prefix(1);
    double value = 0;
    const auto [end, error] =
        std::from_chars(part.data(), part.data() + part.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != part.data() + part.size() || !std::isfinite(value)) {
      return false;
    }
    out.push_back(value);
    if (comma == std::string_view::npos) return true;
    at = comma + 1;
  }
}

std::string refusal(std::string_view what, std::string_view command, std::size_t offset) {
  return std::string(what) + " \"" + std::string(command) + "\" at offset " +
         std::to_string(offset);
}

}  // namespace

Conversion to_svg(std::string_view stream) {
  Plot plot;
  std::vector<double> n;
  std::size_t at = 0;
  while (at < stream.size()) {
    const char c = stream[at];
    if (c == '\r' || c == '\n') {
      ++at;
      continue;
    }
    const std::size_t start = at;
    const std::size_t end = stream.find(';', start);
    const std::string_view command =
        stream.substr(start, std::min<std::size_t>(2, stream.size() - start));
    const bool letters = command.size() == 2 &&
                         std::isupper(static_cast<unsigned char>(command[0])) &&
                         std::isupper(static_cast<unsigned char>(command[1]));
    const bool known =
        letters && (command == "IN" || command == "IP" || command == "SC" || command == "SP" ||
                    command == "PU" || command == "PD" || command == "PA");
    if (!known) return {false, {}, refusal("unknown command", command, start)};
    if (end == std::string_view::npos) {
      return {false, {}, refusal("no \";\" after command", command, start)};
    }
    if (!parse_numbers(stream.substr(start + 2, end - start - 2), n)) {
      return {false, {}, refusal("unreadable parameters of command", command, start)};
    }
    const std::size_t count = n.size();
    const bool pairs = count % 2 == 0;
    bool fits = true;
    if (command == "IN") {
      fits = count == 0;
      if (fits) plot.reset();
    } else if (command == "IP") {
      fits = count == 0 || count == 4;
      if (count == 0) plot.set_p1_p2(kDefaultP1, kDefaultP2);
      if (count == 4) plot.set_p1_p2({n[0], n[1]}, {n[2], n[3]});
    } else if (command == "SC") {
      fits = count == 0 || count == 4;
      if (count == 0) plot.set_scaling(std::nullopt);
      if (count == 4) plot.set_scaling(std::array<double, 4>{n[0], n[1], n[2], n[3]});
    } else if (command == "SP") {
      // Pens are numbered 0 (none) to 255.
      fits = count == 0 || (count == 1 && n[0] >= 0 && n[0] < 256);
      if (fits) plot.select_pen(count == 0 ? 0 : static_cast<int>(n[0]));
    } else {
      fits = pairs;
      if (fits) {
        if (command == "PU") plot.pen_up();
        if (command == "PD") plot.pen_down();
        for (std::size_t i = 0; i < count; i += 2) plot.move_to({n[i], n[i + 1]});
      }
    }
    if (!fits) return {false, {}, refusal("wrong parameters of command", command, start)};
    at = end + 1;
  }
  return {true, render(plot), {}};
}

}  // namespace korvel::hpgl
