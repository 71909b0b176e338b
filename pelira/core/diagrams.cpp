/*
 * Draws the optimal-filter block diagrams in diagram units sized to the screen. diagram_scale
 * derives the unit B and the signal line Y1, and DiagramPen turns unit points [u, v] into pixels
 * for lines, boxes, arrows, text and coil turns. FILTER1 draws the input, the amplifier, then an
 * integrator or a resonant circuit, and a direct and a delayed path into an adder. FILTER2 draws
 * the one-pulse filter, a tapped delay line and an adder. Nothing is cleared first, so the diagram
 * lands on whatever the screen holds.
 */
#include "pelira/core/diagrams.h"

#include <cmath>
#include <string_view>

#include "pelira/core/mik_text.h"

namespace pelira {

namespace {

// Draws in diagram units: [u, v] is the pixel (u*B, Y1 + v*B).
class DiagramPen {
 public:
  // Each pen takes its scale once from the parameters, while STRELKA arrows work theirs out from
  // d.MAXX and d.MAXY.
  DiagramPen(Demo& d, int MAXX, int MAXY) : d_(d), scale_(diagram_scale(MAXX, MAXY)) {}

  int x(int u) const { return u * scale_.B; }
  int y(int v) const { return scale_.Y1 + v * scale_.B; }
  void line(int u1, int v1, int u2, int v2) { d_.g.line(x(u1), y(v1), x(u2), y(v2)); }
  void box(int left, int top, int right, int bottom) {
    line(left, top, left, bottom);
    line(left, top, right, top);
    line(left, bottom, right, bottom);
    line(right, top, right, bottom);
  }
  void arrow_right(int u, int v) { STRELKA(d_, x(u), y(v), 1); }
  void arrow_down(int u, int v) { STRELKA(d_, x(u), y(v), 0); }
  void text(int u, int v, std::string_view s) { d_.g.out_text_xy(x(u), y(v), s); }
  // Only the title's x is in units; its y is the middle of the screen plus one unit.
  void title(int MAXY) {
    d_.g.out_text_xy(85 * scale_.B, MAXY / 2 + scale_.B, mik<"Структура на филтъра">());
  }
  // Left half circle of radius B around [u, v], single pixels of colour 7.
  void coil_turn(int u, int v) {
    const double B = scale_.B;
    // Angles from 1.57 to 4.71 radians cover the left half, where cos is negative; that is 315
    // points, spaced further apart as B grows.
    for (int j = 157; j <= 471; ++j) {
      d_.g.put_pixel(Round(B * std::cos(j / 100.0) + u * B),
                     Round(B * std::sin(j / 100.0) + scale_.Y1 + v * B), kLightGray);
    }
  }

 private:
  Demo& d_;
  DiagramScale scale_;
};

void rectangular_pulse_integrator(DiagramPen& pen) {
  pen.arrow_right(40, 0);
  pen.line(40, -5, 40, 5);
  pen.line(40, -5, 50, -5);
  pen.line(40, 5, 50, 5);
  pen.line(50, -5, 50, 5);
  // The letter И
  pen.line(42, -3, 42, 3);
  pen.line(42, 3, 48, -3);
  pen.line(48, -3, 48, 3);
}

void radio_pulse_resonant_circuit(DiagramPen& pen) {
  pen.line(40, 0, 50, 0);
  pen.line(115, 0, 115, 3);
  pen.line(105, 3, 125, 3);
  pen.line(105, 3, 105, 5);
  // The four turns sit on v = 6..9, between the leads that end at v = 5 and v = 10.
  for (int q = 1; q <= 4; ++q) pen.coil_turn(105, 5 + q);
  pen.line(105, 10, 105, 12);
  // Capacitor
  pen.line(125, 3, 125, 7);
  pen.line(122, 7, 128, 7);
  pen.line(125, 12, 125, 8);
  pen.line(122, 8, 128, 8);
  pen.line(125, 12, 105, 12);
  // Ground
  pen.line(115, 12, 115, 14);
  pen.line(113, 14, 117, 14);
}

}  // namespace

DiagramScale diagram_scale(int MAXX, int MAXY) {
  // For 640x480, A = 1, B = 4 * 1 = 4 and Y1 = 480 - 120 - 20 = 340. MAXY under 110 gives B = 0,
  // which collapses every diagram to one point.
  const int A = Round(static_cast<double>(MAXX) / MAXY);
  const int B = (MAXY / 110) * A;
  return {B, MAXY - MAXY / 4 - 5 * B};
}

void STRELKA(Demo& d, int X, int Y, int P) {
  const int B = diagram_scale(d.MAXX, d.MAXY).B;
  // Two strokes start 2B behind the tip and B to either side, with B taken from the Demo's stored
  // screen size.
  if (P == 1) {
    d.g.line(X - 2 * B, Y + B, X, Y);
    d.g.line(X - 2 * B, Y - B, X, Y);
  } else {
    d.g.line(X + B, Y - 2 * B, X, Y);
    d.g.line(X - B, Y - 2 * B, X, Y);
  }
}

void FILTER1(Demo& d, int MAXX, int MAXY, int K) {
  DiagramPen pen(d, MAXX, MAXY);
  pen.line(5, 0, 20, 0);
  pen.arrow_right(20, 0);
  // Amplifier
  pen.line(20, -10, 20, 10);
  pen.line(20, -10, 30, 0);
  pen.line(20, 10, 30, 0);
  pen.line(30, 0, 40, 0);
  // Any K other than 1 draws the resonant circuit.
  if (K == 1) {
    rectangular_pulse_integrator(pen);
  } else {
    radio_pulse_resonant_circuit(pen);
  }
  // Direct path
  pen.line(50, 0, 80, 0);
  pen.arrow_right(80, 0);
  // Delayed path
  pen.line(55, 0, 55, 10);
  pen.line(55, 10, 60, 10);
  pen.arrow_right(60, 10);
  pen.arrow_right(80, 10);
  pen.box(60, 5, 75, 15);
  pen.line(63, 9, 63, 11);
  pen.line(63, 10, 72, 10);
  pen.line(72, 9, 72, 11);
  pen.line(75, 10, 80, 10);
  // Adder with the sign Σ
  pen.line(80, -5, 80, 15);
  pen.line(80, -5, 90, -5);
  pen.line(80, 15, 90, 15);
  pen.line(82, 0, 87, 0);
  pen.line(82, 0, 87, 5);
  pen.line(87, 5, 82, 10);
  pen.line(82, 10, 87, 10);
  pen.line(90, -5, 90, 15);
  pen.text(5, -5, mik<"Sвх(t)">());
  pen.text(115, -5, mik<"Sизх(t)">());
  pen.line(90, 0, 140, 0);
  pen.arrow_right(140, 0);
  pen.title(MAXY);
}

void FILTER2(Demo& d, int MAXX, int MAXY) {
  DiagramPen pen(d, MAXX, MAXY);
  pen.line(5, 0, 20, 0);
  pen.arrow_right(20, 0);
  // Optimal filter of one pulse
  pen.line(20, -5, 20, 5);
  pen.line(20, -5, 60, -5);
  pen.line(20, 5, 60, 5);
  pen.line(60, 5, 60, -5);
  pen.text(33, -2, "Kopt(w)");
  // Tapped delay line of n-1 sections
  pen.line(60, 0, 80, 0);
  pen.line(80, -5, 80, 5);
  pen.line(80, -5, 140, -5);
  pen.line(80, 5, 140, 5);
  pen.line(140, -5, 140, 5);
  pen.arrow_right(80, 0);
  pen.text(105, 2, "n-1");
  pen.line(90, -2, 90, 0);
  pen.line(130, -2, 130, 0);
  pen.line(90, -1, 130, -1);
  // Adder and its taps
  d.g.rectangle(pen.x(70), pen.y(8), pen.x(140), pen.y(15));
  pen.line(75, 0, 75, 8);
  pen.line(85, 5, 85, 8);
  pen.line(90, 5, 90, 8);
  pen.line(135, 5, 135, 8);
  pen.line(105, 15, 105, 20);
  pen.arrow_down(105, 20);
  pen.arrow_down(75, 8);
  pen.arrow_down(85, 8);
  pen.arrow_down(90, 8);
  pen.arrow_down(135, 8);
  pen.text(95, 10, mik<"Суматор">());
  pen.text(5, -5, mik<"Sвх(t)">());
  pen.text(107, 16, mik<"Sизх(t)">());
  pen.title(MAXY);
}

}  // namespace pelira
