#pragma once

namespace pelira {

// Angular frequency of the radio carrier, rad/s.
inline constexpr double OM1 = 12560.0;
// Duration of one pulse, s.
inline constexpr double kPulseDuration = 0.001;

// Real and imaginary part of the spectrum of N1 rectangular pulses, period T3 pulse durations.
void SOM1(double& RESOM1, double& IMSOM1, double T3, double N1, double OMEGA);
// The same for radio pulses (a sine carrier at OM1 during each pulse).
void SOM2(double& RESOM2, double& IMSOM2, double T3, double N1, double OMEGA);
// Modulus of the optimal filter's output spectrum at OM for the filter delay T0.
double SOM_OUT(double RESOM, double IMSOM, double OM, double T0);

}  // namespace pelira
