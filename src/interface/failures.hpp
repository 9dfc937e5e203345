// Reasons of failure at the C boundary: the one table that gives each
// reason its result code and its sentence, the reason of an exception being
// handled, and the calling thread's last reason, which wetgas_last_reason
// reports.
#pragma once

#include "formulations/failure.hpp"

namespace hyx {

// Result code of a reason (0 for none).
int result_of(reason r) noexcept;

// The sentence of a reason: short, English, lower case, no full stop.
const char* reason_text(reason r) noexcept;

// Reason of the exception being handled; call only inside a catch block.
// A failure gives its own reason, a solver's exception the reason of its
// fault; exhausted memory is out_of_memory, anything else internal.
reason current_reason() noexcept;

// The reason of the calling thread's last call that set one.
reason last_reason() noexcept;
void set_last_reason(reason r) noexcept;

// Records r as the calling thread's last reason and returns its result
// code: the way every export leaves.
inline int report(reason r) noexcept {
    set_last_reason(r);
    return result_of(r);
}

}  // namespace hyx
