/*
 * Thins a line's points per unit-wide column of x. Each column hands at most its first, lowest,
 * highest and last point to keep_, in arrival order, and flags the first point after lift() or at
 * the start as beginning a new piece.
 */
#include "tools/korvel_results/column_thinning.h"

#include <algorithm>
#include <cmath>

namespace korvel::tools {

void ColumnThinning::add(double x, double y) {
  const double column = std::floor(x);
  // A new column closes the old one first, so the order numbering restarts at 0.
  if (open_ && column != column_) finish();
  const Point point{x, y, count_++};
  if (!open_) {
    open_ = true;
    column_ = column;
    first_ = lowest_ = highest_ = point;
  }
  // The strict comparisons keep the earliest of equal lowest or highest values.
  if (y < lowest_.y) lowest_ = point;
  if (y > highest_.y) highest_ = point;
  last_ = point;
}

void ColumnThinning::lift() {
  finish();
  lifted_ = true;
}

void ColumnThinning::finish() {
  if (!open_) return;
  std::array<Point, 4> kept{first_, lowest_, highest_, last_};
  std::sort(kept.begin(), kept.end(),
            [](const Point& a, const Point& b) { return a.order < b.order; });
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // One point can hold several roles, such as first and lowest. Equal order means the same
    // point, so it is handed over once; a column with one point gives one call.
    if (i > 0 && kept[i].order == kept[i - 1].order) continue;
    keep_(kept[i].x, kept[i].y, lifted_);
    // Only the first point handed over after a lift carries the flag.
    lifted_ = false;
  }
  open_ = false;
  count_ = 0;
}

}  // namespace korvel::tools
