#include "solvers/root_search.hpp"
#include "solvers/recorded_function.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

using hyx_test::recorded;

constexpr double inf = std::numeric_limits<double>::infinity();

// Roots of increasing functions, smooth, kinked, with a pole or a stretch
// of infinite values, from starts near and far and a poor or a good slope:
// each found to the adjacent doubles, inside the evaluation limit.
TEST(root_search, finds_roots_to_the_last_ulps) {
    struct row {
        const char* name;
        std::function<double(double)> f;
        double lo, hi, x0, slope0, root;
    };
    const row rows[] = {
        {"line, exact slope", [](double x) { return 2.0 * (x - 3.0); }, 0, 10, 7, 2, 3},
        {"exponential, slope 10x too small", [](double x) { return std::exp(x) - 20.0; }, 0, 10, 1,
         0.27, std::log(20.0)},
        {"cubic from the far end", [](double x) { return x * x * x - 2.0; }, 0, 4, 4, 1,
         std::cbrt(2.0)},
        {"kink at the root", [](double x) { return x < 1.5 ? 3.0 * (x - 1.5) : 0.1 * (x - 1.5); },
         0, 5, 4, 1, 1.5},
        {"+inf above 2", [](double x) { return x > 2.0 ? inf : std::log(x); }, 0.5, 5, 4, 1, 1},
        {"-inf below 1", [](double x) { return x < 1.0 ? -inf : x * x - 4.0; }, 0, 5, 0.5, 1, 2},
        {"NaN counts as positive", [](double x) { return x > 3.0 ? std::nan("") : x - 2.5; }, 0, 5,
         4, 1, 2.5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(r.f);
        wetgas::core::root_search search(f);
        const wetgas::core::search_result found = search.solve(r.lo, r.hi, r.x0, r.slope0);
        ASSERT_TRUE(found.found());
        const double root = found.x;
        EXPECT_NEAR(root, r.root, 4.0 * std::nextafter(r.root, inf) - 4.0 * r.root);
        EXPECT_LE(search.evaluations, 100u);
        for (double x : f.points) {
            EXPECT_GE(x, r.lo);
            EXPECT_LE(x, r.hi);
        }
    }
}

// A good start and slope: Newton then secant steps, few evaluations.
TEST(root_search, converges_in_a_few_steps_from_a_good_start) {
    recorded f([](double x) { return std::log(x / 300.0); });
    wetgas::core::root_search search(f);
    search.step_tolerance = 1e-9;
    EXPECT_NEAR(search.solve(173.15, 645.15, 300.1, 1.0 / 300.1).value(), 300.0, 1e-12);
    EXPECT_LE(search.evaluations, 4u);
}

// No sign change on the interval: the side of the root and the end that
// shows it, after it was evaluated; an exact zero at an end is the root.
TEST(root_search, reports_the_side_of_a_root_outside_the_interval) {
    struct row {
        const char* name;
        std::function<double(double)> f;
        int side;
    };
    const row rows[] = {
        {"root below", [](double x) { return x + 1.0; }, -1},
        {"root above", [](double x) { return x - 20.0; }, 1},
        {"infinite everywhere", [](double) { return inf; }, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(r.f);
        wetgas::core::root_search search(f);
        const wetgas::core::search_result none = search.solve(0, 10, 5, 1);
        EXPECT_EQ(none.end, wetgas::core::search_end::no_sign_change);
        EXPECT_EQ(search.side, r.side);
        EXPECT_EQ(none.x, r.side < 0 ? 0 : 10);
        EXPECT_EQ(f.points.back(), none.x);
    }
    recorded at_end([](double x) { return x; });
    wetgas::core::root_search search(at_end);
    const wetgas::core::search_result zero = search.solve(0, 10, 5, 1);
    EXPECT_TRUE(zero.found());
    EXPECT_EQ(zero.x, 0);
}

// The evaluation limit ends the search on the point last evaluated (the
// start when no evaluation is allowed), and value() then fails as not
// converged.
TEST(root_search, ends_out_of_evaluations_at_the_limit) {
    struct row {
        std::uint64_t max_evaluations;
        double x;
    };
    // The slope 1e-3 sends the second point to the lower end.
    const row rows[] = {{0, 7}, {1, 7}, {2, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "max_evaluations " << r.max_evaluations);
        recorded f([](double x) { return x - 3.0; });
        wetgas::core::root_search search(f);
        search.max_evaluations = r.max_evaluations;
        const wetgas::core::search_result stopped = search.solve(0, 10, 7, 1e-3);
        EXPECT_EQ(stopped.end, wetgas::core::search_end::out_of_evaluations);
        EXPECT_EQ(stopped.x, r.x);
        EXPECT_EQ(f.points.size(), r.max_evaluations);
        try {
            stopped.value();
            ADD_FAILURE() << "no exception";
        } catch (const wetgas::core::failure& e) {
            EXPECT_EQ(e.why(), WETGAS_REASON_NOT_CONVERGED);
        }
    }
}

}  // namespace
