#include "solvers/root_search.hpp"
#include "solvers/recorded_function.hpp"

#include <gtest/gtest.h>

#include <cmath>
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
        double root = 0;
        ASSERT_TRUE(search.solve(r.lo, r.hi, r.x0, r.slope0, root));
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
    double root = 0;
    ASSERT_TRUE(search.solve(173.15, 645.15, 300.1, 1.0 / 300.1, root));
    EXPECT_NEAR(root, 300.0, 1e-12);
    EXPECT_LE(search.evaluations, 4u);
}

// No sign change on the interval: the side of the root, after the end that
// shows it was evaluated; an exact zero at an end is the root.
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
        double root = -7;
        EXPECT_FALSE(search.solve(0, 10, 5, 1, root));
        EXPECT_EQ(search.side, r.side);
        EXPECT_EQ(root, -7);
        EXPECT_EQ(f.points.back(), r.side < 0 ? 0 : 10);
    }
    recorded at_end([](double x) { return x; });
    wetgas::core::root_search search(at_end);
    double root = -7;
    EXPECT_TRUE(search.solve(0, 10, 5, 1, root));
    EXPECT_EQ(root, 0);
}

TEST(root_search, throws_after_the_evaluation_limit) {
    recorded f([](double x) { return x - 3.0; });
    wetgas::core::root_search search(f);
    search.max_evaluations = 1;
    double root = 0;
    try {
        search.solve(0, 10, 7, 1e-3, root);
        ADD_FAILURE() << "no exception";
    } catch (const wetgas::core::failure& e) {
        EXPECT_EQ(e.why(), WETGAS_REASON_NOT_CONVERGED);
    }
    EXPECT_EQ(f.points.size(), 1u);
}

}  // namespace
