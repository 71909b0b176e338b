// The noise screen: white noise in time and its flat spectrum.
#include "pelira/core/noise_screen.h"

#include "pelira/core/frame.h"

namespace pelira {

void NOISE1(Demo& d, int MAXX, int MAXY) {
  Graph& g = d.g;
  const int timeAxis = MAXY / 4;
  g.clearDevice();
  WIN(g, MAXX, MAXY);
  arrowUp(g, 10, 0);
  g.line(10, timeAxis, MAXX, timeAxis);
  arrowRight(g, MAXX, timeAxis);
  g.line(10, MAXY / 2, 10, 0);
  g.line(10, MAXY - 10, 10, MAXY / 2 + 10);
  arrowUp(g, 10, MAXY / 2 + 10);
  g.line(10, MAXY - 10, MAXX, MAXY - 10);
  g.outTextXY(15, 10, "N(t)");
  g.outTextXY(MAXX - 10, timeAxis + 25, "t");
  g.outTextXY(15, MAXY / 2 + 15, "N(w)");
  g.outTextXY(MAXX - 10, MAXY - 45, "w");

  int lastX = 10;
  int lastY = timeAxis;
  for (int x = 11; x <= MAXX; ++x) {
    const int y = timeAxis + d.random.R(40) - 20;
    g.line(lastX, lastY, x, y);
    lastX = x;
    lastY = y;
  }
  for (int x = 10; x <= MAXX; ++x) g.line(x, MAXY - 10, x, MAXY - 30);

  CLRBUF(d.keys);
  d.KEY = d.keys.readKey();
  g.clearDevice();
}

}  // namespace pelira
