/*
 * Parses the plotter stream one byte at a time with a three-state machine: between commands, after
 * a command's first letter, and inside its parameters. Each parameter is gathered as text up to a
 * comma or semicolon, then checked and converted. The first four values are kept for IP, SC and
 * SP. PU, PD and PA coordinates are used in pairs as they arrive, so their parameters are never
 * stored whole. Each pair goes through the SC user window and the IP scaling points into plotter
 * units, and each position reached with the pen down and a pen selected is handed to the sink. A
 * refusal records the command's name and the offset of its first byte, and stops reading.
 */
#include "tools/hpgl2svg/plotter_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "tools/converter_io/decimal_chars.h"
#include "tools/converter_io/printable.h"

namespace korvel::hpgl {
namespace {

// Longer than any finite number in plain decimals needs (309 digits).
constexpr std::size_t kLongestNumber = 512;
// Marks PU, PD and PA as taking any number of parameters, so the count check in end_number does
// not limit them.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

struct Command {
  std::string_view name;
  std::size_t most_parameters;
};
// Commands are recognised by their exact two-byte name. most_parameters is the limit end_number
// enforces: SP2,3; is refused at its second parameter.
constexpr std::array<Command, 7> kCommands = {
    {{"IN", 0}, {"IP", 4}, {"SC", 4}, {"SP", 1}, {"PU", kAny}, {"PD", kAny}, {"PA", kAny}}};

// A parameter: an optional sign, digits and an optional fraction.
bool plain_number(std::string_view text) {
  // Accepts "-12", "+3.5" and "7", but not "", ".5", "5.", "1e3" or text with spaces: the whole
  // part needs a digit, and a point needs digits after it.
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

std::optional<double> number_value(std::string_view text) {
  if (!plain_number(text)) return std::nullopt;
  // The sign was already checked; a leading '+' is dropped because std::from_chars-style parsing
  // takes only '-'.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = tools::double_from_chars(text.data(), text.data() + text.size(), value,
                                                     std::chars_format::fixed);
  // The whole text must be consumed and the result must be finite, so an out-of-range value is
  // refused rather than kept.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool finite(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

// Builds a message such as unknown command "XY" at offset 12 from the name read so far and the
// offset of its first byte, and returns false so callers can return it directly.
bool PlotterReader::refuse(std::string_view what) {
  error_ = std::string(what) + " \"" + tools::printable(command_) + "\" at offset " +
           std::to_string(command_offset_);
  return false;
}

// offset_ advances only after a byte is accepted, so on refusal it stays at the failing byte. The
// state carries over between calls, so a command may be split across chunks.
bool PlotterReader::read(std::string_view bytes) {
  for (const char c : bytes) {
    if (!take(c)) return false;
    ++offset_;
  }
  return true;
}

// A stream that ends between commands is accepted, even one with no commands at all. A stream cut
// after one name letter, or before a command's ';', is refused.
bool PlotterReader::end() {
  if (state_ == State::kName) return refuse("unknown command");
  if (state_ == State::kParameters) return refuse("no \";\" after command");
  return true;
}

bool PlotterReader::take(char c) {
  switch (state_) {
    case State::kBetween:
      // Line breaks are skipped only between commands; any other byte, even a space or ';', starts
      // a command name.
      if (c == '\r' || c == '\n') return true;
      command_.assign(1, c);
      command_offset_ = offset_;
      state_ = State::kName;
      return true;
    case State::kName:
      command_ += c;
      // Names are always two bytes long: the second byte ends the name and is checked at once.
      state_ = State::kParameters;
      return start_parameters();
    case State::kParameters:
      if (c == ';') {
        state_ = State::kBetween;
        return end_command();
      }
      // Set for any byte before ';', even a lone comma, so end_command parses a last parameter.
      // "PA;" has no parameter, and "PA1,;" ends with an empty one that is refused.
      parameter_text_ = true;
      if (c == ',') return end_number();
      // Caps the buffer, so memory stays bounded whatever the stream holds.
      if (number_.size() == kLongestNumber) return refuse("unreadable parameters of command");
      number_ += c;
      return true;
  }
  return false;
}

bool PlotterReader::start_parameters() {
  const auto known = std::find_if(kCommands.begin(), kCommands.end(),
                                  [&](const Command& c) { return c.name == command_; });
  if (known == kCommands.end()) return refuse("unknown command");
  most_ = known->most_parameters;
  // Resets the per-command parameter state. PU lifts the pen and ends the stroke before its
  // coordinates are read, so those coordinates move the pen without marking.
  number_.clear();
  parameter_text_ = false;
  count_ = 0;
  if (command_ == "PU") {
    down_ = false;
    stroke_ = false;
  }
  // Lowering the pen marks the paper where it stands.
  if (command_ == "PD" && !down_) {
    // Only a PD that finds the pen up marks; a PD after a PD does not repeat the mark.
    down_ = true;
    return mark();
  }
  return true;
}

bool PlotterReader::end_number() {
  const auto value = number_value(number_);
  if (!value) return refuse("unreadable parameters of command");
  number_.clear();
  // Checked after the value is read, so SC1,2,3,4,5; is refused when its fifth parameter ends.
  if (count_ == most_) return refuse("wrong parameters of command");
  // Values after the fourth are counted but not stored. For PU, PD and PA each odd-numbered value
  // waits as x and the next one completes the pair: PA10,20,30,40; moves to (10,20) and then to
  // (30,40).
  if (count_ < first_.size()) first_[count_] = *value;
  ++count_;
  if (most_ != kAny) return true;
  if (count_ % 2 == 1) {
    pending_x_ = *value;
    return true;
  }
  return move_to({pending_x_, *value});
}

bool PlotterReader::end_command() {
  // The parameter before ';' has no comma after it, so it is finished here.
  if (parameter_text_ && !end_number()) return false;
  const auto& n = first_;
  if (command_ == "IN") {
    reset();
  } else if (command_ == "IP") {
    // IP and SC take exactly none or four parameters. IP with none restores the A4 scaling points.
    if (count_ != 0 && count_ != 4) return refuse("wrong parameters of command");
    p1_ = count_ == 0 ? kDefaultP1 : Point{n[0], n[1]};
    p2_ = count_ == 0 ? kDefaultP2 : Point{n[2], n[3]};
    // Kept so the caller can name the command that set the scaling points.
    scaling_points_offset_ = command_offset_;
  } else if (command_ == "SC") {
    if (count_ != 0 && count_ != 4) return refuse("wrong parameters of command");
    // SC with no parameters drops the user window, leaving coordinates in plotter units.
    scaling_.reset();
    if (count_ == 4) scaling_ = n;
  } else if (command_ == "SP") {
    // Pens are numbered 0 (none) to 255.
    if (count_ == 1 && !(n[0] >= 0 && n[0] < 256)) return refuse("wrong parameters of command");
    // A fractional pen number is truncated, so SP2.7; selects pen 2. Changing pen ends the stroke,
    // so the next mark starts a new one.
    pen_ = count_ == 0 ? 0 : static_cast<int>(n[0]);
    stroke_ = false;
  } else if (count_ % 2 != 0) {
    // PU, PD and PA must end with a whole number of pairs; the pairs before an odd last value have
    // already been moved to.
    return refuse("wrong parameters of command");
  }
  return true;
}

void PlotterReader::reset() {
  p1_ = kDefaultP1;
  p2_ = kDefaultP2;
  // The scaling points count as set by this IN command.
  scaling_points_offset_ = command_offset_;
  scaling_.reset();
  pen_ = 0;
  down_ = false;
  at_ = {};
  stroke_ = false;
}

Point PlotterReader::plotter_point(Point user) const {
  if (!scaling_) return user;
  const auto& s = *scaling_;
  // Maps the SC window linearly onto P1..P2. With SC0,100,0,50; and the default points, user
  // (50,25) gives fractions 0.5 and 0.5, so x = 250 + 0.5*10000 = 5250 and y = 596 + 0.5*7200 =
  // 4196. A window of zero width puts every point on P1's line.
  const double x = s[1] != s[0] ? (user.x - s[0]) / (s[1] - s[0]) : 0;
  const double y = s[3] != s[2] ? (user.y - s[2]) / (s[3] - s[2]) : 0;
  return {p1_.x + x * (p2_.x - p1_.x), p1_.y + y * (p2_.y - p1_.y)};
}

bool PlotterReader::move_to(Point user) {
  at_ = plotter_point(user);
  // The position always moves; a mark is made only with the pen down.
  return !down_ || mark();
}

bool PlotterReader::mark() {
  // With no pen selected nothing is sent, and the stroke flag stays as it is.
  if (pen_ < 1) return true;
  // The first mark after PU, SP or IN starts a stroke; later marks continue it.
  const bool starts = !stroke_;
  stroke_ = true;
  // Refuses both a non-finite plotter point, such as one from extreme scaling, and a mark the sink
  // rejects.
  if (!finite(at_) || !sink_.mark(pen_, starts, at_)) {
    return refuse("point beyond the numbers a picture can hold, from command");
  }
  return true;
}

}  // namespace korvel::hpgl
