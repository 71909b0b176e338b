/*
 * Draws the optimal filter's output for a pulse packet as a symmetric train of 2N-1 shapes whose
 * heights rise linearly towards the centre. For rectangular pulses the shapes are triangles drawn
 * flank by flank outward from the centre, with the delay To marked below the axis. For radio
 * pulses each shape is a burst of cosine samples under a triangular envelope, drawn left to right
 * as one polyline.
 */
#include "pelira/core/output_plots.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "pelira/core/numeric.h"

namespace pelira {

namespace {

// Gap between the feet of two neighbouring output triangles, in pulse durations.
int gap_between_triangles(int T) {
  // Each output triangle is 2 pulse durations wide, so pulses T durations apart leave T-2 between
  // the feet; for example, T 3 leaves 1.
  return T == 0 ? 1 : T - 2;
}

// One half of the triangle train, from the central peak outwards (direction -1 or +1);
// returns the peak of the outermost triangle.
int draw_triangle_flanks(Graph& g, int cx, int cy, int N, int TU, int AMPL, int step,
                         int direction) {
  int x = cx;
  int outermost_peak = cx;
  for (int k = 0; k < N; ++k) {
    g.line(x, cy - (N - k) * AMPL, x + direction * TU, cy);
    outermost_peak = x;
    x += direction * step;
    g.line(x, cy - (N - k - 1) * AMPL, x - direction * TU, cy);
  }
  return outermost_peak;
}

}  // namespace

void SOUT1(Graph& g, int MAXX, int MAXY, int T, int N) {
  const int cx = MAXX / 2;
  const int cy = MAXY / 2;
  g.out_text_xy(MAXX / 4, 10, "Smax=" + integer_to_text(N) + "*A*A*Tu");
  g.out_text_xy(MAXX - 10, cy + 5, "t");
  g.out_text_xy(cx + 5, cy + 5, "0");
  g.out_text_xy(cx + 10, 5, "Sout(t)");

  const int TOTM = gap_between_triangles(T);
  // The left half spans (2N-1) + (N-1)*TOTM units of TU; for example, MAXX 639, N 3 and T 4 give
  // 320 / 9 = 35.
  const int TU = Round(MAXX / 2.0) / ((2 * N - 1) + (N - 1) * TOTM);
  const int AMPL = cy / N;
  const int step = 2 * TU + TOTM * TU;

  const int x1 = draw_triangle_flanks(g, cx, cy, N, TU, AMPL, step, -1);
  // start is the left foot of the outermost triangle; the arrow from start to cx marks To.
  const int start = x1 - TU;
  g.line(start, cy, start, cy + 20);
  g.line(start, cy + 15, cx, cy + 15);
  g.line(start, cy + 15, start + 5, cy + 12);
  g.line(start, cy + 15, start + 5, cy + 18);
  g.line(cx, cy + 15, cx - 5, cy + 18);
  g.line(cx, cy + 15, cx - 5, cy + 12);
  g.out_text_xy(cx - Round((cx - std::abs(start)) / 2.0), cy + 18, "To");
  g.out_text_xy(cx - TU - 2 * N, cy + 5, "-Tu");

  draw_triangle_flanks(g, cx, cy, N, TU, AMPL, step, +1);
}

void SOUT2(Graph& g, int MAXX, int MAXY, int T, int N) {
  const int cy = MAXY / 2;
  g.out_text_xy(MAXX / 2 + 10, 5, "Sout(t)");

  const int TOTM = gap_between_triangles(T);
  const double L2 = 2.0 * (2 * N - 1) + 2.0 * (N - 1) * TOTM;
  const double AMPL = MAXY / (2.0 * N);
  const double TU = MAXX / L2;
  const double KOEF = TU / AMPL;  // x step per sample
  const int A = Round(AMPL);      // half-width of a burst in samples

  const int cx = MAXX / 2;  // whole pixels: the division truncates
  // Starts the train at the left foot, so the 2N-1 bursts end symmetrically about cx.
  double x = cx - (2 * N - 1) * TU - (N - 1) * TOTM * TU;
  int current_x = Round(x);
  int current_y = cy;
  auto draw_burst = [&](int P) {
    for (int K = -A; K <= A; ++K) {
      // The carrier advances one radian per sample under an envelope P*(AMPL-|K|); the centre
      // burst, with P equal to N, reaches cy.
      const int v = Round(P * (AMPL - std::abs(K)) * std::cos(K));
      x += KOEF;
      const int next_x = Round(x);
      g.line(current_x, current_y, next_x, cy - v);
      current_x = next_x;
      current_y = cy - v;
    }
    x += TOTM * TU;
    current_x = Round(x);
  };
  for (int P = 1; P <= N; ++P) draw_burst(P);
  for (int P = N - 1; P >= 1; --P) draw_burst(P);
}

}  // namespace pelira
