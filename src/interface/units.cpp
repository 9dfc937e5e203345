#include "interface/units.hpp"

#include "formulations/atmosphere.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

const double unit_factors[7][3] = {
    {1.0, 1.0, 2419.088153749502},             // dynamic viscosity: Pa s -> lb/(ft h)
    {1.0, 1.0, 16.01846443340014},             // specific volume: m3/kg -> ft3/lb
    {1.0, 1.0, 38750.1},                       // diffusivity: m2/s -> ft2/h
    {1.0, 1.0, 3.280839895013123},             // length: m -> ft
    {1.0, 1.0, 0.42992261392949266},           // specific energy: kJ/kg -> Btu/lb
    {1.0, 1.0, 0.5777892051642799},            // thermal conductivity -> Btu/(h ft F)
    {1.0, 1.0, 1.8},                           // temperature interval: K -> F
};

double temperature_in(double t, int units) {
    if (units == 0) return t + 273.15;
    return (t - 32.0) / 1.8 + 273.15;
}

double temperature_out(double T, int units) {
    if (units == 0) return T - 273.15;
    return T * 1.8 - 459.67;
}

double temperature_from_celsius(double t_c, int units) {
    if (units == 0) return t_c;
    return t_c * 1.8 + 32.0;
}

caller_limits temperature_limits(int units) {
    return units == 0 ? caller_limits{-100.0, 372.0} : caller_limits{-148.0, 701.6};
}

caller_limits altitude_limits(int units) {
    return units == 0 ? caller_limits{atmosphere_z_min, atmosphere_z_max}
                      : caller_limits{-1640.42, 32808.4};
}

namespace {

// value converted to internal units, and brought into [lo, hi] when the
// caller's own value lies within the printed limits: the conversion (or the
// rounding of the printed limit) may carry such a value just past the end.
double within_limits(double converted, double given, caller_limits printed, double lo,
                     double hi) {
    if (!(given >= printed.lo && given <= printed.hi)) return converted;
    if (converted < lo) return lo;
    if (converted > hi) return hi;
    return converted;
}

}  // namespace

double to_caller(quantity q, double value, int units) {
    switch (q) {
        case quantity::none:
        case quantity::mass_ratio: return value;
        case quantity::temperature: return temperature_out(value, units);
        case quantity::pressure: return units == 0 ? value / pa_per_bar : value * psi_per_pa;
        case quantity::volume: return value * unit_factor(row_volume, units);
        case quantity::density: return value / unit_factor(row_volume, units);
        case quantity::energy: return value * unit_factor(row_energy, units);
        case quantity::energy_per_kelvin:
            return value * unit_factor(row_energy, units) /
                   unit_factor(row_temperature_interval, units);
        case quantity::viscosity: return value * unit_factor(row_viscosity, units);
        case quantity::conductivity: return value * unit_factor(row_conductivity, units);
        case quantity::diffusivity: return value * unit_factor(row_diffusivity, units);
        case quantity::length: return value * unit_factor(row_length, units);
    }
    return value;
}

double from_caller(quantity q, double value, int units) {
    switch (q) {
        case quantity::none:
        case quantity::mass_ratio: return value;
        case quantity::temperature:
            return within_limits(temperature_in(value, units), value, temperature_limits(units),
                                 state_t_min, state_t_max);
        case quantity::pressure: return units == 0 ? value * pa_per_bar : value / psi_per_pa;
        case quantity::volume: return value / unit_factor(row_volume, units);
        case quantity::density: return value * unit_factor(row_volume, units);
        case quantity::energy: return value / unit_factor(row_energy, units);
        case quantity::energy_per_kelvin: {
            // The quotient of the two factors is formed first.
            const double f = unit_factor(row_energy, units) /
                             unit_factor(row_temperature_interval, units);
            return value / f;
        }
        case quantity::viscosity: return value / unit_factor(row_viscosity, units);
        case quantity::conductivity: return value / unit_factor(row_conductivity, units);
        case quantity::diffusivity: return value / unit_factor(row_diffusivity, units);
        case quantity::length:
            return within_limits(value / unit_factor(row_length, units), value,
                                 altitude_limits(units), atmosphere_z_min, atmosphere_z_max);
    }
    return value;
}

const char* unit_text(quantity q, int units) {
    const bool ip = units != 0;
    switch (q) {
        case quantity::none: return "1";
        case quantity::mass_ratio: return ip ? "lb/lb" : "kg/kg";
        case quantity::temperature: return ip ? "°F" : "°C";
        case quantity::pressure: return ip ? "psi" : "bar";
        case quantity::volume: return ip ? "ft³/lb" : "m³/kg";
        case quantity::density: return ip ? "lb/ft³" : "kg/m³";
        case quantity::energy: return ip ? "Btu/lb" : "kJ/kg";
        case quantity::energy_per_kelvin: return ip ? "Btu/(lb·°F)" : "kJ/(kg·K)";
        case quantity::viscosity: return ip ? "lb/(ft·h)" : "Pa·s";
        case quantity::conductivity: return ip ? "Btu/(h·ft·°F)" : "W/(m·K)";
        case quantity::diffusivity: return ip ? "ft²/h" : "m²/s";
        case quantity::length: return ip ? "ft" : "m";
    }
    return "1";
}

}  // namespace wetgas::core
