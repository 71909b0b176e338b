#include "pelira/core/signal_screens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pelira/core/diagrams.h"
#include "pelira/core/frame.h"
#include "pelira/core/frequency_content.h"
#include "pelira/core/output_plots.h"
#include "pelira/core/signal_time_plot.h"

namespace pelira {

namespace {

constexpr int kFirstColumn = 10;

constexpr PulseKind kRadio{.radio = true,
                           .spectrum = SOM2,
                           .frequencyStep = 50.0,
                           .spectrumLabelRise = 25,
                           .filterForm = 0,
                           .scaleDivisor = 2,
                           .outputLabelRise = 20,
                           .outputPlot = SOUT2};
constexpr PulseKind kRectangular{.radio = false,
                                 .spectrum = SOM1,
                                 .frequencyStep = 40.0,
                                 .spectrumLabelRise = 30,
                                 .filterForm = 1,
                                 .scaleDivisor = 3,
                                 .outputLabelRise = 15,
                                 .outputPlot = SOUT1};

// Every screen after the first starts on a cleared screen with the frame and the Esc marker.
void beginScreen(Demo& d) {
  d.g.clearDevice();
  WIN(d.g, d.MAXX, d.MAXY);
  ESC(d.g, d.MAXX);
}

// CLRBUF, then a key; false (and a cleared screen) when it is Esc.
bool nextScreenWanted(Demo& d) {
  CLRBUF(d.keys);
  d.KEY = d.keys.readKey();
  if (d.KEY != kKeyEsc) return true;
  d.g.clearDevice();
  return false;
}

double spectrumModulus(const PulseKind& kind, int N, int T3, double OMEGA) {
  double re = 0.0;
  double im = 0.0;
  kind.spectrum(re, im, T3, N, OMEGA);
  return std::sqrt(re * re + im * im);
}

SpectrumTable computeSpectrum(Demo& d, const PulseKind& kind, int N, int T3) {
  SpectrumTable table;
  table.SPEKTAR.assign(static_cast<size_t>(std::max(d.MAXX - 9, 0)) + 1, 0.0);
  d.OMEGA = 1.0;
  for (int x = kFirstColumn; x <= d.MAXX; ++x) {
    const double SOM = spectrumModulus(kind, N, T3, d.OMEGA);
    table.SPEKTAR[x - 9] = SOM;
    table.SMAX = std::max(table.SMAX, SOM);
    d.OMEGA += kind.frequencyStep;
  }
  return table;
}

void drawSignalAxes(Demo& d, const PulseKind& kind) {
  Graph& g = d.g;
  const int Y1 = d.MAXY / 4;
  g.line(kFirstColumn, d.MAXY - 10, d.MAXX, d.MAXY - 10);
  g.line(10, d.MAXY - 10, 10, 2 * Y1);
  arrowUp(g, 10, 2 * Y1);
  g.line(10, Y1, d.MAXX, Y1);
  arrowRight(g, d.MAXX, Y1);
  g.line(10, 0, 10, 2 * Y1 - 10);
  arrowUp(g, 10, 0);
  g.outTextXY(12, 2 * Y1 + 5, "S(w)");
  g.outTextXY(d.MAXX - 10, Y1 + 7, "t");
  g.outTextXY(d.MAXX - 10, d.MAXY - kind.spectrumLabelRise, "w");
}

}  // namespace

// Screen 1: the signal in time and the modulus of its spectrum.
bool signalScreen(Demo& d, const PulseKind& kind, int N, int T3, int NOISE, SpectrumTable& table) {
  WIN(d.g, d.MAXX, d.MAXY);
  ESC(d.g, d.MAXX);
  drawSignalAxes(d, kind);
  drawPulsesInTime(d, kind, N, T3, NOISE);
  table = computeSpectrum(d, kind, N, T3);
  d.OMEGA = 1.0;
  const int halfHeight = d.MAXY / 2;  // whole pixels: the division truncates
  for (int x = kFirstColumn; x <= d.MAXX; ++x) {
    const double s = table.normalised(x);
    d.g.line(x, d.MAXY - 10, x, Round(d.MAXY - (halfHeight * 3) * s / 4 - 10));
    if (NOISE == 1) d.g.line(x, d.MAXY - 10, x, d.MAXY - 20);
    d.OMEGA += kind.frequencyStep;
  }
  return nextScreenWanted(d);
}

// Screen 2: the optimal filter's transfer function (the normalised spectrum) and structure.
bool filterScreen(Demo& d, const PulseKind& kind, int N, const SpectrumTable& table) {
  Graph& g = d.g;
  const int cy = d.MAXY / 2;
  beginScreen(d);
  g.line(10, cy, d.MAXX, cy);
  arrowRight(g, d.MAXX, cy);
  g.line(10, 0, 10, cy);
  arrowUp(g, 10, 0);
  g.outTextXY(12, 5, "K(w)");
  g.outTextXY(d.MAXX - 10, cy + 7, "W");
  for (int x = kFirstColumn; x <= d.MAXX; ++x) {
    g.line(x, cy, x, Round(cy - (cy * 3) * table.normalised(x) / 4));
  }
  if (N == 1) {
    FILTER1(d, d.MAXX, d.MAXY, kind.filterForm);
  } else {
    FILTER2(d, d.MAXX, d.MAXY);
  }
  return nextScreenWanted(d);
}

// Screen 3: the modulus of the filter output spectrum, scaled over the left part of the axis.
bool outputSpectrumScreen(Demo& d, const PulseKind& kind, int N, int T3) {
  Graph& g = d.g;
  beginScreen(d);
  g.line(10, d.MAXY - 5, d.MAXX, d.MAXY - 5);
  arrowRight(g, d.MAXX, d.MAXY - 5);
  g.line(10, 0, 10, d.MAXY - 5);
  arrowUp(g, 10, 0);
  g.outTextXY(12, 5, "Sout(w)");
  g.outTextXY(d.MAXX - 10, d.MAXY - kind.outputLabelRise, "W");
  const double T0 = 0.001 * T3 * (N - 1) + 0.001;
  auto outputModulus = [&](double OMEGA) {
    double re = 0.0;
    double im = 0.0;
    kind.spectrum(re, im, T3, N, OMEGA);
    return SOM_OUT(re, im, OMEGA, T0);
  };
  d.OMEGA = 1.0;
  double SOM_OUTMAX = 0.0;
  for (int x = kFirstColumn; x <= d.MAXX / kind.scaleDivisor; ++x) {
    SOM_OUTMAX = std::max(SOM_OUTMAX, outputModulus(d.OMEGA));
    d.OMEGA += kind.frequencyStep;
  }
  d.OMEGA = 1.0;
  for (int x = kFirstColumn; x <= d.MAXX; ++x) {
    const double s = outputModulus(d.OMEGA) / SOM_OUTMAX;
    g.line(x, d.MAXY - 5, x, d.MAXY - 5 - Round(4 * d.MAXY * s / 5));
    d.OMEGA += kind.frequencyStep;
  }
  return nextScreenWanted(d);
}

// Screen 4: the output signal, axes crossing at the centre; any key ends the sequence.
void outputSignalScreen(Demo& d, const PulseKind& kind, int N, int T3) {
  Graph& g = d.g;
  const int cx = d.MAXX / 2;
  const int cy = d.MAXY / 2;
  beginScreen(d);
  g.line(0, cy, d.MAXX, cy);
  arrowRight(g, d.MAXX, cy);
  g.line(cx, 0, cx, d.MAXY);
  arrowUp(g, cx, 0);
  kind.outputPlot(g, d.MAXX, d.MAXY, T3, N);
  d.KEY = d.keys.readKey();
  g.clearDevice();
}

const PulseKind& radioPulses() {
  return kRadio;
}
const PulseKind& rectangularPulses() {
  return kRectangular;
}

void showPulseSequence(Demo& d, const PulseKind& kind, int N, int T3, int NOISE) {
  SpectrumTable table;
  if (!signalScreen(d, kind, N, T3, NOISE, table)) return;
  if (!filterScreen(d, kind, N, table)) return;
  if (!outputSpectrumScreen(d, kind, N, T3)) return;
  outputSignalScreen(d, kind, N, T3);
}

void RADIMP(Demo& d, int N, int T1, int MAXY, int MAXX, int NOISE) {
  // The screen size is the program's own; the arguments only repeat it.
  (void)MAXY;
  (void)MAXX;
  showPulseSequence(d, kRadio, N, T1, NOISE);
}

void PRAVIMP(Demo& d, int MAXY, int MAXX, int T1, int N, int NOISE) {
  (void)MAXY;
  (void)MAXX;
  showPulseSequence(d, kRectangular, N, T1, NOISE);
}

}  // namespace pelira
