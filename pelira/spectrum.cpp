#include "pelira/spectrum.h"

#include <cmath>

namespace pelira {

// Both spectra sum, pulse by pulse, the integral of the pulse times e^(-j*OMEGA*t) over
// [TN, TK]; the pulses lie T3 pulse durations apart.
void SOM1(double& RESOM1, double& IMSOM1, double T3, double N1, double OMEGA) {
  double TN = 0.0;
  double TK = kPulseDuration;
  const double TOTM = T3 * kPulseDuration;
  double C = 0.0;
  double D = 0.0;
  double K = 0.0;
  do {
    K += 1.0;
    C += (std::sin(OMEGA * TK) - std::sin(OMEGA * TN)) / OMEGA;
    D += (std::cos(OMEGA * TK) - std::cos(OMEGA * TN)) / OMEGA;
    TN += TOTM;
    TK += TOTM;
  } while (!(K > N1 - 1.0));
  RESOM1 = C;
  IMSOM1 = D;
}

void SOM2(double& RESOM2, double& IMSOM2, double T3, double N1, double OMEGA) {
  const double a = OM1 + OMEGA;
  const double b = OM1 - OMEGA;
  double TN = 0.0;
  double TK = kPulseDuration;
  const double TOTM = T3 * kPulseDuration;
  double C = 0.0;
  double D = 0.0;
  double K = 0.0;
  do {
    K += 1.0;
    const double RE1 = (std::cos(a * TN) - std::cos(a * TK)) / (2.0 * a);
    const double RE2 = (std::cos(b * TN) - std::cos(b * TK)) / (2.0 * b);
    const double IM1 = (std::sin(a * TK) - std::sin(a * TN)) / (2.0 * a);
    const double IM2 = (std::sin(b * TN) - std::sin(b * TK)) / (2.0 * b);
    C += RE1 + RE2;
    D += IM1 + IM2;
    TN += TOTM;
    TK += TOTM;
  } while (!(K > N1 - 1.0));
  RESOM2 = C;
  IMSOM2 = D;
}

double SOM_OUT(double RESOM, double IMSOM, double OM, double T0) {
  // |S|^2 * e^(-j*OM*T0): the signal spectrum times the filter's S*(w) * e^(-j*w*T0).
  const double MODUL = RESOM * RESOM + IMSOM * IMSOM;
  const double A = std::cos(OM * T0) * MODUL;
  const double B = std::sin(OM * T0) * MODUL;
  return std::sqrt(A * A + B * B);
}

}  // namespace pelira
