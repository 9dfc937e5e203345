/*
 * Converts numbers between the library's internal units and those of the caller, and names the
 * caller's units; a units flag of 0 means SI and any other value IP. One family of overloads
 * serves the property quantities, by factor table or temperature formula. The other serves the
 * quantities the calls take, passing altitude, energy and pressure on to the first and applying
 * its own constants to flows, heat flow and air speed. No conversion reports an error: a value out
 * of range or NaN comes out converted, not refused. The only shared data is constant, so calls may
 * come in any order.
 */
#include "interface/units.hpp"

#include "formulations/atmosphere.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace wetgas::core {

// Rows are picked by the plain integer value of unit_row, so the two orders must change together;
// a mismatch would still compile and apply the wrong factor. unit_factor reads column 1 or 2, and
// the SI column is all ones because the internal units of these rows are already the caller's SI
// units.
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
    // The single offset is 273.15 x 1.8 - 32 = 459.67, so 300 K gives 540 - 459.67 = 80.33 degF.
    // These are not the steps of temperature_in reversed, so a round trip may differ in the last
    // bits.
    return T * 1.8 - 459.67;
}

double temperature_from_celsius(double t_c, int units) {
    if (units == 0) return t_c;
    return t_c * 1.8 + 32.0;
}

caller_limits temperature_limits(int units) {
    // The IP pair is the SI pair converted: -100 x 1.8 + 32 = -148 and 372 x 1.8 + 32 = 701.6.
    return units == 0 ? caller_limits{-100.0, 372.0} : caller_limits{-148.0, 701.6};
}

caller_limits altitude_limits(int units) {
    // In SI the printed limits are the internal ones and the length factor is 1, so only feet can
    // convert to just past an end.
    return units == 0 ? caller_limits{atmosphere_z_min, atmosphere_z_max}
                      : caller_limits{-1640.42, 32808.4};
}

namespace {

// value converted to internal units, and brought into [lo, hi] when the
// caller's own value lies within the printed limits: the conversion (or the
// rounding of the printed limit) may carry such a value just past the end.
double within_limits(double converted, double given, caller_limits printed, double lo,
                     double hi) {
    // The negated test also catches NaN, which is returned as it is. A value beyond the printed
    // limits is not pulled in either: -149 degF stays about 172.59 K instead of becoming the
    // lowest state temperature.
    if (!(given >= printed.lo && given <= printed.hi)) return converted;
    // For example, -148 degF converts to 173.14999999999998 K and is raised to state_t_min.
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
        // Density is the reciprocal of specific volume, so it shares that row with the operation
        // inverted: 1.2 kg/m3 / 16.018 is about 0.0749 lb/ft3.
        case quantity::density: return value / unit_factor(row_volume, units);
        case quantity::energy: return value * unit_factor(row_energy, units);
        // In IP, 1 kJ/(kg K) becomes 0.42992 / 1.8, about 0.23885. The product is taken before the
        // division, while from_caller divides by a ready quotient; regrouping either one can
        // change the last bits of results.
        case quantity::energy_per_kelvin:
            return value * unit_factor(row_energy, units) /
                   unit_factor(row_temperature_interval, units);
        case quantity::viscosity: return value * unit_factor(row_viscosity, units);
        case quantity::conductivity: return value * unit_factor(row_conductivity, units);
        case quantity::diffusivity: return value * unit_factor(row_diffusivity, units);
        case quantity::length: return value * unit_factor(row_length, units);
    }
    // Reached only when q holds none of the enumerators, for instance after a cast from an
    // integer; the value then passes unconverted. Having no default case lets compilers warn about
    // an enumerator left out of the switch.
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
            // 32808.4 ft divides out to 10000.00032 m and is brought back to atmosphere_z_max,
            // while 32809 ft lies beyond the printed limit and keeps its converted value.
            return within_limits(value / unit_factor(row_length, units), value,
                                 altitude_limits(units), atmosphere_z_min, atmosphere_z_max);
    }
    return value;
}

// The result is a string literal: it lives as long as the program and must not be freed.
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

// Ties each enumerator and the count to the public C codes, so that renumbering one side alone
// stops the build instead of converting by the wrong unit.
static_assert(static_cast<int>(call_quantity::altitude) == WETGAS_QUANTITY_ALTITUDE &&
                  static_cast<int>(call_quantity::mass_flow) == WETGAS_QUANTITY_MASS_FLOW &&
                  static_cast<int>(call_quantity::volume_flow) == WETGAS_QUANTITY_VOLUME_FLOW &&
                  static_cast<int>(call_quantity::heat_flow) == WETGAS_QUANTITY_HEAT_FLOW &&
                  static_cast<int>(call_quantity::air_speed) == WETGAS_QUANTITY_AIR_SPEED &&
                  static_cast<int>(call_quantity::temperature) == WETGAS_QUANTITY_TEMPERATURE &&
                  static_cast<int>(call_quantity::energy) == WETGAS_QUANTITY_ENERGY &&
                  static_cast<int>(call_quantity::pressure) == WETGAS_QUANTITY_PRESSURE &&
                  static_cast<int>(call_quantity::humidity_ratio) == WETGAS_QUANTITY_HUMIDITY_RATIO &&
                  static_cast<int>(call_quantity::fraction) == WETGAS_QUANTITY_FRACTION &&
                  call_quantity_count == WETGAS_QUANTITY_COUNT,
              "the quantities are those of enum wetgas_quantity");

// The flow constants are SI per IP unit, the opposite sense to unit_factors, so values are
// multiplied on the way in: 1000 cfm x 0.028316846592 / 60 is about 0.47195 m3/s.
double from_caller(call_quantity q, double value, int units) {
    switch (q) {
        case call_quantity::altitude: return from_caller(quantity::length, value, units);
        case call_quantity::mass_flow: return units ? value * kg_per_s_per_lb_per_h : value;
        case call_quantity::volume_flow: return units ? value * m3_per_s_per_cfm : value;
        case call_quantity::heat_flow: return units ? value * kw_per_btu_per_h : value;
        case call_quantity::air_speed: return units ? value * m_per_s_per_ft_per_min : value;
        case call_quantity::temperature:
            // Only the exact lowest printed value is replaced by the internal limit; other values,
            // the upper limit included, take the plain formula without the clamping that
            // quantity::temperature gets.
            return value == temperature_limits(units).lo ? state_t_min
                                                         : temperature_in(value, units);
        case call_quantity::energy: return from_caller(quantity::energy, value, units);
        case call_quantity::pressure: return from_caller(quantity::pressure, value, units);
        case call_quantity::humidity_ratio:
        case call_quantity::fraction: return value;
    }
    return value;
}

double to_caller(call_quantity q, double value, int units) {
    switch (q) {
        case call_quantity::altitude: return to_caller(quantity::length, value, units);
        // A mass flow by the reciprocal's product, as the processes give it.
        case call_quantity::mass_flow: return value * (units ? 1.0 / kg_per_s_per_lb_per_h : 1.0);
        // Divides by the same constant that from_caller multiplies by, whereas the mass flow
        // multiplies by a reciprocal; the two forms can round differently, so they are not
        // interchangeable where results must match bit for bit.
        case call_quantity::volume_flow: return units ? value / m3_per_s_per_cfm : value;
        case call_quantity::heat_flow: return units ? value / kw_per_btu_per_h : value;
        case call_quantity::air_speed: return units ? value / m_per_s_per_ft_per_min : value;
        case call_quantity::temperature: return temperature_out(value, units);
        case call_quantity::energy: return to_caller(quantity::energy, value, units);
        case call_quantity::pressure: return to_caller(quantity::pressure, value, units);
        case call_quantity::humidity_ratio:
        case call_quantity::fraction: return value;
    }
    return value;
}

// Quantities that also exist as a property kind borrow its name, so both families show the same
// text for the same unit.
const char* unit_text(call_quantity q, int units) {
    const bool ip = units != 0;
    switch (q) {
        case call_quantity::altitude: return unit_text(quantity::length, units);
        case call_quantity::mass_flow: return ip ? "lb/h" : "kg/s";
        case call_quantity::volume_flow: return ip ? "cfm" : "m³/s";
        case call_quantity::heat_flow: return ip ? "Btu/h" : "kW";
        case call_quantity::air_speed: return ip ? "ft/min" : "m/s";
        case call_quantity::temperature: return unit_text(quantity::temperature, units);
        case call_quantity::energy: return unit_text(quantity::energy, units);
        case call_quantity::pressure: return unit_text(quantity::pressure, units);
        case call_quantity::humidity_ratio: return unit_text(quantity::mass_ratio, units);
        case call_quantity::fraction: return unit_text(quantity::none, units);
    }
    return "1";
}

}  // namespace wetgas::core
