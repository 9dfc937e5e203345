// Unit systems: the conversion of values between the library's internal
// units and the caller's (SI or IP), and the names of those units.
#pragma once

#include <cstdint>

namespace wetgas::core {

// Factors turning an internal value into the caller's unit by multiplication;
// columns: internal, SI, IP.
enum unit_row : int {
    row_viscosity = 0,
    row_volume = 1,
    row_diffusivity = 2,
    row_length = 3,
    row_energy = 4,
    row_conductivity = 5,
    row_temperature_interval = 6,
};
extern const double unit_factors[7][3];

// Pressures are not in the table. The bar is exactly 1e5 Pa: a pressure in
// bar is multiplied by it on the way in and an internal one divided by it
// on the way out, each correctly rounded, so that 1.01325 bar is 101325 Pa
// and 101325 Pa is 1.01325 bar (1.01325 / 1e-05 was 101324.99999999999,
// 1e-05 being no exact double). The psi keeps the library's rounded factor,
// psi per Pa, multiplied on the way out and divided on the way in: callers
// rely on its results (the psi's definition gives 0.00014503774).
constexpr double pa_per_bar = 1e5;
constexpr double psi_per_pa = 0.000145038;

// Column of unit_factors for a unit-system flag: 1 for SI, 2 for IP.
inline int unit_column(int units) { return 1 + (units != 0); }
inline double unit_factor(unit_row row, int units) { return unit_factors[row][unit_column(units)]; }

// Temperatures: caller's unit (degC or degF) to K and back, exactly in the
// order of operations that the results are compared against.
double temperature_in(double t, int units);
double temperature_out(double T, int units);
// A temperature known in degC (the standard atmosphere's) in the caller's
// unit without passing through kelvin, which would add rounding: 15 degC is
// 59 degF, where 288.15 K gives 58.99999999999994 degF.
double temperature_from_celsius(double t_c, int units);

// The kind of a quantity: how its value is converted and what its unit is
// called.
enum class quantity : std::uint8_t {
    none,          // fractions, dimensionless numbers: unit "1"
    mass_ratio,    // humidity ratio: kg/kg or lb/lb, not converted
    temperature,   // formula, not a factor
    pressure,      // x pressure factor
    volume,        // x specific-volume factor
    density,       // / specific-volume factor
    energy,        // x specific-energy factor
    energy_per_kelvin,  // entropy, heat capacity: x energy / temperature-interval factor
    viscosity,     // x viscosity factor
    conductivity,  // x conductivity factor
    diffusivity,   // x diffusivity factor
    length,        // x length factor
};

// Internal value to the caller's unit.
double to_caller(quantity q, double value, int units);
// Caller's value to internal units: the inverse operations (a pressure in
// bar multiplied by pa_per_bar, in psi divided by psi_per_pa, an entropy
// divided by the quotient of its two factors).
// Temperatures and altitudes between the limits of caller_limits come back
// inside the internal range (see there).
double from_caller(quantity q, double value, int units);

// The limits of the input temperatures (the range of the state) and of the
// altitude as this library prints them in a unit system, six significant
// digits: -100 to 372 degC, -148 to 701.6 degF, -500 to 10000 m, -1640.42 to
// 32808.4 ft. An input is compared with them in the caller's own unit. Some
// of them convert to just outside the internal range (-148 degF and -100 degC
// to 173.14999999999998 K, 32808.4 ft to 10000.00032 m); an input between
// them is taken as the internal limit there, so that every limit printed or
// given back by wetgas_const (-99.99999999999997 degC, 701.5999999999999
// degF, which lie inside) is accepted. No input that converts inside the
// internal range moves.
struct caller_limits {
    double lo, hi;
};
caller_limits temperature_limits(int units);
caller_limits altitude_limits(int units);

// Name of the caller's unit of a quantity in UTF-8 ("°C", "kJ/(kg·K)",
// "1" for a fraction or a dimensionless number).
const char* unit_text(quantity q, int units);

// Flows, heat flows and air speeds of the IP system, in SI per IP unit.
constexpr double kg_per_s_per_lb_per_h = 0.45359237 / 3600.0;
constexpr double m3_per_s_per_cfm = 0.028316846592 / 60.0;
constexpr double kw_per_btu_per_h = 1055.05585262 / 3600.0 / 1000.0;
constexpr double m_per_s_per_ft_per_min = 0.00508;  // 0.3048 m / 60 s

// The quantities the calls take besides the properties' values, by the
// codes of enum wetgas_quantity: the altitude, the flows and heat flow of
// the processes, a comfort zone's air speed and the processes' parameters.
// Every call converts them through the functions below, and so do the
// exports of the conversions.
enum class call_quantity : int {
    altitude = 0,        // m
    mass_flow = 1,       // kg/s of dry air
    volume_flow = 2,     // m3/s
    heat_flow = 3,       // kW
    air_speed = 4,       // m/s
    temperature = 5,     // K: a process's temperature parameter
    energy = 6,          // kJ/kg
    pressure = 7,        // Pa
    humidity_ratio = 8,  // as given
    fraction = 9,        // as given
};
constexpr int call_quantity_count = 10;

// The caller's value to the internal unit, as the calls take it: an
// altitude as wetgas_pz does (its printed limits taken as the internal
// ones), a temperature as a process takes its parameter (the lowest one
// the caller may give is the state's lowest, exactly).
double from_caller(call_quantity q, double value, int units);
// The internal value in the caller's unit, as the calls give it (the
// process outputs DRY_AIR, CFM_IN and BTUH for the flows and heat flow).
double to_caller(call_quantity q, double value, int units);
const char* unit_text(call_quantity q, int units);

}  // namespace wetgas::core
