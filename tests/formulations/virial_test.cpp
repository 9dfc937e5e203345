// Virial coefficients of humid air (Hyland and Wexler 1983), the mixing
// rules and the molar volumes of the truncated virial equation, and the
// mixture that keeps them.
#include "formulations/virial.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "solvers/failure.hpp"
#include "formulations/mixture.hpp"
#include "formulations/printed_value.hpp"

namespace {

using namespace wetgas::core;

// The reason the mixture's constructor refuses (T, p) with, none when it
// takes them.
reason refusal_of(double t, double p) {
    try {
        const mixture m(t, p);
        (void)m;
    } catch (const failure& e) {
        return e.why();
    }
    return WETGAS_REASON_NONE;
}

TEST(Mixture, ConstructorChecks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct check_case {
        double t;
        double p;
        reason why;  // none when the mixture is built
    };
    const check_case cases[] = {
        {645.15, 101325.0, WETGAS_REASON_NONE},
        {173.15, 101325.0, WETGAS_REASON_NONE},
        {293.15, 0.0, WETGAS_REASON_NONE},
        {293.15, 5000000.0, WETGAS_REASON_NONE},
        {645.2, 101325.0, WETGAS_REASON_VIRIAL_T},
        {647.0, 101325.0, WETGAS_REASON_VIRIAL_T},
        {647.096, 101325.0, WETGAS_REASON_VIRIAL_T},
        {647.2, 101325.0, WETGAS_REASON_WATER_RANGE},
        {173.1, 101325.0, WETGAS_REASON_WATER_RANGE},
        {293.15, 5000001.0, WETGAS_REASON_VIRIAL_P},
        {293.15, -1.0, WETGAS_REASON_VIRIAL_P},
        {645.2, 5000001.0, WETGAS_REASON_VIRIAL_T},  // the temperature is checked first
        {647.2, -1.0, WETGAS_REASON_WATER_RANGE},
        {nan, 101325.0, WETGAS_REASON_WATER_RANGE},
        {293.15, nan, WETGAS_REASON_VIRIAL_P},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " K, " << c.p << " Pa");
        EXPECT_EQ(refusal_of(c.t, c.p), c.why);
    }
    const mixture m(300.0, 2e5, 0.25);
    EXPECT_EQ(m.T(), 300.0);
    EXPECT_EQ(m.p(), 2e5);
    EXPECT_EQ(m.xw(), 0.25);
    EXPECT_EQ(m.xa(), 0.75);
}

double cwww_at(double T) { return virial_cwww(T); }

struct coefficient_case {
    const char* what;
    double (*f)(double, double*);
    double T;
    // Kept as text because the digits set the tolerance: "815.815" allows 0.0005, "-135368.6"
    // allows 0.05.
    const char* expected;  // as printed; tolerance half a unit in its last digit
};

TEST(Virial, CoefficientsCheckValues) {
    const coefficient_case cases[] = {
        {"Baa", virial_baa, 293.15, "-8.638706"},   {"Baw", virial_baw, 293.15, "-30.57922"},
        {"Bww", virial_bww, 293.15, "-1313.668"},   {"Caaa", virial_caaa, 293.15, "1344.497"},
        {"Caaw", virial_caaw, 293.15, "815.815"},   {"Caww", virial_caww, 293.15, "-135368.6"},
        {"Bww", virial_bww, 373.15, "-454.765"},    {"Baa", virial_baa, 273.15, "-13.1543"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_PRINTED(c.f(c.T, nullptr), c.expected);
    }
    EXPECT_PRINTED(cwww_at(293.15), "-3272857");
}

// The analytic derivatives agree with central differences of the
// coefficients (relative 1e-6, or 1e-9 of the coefficient's scale near a
// zero of the derivative).
TEST(Virial, DerivativesMatchDifferenceQuotients) {
    double (*const functions[])(double, double*) = {virial_baa,  virial_baw,  virial_bww,
                                                    virial_caaa, virial_caaw, virial_caww};
    const char* names[] = {"Baa", "Baw", "Bww", "Caaa", "Caaw", "Caww"};
    const double temperatures[] = {173.2, 253.15, 293.15, 373.15, 500.0, 645.0};
    for (int i = 0; i < 6; ++i) {
        for (double T : temperatures) {
            SCOPED_TRACE(testing::Message() << names[i] << " at " << T);
            double d = 0.0;
            const double value = functions[i](T, &d);
            EXPECT_EQ(value, functions[i](T, nullptr));
            const double h = T * 1e-6;
            const double numeric =
                (functions[i](T + h, nullptr) - functions[i](T - h, nullptr)) / (2.0 * h);
            EXPECT_NEAR(d, numeric, std::fabs(numeric) * 1e-6 + std::fabs(value) * 1e-9);
        }
    }
    for (double T : temperatures) {
        SCOPED_TRACE(testing::Message() << "Cwww at " << T);
        double d = 0.0;
        const double value = virial_cwww(T, &d);
        EXPECT_EQ(value, cwww_at(T));
        const double h = T * 1e-6;
        const double numeric = (cwww_at(T + h) - cwww_at(T - h)) / (2.0 * h);
        EXPECT_NEAR(d, numeric, std::fabs(numeric) * 1e-6);
    }
}

// The set at T holds each single coefficient bit for bit, with and without
// the derivatives.
TEST(Virial, CoefficientSetHoldsTheSingleCoefficients) {
    for (double T : {173.15, 273.15, 293.15, 645.15}) {
        SCOPED_TRACE(T);
        const virial_coefficients values = virial_coefficients_at(T, false);
        const virial_coefficients k = virial_coefficients_at(T, true);
        double d[7] = {};
        const double expected[] = {virial_baa(T, &d[0]),  virial_baw(T, &d[1]),
                                   virial_bww(T, &d[2]),  virial_caaa(T, &d[3]),
                                   virial_caaw(T, &d[4]), virial_caww(T, &d[5]),
                                   virial_cwww(T, &d[6])};
        const double held[] = {k.baa, k.baw, k.bww, k.caaa, k.caaw, k.caww, k.cwww};
        const double held_values[] = {values.baa,  values.baw,  values.bww, values.caaa,
                                      values.caaw, values.caww, values.cwww};
        const double slopes[] = {k.dbaa, k.dbaw, k.dbww, k.dcaaa, k.dcaaw, k.dcaww, k.dcwww};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(held[i], expected[i]) << i;
            EXPECT_EQ(held_values[i], expected[i]) << i;
            EXPECT_EQ(slopes[i], d[i]) << i;
        }
    }
}

// The mixing rules reduce to the pure coefficients at either end; the
// mixture's derivatives agree with central differences.
TEST(Mixture, MixingRules) {
    const double T = 293.15;
    const mixture dry(T, 101325.0, 0.0);
    EXPECT_EQ(dry.second_coefficient(), virial_baa(T));
    EXPECT_EQ(dry.third_coefficient(), virial_caaa(T));
    const mixture vapour(T, 101325.0, 1.0);
    EXPECT_EQ(vapour.second_coefficient(), virial_bww(T));
    EXPECT_EQ(vapour.third_coefficient(), virial_cwww(T));

    // Air saturated with vapour at 293.15 K and 101325 Pa.
    const mixture saturated(T, 101325.0, 0.0231762);
    EXPECT_PRINTED(saturated.second_coefficient(), "-10.3331");
    EXPECT_PRINTED(saturated.third_coefficient(), "1053.47");
    EXPECT_PRINTED(saturated.molar_volume(), "24044.67");

    const double fractions[] = {0.0, 0.0231762, 0.5, 1.0};
    for (double xw : fractions) {
        SCOPED_TRACE(xw);
        auto at = [xw](double t) { return mixture(t, 101325.0, xw); };
        double db = 0.0;
        double dc = 0.0;
        const mixture r = at(T);
        EXPECT_EQ(r.second_coefficient(&db), r.second_coefficient());
        EXPECT_EQ(r.third_coefficient(&dc), r.third_coefficient());
        const double h = T * 1e-6;
        const double nb = (at(T + h).second_coefficient() - at(T - h).second_coefficient()) / (2 * h);
        const double nc = (at(T + h).third_coefficient() - at(T - h).third_coefficient()) / (2 * h);
        EXPECT_NEAR(db, nb, std::fabs(nb) * 1e-6);
        EXPECT_NEAR(dc, nc, std::fabs(nc) * 1e-6);
    }
}

// A mixture of another vapour fraction at the same T and p computes what
// a fresh one does, bit for bit, whatever the first had computed.
TEST(Mixture, AnotherVapourFractionIsAFreshMixture) {
    const mixture first(250.0, 3e6, 1e-4);
    (void)first.molar_volume();
    (void)first.saturation();
    for (double xw : {0.0, 1e-4, 0.3}) {
        SCOPED_TRACE(xw);
        const mixture fresh(250.0, 3e6, xw);
        const mixture other = first.with_vapour_fraction(xw);
        EXPECT_EQ(other.xw(), fresh.xw());
        EXPECT_EQ(other.xa(), fresh.xa());
        EXPECT_EQ(other.molar_volume(), fresh.molar_volume());
        EXPECT_EQ(other.saturation().xws, fresh.saturation().xws);
    }
}

TEST(Mixture, AirMolarVolume) {
    const mixture m(293.15, 101325.0);
    const double v = m.air_molar_volume();
    const double dvdt = m.air_molar_volume_slope();
    EXPECT_PRINTED(v, "24046.38");
    EXPECT_PRINTED(dvdt, "82.2638");
    // dv/dT at constant pressure against a central difference (relative 1e-6).
    const double h = 293.15 * 1e-6;
    const double numeric = (mixture(293.15 + h, 101325.0).air_molar_volume() -
                            mixture(293.15 - h, 101325.0).air_molar_volume()) /
                           (2.0 * h);
    EXPECT_NEAR(dvdt, numeric, numeric * 1e-6);
    // Dry air's volume, whatever the mixture's composition.
    EXPECT_EQ(mixture(293.15, 101325.0, 0.5).air_molar_volume(), v);
}

// The molar volumes satisfy the virial equation they were iterated on
// (relative 1e-6 for the mixture, 1e-8 for dry air: the stopping tests),
// also at the highest pressure and the lowest temperature.
TEST(Mixture, MolarVolumesSatisfyTheEquationOfState) {
    struct state_case {
        double T;
        double p;
        double xw;
    };
    const state_case cases[] = {
        {293.15, 101325.0, 0.0231762}, {173.15, 5000000.0, 0.0}, {173.15, 5000000.0, 1e-6},
        {645.15, 5000000.0, 0.5},      {400.0, 101325.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K, " << c.p << " Pa, xw " << c.xw);
        const mixture r(c.T, c.p, c.xw);
        const double rt = 8314410.0 * c.T;
        const double v = r.molar_volume();
        const double B = r.second_coefficient();
        const double C = r.third_coefficient();
        EXPECT_NEAR(rt * (1.0 / v + B / (v * v) + C / (v * v * v)), c.p, c.p * 2e-6);
        const double va = r.air_molar_volume();
        const double Ba = virial_baa(c.T);
        const double Ca = virial_caaa(c.T);
        EXPECT_NEAR(rt * (1.0 / va + Ba / (va * va) + Ca / (va * va * va)), c.p, c.p * 2e-8);
    }
}

}  // namespace
