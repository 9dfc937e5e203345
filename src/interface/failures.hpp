// Reasons of failure at the C boundary: the one table that gives each
// reason its result code and its sentence, the reason of an exception being
// handled, and the calling thread's last reason, which wetgas_last_reason
// reports.
#pragma once

#include <cstddef>
#include <limits>

#include "solvers/failure.hpp"

namespace wetgas::core {

// Result code of a reason (0 for none).
int result_of(reason r) noexcept;

// The sentence of a reason: short, English, lower case, no full stop.
const char* reason_text(reason r) noexcept;

// Reason of the exception being handled; call only inside a catch block.
// A failure gives its own reason, a solver's exception the reason of its
// fault; exhausted memory is out_of_memory, anything else internal.
reason current_reason() noexcept;

// What a failure concerns beyond its reason (see wetgas_last_failure): the
// input (enum wetgas_input), which stream or batch element, the property
// code whose value and unit the input takes, and the input's range in the
// caller's units.
struct failure_detail {
    int input = 0;  // WETGAS_INPUT_NONE
    std::size_t index = 0;
    int quantity = -1;
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = std::numeric_limits<double>::quiet_NaN();
};

// The reason of the calling thread's last call that set one, and its detail.
reason last_reason() noexcept;
const failure_detail& last_failure_detail() noexcept;
// Records a reason with no detail (no input in particular).
void set_last_reason(reason r) noexcept;
// Records a reason and its detail; a success records no detail.
void set_last_failure(reason r, const failure_detail& d) noexcept;

// Records r as the calling thread's last reason and returns its result
// code: the way every export leaves.
inline int report(reason r) noexcept {
    set_last_reason(r);
    return result_of(r);
}
inline int report(reason r, const failure_detail& d) noexcept {
    set_last_failure(r, d);
    return result_of(r);
}

}  // namespace wetgas::core
