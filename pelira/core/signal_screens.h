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
  double frequencyStep;   // rad/s per column
  int spectrumLabelRise;  // "w" of screen 1 at MAXY minus this
  int filterForm;         // FILTER1 form for a single pulse
  int scaleDivisor;       // screen 3 searches its maximum up to column MAXX / this
  int outputLabelRise;    // "W" of screen 3 at MAXY minus this
  OutputPlotFunction outputPlot;
};

const PulseKind& radioPulses();
const PulseKind& rectangularPulses();

// Spectrum moduli of one sequence: entry x - 9 belongs to column x.
struct SpectrumTable {
  std::vector<double> SPEKTAR;
  double SMAX = 0.0;

  double normalised(int x) const { return SPEKTAR[x - 9] / SMAX; }
};

// The screens of a sequence. Each draws, waits for its key and returns false (with the screen
// cleared) when that key is Esc; the last one returns after any key.
bool signalScreen(Demo& d, const PulseKind& kind, int N, int T3, int NOISE, SpectrumTable& table);
bool filterScreen(Demo& d, const PulseKind& kind, int N, const SpectrumTable& table);
bool outputSpectrumScreen(Demo& d, const PulseKind& kind, int N, int T3);
void outputSignalScreen(Demo& d, const PulseKind& kind, int N, int T3);

// The four screens for N pulses with period T3 (0 for a single pulse).
void showPulseSequence(Demo& d, const PulseKind& kind, int N, int T3, int NOISE);

// Screen sequence of radio pulses: N pulses with period T1 (0 for a single pulse).
void RADIMP(Demo& d, int N, int T1, int MAXY, int MAXX, int NOISE);
// Screen sequence of rectangular pulses; the arguments come in another order.
void PRAVIMP(Demo& d, int MAXY, int MAXX, int T1, int N, int NOISE);

}  // namespace pelira
