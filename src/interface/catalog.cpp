#include "interface/catalog.hpp"

#include <cmath>
#include <stdexcept>

namespace wetgas::core {

namespace {

constexpr std::size_t text_length(const char* s) {
    std::size_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

// Row n holds code n, and every text fits a buffer of WETGAS_TEXT_SIZE bytes
// with its terminator.
constexpr bool properties_in_order() {
    for (int n = 0; n < property_count; ++n) {
        const property_row& r = property_at(n);
        if (r.code != n) return false;
        if (text_length(r.name) >= WETGAS_TEXT_SIZE) return false;
        if (text_length(r.description) >= WETGAS_TEXT_SIZE) return false;
    }
    return true;
}

// The quantities a strategy can be given: each is converted back from the
// caller's unit by from_caller.
constexpr bool is_input_kind(quantity q) {
    return q == quantity::temperature || q == quantity::none || q == quantity::mass_ratio ||
           q == quantity::energy || q == quantity::energy_per_kelvin || q == quantity::volume ||
           q == quantity::pressure || q == quantity::density;
}

constexpr bool pairs_in_order() {
    for (int n = 0; n < pair_count; ++n) {
        const pair_row& r = pair_at(n);
        // Comparing function pointers here is no constant expression for GCC
        // with -fsanitize=undefined; every row names its solve shape.
        if (r.code != n) return false;
        if (!is_property_code(r.a) || !is_property_code(r.b) || r.a == r.b) return false;
        if (!is_input_kind(a_kind(r)) || !is_input_kind(b_kind(r))) return false;
    }
    return true;
}

static_assert(property_count == WETGAS_PROPERTY_COUNT,
              "a property code of wetgas.h without its row, or a row without its code");
static_assert(pair_count == WETGAS_PAIR_COUNT,
              "a pair code of wetgas.h without its row, or a row without its code");
static_assert(properties_in_order(), "property rows out of code order, or a text too long");
static_assert(pairs_in_order(), "pair rows out of code order, or an input that is no input");

}  // namespace

void at_pair(wet_gas& state, int pair, double a, double b, double p) {
    // The C interface refuses other codes before it gets here.
    if (!is_pair_code(pair)) throw std::invalid_argument("at_pair");
    const pair_row& row = pair_at(pair);
    if (row.order == input_order::exchanged)
        fix_state(state, row.how, b, a, p);
    else
        fix_state(state, row.how, a, b, p);
}

int get_property(int prop, int units, const wet_gas& state, double* out) {
    if (!is_property_code(prop)) return 1;
    const property_row& row = property_at(prop);
    const double value = (state.*row.accessor)();
    // Every answer given with result 0 is a finite number: a property that
    // overflows for the state (the volume per kilogram of dry air of nearly
    // pure vapour at a pressure near zero) has no finite value there.
    if (!std::isfinite(value)) throw failure(WETGAS_REASON_NO_FINITE_VALUE, "get_property");
    const double converted = to_caller(row.kind, value, units);
    // A finite value too large for the caller's unit (the diffusivity just
    // above zero pressure, in ft2/h) is out of range, not an infinite answer.
    if (std::isinf(converted) && std::isfinite(value)) throw failure(WETGAS_REASON_TOO_LARGE_FOR_UNIT, "to_caller");
    *out = converted;
    return 0;
}

}  // namespace wetgas::core
