// The datum of enthalpies and entropies. The library's own: dry air zero at
// 0 degC and 101325 Pa, liquid water zero at its triple point (0.01 degC).
// The ASHRAE datum of the IP tables and charts: dry air zero at 0 degF and
// 101325 Pa, liquid water zero at 32 degF. A value moves from the one to
// the other by the library's own enthalpies and entropies of those reference
// states; the calls in a datum (wetgas_eval_datum and the rest) move their
// inputs and outputs here, so that no host needs the formula.
#pragma once

#include "solvers/failure.hpp"
#include "interface/evaluate.hpp"
#include "interface/state_cache.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

struct datum_references {
    double h_air;    // kJ/kg: dry air at 0 degF (255.37 K) and 101325 Pa
    double h_water;  // kJ/kg: saturated liquid water at 32 degF (273.15 K)
    double s_air;    // kJ/(kg K): dry air at 0 degF and 101325 Pa
    double s_water;  // kJ/(kg K): saturated liquid water at 32 degF
};

// Computed once; never throws.
const datum_references& ashrae_references();

// Whether n is a code of enum wetgas_datum.
constexpr bool is_datum_code(int n) { return n == 0 || n == 1; }

// The reference states of a datum in the caller's units (wetgas_const 6 to
// 9 for the ASHRAE datum, zero for the library's own).
struct datum_shift {
    double h_air = 0, h_water = 0, s_air = 0, s_water = 0;
    bool moves = false;  // false for the library's datum: nothing is changed
};
datum_shift shift_of(int datum, int units);

// Whether the datum moves property code prop (HA, HM, HW, HG, SA, SM, SW,
// SG, HMH, SMH).
bool datum_moves(int prop);

// Property prop's value (caller's units, the library's datum) of a state of
// humidity ratio w, in the datum of d; and an input in the datum of d, in
// the library's.
double to_datum(int prop, double value, double w, const datum_shift& d);
double from_datum(int prop, double value, double w, const datum_shift& d);

// The state of a request whose enthalpy or entropy inputs are in the datum
// of d: pair a valid code, a and b in the caller's units, p in Pa. The
// water's part of the shift needs the humidity ratio, known from a W input
// or from the state fixed (again, until it no longer moves: at most three
// times). `obtain(inputs, key, why)` fixes the state of the key of inputs
// in the library's datum (through the thread's cache, or on a record of its
// own) and returns it, or null with the reason; the state of the last key
// is returned.
template <class Obtain>
const wet_gas* fix_in_datum(int pair, double a, double b, double p_pa, int units,
                            const datum_shift& d, Obtain&& obtain, reason& why);

// read (interface/evaluate.hpp) in the datum of d.
reason read_in_datum(const wet_gas& state, int prop, int units, const datum_shift& d,
                     double* out) noexcept;

// The inputs of a pair in the library's datum when they were given in d's,
// for humidity ratio w (that of a W input, or of the state).
struct pair_inputs {
    double a, b;
    bool moved;  // a or b is an enthalpy or entropy that d moves
};
pair_inputs inputs_in_library_datum(int pair, double a, double b, double w,
                                    const datum_shift& d);
// The inputs, in the library's datum, of the state that pair with a and b
// given in d's datum fixes (the inputs themselves for the library's datum,
// or a pair whose inputs the datum does not move); on failure the reason
// of the state, and the inputs are of no use.
pair_inputs library_inputs(int pair, double a, double b, double p_pa, int units,
                           const datum_shift& d, reason& why) noexcept;
// The humidity ratio of a W input of the pair, if it has one.
bool w_input(int pair, double a, double b, double& w);

template <class Obtain>
const wet_gas* fix_in_datum(int pair, double a, double b, double p_pa, int units,
                            const datum_shift& d, Obtain&& obtain, reason& why) {
    double w = 0;
    const bool w_known = w_input(pair, a, b, w);
    pair_inputs in = inputs_in_library_datum(pair, a, b, w, d);
    const wet_gas* state = obtain(in, request_key(pair, in.a, in.b, p_pa, units), why);
    if (state == nullptr || !in.moved || w_known) return state;
    for (int pass = 1; pass < 3; ++pass) {
        // W is a ratio, the same in either unit system.
        const double w_fixed = state->w();
        if (w_fixed == w) break;
        w = w_fixed;
        in = inputs_in_library_datum(pair, a, b, w, d);
        state = obtain(in, request_key(pair, in.a, in.b, p_pa, units), why);
        if (state == nullptr) return nullptr;
    }
    return state;
}

// read (interface/evaluate.hpp) in the datum of d.
reason read_in_datum(const wet_gas& state, int prop, int units, const datum_shift& d,
                     double* out) noexcept;

}  // namespace wetgas::core
