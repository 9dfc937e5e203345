// Calls that once answered NaN, an infinity or a meaningless number with
// result 0, found by fuzzing the exported functions, with the result code
// each must give now. A result 0 must come with a finite answer; any other
// leaves the output as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "caller_fp_environment.hpp"
#include "wetgas.h"

namespace {

constexpr double untouched = -12345.678;
constexpr double t_min_c = -99.99999999999997;  // 173.15 K in degC

struct call_case {
    int pair;
    double a;
    double b;
    double p;
    int prop;
    int units;
    int result;
    const char* why;
};

TEST(Regression, CallsGiveTheirResultCodes) {
    const call_case cases[] = {
        // No gas-phase root of the virial equation far beyond saturation: the
        // mixture iteration ended on a negative volume, SM was NaN and VM, HM
        // finite but meaningless.
        {WETGAS_PAIR_TDB_W, t_min_c, 1.0, 1.01325, WETGAS_PROP_SM, 0, 4, "SM, W 1 at 1 atm"},
        {WETGAS_PAIR_TDB_W, t_min_c, 1.0, 1.01325, WETGAS_PROP_HM, 0, 4, "HM, W 1 at 1 atm"},
        {WETGAS_PAIR_TDB_W, t_min_c, 1.0, 1.01325, WETGAS_PROP_VM, 0, 4, "VM, W 1 at 1 atm"},
        {WETGAS_PAIR_TDB_W, t_min_c, 1.0, 1.01325, WETGAS_PROP_RHO, 0, 4, "RHO, W 1 at 1 atm"},
        {WETGAS_PAIR_TDB_W, t_min_c, 1.0, 1.01325, WETGAS_PROP_SCM, 0, 4, "SCM, W 1 at 1 atm"},
        {WETGAS_PAIR_TDB_W, t_min_c, 0.1, 10.0, WETGAS_PROP_SM, 0, 4, "SM, W 0.1 at 10 bar"},
        {WETGAS_PAIR_TDB_W, t_min_c, 0.1, 10.0, WETGAS_PROP_HM, 0, 4, "HM, W 0.1 at 10 bar"},
        {WETGAS_PAIR_TDB_W, t_min_c, 1.0, 1.01325, WETGAS_PROP_W, 0, 0, "W needs no volume"},
        {WETGAS_PAIR_TDB_W, t_min_c, 1.0, 1.01325, WETGAS_PROP_HA, 0, 0, "dry air is a gas there"},
        {WETGAS_PAIR_TDB_W, t_min_c, 0.001, 50.0, WETGAS_PROP_SM, 0, 0, "still a gas at 50 bar"},
        {WETGAS_PAIR_TDB_W, 0.0, 10.0, 1.01325, WETGAS_PROP_HM, 0, 0, "W 10 at 0 degC is a gas"},

        // Zero pressure: the volume is infinite, and SA, SM, CPA, PRA and SCM
        // were NaN, VA, VM and DAW infinite.
        {WETGAS_PAIR_W_TDB, 0.0, 0.0, 0.0, WETGAS_PROP_DAW, 0, 4, "DAW at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_VA, 0, 4, "VA at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_SA, 0, 4, "SA at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_SM, 0, 4, "SM at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_CPA, 0, 4, "CPA at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_CPM, 0, 4, "CPM at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_PRA, 0, 4, "PRA at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_SCM, 0, 4, "SCM at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 4.9e-324, WETGAS_PROP_SM, 0, 4, "SM at a subnormal p"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_MUA, 0, 0, "dilute-gas viscosity at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_HA, 0, 0, "ideal-gas HA at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_HM, 0, 0, "ideal-gas HM at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_RH, 0, 0, "RH at p = 0"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 0.0, WETGAS_PROP_HW, 0, 0, "condensed water at p = 0"},

        // Pressures so small that the volume is finite but its slope, or a
        // unit conversion, overflows.
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 1e-295, WETGAS_PROP_CPA, 0, 4, "CPA: dv/dT NaN"},
        {WETGAS_PAIR_TDB_W, 20.0, 0.01, 1e-295, WETGAS_PROP_VA, 0, 0, "VA: huge but finite"},
        // (Found with W = -4.9e-324, which is refused now like any W < 0.)
        {WETGAS_PAIR_TDB_W, 2.2204460492503131e-16, 0.0, 2.2250738585072014e-308,
         WETGAS_PROP_DAW, 1, 4, "DAW overflows in ft2/h"},
        {WETGAS_PAIR_TDB_W, 2.2204460492503131e-16, 0.0, 2.2250738585072014e-308,
         WETGAS_PROP_DAW, 0, 0, "the same DAW in m2/s"},

        // Supercooled liquid water near -61 degC: the density fit is negative
        // between its pole at 211.41 K and 212.83 K, and MUW, KW, PRW were NaN.
        {WETGAS_PAIR_RH_H, 32808.400000000023, 701.60000000000036, 0.93513654485231668,
         WETGAS_PROP_KW, 0, 4, "KW of the state found at -60.36 degC"},
        {WETGAS_PAIR_TDB_W, -61.0, 0.0, 1.01325, WETGAS_PROP_MUW, 0, 4, "MUW at -61 degC"},
        {WETGAS_PAIR_TDB_W, -61.0, 0.0, 1.01325, WETGAS_PROP_KW, 0, 4, "KW at -61 degC"},
        {WETGAS_PAIR_TDB_W, -61.0, 0.0, 1.01325, WETGAS_PROP_PRW, 0, 4, "PRW at -61 degC"},
        // KW of 3083 W/(m K) at -60 degC was answered: liquid water is now
        // refused below -40 degC, the limit of supercooled water; -40 degC
        // and -40 degF themselves answer.
        {WETGAS_PAIR_TDB_W, -60.0, 0.0, 1.01325, WETGAS_PROP_KW, 0, 4, "KW at -60 degC"},
        {WETGAS_PAIR_TDB_W, -60.0, 0.0, 1.01325, WETGAS_PROP_MUW, 0, 4, "MUW at -60 degC"},
        {WETGAS_PAIR_TDB_W, -40.000001, 0.0, 1.01325, WETGAS_PROP_CPW, 0, 4, "CPW below -40 degC"},
        {WETGAS_PAIR_TDB_W, -40.0, 0.0, 1.01325, WETGAS_PROP_CPW, 0, 0, "CPW at -40 degC"},
        {WETGAS_PAIR_TDB_W, -40.0, 0.0, 1.01325, WETGAS_PROP_MUW, 0, 0, "MUW at -40 degC"},
        {WETGAS_PAIR_TDB_W, -40.0, 0.0, 14.696, WETGAS_PROP_KW, 1, 0, "KW at -40 degF"},
        {WETGAS_PAIR_TDB_W, -40.0, 0.0, 14.696, WETGAS_PROP_PRW, 1, 0, "PRW at -40 degF"},
        {WETGAS_PAIR_TDB_W, -40.0, 0.0, 14.696, WETGAS_PROP_RHW, 1, 0, "RHW at -40 degF"},
        {WETGAS_PAIR_TDB_W, 0.0, 0.0, 1.01325, WETGAS_PROP_KW, 0, 0, "KW at 0 degC"},
        {WETGAS_PAIR_TDB_W, -61.0, 0.0, 1.01325, WETGAS_PROP_VW, 0, 0, "ice volume at -61 degC"},
    };
    for (const call_case& c : cases) {
        SCOPED_TRACE(c.why);
        double out = untouched;
        const int rc = wetgas_eval(c.pair, c.a, c.b, c.p, c.prop, c.units, &out);
        EXPECT_EQ(rc, c.result);
        if (rc == 0) {
            EXPECT_TRUE(std::isfinite(out)) << out;
        } else {
            EXPECT_EQ(out, untouched);
        }
    }
}

// The range check accepts p = -0.0 and the state cache takes it for +0.0, so
// the two must give the same answers: HA and HM were the ideal-gas values at
// +0.0 but failed at -0.0 (an infinite volume of negative sign), and which
// one a call got depended on which zero had been cached first. The batch
// call fixes each row afresh, without the cache.
TEST(Regression, NegativeZeroPressureAnswersAsPositiveZero) {
    constexpr int m = WETGAS_PROPERTY_COUNT;
    int props[m];
    for (int j = 0; j < m; ++j) props[j] = j;
    for (const double t : {-50.0, 1.0, 20.0, 150.0}) {
        SCOPED_TRACE(t);
        const double a[2] = {t, t};
        const double b[2] = {0.01, 0.01};
        const double p[2] = {0.0, -0.0};
        double out[2 * m];
        int codes[2 * m];
        ASSERT_EQ(wetgas_eval_batch(WETGAS_PAIR_TDB_W, 2, a, b, p, m, props, 0, 1, out, codes), 0);
        for (int j = 0; j < m; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(codes[m + j], codes[j]);
            if (codes[j] == 0 && codes[m + j] == 0) {
                EXPECT_EQ(out[m + j], out[j]);  // compares +0 and -0 equal, as the cache does
            }
        }
    }
}

// A null property name was refused before anything reset MXCSR, so the
// caller's rounding mode and flush-to-zero setting survived that one call.
TEST(Regression, NullNameLeavesTheDefaultFloatingPointEnvironment) {
    double out = untouched;
    caller_fp::enter(caller_fp::hostile);
    const int rc = wetgas_eval_str(WETGAS_PAIR_TDB_W, 20.0, 0.01, 1.01325, nullptr, 0, &out);
    const bool left_default = caller_fp::is_default();
    caller_fp::leave();
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(left_default);
    EXPECT_EQ(out, untouched);
}

}  // namespace
