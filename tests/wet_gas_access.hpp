// The record of a humid-air state as the tests read and build it: the
// fields are private to wet_gas, which befriends this one accessor.
#pragma once

#include "state/wet_gas.hpp"

namespace hyx {

struct wet_gas_access {
    static bool& valid(wet_gas& g) { return g.valid; }
    static double& t_dry(wet_gas& g) { return g.t_dry; }
    static double& p_total(wet_gas& g) { return g.p_total; }
    static double& x_water(wet_gas& g) { return g.x_water; }
    static bool valid(const wet_gas& g) { return g.valid; }
    static double t_dry(const wet_gas& g) { return g.t_dry; }
    static double p_total(const wet_gas& g) { return g.p_total; }
    static double x_water(const wet_gas& g) { return g.x_water; }
};

}  // namespace hyx
