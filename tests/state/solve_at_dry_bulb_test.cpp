// The strategies at a given dry-bulb temperature: relative humidity directly, wet
// bulb, enthalpy, entropy, volume and dew point by root finding in the vapour
// mole fraction; their failures in order; states where the gas volume of the
// mixture is lost over part of the vapour fractions; the C interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/printed_value.hpp"
#include "formulations/mixture.hpp"
#include "interface/catalog.hpp"
#include "solvers/brent_solver.hpp"
#include "interface/failures.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace {

using namespace wetgas::core;

wet_gas state_at(double T, double W, double p) {
    wet_gas g;
    at_pair(g, WETGAS_PAIR_TDB_W, T, W, p);
    return g;
}

double xws_at(double T, double p) {
    return mixture(T, p).saturation().xws;
}

// The reason the C interface gives for the exception a call throws; none
// when it returns.
reason failure_of(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        return current_reason();
    }
    return WETGAS_REASON_NONE;
}

// 30 degC dry bulb, 20 degC wet bulb, 1 atm.
constexpr double check_T = 303.15, check_twb = 293.15, atm = 101325.0;

TEST(AtTdryTwet, CheckStateAndItsBalance) {
    wet_gas g;
    at_pair(g, WETGAS_PAIR_TDB_TWB, check_T, check_twb, atm);
    EXPECT_PRINTED(g.tdb(), "303.15");
    EXPECT_EQ(g.p(), atm);
    EXPECT_PRINTED(g.xw(), "0.01671");
    EXPECT_PRINTED(g.w(), "0.010571");
    EXPECT_PRINTED(g.hm(), "57.20");
    EXPECT_PRINTED(g.rh(), "0.3971");
    // The state's own wet bulb is the input.
    EXPECT_NEAR(g.twb(), check_twb, 1e-10);

    // Its enthalpy gives the same state back; Brent's absolute tolerance
    // for roots below 0.1 is 0.1 xtol = 1e-11 for the enthalpy.
    wet_gas back;
    at_pair(back, WETGAS_PAIR_TDB_H, check_T, g.hm(), atm);
    EXPECT_NEAR(back.xw(), g.xw(), 1e-11);
}

// A wet bulb at the dry bulb, or above it by rounding (up to 1e-9 of T), is
// the saturated state exactly; 2e-9 of T above it is no state.
TEST(AtTdryTwet, WetBulbAtTheDryBulbIsSaturation) {
    const double temperatures[] = {243.15, 253.15, 273.15, 273.16, 303.15, 333.15};
    for (double T : temperatures) {
        SCOPED_TRACE(T);
        for (double twb : {T, std::nextafter(T, 1000.0), T * (1.0 + 0.9e-9)}) {
            wet_gas g;
            at_pair(g, WETGAS_PAIR_TDB_TWB, T, twb, atm);
            EXPECT_EQ(g.xw(), xws_at(T, atm));
        }
        wet_gas g;
        EXPECT_THROW(at_pair(g, WETGAS_PAIR_TDB_TWB, T, T * (1.0 + 2e-9), atm), std::domain_error);
    }
}

// The condensed water of the balance is ice below the triple point and
// liquid from 273.16 K, as in every other setter and output: the state found
// balances with that water, and with the other it is off by (Ws* - W) times
// the heat of fusion, about 0.5 kJ/kg here.
TEST(AtTdryTwet, IceBelowTheTriplePoint) {
    struct switch_case {
        double twb;
        bool liquid;
    } cases[] = {{273.155, false}, {273.15, false}, {273.1499, false},
                 {std::nextafter(273.16, 0.0), false}, {273.16, true}, {273.17, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twb);
        wet_gas g;
        at_pair(g, WETGAS_PAIR_TDB_TWB, 280.0, c.twb, atm);
        const mixture at_twb(c.twb, atm);
        const double ws = at_twb.saturation().ws, xws = at_twb.saturation().xws;
        const double hs = mixture_enthalpy(at_twb.with_vapour_fraction(xws));
        const double hw = c.liquid ? liquid_enthalpy(c.twb) : ice_enthalpy(c.twb);
        const double other = c.liquid ? ice_enthalpy(c.twb) : liquid_enthalpy(c.twb);
        EXPECT_NEAR(g.hm() + (ws - g.w()) * hw - hs, 0.0, 1e-12);
        EXPECT_GT(std::abs(g.hm() + (ws - g.w()) * other - hs), 0.1);
    }
}

TEST(AtTdryRh, DirectFromSaturation) {
    wet_gas g;
    at_pair(g, WETGAS_PAIR_TDB_RH, 293.15, 0.0, atm);
    EXPECT_EQ(g.xw(), 0.0);
    at_pair(g, WETGAS_PAIR_TDB_RH, 293.15, 1.0, atm);
    EXPECT_EQ(g.xw(), xws_at(293.15, atm));
    at_pair(g, WETGAS_PAIR_TDB_RH, 293.15, 0.5, atm);
    EXPECT_EQ(g.xw(), 0.5 * xws_at(293.15, atm));
    // Codes 1 and 14 take the same two values in the two orders.
    wet_gas a, b;
    at_pair(a, WETGAS_PAIR_TDB_RH, 298.15, 0.37, atm);
    at_pair(b, WETGAS_PAIR_RH_TDB, 0.37, 298.15, atm);
    EXPECT_EQ(a.xw(), b.xw());
    EXPECT_EQ(a.tdb(), b.tdb());
}

// Every setter's failures in the order they are tested.
TEST(TdrySetters, FailuresInOrder) {
    wet_gas g;
    const double hot = 400.0;
    struct failure_case {
        const char* what;
        std::function<void()> call;
        reason expected;
    } cases[] = {
        {"rh: p before T", [&] { at_pair(g, WETGAS_PAIR_TDB_RH, 173.1, 0.5, -1.0); }, WETGAS_REASON_P_RANGE},
        {"rh: p out", [&] { at_pair(g, WETGAS_PAIR_TDB_RH, 293.15, 0.5, 5000001.0); }, WETGAS_REASON_P_RANGE},
        {"rh: rh above 2", [&] { at_pair(g, WETGAS_PAIR_TDB_RH, 293.15, 2.0000001, atm); }, WETGAS_REASON_RH_RANGE},
        {"rh: a percentage", [&] { at_pair(g, WETGAS_PAIR_TDB_RH, 293.15, 50.0, atm); }, WETGAS_REASON_RH_RANGE},
        {"rh: negative", [&] { at_pair(g, WETGAS_PAIR_TDB_RH, 293.15, -0.1, atm); }, WETGAS_REASON_RH_RANGE},
        {"rh: xws above 1 at 400 K", [&] { at_pair(g, WETGAS_PAIR_TDB_RH, hot, 1.0, atm); }, WETGAS_REASON_X_RANGE},
        {"twet: T out", [&] { at_pair(g, WETGAS_PAIR_TDB_TWB, 645.2, 300.0, atm); }, WETGAS_REASON_T_RANGE},
        {"twet: p out", [&] { at_pair(g, WETGAS_PAIR_TDB_TWB, 300.0, 290.0, -1.0); }, WETGAS_REASON_P_RANGE},
        {"twet: twb above T by more than rounding",
         [&] { at_pair(g, WETGAS_PAIR_TDB_TWB, 293.15, 293.15 * (1.0 + 2e-9), atm); },
         WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB},
        {"twet: twb above T and below range", [&] { at_pair(g, WETGAS_PAIR_TDB_TWB, 200.0, 250.0, atm); },
         WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB},
        {"twet: twb below 173.15 K", [&] { at_pair(g, WETGAS_PAIR_TDB_TWB, 200.0, 173.0, atm); }, WETGAS_REASON_WATER_RANGE},
        {"twet: twb below that of dry air", [&] { at_pair(g, WETGAS_PAIR_TDB_TWB, 293.15, 270.0, atm); },
         WETGAS_REASON_NO_STATE},
        {"h: T out", [&] { at_pair(g, WETGAS_PAIR_TDB_H, 173.1, 10.0, atm); }, WETGAS_REASON_T_RANGE},
        {"h: p out", [&] { at_pair(g, WETGAS_PAIR_TDB_H, 293.15, 10.0, -1.0); }, WETGAS_REASON_P_RANGE},
        {"h: below dry air", [&] { at_pair(g, WETGAS_PAIR_TDB_H, 293.15, 10.0, atm); }, WETGAS_REASON_NO_STATE},
        {"s: T out", [&] { at_pair(g, WETGAS_PAIR_TDB_S, 645.2, 0.1, atm); }, WETGAS_REASON_T_RANGE},
        {"s: p out", [&] { at_pair(g, WETGAS_PAIR_TDB_S, 293.15, 0.1, 5000001.0); }, WETGAS_REASON_P_RANGE},
        {"s: below dry air", [&] { at_pair(g, WETGAS_PAIR_TDB_S, 293.15, 0.0, atm); }, WETGAS_REASON_NO_STATE},
        {"v: T out", [&] { at_pair(g, WETGAS_PAIR_TDB_V, 173.1, 0.8, atm); }, WETGAS_REASON_T_RANGE},
        {"v: p out", [&] { at_pair(g, WETGAS_PAIR_TDB_V, 293.15, 0.8, -1.0); }, WETGAS_REASON_P_RANGE},
        {"v: below dry air", [&] { at_pair(g, WETGAS_PAIR_TDB_V, 293.15, 0.8, atm); }, WETGAS_REASON_NO_STATE},
        {"tdew: T out", [&] { at_pair(g, WETGAS_PAIR_TDB_TDEW, 645.2, 280.0, atm); }, WETGAS_REASON_T_RANGE},
        {"tdew: p out", [&] { at_pair(g, WETGAS_PAIR_TDB_TDEW, 293.15, 280.0, -1.0); }, WETGAS_REASON_P_RANGE},
        {"tdew: below 173.15 K", [&] { at_pair(g, WETGAS_PAIR_TDB_TDEW, 293.15, 173.1, atm); },
         WETGAS_REASON_NO_STATE},
        {"tdew: above 645.15 K", [&] { at_pair(g, WETGAS_PAIR_TDB_TDEW, 293.15, 646.0, atm); },
         WETGAS_REASON_NO_STATE},
        {"tdew: above the boiling point", [&] { at_pair(g, WETGAS_PAIR_TDB_TDEW, 400.0, 380.0, atm); },
         WETGAS_REASON_NO_STATE},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of(c.call), c.expected) << c.what;
}

// Volume and entropy: the solve starts with dry air, so the value of dry air
// itself is accepted at the first end (the relative residual is exactly 0).
TEST(TdrySetters, DryAirValuesAreTheFirstEnd) {
    const wet_gas dry = state_at(293.15, 0.0, atm);
    wet_gas g;
    at_pair(g, WETGAS_PAIR_TDB_V, 293.15, dry.vm(), atm);
    EXPECT_EQ(g.xw(), 0.0);
    at_pair(g, WETGAS_PAIR_TDB_S, 293.15, dry.sm(), atm);
    EXPECT_EQ(g.xw(), 0.0);
}

// The searches at a fixed dry bulb close the vapour fraction to a few ulps,
// as the dew point is closed in T: W comes back to 1e-10 of itself, or, for
// a trace of vapour, to the rounding of the target (16 ulps of it) over its
// rise per unit of W. They stopped at 1e-10 of the target, 1e-11 in xw: W
// 1.05e-5 at 37.8 degC and 0.376 bar came back 1.4e-5 low through VM, and
// 4.74e-11 at -99.124 degC and 0.0131 bar as dry air.
TEST(TdrySetters, EnthalpyEntropyVolumeAndAbsoluteHumidityGiveWBack) {
    struct given {
        double T, rh, p;
    };
    std::vector<given> states = {{310.959753540069607, 9.6481e-5, 37636.0},
                                 {174.026, 5.94e-5, 1309.0}};
    std::mt19937_64 random(20261230);  // the same states on every run
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200; ++i)
        states.push_back({173.15 + 300.0 * unit(random), std::pow(10.0, -7.0 * unit(random)),
                          std::pow(10.0, 3.0 + std::log10(5000.0) * unit(random))});
    const struct {
        int pair;
        double (wet_gas::*value)() const;
    } pairs[] = {{WETGAS_PAIR_TDB_H, &wet_gas::hm},
                 {WETGAS_PAIR_TDB_S, &wet_gas::sm},
                 {WETGAS_PAIR_TDB_V, &wet_gas::vm},
                 {WETGAS_PAIR_AH_TDB, &wet_gas::ah}};
    int checked = 0;
    for (const given& g : states) {
        wet_gas s, nudged;
        try {
            at_pair(s, WETGAS_PAIR_TDB_RH, g.T, g.rh, g.p);
        } catch (const std::domain_error&) {
            continue;  // above the boiling temperature at p RH xws exceeds 1
        }
        const double W = s.w();
        at_pair(nudged, WETGAS_PAIR_TDB_W, g.T, W * (1.0 + 1e-6), g.p);
        for (const auto& c : pairs) {
            SCOPED_TRACE(testing::Message() << "pair " << c.pair << ", " << g.T << " K, RH "
                                            << g.rh << ", " << g.p << " Pa");
            double target = 0;
            try {
                target = (s.*c.value)();
            } catch (const std::domain_error&) {
                continue;  // no gas volume there
            }
            const double rise = ((nudged.*c.value)() - target) / (1e-6 * W);
            wet_gas back;
            if (c.pair == WETGAS_PAIR_AH_TDB) at_pair(back, c.pair, target, g.T, g.p);
            else at_pair(back, c.pair, g.T, target, g.p);
            const double rounding = 16 * 1.1102230246251565e-16 * std::fabs(target) + 1e-300;
            EXPECT_NEAR(back.w(), W, 1e-10 * W + rounding / std::fabs(rise));
            ++checked;
        }
    }
    EXPECT_GT(checked, 700);
}

// At low temperature and high pressure the volume rises with the first
// vapour and turns back down far beyond saturation: a volume just above that
// of dry air is met at a trace of vapour and again beyond the turn. The pair
// gives the state with less vapour (W 6.8e-17 at -92.57 degC and 48.7 bar,
// whose volume is dry air's to the double, came back as 3.5e-4).
TEST(AtTdryV, VolumeMetTwiceGivesTheStateWithLessVapour) {
    const double T = 273.15 - 92.572453958660631, p = 4873346.7768326342;
    for (const double W : {6.8282015808057679e-17, 1e-12, 1e-10, 1e-8}) {
        SCOPED_TRACE(W);
        const wet_gas given = state_at(T, W, p);
        // The second state: the volume passes the given one again between
        // W = 1e-4 and 1e-3.
        ASSERT_GT(state_at(T, 1e-4, p).vm(), given.vm());
        ASSERT_LT(state_at(T, 1e-3, p).vm(), given.vm());
        wet_gas back;
        at_pair(back, WETGAS_PAIR_TDB_V, T, given.vm(), p);
        // To 1e-6 of W and the rounding of the volume over its rise: four
        // ulps of it over 0.865 of it per unit of W, 1e-15 (at W 6.8e-17
        // the volume is dry air's to the double).
        EXPECT_NEAR(back.w(), W, 1e-6 * W + 1e-15);
        EXPECT_LT(back.w(), 1e-7);
    }
}

// Near pure vapour (400 K, 1 atm) the enthalpy bracket widens beyond 1 and is
// cut back to 0.99, not to 1: a state with 98 % vapour is the root on the
// clipped interval; one with 99.5 %, beyond the cut, is found by the search
// from dry air over the whole gas range. Either is closed to a few ulps of
// the state's vapour fraction.
TEST(AtTdryH, BracketClippedAt099) {
    const double T = 400.0;
    const wet_gas within = state_at(T, humidity_ratio(0.98), atm);
    wet_gas g;
    at_pair(g, WETGAS_PAIR_TDB_H, T, within.hm(), atm);
    EXPECT_NEAR(g.xw(), within.xw(), 1e-15);

    const wet_gas beyond = state_at(T, humidity_ratio(0.995), atm);
    at_pair(g, WETGAS_PAIR_TDB_H, T, beyond.hm(), atm);
    EXPECT_NEAR(g.xw(), beyond.xw(), 1e-15);
}

// The vapour fraction of a dew point is that of air saturated there, one
// saturation and nothing searched: W = 0.01 at 20 degC comes back from its
// dew point (287.1335 K), and every dew point of the range is taken, down to
// 173.15 K and including the triple point, the state's TDEW giving it back.
TEST(AtTdryTdew, SaturationAtTheDewPoint) {
    const wet_gas ref = state_at(293.15, 0.01, atm);
    wet_gas g;
    at_pair(g, WETGAS_PAIR_TDB_TDEW, 293.15, ref.tdew(), atm);
    EXPECT_NEAR(g.xw(), ref.xw(), 1e-15);
    for (double tdew : {173.15, 190.0, 250.0, 273.16, 290.0}) {
        SCOPED_TRACE(tdew);
        at_pair(g, WETGAS_PAIR_TDB_TDEW, 293.15, tdew, atm);
        const double ws = mixture(tdew, atm).saturation().ws;
        const double xws = mixture(tdew, atm).saturation().xws;
        EXPECT_NEAR(g.xw(), xws, 1e-15);
        EXPECT_NEAR(g.w(), ws, 4e-16 * ws);
        EXPECT_NEAR(g.tdew(), tdew, 1e-9);
    }
}

// A given enthalpy or entropy of exactly 0 has no relative residual; the
// plain difference finds the state whose value is 0 (below 0 degC, where
// dry air has a negative enthalpy and entropy at 1 atm).
TEST(TdrySetters, ZeroEnthalpyAndEntropy) {
    struct zero_case {
        const char* what;
        int setter;  // pair code
        double (wet_gas::*value)() const;
        double tolerance;  // reason
    } cases[] = {
        // |dh/dxw| ~ 1600 kJ/kg times Brent's 1e-11 absolute step
        {"h = 0", WETGAS_PAIR_TDB_H, &wet_gas::hm, 1e-7},
        // |ds/dxw| ~ 10 kJ/(kg K) times the same step
        {"s = 0", WETGAS_PAIR_TDB_S, &wet_gas::sm, 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wet_gas g;
        at_pair(g, c.setter, 270.0, 0.0, atm);
        EXPECT_GT(g.xw(), 0.0);
        EXPECT_LT(g.xw(), xws_at(270.0, atm));
        EXPECT_NEAR((g.*c.value)(), 0.0, c.tolerance);
    }
}

// A wet bulb whose balance hs* - Ws* hw is exactly 0 in doubles (frost
// bulbs near 266 K, where the saturated-air enthalpy equals that of the ice
// it holds): the plain difference replaces the relative residual.
TEST(AtTdryTwet, ZeroBalance) {
    struct zero_case {
        double p, twb;  // found by bisection on the balance, then exact
    } cases[] = {{80051.900000000009, 265.83029564889631}, {146501.19999999821, 268.34888161804633}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        // hs* - Ws* hw of the wet bulb, the condensed water ice.
        const mixture at_twb(c.twb, c.p);
        const saturated_air& s = at_twb.saturation();
        const double hw = condensed_enthalpy(c.twb);
        ASSERT_EQ(mixture_enthalpy(at_twb.with_vapour_fraction(s.xws)) - hw * s.ws, 0.0);
        wet_gas g;
        at_pair(g, WETGAS_PAIR_TDB_TWB, 270.0, c.twb, c.p);
        EXPECT_GT(g.xw(), 0.0);
        // h - W hw = 0 at the root; 1e-9 in xw is about 3e-6 kJ/kg.
        EXPECT_NEAR(g.hm() - g.w() * hw, 0.0, 1e-5);
    }
}

// States where the mixture has no gas volume over part of the vapour
// fractions: at -40 degC and at 20 bar the volume iteration fails towards
// pure vapour, and at 0.5 degC and 20 bar from about xw = 0.22, with the
// residuals jumping sign between 0.5 and 0.6. Each setter gives back the
// state whose value it was given, from dry air to saturation.
TEST(TdrySetters, StatesWhoseMixturesLoseTheGasVolume) {
    struct lost_case {
        double T, p;
    } states[] = {{233.15, atm}, {233.15, 2e6}, {273.65, 2e6}, {293.15, 2e6}};
    struct setter_case {
        const char* name;
        int setter;  // pair code
        double (wet_gas::*value)() const;
        double tolerance;  // absolute in xw; reason
    } setters[] = {
        // Brent 1e-9 absolute; the wet bulb itself carries 1e-8 K
        {"twet", WETGAS_PAIR_TDB_TWB, &wet_gas::twb, 1e-9},
        {"h", WETGAS_PAIR_TDB_H, &wet_gas::hm, 1e-11},  // 0.1 xtol, xtol 1e-10
        {"s", WETGAS_PAIR_TDB_S, &wet_gas::sm, 1e-11},
        {"v", WETGAS_PAIR_TDB_V, &wet_gas::vm, 1e-9},  // 0.1 xtol, xtol 1e-8
    };
    const double fractions[] = {0.0, 0.1, 0.5, 1.0};  // of saturation
    for (const auto& s : states) {
        for (const auto& c : setters) {
            for (double f : fractions) {
                SCOPED_TRACE(testing::Message() << c.name << " at " << s.T << " K, " << s.p
                                                << " Pa, " << f << " of saturation");
                wet_gas sat;
                at_pair(sat, WETGAS_PAIR_TDB_RH, s.T, 1.0, s.p);
                const wet_gas ref = state_at(s.T, f * sat.w(), s.p);
                const double given = (ref.*c.value)();
                if (c.setter == WETGAS_PAIR_TDB_TWB && given > s.T) continue;  // saturation + xtol
                wet_gas g;
                const auto failure = failure_of([&] { at_pair(g, c.setter, s.T, given, s.p); });
                EXPECT_EQ(failure, WETGAS_REASON_NONE);
                if (failure == WETGAS_REASON_NONE) {
                    EXPECT_NEAR(g.xw(), ref.xw(), c.tolerance);
                }
            }
        }
    }
}

// Pairs 0, 1, 3, 4, 5, 6 and 14 through the C interface, in SI and IP: each
// given the matching value of a reference state gives its humidity ratio.
TEST(TdrySetters, ThroughWetgasEval) {
    struct unit_case {
        int units;
        double t, p;  // degC or degF, bar or psi
    } unit_cases[] = {{WETGAS_SI, 30.0, 1.01325}, {WETGAS_IP, 86.0, 14.696}};
    struct pair_case {
        int pair, prop;
        bool swap;         // the value first, the dry bulb second
        double tolerance;  // in W; the solver's tolerance in xw, times 0.63
    } pairs[] = {
        {WETGAS_PAIR_TDB_TWB, WETGAS_PROP_TWB, false, 1e-9},
        {WETGAS_PAIR_TDB_RH, WETGAS_PROP_RH, false, 1e-15},
        {WETGAS_PAIR_RH_TDB, WETGAS_PROP_RH, true, 1e-15},
        {WETGAS_PAIR_TDB_H, WETGAS_PROP_HM, false, 1e-10},
        {WETGAS_PAIR_TDB_S, WETGAS_PROP_SM, false, 1e-10},
        {WETGAS_PAIR_TDB_V, WETGAS_PROP_VM, false, 1e-9},
        {WETGAS_PAIR_TDB_TDEW, WETGAS_PROP_TDEW, false, 1e-9},
    };
    for (const auto& u : unit_cases) {
        for (const auto& c : pairs) {
            SCOPED_TRACE(testing::Message() << "units " << u.units << ", pair " << c.pair);
            double value = 0, w = -1;
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, u.t, 0.012, u.p, c.prop, u.units, &value), WETGAS_OK);
            const double a = c.swap ? value : u.t, b = c.swap ? u.t : value;
            ASSERT_EQ(wetgas_eval(c.pair, a, b, u.p, WETGAS_PROP_W, u.units, &w), WETGAS_OK);
            EXPECT_NEAR(w, 0.012, c.tolerance);
        }
    }
    // The 0.5 degC, 20 bar state of the jumping residuals, by wet bulb and
    // enthalpy, in both unit systems: never the xw = 0.58 of the jump.
    for (const auto& u : {unit_case{WETGAS_SI, 0.5, 20.0}, unit_case{WETGAS_IP, 32.9, 290.0}}) {
        for (int prop : {WETGAS_PROP_TWB, WETGAS_PROP_HM}) {
            SCOPED_TRACE(testing::Message() << "units " << u.units << ", property " << prop);
            double value = 0, w = -1;
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, u.t, 1e-4, u.p, prop, u.units, &value), WETGAS_OK);
            const int pair = prop == WETGAS_PROP_TWB ? WETGAS_PAIR_TDB_TWB : WETGAS_PAIR_TDB_H;
            ASSERT_EQ(wetgas_eval(pair, u.t, value, u.p, WETGAS_PROP_W, u.units, &w), WETGAS_OK);
            EXPECT_NEAR(w, 1e-4, 1e-9);
        }
    }
}

}  // namespace
