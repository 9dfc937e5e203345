// Liquid water, ice and saturated water vapour as functions of temperature
// (Hyland and Wexler 1983).
#include "formulations/condensed_water.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "formulations/printed_value.hpp"
#include "formulations/saturation_pressure.hpp"
#include "solvers/failure.hpp"

namespace {

using namespace wetgas::core;

double condensed_entropy(double T) { return T < 273.16 ? ice_entropy(T) : liquid_entropy(T); }

struct property_case {
    const char* what;
    double (*f)(double);
    double T;
    const char* expected;  // as printed; tolerance half a unit in its last digit
};

TEST(CondensedWater, CheckValues) {
    const property_case cases[] = {
        {"liquid enthalpy at the triple point", condensed_enthalpy, 273.16, "-0.00036"},
        {"liquid entropy at the triple point", condensed_entropy, 273.16, "0.0000"},
        {"liquid volume at the triple point", condensed_volume, 273.16, "0.00100021"},
        {"ice enthalpy at 273.15 K", condensed_enthalpy, 273.15, "-333.43"},
        {"ice entropy at 273.15 K", condensed_entropy, 273.15, "-1.2206"},
        {"ice volume at 273.15 K", condensed_volume, 273.15, "0.0010909"},
        {"liquid volume at 300 K", condensed_volume, 300.0, "0.0010035"},
        {"liquid volume at the critical temperature", condensed_volume, 647.096, "0.00181996"},
        {"supercooled liquid heat capacity", liquid_cp, 253.15, "4.42"},
        {"liquid heat capacity at 300 K", liquid_cp, 300.0, "4.18104"},
        {"liquid heat capacity at the break", liquid_cp, 373.125, "4.22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_PRINTED(c.f(c.T), c.expected);
    }
}

TEST(SaturatedVapour, CheckValues) {
    const property_case cases[] = {
        {"enthalpy at the triple point", saturated_vapour_enthalpy, 273.16, "2500.81"},
        {"entropy at the triple point", saturated_vapour_entropy, 273.16, "9.1551"},
        {"volume at the triple point", saturated_vapour_volume, 273.16, "206.005"},
        {"heat capacity at 293.15 K", saturated_vapour_cp, 293.15, "1.901988"},
        // The polynomial itself gives 16.6895 just below 623.15 K (a rounded
        // figure of 16.68 is sometimes quoted; the coefficients hold).
        {"heat capacity just below 623.15 K", saturated_vapour_cp, 623.1499999, "16.6895"},
        {"heat capacity at 623.15 K", saturated_vapour_cp, 623.15, "18.91"},
        {"heat capacity at the critical temperature", saturated_vapour_cp, 647.096, "627"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_PRINTED(c.f(c.T), c.expected);
    }
}

// Below the triple point the condensed phase is ice, at and above it liquid.
TEST(CondensedWater, BranchAtTriplePoint) {
    const double below = std::nextafter(273.16, 0.0);
    EXPECT_EQ(condensed_volume(273.16), 1.0 / liquid_density(273.16));
    EXPECT_EQ(condensed_enthalpy(273.16), liquid_enthalpy(273.16));
    EXPECT_EQ(condensed_volume(below), ice_volume(below));
    EXPECT_EQ(condensed_enthalpy(below), ice_enthalpy(below));
    EXPECT_EQ(condensed_volume(273.15), ice_volume(273.15));
    // The saturated vapour follows the saturation pressure over ice below:
    // R T (1 + B' ps + C' ps^2)/ps with ps over ice (relative 1e-12).
    const double T = 273.15;
    const double ps = ice_saturation_pressure(T);
    const double b = 7e-09 - 1.47184e-09 * std::exp(1734.29 / T);
    const double c = 1.04e-15 - 3.35297e-18 * std::exp(3645.09 / T);
    const double vg = 461.52 * T * (1.0 + b * ps + c * ps * ps) / ps;
    EXPECT_NEAR(saturated_vapour_volume(T), vg, vg * 1e-12);
}

// The three ranges of the vapour heat capacity: T < 573.15, 573.15 <= T <
// 623.15 and T >= 623.15 K; each boundary belongs to the upper range.
TEST(SaturatedVapour, HeatCapacityRanges) {
    struct range_case {
        double T;
        const char* expected;
    };
    const range_case cases[] = {
        {std::nextafter(573.15, 0.0), "6.20898"},
        {573.15, "6.21774"},
        {std::nextafter(623.15, 0.0), "16.6895"},
        {623.15, "18.9092"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        EXPECT_PRINTED(saturated_vapour_cp(c.T), c.expected);
    }
}

// An independent long-double transcription of the auxiliary functions of
// the liquid enthalpy and entropy, with the pressure term from the library.
long double alpha_reference(long double T) {
    if (T <= 373.125L) {
        return -1141.138L + 4.1930463L * T - 8.134865e-05L * T * T + 1.451133e-07L * T * T * T -
               1.00523e-10L * T * T * T * T - 0.563473L * std::pow(10.0L, -0.036L * (T - 273.15L));
    }
    long double a = -1141.837121L + 4.194325677L * T - 6.908894163e-05L * T * T +
                    1.05555302e-07L * T * T * T - 7.111382234e-11L * T * T * T * T;
    if (T > 403.128L) a -= 6.059e-07L * std::pow(T - 403.128L, 3.1L);
    return a;
}

long double phi_reference(long double T) {
    if (T <= 373.125L) {
        return -23.4707325L + 4.188095L * std::log(T) - 0.0001177858L * T + 1.501808e-07L * T * T -
               8.946646e-11L * T * T * T - 0.001976361L * std::exp(-0.0865209L * (T - 273.15L));
    }
    long double f = -23.500869L + 4.1943257L * std::log(T) - 0.00013817789L * T +
                    1.58333e-07L * T * T - 9.481843e-11L * T * T * T;
    if (T > 403.128L) f -= 2.02367e-09L * (T - 403.128L) * (T - 403.128L) * (T - 403.128L);
    return f;
}

// The liquid fits change at 373.125 K (which takes the first range) and gain
// their extra terms only strictly above 403.128 K. Tolerance 1e-9 kJ/kg:
// rounding of terms of order 1e3 in double.
TEST(CondensedWater, LiquidFitRanges) {
    const double temperatures[] = {273.16, 300.0, 373.125, std::nextafter(373.125, 1000.0),
                                   390.0,  403.128, 403.2, 450.0, 500.0, 600.0, 647.096};
    for (double T : temperatures) {
        SCOPED_TRACE(T);
        double dpdt = 0.0;
        liquid_saturation_pressure(T, &dpdt);
        const double vl = 1.0 / liquid_density(T);
        const double h = static_cast<double>(alpha_reference(T)) - 0.01214 + 0.001 * vl * T * dpdt;
        const double s = static_cast<double>(phi_reference(T)) + 0.001 * vl * dpdt;
        EXPECT_NEAR(liquid_enthalpy(T), h, 1e-9);
        EXPECT_NEAR(liquid_entropy(T), s, 1e-11);
    }
    // The two ranges of the enthalpy fit differ by about 0.00031 kJ/kg at
    // the break.
    const double jump = liquid_enthalpy(std::nextafter(373.125, 1000.0)) - liquid_enthalpy(373.125);
    EXPECT_NEAR(jump, 0.00031, 0.00001);
}

// CPW is the derivative of the liquid enthalpy, formed analytically: it
// matches a Richardson-extrapolated central difference of HW (steps 1e-2
// and 5e-3 K, error of order step^4) to 1e-7, on each side of the break of
// the fit with differences taken on that side alone.
TEST(CondensedWater, HeatCapacityIsTheDerivativeOfTheEnthalpy) {
    const auto central = [](double T, double h) {
        return (liquid_enthalpy(T + h) - liquid_enthalpy(T - h)) / (2.0 * h);
    };
    const auto richardson = [&central](double T) {
        return (4.0 * central(T, 0.005) - central(T, 0.01)) / 3.0;
    };
    const double temperatures[] = {180.0, 230.0, 273.16, 300.0, 350.0, 373.0,
                                   373.3, 403.0, 403.3, 500.0, 640.0};
    for (double T : temperatures) {
        SCOPED_TRACE(T);
        EXPECT_NEAR(liquid_cp(T), richardson(T), 1e-7);
    }
    // At the break, one-sided differences of each side's own formula.
    const auto one_sided = [](double T, double h) {
        // Second-order one-sided difference.
        return (-3.0 * liquid_enthalpy(T) + 4.0 * liquid_enthalpy(T + h) -
                liquid_enthalpy(T + 2.0 * h)) / (2.0 * h);
    };
    EXPECT_NEAR(liquid_cp(373.125), one_sided(373.125, -1e-4), 1e-6);
    const double above = std::nextafter(373.125, 1000.0);
    EXPECT_NEAR(liquid_cp(above), one_sided(above, 1e-4), 1e-6);
    // The two sides differ only by the slopes of the two fits, and nothing
    // lies between them.
    EXPECT_NEAR(liquid_cp(373.125), liquid_cp(above), 1e-5);
}

// CPW is taken at T itself: both ends of the water range are accepted, and
// anything outside them is "water".
TEST(CondensedWater, HeatCapacityRange) {
    const double rejected[] = {std::nextafter(173.15, 0.0), std::nextafter(647.096, 1000.0), 100.0,
                               700.0};
    for (double T : rejected) {
        SCOPED_TRACE(T);
        try {
            liquid_cp(T);
            ADD_FAILURE() << "no exception";
        } catch (const failure& e) {
            EXPECT_EQ(e.why(), WETGAS_REASON_WATER_RANGE);
        }
    }
    EXPECT_TRUE(std::isfinite(liquid_cp(173.15)));
    EXPECT_TRUE(std::isfinite(liquid_cp(647.096)));
}

}  // namespace
