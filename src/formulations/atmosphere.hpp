// The standard atmosphere of the troposphere: pressure and temperature at an
// altitude z in metres, -500 <= z <= 10000.
#pragma once

namespace wetgas::core {

constexpr double atmosphere_z_min = -500.0;   // m
constexpr double atmosphere_z_max = 10000.0;  // m

double pz(double z);  // Pa; failure(altitude_range) outside the range
double tz(double z);  // K;  failure(altitude_range) outside the range
// The same temperature in degC, as the equation gives it (15 degC at sea
// level exactly, not 288.15 K less 273.15 in doubles).
double tz_celsius(double z);

}  // namespace wetgas::core
