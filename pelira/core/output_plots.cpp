#include "pelira/core/output_plots.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "pelira/core/numeric.h"

namespace pelira {

namespace {

// Gap between the feet of two neighbouring output triangles, in pulse durations.
int gapBetweenTriangles(int T) {
  return T == 0 ? 1 : T - 2;
}

// One half of the triangle train, from the central peak outwards (direction -1 or +1);
// returns the peak of the outermost triangle.
int drawTriangleFlanks(Graph& g, int cx, int cy, int N, int TU, int AMPL, int step, int direction) {
  int x = cx;
  int outermostPeak = cx;
  for (int k = 0; k < N; ++k) {
    g.line(x, cy - (N - k) * AMPL, x + direction * TU, cy);
    outermostPeak = x;
    x += direction * step;
    g.line(x, cy - (N - k - 1) * AMPL, x - direction * TU, cy);
  }
  return outermostPeak;
}

}  // namespace

void SOUT1(Graph& g, int MAXX, int MAXY, int T, int N) {
  const int cx = MAXX / 2;
  const int cy = MAXY / 2;
  g.outTextXY(MAXX / 4, 10, "Smax=" + integerToText(N) + "*A*A*Tu");
  g.outTextXY(MAXX - 10, cy + 5, "t");
  g.outTextXY(cx + 5, cy + 5, "0");
  g.outTextXY(cx + 10, 5, "Sout(t)");

  const int TOTM = gapBetweenTriangles(T);
  const int TU = Round(MAXX / 2.0) / ((2 * N - 1) + (N - 1) * TOTM);
  const int AMPL = cy / N;
  const int step = 2 * TU + TOTM * TU;

  const int x1 = drawTriangleFlanks(g, cx, cy, N, TU, AMPL, step, -1);
  const int start = x1 - TU;
  g.line(start, cy, start, cy + 20);
  g.line(start, cy + 15, cx, cy + 15);
  g.line(start, cy + 15, start + 5, cy + 12);
  g.line(start, cy + 15, start + 5, cy + 18);
  g.line(cx, cy + 15, cx - 5, cy + 18);
  g.line(cx, cy + 15, cx - 5, cy + 12);
  g.outTextXY(cx - Round((cx - std::abs(start)) / 2.0), cy + 18, "To");
  g.outTextXY(cx - TU - 2 * N, cy + 5, "-Tu");

  drawTriangleFlanks(g, cx, cy, N, TU, AMPL, step, +1);
}

void SOUT2(Graph& g, int MAXX, int MAXY, int T, int N) {
  const int cy = MAXY / 2;
  g.outTextXY(MAXX / 2 + 10, 5, "Sout(t)");

  const int TOTM = gapBetweenTriangles(T);
  const double L2 = 2.0 * (2 * N - 1) + 2.0 * (N - 1) * TOTM;
  const double AMPL = MAXY / (2.0 * N);
  const double TU = MAXX / L2;
  const double KOEF = TU / AMPL;  // x step per sample
  const int A = Round(AMPL);      // half-width of a burst in samples

  const int cx = MAXX / 2;  // whole pixels: the division truncates
  double x = cx - (2 * N - 1) * TU - (N - 1) * TOTM * TU;
  int currentX = Round(x);
  int currentY = cy;
  auto drawBurst = [&](int P) {
    for (int K = -A; K <= A; ++K) {
      const int v = Round(P * (AMPL - std::abs(K)) * std::cos(K));
      x += KOEF;
      const int nextX = Round(x);
      g.line(currentX, currentY, nextX, cy - v);
      currentX = nextX;
      currentY = cy - v;
    }
    x += TOTM * TU;
    currentX = Round(x);
  };
  for (int P = 1; P <= N; ++P) drawBurst(P);
  for (int P = N - 1; P >= 1; --P) drawBurst(P);
}

}  // namespace pelira
