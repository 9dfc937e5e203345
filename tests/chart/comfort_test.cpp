// The comfort models against the standards' published values: the
// predicted mean vote and percentage dissatisfied against the examples of
// ISO 7730, the Standard Effective Temperature against the validation table
// of ASHRAE 55's two-node model, and its cooling effect of air speed
// against a second computation written apart from the library's.
#include "chart/comfort.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace wetgas::core {
namespace {

// ISO 7730:2005, Annex D, Table D.1: the standard's own check values of its
// program, at 0.5 and 1.0 clo. The vapour pressure from the relative
// humidity as that program takes it, pa = RH 10 exp(16.6536 - 4030.183 /
// (ta + 235)) Pa. PMV is printed to two decimals (0.005) and the program
// stops its iteration of the clothing's temperature at 1.5e-4 of tcl/100 K,
// up to some 0.002 of the vote: 0.007. PPD is printed whole: 0.6.
TEST(Comfort, VoteAndDissatisfiedAsIso7730Prints) {
    struct row {
        double ta, tr, va, rh, met, clo, pmv, ppd;
    };
    const row rows[] = {
        {22.0, 22.0, 0.10, 60, 1.2, 0.5, -0.75, 17}, {27.0, 27.0, 0.10, 60, 1.2, 0.5, 0.77, 17},
        {27.0, 27.0, 0.30, 60, 1.2, 0.5, 0.44, 9},   {23.5, 25.5, 0.10, 60, 1.2, 0.5, -0.01, 5},
        {23.5, 25.5, 0.30, 60, 1.2, 0.5, -0.55, 11}, {19.0, 19.0, 0.10, 40, 1.2, 1.0, -0.60, 13},
        {23.5, 23.5, 0.30, 40, 1.2, 1.0, 0.12, 5},   {23.0, 21.0, 0.10, 40, 1.2, 1.0, 0.05, 5},
        {23.0, 21.0, 0.30, 40, 1.2, 1.0, -0.16, 6},  {22.0, 22.0, 0.10, 60, 1.6, 0.5, 0.05, 5},
        {27.0, 27.0, 0.10, 60, 1.6, 0.5, 1.17, 34},  {27.0, 27.0, 0.30, 60, 1.6, 0.5, 0.95, 24},
    };
    for (const row& r : rows) {
        const double pa = r.rh * 10 * std::exp(16.6536 - 4030.183 / (r.ta + 235));
        const double pmv = predicted_mean_vote({r.ta, r.tr, r.va, pa, r.met, r.clo});
        EXPECT_NEAR(pmv, r.pmv, 0.007) << r.ta << " " << r.tr << " " << r.va << " " << r.clo;
        EXPECT_NEAR(predicted_percentage_dissatisfied(pmv), r.ppd, 0.6) << r.ta << " " << r.clo;
    }
    // Neutral is the fewest dissatisfied: 5 %.
    EXPECT_DOUBLE_EQ(predicted_percentage_dissatisfied(0), 5);
}

// The vapour pressure of air at ta and a relative humidity as the two-node
// model takes it: rh exp(18.6686 - 4030.183 / (ta + 235)) Torr.
double model_vapour_pressure(double ta, double rh) {
    return rh * 101325.0 / 760 * std::exp(18.6686 - 4030.183 / (ta + 235));
}

// ASHRAE Standard 55-2020, Normative Appendix D: the table by which a
// program of the two-node model is validated, its rows at 1 met (air,
// radiant temperature, air speed, humidity, clothing each changed from 25
// degC, 25 degC, 0.15 m/s, 50 %, 0.5 clo). SET is printed to 0.1 K: within
// 0.05 K, and 0.0003 K for the appendix's looser iterations (comfort.cpp).
TEST(Comfort, StandardEffectiveTemperatureAsTheAppendixTablePrints) {
    struct row {
        double ta, tr, v, rh, met, clo, set;
    };
    const row rows[] = {
        {25, 25, 0.15, 0.5, 1, 0.5, 23.8}, {0, 25, 0.15, 0.5, 1, 0.5, 12.3},
        {10, 25, 0.15, 0.5, 1, 0.5, 17.0}, {15, 25, 0.15, 0.5, 1, 0.5, 19.3},
        {25, 25, 0.15, 0.1, 1, 0.5, 23.3}, {25, 25, 0.6, 0.5, 1, 0.5, 21.4},
        {25, 25, 1.1, 0.5, 1, 0.5, 20.3},  {25, 25, 3.0, 0.5, 1, 0.5, 18.8},
        {25, 25, 0.15, 0.5, 1, 4.0, 37.7},
    };
    for (const row& r : rows) {
        const double set = standard_effective_temperature(
            {r.ta, r.tr, r.v, model_vapour_pressure(r.ta, r.rh), r.met, r.clo});
        EXPECT_NEAR(set, r.set, 0.0503) << r.ta << " " << r.tr << " " << r.v << " " << r.rh
                                        << " " << r.clo;
    }
}

// The cooling effect of air speed (ASHRAE 55-2020, 5.3.3): the amount by
// which air and radiant temperature, lowered together at still air
// (0.1 m/s), give the SET at the air speed. The values come from
// tests/chart/two_node_check.py, a second program of the model's equations
// written apart from comfort.cpp (bisection throughout where the library
// takes fixed-point, Newton and Brent steps); both solve to 1e-10 K, and
// they agree to 1e-9 K: 1e-7 K. One row at the standard atmosphere's
// pressure at 2000 m, where convection and the Lewis ratio change.
TEST(Comfort, CoolingEffectAsASecondComputationGivesIt) {
    struct row {
        double t, pa, v, met, clo, p, ce;
    };
    const row rows[] = {
        {26, 1600, 0.8, 1.1, 0.5, 101325, 3.188069498},
        {28, 1900, 0.4, 1.2, 0.6, 101325, 2.664644480},
        {30, 2500, 1.5, 1, 0.5, 101325, 4.160846707},
        {24, 1200, 2, 1.4, 0.8, 101325, 5.591141870},
        {27, 1500, 1, 1.1, 0.5, 79495, 3.734489286},
    };
    for (const row& r : rows) {
        const set_inputs moving{r.t, r.t, r.v, r.pa, r.met, r.clo, r.p};
        const double ce = cooling_effect(moving);
        EXPECT_NEAR(ce, r.ce, 1e-7) << r.t << " " << r.v;
        // By its definition, still air that much cooler has the same SET.
        const set_inputs still{r.t - ce, r.t - ce, still_air, r.pa, r.met, r.clo, r.p};
        EXPECT_NEAR(standard_effective_temperature(still), standard_effective_temperature(moving),
                    1e-9);
    }
    // At still air and below it (the model's floor) there is none, and it
    // grows with the air speed.
    const double pa = model_vapour_pressure(27, 0.5);
    EXPECT_EQ(cooling_effect({27, 27, 0.1, pa, 1.1, 0.5}), 0);
    EXPECT_EQ(cooling_effect({27, 27, 0.05, pa, 1.1, 0.5}), 0);
    double before = 0;
    for (double v = 0.15; v <= 2; v += 0.15) {
        const double ce = cooling_effect({27, 27, v, pa, 1.1, 0.5});
        EXPECT_GT(ce, before) << v;
        before = ce;
    }
}

}  // namespace
}  // namespace wetgas::core
