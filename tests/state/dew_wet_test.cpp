// Dew point and thermodynamic wet-bulb temperature: the ASHRAE estimate that
// starts the dew-point search, TDEW, TWB, PDEW and PWET of fixed states,
// saturated and dry air, and the outputs through wetgas_eval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/printed_value.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/mixture.hpp"
#include "interface/catalog.hpp"
#include "state/strategy.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"


namespace {

using namespace wetgas::core;

wet_gas state_at(double T, double W, double p) {
    wet_gas g;
    at_pair(g, WETGAS_PAIR_TDB_W, T, W, p);
    return g;
}

wet_gas saturated_at(double T, double p) {
    wet_gas g;
    at_pair(g, WETGAS_PAIR_TDB_RH, T, 1.0, p);
    return g;
}

// Adiabatic-saturation imbalance h + (Ws* - W) hc* - hs* of a state at a
// trial wet bulb T*, kJ per kg dry air, built from the formulations.
double wet_bulb_imbalance(const wet_gas& g, double t_star) {
    const mixture at_star(t_star, g.p());
    const saturated_air& s = at_star.saturation();
    return g.hm() + (s.ws - g.w()) * condensed_enthalpy(t_star) -
           mixture_enthalpy(at_star.with_vapour_fraction(s.xws));
}

TEST(DewPointEstimate, BothEquationsAndDryAir) {
    struct estimate_case {
        double W;              // kg/kg, at 101325 Pa
        const char* expected;  // K, as printed
        const char* source;
    } cases[] = {
        {0.01, "287.22355", "above 0 degC: first equation"},
        {0.001, "257.97732", "first equation negative: frost-point equation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_PRINTED(dew_point_estimate(101325.0, c.W), c.expected);
    }
    EXPECT_EQ(dew_point_estimate(101325.0, 0.0), 173.15);  // no vapour pressure to take the log of
}

TEST(DewWet, CheckStates) {
    struct state_case {
        double T, p, W;
        const char* tdew;  // K, printed to 7 digits: half a unit in the last
        const char* twb;
        const char* source;
    } cases[] = {
        {293.15, 101325.0, 0.01, "287.1335", "289.3678", "room air; estimate 287.2235 K"},
        {273.15, 101325.0, 0.002, "265.6374", "270.3489", "frost point over ice"},
        {253.15, 80000.0, 0.0005, "248.2665", "252.4364", "W < 0.001: dew tolerance 1e-8 K"},
        {313.15, 101325.0, 0.02, "298.0132", "301.6355", "warm humid air"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const wet_gas g = state_at(c.T, c.W, c.p);
        EXPECT_PRINTED(g.tdew(), c.tdew);
        EXPECT_PRINTED(g.twb(), c.twb);
        // The saturation pressures at them, over ice below 273.16 K.
        EXPECT_EQ(g.pdew(), saturation_pressure(g.tdew()));
        EXPECT_EQ(g.pwet(), saturation_pressure(g.twb()));
        // The wet bulb balances adiabatic saturation; 1e-6 kJ/kg is what a
        // temperature within 1e-8 K of the balance leaves at most.
        EXPECT_NEAR(wet_bulb_imbalance(g, g.twb()), 0.0, 1e-6);
    }
}

// Air saturated at its dry bulb has both temperatures equal to it. Away from
// 273.15..273.16 K, where the saturation over ice gives way to that over
// water and the saturation humidity jumps.
TEST(DewWet, SaturatedStatesHaveBothTemperaturesAtTheDryBulb) {
    const double pressures[] = {101325.0, 1e6, 5e6};
    const double temperatures[] = {200.0, 253.15, 293.15, 313.15, 350.0};
    for (double p : pressures) {
        for (double T : temperatures) {
            SCOPED_TRACE(testing::Message() << T << " K, " << p << " Pa");
            const wet_gas g = saturated_at(T, p);
            EXPECT_NEAR(g.tdew(), T, 1e-8);  // minimizer xtol 1e-8 K
            EXPECT_NEAR(g.twb(), T, 1e-8);
        }
    }
}

// Air given the saturation humidity ratio at its dry bulb is saturated to
// the rounding of W through the vapour fraction: RH within a few ulps of 1,
// the dew point at the dry bulb. Through the mass fraction of dry air, and
// with xws taken as 1 - xas, RH came out up to 1.0000000156 and the dew
// point up to 1.1e-7 K above the dry bulb, near 173.15 K at high pressure.
TEST(DewWet, SaturationHumidityRatioIsSaturated) {
    const double pressures[] = {1e3, 1e4, 101325.0, 1e6, 5e6};
    for (double p : pressures) {
        for (double T = 173.15; T < 400.0; T += 2.37) {
            if (std::abs(T - triple_point_temperature) < 0.2) continue;
            SCOPED_TRACE(testing::Message() << T << " K, " << p << " Pa");
            const saturated_air s = mixture(T, p).saturation();
            const double ws = s.ws;
            if (!s.converged || !(s.xas > 1e-3)) continue;
            const wet_gas g = state_at(T, ws, p);
            EXPECT_NEAR(g.rh(), 1.0, 8e-16);
            EXPECT_LE(g.tdew(), T);
            EXPECT_GE(g.tdew(), T - 1e-9);
        }
    }
}

// The dew point is the root of ln(Ws(T)/W) to a few ulps, where the fitted
// start lets a Newton and a secant step reach it (0.2 to 3 bar) and beyond,
// from 0.01 bar to 50 bar: against the root bisected to neighbouring doubles
// on the dew point's side of the triple point, for 400 states saturated at
// temperatures from 175 to 370 K and heated 10 K. W is the state's own,
// taken through its vapour fraction.
TEST(DewWet, DewPointIsTheRootToAFewUlps) {
    const auto residual = [](double T, double p, double W) {
        return std::log(mixture(T, p).saturation().ws / W);
    };
    std::uint64_t seed = 12345;
    const auto uniform = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    };
    const double ice_top = std::nextafter(triple_point_temperature, 0.0);
    int states = 0;
    while (states < 400) {
        const double p = 1e3 * std::pow(5e3, uniform());
        const double td = 175.0 + 195.0 * uniform();
        if (std::abs(td - triple_point_temperature) < 0.2) continue;
        const saturated_air s = mixture(td, p).saturation();
        const double xws = s.xws;
        if (!(s.xas > 0.5)) continue;
        SCOPED_TRACE(testing::Message() << "saturated at " << td << " K, " << p << " Pa");
        wet_gas g;
        g = fix_state(at_dry_bulb_and_vapour_fraction, td + 10.0, xws, p);
        const double found = g.tdew();
        const double W = g.w();
        double lo = std::max(td - 0.01, td < triple_point_temperature ? 0.0 : triple_point_temperature);
        double hi = std::min(td + 0.01, td < triple_point_temperature ? ice_top : 1e9);
        ASSERT_LT(residual(lo, p, W), 0.0);
        ASSERT_GT(residual(hi, p, W), 0.0);
        for (;;) {
            const double mid = 0.5 * (lo + hi);
            if (mid == lo || mid == hi) break;
            (residual(mid, p, W) < 0.0 ? lo : hi) = mid;
        }
        const double ulp = hi - lo;
        EXPECT_LE(std::abs(found - lo), 8 * ulp);  // 5 at most in this set
        ++states;
    }
}

// Dry air has no dew point inside the range: TDEW and PDEW fail. Its wet
// bulb is the real adiabatic-saturation temperature, searched upwards from
// the lower end of the range, between that end and the dry bulb.
TEST(DewWet, DryAirWetBulbBalancesAdiabaticSaturation) {
    struct dry_case {
        double T, p;
    } cases[] = {
        {173.5, 101325.0}, {200.0, 101325.0}, {253.15, 101325.0}, {293.15, 101325.0},
        {373.15, 101325.0}, {550.0, 101325.0}, {645.15, 101325.0}, {293.15, 100.0},
        {450.0, 1000.0},   {293.15, 1e6},     {600.0, 5e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K, " << c.p << " Pa");
        const wet_gas g = state_at(c.T, 0.0, c.p);
        EXPECT_THROW(g.tdew(), std::domain_error);
        EXPECT_THROW(g.pdew(), std::domain_error);
        const double twb = g.twb();
        EXPECT_GT(twb, 173.15);
        EXPECT_LT(twb, c.T);
        // Within 1e-8 K of the balance (the minimizer's xtol) the imbalance
        // is below 1e-6 kJ/kg.
        EXPECT_NEAR(wet_bulb_imbalance(g, twb), 0.0, 1e-6);
        EXPECT_EQ(g.pwet(), saturation_pressure(twb));
    }
    // Dry air at 20 degC and 1 atm: the psychrometric chart's 5.8 degC.
    EXPECT_NEAR(state_at(293.15, 0.0, 101325.0).twb(), 278.96, 0.01);
}

// Humidity ratios so small that the frost point lies below the range (the
// ASHRAE estimate turns up again there: 272.05 K for W = 1e-13, 212.62 K for
// 1e-10): no dew point, as for dry air, and the wet bulb is still the
// balance.
TEST(DewWet, FrostPointBelowTheRange) {
    struct trace_case {
        double T, W;
        const char* estimate;  // K, as printed
    } cases[] = {
        {293.15, 1e-13, "272.0454"}, {200.0, 1e-13, "272.0454"}, {293.15, 1e-10, "212.6167"},
        {250.0, 1e-9, "203.3240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K, W = " << c.W);
        EXPECT_PRINTED(dew_point_estimate(101325.0, c.W), c.estimate);
        const wet_gas g = state_at(c.T, c.W, 101325.0);
        EXPECT_THROW(g.tdew(), std::domain_error);
        EXPECT_NEAR(wet_bulb_imbalance(g, g.twb()), 0.0, 1e-6);  // as for the dry-air cases
        EXPECT_NEAR(g.twb(), state_at(c.T, 0.0, 101325.0).twb(), 1e-5);  // W <= 1e-9 moves it < 3e-6 K
    }
}

// Very dry states: the wet bulb lies farther above the dew point than the
// dew point lies above 173.15 K, beyond the first search's allowed distance;
// the search goes on from where it stopped and finds the balance.
TEST(DewWet, WetBulbFarAboveTheDewPoint) {
    struct dry_case {
        double T, rh, p;
    } cases[] = {
        {283.15, 0.001, 101325.0},  // dew point near 214 K, wet bulb near 272 K
        {293.15, 1e-6, 101325.0},   // dew point near 180 K
        {258.15, 0.0005, 82737.0},  // cold and dry at 12 psi
        {313.15, 0.0005, 2e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K, rh " << c.rh << ", " << c.p << " Pa");
        wet_gas g;
        at_pair(g, WETGAS_PAIR_TDB_RH, c.T, c.rh, c.p);
        const double tdew = g.tdew(), twb = g.twb();
        EXPECT_GT(twb - tdew, tdew - 173.15);  // beyond the first allowed distance
        EXPECT_LT(twb, c.T);
        EXPECT_NEAR(wet_bulb_imbalance(g, twb), 0.0, 1e-6);  // as for the check states
    }
}

// States whose dew point lies below the triple point and wet bulb above it.
// The balance jumps there by (Ws* - W) times the heat of fusion; where it is
// still positive just below 273.16 K the squared residual has a false
// minimum on the ice side, which is not the wet bulb.
TEST(DewWet, WetBulbAboveTheTriplePointFromAFrostPoint) {
    struct triple_case {
        double T, rh, p;
    } cases[] = {{285.0, 0.2, 101325.0}, {302.0, 0.001, 101325.0}, {327.5, 1e-6, 101325.0},
                 {522.5, 1e-6, 50000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K, rh " << c.rh << ", " << c.p << " Pa");
        wet_gas g;
        at_pair(g, WETGAS_PAIR_TDB_RH, c.T, c.rh, c.p);
        ASSERT_LT(g.tdew(), 273.16);
        const double twb = g.twb();
        EXPECT_GT(twb, 273.16 + 1e-3);
        EXPECT_NEAR(wet_bulb_imbalance(g, twb), 0.0, 1e-6);  // as for the check states
    }
}

TEST(DewWet, Failures) {
    // Dry air at the lower end: its wet bulb lies below 173.15 K, outside
    // the range of the water properties.
    const wet_gas cold = state_at(173.15, 0.0, 101325.0);
    EXPECT_THROW(cold.twb(), std::domain_error);
    EXPECT_THROW(cold.pwet(), std::domain_error);
    // Pure vapour: no dry air to refer the balance to.
    const wet_gas vapour = state_at(400.0, 1e300, 101325.0);
    ASSERT_EQ(vapour.xw(), 1.0);
    EXPECT_THROW(vapour.tdew(), std::domain_error);  // W = 0 by convention
    EXPECT_THROW(vapour.twb(), std::domain_error);
    // A record that was never fixed.
    const wet_gas unset;
    EXPECT_THROW(unset.tdew(), failure);
    EXPECT_THROW(unset.twb(), failure);
    EXPECT_THROW(unset.pdew(), failure);
    EXPECT_THROW(unset.pwet(), failure);
}

// The dew point and wet bulb a state keeps belong to the T, p and xw they
// were computed from: a state fixed anew on the same object gets its own; a
// copy keeps the values of its state; a failure keeps nothing.
TEST(DewWet, KeptTemperaturesFollowTheState) {
    const double p = 101325.0;
    const wet_gas fresh_b = state_at(303.15, 0.012, p);
    const double td_b = fresh_b.tdew(), tw_b = fresh_b.twb();
    // The wet bulb on its own: its search starts from the same dew point.
    EXPECT_EQ(state_at(303.15, 0.012, p).twb(), tw_b);
    EXPECT_EQ(wet_bulb(fresh_b.gas(), td_b), tw_b);

    wet_gas g = state_at(283.15, 0.004, p);
    const double td_a = g.tdew(), tw_a = g.twb();
    ASSERT_NE(td_a, td_b);
    at_pair(g, WETGAS_PAIR_TDB_W, 303.15, 0.012, p);
    EXPECT_EQ(g.tdew(), td_b);
    EXPECT_EQ(g.twb(), tw_b);
    EXPECT_EQ(g.pdew(), saturation_pressure(td_b));
    EXPECT_EQ(g.pwet(), saturation_pressure(tw_b));

    const wet_gas copy = g;
    EXPECT_EQ(copy.tdew(), td_b);
    // Fixed back to the first state.
    at_pair(g, WETGAS_PAIR_TDB_W, 283.15, 0.004, p);
    EXPECT_EQ(g.tdew(), td_a);
    EXPECT_EQ(g.twb(), tw_a);
    EXPECT_EQ(copy.twb(), tw_b);

    // Dry air at the lower end has no wet bulb in the range, asked twice.
    wet_gas cold = state_at(173.15, 0.0, p);
    EXPECT_THROW(cold.twb(), std::domain_error);
    EXPECT_THROW(cold.twb(), std::domain_error);
    at_pair(cold, WETGAS_PAIR_TDB_W, 303.15, 0.012, p);
    EXPECT_EQ(cold.twb(), tw_b);
}

// TDEW, TWB, PDEW and PWET through the C interface, in both unit systems:
// 20 degC = 68 degF, 1.01325 bar and its psi equivalent, W = 0.01.
TEST(DewWet, ThroughWetgasEval) {
    const wet_gas g = state_at(293.15, 0.01, 101325.0);
    const double psi = 101325.0 * 0.000145038;
    struct eval_case {
        int units;
        double t, p;
        int prop;
        double expected;
        double tolerance;  // reason
    } cases[] = {
        {WETGAS_SI, 20.0, 1.01325, WETGAS_PROP_TDEW, g.tdew() - 273.15, 1e-9},  // bar rounding
        {WETGAS_SI, 20.0, 1.01325, WETGAS_PROP_TWB, g.twb() - 273.15, 1e-7},    // same, with xtol
        {WETGAS_SI, 20.0, 1.01325, WETGAS_PROP_PDEW, g.pdew() * 1e-5, 1e-12},
        {WETGAS_SI, 20.0, 1.01325, WETGAS_PROP_PWET, g.pwet() * 1e-5, 1e-10},
        {WETGAS_IP, 68.0, psi, WETGAS_PROP_TDEW, (g.tdew() - 273.15) * 1.8 + 32.0, 1e-7},
        {WETGAS_IP, 68.0, psi, WETGAS_PROP_TWB, (g.twb() - 273.15) * 1.8 + 32.0, 1e-6},
        {WETGAS_IP, 68.0, psi, WETGAS_PROP_PDEW, g.pdew() * 0.000145038, 1e-9},
        {WETGAS_IP, 68.0, psi, WETGAS_PROP_PWET, g.pwet() * 0.000145038, 1e-8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << ", property " << c.prop);
        double out = -1.0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, c.t, 0.01, c.p, c.prop, c.units, &out), WETGAS_OK);
        EXPECT_NEAR(out, c.expected, c.tolerance);
    }
    // Dry air at its lower end: the wet bulb is out of range (result 4).
    double out = -1.0;
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, -99.99999999999997, 0.0, 1.01325, WETGAS_PROP_TWB,
                          WETGAS_SI, &out),
              WETGAS_OUT_OF_RANGE);
    EXPECT_EQ(out, -1.0);
}

}  // namespace
