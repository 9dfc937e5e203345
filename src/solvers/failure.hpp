// The one exception of the library: a computation that cannot give its
// result, with the reason (enum wetgas_reason of the public header, the one
// list of reasons, whose numbers never change) and, where one is known, the
// input or the stage it concerns ("TDB", "dew point", "brent_solver").
// Decisions are made on the reason, never on the text. The C boundary turns
// a reason into its result code through one table (interface/failures.hpp),
// and no failure crosses it. The solvers, the lowest layer, return how a
// search ended (solvers/search_result.hpp): the caller that cannot go on
// without its root throws this failure with the ending's reason.
#pragma once

#include <stdexcept>

#include "wetgas.h"

namespace wetgas::core {

using reason = wetgas_reason;

// Number of reasons: one past the last of the public enum.
constexpr int reason_count = WETGAS_REASON_QUANTITY_CODE + 1;

// A std::domain_error, so that the callers that treat any domain error as
// "no such state" keep doing so whatever the reason.
class failure : public std::domain_error {
public:
    explicit failure(reason why, const char* where = nullptr)
        : std::domain_error(where != nullptr ? where : "wetgas"), why_(why), where_(where) {}
    reason why() const noexcept { return why_; }
    // The input or the stage the failure concerns, or null.
    const char* where() const noexcept { return where_; }

private:
    reason why_;
    const char* where_;  // a literal
};

}  // namespace wetgas::core
