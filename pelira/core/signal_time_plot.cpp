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

// A radio pulse: the carrier drawn column by column; y_previous carries over between pulses.
void draw_radio_pulse(Graph& g, PulseColumns p, int w, int Y1, double& y_previous) {
  const int amplitude = Y1 / 2;  // whole pixels: the division truncates
  double k = 0.0;
  for (int x = p.first; x <= p.last; ++x) {
    k += 1.0 / w;
    const double y = std::sin(OM * k);
    g.line(x - 1, Round(Y1 - amplitude * y_previous), x, Round(Y1 - amplitude * y));
    y_previous = y;
  }
}

// A rectangular pulse; its top continues from top_y, the last top point of the previous one.
void draw_rectangular_pulse(Demo& d, PulseColumns p, int Y1, int K1, bool noisy, int& top_y) {
  Graph& g = d.g;
  const int h = Y1 / 2 - K1;
  const int b = Y1 - K1;
  g.line(p.first, h, p.first, b);
  int current_x = p.first;
  for (int x = p.first + 1; x <= p.last; ++x) {
    const int n = noisy ? d.random.R(15) - 7 : 0;
    g.line(current_x, top_y, x, h + n);
    current_x = x;
    top_y = h + n;
  }
  g.line(p.last, h, p.last, b);
  g.out_text_xy(2 * K1 + 12, 5, "S(t)");
}

// Noise from the end of a pulse to column `until`, then down to the base line.
void draw_noise_gap(Demo& d, int from, int until, int Y1, int K1) {
  int current_x = from;
  int current_y = Y1 - 10;
  for (int x = from; x < until; ++x) {
    const int y = Y1 - 10 + d.random.R(20);
    d.g.line(current_x, current_y, x, y);
    current_x = x;
    current_y = y;
  }
  d.g.line(until, current_y, until, Y1 - K1);
}

}  // namespace

void draw_pulses_in_time(Demo& d, const PulseKind& kind, int N, int T3, int NOISE) {
  const bool noisy = NOISE == 1;
  const int w = d.MAXX / 30;
  const int Y1 = d.MAXY / 4;
  const int gap = w * (T3 - 1);
  const int K1 = (noisy && !kind.radio) ? kNoiseLift : 0;
  if (kind.radio) d.g.out_text_xy(12, 5, "S(t)");
  double y_previous = 0.0;
  int top_y = Y1 / 2 - K1;
  PulseColumns pulse{10, 10 + w - 1};
  for (int i = 1; i <= N; ++i) {
    if (kind.radio) {
      draw_radio_pulse(d.g, pulse, w, Y1, y_previous);
    } else {
      draw_rectangular_pulse(d, pulse, Y1, K1, noisy, top_y);
    }
    const int next = pulse.last + gap;
    if (noisy) draw_noise_gap(d, pulse.last, i < N ? next : d.MAXX, Y1, K1);
    pulse = {next, next + w - 1};
  }
}

}  // namespace pelira
