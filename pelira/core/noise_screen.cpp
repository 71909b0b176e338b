// The noise screen: white noise in time and its flat spectrum.
#include "pelira/core/noise_screen.h"

#include "pelira/core/frame.h"
#include "pelira/core/key_waits.h"

namespace pelira {

void NOISE1(Demo& d, int MAXX, int MAXY) {
  Graph& g = d.g;
  // The time trace is centred at a quarter of the height; the spectrum axis sits 10 pixels above
  // the bottom.
  const int time_axis = MAXY / 4;
  g.clear_device();
  WIN(g, MAXX, MAXY);
  arrow_up(g, 10, 0);
  g.line(10, time_axis, MAXX, time_axis);
  arrow_right(g, MAXX, time_axis);
  g.line(10, MAXY / 2, 10, 0);
  g.line(10, MAXY - 10, 10, MAXY / 2 + 10);
  arrow_up(g, 10, MAXY / 2 + 10);
  g.line(10, MAXY - 10, MAXX, MAXY - 10);
  g.out_text_xy(15, 10, "N(t)");
  g.out_text_xy(MAXX - 10, time_axis + 25, "t");
  g.out_text_xy(15, MAXY / 2 + 15, "N(w)");
  g.out_text_xy(MAXX - 10, MAXY - 45, "w");

  int last_x = 10;
  int last_y = time_axis;
  for (int x = 11; x <= MAXX; ++x) {
    // R(40) gives 0..39, so each sample lies between 20 pixels above and 19 below the time axis.
    const int y = time_axis + d.random.R(40) - 20;
    g.line(last_x, last_y, x, y);
    last_x = x;
    last_y = y;
  }
  // Filling every column 20 pixels high draws the flat band of the noise spectrum.
  for (int x = 10; x <= MAXX; ++x) g.line(x, MAXY - 10, x, MAXY - 30);

  CLRBUF(d.keys);
  d.KEY = await_key(d.keys, KeyWait::kAnyKey);
  g.clear_device();
}

}  // namespace pelira
