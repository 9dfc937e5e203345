// Every input pair fixes a state in IP units and through property names:
// the quantities of a state read in IP, given back through each pair with
// wetgas_eval_str, give the same dry bulb and vapour fraction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "wetgas.h"

namespace {

struct ip_state {
    double tdb_f;  // dry bulb, degF
    double w;      // humidity ratio
    double p_psi;  // total pressure
};

double read(int pair, double a, double b, double p, const char* name) {
    double out = std::nan("");
    const int rc = wetgas_eval_str(pair, a, b, p, name, WETGAS_IP, &out);
    EXPECT_EQ(rc, 0) << "pair " << pair << " " << name;
    return out;
}

TEST(PairsInIpUnits, EveryPairGivesTheStateBackThroughNames) {
    const ip_state states[] = {
        {86.0, 0.0105, 14.696}, {32.5, 0.002, 14.696}, {-4.0, 0.0004, 11.6},
        {140.0, 0.05, 29.4},    {212.0, 0.2, 20.0},
    };
    for (const auto& s : states) {
        const double p = s.p_psi;
        const double tdb = read(2, s.tdb_f, s.w, p, "tdb");
        const double xw = read(2, s.tdb_f, s.w, p, "xw");
        const double twb = read(2, s.tdb_f, s.w, p, "twb");
        const double tdew = read(2, s.tdb_f, s.w, p, "tdew");
        const double rh = read(2, s.tdb_f, s.w, p, "rh");
        const double h = read(2, s.tdb_f, s.w, p, "hm");
        const double sm = read(2, s.tdb_f, s.w, p, "sm");
        const double v = read(2, s.tdb_f, s.w, p, "vm");
        const double w = s.w;
        const struct {
            int pair;
            double a, b;
        } pairs[] = {
            {0, tdb, twb}, {1, tdb, rh},  {2, tdb, w},  {3, tdb, h},  {4, tdb, sm},
            {5, tdb, v},   {6, tdb, tdew}, {7, w, twb}, {8, w, tdb},  {9, w, rh},
            {10, w, h},    {11, w, sm},   {12, w, v},   {13, rh, twb}, {14, rh, tdb},
            {15, rh, w},   {16, rh, h},   {17, rh, sm}, {18, rh, v},
        };
        for (const auto& c : pairs) {
            const std::string where = "state " + std::to_string(s.tdb_f) + " F, pair " +
                                      std::to_string(c.pair);
            // Solver tolerances: 1e-8 K on temperatures, 1e-9 absolute or
            // 1e-8 relative on vapour fractions, amplified by the slope of
            // the given quantity; a wet bulb near saturation amplifies most.
            EXPECT_NEAR(read(c.pair, c.a, c.b, p, " TDB "), tdb, 2e-5) << where;
            EXPECT_NEAR(read(c.pair, c.a, c.b, p, "Xw"), xw, 1e-8 + 1e-6 * xw) << where;
        }
    }
}

}  // namespace
