/*
 * Measures text with cairo for layout. It wraps UTF-8 text greedily to a width in the context's
 * present font, and scans SVG markup for its smallest font size in pixels. Widths are cairo's
 * x_advance of the whole candidate string, so a line is measured as one run rather than as a sum
 * of words.
 */
#include "tools/korvel_handout/text_layout.h"

#include <algorithm>
#include <cstdlib>

namespace korvel::tools {
namespace {

// x_advance is where the next text would start, which includes trailing spacing, not just the
// inked extent.
double text_width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// The length of the UTF-8 character that starts with `lead`.
std::size_t character_length(unsigned char lead) {
  // 0xF0 and above start four-byte sequences, 0xE0 three and 0xC0 two. ASCII and stray
  // continuation bytes are taken one at a time.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// A word wider than a line, cut between characters.
void cut_word(cairo_t* cr, std::string_view word, double width, std::vector<std::string>& lines) {
  std::string line;
  for (std::size_t at = 0; at < word.size();) {
    // The clamp keeps a sequence that is cut off at the word's end from reading past the word.
    const std::size_t length =
        std::min(character_length(static_cast<unsigned char>(word[at])), word.size() - at);
    const std::string longer = line + std::string(word.substr(at, length));
    // The first character always goes on a line, even if it is wider than the line alone, so each
    // line holds at least one character and the loop always advances.
    if (!line.empty() && text_width(cr, longer) > width) {
      lines.push_back(line);
      line = std::string(word.substr(at, length));
    } else {
      line = longer;
    }
    at += length;
  }
  // The last piece is always pushed; wrapped_lines takes it back as the open line.
  lines.push_back(line);
}

// The number after `attribute="` at `at`, as a double.
double attribute_number(std::string_view svg, std::size_t at) {
  // strtod reads from the copy and stops at the first character that is not part of a number, such
  // as the closing quote. When no number is there, it gives 0.
  const std::string digits(svg.substr(at, 32));
  return std::strtod(digits.c_str(), nullptr);
}

}  // namespace

std::vector<std::string> wrapped_lines(cairo_t* cr, std::string_view text, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  // The condition is <= so the last word, which ends at text.size() where find gives npos, is
  // still handled. Runs of blanks give empty words, which are skipped: "a  b" gives "a", "" and
  // "b".
  while (at <= text.size()) {
    const std::size_t blank = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, blank - at);
    at = blank + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (text_width(cr, longer) <= width) {
      line = longer;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    if (text_width(cr, std::string(word)) <= width) {
      line = word;
    } else {
      cut_word(cr, word, width, lines);
      // The last cut piece stays open, so the following words can join it.
      line = lines.back();
      lines.pop_back();
    }
  }
  // Empty text still yields one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

double smallest_svg_text(std::string_view svg, double width_pixels) {
  constexpr std::string_view kViewBox = "viewBox=\"";
  constexpr std::string_view kFontSize = "font-size=\"";
  double units_wide = 0;
  if (const auto box = svg.find(kViewBox); box != std::string_view::npos) {
    // The third number: min-x, min-y, width, height.
    std::size_t at = box + kViewBox.size();
    // Steps past two blanks to the width. For example, viewBox="0 0 400 300" gives 400.
    for (int skipped = 0; skipped < 2 && at < svg.size(); ++skipped) at = svg.find(' ', at) + 1;
    units_wide = attribute_number(svg, at);
  }
  // Without a usable viewBox width, user units count as pixels.
  const double pixels_per_unit = units_wide > 0 ? width_pixels / units_wide : 1;
  double smallest = 0;
  for (auto at = svg.find(kFontSize); at != std::string_view::npos;
       at = svg.find(kFontSize, at + 1)) {
    const double size = attribute_number(svg, at + kFontSize.size());
    // Sizes of 0, or ones that cannot be read, are ignored. Example: width_pixels 800, viewBox
    // width 400 and a smallest font-size of 10 give 10 × 2 = 20.
    if (size > 0 && (smallest == 0 || size < smallest)) smallest = size;
  }
  return smallest * pixels_per_unit;
}

}  // namespace korvel::tools
