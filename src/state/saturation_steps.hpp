// Where the saturation fraction steps down as the dry bulb rises, and the
// rule for the two states that such a step can give one pair of inputs.
//
// xws(T, p) is taken over ice below the triple point and over liquid water
// from it, and ice holds more vapour just below 273.16 K than water just
// above: xws drops there by 7e-5 of itself at 1 atm and 4e-3 at 50 bar. At
// 100 degC, where Kell's two fits of the liquid's compressibility meet, it
// drops by up to 9e-10 (at 50 bar). Elsewhere it rises with T, through the
// boiling temperature at p too (the enhancement factor tends to 1 as the
// saturated air's dry air vanishes). So a quantity that follows xws at a
// fixed relative humidity (the humidity ratio, the enthalpy, entropy,
// volume and absolute humidity, the wet-bulb balance) steps down with it,
// and the relative humidity of a fixed water content steps up: a value
// within a step is met twice, just below the step and just above it.
// Of two such states the one with the lower dry bulb is the state: the rule
// of every pair that can meet two states, and the reference page lists
// them with the states they give.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "formulations/saturation.hpp"
#include "formulations/saturation_pressure.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

// Highest temperature of the ice side of the triple point.
inline const double ice_side_top = std::nextafter(triple_point_temperature, 0.0);

// A range of dry bulbs, K, both ends included; empty when lo > hi.
struct temperature_side {
    double lo, hi;
};

// The sides of [lo, hi] between the steps, from below: over ice, over
// liquid water up to 100 degC, and above.
inline std::array<temperature_side, 3> saturation_sides(double lo, double hi) {
    const double liquid_top = liquid_compressibility_fit_top;
    return {{{lo, std::min(hi, ice_side_top)},
             {std::max(lo, triple_point_temperature), std::min(hi, liquid_top)},
             {std::max(lo, std::nextafter(liquid_top, hi + 1.0)), hi}}};
}

// The two states across a step lie within this of it: the step of a
// quantity over its slope in T. Measured at 50 bar by the triple point: the
// absolute humidity at fixed RH and the relative humidity at fixed W, which
// follow xws itself, up to 0.054 and 0.051 K above it; the enthalpy, entropy
// and wet bulb at fixed RH up to 1.4e-3 K, the volume 2.2e-4 K. By 100 degC
// up to 3e-8 K.
constexpr double step_band = 0.1;  // K

// Of the states near a step, the lowest. T is a root, found by a search over
// a range that holds a step, of `rising`, a residual that rises with T on
// each side of the steps; such a search may return either state, or stop on
// the jump between them. When T lies within step_band of a step, the two
// sides within step_band of it are searched in turn from below, and the
// first root is returned: the top of the lower side itself when its
// residual there is below 0 by no more than `rounding`, else
// root_on(lo, hi, f_lo, f_hi) on a side whose ends bracket a sign change.
// T itself when it lies farther from every step, or when neither side
// holds a root.
template <class Residual, class RootOn>
double lowest_root_near_step(const Residual& rising, double T, double rounding,
                             const RootOn& root_on) {
    const double liquid_top = liquid_compressibility_fit_top;
    double below = 0, above = 0;  // the two doubles on either side of the step
    if (std::abs(T - triple_point_temperature) <= step_band) {
        below = ice_side_top;
        above = triple_point_temperature;
    } else if (std::abs(T - liquid_top) <= step_band) {
        below = liquid_top;
        above = std::nextafter(liquid_top, state_t_max);
    } else {
        return T;
    }
    const temperature_side sides[2] = {{std::max(state_t_min, below - step_band), below},
                                       {above, std::min(state_t_max, above + step_band)}};
    for (const temperature_side& side : sides) {
        const double f_lo = rising(side.lo), f_hi = rising(side.hi);
        if (f_lo == 0.0) return side.lo;
        if (f_hi <= 0.0 && f_hi >= -rounding) return side.hi;
        if (f_lo < 0.0 && f_hi > 0.0) return root_on(side.lo, side.hi, f_lo, f_hi);
    }
    return T;
}

}  // namespace wetgas::core
