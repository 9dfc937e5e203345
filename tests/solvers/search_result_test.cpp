#include "solvers/search_result.hpp"

#include <gtest/gtest.h>

namespace {

using wetgas::core::search_end;
using wetgas::core::search_result;

// The reason of the failure that f throws; none when it returns.
template <class F>
wetgas_reason reason_thrown(F f) {
    try {
        f();
    } catch (const wetgas::core::failure& e) {
        EXPECT_STREQ(e.where(), "solver");
        return e.why();
    }
    return WETGAS_REASON_NONE;
}

// How a caller turns a search's ending into a result or the library's one
// failure: value() throws the reason that the C boundary reports for each
// ending; found_or(e) takes e as a plain outcome and throws for the others.
TEST(search_result, endings_fail_with_their_reasons_unless_the_caller_expects_them) {
    struct row {
        search_end end, other;
        wetgas_reason reason;
    };
    const row rows[] = {
        {search_end::no_sign_change, search_end::at_limit, WETGAS_REASON_NO_STATE},
        {search_end::at_limit, search_end::no_sign_change, WETGAS_REASON_SEARCH_LIMIT},
        {search_end::out_of_evaluations, search_end::at_limit, WETGAS_REASON_NOT_CONVERGED},
        {search_end::no_room, search_end::at_limit, WETGAS_REASON_SEARCH_WITHOUT_ROOM},
    };
    const search_result root{2.5, search_end::found, "solver"};
    EXPECT_EQ(root.value(), 2.5);
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.end));
        EXPECT_TRUE(root.found_or(r.end));
        const search_result none{1.0, r.end, "solver"};
        EXPECT_FALSE(none.found());
        EXPECT_FALSE(none.found_or(r.end));
        EXPECT_EQ(reason_thrown([&] { none.value(); }), r.reason);
        EXPECT_EQ(reason_thrown([&] { none.found_or(r.other); }), r.reason);
    }
}

}  // namespace
