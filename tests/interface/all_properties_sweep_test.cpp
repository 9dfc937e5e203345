// Every property code of a grid of states, in both unit systems, through the
// C interface: each answer is finite, and a property fails only with the
// result code its definition allows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "wetgas.h"

namespace {

constexpr int property_count = WETGAS_PROPERTY_COUNT;

// Result codes a property may give for a state that was fixed. Every other
// property must answer.
std::set<int> allowed_failures(int prop) {
    switch (prop) {
        // The wet bulb may lie outside the range (dry air at its lower end),
        // or its search run out of evaluations.
        case WETGAS_PROP_TWB:
        case WETGAS_PROP_PWET:
            return {WETGAS_OUT_OF_RANGE, WETGAS_FAILURE};
        // A frost point below 173.15 K (dry air among them) is no dew point
        // of the range.
        case WETGAS_PROP_TDEW:
        case WETGAS_PROP_PDEW:
            return {WETGAS_OUT_OF_RANGE};
        // Properties of liquid water: below the lower end of their
        // correlations (liquid_floor) they refuse.
        case WETGAS_PROP_CPW:
        case WETGAS_PROP_MUW:
        case WETGAS_PROP_KW:
        case WETGAS_PROP_PRW:
        case WETGAS_PROP_RHW:
            return {WETGAS_OUT_OF_RANGE};
        default:
            return {};
    }
}

// The lowest temperature, K, at which a property of liquid water answers:
// -40 degC as the interface converts it (233.14999999999998 K), the limit of
// supercooled water; 0 for the other properties.
double liquid_floor(int prop) {
    switch (prop) {
        case WETGAS_PROP_CPW:
        case WETGAS_PROP_MUW:
        case WETGAS_PROP_KW:
        case WETGAS_PROP_PRW:
        case WETGAS_PROP_RHW: return -40.0 + 273.15;
        default: return 0;
    }
}

struct grid {
    int units;
    const char* name;
    double temperatures[10];  // degC or degF
    double pressures[4];     // bar or psi
};

// Humidity ratios of the grid at one temperature and pressure: dry air and
// fractions of saturation where the vapour can condense; where the
// saturation pressure reaches the total pressure any humidity is
// unsaturated, up to pure vapour (1e300 gives xw = 1 exactly). Supersaturated
// states, which the dry-bulb and humidity-ratio pair accepts, are left out:
// the virial equation has no gas root there.
std::vector<double> humidity_ratios(double t, double p, int units) {
    double pws = 0, ws = 0;
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, t, 0.0, p, WETGAS_PROP_PWS, units, &pws), WETGAS_OK);
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, t, 0.0, p, WETGAS_PROP_WS, units, &ws), WETGAS_OK);
    if (pws >= p) return {0.0, 0.001, 0.1, 1.0, 1e6, 1e300};
    return {0.0, 0.1 * ws, 0.5 * ws, ws};
}

TEST(AllProperties, SweepAnswersOrFailsAsDocumented) {
    const grid grids[] = {
        // -99.99999999999997 degC is exactly the lowest accepted 173.15 K;
        // -61.5 degC and -78.7 degF (211.65 K) lie where the liquid density
        // fit is negative.
        {WETGAS_SI,
         "SI",
         {-99.99999999999997, -61.5, -40.0, 0.0, 0.01, 25.0, 60.0, 100.0, 200.0, 372.0},
         {0.001, 1.01325, 10.0, 49.99}},
        {WETGAS_IP,
         "IP",
         {-147.0, -78.7, -40.0, 32.0, 32.1, 77.0, 140.0, 212.0, 392.0, 701.5},
         {0.015, 14.696, 145.0, 725.0}},
    };
    const double untouched = -12345.0;

    int requests = 0, answered = 0;
    for (const auto& g : grids) {
        for (double t : g.temperatures) {
            for (double p : g.pressures) {
                for (double w : humidity_ratios(t, p, g.units)) {
                    double tdb = untouched;
                    const int fixed =
                        wetgas_eval(WETGAS_PAIR_TDB_W, t, w, p, WETGAS_PROP_TDB, g.units, &tdb);
                    ASSERT_EQ(fixed, WETGAS_OK)
                        << g.name << " state " << t << ", " << w << ", " << p;
                    for (int prop = 0; prop < property_count; ++prop) {
                        double out = untouched;
                        const int rc = wetgas_eval(WETGAS_PAIR_TDB_W, t, w, p, prop, g.units, &out);
                        std::ostringstream where;
                        where << g.name << " property " << prop << " at " << t << ", W " << w
                              << ", p " << p;
                        ++requests;
                        const double T = g.units ? (t - 32) / 1.8 + 273.15 : t + 273.15;
                        if (liquid_floor(prop) > 0) {
                            EXPECT_EQ(rc == WETGAS_OUT_OF_RANGE, T < liquid_floor(prop))
                                << where.str() << ": result " << rc;
                        }
                        if (rc == WETGAS_OK) {
                            EXPECT_TRUE(std::isfinite(out)) << where.str() << ": " << out;
                            ++answered;
                        } else {
                            EXPECT_EQ(allowed_failures(prop).count(rc), 1u)
                                << where.str() << ": result " << rc;
                            EXPECT_EQ(out, untouched) << where.str() << ": output written";
                        }
                    }
                }
            }
        }
    }
    // Failures are the exception: all but a few properties of a few states answer.
    EXPECT_GT(answered, requests * 95 / 100);
}

}  // namespace
