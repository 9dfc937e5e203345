// Saturation pressure over ice and liquid water (Hyland and Wexler 1983).
#include "formulations/saturation_pressure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "formulations/printed_value.hpp"
#include "solvers/failure.hpp"

namespace {

using namespace wetgas::core;

// Pins the call to its one-argument form: the pressure function can also take a derivative
// pointer, and a plain double (*)(double) carries no default arguments.
double liquid_only(double T) { return liquid_saturation_pressure(T); }
// Drops the pressure and returns dp/dT, so slopes can go through the same table as pressures.
double liquid_slope(double T) {
    double d = 0.0;
    liquid_saturation_pressure(T, &d);
    return d;
}

struct pressure_case {
    const char* what;
    double (*f)(double);
    double T;
    // Kept as text because trailing zeros count: "2338.80" has two decimals and so a tolerance of
    // 0.005, while "1.4051e-3" gives 0.5e-7.
    const char* expected;  // as printed; tolerance half a unit in its last digit
};

// At 273.15 K the ice and liquid values differ by about 0.059 Pa, far more than the 0.0005 Pa
// tolerance, so a row that used the wrong equation would fail.
TEST(SaturationPressure, CheckValues) {
    const pressure_case cases[] = {
        {"liquid equation at the triple point", saturation_pressure, 273.16, "611.657"},
        {"ice equation just below it", saturation_pressure, 273.15, "611.154"},
        {"liquid equation at 273.15 K", liquid_only, 273.15, "611.213"},
        {"room temperature", saturation_pressure, 293.15, "2338.80"},
        {"above the normal boiling point", saturation_pressure, 373.15, "101418.7"},
        {"over ice", saturation_pressure, 253.15, "103.260"},
        {"lower end of the water range (ice)", saturation_pressure, 173.15, "1.4051e-3"},
        {"upper end of the water range", saturation_pressure, 647.096, "2.17303e7"},
        {"supercooled liquid", liquid_only, 253.15, "125.629"},
        {"ice equation alone", ice_saturation_pressure, 273.15, "611.154"},
        {"dp/dT at 300 K", liquid_slope, 300.0, "207.859"},
        {"dp/dT at 373.15 K", liquid_slope, 373.15, "3619.66"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_PRINTED(c.f(c.T), c.expected);
    }
}

// The branch is at the triple point 273.16 K, not at 273.15 K: ice strictly
// below, liquid from 273.16 K on.
TEST(SaturationPressure, BranchAtTriplePoint) {
    // Exact equality is needed to tell the branches apart: the two equations nearly meet here, so
    // a tolerance could accept either.
    EXPECT_EQ(saturation_pressure(273.16), liquid_saturation_pressure(273.16));
    // The largest double below 273.16, which leaves no gap in which the switch could sit
    // unnoticed.
    const double below = std::nextafter(273.16, 0.0);
    EXPECT_EQ(saturation_pressure(below), ice_saturation_pressure(below));
    EXPECT_EQ(saturation_pressure(273.15), ice_saturation_pressure(273.15));
    EXPECT_NE(saturation_pressure(273.15), liquid_saturation_pressure(273.15));
    // The two equations meet there to within about 4e-6 Pa.
    EXPECT_NEAR(ice_saturation_pressure(273.16), liquid_saturation_pressure(273.16), 5e-6);
}

// The analytic derivative agrees with a central difference of the pressure
// (relative 1e-7: the difference quotient's own truncation and rounding).
TEST(SaturationPressure, DerivativeMatchesDifferenceQuotient) {
    // The liquid equation is called directly, so the points below 273.16 K test its supercooled
    // extension and not the ice branch.
    const double temperatures[] = {200.0, 253.15, 273.16, 300.0, 373.15, 500.0, 640.0};
    for (double T : temperatures) {
        SCOPED_TRACE(T);
        double d = 0.0;
        const double p = liquid_saturation_pressure(T, &d);
        // The step scales with T, 3e-4 K at 300 K. A larger one adds truncation error, a smaller
        // one more rounding error in the difference.
        const double h = T * 1e-6;
        const double numeric =
            (liquid_saturation_pressure(T + h) - liquid_saturation_pressure(T - h)) / (2.0 * h);
        EXPECT_NEAR(d, numeric, std::fabs(numeric) * 1e-7);
        EXPECT_EQ(p, liquid_saturation_pressure(T));  // same pressure with or without dpdt
    }
}

struct range_case {
    double T;
    bool accepted;
};

TEST(SaturationPressure, WaterRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const range_case cases[] = {
        {173.15, true},
        {647.096, true},
        {300.0, true},
        {std::nextafter(173.15, 0.0), false},
        {std::nextafter(647.096, 1000.0), false},
        {100.0, false},
        {700.0, false},
        {nan, false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        if (c.accepted) {
            EXPECT_NO_THROW(require_water_range(c.T));
        } else {
            try {
                require_water_range(c.T);
                ADD_FAILURE() << "no exception";
            } catch (const failure& e) {
                EXPECT_EQ(e.why(), WETGAS_REASON_WATER_RANGE);
            }
        }
    }
}

}  // namespace
