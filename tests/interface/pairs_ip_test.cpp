// Every input pair fixes a state in IP units and through property names:
// the quantities of a state read in IP, given back through each pair of the
// catalogue with wetgas_eval_str, give the same dry bulb and vapour
// fraction.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "wetgas.h"

namespace {

struct ip_state {
    double tdb_f;  // dry bulb, degF
    double w;      // humidity ratio
    double p_psi;  // total pressure
};

// The catalogue's name of a property in lower case, as a host may pass it.
std::string name_of(int prop) {
    char text[WETGAS_TEXT_SIZE];
    EXPECT_EQ(wetgas_property_name(prop, text, sizeof text, nullptr), WETGAS_OK) << prop;
    std::string name = text;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

double read(int pair, double a, double b, double p, const std::string& name) {
    double out = std::nan("");
    const int rc = wetgas_eval_str(pair, a, b, p, name.c_str(), WETGAS_IP, &out);
    EXPECT_EQ(rc, 0) << "pair " << pair << " " << name;
    return out;
}

TEST(PairsInIpUnits, EveryPairGivesTheStateBackThroughNames) {
    const ip_state states[] = {
        {86.0, 0.0105, 14.696}, {32.5, 0.002, 14.696}, {-4.0, 0.0004, 11.6},
        {140.0, 0.05, 29.4},    {212.0, 0.2, 20.0},
    };
    int pairs = 0;
    ASSERT_EQ(wetgas_pair_count(&pairs), WETGAS_OK);
    for (const auto& s : states) {
        const double p = s.p_psi;
        const double tdb = read(WETGAS_PAIR_TDB_W, s.tdb_f, s.w, p, " tdb ");
        const double xw = read(WETGAS_PAIR_TDB_W, s.tdb_f, s.w, p, "xw");
        for (int pair = 0; pair < pairs; ++pair) {
            int in[2] = {-1, -1};
            ASSERT_EQ(wetgas_pair_inputs(pair, &in[0], &in[1]), WETGAS_OK);
            const double a = read(WETGAS_PAIR_TDB_W, s.tdb_f, s.w, p, name_of(in[0]));
            const double b = read(WETGAS_PAIR_TDB_W, s.tdb_f, s.w, p, name_of(in[1]));
            const std::string where = "state " + std::to_string(s.tdb_f) + " F, pair " +
                                      std::to_string(pair);
            if ((in[0] == WETGAS_PROP_RH && in[1] == WETGAS_PROP_RHW && a == b)) {
                // From 0.01 degC up the two are one quantity: no state.
                double out = 0;
                EXPECT_EQ(wetgas_eval_str(pair, a, b, p, "TDB", WETGAS_IP, &out), 4) << where;
                continue;
            }
            // Solver tolerances: 1e-8 K on temperatures, 1e-9 absolute or
            // 1e-8 relative on vapour fractions, amplified by the slope of
            // the given quantity; a wet bulb near saturation amplifies most.
            EXPECT_NEAR(read(pair, a, b, p, " TDB "), tdb, 2e-5) << where;
            EXPECT_NEAR(read(pair, a, b, p, "Xw"), xw, 1e-8 + 1e-6 * xw) << where;
        }
    }
}

}  // namespace
