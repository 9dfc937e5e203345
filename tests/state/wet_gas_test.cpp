// The state record: range checks with their messages, NaN handling, the
// dispatch, and the humidity-ratio setter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "interface/catalog.hpp"
#include "state/strategy.hpp"
#include "state/wet_gas.hpp"


namespace {

// The reason the dry bulb with a humidity ratio refuses (t, w, p) with;
// none when it takes them.
wetgas::core::reason failure_of(double t, double w, double p) {
    const wetgas::core::strategy how =
        wetgas::core::strategy{wetgas::core::solve::dry_bulb_content}.given(wetgas::core::humidity_ratio_content);
    try {
        wetgas::core::fix_state(how, t, w, p);
    } catch (const wetgas::core::failure& e) {
        return e.why();
    }
    return WETGAS_REASON_NONE;
}

struct tdry_w_case {
    double t, w, p;
    wetgas::core::reason why;  // none when the state is accepted
};

TEST(AtTdryW, RangeChecksInOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const tdry_w_case cases[] = {
        {173.15, 0.01, 101325.0, WETGAS_REASON_NONE},
        {645.15, 0.01, 101325.0, WETGAS_REASON_NONE},
        {173.14999999999998, 0.01, 101325.0, WETGAS_REASON_T_RANGE},
        {645.1500000000001, 0.01, 101325.0, WETGAS_REASON_T_RANGE},
        {300.0, 0.01, 0.0, WETGAS_REASON_NONE},
        {300.0, 0.01, 5000000.0, WETGAS_REASON_NONE},
        {300.0, 0.01, 5000000.000000001, WETGAS_REASON_P_RANGE},
        {700.0, 0.01, 6e6, WETGAS_REASON_P_RANGE},  // the pressure, every strategy's, first
        {300.0, -0.001, 101325.0, WETGAS_REASON_W_RANGE},
        {300.0, -1e16, 101325.0, WETGAS_REASON_W_RANGE},  // would round to xw = 1
        {300.0, -4.9406564584124654e-324, 101325.0, WETGAS_REASON_W_RANGE},
        {700.0, -0.001, 101325.0, WETGAS_REASON_T_RANGE},  // temperature before W
        {300.0, 1e300, 101325.0, WETGAS_REASON_NONE},
        // Refused by the frame before any range check.
        {nan, 0.01, 101325.0, WETGAS_REASON_NOT_FINITE},
        {300.0, 0.01, nan, WETGAS_REASON_NOT_FINITE},
        {300.0, nan, 101325.0, WETGAS_REASON_NOT_FINITE},
        {-inf, 0.01, 101325.0, WETGAS_REASON_NOT_FINITE},
        {300.0, 0.01, inf, WETGAS_REASON_NOT_FINITE},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of(c.t, c.w, c.p), c.why) << c.t;
}

TEST(AtTdryW, MoleFractionOfHumidityRatio) {
    struct {
        double w, xw;
        const char* why;
    } cases[] = {
        {0.01, 0.01582333716199329, "W/(W + Mw/Ma), correctly rounded"},
        {0.0, 0.0, "dry air exactly"},
        {1.0, 0.6165311970383854, "equal masses"},
    };
    for (const auto& c : cases) {
        wetgas::core::wet_gas g;
        at_pair(g, 2, 300.0, c.w, 101325.0);
        EXPECT_EQ(g.xw(), c.xw) << c.why;
        EXPECT_EQ(g.xa(), 1.0 - c.xw);
    }
}

// Every W to its mole fraction within two roundings, and back to a few ulps
// while 1 - xw carries the digits: through the mass fraction of dry air,
// 1 - 1/(W + 1), W = 1e-15 came back 11 % high, 1e-16 as dry air and 1e-12
// 8.9e-5 high.
TEST(AtTdryW, HumidityRatioThroughTheMoleFractionAndBack) {
    const long double ratio = static_cast<long double>(wetgas::core::molar_mass_water) / wetgas::core::molar_mass_air;
    for (const double w : {1e-300, 1e-16, 1e-15, 1e-12, 3.7e-9, 1e-5,
                           0.0123, 0.5, 1.0, 10.0, 1e3, 1e300}) {
        SCOPED_TRACE(w);
        const double xw = wetgas::core::mole_fraction_of_humidity_ratio(w);
        const long double exact = w / (ratio + w);
        EXPECT_LE(std::fabs(static_cast<long double>(xw) - exact), 2.5e-16L * exact);
        const double back = wetgas::core::humidity_ratio(xw);
        // Beyond W of about 1, xw's own rounding near 1 is W/(Mw/Ma) ulps of W.
        const double ulps = w <= 1.0 ? 4.0 : 4.0 + w / wetgas::core::molar_mass_ratio;
        if (w < 1e300) {
            EXPECT_LE(std::fabs(back - w), ulps * 1.1102230246251565e-16 * w);
        }
    }
}

TEST(AtPair, ExchangedPairsFixTheSameState) {
    wetgas::core::wet_gas two, eight;
    at_pair(two, 2, 300.0, 0.01, 101325.0);
    at_pair(eight, 8, 0.01, 300.0, 101325.0);
    EXPECT_EQ(two.tdb(), eight.tdb());
    EXPECT_EQ(two.p(), eight.p());
    EXPECT_EQ(two.xw(), eight.xw());
}

// A failed setter leaves the state as it was: a fixed state keeps its
// values, one never fixed stays invalid, whatever the setter had computed.
TEST(AtPair, FailedSetterLeavesTheStateAsItWas) {
    wetgas::core::wet_gas g;
    at_pair(g, 2, 300.0, 0.01, 101325.0);
    const double xw = g.xw();
    EXPECT_THROW(at_pair(g, 2, 310.0, 0.02, 6e6), std::domain_error);
    EXPECT_EQ(g.tdb(), 300.0);
    EXPECT_EQ(g.p(), 101325.0);
    EXPECT_EQ(g.xw(), xw);
    wetgas::core::wet_gas fresh;
    EXPECT_THROW(at_pair(fresh, 2, 300.0, 0.01, 6e6), std::domain_error);
    EXPECT_THROW(fresh.tdb(), wetgas::core::failure);
    EXPECT_THROW(fresh.xw(), wetgas::core::failure);
    EXPECT_THROW(wetgas::core::wet_gas().p(), wetgas::core::failure);
}

TEST(AtPair, BadCodesAndNaNInputs) {
    wetgas::core::wet_gas g;
    // A code the C interface refuses is a fault of the caller inside the
    // library, not a value out of range.
    EXPECT_THROW(at_pair(g, wetgas::core::pair_count, 300.0, 0.01, 101325.0), std::invalid_argument);
    EXPECT_THROW(at_pair(g, -1, 300.0, 0.01, 101325.0), std::invalid_argument);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int code = 0; code < wetgas::core::pair_count; ++code) {
        EXPECT_THROW(at_pair(g, code, nan, 0.5, 101325.0), std::domain_error) << code;
        EXPECT_THROW(at_pair(g, code, 300.0, nan, 101325.0), std::domain_error) << code;
        EXPECT_THROW(at_pair(g, code, 300.0, 0.5, nan), std::domain_error) << code;
        EXPECT_THROW(g.tdb(), wetgas::core::failure);
    }
}

TEST(RangeChecks, NamedChecks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NO_THROW(wetgas::core::rh_range(0.0));
    EXPECT_NO_THROW(wetgas::core::rh_range(1.0));
    EXPECT_NO_THROW(wetgas::core::rh_range(1.5));  // supersaturated
    EXPECT_NO_THROW(wetgas::core::rh_range(2.0));
    EXPECT_THROW(wetgas::core::rh_range(2.0000000000000004), std::domain_error);
    EXPECT_THROW(wetgas::core::rh_range(-1e-300), std::domain_error);
    EXPECT_THROW(wetgas::core::rh_range(nan), std::domain_error);
    EXPECT_THROW(wetgas::core::x_range(-1e-300), std::domain_error);
    EXPECT_THROW(wetgas::core::x_range(nan), std::domain_error);
}

}  // namespace
