// The one evaluation path: a request in the caller's units becomes the key
// of a state (its inputs converted as its pair prescribes), the key a fixed
// state, and the state a property in the caller's units. The exports, the
// batch call, the processes, the chart and the docs generator all go this
// way; none of them converts an input or judges a result on its own.
// fix_requested and read never throw: each gives a reason, none on success.
#pragma once

#include "solvers/failure.hpp"
#include "interface/state_cache.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

// A total pressure given in the caller's unit (bar or psi), in Pa.
double pressure_from_caller(double p, int units);

// The key of the state that pair code `pair` (a valid code) names with
// inputs a and b in the caller's units, at the total pressure p_pa in Pa.
state_key request_key(int pair, double a, double b, double p_pa, int units);

// Fixes `state` from a key. On failure the reason is returned and `state`
// is left as it was.
reason fix_requested(const state_key& key, wet_gas& state) noexcept;

// Property code prop of a fixed state in the caller's units, stored through
// out only on success (reason none); property_code for a code outside the
// catalogue.
reason read(const wet_gas& state, int prop, int units, double* out) noexcept;

}  // namespace wetgas::core
