#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace korvel::tools {

// The points of a line on the page, at most four per pixel column: the
// column's first, lowest, highest and last, in the order they came. More
// points than a printer or screen can show are dropped, every peak stays, and
// memory does not depend on the number of points.
class ColumnThinning {
 public:
  // Takes each kept point and whether it starts a new piece of the line.
  using Keep = std::function<void(double x, double y, bool starts_piece)>;
  explicit ColumnThinning(Keep keep) : keep_(std::move(keep)) {}

  void add(double x, double y);
  // The line breaks: the next point starts a new piece.
  void lift();
  // Hands over the points still held.
  void finish();

 private:
  struct Point {
    double x = 0;
    double y = 0;
    std::size_t order = 0;  // the point's place in the column
  };

  Keep keep_;
  bool open_ = false;  // a column holds points
  bool lifted_ = true;
  double column_ = 0;
  std::size_t count_ = 0;
  Point first_;
  Point lowest_;
  Point highest_;
  Point last_;
};

}  // namespace korvel::tools
