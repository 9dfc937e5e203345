/*
 * Turns a request in the caller's units into a state key, fixes a state from that key and reads
 * properties of it; the last two steps catch whatever is thrown and return it as a reason.
 */
#include "interface/evaluate.hpp"

#include "interface/catalog.hpp"
#include "interface/failures.hpp"

namespace wetgas::core {

double pressure_from_caller(double p, int units) {
    return from_caller(quantity::pressure, p, units);
}

state_key request_key(int pair, double a, double b, double p_pa, int units) {
    // The pair's row tells which quantity a and b each are; p_pa goes in unconverted, being in Pa
    // already.
    const pair_row& row = pair_at(pair);
    return {pair, from_caller(a_kind(row), a, units), from_caller(b_kind(row), b, units), p_pa};
}

reason fix_requested(const state_key& key, wet_gas& state) noexcept {
    try {
        at_pair(state, key.pair, key.a, key.b, key.p);
        return WETGAS_REASON_NONE;
    } catch (...) {
        return current_reason();
    }
}

reason read(const wet_gas& state, int prop, int units, double* out) noexcept {
    try {
        return get_property(prop, units, state, out) == 0 ? WETGAS_REASON_NONE : WETGAS_REASON_PROPERTY_CODE;
    } catch (...) {
        return current_reason();
    }
}

}  // namespace wetgas::core
