#include "interface/datum.hpp"

#include "formulations/condensed_water.hpp"
#include "interface/units.hpp"
#include "state/wet_gas.hpp"

namespace hyx {

const datum_references& ashrae_references() {
    static const datum_references r = [] {
        // 0 degF converted as every IP input is; 32 degF is 273.15 K, just
        // below the triple point, where the liquid (not ice) is meant.
        wet_gas air;
        air.fix(&wet_gas::at_tdry_w, temperature_in(0.0, 1), 0.0, 101325.0);
        const double t_water = temperature_in(32.0, 1);
        return datum_references{air.ha(), liquid_enthalpy(t_water), air.sa(),
                                liquid_entropy(t_water)};
    }();
    return r;
}

}  // namespace hyx
