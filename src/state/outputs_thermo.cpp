// Thermodynamic outputs of a fixed humid-air state, computed on demand from
// T, p and xw: saturation pressure, composition, humidity ratios, relative
// humidity, volumes, enthalpies, entropies, heat capacities, density and
// degree of saturation. Internal units (Pa, kg/kg, m3/kg, kJ/kg, kJ/(kg K),
// kg/m3); the mixture quantities per kilogram of dry air.

#include <cmath>
#include <stdexcept>

#include "formulations/caloric.hpp"
#include "formulations/saturation.hpp"
#include "formulations/saturation_pressure.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

namespace {

// The molar volume (cm3/mol) behind a volume, enthalpy, entropy or heat
// capacity must be a gas-phase root of the virial equation: positive and
// finite. Far beyond saturation (173.15 K with W >= 1 at 1 atm, say) the
// equation has no such root and the mixture iteration ends on a negative
// volume, and at zero pressure the volume is infinite; the quantities built
// on such a volume are meaningless, NaN or infinite, so they are refused as
// outside the range of the formulation (the enthalpies excepted at zero
// pressure, below). A derivative of the volume must be finite.
inline void require_gas_volume(double v) {
    if (!(v > 0.0 && std::isfinite(v))) throw failure(WETGAS_REASON_NO_GAS_VOLUME, "molar volume");
}
// The enthalpies need only a positive volume: at zero pressure the volume
// is infinite, the departure terms vanish and the enthalpy is the finite
// ideal-gas value. A pressure of -0.0 (which the range check accepts and the
// state cache takes for +0.0) gives the same limit with an infinite volume
// of negative sign; only a finite volume must be positive.
inline void require_gas_or_ideal_volume(double v) {
    if (!(v > 0.0 || std::isinf(v))) throw failure(WETGAS_REASON_NO_GAS_VOLUME, "molar volume");
}
inline void require_finite_slope(double dvdt) {
    if (!std::isfinite(dvdt)) throw failure(WETGAS_REASON_NO_GAS_VOLUME, "molar volume");
}

}  // namespace

double wet_gas::pws() const {
    check_valid();
    require_water_range(t_dry);
    return gas().saturation_pressure();
}

double wet_gas::mw() const {
    check_valid();
    const double water = molar_mass_water * x_water;
    return water / ((1.0 - x_water) * molar_mass_air + water);
}

double wet_gas::ma() const {
    check_valid();
    const double air = (1.0 - x_water) * molar_mass_air;
    return air / (air + molar_mass_water * x_water);
}

double wet_gas::w() const {
    check_valid();
    return humidity_ratio(x_water);
}

double wet_gas::ws() const {
    check_valid();
    return gas().saturation().ws;
}

double wet_gas::rh() const {
    check_valid();
    return x_water / gas().saturation().xws;
}

double wet_gas::va() const {
    check_valid();
    const double v = gas().air_molar_volume();
    require_gas_volume(v);
    return v * 0.001 / molar_mass_air;
}

double wet_gas::vm() const {
    check_valid();
    const mixture& m = gas();
    const double result = mixture_volume(m);
    require_gas_volume(m.molar_volume());
    return result;
}

double wet_gas::ha() const {
    check_valid();
    const mixture& m = gas();
    const double result = air_enthalpy(m);
    require_gas_or_ideal_volume(m.air_molar_volume());
    return result;
}

double wet_gas::hm() const {
    check_valid();
    const mixture& m = gas();
    const double result = mixture_enthalpy(m);
    require_gas_or_ideal_volume(m.molar_volume());
    return result;
}

double wet_gas::sa() const {
    check_valid();
    const mixture& m = gas();
    const double result = air_entropy(m);
    require_gas_volume(m.air_molar_volume());
    return result;
}

double wet_gas::sm() const {
    check_valid();
    const mixture& m = gas();
    const double result = mixture_entropy(m);
    require_gas_volume(m.molar_volume());
    return result;
}

double wet_gas::cpa() const {
    check_valid();
    const mixture& m = gas();
    const double result = air_cp(m);
    require_gas_volume(m.air_molar_volume());
    require_finite_slope(m.air_molar_volume_slope());
    return result;
}

double wet_gas::cpm() const {
    check_valid();
    // Not the derivative of hm: dry air plus W times saturated vapour.
    const double W = w();
    const double cp_vapour = cpg();
    const double cp_air = cpa();
    return cp_air + W * cp_vapour;
}

double wet_gas::rho() const {
    check_valid();
    const double W = w();
    const double v = vm();
    return (1.0 + W) / v;
}

double wet_gas::ds() const {
    check_valid();
    const double W = w();
    return W / gas().saturation().ws;
}

double wet_gas::pw() const {
    check_valid();
    return x_water * p_total;
}

double wet_gas::ah() const {
    check_valid();
    const double W = w();
    return W / vm();
}

// Per kilogram of humid air: the quantity per kilogram of dry air over the
// 1 + W kilograms of humid air that carry it.
double wet_gas::hmh() const {
    check_valid();
    const double W = w();
    return hm() / (1.0 + W);
}

double wet_gas::smh() const {
    check_valid();
    const double W = w();
    return sm() / (1.0 + W);
}

double wet_gas::vmh() const {
    check_valid();
    const double W = w();
    return vm() / (1.0 + W);
}

double wet_gas::zm() const {
    check_valid();
    const double v = gas().molar_volume();
    require_gas_volume(v);
    return p_total * v / (gas_constant_cm3 * t_dry);
}

double wet_gas::rhw() const {
    check_valid();
    require_water_range(t_dry);
    require_liquid_range(t_dry);
    return x_water / gas().saturation_over_liquid().xws;
}

}  // namespace wetgas::core
