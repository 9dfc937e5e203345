/*
 * Gives the range each property is held to as an input and decides which input of a failed state
 * the failure is laid on. input_range_of is the one source of property ranges: input_detail copies
 * its ends into the detail, and state_failure_detail tests the given values against them. That
 * search goes from a bad pair code to a value that is not finite, then the input the reason speaks
 * of, then an input out of range, and last the wet bulb. When nothing fits, the detail carries the
 * index alone.
 */
#include "interface/input_ranges.hpp"

#include <cmath>
#include <limits>

#include "interface/catalog.hpp"
#include "interface/units.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace wetgas::core {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

bool is_temperature(int prop) {
    return prop == WETGAS_PROP_TDB || prop == WETGAS_PROP_TWB || prop == WETGAS_PROP_TDEW;
}

// A NaN fails both comparisons, so it lies outside every range, even one with two infinite ends;
// an infinite value lies within a range whose end on that side is infinite.
bool within(double v, input_range r) { return v >= r.lower && v <= r.upper; }

// Whether an input of property prop is the one a reason speaks of.
bool reason_names(reason why, int prop) {
    switch (why) {
        case WETGAS_REASON_T_RANGE:
        case WETGAS_REASON_WATER_RANGE:
        case WETGAS_REASON_VIRIAL_T:
        case WETGAS_REASON_LIQUID_RANGE: return is_temperature(prop);
        case WETGAS_REASON_RH_RANGE: return prop == WETGAS_PROP_RH || prop == WETGAS_PROP_RHW;
        case WETGAS_REASON_W_RANGE: return prop == WETGAS_PROP_W;
        case WETGAS_REASON_P_RANGE:
        case WETGAS_REASON_VIRIAL_P: return prop == WETGAS_PROP_P;
        case WETGAS_REASON_X_RANGE: return prop == WETGAS_PROP_PW || prop == WETGAS_PROP_AH;
        default: return false;
    }
}

}  // namespace

input_range input_range_of(int prop, int units) {
    if (is_temperature(prop)) {
        const caller_limits t = temperature_limits(units);
        return {t.lo, t.hi};
    }
    switch (prop) {
        case WETGAS_PROP_RH:
        case WETGAS_PROP_RHW: return {0.0, state_rh_max};
        case WETGAS_PROP_P:
            return {to_caller(quantity::pressure, state_p_min, units),
                    to_caller(quantity::pressure, state_p_max, units)};
        // Only the lower end is checked for these three, so a value of 5 passes here and the state
        // itself has to refuse it.
        case WETGAS_PROP_W:
        case WETGAS_PROP_PW:
        case WETGAS_PROP_AH: return {0.0, inf};
        default: return {-inf, inf};
    }
}

failure_detail input_detail(int input, int quantity, int units, std::size_t index) {
    failure_detail d;
    d.input = input;
    d.index = index;
    d.quantity = quantity;
    if (is_property_code(quantity)) {
        const input_range r = input_range_of(quantity, units);
        d.lower = r.lower;
        d.upper = r.upper;
    }
    return d;
}

failure_detail parameter_detail(int input, double lower, double upper, std::size_t index) {
    failure_detail d;
    d.input = input;
    d.index = index;
    d.lower = lower;
    d.upper = upper;
    return d;
}

failure_detail state_failure_detail(reason why, int pair, double a, double b, double p,
                                    int units, std::size_t index) {
    if (why == WETGAS_REASON_PAIR_CODE) return input_detail(WETGAS_INPUT_PAIR, -1, units, index);
    // This test must stay ahead of pair_at, which is then reached with a valid pair code only.
    if (!is_pair_code(pair) || result_of(why) != WETGAS_OUT_OF_RANGE) {
        failure_detail d;
        d.index = index;
        return d;
    }
    const pair_row& row = pair_at(pair);
    struct given {
        int input, prop;
        double value;
    };
    const given inputs[3] = {{WETGAS_INPUT_A, row.a, a},
                             {WETGAS_INPUT_B, row.b, b},
                             {WETGAS_INPUT_P, WETGAS_PROP_P, p}};
    auto named = [&](const given& g) { return input_detail(g.input, g.prop, units, index); };
    if (why == WETGAS_REASON_NOT_FINITE) {
        for (const given& g : inputs)
            if (!std::isfinite(g.value)) return named(g);
    }
    // The input the reason speaks of, when it is outside its range; then
    // any input outside its range.
    for (const given& g : inputs)
        if (reason_names(why, g.prop) && !within(g.value, input_range_of(g.prop, units)))
            return named(g);
    for (const given& g : inputs)
        if (!within(g.value, input_range_of(g.prop, units))) return named(g);
    // Reached when all three inputs are within their ranges. The wet bulb is named if the pair has
    // one; a pair without it falls through to the detail that names no input.
    if (why == WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB) {
        for (const given& g : inputs)
            if (g.prop == WETGAS_PROP_TWB) return named(g);
    }
    failure_detail d;
    d.index = index;
    return d;
}

}  // namespace wetgas::core
