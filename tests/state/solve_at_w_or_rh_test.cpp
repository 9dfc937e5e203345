// The strategies at a fixed humidity ratio or relative humidity: the temperature
// found again for known states, the restarts of the minimizing searches, the
// failures with their reasons in order, and the states that a search over
// the whole temperature range alone would miss.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/mixture.hpp"
#include "interface/catalog.hpp"
#include "solvers/failure.hpp"
#include "state/restarted_search.hpp"
#include "interface/failures.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace {

// Vapour mole fraction at saturation at T (K) and p (Pa).
double saturated_xw(double T, double p) {
    return wetgas::core::mixture(T, p).saturation().xws;
}

// A state written directly from T, p and xw, so that its outputs can be
// given to the setters under test without any other setter.
wetgas::core::wet_gas state_of(double T, double p, double xw) { return wetgas::core::wet_gas({T, p, xw}); }

wetgas::core::wet_gas state_at_w(double T, double p, double W) {
    return state_of(T, p, wetgas::core::mole_fraction_of_humidity_ratio(W));
}

// The reason the C interface gives for the exception a call throws; none
// when it returns.
template <class Call>
wetgas::core::reason failure_of(Call call) {
    try {
        call();
    } catch (...) {
        return wetgas::core::current_reason();
    }
    return WETGAS_REASON_NONE;
}

// The wet-bulb check state: 303.15 K dry bulb, 293.15 K wet bulb, 101325 Pa
// (xw about 0.01671, W about 0.010571, h about 57.20 kJ/kg, rh about 0.3971).
class WetBulbCheckState : public ::testing::Test {
protected:
    void SetUp() override {
        at_pair(state, 0, 303.15, 293.15, 101325.0);
        ASSERT_NEAR(state.xw(), 0.01671, 5e-6) << "printed to 4 digits";
    }
    wetgas::core::wet_gas state;
};

TEST_F(WetBulbCheckState, FoundAgainByEverySetterThatTakesItsValues) {
    const double W = state.w(), rh = state.rh(), h = state.hm();
    EXPECT_NEAR(W, 0.010571, 5e-7) << "printed to 5 significant digits";
    EXPECT_NEAR(h, 57.20, 0.005) << "printed to 4 significant digits";
    EXPECT_NEAR(rh, 0.3971, 5e-5) << "printed to 4 digits";
    EXPECT_NEAR(wetgas::core::dew_point_estimate(101325.0, W), 288.067, 5e-4)
        << "start of the humidity-ratio searches, printed to 6 digits";

    struct {
        const char* setter;
        int call;  // pair code
        double a, b;
    } cases[] = {
        {"W, HM", WETGAS_PAIR_W_H, W, h},
        {"W, TWB", WETGAS_PAIR_W_TWB, W, 293.15},
        {"W, RH", WETGAS_PAIR_W_RH, W, rh},
        {"RH, HM", WETGAS_PAIR_RH_H, rh, h},
        {"RH, TWB", WETGAS_PAIR_RH_TWB, rh, 293.15},
    };
    for (const auto& c : cases) {
        wetgas::core::wet_gas g;
        at_pair(g, c.call, c.a, c.b, 101325.0);
        // Minimizer xtol 1e-8 K, root finder 1e-10 relative; the wet bulb of
        // the state itself is a minimum to 1e-8 K.
        EXPECT_NEAR(g.tdb(), 303.15, 1e-6) << c.setter;
        EXPECT_EQ(g.p(), 101325.0) << c.setter;
        EXPECT_NEAR(g.xw(), state.xw(), 1e-9) << c.setter;
    }
}

TEST(AtWH, RestartsCarryTheSearchAcrossTheRange) {
    // W = 0.001 at 101325 Pa: the search starts at the dew-point estimate
    // 257.977 K, 84.827 K from the lower end. Its first search reaches up to
    // 342.805 K, a second to 512.459 K, a third to 645.15 K.
    const double p = 101325.0, W = 0.001;
    EXPECT_NEAR(wetgas::core::dew_point_estimate(p, W), 257.977, 5e-4) << "printed to 6 digits";
    const double temperatures[] = {280.0, 330.0, 400.0, 500.0, 600.0, 645.0};
    for (const double T : temperatures) {
        const double h = state_at_w(T, p, W).hm();
        wetgas::core::wet_gas g;
        at_pair(g, WETGAS_PAIR_W_H, W, h, p);
        EXPECT_NEAR(g.tdb(), T, 1e-6) << "minimizer xtol 1e-8 K; T = " << T;
        EXPECT_EQ(g.xw(), wetgas::core::mole_fraction_of_humidity_ratio(W));
    }
    const double h600 = state_at_w(600.0, p, W).hm();
    EXPECT_NEAR(h600, 337.3, 0.05) << "printed to 4 digits";

    // An enthalpy above that of 645.15 K, about what the state at 700 K would
    // have (cp near 1.07 kJ/(kg K) over the last 55 K): the third search
    // ends on the upper end and the setter gives up with its own message.
    const double h_top = state_at_w(645.15, p, W).hm();
    wetgas::core::wet_gas g;
    EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_W_H, W, h_top + 55.0, p); }), WETGAS_REASON_NO_STATE);
    EXPECT_THROW(g.p(), wetgas::core::failure) << "a failure fixes no state";
}

// The residual of at_w_h, recording where it is evaluated.
struct enthalpy_at_w : wetgas::core::univariate_function<double, double> {
    double xw = 0, p = 0, target = 0;
    mutable std::vector<double> points;
    double operator()(const double& T) const override {
        points.push_back(T);
        const double r = target - wetgas::core::mixture_enthalpy(wetgas::core::mixture(T, p, xw));
        return r * r;
    }
};

TEST(RestartedSearch, StartsOfTheRestartsAtW0001) {
    // W = 0.001, 101325 Pa, the enthalpy of the state at 600 K: the first
    // search from 257.977 K may reach 84.827 K and ends at 342.805 K; the
    // second, started there, ends at 512.459 K; the third finds 600 K.
    enthalpy_at_w f;
    f.xw = wetgas::core::mole_fraction_of_humidity_ratio(0.001);
    f.p = 101325.0;
    f.target = state_at_w(600.0, f.p, 0.001).hm();
    const double start = wetgas::core::dew_point_estimate(f.p, 0.001);
    const double T = wetgas::core::search_in_range(f, start, 0.1, "wetgas::at_w_h", 173.15, 645.15);
    EXPECT_NEAR(T, 600.0, 1e-6) << "minimizer xtol 1e-8 K";
    const auto reached = [&](double x) {
        for (const double t : f.points)
            if (std::fabs(t - x) < 5e-4) return true;
        return false;
    };
    EXPECT_TRUE(reached(342.805)) << "printed to 6 digits";
    EXPECT_TRUE(reached(512.459)) << "printed to 6 digits";
    for (const double t : f.points) {
        EXPECT_GE(t, 173.15);
        EXPECT_LE(t, 645.15);
    }
}

TEST(AtWSetters, MinimumsNearTheEndsOfTheRange) {
    // A search that reaches an end of the range probes back from it by 1% of
    // its last step only; states between that probe and the end are found by
    // the short searches made at the end before giving up.
    struct {
        double T, p, W;
    } states[] = {
        {645.0, 101325.0, 0.001},  {645.1, 101325.0, 0.001}, {644.5, 5e6, 0.01},
        {173.2, 101325.0, 1e-9},   {173.3, 50000.0, 1e-9},   {175.0, 101325.0, 1e-9},
    };
    for (const auto& s : states) {
        const wetgas::core::wet_gas ref = state_at_w(s.T, s.p, s.W);
        struct {
            const char* setter;
            int call;  // pair code
            double value;
        } cases[] = {
            {"W, HM", WETGAS_PAIR_W_H, ref.hm()},
            {"W, SM", WETGAS_PAIR_W_S, ref.sm()},
            {"W, VM", WETGAS_PAIR_W_V, ref.vm()},
            {"W, RH", WETGAS_PAIR_W_RH, ref.rh()},
        };
        for (const auto& c : cases) {
            wetgas::core::wet_gas g;
            ASSERT_EQ(failure_of([&] { at_pair(g, c.call, s.W, c.value, s.p); }), WETGAS_REASON_NONE)
                << c.setter << " T = " << s.T;
            EXPECT_NEAR(g.tdb(), s.T, 1e-6)
                << c.setter << " minimizer xtol 1e-8 K; T = " << s.T;
        }
    }
}

TEST(AtWSetters, FailuresInOrder) {
    const double p = 101325.0;
    struct {
        const char* why;
        int call;  // pair code
        double a, b, p;
        wetgas::core::reason failure;
    } cases[] = {
        {"pressure first", WETGAS_PAIR_W_TWB, 0.01, 700.0, 6e6, WETGAS_REASON_P_RANGE},
        {"wet bulb above water", WETGAS_PAIR_W_TWB, 0.01, 648.0, p, WETGAS_REASON_WATER_RANGE},
        {"wet bulb below water", WETGAS_PAIR_W_TWB, 0.01, 173.0, p, WETGAS_REASON_WATER_RANGE},
        {"wet bulb beyond the virial range", WETGAS_PAIR_W_TWB, 0.01, 646.0, p,
         WETGAS_REASON_VIRIAL_T},
        {"wet bulb above the boiling point", WETGAS_PAIR_W_TWB, 0.01, 645.15, p,
         WETGAS_REASON_NO_STATE},
        {"dry bulb of that wet bulb above 645.15 K", WETGAS_PAIR_W_TWB, 0.0, 480.0, 5e6,
         WETGAS_REASON_NO_STATE},
        {"negative W, before any search", WETGAS_PAIR_W_TWB, -0.001, 290.0, p,
         WETGAS_REASON_W_RANGE},
        {"pressure before W", WETGAS_PAIR_W_TWB, -0.001, 290.0, -1.0,
         WETGAS_REASON_P_RANGE},
        {"pressure", WETGAS_PAIR_W_RH, 0.01, 0.5, -1.0, WETGAS_REASON_P_RANGE},
        {"dry air has rh 0 everywhere", WETGAS_PAIR_W_RH, 0.0, 0.5, p, WETGAS_REASON_NO_STATE},
        {"negative rh", WETGAS_PAIR_W_RH, 0.01, -0.1, p, WETGAS_REASON_RH_RANGE},
        {"rh above 2", WETGAS_PAIR_W_RH, 0.01, 2.5, p, WETGAS_REASON_RH_RANGE},
        {"rh before the water content", WETGAS_PAIR_W_RH, -0.01, 2.5, p,
         WETGAS_REASON_RH_RANGE},
        {"negative W", WETGAS_PAIR_W_RH, -0.001, 0.5, p, WETGAS_REASON_W_RANGE},
        {"negative W", WETGAS_PAIR_W_H, -0.001, 50.0, p, WETGAS_REASON_W_RANGE},
        {"negative W", WETGAS_PAIR_W_S, -0.001, 0.1, p, WETGAS_REASON_W_RANGE},
        {"negative W", WETGAS_PAIR_W_V, -0.001, 0.8, p, WETGAS_REASON_W_RANGE},
        {"W so negative that xw would round to 1", WETGAS_PAIR_W_H, -1e16, 50.0, p,
         WETGAS_REASON_W_RANGE},
        {"pressure", WETGAS_PAIR_W_V, 0.01, 0.8, 5000001.0, WETGAS_REASON_P_RANGE},
        {"enthalpy below that of 173.15 K", WETGAS_PAIR_W_H, 0.0, -200.0, p,
         WETGAS_REASON_NO_STATE},
    };
    for (const auto& c : cases) {
        wetgas::core::wet_gas g;
        EXPECT_EQ(failure_of([&] { at_pair(g, c.call, c.a, c.b, c.p); }), c.failure) << c.why;
    }
    // A failure leaves the state as it was: a state never fixed stays so, a
    // fixed one keeps its values.
    wetgas::core::wet_gas g;
    EXPECT_THROW(at_pair(g, WETGAS_PAIR_W_TWB, -0.001, 290.0, p), std::domain_error);
    EXPECT_THROW(g.p(), wetgas::core::failure);
    at_pair(g, WETGAS_PAIR_W_TWB, 0.01, 290.0, p);
    const double T = g.tdb(), xw = g.xw();
    EXPECT_THROW(at_pair(g, WETGAS_PAIR_W_TWB, -0.001, 290.0, p), std::domain_error);
    EXPECT_EQ(g.tdb(), T);
    EXPECT_EQ(g.xw(), xw);
}

TEST(AtWSetters, DryAirFixedByEnthalpyEntropyOrVolume) {
    // W = 0 puts the dew-point estimate on 173.15 K, where no search can
    // start; the search then starts mid-range. (W, TWB) starts at the wet
    // bulb and needs no such help.
    struct {
        double T, p;
    } states[] = {{273.15, 101325.0}, {233.15, 50000.0}, {473.15, 5e6}, {620.0, 101325.0}};
    for (const auto& s : states) {
        const wetgas::core::wet_gas dry = state_of(s.T, s.p, 0.0);
        struct {
            const char* setter;
            int call;  // pair code
            double value;
        } cases[] = {
            {"W, HM", WETGAS_PAIR_W_H, dry.hm()},
            {"W, SM", WETGAS_PAIR_W_S, dry.sm()},
            {"W, VM", WETGAS_PAIR_W_V, dry.vm()},
        };
        for (const auto& c : cases) {
            wetgas::core::wet_gas g;
            ASSERT_EQ(failure_of([&] { at_pair(g, c.call, 0.0, c.value, s.p); }), WETGAS_REASON_NONE)
                << c.setter << " T = " << s.T;
            EXPECT_NEAR(g.tdb(), s.T, 1e-6)
                << c.setter << " minimizer xtol 1e-8 K; T = " << s.T;
            EXPECT_EQ(g.xw(), 0.0);
        }
    }
    // Dry air at 0 degC and 101325 Pa has h = 0 to 1e-6 kJ/kg.
    wetgas::core::wet_gas g;
    at_pair(g, WETGAS_PAIR_W_H, 0.0, 0.0, 101325.0);
    EXPECT_NEAR(g.tdb(), 273.15, 1e-5) << "h(273.15 K) is 0 within 1e-6 kJ/kg, cp ~ 1";
}

TEST(AtWRh, SupersaturationAndBothArgumentOrders) {
    const double p = 101325.0, W = 0.01;
    wetgas::core::wet_gas saturated, supersaturated;
    at_pair(saturated, 9, W, 1.0, p);
    at_pair(supersaturated, 9, W, 1.2, p);
    // rh = 1 is the dew point of W (287.1335 K for W = 0.01 at 101325 Pa).
    EXPECT_NEAR(saturated.tdb(), 287.1335, 5e-5) << "dew point printed to 7 digits";
    EXPECT_LT(supersaturated.tdb(), saturated.tdb() - 1.0);
    EXPECT_NEAR(supersaturated.rh(), 1.2, 1e-9);

    wetgas::core::wet_gas nine, fifteen;
    at_pair(nine, 9, W, 0.6, p);
    at_pair(fifteen, 15, 0.6, W, p);
    EXPECT_EQ(nine.tdb(), fifteen.tdb());
    EXPECT_EQ(nine.xw(), fifteen.xw());
    EXPECT_NEAR(nine.rh(), 0.6, 1e-9);
}

TEST(AtWTwet, IceEnthalpyBelowTheTriplePoint) {
    // For a wet bulb in [273.15, 273.16) K the condensed water is ice here.
    // The balance h = hs* - (Ws* - W) hw then differs from the one with liquid
    // water by (Ws* - W) times the heat of fusion, about 0.1 kJ/kg for W = 0.0035.
    const double p = 101325.0, W = 0.0035, twb = 273.155;
    wetgas::core::wet_gas g;
    at_pair(g, 7, W, twb, p);
    const wetgas::core::mixture at_twb(twb, p);
    const double ws = at_twb.saturation().ws;
    const double hs = wetgas::core::mixture_enthalpy(at_twb.with_vapour_fraction(at_twb.saturation().xws));
    const double with_ice = hs - (ws - W) * wetgas::core::ice_enthalpy(twb);
    const double with_liquid = hs - (ws - W) * wetgas::core::liquid_enthalpy(twb);
    ASSERT_GT(std::fabs(with_ice - with_liquid), 0.05);
    // h from T is precise to cp * 1e-8 K.
    EXPECT_NEAR(g.hm(), with_ice, 1e-7);
}

// A residual whose own inner minimization fails with the range error, as
// the wet-bulb search of a very dry trial state can: that error is the
// residual's, and restarting the outer search from the same point would
// repeat it without end.
struct failing_inner_search : wetgas::core::univariate_function<double, double> {
    mutable bool failed = false;
    mutable int calls = 0;
    double operator()(const double&) const override {
        failed = true;
        ++calls;
        throw std::range_error("powell_minimizer");
    }
};

// Falls all the way to the upper end of the range: every search ends with
// the range error and the restarts carry the start to the end.
struct falling_to_the_top : wetgas::core::univariate_function<double, double> {
    mutable bool failed = false;
    double operator()(const double& T) const override {
        failed = true;
        const double r = 700.0 - T;
        failed = false;
        return r * r;
    }
};

TEST(RestartedSearch, RangeErrorOfTheResidualPassesAtOnce) {
    failing_inner_search f;
    // Not the minimizer's own range error: the residual's exception, which the
    // library does not throw on purpose, passes unchanged.
    EXPECT_EQ(failure_of([&] { wetgas::core::search_in_range(f, 300.0, -0.1, "outer", 173.15, 645.15); }),
              WETGAS_REASON_INTERNAL);
    EXPECT_EQ(f.calls, 1);

    falling_to_the_top g;
    EXPECT_EQ(failure_of([&] { wetgas::core::search_in_range(g, 300.0, 0.1, "outer", 173.15, 645.15); }),
              WETGAS_REASON_NO_STATE);
}

TEST(AtRhTwet, VeryDryTrialStatesEndTheSearch) {
    // rh = 0.001: the trial states near the wet bulb are very dry, their
    // wet bulbs lie far above their dew points near 214 K. The setter ends
    // (a range error of their searches would end it, not restart it) with
    // the state of that wet bulb.
    wetgas::core::wet_gas g;
    ASSERT_EQ(failure_of([&] { at_pair(g, 13, 0.001, 283.15, 101325.0); }), WETGAS_REASON_NONE);
    EXPECT_NEAR(g.twb(), 283.15, 1e-6) << "wet bulb to its minimizer's 1e-8 K, amplified";
    EXPECT_NEAR(g.rh(), 0.001, 1e-12);
}

// States where the search settles on a jump of the residual or steps into
// trial states that hold no dry air: each is found by the searches made
// past the jump, or over the temperatures below the loss of the dry air.
TEST(MinimizingSetters, JumpsAndTheLossOfDryAir) {
    struct {
        const char* why;
        int pair;
        double T, p, W;
    } cases[] = {
        {"rh jumps at 273.16 K at 20 bar", 9, 273.65, 2e6, 0.000190133},
        {"the wet bulb of the trial states jumps near 273.16 K", 13, 283.15, 2e5, 0.000386983},
        {"trial states above 393.56 K hold no dry air", 13, 393.15, 2e5, 48.2096},
    };
    for (const auto& c : cases) {
        wetgas::core::wet_gas ref;
        at_pair(ref, 2, c.T, c.W, c.p);
        const double a = c.pair == 9 ? c.W : ref.rh();
        const double b = c.pair == 9 ? ref.rh() : ref.twb();
        wetgas::core::wet_gas g;
        ASSERT_EQ(failure_of([&] { at_pair(g, c.pair, a, b, c.p); }), WETGAS_REASON_NONE) << c.why;
        // Minimizer xtol 1e-8 K; a wet-bulb input carries 1e-8 K itself.
        EXPECT_NEAR(g.tdb(), c.T, 1e-6) << c.why;
        EXPECT_NEAR(g.xw(), ref.xw(), 1e-9 * (1.0 + ref.xw())) << c.why;
    }
}

TEST(AtRhTwet, Failures) {
    wetgas::core::wet_gas g;
    EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_TWB, 0.5, 293.15, 6e6); }), WETGAS_REASON_P_RANGE);
    EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_TWB, 2.5, 293.15, 6e6); }), WETGAS_REASON_P_RANGE);
    EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_TWB, 2.5, 293.15, 101325.0); }),
              WETGAS_REASON_RH_RANGE);
    EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_TWB, -0.1, 293.15, 101325.0); }),
              WETGAS_REASON_RH_RANGE);
    // No air is saturated at a wet bulb above the boiling point at p.
    EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_TWB, 0.5, 373.15, 101325.0); }),
              WETGAS_REASON_NO_STATE);
}

// The three root-finding setters over states that a search over the whole
// range 173.15..645.15 K alone does not find: at 645.15 K the trial vapour
// fraction rh*xws is far above 1 and the residual there describes no
// mixture, so the two ends of the range can give residuals of one sign.
TEST(AtRhSetters, StatesBelowTheBoilingRegionAreFound) {
    // Each fails in the whole-range search alone, for one or more of the
    // three properties: no sign change, or a root where rh*xws > 1.
    struct {
        double T, p, rh;
    } states[] = {
        {233.15, 70000.0, 0.5},  {293.15, 70000.0, 0.98},  {353.15, 101325.0, 0.5},
        {293.15, 101325.0, 0.98}, {293.15, 500000.0, 0.98}, {413.15, 500000.0, 0.98},
        {253.15, 50000.0, 0.98},  {293.15, 50000.0, 1.0},   {393.15, 2e6, 0.98},
        {453.15, 2e6, 1.0},
    };
    for (const auto& s : states) {
        const wetgas::core::wet_gas ref = state_of(s.T, s.p, s.rh * saturated_xw(s.T, s.p));
        struct {
            const char* setter;
            int call;  // pair code
            double value;
        } cases[] = {
            {"RH, VM", WETGAS_PAIR_RH_V, ref.vm()},
            {"RH, HM", WETGAS_PAIR_RH_H, ref.hm()},
            {"RH, SM", WETGAS_PAIR_RH_S, ref.sm()},
        };
        for (const auto& c : cases) {
            wetgas::core::wet_gas g;
            ASSERT_EQ(failure_of([&] { at_pair(g, c.call, s.rh, c.value, s.p); }), WETGAS_REASON_NONE)
                << c.setter << " T = " << s.T << " p = " << s.p << " rh = " << s.rh;
            // Root finder xtol 1e-10 relative: 6e-8 K at 600 K.
            EXPECT_NEAR(g.tdb(), s.T, 1e-7) << c.setter << " T = " << s.T << " p = " << s.p
                                            << " rh = " << s.rh;
            EXPECT_NEAR(g.xw(), ref.xw(), 1e-9 + 1e-8 * ref.xw())
                << c.setter;
        }
    }
}

TEST(AtRhSetters, Failures) {
    const double p = 101325.0;
    wetgas::core::wet_gas g;
    EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_H, 0.5, 50.0, -1.0); }), WETGAS_REASON_P_RANGE);
    // The relative humidity given: 0 to 2, after the pressure.
    for (const double rh : {-0.1, 2.0000000000000004, 3.0, 50.0}) {
        EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_H, rh, 50.0, -1.0); }), WETGAS_REASON_P_RANGE);
        EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_H, rh, 50.0, p); }), WETGAS_REASON_RH_RANGE) << rh;
        EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_S, rh, 0.1, p); }), WETGAS_REASON_RH_RANGE) << rh;
        EXPECT_EQ(failure_of([&] { at_pair(g, WETGAS_PAIR_RH_V, rh, 0.85, p); }), WETGAS_REASON_RH_RANGE) << rh;
    }

    // Values below those of the coldest state of rh 0.5: no mixture has them.
    // Where the trial vapour fraction rh*xws exceeds 1 the residual is no
    // property of a mixture and may or may not change sign there; either way
    // the setter fails with a range error: no state when no root is found,
    // x_range when the only root has rh*xws > 1.
    const wetgas::core::wet_gas cold = state_of(173.15, p, 0.5 * saturated_xw(173.15, p));
    struct {
        const char* why;
        int call;  // pair code
        double value;
    } cases[] = {
        {"enthalpy", WETGAS_PAIR_RH_H, cold.hm() - 10.0},
        {"entropy", WETGAS_PAIR_RH_S, cold.sm() - 1.0},
        {"volume", WETGAS_PAIR_RH_V, 0.9 * cold.vm()},
    };
    for (const auto& c : cases) {
        const auto failure = failure_of([&] { at_pair(g, c.call, 0.5, c.value, p); });
        EXPECT_TRUE(failure == WETGAS_REASON_NO_STATE || failure == WETGAS_REASON_X_RANGE)
            << c.why << ": " << static_cast<int>(failure);
    }
}

}  // namespace
