/*
 * Shows a pulse packet as up to four screens in order: the signal and its spectrum, the filter,
 * the filter output spectrum, and the output signal. A PulseKind bundles what differs between
 * radio and rectangular pulses: the spectrum function, the frequency step per column, label
 * offsets, the filter form, the output scale and the output plot. The spectrum computed on the
 * first screen is kept in a SpectrumTable and reused by the second. Esc after any of the first
 * three screens stops the sequence. Columns 10 to MAXX are frequencies starting at OMEGA 1, with
 * d.OMEGA as the running value.
 */
#include "pelira/core/signal_screens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pelira/core/diagrams.h"
#include "pelira/core/frame.h"
#include "pelira/core/frequency_content.h"
#include "pelira/core/key_waits.h"
#include "pelira/core/output_plots.h"
#include "pelira/core/signal_time_plot.h"

namespace pelira {

namespace {

constexpr int kFirstColumn = 10;

// filter_form is passed to FILTER1 when the packet is a single pulse.
constexpr PulseKind kRadio{.radio = true,
                           .spectrum = SOM2,
                           .frequency_step = 50.0,
                           .spectrum_label_rise = 25,
                           .filter_form = 0,
                           .scale_divisor = 2,
                           .output_label_rise = 20,
                           .output_plot = SOUT2};
constexpr PulseKind kRectangular{.radio = false,
                                 .spectrum = SOM1,
                                 .frequency_step = 40.0,
                                 .spectrum_label_rise = 30,
                                 .filter_form = 1,
                                 .scale_divisor = 3,
                                 .output_label_rise = 15,
                                 .output_plot = SOUT1};

// Every screen after the first starts on a cleared screen with the frame and the Esc marker.
void begin_screen(Demo& d) {
  d.g.clear_device();
  WIN(d.g, d.MAXX, d.MAXY);
  ESC(d.g, d.MAXX);
}

// CLRBUF, then a key; false (and a cleared screen) when it is Esc.
bool next_screen_wanted(Demo& d) {
  CLRBUF(d.keys);
  d.KEY = await_key(d.keys, KeyWait::kAnyKeyOrEsc);
  if (d.KEY != kKeyEsc) return true;
  d.g.clear_device();
  return false;
}

double spectrum_modulus(const PulseKind& kind, int N, int T3, double OMEGA) {
  double re = 0.0;
  double im = 0.0;
  kind.spectrum(re, im, T3, N, OMEGA);
  return std::sqrt(re * re + im * im);
}

SpectrumTable compute_spectrum(Demo& d, const PulseKind& kind, int N, int T3) {
  SpectrumTable table;
  // Slot x-9 holds column x, so slot 0 stays unused; for example, MAXX 639 gives 631 slots, with
  // columns 10..639 in slots 1..630.
  table.SPEKTAR.assign(static_cast<size_t>(std::max(d.MAXX - 9, 0)) + 1, 0.0);
  d.OMEGA = 1.0;
  for (int x = kFirstColumn; x <= d.MAXX; ++x) {
    const double SOM = spectrum_modulus(kind, N, T3, d.OMEGA);
    table.SPEKTAR[x - 9] = SOM;
    table.SMAX = std::max(table.SMAX, SOM);
    // With the radio step of 50, column 639 sits at OMEGA 1 + 629 * 50 = 31451 rad/s.
    d.OMEGA += kind.frequency_step;
  }
  return table;
}

void draw_signal_axes(Demo& d, const PulseKind& kind) {
  Graph& g = d.g;
  const int Y1 = d.MAXY / 4;
  g.line(kFirstColumn, d.MAXY - 10, d.MAXX, d.MAXY - 10);
  g.line(10, d.MAXY - 10, 10, 2 * Y1);
  arrow_up(g, 10, 2 * Y1);
  g.line(10, Y1, d.MAXX, Y1);
  arrow_right(g, d.MAXX, Y1);
  g.line(10, 0, 10, 2 * Y1 - 10);
  arrow_up(g, 10, 0);
  g.out_text_xy(12, 2 * Y1 + 5, "S(w)");
  g.out_text_xy(d.MAXX - 10, Y1 + 7, "t");
  g.out_text_xy(d.MAXX - 10, d.MAXY - kind.spectrum_label_rise, "w");
}

}  // namespace

// Screen 1: the signal in time and the modulus of its spectrum.
bool signal_screen(Demo& d, const PulseKind& kind, int N, int T3, int NOISE, SpectrumTable& table) {
  WIN(d.g, d.MAXX, d.MAXY);
  ESC(d.g, d.MAXX);
  draw_signal_axes(d, kind);
  draw_pulses_in_time(d, kind, N, T3, NOISE);
  table = compute_spectrum(d, kind, N, T3);
  d.OMEGA = 1.0;
  const int half_height = d.MAXY / 2;  // whole pixels: the division truncates
  for (int x = kFirstColumn; x <= d.MAXX; ++x) {
    const double s = table.normalised(x);
    // A value of 1 raises the bar three quarters of half the height; for example, with MAXY 479 it
    // reaches Round(479 - 179.25 - 10) = 290.
    d.g.line(x, d.MAXY - 10, x, Round(d.MAXY - (half_height * 3) * s / 4 - 10));
    // With noise, each column also gets a 10-pixel stub standing for the flat noise spectrum.
    if (NOISE == 1) d.g.line(x, d.MAXY - 10, x, d.MAXY - 20);
    d.OMEGA += kind.frequency_step;
  }
  return next_screen_wanted(d);
}

// Screen 2: the optimal filter's transfer function (the normalised spectrum) and structure.
bool filter_screen(Demo& d, const PulseKind& kind, int N, const SpectrumTable& table) {
  Graph& g = d.g;
  const int cy = d.MAXY / 2;
  begin_screen(d);
  g.line(10, cy, d.MAXX, cy);
  arrow_right(g, d.MAXX, cy);
  g.line(10, 0, 10, cy);
  arrow_up(g, 10, 0);
  g.out_text_xy(12, 5, "K(w)");
  g.out_text_xy(d.MAXX - 10, cy + 7, "W");
  for (int x = kFirstColumn; x <= d.MAXX; ++x) {
    g.line(x, cy, x, Round(cy - (cy * 3) * table.normalised(x) / 4));
  }
  // A single pulse gets FILTER1 with the kind's form; packets get FILTER2.
  if (N == 1) {
    FILTER1(d, d.MAXX, d.MAXY, kind.filter_form);
  } else {
    FILTER2(d, d.MAXX, d.MAXY);
  }
  return next_screen_wanted(d);
}

// Screen 3: the modulus of the filter output spectrum, scaled over the left part of the axis.
bool output_spectrum_screen(Demo& d, const PulseKind& kind, int N, int T3) {
  Graph& g = d.g;
  begin_screen(d);
  g.line(10, d.MAXY - 5, d.MAXX, d.MAXY - 5);
  arrow_right(g, d.MAXX, d.MAXY - 5);
  g.line(10, 0, 10, d.MAXY - 5);
  arrow_up(g, 10, 0);
  g.out_text_xy(12, 5, "Sout(w)");
  g.out_text_xy(d.MAXX - 10, d.MAXY - kind.output_label_rise, "W");
  // Filter delay in seconds, up to the end of the last pulse; for example, N 3 and T3 4 give 0.008
  // + 0.001 = 0.009.
  const double T0 = 0.001 * T3 * (N - 1) + 0.001;
  auto output_modulus = [&](double OMEGA) {
    double re = 0.0;
    double im = 0.0;
    kind.spectrum(re, im, T3, N, OMEGA);
    return SOM_OUT(re, im, OMEGA, T0);
  };
  d.OMEGA = 1.0;
  double SOM_OUTMAX = 0.0;
  // The maximum comes only from the first MAXX/scale_divisor columns; for example, MAXX 639 with
  // divisor 2 scans columns 10..319.
  for (int x = kFirstColumn; x <= d.MAXX / kind.scale_divisor; ++x) {
    SOM_OUTMAX = std::max(SOM_OUTMAX, output_modulus(d.OMEGA));
    d.OMEGA += kind.frequency_step;
  }
  d.OMEGA = 1.0;
  for (int x = kFirstColumn; x <= d.MAXX; ++x) {
    const double s = output_modulus(d.OMEGA) / SOM_OUTMAX;
    // A value of 1 raises the bar four fifths of the screen height.
    g.line(x, d.MAXY - 5, x, d.MAXY - 5 - Round(4 * d.MAXY * s / 5));
    d.OMEGA += kind.frequency_step;
  }
  return next_screen_wanted(d);
}

// Screen 4: the output signal, axes crossing at the centre; any key ends the sequence.
void output_signal_screen(Demo& d, const PulseKind& kind, int N, int T3) {
  Graph& g = d.g;
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  begin_screen(d);
  g.line(0, cy, d.MAXX, cy);
  arrow_right(g, d.MAXX, cy);
  g.line(cx, 0, cx, d.MAXY);
  arrow_up(g, cx, 0);
  kind.output_plot(g, d.MAXX, d.MAXY, T3, N);
  // Any key, Esc included, ends the sequence here.
  d.KEY = await_key(d.keys, KeyWait::kAnyKey);
  g.clear_device();
}

const PulseKind& radio_pulses() {
  return kRadio;
}
const PulseKind& rectangular_pulses() {
  return kRectangular;
}

void show_pulse_sequence(Demo& d, const PulseKind& kind, int N, int T3, int NOISE) {
  SpectrumTable table;
  // Each screen has already cleared the display when it returns false on Esc.
  if (!signal_screen(d, kind, N, T3, NOISE, table)) return;
  if (!filter_screen(d, kind, N, table)) return;
  if (!output_spectrum_screen(d, kind, N, T3)) return;
  output_signal_screen(d, kind, N, T3);
}

void RADIMP(Demo& d, int N, int T1, int MAXY, int MAXX, int NOISE) {
  // The screen size is the program's own; the arguments only repeat it.
  (void)MAXY;
  (void)MAXX;
  show_pulse_sequence(d, kRadio, N, T1, NOISE);
}

void PRAVIMP(Demo& d, int MAXY, int MAXX, int T1, int N, int NOISE) {
  (void)MAXY;
  (void)MAXX;
  show_pulse_sequence(d, kRectangular, N, T1, NOISE);
}

}  // namespace pelira
