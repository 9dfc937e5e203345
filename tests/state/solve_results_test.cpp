// Results of the strategies where their searches meet states that cannot
// exist: a root of the wet-bulb balance that is not the state's wet bulb, a
// root thrown away for a gas-volume test at the far end of the final
// interval, a dew point at the bottom of the temperature range, a minimum
// without a gas-phase volume. Each input either fixes a state that has the
// given value, read back through the same interface, or fails with result 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/mixture.hpp"
#include "solvers/brent_solver.hpp"
#include "wetgas.h"

namespace {

using namespace wetgas::core;

struct result_case {
    const char* what;
    int pair;
    double a, b, p;  // SI: degC, bar, kg/kg, kJ/kg
    int rc;          // expected result
    int prop;        // the given quantity b, read back when rc is 0
    double tol;      // on the value read back; reason at the row
};

void check(const result_case& c) {
    SCOPED_TRACE(c.what);
    double xw = -1;
    const int rc = wetgas_eval(c.pair, c.a, c.b, c.p, WETGAS_PROP_XW, WETGAS_SI, &xw);
    ASSERT_EQ(rc, c.rc) << "xw " << xw;
    if (rc != WETGAS_OK) return;
    double back = 0;
    ASSERT_EQ(wetgas_eval(c.pair, c.a, c.b, c.p, c.prop, WETGAS_SI, &back), WETGAS_OK);
    EXPECT_NEAR(back, c.b, c.tol) << "xw " << xw;
    // A state has its gas-phase volume, and with it HM.
    EXPECT_EQ(wetgas_eval(c.pair, c.a, c.b, c.p, WETGAS_PROP_HM, WETGAS_SI, &back), WETGAS_OK);
}

// Wet bulb given with the dry bulb: a vapour fraction where the balance
// closes but whose own wet bulb is another temperature, or none, is no state
// with the given wet bulb. Beyond the boiling point at p (twb 99.999 degC at
// 1 atm, 150 degC at 1 atm) no air is saturated at twb; at 372 degC and 50
// bar the root is nearly pure vapour with a wet bulb of 263.6 degC; at -98.8
// degC it holds 1e7 times the saturation vapour fraction and has no wet
// bulb. Saturated states and ordinary ones stay as they are.
TEST(SetterResults, WetBulbRootsAreStatesWithThatWetBulb) {
    const result_case cases[] = {
        {"372 degC, twb = T, 50 bar", 0, 372.0, 372.0, 50.0, WETGAS_OUT_OF_RANGE, 0, 0},
        {"200 degC, twb 150 degC, 1 atm", 0, 200.0, 150.0, 1.01325, WETGAS_OUT_OF_RANGE, 0, 0},
        {"100 degC, twb 99.999 degC, 1 atm", 0, 100.0, 99.999, 1.01325, WETGAS_OUT_OF_RANGE, 0, 0},
        {"-98.8 degC, far beyond saturation", 0, -98.848264, -99.863829, 3.697017,
         WETGAS_OUT_OF_RANGE, 0, 0},
        // The wet-bulb search stops at 1e-8 K; the setter's xw at 1e-9,
        // about 1e-6 K of wet bulb at these states.
        {"30 degC, twb 20 degC, 1 atm", 0, 30.0, 20.0, 1.01325, WETGAS_OK, WETGAS_PROP_TWB, 2e-6},
        {"saturated, 60 degC, 1 atm", 0, 60.0, 60.0, 1.01325, WETGAS_OK, WETGAS_PROP_TWB, 2e-6},
        {"saturated, -40 degC, 20 bar", 0, -40.0, -40.0, 20.0, WETGAS_OK, WETGAS_PROP_TWB, 2e-6},
    };
    for (const auto& c : cases) check(c);
}

// Brent's method can stop on |f| <= ftol with the whole of a wide interval
// left; the root stands there, even where the far end of that interval has
// no gas volume (towards pure vapour at 50 bar, or at -60 degC), and is
// closed to a few ulps.
TEST(SetterResults, RootsOnTheirResidualAreKept) {
    {
        SCOPED_TRACE("20 degC, h = 9.707 kJ/kg, 50 bar");
        const double given = 9.7071910875116263;
        double xw = -1, h = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_H, 20.0, given, 50.0, WETGAS_PROP_XW, WETGAS_SI, &xw),
                  WETGAS_OK);
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_H, 20.0, given, 50.0, WETGAS_PROP_HM, WETGAS_SI, &h),
                  WETGAS_OK);
        // A trace of vapour, its enthalpy the given one to rounding.
        EXPECT_GT(xw, 0.0);
        EXPECT_LT(xw, 1e-3);
        EXPECT_NEAR(h, given, 4e-15);
    }
    {
        // The wet bulb of a nearly dry state at -60 degC: the balance at the
        // given wet bulb holds to rounding.
        SCOPED_TRACE("-60 degC, twb -60.0188 degC, 1 atm");
        const double twb = -60.018774829407931;
        double xw = -1;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_TWB, -60.0, twb, 1.01325, WETGAS_PROP_XW, WETGAS_SI,
                              &xw),
                  WETGAS_OK);
        EXPECT_NEAR(xw, 1.07472e-9, 1e-14);
        // The state's own wet bulb is the one given (the wet-bulb search's
        // step tolerance, 1e-8 K).
        double back = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_TWB, -60.0, twb, 1.01325, WETGAS_PROP_TWB, WETGAS_SI,
                              &back),
                  WETGAS_OK);
        EXPECT_NEAR(back, twb, 1e-8);
    }
    // Where Brent converges on the width of its interval across the loss of
    // the gas volume (0.5 degC, 20 bar: the residuals jump sign near xw
    // 0.58), that is no root and the state is found from dry air.
    for (const int prop : {WETGAS_PROP_TWB, WETGAS_PROP_HM}) {
        SCOPED_TRACE(prop);
        double value = 0, xw = -1;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 0.5, 1e-4, 20.0, prop, WETGAS_SI, &value),
                  WETGAS_OK);
        const int pair = prop == WETGAS_PROP_TWB ? WETGAS_PAIR_TDB_TWB : WETGAS_PAIR_TDB_H;
        ASSERT_EQ(wetgas_eval(pair, 0.5, value, 20.0, WETGAS_PROP_XW, WETGAS_SI, &xw), WETGAS_OK);
        EXPECT_GT(xw, 2e-5);
        EXPECT_LT(xw, 3e-4);
    }
}

// Humidity ratio with enthalpy at 21.6 bar: the squared residual reaches 0
// at -5.4 degC with xw = 0.553, where the mixture has no gas-phase volume
// (its HM, SM and VM cannot be read); that is no state. W 3.19 with a wet
// bulb of 131.04 degC at 3.47 bar balances at -80.8 degC without a gas
// volume too, but the state at 26.27 degC, above the loss of the gas
// volume, has that wet bulb and is found. Ordinary states are found and
// have the given value, to the setter's root tolerance (1e-7 |h| + 1e-6
// kJ/kg for an enthalpy; for a wet bulb the minimizer's 1e-8 K times a
// hundred).
TEST(SetterResults, MinimaWithoutAGasVolumeAreNoStates) {
    const result_case cases[] = {
        {"W 0.77, h 46.8 kJ/kg, 21.6 bar", 10, 0.77011882, 46.789277, 21.625136,
         WETGAS_OUT_OF_RANGE, 0, 0},
        // Humidity ratio with wet bulb: W 0.5 balances a 10 degC wet bulb at
        // -98.2 degC, 2e7 times saturation, without a gas volume.
        {"W 0.5, twb 10 degC, 1 atm", 7, 0.5, 10.0, 1.01325, WETGAS_OUT_OF_RANGE, 0, 0},
        {"W 3.19, twb 131.04 degC, 3.47 bar", 7, 3.1892420731598428, 131.04196135933637,
         3.4741421392668017, WETGAS_OK, WETGAS_PROP_TWB, 1e-6},
        {"W 0.01, h 50 kJ/kg, 1 atm", 10, 0.01, 50.0, 1.01325, WETGAS_OK, WETGAS_PROP_HM, 6e-6},
        {"W 0.001, h 337.3 kJ/kg, 1 atm", 10, 0.001, 337.3, 1.01325, WETGAS_OK, WETGAS_PROP_HM,
         4e-5},
    };
    for (const auto& c : cases) check(c);
}

// Dew point given with the dry bulb, near the bottom of the range at 0.01
// bar: the state is air saturated at that frost point, and has it as its
// dew point. A frost point just below the triple point at 41.8 bar (where
// ice holds more vapour than water just above 273.16 K) is a state too,
// its dry bulb below both: its own dew point is the frost point.
TEST(SetterResults, DewPointsNearTheRangeBottom) {
    const result_case cases[] = {
        {"-99.95 degC at 0.01 bar", 6, 20.0, -99.95, 0.01, WETGAS_OK, WETGAS_PROP_TDEW, 1e-9},
        {"-99.99 degC at 0.01 bar", 6, 20.0, -99.99, 0.01, WETGAS_OK, WETGAS_PROP_TDEW, 1e-9},
        {"just below the triple point", 6, -62.181295656634575, -0.013382042793068649,
         41.788406228203819, WETGAS_OK, WETGAS_PROP_TDEW, 1e-9},
    };
    for (const auto& c : cases) check(c);
}

// The dew point of a humidity ratio read as TDEW: where W lies above
// saturation at 173.15 K the frost point is where saturation meets W, also
// within 0.1 K of the end; below it there is none in the range (result 4),
// whatever the air temperature, and the wet bulb is then still found.
TEST(SetterResults, DewPointOfHumidityRatiosNearTheRangeBottom) {
    struct dew_case {
        double t, W, p;  // degC, kg/kg, bar
        bool at_end;
    } cases[] = {
        {20.0, 8.85e-7, 0.01, false},
        {20.0, 1e-12, 0.01, true},
        {-99.8, 1e-12, 0.01, true},
        {-99.8, 8.5e-7, 0.01, true},  // saturation at 173.15 K is 8.740e-7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " degC, W = " << c.W << ", " << c.p << " bar");
        double tdew = 0, twb = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, c.t, c.W, c.p, WETGAS_PROP_TWB, WETGAS_SI, &twb),
                  WETGAS_OK);
        EXPECT_LE(twb, c.t);
        const double p = c.p * 1e5;
        double ws = mixture(173.15, p).saturation().ws;
        const int rc = wetgas_eval(WETGAS_PAIR_TDB_W, c.t, c.W, c.p, WETGAS_PROP_TDEW, WETGAS_SI, &tdew);
        if (c.at_end) {
            EXPECT_EQ(rc, WETGAS_OUT_OF_RANGE);
            EXPECT_GT(ws, c.W);
            continue;
        }
        ASSERT_EQ(rc, WETGAS_OK);
        EXPECT_GE(twb, tdew);
        const double T = tdew + 273.15;
        EXPECT_LT(ws, c.W);
        // Saturation at the frost point is the state's W: the W given to
        // 1e-9 of itself (the conversion to a mole fraction through mass
        // fractions loses 1e-16 absolute, 1e-10 of these W).
        ws = mixture(T, p).saturation().ws;
        EXPECT_NEAR(ws, c.W, 1e-9 * c.W);
    }
}

}  // namespace
