#include "interface/units.hpp"

#include <cmath>
#include <stdexcept>

namespace hyx {

const double unit_factors[8][3] = {
    {1.0, 1e-05, 0.000145038},                 // pressure: Pa -> bar, psi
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

double to_caller(quantity q, double value, int units) {
    switch (q) {
        case quantity::none: return value;
        case quantity::temperature: return temperature_out(value, units);
        case quantity::pressure: return value * unit_factor(row_pressure, units);
        case quantity::volume: return value * unit_factor(row_volume, units);
        case quantity::density: return value / unit_factor(row_volume, units);
        case quantity::energy: return value * unit_factor(row_energy, units);
        case quantity::entropy:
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
        case quantity::none: return value;
        case quantity::temperature: return temperature_in(value, units);
        case quantity::pressure: return value / unit_factor(row_pressure, units);
        case quantity::volume: return value / unit_factor(row_volume, units);
        case quantity::density: return value * unit_factor(row_volume, units);
        case quantity::energy: return value / unit_factor(row_energy, units);
        case quantity::entropy: {
            // The quotient of the two factors is formed first.
            const double f = unit_factor(row_energy, units) /
                             unit_factor(row_temperature_interval, units);
            return value / f;
        }
        case quantity::viscosity: return value / unit_factor(row_viscosity, units);
        case quantity::conductivity: return value / unit_factor(row_conductivity, units);
        case quantity::diffusivity: return value / unit_factor(row_diffusivity, units);
        case quantity::length: return value / unit_factor(row_length, units);
    }
    return value;
}

using q = quantity;

const std::array<pair_info, pair_count> pair_table = {{
    {"TDB", "TWB", q::temperature, q::temperature},  // 0
    {"TDB", "RH", q::temperature, q::none},          // 1
    {"TDB", "W", q::temperature, q::none},           // 2
    {"TDB", "HM", q::temperature, q::energy},        // 3
    {"TDB", "SM", q::temperature, q::entropy},       // 4
    {"TDB", "VM", q::temperature, q::volume},        // 5
    {"TDB", "TDEW", q::temperature, q::temperature}, // 6
    {"W", "TWB", q::none, q::temperature},           // 7
    {"W", "TDB", q::none, q::temperature},           // 8
    {"W", "RH", q::none, q::none},                   // 9
    {"W", "HM", q::none, q::energy},                 // 10
    {"W", "SM", q::none, q::entropy},                // 11
    {"W", "VM", q::none, q::volume},                 // 12
    {"RH", "TWB", q::none, q::temperature},          // 13
    {"RH", "TDB", q::none, q::temperature},          // 14
    {"RH", "W", q::none, q::none},                   // 15
    {"RH", "HM", q::none, q::energy},                // 16
    {"RH", "SM", q::none, q::entropy},               // 17
    {"RH", "VM", q::none, q::volume},                // 18
}};

void convert_inputs(int pair, int units, double& a, double& b, double& p) {
    const pair_info& info = pair_table[static_cast<std::size_t>(pair)];
    p = from_caller(q::pressure, p, units);
    a = from_caller(info.a_kind, a, units);
    b = from_caller(info.b_kind, b, units);
}

const std::array<property_info, property_count> property_table = {{
    {"TDB", "dry-bulb temperature", &wet_gas::tdb, q::temperature, "°C", "°F"},
    {"TWB", "thermodynamic wet-bulb temperature", &wet_gas::twb, q::temperature, "°C", "°F"},
    {"TDEW", "dew-point temperature", &wet_gas::tdew, q::temperature, "°C", "°F"},
    {"P", "total pressure", &wet_gas::p, q::pressure, "bar", "psi"},
    {"PWS", "saturation pressure of water vapour at the dry-bulb temperature", &wet_gas::pws,
     q::pressure, "bar", "psi"},
    {"PWET", "saturation pressure at the wet-bulb temperature", &wet_gas::pwet, q::pressure,
     "bar", "psi"},
    {"PDEW", "saturation pressure at the dew-point temperature", &wet_gas::pdew, q::pressure,
     "bar", "psi"},
    {"XW", "mole fraction of water vapour", &wet_gas::xw, q::none, "1", "1"},
    {"XA", "mole fraction of dry air", &wet_gas::xa, q::none, "1", "1"},
    {"MW", "mass fraction of water vapour", &wet_gas::mw, q::none, "1", "1"},
    {"MA", "mass fraction of dry air", &wet_gas::ma, q::none, "1", "1"},
    {"W", "humidity ratio", &wet_gas::w, q::none, "kg/kg", "lb/lb"},
    {"WS", "humidity ratio at saturation", &wet_gas::ws, q::none, "kg/kg", "lb/lb"},
    {"RH", "relative humidity (fraction)", &wet_gas::rh, q::none, "1", "1"},
    {"VA", "specific volume of dry air", &wet_gas::va, q::volume, "m³/kg", "ft³/lb"},
    {"VM", "specific volume of humid air per unit mass of dry air", &wet_gas::vm, q::volume,
     "m³/kg", "ft³/lb"},
    {"VW", "specific volume of condensed water (ice below 273.16 K)", &wet_gas::vw, q::volume,
     "m³/kg", "ft³/lb"},
    {"VG", "specific volume of saturated water vapour", &wet_gas::vg, q::volume, "m³/kg",
     "ft³/lb"},
    {"HA", "enthalpy of dry air", &wet_gas::ha, q::energy, "kJ/kg", "Btu/lb"},
    {"HM", "enthalpy of humid air per unit mass of dry air", &wet_gas::hm, q::energy, "kJ/kg",
     "Btu/lb"},
    {"HW", "enthalpy of condensed water", &wet_gas::hw, q::energy, "kJ/kg", "Btu/lb"},
    {"HG", "enthalpy of saturated water vapour", &wet_gas::hg, q::energy, "kJ/kg", "Btu/lb"},
    {"SA", "entropy of dry air", &wet_gas::sa, q::entropy, "kJ/(kg·K)", "Btu/(lb·°F)"},
    {"SM", "entropy of humid air per unit mass of dry air", &wet_gas::sm, q::entropy,
     "kJ/(kg·K)", "Btu/(lb·°F)"},
    {"SW", "entropy of condensed water", &wet_gas::sw, q::entropy, "kJ/(kg·K)", "Btu/(lb·°F)"},
    {"SG", "entropy of saturated water vapour", &wet_gas::sg, q::entropy, "kJ/(kg·K)",
     "Btu/(lb·°F)"},
    {"CPA", "isobaric heat capacity of dry air", &wet_gas::cpa, q::entropy, "kJ/(kg·K)",
     "Btu/(lb·°F)"},
    {"CPM", "heat capacity of humid air per unit mass of dry air", &wet_gas::cpm, q::entropy,
     "kJ/(kg·K)", "Btu/(lb·°F)"},
    {"CPW", "heat capacity of liquid water", &wet_gas::cpw, q::entropy, "kJ/(kg·K)",
     "Btu/(lb·°F)"},
    {"CPG", "heat capacity of saturated water vapour", &wet_gas::cpg, q::entropy, "kJ/(kg·K)",
     "Btu/(lb·°F)"},
    {"MUA", "dynamic viscosity of dry air", &wet_gas::mua, q::viscosity, "Pa·s", "lb/(ft·h)"},
    {"MUM", "dynamic viscosity of humid air", &wet_gas::mum, q::viscosity, "Pa·s", "lb/(ft·h)"},
    {"MUW", "dynamic viscosity of liquid water", &wet_gas::muw, q::viscosity, "Pa·s",
     "lb/(ft·h)"},
    {"MUG", "dynamic viscosity of saturated water vapour", &wet_gas::mug, q::viscosity, "Pa·s",
     "lb/(ft·h)"},
    {"KA", "thermal conductivity of dry air", &wet_gas::ka, q::conductivity, "W/(m·K)",
     "Btu/(h·ft·°F)"},
    {"KM", "thermal conductivity of humid air", &wet_gas::km, q::conductivity, "W/(m·K)",
     "Btu/(h·ft·°F)"},
    {"KW", "thermal conductivity of liquid water", &wet_gas::kw, q::conductivity, "W/(m·K)",
     "Btu/(h·ft·°F)"},
    {"KG", "thermal conductivity of saturated water vapour", &wet_gas::kg, q::conductivity,
     "W/(m·K)", "Btu/(h·ft·°F)"},
    {"PRA", "Prandtl number of dry air", &wet_gas::pra, q::none, "1", "1"},
    {"PRM", "Prandtl number of humid air", &wet_gas::prm, q::none, "1", "1"},
    {"PRW", "Prandtl number of liquid water", &wet_gas::prw, q::none, "1", "1"},
    {"PRG", "Prandtl number of saturated water vapour", &wet_gas::prg, q::none, "1", "1"},
    {"DAW", "diffusion coefficient of water vapour in air", &wet_gas::daw, q::diffusivity,
     "m²/s", "ft²/h"},
    {"SCM", "Schmidt number of humid air", &wet_gas::scm, q::none, "1", "1"},
    {"RHO", "density of humid air (mass of humid air per volume)", &wet_gas::rho, q::density,
     "kg/m³", "lb/ft³"},
    {"DS", "degree of saturation", &wet_gas::ds, q::none, "1", "1"},
}};

int get_property(int prop, int units, const wet_gas& state, double* out) {
    if (static_cast<std::uint32_t>(prop) > 45u) return 1;
    const property_info& info = property_table[static_cast<std::size_t>(prop)];
    const double value = (state.*info.accessor)();
    const double converted = to_caller(info.kind, value, units);
    // A finite value too large for the caller's unit (the diffusivity just
    // above zero pressure, in ft2/h) is out of range, not an infinite answer.
    if (std::isinf(converted) && std::isfinite(value)) throw std::domain_error("to_caller");
    *out = converted;
    return 0;
}

}  // namespace hyx
