// Near the triple point the condensed water turns from ice to liquid: the
// wet-bulb balance jumps up there by (Ws* - W) times the heat of fusion, and
// the saturation humidity ratio jumps down (ice holds more vapour just below
// 273.16 K than water just above). Every wet bulb and dew point given across
// that band is a state that balances at it, the wet bulb a state reports
// grows with its humidity, and saturated states give their temperatures back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "formulations/saturation_pressure.hpp"
#include "interface/catalog.hpp"
#include "formulations/mixture.hpp"
#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "state/strategy.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace {

using namespace wetgas::core;

constexpr double triple = 273.16;

double ws_at(double T, double p) { return mixture(T, p).saturation().ws; }

// The adiabatic-saturation balance h + (Ws* - W) hc* - hs* of the mixture
// (T, p, xw) at a trial wet bulb t_star, kJ per kg dry air, with the
// condensed water of t_star (ice below 273.16 K).
double wet_bulb_imbalance(double T, double p, double xw, double t_star) {
    const mixture at_star(t_star, p);
    const saturated_air& s = at_star.saturation();
    return mixture_enthalpy(mixture(T, p, xw)) +
           (s.ws - humidity_ratio(xw)) * condensed_enthalpy(t_star) -
           mixture_enthalpy(at_star.with_vapour_fraction(s.xws));
}

wet_gas fixed(int pair, double a, double b, double p) {
    wet_gas g;
    at_pair(g, pair, a, b, p);
    return g;
}

// Wet bulbs every 0.02 K from 272.16 to 274.16 K and the doubles next to
// the triple point, at dry bulbs of 2 and 10 degC and four pressures. Where
// even dry air holds more than the balance at twb (over the water twb
// implies) no state has that wet bulb, and the setter fails.
// The state of (tdb, twb) balances at twb to rounding (1e-9 kJ/kg, 1e-9 K of
// wet bulb); (w, twb) and (rh, twb) given that state's W and rh find it
// again, each balancing at twb too.
TEST(FreezingBand, EveryWetBulbGivenIsAState) {
    int states = 0;
    for (double p : {80000.0, 101325.0, 2e6, 5e6}) {
        for (double T : {275.15, 283.15}) {
            for (int k = -51; k <= 51; ++k) {
                double twb = triple + 0.02 * k;
                if (k == -51) twb = std::nextafter(triple, 0.0);
                if (k == 51) twb = triple;
                if (wet_bulb_imbalance(T, p, 0.0, twb) > 0.0) {
                    wet_gas g;
                    EXPECT_THROW(at_pair(g, WETGAS_PAIR_TDB_TWB, T, twb, p), std::domain_error);
                    continue;
                }
                SCOPED_TRACE(testing::Message() << T << " K, twb " << twb << " K, " << p << " Pa");
                wet_gas g;
                ASSERT_NO_THROW(at_pair(g, WETGAS_PAIR_TDB_TWB, T, twb, p));
                EXPECT_NEAR(wet_bulb_imbalance(T, p, g.xw(), twb), 0.0, 1e-9);
                const wet_gas by_w = fixed(WETGAS_PAIR_W_TWB, g.w(), twb, p);
                EXPECT_NEAR(by_w.tdb(), T, 1e-9);
                EXPECT_NEAR(wet_bulb_imbalance(by_w.tdb(), p, by_w.xw(), twb), 0.0, 1e-9);
                const wet_gas by_rh = fixed(WETGAS_PAIR_RH_TWB, g.rh(), twb, p);
                EXPECT_NEAR(by_rh.tdb(), T, 1e-9);
                EXPECT_NEAR(wet_bulb_imbalance(by_rh.tdb(), p, by_rh.xw(), twb), 0.0, 1e-9);
                ++states;
            }
        }
    }
    EXPECT_GT(states, 300);  // of 824: near 0 degC at 50 bar only a W close to saturation has them
}

// The reported wet bulb is the first balance above the dew point: over ice
// while one exists below 273.16 K. From dry air to 95 % of saturation, at
// 10 degC (0.5 degC at 20 bar), the wet bulbs lie on both sides of the
// triple point, some states balancing on both at once. TWB never falls as W grows, each balances,
// and one above the triple point has no balance over ice below it.
TEST(FreezingBand, WetBulbGrowsWithTheHumidity) {
    struct band_case {
        double T, p;
    } cases[] = {{283.15, 80000.0}, {283.15, 101325.0}, {273.65, 2e6}};
    for (const auto& c : cases) {
        const double T = c.T, p = c.p;
        SCOPED_TRACE(p);
        double previous = 0;
        int ice = 0, liquid = 0;
        const double w_top = 0.95 * ws_at(T, p);
        for (int k = 0; k <= 250; ++k) {
            const double W = w_top * k / 250;
            const wet_gas g = fixed(WETGAS_PAIR_TDB_W, T, W, p);
            const double twb = g.twb();
            EXPECT_GE(twb, previous) << "W " << W;
            previous = twb;
            EXPECT_NEAR(wet_bulb_imbalance(T, p, g.xw(), twb), 0.0, 1e-9) << "W " << W;
            if (twb < triple) {
                ++ice;
            } else {
                ++liquid;
                EXPECT_GT(wet_bulb_imbalance(T, p, g.xw(), std::nextafter(triple, 0.0)), 0.0)
                    << "W " << W;
            }
        }
        EXPECT_GT(ice, 0);
        EXPECT_GT(liquid, 0);
    }
}

// Dew points every 0.02 K across the band at a dry bulb of 20 degC: the
// state is air saturated at the dew point, and its TDEW gives the input back
// to 1e-9 K, except for a frost point within the jump of Ws below 273.16 K
// (7e-4 K wide at 1 atm, 0.05 K at 50 bar): that W is saturated over water
// at or just above 273.16 K too, which a sample cooled from 20 degC reaches
// first, and TDEW is that dew point.
TEST(FreezingBand, EveryDewPointGivenIsAState) {
    const double T = 293.15;
    int over_water_instead = 0;
    for (double p : {80000.0, 101325.0, 2e6, 5e6}) {
        for (int k = -50; k <= 50; ++k) {
            // k = -50 stands for 1e-4 K below the triple point.
            const double tdew = k == -50 ? triple - 1e-4 : triple + 0.02 * k;
            SCOPED_TRACE(testing::Message() << "tdew " << tdew << " K, " << p << " Pa");
            const wet_gas g = fixed(WETGAS_PAIR_TDB_TDEW, T, tdew, p);
            EXPECT_NEAR(g.w(), ws_at(tdew, p), 1e-15);
            const double back = g.tdew();
            if (std::abs(back - tdew) > 1e-9) {
                ASSERT_LT(tdew, triple);
                EXPECT_GE(back, triple);
                EXPECT_LT(back, triple + 0.1);
                EXPECT_NEAR(ws_at(back, p), g.w(), 1e-12 * g.w());
                ++over_water_instead;
            }
        }
    }
    EXPECT_GE(over_water_instead, 4);
}

// Air saturated at a dry bulb next to the triple point, on either side and
// within rounding (1e-13 of xw) of saturation, has its dew point at its dry
// bulb, whichever phase the search meets first: at 10 bar, air saturated
// over water 0.01 K above the triple point holds less vapour than ice does
// just below it, and is saturated over ice about 0.005 K lower too, but on
// cooling reaches saturation at once. Air 1e-8 short of saturation has its
// dew point just below its dry bulb, where the phase of the dry bulb holds
// its W.
TEST(FreezingBand, DewPointOfAirSaturatedNextToTheTriplePoint) {
    const double ice_top = std::nextafter(triple, 0.0);
    for (double p : {50000.0, 101325.0, 1e6, 5e6}) {
        for (double T : {ice_top - 1e-4, ice_top, triple, triple + 3e-4, triple + 0.01}) {
            const double xws = mixture(T, p).saturation().xws;
            for (double factor : {1.0 - 1e-8, 1.0 - 1e-13, 1.0, 1.0 + 1e-13}) {
                SCOPED_TRACE(testing::Message() << T << " K, " << p << " Pa, xw " << factor
                                                << " of saturation");
                wet_gas g;
                g = fix_state(at_dry_bulb_and_vapour_fraction, T, factor * xws, p);
                const double tdew = g.tdew();
                EXPECT_LE(tdew, T);
                if (factor > 1.0 - 1e-12) {
                    EXPECT_NEAR(tdew, T, 1e-11);
                } else {
                    // At 273.16 K itself the water side has no room below the
                    // dry bulb: cooled, the air is over ice at once, and its
                    // dew point is the frost point within the jump of Ws.
                    EXPECT_GT(T - tdew, 1e-8);
                    EXPECT_LT(T - tdew, T == triple ? 0.1 : 1e-6);
                    EXPECT_EQ(tdew < triple, T <= triple);
                    EXPECT_NEAR(ws_at(tdew, p), g.w(), 1e-12 * g.w());
                }
            }
        }
    }
}

// The triple point as a dew point: 0.01 degC through the C interface (one
// ulp below 273.16 K after conversion) gives, for air above the triple
// point, the saturation over water at 273.16 K; for air at 0.01 degC itself
// (ice below 273.16 K, like its dew point) the saturation over ice there.
// Either comes back to 1e-9 K, at every pressure.
TEST(FreezingBand, DewPointOfTheTriplePoint) {
    for (double bar : {0.8, 1.01325, 20.0, 50.0}) {
        for (double t : {0.01, 5.0, 40.0}) {
            SCOPED_TRACE(testing::Message() << t << " degC, " << bar << " bar");
            double w = 0, tdew = 0;
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_TDEW, t, 0.01, bar, WETGAS_PROP_W, WETGAS_SI, &w),
                      WETGAS_OK);
            const double at = t == 0.01 ? std::nextafter(triple, 0.0) : triple;
            EXPECT_NEAR(w, ws_at(at, bar * 1e5), 1e-12 * w);
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_TDEW, t, 0.01, bar, WETGAS_PROP_TDEW, WETGAS_SI,
                                  &tdew),
                      WETGAS_OK);
            EXPECT_NEAR(tdew, 0.01, 1e-9);
        }
    }
}

// Saturated air at -30, 0.01 and 40 degC: its dew point and wet bulb are its
// dry bulb, never above it, and every pair that takes them gives the state
// back.
TEST(FreezingBand, SaturatedRoundTrips) {
    for (double bar : {0.8, 1.01325, 20.0, 50.0}) {
        for (double t : {-30.0, 0.01, 40.0}) {
            SCOPED_TRACE(testing::Message() << t << " degC, " << bar << " bar");
            const auto get = [&](int pair, double a, double b, int prop) {
                double out = 0;
                EXPECT_EQ(wetgas_eval(pair, a, b, bar, prop, WETGAS_SI, &out), WETGAS_OK);
                return out;
            };
            const double twb = get(WETGAS_PAIR_TDB_RH, t, 1.0, WETGAS_PROP_TWB);
            const double tdew = get(WETGAS_PAIR_TDB_RH, t, 1.0, WETGAS_PROP_TDEW);
            const double xw = get(WETGAS_PAIR_TDB_RH, t, 1.0, WETGAS_PROP_XW);
            const double w = get(WETGAS_PAIR_TDB_RH, t, 1.0, WETGAS_PROP_W);
            EXPECT_LE(twb, t);
            EXPECT_LE(tdew, t);
            EXPECT_NEAR(twb, t, 1e-10);
            EXPECT_NEAR(tdew, t, 1e-10);
            EXPECT_NEAR(get(WETGAS_PAIR_TDB_TWB, t, twb, WETGAS_PROP_XW), xw, 1e-12 * xw);
            EXPECT_NEAR(get(WETGAS_PAIR_TDB_TDEW, t, tdew, WETGAS_PROP_XW), xw, 1e-12 * xw);
            EXPECT_NEAR(get(WETGAS_PAIR_W_TWB, w, twb, WETGAS_PROP_TDB), t, 1e-9);
            EXPECT_NEAR(get(WETGAS_PAIR_RH_TWB, 1.0, twb, WETGAS_PROP_TDB), t, 1e-9);
        }
    }
}

// Dry air, and humidities whose frost point lies below 173.15 K, have no dew
// point in the range: TDEW and PDEW are result 4 and leave the output alone;
// the wet bulb is still the balance. So is a pressure below the saturation
// pressure of every temperature of the range.
TEST(FreezingBand, NoDewPointInTheRangeIsResultFour) {
    struct case_ {
        double t, w, bar;
    } cases[] = {{20.0, 0.0, 1.01325}, {25.0, 1e-10, 1.01325}, {-60.0, 1e-9, 1.01325},
                 {20.0, 1e-5, 1e-9}, {20.0, 1e-5, 1e-15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " degC, W " << c.w << ", " << c.bar << " bar");
        for (int prop : {WETGAS_PROP_TDEW, WETGAS_PROP_PDEW}) {
            double out = -1.0;
            EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, c.t, c.w, c.bar, prop, WETGAS_SI, &out),
                      WETGAS_OUT_OF_RANGE);
            EXPECT_EQ(out, -1.0);
        }
    }
    double out = 0;
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, 25.0, 0.0, 1.01325, WETGAS_PROP_TDEW, WETGAS_SI, &out),
              WETGAS_OUT_OF_RANGE);
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, 25.0, 1e-7, 1.01325, WETGAS_PROP_TDEW, WETGAS_SI, &out),
              WETGAS_OUT_OF_RANGE);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 20.0, 0.0, 1.01325, WETGAS_PROP_TWB, WETGAS_SI, &out),
              WETGAS_OK);
    EXPECT_NEAR(wet_bulb_imbalance(293.15, 101325.0, 0.0, out + 273.15), 0.0, 1e-9);
}

}  // namespace
