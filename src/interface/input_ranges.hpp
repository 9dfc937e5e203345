// The ranges inputs are held to, and which input of a call a failure
// concerns: the data behind wetgas_input_range and wetgas_last_failure.
// A failure is laid on an input only when that input alone is at fault (a
// value outside its own range, a code the call does not know); a state that
// its inputs, each within range, cannot give together concerns none.
#pragma once

#include <cstddef>

#include "interface/failures.hpp"

namespace wetgas::core {

// Both ends accepted, in the caller's units; an end that is not checked is
// infinite.
struct input_range {
    double lower, upper;
};

// The range property code prop (a valid code) is held to as an input.
input_range input_range_of(int prop, int units);

// The detail naming `input` (enum wetgas_input) that takes the value and unit
// of property code `quantity` (-1: none), with its range.
failure_detail input_detail(int input, int quantity, int units, std::size_t index = 0);
// The detail naming an input that is no property, with its range (NaN ends:
// none).
failure_detail parameter_detail(int input, double lower, double upper, std::size_t index = 0);

// The detail of failure `why` of the state that pair (a valid code) gives
// with a and b at total pressure p, all in the caller's units.
failure_detail state_failure_detail(reason why, int pair, double a, double b, double p,
                                    int units, std::size_t index = 0);

}  // namespace wetgas::core
