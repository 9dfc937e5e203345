// A setter that minimizes a squared residual must not pass off the nearest
// state it found as the state asked for: where no temperature in the range
// gives the value, the call fails as out of range and writes nothing.
#include <gtest/gtest.h>

#include "wetgas.h"

namespace {

struct unreachable_case {
    int pair;
    double a, b;  // SI inputs at 1.01325 bar
    const char* why;
};

TEST(UnreachableValues, MinimizingSettersReportNoStateInsteadOfTheNearestOne) {
    const unreachable_case cases[] = {
        {WETGAS_PAIR_W_S, 0.0, 1e9, "dry air never has this entropy; the search ends near 372 C"},
        {WETGAS_PAIR_W_S, 0.01, -1e3, "entropy far below the lowest in the range"},
        {WETGAS_PAIR_W_H, 0.01, -500.0, "enthalpy below the coldest state"},
        {WETGAS_PAIR_W_V, 0.01, 0.01, "volume far below the coldest state"},
        {WETGAS_PAIR_W_RH, 0.01, 1e-9, "relative humidity no temperature reaches"},
    };
    for (const auto& c : cases) {
        double out = -1.0;
        EXPECT_EQ(wetgas_eval(c.pair, c.a, c.b, 1.01325, WETGAS_PROP_TDB, WETGAS_SI, &out), 4)
            << c.why;
        EXPECT_EQ(out, -1.0) << c.why;
    }
}

TEST(UnreachableValues, ReachableValuesStillFixTheirState) {
    // The same setters given the values of a real state find it again.
    double h = 0, s = 0, v = 0, rh = 0;
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.008, 1.01325, WETGAS_PROP_HM, 0, &h), 0);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.008, 1.01325, WETGAS_PROP_SM, 0, &s), 0);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.008, 1.01325, WETGAS_PROP_VM, 0, &v), 0);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.008, 1.01325, WETGAS_PROP_RH, 0, &rh), 0);
    const struct {
        int pair;
        double b;
    } cases[] = {{WETGAS_PAIR_W_H, h}, {WETGAS_PAIR_W_S, s}, {WETGAS_PAIR_W_V, v},
                 {WETGAS_PAIR_W_RH, rh}};
    for (const auto& c : cases) {
        double t = 0;
        ASSERT_EQ(wetgas_eval(c.pair, 0.008, c.b, 1.01325, WETGAS_PROP_TDB, 0, &t), 0) << c.pair;
        EXPECT_NEAR(t, 25.0, 1e-6) << c.pair << ": minimizer tolerance 1e-8 K, slope near 1";
    }
}

}  // namespace
