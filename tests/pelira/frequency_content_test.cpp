#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "headless_session.h"
#include "pelira/core/frequency_content.h"

namespace pelira {
namespace {

using testing::count_colour;
using testing::run_headless;
using testing::top_of_column;

// Integral of f(t) e^(-j w t) over the pulses, by the midpoint rule.
template <typename Signal>
std::complex<double> numeric_spectrum(Signal signal, int pulses, int period, double omega) {
  constexpr int kSteps = 20000;
  std::complex<double> sum = 0.0;
  for (int k = 0; k < pulses; ++k) {
    const double start = k * period * kPulseDuration;
    const double dt = kPulseDuration / kSteps;
    for (int i = 0; i < kSteps; ++i) {
      const double t = start + (i + 0.5) * dt;
      sum += signal(t) * std::exp(std::complex<double>(0.0, -omega * t)) * dt;
    }
  }
  return sum;
}

TEST(Spectrum, ClosedFormsMatchTheIntegralOfThePulses) {
  struct Case {
    int pulses;
    int period;
    double omega;
  };
  const Case cases[] = {
      {1, 0, 1.0}, {1, 0, 6001.0}, {3, 4, 12051.0}, {5, 3, 12551.0}, {10, 5, 25001.0}};
  for (const Case& c : cases) {
    double re = 0.0;
    double im = 0.0;
    SOM1(re, im, c.period, c.pulses, c.omega);
    const auto rectangular =
        numeric_spectrum([](double) { return 1.0; }, c.pulses, c.period, c.omega);
    // C and D are the parts of the integral up to the sign convention of the imaginary part.
    EXPECT_NEAR(std::hypot(re, im), std::abs(rectangular), 1e-8) << c.omega;
    EXPECT_NEAR(re, rectangular.real(), 1e-8) << c.omega;

    SOM2(re, im, c.period, c.pulses, c.omega);
    const auto radio =
        numeric_spectrum([](double t) { return std::sin(OM1 * t); }, c.pulses, c.period, c.omega);
    EXPECT_NEAR(std::hypot(re, im), std::abs(radio), 1e-8) << c.omega;
  }
}

TEST(Spectrum, OutputSpectrumIsTheSquaredModulus) {
  double re = 0.0;
  double im = 0.0;
  SOM2(re, im, 3, 4, 9001.0);
  EXPECT_NEAR(SOM_OUT(re, im, 9001.0, 0.01), re * re + im * im, 1e-15);
}

// Bars of screen 1's spectrum reach y = Round(MAXY - 179.25 * s - 10) at 640 x 480.
constexpr int kTallestBarTop = 290;
constexpr int kSpectrumBase = 469;

int tallest_bar_top_at(const FrameBuffer& screen, int x) {
  return top_of_column(screen, x, 2 * (479 / 4) + 14, kSpectrumBase);  // below "S(w)"
}

TEST(SpectrumScreen, SingleRadioPulseHasABroadMaximumAroundColumn251) {
  const auto run = run_headless({" ", "Enter", "Enter"});
  const FrameBuffer& screen = run.last();
  // The top row is reached by a run of columns centred on 251 (the maximum is broad).
  int first = -1;
  int last = -1;
  for (int x = 11; x < 639; ++x) {
    const int top = tallest_bar_top_at(screen, x);
    ASSERT_GE(top, kTallestBarTop) << x;
    if (top == kTallestBarTop) {
      if (first < 0) first = x;
      last = x;
    }
  }
  EXPECT_EQ((first + last) / 2, 251);
  EXPECT_GE(last - first, 6);
  EXPECT_EQ(last - first + 1,
            count_colour(screen, first, kTallestBarTop, last, kTallestBarTop, 15));
}

TEST(SpectrumScreen, FiveRadioPulsesPeakAtColumn261) {
  const auto run = run_headless({" ", "Enter", "Down", "Enter", "5", "Enter", "3", "Enter"});
  const FrameBuffer& screen = run.last();
  for (int x = 11; x < 639; ++x) {
    if (x == 261) {
      EXPECT_EQ(tallest_bar_top_at(screen, x), kTallestBarTop);
    } else {
      EXPECT_GT(tallest_bar_top_at(screen, x), kTallestBarTop) << x;
    }
  }
}

TEST(SpectrumScreen, SingleRectangularPulseIsLargestAtTheFirstColumnAndNearZeroAtItsNulls) {
  const auto run = run_headless({" ", "Enter", "Down", "Down", "Enter"});
  const FrameBuffer& screen = run.last();
  EXPECT_EQ(tallest_bar_top_at(screen, 11), kTallestBarTop);  // column 10 is the axis
  for (const int null : {167, 324, 481}) {
    // A near-zero modulus draws a bar of one pixel, the axis itself; its neighbours rise.
    EXPECT_EQ(tallest_bar_top_at(screen, null), kSpectrumBase) << null;
    EXPECT_LT(tallest_bar_top_at(screen, null - 3), kSpectrumBase) << null;
    EXPECT_LT(tallest_bar_top_at(screen, null + 3), kSpectrumBase) << null;
  }
}

TEST(SpectrumScreen, NoiseAddsAFlatTenPixelBandUnderTheSpectrum) {
  const auto quiet = run_headless({" ", "Enter", "Down", "Down", "Enter"});
  const auto noisy = run_headless({" ", "Tab", "Enter", "Down", "Down", "Enter"});
  EXPECT_EQ(tallest_bar_top_at(quiet.last(), 167), kSpectrumBase);
  EXPECT_EQ(tallest_bar_top_at(noisy.last(), 167), 459);
}

TEST(SpectrumScreen, ScreensWiderThanTheOldTableUseEveryColumn) {
  // 1600 columns: more than the 1000 table entries the spectrum once had.
  const auto run = run_headless({" ", "Enter", "Down", "Down", "Enter", "x"}, 1600, 480);
  ASSERT_EQ(run.snapshots.size(), 7u);
  const FrameBuffer& spectrum = run.snapshots[5];
  const FrameBuffer& transfer = run.last();
  int spectrum_columns = 0;
  int transfer_columns = 0;
  for (int x = 1011; x < 1598; ++x) {
    if (top_of_column(spectrum, x, 252, 468) >= 0) ++spectrum_columns;
    if (top_of_column(transfer, x, 30, 238) >= 0) ++transfer_columns;
  }
  // Bars everywhere but at the nulls of the rectangular pulse's spectrum.
  EXPECT_GT(spectrum_columns, 500);
  EXPECT_GT(transfer_columns, 500);
}

}  // namespace
}  // namespace pelira
