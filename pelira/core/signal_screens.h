#pragma once

#include <vector>

#include "pelira/core/demo.h"

namespace pelira {

using SpectrumFunction = void (*)(double& re, double& im, double T3, double N1, double OMEGA);
using OutputPlotFunction = void (*)(Graph& g, int MAXX, int MAXY, int T, int N);

// What sets the radio-pulse sequence apart from the rectangular-pulse one.
struct PulseKind {
  bool radio;
  SpectrumFunction spectrum;
  double frequency_step;    // rad/s per column
  int spectrum_label_rise;  // "w" of screen 1 at MAXY minus this
  int filter_form;          // FILTER1 form for a single pulse
  int scale_divisor;        // screen 3 searches its maximum up to column MAXX / this
  int output_label_rise;    // "W" of screen 3 at MAXY minus this
  OutputPlotFunction output_plot;
};

const PulseKind& radio_pulses();
const PulseKind& rectangular_pulses();

// Spectrum moduli of one sequence: entry x - 9 belongs to column x.
struct SpectrumTable {
  std::vector<double> SPEKTAR;
  double SMAX = 0.0;

  double normalised(int x) const { return SPEKTAR[x - 9] / SMAX; }
};

// The screens of a sequence. Each draws, waits for its key and returns false (with the screen
// cleared) when that key is Esc; the last one returns after any key.
bool signal_screen(Demo& d, const PulseKind& kind, int N, int T3, int NOISE, SpectrumTable& table);
bool filter_screen(Demo& d, const PulseKind& kind, int N, const SpectrumTable& table);
bool output_spectrum_screen(Demo& d, const PulseKind& kind, int N, int T3);
void output_signal_screen(Demo& d, const PulseKind& kind, int N, int T3);

// The four screens for N pulses with period T3 (0 for a single pulse).
void show_pulse_sequence(Demo& d, const PulseKind& kind, int N, int T3, int NOISE);

// Screen sequence of radio pulses: N pulses with period T1 (0 for a single pulse).
void RADIMP(Demo& d, int N, int T1, int MAXY, int MAXX, int NOISE);
// Screen sequence of rectangular pulses; the arguments come in another order.
void PRAVIMP(Demo& d, int MAXY, int MAXX, int T1, int N, int NOISE);

}  // namespace pelira
