#include "solvers/powell_minimizer.hpp"
#include "solvers/recorded_function.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using hyx_test::recorded;

double parabola(double x) { return (x - 3) * (x - 3); }

wetgas::core::powell_minimizer minimizer(const recorded& f, double xtol, std::uint64_t max_evaluations = 100) {
    wetgas::core::powell_minimizer m;
    m.function = &f;
    m.xtol = xtol;
    m.max_evaluations = max_evaluations;
    return m;
}

// The check points are printed to at most 10 significant digits; the search
// arithmetic (step growth, vertex) rounds them by a few ulps.
constexpr double point_tolerance = 1e-12;

void expect_points(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_GE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], point_tolerance) << "evaluation " << i + 1;
    }
}

using ending = wetgas::core::search_end;

// Runs minimize and tells how it ended; the result's x is always the best
// point, the minimizer's x.
ending run(wetgas::core::powell_minimizer& m, double x0, double step, double max_distance) {
    const wetgas::core::search_result result = m.minimize(x0, step, max_distance);
    if (!(result.x == m.x || (std::isnan(result.x) && std::isnan(m.x))))
        ADD_FAILURE() << "result " << result.x << ", best point " << m.x;
    return result.end;
}

TEST(powell_minimizer, search_and_refinement_evaluate_the_check_points) {
    struct row {
        const char* name;
        double step, max_distance;
        std::vector<double> points;  // the leading evaluations
        std::uint64_t evaluations;
    };
    const row rows[] = {
        {"step 0.1", 0.1, 10, {0, 0.1, 0.2, 1.1, 6.8, 3, 3.000000009, 2.999999991}, 8},
        {"step -0.1: no decrease, then the other way", -0.1, 10,
         {0, -0.1, 0.1, 1, 7, 3, 3.000000009, 2.999999991}, 8},
        {"step 0 is 0.01 max_distance", 0, 10,
         {0, 0.1, 0.2, 1.1, 6.8, 3, 3.000000009, 2.999999991}, 8},
        {"step 25 is cut to max_distance", 25, 10, {0, 10, -10, 3}, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(parabola);
        wetgas::core::powell_minimizer m = minimizer(f, 1e-8);
        const double xmin = m.minimize(0, r.step, r.max_distance).value();
        expect_points(f.points, r.points);
        if (r.evaluations != 0) {
            EXPECT_EQ(f.points.size(), r.evaluations);
        }
        EXPECT_EQ(m.evaluations, f.points.size());
        EXPECT_NEAR(xmin, 3, 1e-8);  // xtol
        EXPECT_EQ(m.x, xmin);
        EXPECT_EQ(m.fx, parabola(xmin));
    }
}

TEST(powell_minimizer, a_constant_function_returns_the_start_point) {
    recorded f([](double) { return 7.0; });
    wetgas::core::powell_minimizer m = minimizer(f, 1e-8);
    EXPECT_EQ(m.minimize(0, 0.1, 10).value(), 0.0);
    expect_points(f.points, {0, 0.1, -0.1, 0.002, -0.002, 9e-09, -9e-09});
    EXPECT_EQ(f.points.size(), 7u);
    EXPECT_EQ(m.fx, 7.0);
}

TEST(powell_minimizer, minimum_beyond_the_allowed_distance_ends_at_the_limit) {
    recorded f(parabola);
    wetgas::core::powell_minimizer m = minimizer(f, 1e-8);
    EXPECT_EQ(run(m, 0, 0.1, 2), ending::at_limit);
    // The fifth point is the allowed distance, the sixth the probe back.
    expect_points(f.points, {0, 0.1, 0.2, 1.1, 2, 1.991});
    EXPECT_EQ(f.points.size(), 6u);
    EXPECT_EQ(m.x, 2.0);
    EXPECT_EQ(m.fx, 1.0);

    // Downhill all the way to the lower end of the distance.
    recorded g([](double x) { return x; });
    wetgas::core::powell_minimizer down = minimizer(g, 1e-8);
    EXPECT_EQ(run(down, 300, -0.1, 126.85), ending::at_limit);
    EXPECT_EQ(down.x, 300 - 126.85);
}

TEST(powell_minimizer, inconsistent_settings_leave_no_room_after_one_evaluation) {
    struct row {
        const char* name;
        double x0, step, max_distance, xtol;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const row rows[] = {
        {"xtol equal to max_distance", 0, 0.1, 10, 10},
        {"xtol above max_distance", 0, 0.1, 10, 11},
        {"max_distance 0", 0, 0.1, 0, 0},
        // The step must grow by 5 past the distance before 1e20 resolves it.
        {"step lost in rounding and too large to enlarge", 1e20, 1, 10, 0},
        // Never resolvable: the growth of the step has to stop by itself.
        {"NaN start", nan, 0.1, 10, 1e-8},
        {"infinite start", inf, 0.1, 10, 1e-8},
        {"NaN step", 0, nan, 10, 1e-8},
        {"NaN max_distance", 0, 0.1, nan, 1e-8},
        // 0.01 max_distance underflows to a step of 0, which growth cannot change.
        {"step 0 with the smallest max_distance", 1, 0, std::numeric_limits<double>::denorm_min(), 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(parabola);
        wetgas::core::powell_minimizer m = minimizer(f, r.xtol);
        EXPECT_EQ(run(m, r.x0, r.step, r.max_distance), ending::no_room);
        EXPECT_EQ(f.points.size(), 1u);
        EXPECT_EQ(m.evaluations, 1u);
        if (std::isnan(r.x0)) {
            EXPECT_TRUE(std::isnan(m.x));
        } else {
            EXPECT_EQ(m.x, r.x0);
        }
    }
}

TEST(powell_minimizer, evaluation_limit_ends_the_search_unless_the_last_evaluation_does) {
    struct row {
        std::uint64_t max_evaluations;
        ending end;
    };
    // The parabola converges on its eighth evaluation.
    const row rows[] = {{8, ending::found}, {7, ending::out_of_evaluations},
                        {6, ending::out_of_evaluations}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "max_evaluations " << r.max_evaluations);
        recorded f(parabola);
        wetgas::core::powell_minimizer m = minimizer(f, 1e-8, r.max_evaluations);
        EXPECT_EQ(run(m, 0, 0.1, 10), r.end);
        EXPECT_EQ(f.points.size(), r.max_evaluations);
        // The best point so far is the vertex, the sixth evaluation.
        EXPECT_EQ(m.x, f.points[5]);
        EXPECT_NEAR(m.x, 3, 1e-12);  // vertex of the parabola through three points
    }
}

TEST(powell_minimizer, negative_xtol_is_stored_as_zero_and_ends_without_room) {
    recorded f(parabola);
    wetgas::core::powell_minimizer m = minimizer(f, -1);
    EXPECT_EQ(run(m, 0, 0.1, 10), ending::out_of_evaluations);
    EXPECT_EQ(m.xtol, 0.0);
    EXPECT_LT(m.evaluations, 100u);  // ended by the safeguard, not the limit
    EXPECT_NEAR(m.x, 3, 1e-7);       // sqrt of the double spacing near f = 0
    EXPECT_EQ(m.fx, parabola(m.x));
}

TEST(powell_minimizer, a_step_lost_in_rounding_is_enlarged_by_factors_of_5) {
    // At 300 the double spacing is 5.7e-14: 1e-14 and 5e-14 vanish in
    // 300 + step/2, 2.5e-13 does not.
    ASSERT_EQ(300 + 0.5 * (1e-14 * 5), 300.0);
    recorded f([](double x) { return (x - 301) * (x - 301); });
    wetgas::core::powell_minimizer m = minimizer(f, 0);
    run(m, 300, 1e-14, 10);
    ASSERT_GE(f.points.size(), 2u);
    EXPECT_EQ(f.points[1], 300 + 1e-14 * 5 * 5);
}

TEST(powell_minimizer, a_tie_with_the_best_value_in_the_bracket_update_ends) {
    // Flat bottom on [2, 4]: the seventh and eighth evaluations both give 0,
    // the best value (from the fifth), while the far end is higher. The
    // eighth point becomes the best point, once, and the refinement goes on.
    const auto flat = [](double x) {
        const double d = x < 2 ? 2 - x : (x > 4 ? x - 4 : 0);
        return d * d;
    };
    recorded f(flat);
    wetgas::core::powell_minimizer m = minimizer(f, 1e-8);
    const double xmin = m.minimize(0, 0.1, 10).value();
    ASSERT_GE(f.points.size(), 8u);
    EXPECT_EQ(flat(f.points[4]), 0.0);
    EXPECT_EQ(flat(f.points[6]), 0.0);
    EXPECT_EQ(flat(f.points[7]), 0.0);
    EXPECT_EQ(xmin, f.points[7]);
    EXPECT_EQ(m.fx, 0.0);
    EXPECT_LE(m.evaluations, 100u);
}

TEST(powell_minimizer, nan_values_rank_above_every_number) {
    struct row {
        const char* name;
        std::function<double(double)> f;
        ending end;
        double x;  // best point on exit
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const row rows[] = {
        // Taken as a rise: the minimum of the finite part is found.
        {"NaN beyond 5", [nan](double x) { return x > 5 ? nan : parabola(x); }, ending::found, 3},
        {"NaN except at the start", [nan](double x) { return x == 0 ? 1.0 : nan; },
         ending::found, 0},
        // Any number is a decrease from NaN: the search leaves the start.
        {"NaN only at the start", [nan](double x) { return x == 0 ? nan : parabola(x); },
         ending::found, 3},
        // No value anywhere: no minimum, not a success.
        {"NaN everywhere", [nan](double) { return nan; }, ending::out_of_evaluations, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(r.f);
        wetgas::core::powell_minimizer m = minimizer(f, 1e-8);
        EXPECT_EQ(run(m, 0, 0.1, 10), r.end);
        EXPECT_NEAR(m.x, r.x, 1e-8);  // xtol
        EXPECT_LE(m.evaluations, 100u);
    }
}

TEST(powell_minimizer, an_exception_of_the_function_passes_through) {
    struct failure {};
    recorded f([](double x) {
        if (x > 1) throw failure{};
        return parabola(x);
    });
    wetgas::core::powell_minimizer m = minimizer(f, 1e-8);
    m.fx = -1;
    EXPECT_THROW(m.minimize(0, 0.1, 10), failure);
    EXPECT_EQ(m.x, f.points.back());  // the argument of the failed evaluation
    EXPECT_NEAR(m.x, 1.1, point_tolerance);
    EXPECT_EQ(m.fx, -1.0);
}

}  // namespace
