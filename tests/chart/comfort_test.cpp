// The comfort model against the standard's published values: the
// predicted mean vote and percentage dissatisfied against the examples of
// ISO 7730.
#include "chart/comfort.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hyx {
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

}  // namespace
}  // namespace hyx
