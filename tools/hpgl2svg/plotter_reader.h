#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::hpgl {

struct Point {
  double x = 0;
  double y = 0;
};

// The scaling points after IN (an A4 sheet).
inline constexpr Point kDefaultP1{250, 596};
inline constexpr Point kDefaultP2{10250, 7796};

// Where the pen leaves ink: each mark of a pen, in order; a stroke is the
// marks of one pen between lifts, pen changes and re-initialisations.
class MarkSink {
 public:
  virtual ~MarkSink() = default;
  // False when the mark cannot be drawn (it would take the picture beyond
  // the numbers it can hold).
  virtual bool mark(int pen, bool starts_stroke, Point at) = 0;
};

// Reads the HP-GL commands KORVEL sends (IN, IP, SC, SP, PU, PD, PA, each
// ended by ";", with carriage returns or line feeds between them) in chunks
// of any size, in memory that does not grow with the stream, and hands the
// pen's marks in plotter units to a sink. The first byte that makes the
// stream no such stream (or a command's end that does) stops it with an
// error naming the command and its byte offset.
class PlotterReader {
 public:
  explicit PlotterReader(MarkSink& sink) : sink_(sink) {}
  bool read(std::string_view bytes);
  // The end of the stream; false when a command is cut off.
  bool end();
  const std::string& error() const { return error_; }
  // The scaling points in force (after end(): at the stream's end), and the
  // offset of the command that set them.
  Point p1() const { return p1_; }
  Point p2() const { return p2_; }
  std::size_t scaling_points_offset() const { return scaling_points_offset_; }

 private:
  enum class State { kBetween, kName, kParameters };
  bool take(char c);
  bool start_parameters();
  bool end_number();
  bool end_command();
  bool refuse(std::string_view what);
  void reset();
  Point plotter_point(Point user) const;
  bool move_to(Point user);
  bool mark();

  MarkSink& sink_;
  std::string error_;
  std::size_t offset_ = 0;  // of the next byte
  State state_ = State::kBetween;
  std::string command_;
  std::size_t command_offset_ = 0;
  std::string number_;             // the parameter being read
  bool parameter_text_ = false;    // the command has parameter bytes
  std::size_t count_ = 0;          // parameters so far
  std::array<double, 4> first_{};  // the first four of them
  double pending_x_ = 0;           // of a coordinate pair
  std::size_t most_ = 0;           // the most parameters the command may have

  Point p1_ = kDefaultP1;
  Point p2_ = kDefaultP2;
  std::size_t scaling_points_offset_ = 0;
  std::optional<std::array<double, 4>> scaling_;
  int pen_ = 0;
  bool down_ = false;
  bool stroke_ = false;  // the pen is drawing a stroke
  Point at_;
};

}  // namespace korvel::hpgl
