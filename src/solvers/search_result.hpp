// How a search of the solvers ended: the root or the minimum, or why there
// is none. The solvers throw nothing of their own: each ending is a plain
// result, and the caller decides whether it tries again, takes another way
// or fails. A caller for which anything but a root ends the call asks for
// value(), which throws the library's failure with the ending's reason. The
// failures of the function being searched pass through the solvers as they
// are.
#pragma once

#include "solvers/failure.hpp"

namespace wetgas::core {

enum class search_end {
    found,               // x is the root or the minimum
    no_sign_change,      // the values at the ends have one sign (or one is NaN): no root between
    at_limit,            // the minimum lies at or beyond the allowed distance; x is there
    out_of_evaluations,  // the evaluation limit came first; x is the best point reached
    no_room,             // the settings leave no room to search (a step or a tolerance the distance cannot hold)
};

// The reason of the failure that an ending other than found gives; none for found.
constexpr reason reason_of(search_end end) noexcept {
    switch (end) {
    case search_end::found: return WETGAS_REASON_NONE;
    case search_end::no_sign_change: return WETGAS_REASON_NO_STATE;
    case search_end::at_limit: return WETGAS_REASON_SEARCH_LIMIT;
    case search_end::out_of_evaluations: return WETGAS_REASON_NOT_CONVERGED;
    case search_end::no_room: return WETGAS_REASON_SEARCH_WITHOUT_ROOM;
    }
    return WETGAS_REASON_INTERNAL;
}

struct search_result {
    double x;            // the root or minimum; what the ending says otherwise
    search_end end;
    const char* solver;  // the solver's name, the failure's `where`

    bool found() const noexcept { return end == search_end::found; }

    // x when found; otherwise throws failure(reason_of(end), solver).
    double value() const {
        if (!found()) throw failure(reason_of(end), solver);
        return x;
    }

    // True when found, false when the search ended as `expected`, a plain
    // outcome to the caller; any other ending throws as value() does.
    bool found_or(search_end expected) const {
        if (found()) return true;
        if (end == expected) return false;
        throw failure(reason_of(end), solver);
    }
};

}  // namespace wetgas::core
