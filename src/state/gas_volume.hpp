// Whether a mixture has its gas-phase volume: the test shared by the strategies
// that must not settle on a state whose volume iteration has broken down.
#pragma once

#include <cmath>

#include "formulations/mixture.hpp"

namespace wetgas::core {

// True when the molar volume of the mixture (T, p, x) is a positive fixed
// point of the virial equation: one further pass of the iteration leaves it
// in place. Where the gas root is lost (high vapour fractions at low
// temperature or high pressure) the iteration ends on a negative or
// wandering value and every mixture property built on it is meaningless.
inline bool gas_volume_found(double T, double p, double x) {
    if (p == 0.0) return true;  // ideal-gas limit, no departure terms
    const mixture m(T, p, x);
    const double v = m.molar_volume();
    if (!(v > 0.0) || !std::isfinite(v)) return false;
    const double next = ((m.third_coefficient() / v + m.second_coefficient()) / v + 1.0) *
                        (gas_constant_cm3 * T / p);
    return std::abs(1.0 - v / next) < 1e-5;
}

}  // namespace wetgas::core
