// Unit systems, input-pair codes and the property table: the one table that
// the dispatcher, the name lookup, the command-line help and the docs read.
#pragma once

#include <array>
#include <cstdint>

#include "state/wet_gas.hpp"

namespace hyx {

// Factors turning an internal value into the caller's unit by multiplication;
// columns: internal, SI, IP.
enum unit_row : int {
    row_pressure = 0,
    row_viscosity = 1,
    row_volume = 2,
    row_diffusivity = 3,
    row_length = 4,
    row_energy = 5,
    row_conductivity = 6,
    row_temperature_interval = 7,
};
extern const double unit_factors[8][3];

// Column of unit_factors for a unit-system flag: 1 for SI, 2 for IP.
inline int unit_column(int units) { return 1 + (units != 0); }
inline double unit_factor(unit_row row, int units) { return unit_factors[row][unit_column(units)]; }

// Temperatures: caller's unit (degC or degF) to K and back, exactly in the
// order of operations that the results are compared against.
double temperature_in(double t, int units);
double temperature_out(double T, int units);

// How an input or output value is converted.
enum class quantity : std::uint8_t {
    none,          // fractions, ratios, dimensionless numbers
    temperature,   // formula, not a factor
    pressure,      // x pressure factor
    volume,        // x specific-volume factor
    density,       // / specific-volume factor
    energy,        // x specific-energy factor
    entropy,       // (x energy factor) / temperature-interval factor
    viscosity,     // x viscosity factor
    conductivity,  // x conductivity factor
    diffusivity,   // x diffusivity factor
    length,        // x length factor
};

// Internal value to the caller's unit.
double to_caller(quantity q, double value, int units);
// Caller's value to internal units (inputs: temperature, none, energy,
// entropy, volume; pressure divides by its factor).
double from_caller(quantity q, double value, int units);

struct pair_info {
    const char* a_name;  // short name of the first input ("TDB", "W", "RH")
    const char* b_name;  // short name of the second input
    quantity a_kind;
    quantity b_kind;
};
constexpr int pair_count = 19;
extern const std::array<pair_info, pair_count> pair_table;

// Converts a, b and p of pair code 0..18 to internal units.
void convert_inputs(int pair, int units, double& a, double& b, double& p);

struct property_info {
    const char* name;         // "TDB", the name wetgas_eval_str accepts
    const char* description;  // what it is, in words
    double (wet_gas::*accessor)() const;
    quantity kind;
    const char* si_unit;
    const char* ip_unit;
};
constexpr int property_count = 46;
extern const std::array<property_info, property_count> property_table;

// Name of property code n (0..45).
inline const char* property_name(int n) { return property_table[static_cast<std::size_t>(n)].name; }

// Evaluates property prop of state and stores it, converted, through out;
// returns 0, or 1 (out untouched) when prop is outside 0..45. Accessor
// exceptions propagate.
int get_property(int prop, int units, const wet_gas& state, double* out);

}  // namespace hyx
