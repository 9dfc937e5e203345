#include "solvers/brent_solver.hpp"
#include "solvers/recorded_function.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using hyx_test::recorded;

// -1 below r, +1 above, 0 at r: every value has magnitude 1 away from the
// root, so Brent's method never interpolates and bisects from the end it
// started with.
std::function<double(double)> step_at(double r) {
    return [r](double x) { return x < r ? -1.0 : (x > r ? 1.0 : 0.0); };
}

TEST(brent_solver, accepts_an_end_within_ftol_before_looking_further) {
    struct row {
        const char* name;
        std::function<double(double)> f;
        double x1, x2, ftol;
        double root;
        std::uint64_t evaluations;
    };
    const row rows[] = {
        {"exact zero at x1: x2 never evaluated", [](double x) { return x - 1; }, 1, 5, 0.0, 1, 1},
        {"exact zero at x2", [](double x) { return x - 5; }, 1, 5, 0.0, 5, 2},
        // The sign test comes after the end tests: same-sign ends still return.
        {"zero at x2, other end of the same sign",
         [](double x) { return (x - 5) * (x - 5); }, 1, 5, 0.0, 5, 2},
        {"|f(x1)| = 1e-7 within ftol 1e-6", [](double x) { return x - 1.0000001; }, 1, 5, 1e-6, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(r.f);
        wetgas::core::brent_solver solver(f, r.ftol, 1e-8);
        EXPECT_EQ(solver.solve(r.x1, r.x2).value(), r.root);
        EXPECT_EQ(solver.evaluations, r.evaluations);
        EXPECT_EQ(f.points.size(), r.evaluations);
        EXPECT_EQ(solver.root, r.root);
        EXPECT_EQ(solver.fx, r.f(r.root));
        EXPECT_EQ(solver.error, 0.0);
        EXPECT_TRUE(solver.done);
    }
}

TEST(brent_solver, a_tiny_end_value_is_not_a_root_when_ftol_is_zero) {
    // f(1e-300) = 1e-300 is not accepted by value; one bisection-sized step
    // of half the absolute tolerance (0.5e-9) lands beyond the root, and the
    // argument test then accepts 1e-300 on the third evaluation.
    recorded f([](double x) { return x; });
    wetgas::core::brent_solver solver(f, 0.0, 1e-8);
    EXPECT_EQ(solver.solve(1e-300, -1.0).value(), 1e-300);
    EXPECT_EQ(solver.evaluations, 3u);
    ASSERT_EQ(f.points.size(), 3u);
    EXPECT_EQ(f.points[2], 1e-300 - 0.5 * (1e-8 * 0.1));
    EXPECT_GT(solver.error, 0.0);
    EXPECT_LE(solver.error, solver.tol);
}

TEST(brent_solver, ends_of_the_same_sign_have_no_root_after_two_evaluations) {
    recorded f([](double x) { return x * x + 1; });
    wetgas::core::brent_solver solver(f, 0.0, 1e-8);
    const wetgas::core::search_result none = solver.solve(-1.0, 2.0);
    EXPECT_EQ(none.end, wetgas::core::search_end::no_sign_change);
    EXPECT_TRUE(std::isnan(none.x));
    EXPECT_FALSE(solver.done);
    EXPECT_EQ(solver.evaluations, 2u);
    EXPECT_EQ(f.points.size(), 2u);
    // Asked for the root, the caller gets the library's failure: no state.
    try {
        none.value();
        ADD_FAILURE() << "no exception";
    } catch (const wetgas::core::failure& e) {
        EXPECT_EQ(e.why(), WETGAS_REASON_NO_STATE);
    }

    // With the end values supplied nothing is evaluated.
    recorded g([](double x) { return x * x + 1; });
    wetgas::core::brent_solver direct(g, 0.0, 1e-8);
    EXPECT_EQ(direct.solve(-1.0, 2.0, 2.0, 5.0).end, wetgas::core::search_end::no_sign_change);
    EXPECT_TRUE(g.points.empty());
}

TEST(brent_solver, the_101st_evaluation_is_never_accepted) {
    // Bisection from [0, 1] evaluates 2^-k on evaluation k + 2; with xtol 0
    // only an exact zero ends the solve.
    struct row {
        const char* name;
        double r;
        bool out_of_evaluations;
        double root;  // found, or the last iterate
        double fx;
    };
    const row rows[] = {
        {"root on evaluation 100: accepted", std::ldexp(1.0, -98), false, std::ldexp(1.0, -98), 0},
        {"root on evaluation 101: stored, not accepted", std::ldexp(1.0, -99), true,
         std::ldexp(1.0, -99), 0},
        {"root never reached", std::ldexp(1.0, -200), true, std::ldexp(1.0, -99), 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(step_at(r.r));
        wetgas::core::brent_solver solver(f, 0.0, 0.0);
        const wetgas::core::search_result result = solver.solve(0.0, 1.0);
        EXPECT_EQ(result.x, r.root);
        if (r.out_of_evaluations) {
            EXPECT_EQ(result.end, wetgas::core::search_end::out_of_evaluations);
            EXPECT_EQ(solver.evaluations, 101u);
            try {
                result.value();
                ADD_FAILURE() << "no exception";
            } catch (const wetgas::core::failure& e) {
                EXPECT_EQ(e.why(), WETGAS_REASON_NOT_CONVERGED);
            }
        } else {
            EXPECT_TRUE(result.found());
            EXPECT_EQ(solver.evaluations, 100u);
        }
        EXPECT_EQ(f.points.size(), solver.evaluations);
        EXPECT_EQ(solver.root, r.root);
        EXPECT_EQ(solver.fx, r.fx);
        EXPECT_EQ(solver.error, r.root);  // the contrapoint stays at 0
        EXPECT_TRUE(solver.done);
    }
}

TEST(brent_solver, argument_tolerance_is_absolute_below_0_1_and_relative_above) {
    struct row {
        const char* name;
        std::function<double(double)> f;
        double x1, x2, exact, scale;  // scale of the tolerance: max(|root|, 0.1)
    };
    const double xtol = 1e-8;
    const row rows[] = {
        {"mole-fraction sized root 0.00995", [](double x) { return std::exp(x) - 1.01; }, 0, 1,
         std::log(1.01), 0.1},
        {"root 1e-5", [](double x) { return std::exp(x) - 1.00001; }, 0, 1, std::log1p(1e-5), 0.1},
        {"root ln 3", [](double x) { return std::exp(x) - 3; }, 0, 2, std::log(3.0), std::log(3.0)},
        {"negative root -2^(1/3)", [](double x) { return x * x * x + 2; }, -5, 1, -std::cbrt(2.0),
         std::cbrt(2.0)},
        {"temperature sized root 300.5", [](double x) { return std::log(x / 300.5); }, 173.15,
         645.15, 300.5, 300.5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(r.f);
        wetgas::core::brent_solver solver(f, 0.0, xtol);
        const double root = solver.solve(r.x1, r.x2).value();
        // The tolerance is formed from the final b, the returned root.
        const double expected_tol = xtol * (std::fabs(root) >= 0.1 ? std::fabs(root) : 0.1);
        EXPECT_EQ(solver.tol, expected_tol);
        EXPECT_NEAR(solver.tol, xtol * r.scale, 1e-3 * xtol * r.scale);
        // The root lies in the final interval of width error <= tol (or f(b)
        // is exactly 0); 1e-15 relative covers the rounding of exp and log.
        EXPECT_LE(solver.error, solver.tol);
        EXPECT_NEAR(root, r.exact, solver.tol + 1e-15 * std::fabs(r.exact));
        EXPECT_LE(solver.evaluations, 101u);
        EXPECT_EQ(f.points.size(), solver.evaluations);
    }
}

TEST(brent_solver, equal_magnitudes_at_the_ends_exchange_nothing) {
    // Ends 1e-9 apart converge at once on the argument test, so the returned
    // end shows whether b and c were exchanged: only a strictly smaller |f(x1)|
    // makes x1 the best estimate.
    struct row {
        double f1, f2;
        double root;
    };
    const double x1 = 1.0;
    const double x2 = 1.000000001;
    const row rows[] = {
        {-1.0, 1.0, x2},
        {1.0, -1.0, x2},
        {-0.5, 1.0, x1},
        {-1.0, 0.5, x2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "f1 " << r.f1 << " f2 " << r.f2);
        recorded f([&r](double x) { return x < 1.0000000005 ? r.f1 : r.f2; });
        wetgas::core::brent_solver solver(f, 0.0, 1e-8);
        EXPECT_EQ(solver.solve(x1, x2).value(), r.root);
        EXPECT_EQ(solver.evaluations, 2u);
        EXPECT_EQ(solver.error, x2 - x1);
    }
}

TEST(brent_solver, solve_with_known_ends_continues_the_count) {
    recorded f(step_at(std::ldexp(1.0, -3)));
    wetgas::core::brent_solver solver(f, 0.0, 0.0);
    solver.evaluations = 10;
    EXPECT_EQ(solver.solve(0.0, 1.0, -1.0, 1.0).value(), 0.125);
    EXPECT_EQ(f.points, (std::vector<double>{0.5, 0.25, 0.125}));
    EXPECT_EQ(solver.evaluations, 13u);
}

TEST(brent_solver, nan_end_values_bracket_nothing) {
    // A NaN end compares false with everything; taken as a bracket, the
    // bisection would close in on it and return a point that is no root.
    struct row {
        const char* name;
        std::function<double(double)> f;
        double x1, x2;
    };
    const row rows[] = {
        {"NaN everywhere", [](double) { return std::nan(""); }, 0, 1},
        {"NaN start point", [](double x) { return x; }, std::nan(""), 1},
        {"NaN at the second end", [](double x) { return x < 0.5 ? -1 : std::nan(""); }, 0, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(r.f);
        wetgas::core::brent_solver solver(f, 0.0, 1e-8);
        EXPECT_EQ(solver.solve(r.x1, r.x2).end, wetgas::core::search_end::no_sign_change);
        EXPECT_EQ(solver.evaluations, 2u);
    }
}

TEST(bracket, widens_the_end_of_smaller_magnitude_until_the_sign_changes) {
    struct row {
        const char* name;
        std::function<double(double)> f;
        std::vector<double> points;
        double x1, x2;
    };
    const row rows[] = {
        // 0.34 = 0.5 + 1.6 (0.5 - 0.6), -0.076 = 0.34 + 1.6 (0.34 - 0.6).
        {"lower end moves twice", [](double x) { return x + 0.05; }, {0.5, 0.6, 0.34, -0.076},
         -0.076, 0.6},
        // 0 * f2 is not negative: an exact zero at an end is widened past.
        {"zero at the lower end", [](double x) { return x - 0.5; }, {0.5, 0.6, 0.34}, 0.34, 0.6},
        {"upper end moves", [](double x) { return 1.1 - x; }, {0.5, 0.6, 0.76, 1.176}, 0.5, 1.176},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        recorded f(r.f);
        double x1 = 0.5;
        double x2 = 0.6;
        EXPECT_TRUE(wetgas::core::bracket(f, x1, x2, 1.6));
        // The check values are decimal; 1e-15 covers the rounding of the
        // widening arithmetic.
        ASSERT_EQ(f.points.size(), r.points.size());
        for (std::size_t i = 0; i < r.points.size(); ++i) {
            EXPECT_NEAR(f.points[i], r.points[i], 1e-15) << "point " << i;
        }
        EXPECT_NEAR(x1, r.x1, 1e-15);
        EXPECT_NEAR(x2, r.x2, 1e-15);
    }
}

TEST(bracket, gives_up_after_100_widenings) {
    // Equal magnitudes move the second end every time; the last widening is
    // not tested.
    recorded f([](double) { return 1.0; });
    double x1 = 0.5;
    double x2 = 0.6;
    EXPECT_FALSE(wetgas::core::bracket(f, x1, x2, 1.6));
    EXPECT_EQ(f.points.size(), 102u);
    EXPECT_EQ(x1, 0.5);
    EXPECT_EQ(x2, f.points.back());
    EXPECT_GT(x2, 1e20);
}

TEST(bracket, equal_ends_throw_before_any_evaluation) {
    const double ends[][2] = {{0.5, 0.5}, {0.0, -0.0}};
    for (const auto& e : ends) {
        recorded f([](double x) { return x; });
        double x1 = e[0];
        double x2 = e[1];
        try {
            wetgas::core::bracket(f, x1, x2, 1.6);
            ADD_FAILURE() << "no exception";
        } catch (const wetgas::core::failure& error) {
            // An interval of no width: a fault of the caller inside the library.
            EXPECT_EQ(error.why(), WETGAS_REASON_INTERNAL);
        }
        EXPECT_TRUE(f.points.empty());
    }
}

}  // namespace
