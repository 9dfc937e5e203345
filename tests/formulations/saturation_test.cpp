// Saturation composition of humid air: the enhancement factor (Hyland and
// Wexler 1983), Henry's-law constant and the compressibility of the
// condensed phase (Kell 1975).
#include "formulations/saturation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "formulations/printed_value.hpp"
#include "formulations/saturation_pressure.hpp"

namespace {

using namespace wetgas::core;

using saturation_result = saturated_air;

saturation_result saturate(double T, double p) { return mixture(T, p).saturation(); }

// The enhancement factor f = xws p / ps.
double enhancement(double T, double p) { return saturate(T, p).xws * p / saturation_pressure(T); }

struct enhancement_case {
    const char* what;
    double T;
    double p;
    const char* f;   // as printed; tolerance half a unit in its last digit
    const char* ws;
};

TEST(Saturation, EnhancementFactorCheckValues) {
    const enhancement_case cases[] = {
        {"room temperature", 293.15, 101325.0, "1.0040724", "0.01475710"},
        {"ice just below the triple point", 273.15, 101325.0, "1.0040096", "0.003789523"},
        {"liquid at the triple point", 273.16, 101325.0, "1.0039368", "0.003792387"},
        {"ice", 253.15, 101325.0, "1.0043567", "0.000637272"},
        {"lower end of the range", 173.15, 101325.0, "1.0106235", "8.7168e-09"},
        {"highest pressure", 293.15, 5000000.0, "1.160463", "0.000337805"},
        {"above the normal boiling point at 2 bar", 373.15, 200000.0, "1.008863", "0.651492"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const saturation_result r = saturate(c.T, c.p);
        EXPECT_TRUE(r.converged);
        EXPECT_PRINTED(enhancement(c.T, c.p), c.f);
        EXPECT_PRINTED(r.ws, c.ws);
        EXPECT_EQ(r.xas, 1.0 - r.xws);
        // xws is f ps / p itself, within a rounding of Ws/(Mw/Ma + Ws).
        EXPECT_NEAR(r.xws, r.ws / (0.6219779385109357 + r.ws), 4e-16 * r.xws);
    }
    const saturation_result r = saturate(293.15, 101325.0);
    EXPECT_PRINTED(r.xws, "0.02317620");
    EXPECT_PRINTED(r.xas, "0.97682380");
}

// Above the boiling point (ps > p) the iteration is not run: xws = ps/p,
// xas = 1 - ps/p, Ws = 0.622 ps/(p - ps), and the result is false.
TEST(Saturation, EarlyExitAboveTheBoilingPoint) {
    const saturation_result r = saturate(373.15, 101325.0);
    EXPECT_FALSE(r.converged);
    EXPECT_PRINTED(r.xws, "1.000925");
    EXPECT_PRINTED(r.xas, "-0.000925");
    EXPECT_PRINTED(r.ws, "-673.094");
    const double ps = saturation_pressure(373.15);
    EXPECT_EQ(r.xws, ps / 101325.0);
    EXPECT_EQ(r.xas, 1.0 - ps / 101325.0);
    EXPECT_EQ(r.ws, 0.6219779385109357 * ps / (101325.0 - ps));
    // The test is strict: at p = ps the iteration runs.
    EXPECT_TRUE(saturate(373.15, ps).converged);
}

struct value_case {
    const char* what;
    double T;
    const char* expected;
};

TEST(Saturation, HenryConstantCheckValues) {
    const value_case cases[] = {
        {"below 273.15 K", 200.0, "2.12862e-10"},
        {"just below 273.15 K", 273.1499999, "2.12862e-10"},
        {"at 273.15 K the correlation", 273.15, "2.128619e-10"},
        {"room temperature", 293.15, "1.357702e-10"},
        {"boiling point", 373.15, "8.930807e-11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_PRINTED(mixture(c.T, 101325.0).henry_constant(), c.expected);
    }
    // The constant holds strictly below 273.15 K (not 273.16 K).
    EXPECT_EQ(mixture(std::nextafter(273.15, 0.0), 101325.0).henry_constant(), 2.12862e-10);
    EXPECT_NE(mixture(273.15, 101325.0).henry_constant(), 2.12862e-10);
}

TEST(Saturation, CompressibilityCheckValues) {
    // A temperature whose Celsius value is exactly 100 takes the first set.
    const double t100 = 100.0 + 273.15;
    ASSERT_EQ(t100 - 273.15, 100.0);
    const value_case cases[] = {
        {"tc = 20", 293.15, "4.589185e-10"},
        {"tc = 100, first set", t100, "4.901876e-10"},
        {"just above tc = 100, second set", std::nextafter(t100, 1000.0), "4.901991e-10"},
        {"tc = 150, second set", 423.15, "6.225002e-10"},
        {"tc = 0.01", 273.16, "5.088111e-10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_PRINTED(liquid_compressibility(c.T), c.expected);
    }
    EXPECT_EQ(ice_compressibility(253.15), (8.875 + 0.0165 * 253.15) * 1e-11);
}

// The condensed phase of the iteration: ice below 273.16 K, liquid at and
// above it; the saturation pressure switches with it.
TEST(Saturation, PhaseBranchAtTriplePoint) {
    const double below = std::nextafter(273.16, 0.0);
    const saturation_result ice = saturate(below, 101325.0);
    const saturation_result liquid = saturate(273.16, 101325.0);
    EXPECT_NEAR(ice.xws * 101325.0 / ice_saturation_pressure(below), 1.0040096, 1e-6);
    EXPECT_NEAR(liquid.xws * 101325.0 / liquid_saturation_pressure(273.16), 1.0039368, 1e-7);
}

TEST(Saturation, MixtureRelativeHumidity) {
    const saturation_result s = saturate(293.15, 101325.0);
    EXPECT_NEAR(mixture_relative_humidity(mixture(293.15, 101325.0, s.xws)), 1.0, 1e-15);
    EXPECT_NEAR(mixture_relative_humidity(mixture(293.15, 101325.0, 0.5 * s.xws)), 0.5, 1e-15);
}

}  // namespace
