#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace korvel::handout {

// How the plot entries look on paper, shared by the model diagram's tags and
// key, the results plot and the manual (korvel-docs writes its section from
// here), so that a handout's pictures and its reference agree. The hues
// follow the graphics picture (Y1 cyan, Y2 magenta, Y3 white, there dark, Y4
// cyan again, here lighter), but a grey print keeps them apart twice over:
// each entry has its own line, and the colours differ in lightness.
enum class Line { kSolid, kDashed, kDotted, kDashDot };

struct EntryStyle {
  std::string_view name;
  std::string_view colour;  // #rrggbb
  Line line;
  std::string_view hue;  // the colour in words, for the manual
};

// Entry 0 is the X entry, 1 to 4 the Y entries, as in the model header.
inline constexpr std::array<EntryStyle, 5> kEntryStyles{{
    {"X", "#888888", Line::kSolid, "grey"},
    {"Y1", "#0090c0", Line::kSolid, "cyan"},
    {"Y2", "#b0007a", Line::kDashed, "magenta"},
    {"Y3", "#1a1a1a", Line::kDotted, "near black"},
    {"Y4", "#40c0e0", Line::kDashDot, "light cyan"},
}};

// The lines' names, as the manual and the key say them.
constexpr std::string_view line_name(Line line) {
  switch (line) {
    case Line::kSolid:
      return "solid";
    case Line::kDashed:
      return "dashed";
    case Line::kDotted:
      return "dotted";
    case Line::kDashDot:
      return "dash-dot";
  }
  return {};
}

// SVG's stroke-dasharray of a line 1.5 units wide; empty for a solid one.
constexpr std::string_view dash_array(Line line) {
  switch (line) {
    case Line::kSolid:
      return {};
    case Line::kDashed:
      return "8 4";
    case Line::kDotted:
      return "1.5 3";
    case Line::kDashDot:
      return "8 3 1.5 3";
  }
  return {};
}

// The line drawn in characters, for a tag in a diagram's text.
constexpr std::string_view line_sample(Line line) {
  switch (line) {
    case Line::kSolid:
      return "\u2014\u2014";
    case Line::kDashed:
      return "\u2013 \u2013";
    case Line::kDotted:
      return "\u00B7\u00B7\u00B7";
    case Line::kDashDot:
      return "\u2013\u00B7\u2013";
  }
  return {};
}

// The colour of an algebraic loop, which also has a heavy border and says so
// in words, as red alone prints as plain grey.
inline constexpr std::string_view kLoopColour = "#d00000";

// Lightness of a #rrggbb colour as a grey print renders it (luma, ITU-R BT.601),
// 0 (black) to 255.
constexpr int luma(std::string_view colour) {
  const auto channel = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
      const char c = colour[i];
      value = value * 16 + (c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0');
    }
    return value;
  };
  return (299 * channel(1) + 587 * channel(3) + 114 * channel(5)) / 1000;
}

// Two curves closer than this in lightness look alike on a grey print.
inline constexpr int kLeastLumaStep = 30;

// The Y entries, the curves of a plot; X is only ever a tag.
constexpr bool lumas_apart() {
  for (std::size_t a = 1; a < kEntryStyles.size(); ++a) {
    for (std::size_t b = a + 1; b < kEntryStyles.size(); ++b) {
      const int step = luma(kEntryStyles[a].colour) - luma(kEntryStyles[b].colour);
      if (step < kLeastLumaStep && -step < kLeastLumaStep) return false;
    }
  }
  return true;
}
static_assert(lumas_apart(), "two plot entries would print as the same grey");
// The lightest must still show on white paper.
static_assert(luma(kEntryStyles[4].colour) < 180);

}  // namespace korvel::handout
