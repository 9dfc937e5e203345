// Virial coefficients of humid air (Hyland and Wexler 1983), the mixing
// rules and the molar volumes of the truncated virial equation.
#include "formulations/virial.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "formulations/printed_value.hpp"

namespace {

using namespace hyx;

std::string message_of_constructor(double t, double p) {
    try {
        virial record(t, p);
        (void)record;
    } catch (const std::domain_error& e) {
        return e.what();
    }
    return "";
}

TEST(Virial, ConstructorChecks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct check_case {
        double t;
        double p;
        const char* message;  // "" when the record is built
    };
    const check_case cases[] = {
        {645.15, 101325.0, ""},
        {173.15, 101325.0, ""},
        {293.15, 0.0, ""},
        {293.15, 5000000.0, ""},
        {645.2, 101325.0, "virial::t"},
        {647.0, 101325.0, "virial::t"},
        {647.096, 101325.0, "virial::t"},
        {647.2, 101325.0, "water"},
        {173.1, 101325.0, "water"},
        {293.15, 5000001.0, "virial::p"},
        {293.15, -1.0, "virial::p"},
        {645.2, 5000001.0, "virial::t"},  // the temperature message wins
        {647.2, -1.0, "water"},
        {nan, 101325.0, "water"},
        {293.15, nan, "virial::p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " K, " << c.p << " Pa");
        EXPECT_EQ(message_of_constructor(c.t, c.p), c.message);
    }
    const virial record(300.0, 2e5);
    EXPECT_EQ(record.t, 300.0);
    EXPECT_EQ(record.p, 2e5);
    EXPECT_EQ(record.t_water, 300.0);
}

double cwww_at(double T) { return virial(T, 101325.0).cwww(); }

struct coefficient_case {
    const char* what;
    double (*f)(double, double*);
    double T;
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
        const double value = virial(T, 101325.0).cwww(&d);
        EXPECT_EQ(value, cwww_at(T));
        const double h = T * 1e-6;
        const double numeric = (cwww_at(T + h) - cwww_at(T - h)) / (2.0 * h);
        EXPECT_NEAR(d, numeric, std::fabs(numeric) * 1e-6);
    }
}

// The mixing rules reduce to the pure coefficients at either end; the
// mixture's derivatives agree with central differences.
TEST(Virial, MixingRules) {
    const double T = 293.15;
    virial dry(T, 101325.0);
    dry.xw = 0.0;
    dry.xa = 1.0;
    EXPECT_EQ(dry.second_coefficient(), virial_baa(T));
    EXPECT_EQ(dry.third_coefficient(), virial_caaa(T));
    virial vapour(T, 101325.0);
    vapour.xw = 1.0;
    vapour.xa = 0.0;
    EXPECT_EQ(vapour.second_coefficient(), virial_bww(T));
    EXPECT_EQ(vapour.third_coefficient(), vapour.cwww());

    // Air saturated with vapour at 293.15 K and 101325 Pa.
    virial saturated(T, 101325.0);
    saturated.xw = 0.0231762;
    saturated.xa = 1.0 - saturated.xw;
    EXPECT_PRINTED(saturated.second_coefficient(), "-10.3331");
    EXPECT_PRINTED(saturated.third_coefficient(), "1053.47");
    EXPECT_PRINTED(saturated.molar_volume(), "24044.67");

    const double fractions[] = {0.0, 0.0231762, 0.5, 1.0};
    for (double xw : fractions) {
        SCOPED_TRACE(xw);
        auto at = [xw](double t) {
            virial r(t, 101325.0);
            r.xw = xw;
            r.xa = 1.0 - xw;
            return r;
        };
        double db = 0.0;
        double dc = 0.0;
        const virial r = at(T);
        EXPECT_EQ(r.second_coefficient(&db), r.second_coefficient());
        EXPECT_EQ(r.third_coefficient(&dc), r.third_coefficient());
        const double h = T * 1e-6;
        const double nb = (at(T + h).second_coefficient() - at(T - h).second_coefficient()) / (2 * h);
        const double nc = (at(T + h).third_coefficient() - at(T - h).third_coefficient()) / (2 * h);
        EXPECT_NEAR(db, nb, std::fabs(nb) * 1e-6);
        EXPECT_NEAR(dc, nc, std::fabs(nc) * 1e-6);
    }
}

TEST(Virial, AirMolarVolume) {
    const virial record(293.15, 101325.0);
    double dvdt = 0.0;
    const double v = record.air_molar_volume(&dvdt);
    EXPECT_PRINTED(v, "24046.38");
    EXPECT_PRINTED(dvdt, "82.2638");
    EXPECT_EQ(record.air_molar_volume(), v);
    // dv/dT at constant pressure against a central difference (relative 1e-6).
    const double h = 293.15 * 1e-6;
    const double numeric = (virial(293.15 + h, 101325.0).air_molar_volume() -
                            virial(293.15 - h, 101325.0).air_molar_volume()) /
                           (2.0 * h);
    EXPECT_NEAR(dvdt, numeric, numeric * 1e-6);
}

// The dry-air volume ignores the record's composition.
TEST(Virial, AirMolarVolumeIgnoresComposition) {
    virial record(293.15, 101325.0);
    const double v = record.air_molar_volume();
    record.xw = 0.5;
    record.xa = 0.5;
    EXPECT_EQ(record.air_molar_volume(), v);
}

// The molar volumes satisfy the virial equation they were iterated on
// (relative 1e-6 for the mixture, 1e-8 for dry air: the stopping tests),
// also at the highest pressure and the lowest temperature.
TEST(Virial, MolarVolumesSatisfyTheEquationOfState) {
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
        virial r(c.T, c.p);
        r.xw = c.xw;
        r.xa = 1.0 - c.xw;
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
