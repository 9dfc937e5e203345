/*
 * Moves enthalpies and entropies between the library's zero points and those of the ASHRAE datum.
 * shift_of turns the reference states into offsets in the caller's units, and parts_of weights
 * them for one property; to_datum subtracts the result and from_datum adds it. Inputs are moved
 * before a state is fixed and outputs after it is read. As the water's share depends on the
 * humidity ratio, library_inputs lets fix_in_datum repeat the fixing with the ratio just found.
 */
#include "interface/datum.hpp"

#include "formulations/condensed_water.hpp"
#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "interface/failures.hpp"
#include "interface/units.hpp"
#include "state/strategy.hpp"

namespace wetgas::core {

const datum_references& ashrae_references() {
    // A function-local static: the first call computes the references, concurrent first calls wait
    // for it, and later calls only read.
    static const datum_references r = [] {
        // 0 degF converted as every IP input is; 32 degF is 273.15 K, just
        // below the triple point, where the liquid (not ice) is meant.
        const wet_gas air =
            fix_state(at_dry_bulb_and_vapour_fraction, temperature_in(0.0, 1), 0.0, 101325.0);
        const double t_water = temperature_in(32.0, 1);
        return datum_references{air.ha(), liquid_enthalpy(t_water), air.sa(),
                                liquid_entropy(t_water)};
    }();
    return r;
}

datum_shift shift_of(int datum, int units) {
    datum_shift s;
    // Any code other than the ASHRAE one yields zero offsets with moves false, and the reference
    // states are not computed.
    if (datum != WETGAS_DATUM_ASHRAE) return s;
    const datum_references& r = ashrae_references();
    // Converted here once, so that later sums work directly on the caller's numbers.
    s.h_air = to_caller(quantity::energy, r.h_air, units);
    s.h_water = to_caller(quantity::energy, r.h_water, units);
    s.s_air = to_caller(quantity::energy_per_kelvin, r.s_air, units);
    s.s_water = to_caller(quantity::energy_per_kelvin, r.s_water, units);
    s.moves = true;
    return s;
}

namespace {

// What the datum subtracts from property prop: the dry-air and the water
// reference, each times its mass per kg of dry air (per kg of humid air for
// HMH and SMH: divided by 1 + W).
struct parts {
    // The defaults describe no shift: (0 + 0) / 1 leaves a value unchanged, and per is never zero
    // by default.
    double air = 0, water = 0, per = 1;
};

// For example, with w = 0.01, h_air = -18 and h_water = -0.04, HMH has the offset (-18 - 0.0004) /
// 1.01 = -17.82, so to_datum raises the value by 17.82.
parts parts_of(int prop, double w, const datum_shift& d) {
    switch (prop) {
        case WETGAS_PROP_HA: return {d.h_air, 0, 1};
        case WETGAS_PROP_SA: return {d.s_air, 0, 1};
        case WETGAS_PROP_HM: return {d.h_air, w * d.h_water, 1};
        case WETGAS_PROP_SM: return {d.s_air, w * d.s_water, 1};
        case WETGAS_PROP_HW:
        case WETGAS_PROP_HG: return {0, d.h_water, 1};
        case WETGAS_PROP_SW:
        case WETGAS_PROP_SG: return {0, d.s_water, 1};
        case WETGAS_PROP_HMH: return {d.h_air, w * d.h_water, 1 + w};
        case WETGAS_PROP_SMH: return {d.s_air, w * d.s_water, 1 + w};
        default: return {};
    }
}

}  // namespace

// Keep these cases the same as those of parts_of: one listed only here would count as moved yet be
// shifted by zero.
bool datum_moves(int prop) {
    switch (prop) {
        case WETGAS_PROP_HA:
        case WETGAS_PROP_SA:
        case WETGAS_PROP_HM:
        case WETGAS_PROP_SM:
        case WETGAS_PROP_HW:
        case WETGAS_PROP_HG:
        case WETGAS_PROP_SW:
        case WETGAS_PROP_SG:
        case WETGAS_PROP_HMH:
        case WETGAS_PROP_SMH: return true;
        default: return false;
    }
}

double to_datum(int prop, double value, double w, const datum_shift& d) {
    const parts p = parts_of(prop, w, d);
    return value - (p.air + p.water) / p.per;
}

// Undoes to_datum, apart from rounding, only if given the same w and d.
double from_datum(int prop, double value, double w, const datum_shift& d) {
    const parts p = parts_of(prop, w, d);
    return value + (p.air + p.water) / p.per;
}

// Leaves w untouched when it returns false, so the caller must have set a starting value.
bool w_input(int pair, double a, double b, double& w) {
    const pair_row& row = pair_at(pair);
    if (row.a == WETGAS_PROP_W) {
        w = a;
        return true;
    }
    if (row.b == WETGAS_PROP_W) {
        w = b;
        return true;
    }
    return false;
}

pair_inputs inputs_in_library_datum(int pair, double a, double b, double w,
                                    const datum_shift& d) {
    const pair_row& row = pair_at(pair);
    const bool a_moves = d.moves && datum_moves(row.a);
    const bool b_moves = d.moves && datum_moves(row.b);
    return {a_moves ? from_datum(row.a, a, w, d) : a, b_moves ? from_datum(row.b, b, w, d) : b,
            a_moves || b_moves};
}

pair_inputs library_inputs(int pair, double a, double b, double p_pa, int units,
                           const datum_shift& d, reason& why) noexcept {
    why = WETGAS_REASON_NONE;
    pair_inputs last{a, b, false};
    // Whether an input moves does not depend on w, so 0.0 serves for the question. If none moves,
    // the inputs return as given and no state is fixed.
    if (!inputs_in_library_datum(pair, a, b, 0.0, d).moved) return last;
    wet_gas state;
    try {
        fix_in_datum(
            pair, a, b, p_pa, units, d,
            [&](const pair_inputs& in, const state_key& key, reason& r) -> const wet_gas* {
                // Noted on every pass, so that last ends up as the inputs of the final state.
                last = in;
                r = fix_requested(key, state);
                return r == WETGAS_REASON_NONE ? &state : nullptr;
            },
            why);
    } catch (...) {
        // The function is noexcept, so an exception that got past here would end the program.
        why = current_reason();
    }
    return last;
}

reason read_in_datum(const wet_gas& state, int prop, int units, const datum_shift& d,
                     double* out) noexcept {
    if (!d.moves || !datum_moves(prop)) return read(state, prop, units, out);
    // Read into locals, so that out is written only once both reads have succeeded.
    double value = 0, w = 0;
    const reason why = read(state, prop, units, &value);
    if (why != WETGAS_REASON_NONE) return why;
    const reason w_why = read(state, WETGAS_PROP_W, units, &w);
    if (w_why != WETGAS_REASON_NONE) return w_why;
    *out = to_datum(prop, value, w, d);
    return WETGAS_REASON_NONE;
}

}  // namespace wetgas::core
