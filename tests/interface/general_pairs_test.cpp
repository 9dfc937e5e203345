// The pairs without the dry bulb, the humidity ratio or the relative
// humidity alone (codes 19 on): the states they refuse and why, the ends of
// their ranges, and the pair that two states satisfy. Their round trips are
// in round_trip_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "wetgas.h"

namespace {

constexpr double atm = 1.01325;  // bar
constexpr double untouched = -12345.0;

struct refusal {
    const char* what;
    int pair;
    double a, b, p;
    int reason;
};

TEST(GeneralPairs, RefusalsNameTheReasonAndWriteNothing) {
    const refusal cases[] = {
        {"dew point above the wet bulb", WETGAS_PAIR_TWB_TDEW, 15.0, 20.0, atm,
         WETGAS_REASON_NO_STATE},
        {"dew point above the range", WETGAS_PAIR_TWB_TDEW, 15.0, 400.0, atm,
         WETGAS_REASON_NO_STATE},
        {"enthalpy beyond saturation at the wet bulb", WETGAS_PAIR_TWB_H, 20.0, 200.0, atm,
         WETGAS_REASON_NO_STATE},
        {"enthalpy below dry air at the wet bulb", WETGAS_PAIR_TWB_H, 20.0, -50.0, atm,
         WETGAS_REASON_NO_STATE},
        {"wet bulb beyond the water range", WETGAS_PAIR_TWB_V, 400.0, 1.0, atm,
         WETGAS_REASON_WATER_RANGE},
        {"volume off the wet-bulb line", WETGAS_PAIR_TWB_V, 20.0, 5.0, atm,
         WETGAS_REASON_NO_STATE},
        {"RH above 2", WETGAS_PAIR_TDEW_RH, 10.0, 2.5, atm, WETGAS_REASON_RH_RANGE},
        {"RH that no dry bulb in the range gives", WETGAS_PAIR_TDEW_RH, 10.0, 1e-9, atm,
         WETGAS_REASON_NO_STATE},
        {"enthalpy of a state below its dew point", WETGAS_PAIR_TDEW_H, 20.0, 10.0, atm,
         WETGAS_REASON_NO_STATE},
        {"volume of no state with the dew point", WETGAS_PAIR_TDEW_V, 20.0, 0.1, atm,
         WETGAS_REASON_NO_STATE},
        {"volume of no state with the enthalpy", WETGAS_PAIR_H_V, 50.0, 10.0, atm,
         WETGAS_REASON_NO_STATE},
        {"volume of no state with the entropy", WETGAS_PAIR_S_V, 0.2, 0.1, atm,
         WETGAS_REASON_NO_STATE},
        {"pressure above 50 bar", WETGAS_PAIR_H_V, 50.0, 0.86, 60.0, WETGAS_REASON_P_RANGE},
        {"RHW below -40 degC", WETGAS_PAIR_RHW_TDB, 0.5, -50.0, atm, WETGAS_REASON_LIQUID_RANGE},
        {"RHW above 2", WETGAS_PAIR_RHW_TDB, 2.5, 10.0, atm, WETGAS_REASON_RH_RANGE},
        {"RHW of more vapour than the gas above the boiling point", WETGAS_PAIR_RHW_TDB, 1.0,
         150.0, atm, WETGAS_REASON_X_RANGE},
        {"RHW of dry air", WETGAS_PAIR_RHW_W, 0.5, 0.0, atm, WETGAS_REASON_NO_STATE},
        {"RHW met only below -40 degC", WETGAS_PAIR_RHW_W, 1.0, 1e-6, atm,
         WETGAS_REASON_NO_STATE},
        {"RHW that no dry bulb in the range gives", WETGAS_PAIR_RHW_TDEW, 1e-9, 10.0, atm,
         WETGAS_REASON_NO_STATE},
        {"RHW with a partial pressure above p", WETGAS_PAIR_RHW_PW, 0.5, 2.0, atm,
         WETGAS_REASON_X_RANGE},
        {"RHW above 2 with an enthalpy", WETGAS_PAIR_RHW_H, 2.5, 40.0, atm,
         WETGAS_REASON_RH_RANGE},
        {"RHW with an enthalpy met only below -40 degC", WETGAS_PAIR_RHW_H, 1.0, -60.0, atm,
         WETGAS_REASON_NO_STATE},
        {"RHW with a wet bulb below -40 degC", WETGAS_PAIR_RHW_TWB, 0.5, -45.0, atm,
         WETGAS_REASON_NO_STATE},
        // Air supersaturated over water with a wet bulb below 0.01 degC would
        // be colder still, supersaturated over ice: no wet bulb.
        {"RHW above 1 with a wet bulb below the triple point", WETGAS_PAIR_RHW_TWB, 1.5, -5.0,
         atm, WETGAS_REASON_NO_STATE},
        {"RHW with a wet bulb beyond the water range", WETGAS_PAIR_RHW_TWB, 0.5, 400.0, atm,
         WETGAS_REASON_WATER_RANGE},
        {"RHW with a wet bulb above the boiling point", WETGAS_PAIR_RHW_TWB, 0.5, 120.0, atm,
         WETGAS_REASON_NO_WET_BULB},
        {"RHW with an entropy at 60 bar", WETGAS_PAIR_RHW_S, 0.5, 0.2, 60.0,
         WETGAS_REASON_P_RANGE},
        {"RHW with a volume beyond every state", WETGAS_PAIR_RHW_V, 0.5, 1e6, atm,
         WETGAS_REASON_NO_STATE},
        {"RHW of dry air with an absolute humidity", WETGAS_PAIR_RHW_AH, 0.0, 0.01, atm,
         WETGAS_REASON_NO_STATE},
        {"RHW with no absolute humidity", WETGAS_PAIR_RHW_AH, 0.5, 0.0, atm,
         WETGAS_REASON_NO_STATE},
        {"entropy above the isenthalp's maximum", WETGAS_PAIR_H_S, 50.0, 0.5, atm,
         WETGAS_REASON_NO_STATE},
        {"entropy below that of dry air on the isenthalp", WETGAS_PAIR_H_S, 50.0, 0.0, atm,
         WETGAS_REASON_NO_STATE},
        {"entropy above the maximum on a wet-bulb line over ice", WETGAS_PAIR_TWB_S, -10.0, 0.0,
         atm, WETGAS_REASON_NO_STATE},
        {"entropy below dry air on a wet-bulb line", WETGAS_PAIR_TWB_S, 20.0, 0.0, atm,
         WETGAS_REASON_NO_STATE},
        {"wet bulb with the entropy beyond the water range", WETGAS_PAIR_TWB_S, 400.0, 1.0, atm,
         WETGAS_REASON_WATER_RANGE},
        {"RH equal to RHW, the state of every dry bulb from 0.01 degC", WETGAS_PAIR_RH_RHW, 0.5,
         0.5, atm, WETGAS_REASON_NO_STATE},
        {"RHW/RH below its value at -40 degC", WETGAS_PAIR_RH_RHW, 0.5, 0.3, atm,
         WETGAS_REASON_NO_STATE},
        {"RHW/RH above its value next to the triple point", WETGAS_PAIR_RH_RHW, 0.5, 0.51, atm,
         WETGAS_REASON_NO_STATE},
        {"RH and RHW of dry air", WETGAS_PAIR_RH_RHW, 0.0, 0.0, atm, WETGAS_REASON_NO_STATE},
        {"RH with RHW above 2", WETGAS_PAIR_RH_RHW, 0.5, 2.5, atm, WETGAS_REASON_RH_RANGE},
    };
    for (const refusal& c : cases) {
        double out = untouched;
        EXPECT_EQ(wetgas_eval(c.pair, c.a, c.b, c.p, WETGAS_PROP_TDB, WETGAS_SI, &out),
                  WETGAS_OUT_OF_RANGE)
            << c.what;
        EXPECT_EQ(out, untouched) << c.what;
        int reason = -1;
        ASSERT_EQ(wetgas_last_reason(&reason), WETGAS_OK);
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

// A wet bulb equal to the dew point is saturated air at it; an enthalpy at the
// dry end of a wet-bulb line is dry air.
TEST(GeneralPairs, EndsOfTheWetBulbLine) {
    double t = 0, w = -1;
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TWB_TDEW, 20.0, 20.0, atm, WETGAS_PROP_TDB, WETGAS_SI, &t),
              WETGAS_OK);
    EXPECT_EQ(t, 20.0);
    double h_dry = 0;
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 40.0, 0.0, atm, WETGAS_PROP_HM, WETGAS_SI, &h_dry),
              WETGAS_OK);
    double twb = 0;
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 40.0, 0.0, atm, WETGAS_PROP_TWB, WETGAS_SI, &twb),
              WETGAS_OK);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TWB_H, twb, h_dry, atm, WETGAS_PROP_W, WETGAS_SI, &w),
              WETGAS_OK);
    EXPECT_LE(w, 1e-13);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TWB_H, twb, h_dry, atm, WETGAS_PROP_TDB, WETGAS_SI, &t),
              WETGAS_OK);
    EXPECT_NEAR(t, 40.0, 1e-9);
}

// At fixed water content the relative humidity jumps up as the dry bulb
// crosses the triple point (by 4e-3 of itself at 50 bar): an RH within the
// jump is met just below 0.01 degC over ice and just above it over water
// (0.01 degC itself is 273.15999999999997 K, over ice).
// (TDEW, RH) returns the lower state.
TEST(GeneralPairs, DewPointWithRhInTheJumpAtTheTriplePointGivesTheLowerState) {
    const double p = 50.0, tdew = -5.0;
    double rh_ice = 0, rh_water = 0;
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_TDEW, 0.01 - 1e-7, tdew, p, WETGAS_PROP_RH, WETGAS_SI,
                          &rh_ice),
              WETGAS_OK);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_TDEW, 0.01 + 1e-7, tdew, p, WETGAS_PROP_RH, WETGAS_SI,
                          &rh_water),
              WETGAS_OK);
    ASSERT_GT(rh_water, rh_ice * (1 + 1e-3));
    const double rh = 0.5 * (rh_ice + rh_water);
    // The second state: RH over water falls through rh above 0.01 degC.
    double rh_above = 0;
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_TDEW, 0.5, tdew, p, WETGAS_PROP_RH, WETGAS_SI, &rh_above),
              WETGAS_OK);
    ASSERT_LT(rh_above, rh);

    double t = 0, rh_back = 0, tdew_back = 0;
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDEW_RH, tdew, rh, p, WETGAS_PROP_TDB, WETGAS_SI, &t),
              WETGAS_OK);
    EXPECT_LT(t, 0.01);
    EXPECT_GT(t, -1.0);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDEW_RH, tdew, rh, p, WETGAS_PROP_RH, WETGAS_SI, &rh_back),
              WETGAS_OK);
    EXPECT_NEAR(rh_back, rh, 1e-9 * rh);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDEW_RH, tdew, rh, p, WETGAS_PROP_TDEW, WETGAS_SI,
                          &tdew_back),
              WETGAS_OK);
    EXPECT_NEAR(tdew_back, tdew, 1e-9);
}

// A trace of vapour at high pressure: W = 3.07e-15 at -89.16 degC and
// 30.2 bar. Its mole fraction, through the mass fraction of dry air, came
// out 1.4 % high, and the pairs that hold it fixed found the dry bulb that
// matches the wrong one: (AH, W) 1.84 K off, (W, RH) 0.079 K.
TEST(GeneralPairs, TraceOfVapourGivesTheStateBack) {
    const double t = -89.156757860429536, rh = 9.8738676652146982e-07, p = 30.214330547516642;
    const struct {
        int pair, qa, qb;
    } pairs[] = {{WETGAS_PAIR_AH_W, WETGAS_PROP_AH, WETGAS_PROP_W},
                 {WETGAS_PAIR_W_RH, WETGAS_PROP_W, WETGAS_PROP_RH},
                 {WETGAS_PAIR_RH_W, WETGAS_PROP_RH, WETGAS_PROP_W},
                 {WETGAS_PAIR_W_TDB, WETGAS_PROP_W, WETGAS_PROP_TDB}};
    double xw = 0;
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, t, rh, p, WETGAS_PROP_XW, WETGAS_SI, &xw), WETGAS_OK);
    for (const auto& c : pairs) {
        SCOPED_TRACE(c.pair);
        double a = 0, b = 0, t_back = 0, xw_back = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, t, rh, p, c.qa, WETGAS_SI, &a), WETGAS_OK);
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, t, rh, p, c.qb, WETGAS_SI, &b), WETGAS_OK);
        ASSERT_EQ(wetgas_eval(c.pair, a, b, p, WETGAS_PROP_TDB, WETGAS_SI, &t_back), WETGAS_OK);
        ASSERT_EQ(wetgas_eval(c.pair, a, b, p, WETGAS_PROP_XW, WETGAS_SI, &xw_back), WETGAS_OK);
        EXPECT_NEAR(t_back, t, 1e-9);
        EXPECT_NEAR(xw_back, xw, 1e-14 * xw);
    }
}

// One rule for every pair whose search can meet two states across a step of
// the saturation fraction (down by 4e-3 of itself at 50 bar where ice gives
// way to liquid water at 273.16 K, by 9e-10 at 100 degC where Kell's two
// fits meet): the lower dry bulb. Each pair is given the inputs of a state
// just above a step, which a state just below it has too, and must return
// that lower state with the inputs given back. (AH, RH) returned the upper
// state and (W, RH), (RH, TWB), (RH, HM), (RH, SM), (RH, VM), (TDEW, RH),
// (PW, RH) and the RHW pairs with TDEW, W or PW either one.
TEST(GeneralPairs, EveryPairAcrossAStepOfTheSaturationGivesTheLowerState) {
    const double p = 50.0;
    const struct {
        const char* where;
        double t_above, t_step;  // degC: the state given, the step's lower side
    } steps[] = {
        {"triple point", 0.01 + 2e-5, 273.15999999999997 - 273.15},
        {"100 degC", 100.0 + 1e-12, 100.0},
    };
    const int rh_pairs[] = {WETGAS_PAIR_W_RH,  WETGAS_PAIR_RH_W,    WETGAS_PAIR_RH_TWB,
                            WETGAS_PAIR_RH_H,  WETGAS_PAIR_RH_S,    WETGAS_PAIR_RH_V,
                            WETGAS_PAIR_TDEW_RH, WETGAS_PAIR_PW_RH, WETGAS_PAIR_AH_RH};
    const int rhw_pairs[] = {WETGAS_PAIR_RHW_TDEW, WETGAS_PAIR_RHW_W, WETGAS_PAIR_RHW_PW};
    for (const auto& step : steps) {
        std::vector<int> pairs(std::begin(rh_pairs), std::end(rh_pairs));
        // Over liquid water there is no step at the triple point.
        if (step.t_step > 1.0) pairs.insert(pairs.end(), std::begin(rhw_pairs), std::end(rhw_pairs));
        for (const int pair : pairs) {
            SCOPED_TRACE(testing::Message() << step.where << ", pair " << pair);
            int qa = 0, qb = 0;
            ASSERT_EQ(wetgas_pair_inputs(pair, &qa, &qb), WETGAS_OK);
            double a = 0, b = 0, t = 0;
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, step.t_above, 0.5, p, qa, WETGAS_SI, &a), 0);
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, step.t_above, 0.5, p, qb, WETGAS_SI, &b), 0);
            ASSERT_EQ(wetgas_eval(pair, a, b, p, WETGAS_PROP_TDB, WETGAS_SI, &t), WETGAS_OK);
            EXPECT_LE(t, step.t_step);
            EXPECT_GT(t, step.t_step - 0.1);
            for (const auto& [prop, given] : {std::make_pair(qa, a), std::make_pair(qb, b)}) {
                double back = 0;
                ASSERT_EQ(wetgas_eval(pair, a, b, p, prop, WETGAS_SI, &back), WETGAS_OK);
                const bool temperature = prop == WETGAS_PROP_TWB || prop == WETGAS_PROP_TDEW;
                EXPECT_NEAR(back, given, temperature ? 1e-9 : 1e-9 * std::fabs(given)) << prop;
            }
        }
    }
    // The reproducers at 43 and 10 bar: (AH, RH) returned the upper state,
    // +0.021835 degC, for the state below the triple point; (PW, RH) returns
    // the lower one for the state above, as (TDEW, RH) does.
    const struct {
        int pair, qa, qb;
        double t, rh, p, t_returned;
    } reproducers[] = {
        {WETGAS_PAIR_AH_RH, WETGAS_PROP_AH, WETGAS_PROP_RH, -0.020752185048291134, 6.4239e-5, 43.449,
         -0.020752185048291134},
        {WETGAS_PAIR_TDEW_RH, WETGAS_PROP_TDEW, WETGAS_PROP_RH, -0.020752185048291134, 6.4239e-5,
         43.449, -0.020752185048291134},
        {WETGAS_PAIR_PW_RH, WETGAS_PROP_PW, WETGAS_PROP_RH, 0.018224533749400952,
         0.92867826183688063, 10.237188344240536, 0.0082552547524},
    };
    for (const auto& c : reproducers) {
        SCOPED_TRACE(c.pair);
        double a = 0, b = 0, t = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, c.t, c.rh, c.p, c.qa, WETGAS_SI, &a), WETGAS_OK);
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, c.t, c.rh, c.p, c.qb, WETGAS_SI, &b), WETGAS_OK);
        ASSERT_EQ(wetgas_eval(c.pair, a, b, c.p, WETGAS_PROP_TDB, WETGAS_SI, &t), WETGAS_OK);
        EXPECT_NEAR(t, c.t_returned, 1e-9);
    }
}

// The relative humidity over liquid water is the relative humidity at and
// above 0.01 degC and over supercooled water below: 90 % of it at -10 degC
// is about 99 % over ice. Each RHW pair gives that state back, at 1 atm and
// at 50 bar, and so does RHW with RH below 0.01 degC.
TEST(GeneralPairs, RelativeHumidityOverLiquidWater) {
    struct {
        double t, rhw, p, rh_low, rh_high;  // degC, bar, and the RH over ice the state has
    } const cases[] = {
        {-10.0, 0.9, atm, 0.985, 0.995},
        {-35.0, 0.5, atm, 0.70, 0.72},
        {20.0, 0.5, atm, 0.5, 0.5},
        {-39.0, 0.6, 50.0, 0.87, 0.89},
        // Next to the triple point at 50 bar ice holds a little more vapour
        // than supercooled water: RHW above RH.
        {-0.2, 0.8, 50.0, 0.79, 0.8},
        {150.0, 0.7, 50.0, 0.7, 0.7},
    };
    for (const auto& c : cases) {
        double rh = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_RHW_TDB, c.rhw, c.t, c.p, WETGAS_PROP_RH, WETGAS_SI, &rh),
                  WETGAS_OK);
        EXPECT_GE(rh, c.rh_low * (1 - 1e-15)) << c.t;
        EXPECT_LE(rh, c.rh_high * (1 + 1e-15)) << c.t;
        const struct {
            int pair, prop;  // the pair and the output of the state its second input is
        } again[] = {
            {WETGAS_PAIR_RHW_W, WETGAS_PROP_W},     {WETGAS_PAIR_RHW_TDEW, WETGAS_PROP_TDEW},
            {WETGAS_PAIR_RHW_PW, WETGAS_PROP_PW},   {WETGAS_PAIR_RHW_TWB, WETGAS_PROP_TWB},
            {WETGAS_PAIR_RHW_H, WETGAS_PROP_HM},    {WETGAS_PAIR_RHW_S, WETGAS_PROP_SM},
            {WETGAS_PAIR_RHW_V, WETGAS_PROP_VM},    {WETGAS_PAIR_RHW_AH, WETGAS_PROP_AH},
        };
        for (const auto& g : again) {
            double b = 0, t = 0, rhw = 0;
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_RHW_TDB, c.rhw, c.t, c.p, g.prop, WETGAS_SI, &b),
                      WETGAS_OK);
            ASSERT_EQ(wetgas_eval(g.pair, c.rhw, b, c.p, WETGAS_PROP_TDB, WETGAS_SI, &t), WETGAS_OK)
                << g.pair << " at " << c.t;
            EXPECT_NEAR(t, c.t, 1e-9) << g.pair << " at " << c.t;
            ASSERT_EQ(wetgas_eval(g.pair, c.rhw, b, c.p, WETGAS_PROP_RHW, WETGAS_SI, &rhw),
                      WETGAS_OK);
            // RHW divides by a saturation fraction iterated to about 1e-11 of
            // itself at 50 bar.
            EXPECT_NEAR(rhw, c.rhw, (c.p > 10.0 ? 1e-10 : 1e-12) * c.rhw)
                << g.pair << " at " << c.t;
        }
        // With RH: below 0.01 degC their ratio gives the dry bulb; above it
        // they are one quantity and fix no state.
        double t = untouched;
        const int rc = wetgas_eval(WETGAS_PAIR_RH_RHW, rh, c.rhw, c.p, WETGAS_PROP_TDB, WETGAS_SI, &t);
        if (c.t < 0.01) {
            ASSERT_EQ(rc, WETGAS_OK) << c.t;
            // Their ratio is that of two iterated saturation fractions, flat
            // to rounding over up to 2e-9 K at 50 bar.
            EXPECT_NEAR(t, c.t, c.p > 10.0 ? 3e-9 : 1e-9) << c.t;
        } else {
            EXPECT_EQ(rc, WETGAS_OUT_OF_RANGE) << c.t;
            EXPECT_EQ(t, untouched) << c.t;
        }
    }
}

// RHW has no jump at the triple point, so at a fixed W its root in the dry
// bulb may lie between 273.16 K and the double below it, on neither side of
// the search: that RHW is the state at the nearer of the two. RHW values
// 5e-16 of themselves apart, within 8e-15 of that of 0.01 degC (one ulp of
// the dry bulb moves RHW by 4e-15 of itself), each give a state within a
// few ulps of the triple point.
TEST(GeneralPairs, RhwWithItsRootBetweenTheDoublesAtTheTriplePoint) {
    const struct {
        double p, w;  // bar, kg/kg: RHW 0.3 to 0.6 at 0.01 degC
        double within;  // degC; at 20 bar RHW is flat to rounding over 1e-11 K
    } cases[] = {{0.5, 0.002, 4e-13}, {atm, 0.002, 4e-13}, {20.0, 1e-4, 1e-11}};
    for (const auto& c : cases) {
        double rhw0 = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 0.01, c.w, c.p, WETGAS_PROP_RHW, WETGAS_SI, &rhw0),
                  WETGAS_OK);
        for (int k = -16; k <= 16; ++k) {
            SCOPED_TRACE(testing::Message() << c.p << " bar, RHW " << k << " x 5e-16 above");
            const double rhw = rhw0 * (1.0 + k * 5e-16);
            double t = untouched, back = 0;
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_RHW_W, rhw, c.w, c.p, WETGAS_PROP_TDB, WETGAS_SI, &t),
                      WETGAS_OK);
            EXPECT_NEAR(t, 0.01, c.within);
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_RHW_W, rhw, c.w, c.p, WETGAS_PROP_RHW, WETGAS_SI,
                                  &back),
                      WETGAS_OK);
            EXPECT_NEAR(back, rhw, 1e-14 * rhw);
        }
    }
}

// Air saturated at its wet bulb is the lowest state of the wet-bulb line:
// with the RHW of saturation (over ice below 0.01 degC, 1 above) and that
// wet bulb the state is at the wet bulb itself, not a rounding error above.
TEST(GeneralPairs, RhwOfSaturationWithItsWetBulbIsTheSaturatedState) {
    for (const double twb : {-20.0, 20.0, 90.0}) {
        for (const double p : {atm, 50.0}) {
            double rhw = 0, t = 0;
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, twb, 1.0, p, WETGAS_PROP_RHW, WETGAS_SI, &rhw),
                      WETGAS_OK);
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_RHW_TWB, rhw, twb, p, WETGAS_PROP_TDB, WETGAS_SI, &t),
                      WETGAS_OK)
                << twb << " degC, " << p << " bar";
            EXPECT_NEAR(t, twb, 1e-12) << twb << " degC, " << p << " bar";
        }
    }
}

// The saturation fraction over liquid water steps down by 9e-10 of itself
// at 100 degC and 50 bar, where the two fits of the liquid's compressibility
// meet, so at fixed RHW each of these quantities drops just above 100 degC
// and a value of the state at 100 degC is met again some 1e-8 K above it.
// The pairs return the lower state, 100 degC itself.
TEST(GeneralPairs, RhwPairsAtTheCompressibilityStepGiveTheLowerState) {
    const double p = 50.0, t0 = 100.0;
    const struct {
        int pair, prop;
    } pairs[] = {{WETGAS_PAIR_RHW_TWB, WETGAS_PROP_TWB}, {WETGAS_PAIR_RHW_H, WETGAS_PROP_HM},
                 {WETGAS_PAIR_RHW_S, WETGAS_PROP_SM},   {WETGAS_PAIR_RHW_V, WETGAS_PROP_VM},
                 {WETGAS_PAIR_RHW_AH, WETGAS_PROP_AH}};
    for (const auto& g : pairs) {
        double b = 0, b_above = 0, b_higher = 0, t = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_RHW_TDB, 0.5, t0, p, g.prop, WETGAS_SI, &b), WETGAS_OK);
        // The second state: below b just above 100 degC, above it 1e-7 K on.
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_RHW_TDB, 0.5, t0 + 1e-12, p, g.prop, WETGAS_SI, &b_above),
                  WETGAS_OK);
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_RHW_TDB, 0.5, t0 + 1e-7, p, g.prop, WETGAS_SI, &b_higher),
                  WETGAS_OK);
        EXPECT_LT(b_above, b) << g.pair;
        EXPECT_GT(b_higher, b) << g.pair;
        ASSERT_EQ(wetgas_eval(g.pair, 0.5, b, p, WETGAS_PROP_TDB, WETGAS_SI, &t), WETGAS_OK);
        EXPECT_NEAR(t, t0, 1e-12) << g.pair;
    }
}

// The entropy rises from dry air along a wet-bulb line and along an
// isenthalp, and may peak and fall again short of saturation: over ice, and
// near 0 degC at high pressure. Of two states with the same inputs the pair
// gives the lower dry bulb, nearer saturation; the drier one, from which the
// inputs are taken here, is a state with them too, on the same line.
TEST(GeneralPairs, EntropyPairsGiveTheLowerOfTwoStates) {
    struct {
        const char* what;
        int pair;
        double t, rh, p;  // the drier state: degC, fraction, bar
    } const cases[] = {
        {"wet bulb below 0 degC, RH 3 %", WETGAS_PAIR_TWB_S, 5.0, 0.03, atm},
        {"dry air with its wet bulb below 0 degC", WETGAS_PAIR_TWB_S, -10.0, 0.0, atm},
        {"wet bulb of -30 degC at 20 bar", WETGAS_PAIR_TWB_S, -29.5, 0.04, 20.0},
        {"isenthalp at 50 bar short of its maximum at RH 0.9855", WETGAS_PAIR_H_S, 20.0, 0.98,
         50.0},
        {"isenthalp at 10 bar near 0 degC", WETGAS_PAIR_H_S, 0.5, 0.985, 10.0},
    };
    const auto of = [](int pair, double a, double b, double p, int prop) {
        double v = untouched;
        EXPECT_EQ(wetgas_eval(pair, a, b, p, prop, WETGAS_SI, &v), WETGAS_OK) << pair << " " << prop;
        return v;
    };
    for (const auto& c : cases) {
        const bool wet_bulb = c.pair == WETGAS_PAIR_TWB_S;
        const int a_prop = wet_bulb ? WETGAS_PROP_TWB : WETGAS_PROP_HM;
        const double a = of(WETGAS_PAIR_TDB_RH, c.t, c.rh, c.p, a_prop);
        const double s = of(WETGAS_PAIR_TDB_RH, c.t, c.rh, c.p, WETGAS_PROP_SM);
        const double w = of(WETGAS_PAIR_TDB_RH, c.t, c.rh, c.p, WETGAS_PROP_W);
        // The pair's root: cooler and wetter, not beyond saturation, with the
        // inputs (the wet bulb to 1e-9 K, the enthalpy to 1e-12 of itself and
        // the entropy to 1e-12 kJ/(kg K): each solved to a few ulps).
        const double t = of(c.pair, a, s, c.p, WETGAS_PROP_TDB);
        EXPECT_LT(t, c.t - 1e-6) << c.what;
        EXPECT_GT(of(c.pair, a, s, c.p, WETGAS_PROP_W), w) << c.what;
        EXPECT_LE(of(c.pair, a, s, c.p, WETGAS_PROP_RH), 1.0 + 1e-9) << c.what;
        EXPECT_NEAR(of(c.pair, a, s, c.p, a_prop), a, wet_bulb ? 1e-9 : 1e-12 * std::fabs(a))
            << c.what;
        EXPECT_NEAR(of(c.pair, a, s, c.p, WETGAS_PROP_SM), s, 1e-12) << c.what;
        // The other root: the drier state lies on the same wet-bulb line or
        // isenthalp, found there from its own humidity ratio.
        const int along = wet_bulb ? WETGAS_PAIR_W_TWB : WETGAS_PAIR_W_H;
        EXPECT_NEAR(of(along, w, a, c.p, WETGAS_PROP_TDB), c.t, 1e-9) << c.what;
        EXPECT_NEAR(of(along, w, a, c.p, WETGAS_PROP_SM), s, 1e-12) << c.what;
    }
}

}  // namespace
