// Standard atmosphere of the troposphere (the equations of the ASHRAE
// Handbook of Fundamentals, psychrometrics chapter).
#include "formulations/atmosphere.hpp"

#include <cmath>
#include <stdexcept>

#include "solvers/failure.hpp"

namespace wetgas::core {

namespace {
constexpr double z_min = atmosphere_z_min;
constexpr double z_max = atmosphere_z_max;
constexpr double sea_level_p = 101325.0;  // Pa
constexpr double sea_level_t = 15.0;      // degC
constexpr double lapse_rate = 0.0065;     // K/m
constexpr double pressure_coefficient = 2.25577e-05;  // 1/m
constexpr double pressure_exponent = 5.2559;

bool in_range(double z) { return z >= z_min && z <= z_max; }  // false for NaN
}  // namespace

double pz(double z) {
    if (!in_range(z)) throw failure(WETGAS_REASON_ALTITUDE_RANGE, "wet_gas::pz");
    return std::pow(1.0 - z * pressure_coefficient, pressure_exponent) * sea_level_p;
}

double tz_celsius(double z) {
    if (!in_range(z)) throw failure(WETGAS_REASON_ALTITUDE_RANGE, "wet_gas::tz");
    return sea_level_t - z * lapse_rate;
}

double tz(double z) { return tz_celsius(z) + 273.15; }

}  // namespace wetgas::core
