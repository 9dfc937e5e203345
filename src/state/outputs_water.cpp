// Condensed water (ice below the triple point, liquid at and above it) and
// saturated water vapour at the dry-bulb temperature of a state; the
// humidity and the pressure of the state play no part.
#include "formulations/condensed_water.hpp"
#include "formulations/saturation_pressure.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

double wet_gas::vw() const {
    check_valid();
    const double T = t_dry;
    require_water_range(T);
    if (T < triple_point_temperature) return ice_volume(T);
    return 1.0 / liquid_density(T);
}

double wet_gas::vg() const {
    check_valid();
    const double T = t_dry;
    require_water_range(T);
    return saturated_vapour_volume(T);  // over ice below 273.16 K
}

double wet_gas::hw() const {
    check_valid();
    const double T = t_dry;
    require_water_range(T);
    if (T < triple_point_temperature) return ice_enthalpy(T);
    return liquid_enthalpy(T);
}

double wet_gas::hg() const {
    check_valid();
    const double T = t_dry;
    require_water_range(T);
    return saturated_vapour_enthalpy(T);
}

double wet_gas::sw() const {
    check_valid();
    const double T = t_dry;
    require_water_range(T);
    if (T < triple_point_temperature) return ice_entropy(T);
    return liquid_entropy(T);
}

double wet_gas::sg() const {
    check_valid();
    const double T = t_dry;
    require_water_range(T);
    return saturated_vapour_entropy(T);
}

double wet_gas::cpw() const {
    check_valid();
    const double T = t_dry;
    require_water_range(T);
    // No ice branch: supercooled liquid below 273.16 K, down to the
    // homogeneous nucleation limit.
    require_liquid_range(T);
    return liquid_cp(T);
}

double wet_gas::cpg() const {
    check_valid();
    const double T = t_dry;
    require_water_range(T);
    return saturated_vapour_cp(T);
}

}  // namespace wetgas::core
