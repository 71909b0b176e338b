#include "pelira/core/frequency_content.h"

#include <cmath>

namespace pelira {

namespace {

// Sums, pulse by pulse, the integral of the signal times e^(-j*OMEGA*t) over [TN, TK]; the
// pulses lie T3 pulse durations apart. `integral` gives one pulse's real and imaginary part.
template <typename PulseIntegral>
void sum_over_pulses(double& re, double& im, double T3, double N1, PulseIntegral integral) {
  double TN = 0.0;
  double TK = kPulseDuration;
  const double TOTM = T3 * kPulseDuration;
  double C = 0.0;
  double D = 0.0;
  double K = 0.0;
  do {
    K += 1.0;
    const auto [real_part, imaginary_part] = integral(TN, TK);
    C += real_part;
    D += imaginary_part;
    TN += TOTM;
    TK += TOTM;
  } while (!(K > N1 - 1.0));
  re = C;
  im = D;
}

struct Parts {
  double re;
  double im;
};

}  // namespace

void SOM1(double& RESOM1, double& IMSOM1, double T3, double N1, double OMEGA) {
  sum_over_pulses(RESOM1, IMSOM1, T3, N1, [OMEGA](double TN, double TK) {
    return Parts{(std::sin(OMEGA * TK) - std::sin(OMEGA * TN)) / OMEGA,
                 (std::cos(OMEGA * TK) - std::cos(OMEGA * TN)) / OMEGA};
  });
}

void SOM2(double& RESOM2, double& IMSOM2, double T3, double N1, double OMEGA) {
  const double a = OM1 + OMEGA;
  const double b = OM1 - OMEGA;
  sum_over_pulses(RESOM2, IMSOM2, T3, N1, [a, b](double TN, double TK) {
    const double RE1 = (std::cos(a * TN) - std::cos(a * TK)) / (2.0 * a);
    const double RE2 = (std::cos(b * TN) - std::cos(b * TK)) / (2.0 * b);
    const double IM1 = (std::sin(a * TK) - std::sin(a * TN)) / (2.0 * a);
    const double IM2 = (std::sin(b * TN) - std::sin(b * TK)) / (2.0 * b);
    return Parts{RE1 + RE2, IM1 + IM2};
  });
}

double SOM_OUT(double RESOM, double IMSOM, double OM, double T0) {
  // |S|^2 * e^(-j*OM*T0): the signal spectrum times the filter's S*(w) * e^(-j*w*T0).
  const double MODUL = RESOM * RESOM + IMSOM * IMSOM;
  const double A = std::cos(OM * T0) * MODUL;
  const double B = std::sin(OM * T0) * MODUL;
  return std::sqrt(A * A + B * B);
}

}  // namespace pelira
