// Screen 1's time plot: the pulses of a packet and, in the noisy variant, the noise
// between them.
#include "pelira/core/signal_time_plot.h"

#include <cmath>

namespace pelira {

namespace {

constexpr double OM = 6.28 * 4;  // four carrier periods per drawn pulse
constexpr int kNoiseLift = 10;   // K1 of the noisy rectangular plot

// Columns of one drawn pulse.
struct PulseColumns {
  int first;
  int last;
};

// A radio pulse: the carrier drawn column by column; yPrevious carries over between pulses.
void drawRadioPulse(Graph& g, PulseColumns p, int w, int Y1, double& yPrevious) {
  const int amplitude = Y1 / 2;  // whole pixels: the division truncates
  double k = 0.0;
  for (int x = p.first; x <= p.last; ++x) {
    k += 1.0 / w;
    const double y = std::sin(OM * k);
    g.line(x - 1, Round(Y1 - amplitude * yPrevious), x, Round(Y1 - amplitude * y));
    yPrevious = y;
  }
}

// A rectangular pulse; its top continues from topY, the last top point of the previous one.
void drawRectangularPulse(Demo& d, PulseColumns p, int Y1, int K1, bool noisy, int& topY) {
  Graph& g = d.g;
  const int h = Y1 / 2 - K1;
  const int b = Y1 - K1;
  g.line(p.first, h, p.first, b);
  int currentX = p.first;
  for (int x = p.first + 1; x <= p.last; ++x) {
    const int n = noisy ? d.random.R(15) - 7 : 0;
    g.line(currentX, topY, x, h + n);
    currentX = x;
    topY = h + n;
  }
  g.line(p.last, h, p.last, b);
  g.outTextXY(2 * K1 + 12, 5, "S(t)");
}

// Noise from the end of a pulse to column `until`, then down to the base line.
void drawNoiseGap(Demo& d, int from, int until, int Y1, int K1) {
  int currentX = from;
  int currentY = Y1 - 10;
  for (int x = from; x < until; ++x) {
    const int y = Y1 - 10 + d.random.R(20);
    d.g.line(currentX, currentY, x, y);
    currentX = x;
    currentY = y;
  }
  d.g.line(until, currentY, until, Y1 - K1);
}

}  // namespace

void drawPulsesInTime(Demo& d, const PulseKind& kind, int N, int T3, int NOISE) {
  const bool noisy = NOISE == 1;
  const int w = d.MAXX / 30;
  const int Y1 = d.MAXY / 4;
  const int gap = w * (T3 - 1);
  const int K1 = (noisy && !kind.radio) ? kNoiseLift : 0;
  if (kind.radio) d.g.outTextXY(12, 5, "S(t)");
  double yPrevious = 0.0;
  int topY = Y1 / 2 - K1;
  PulseColumns pulse{10, 10 + w - 1};
  for (int i = 1; i <= N; ++i) {
    if (kind.radio) {
      drawRadioPulse(d.g, pulse, w, Y1, yPrevious);
    } else {
      drawRectangularPulse(d, pulse, Y1, K1, noisy, topY);
    }
    const int next = pulse.last + gap;
    if (noisy) drawNoiseGap(d, pulse.last, i < N ? next : d.MAXX, Y1, K1);
    pulse = {next, next + w - 1};
  }
}

}  // namespace pelira
