// Processes on the humid-air state: textbook cases checked by hand, the
// mass and energy balances recomputed from the states' own properties, and
// every refusal with its reason.
#include "processes/processes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "formulations/condensed_water.hpp"
#include "formulations/saturation_pressure.hpp"
#include "interface/catalog.hpp"

namespace wetgas::core {
namespace {

constexpr double p0 = 101325.0;
constexpr double balance_tolerance = 1e-12;  // relative to the largest term

wet_gas state(int pair, double a, double b, double p = p0) {
    wet_gas s;
    at_pair(s, pair, a, b, p);
    return s;
}
wet_gas tdb_twb(double t, double twb) { return state(0, t + 273.15, twb + 273.15); }
wet_gas tdb_rh(double t, double rh) { return state(1, t + 273.15, rh); }

// Sum of signed terms against the largest of them.
void expect_balanced(const std::vector<double>& terms, const char* what) {
    double sum = 0, scale = 0;
    for (double t : terms) {
        sum += t;
        scale = std::max(scale, std::fabs(t));
    }
    EXPECT_LE(std::fabs(sum), balance_tolerance * scale) << what << ": residual " << sum;
}

// One stream in, one out: dry air passes, water and heat cross the boundary;
// the leaving air carries its vapour and its drops (fog), each with its
// enthalpy.
void expect_balances(const air_stream& in, const process_result& r) {
    const double m = in.dry_air;
    expect_balanced({m * in.state.w(), m * r.water, -m * r.leaving.w(), -m * r.fog}, "water");
    const double hw = std::isnan(r.water_enthalpy) ? 0.0 : r.water_enthalpy;
    const double fog_h = r.fog > 0 ? r.fog_enthalpy : 0.0;
    expect_balanced({m * in.state.hm(), m * r.heat, m * r.water * hw, -m * r.leaving.hm(),
                     -m * r.fog * fog_h},
                    "energy");
}

// Hand calculations with the ideal-gas textbook formulas (h = 1.006 t +
// W (2501 + 1.86 t) kJ/kg, saturation pressures from steam tables) agree with
// the real-gas states to the tolerances given, which are those of the hand
// calculation: without the enhancement factor its humidity ratios come out
// about 0.5 % low.
TEST(Processes, MixingOneToThree) {
    const air_stream a{tdb_twb(35, 24), 1.0}, b{tdb_rh(24, 0.5), 3.0};
    const process_result r = mix({a, b});
    EXPECT_EQ(r.dry_air, 4.0);
    // W = (0.014233 + 3 x 0.009299) / 4, h = (71.73 + 3 x 47.82) / 4.
    EXPECT_NEAR(r.leaving.w(), 0.010533, 7e-5);
    EXPECT_NEAR(r.leaving.tdb() - 273.15, 26.77, 0.05);
    expect_balanced({1.0 * a.state.w(), 3.0 * b.state.w(), -4.0 * r.leaving.w()}, "water");
    expect_balanced({1.0 * a.state.hm(), 3.0 * b.state.hm(), -4.0 * r.leaving.hm()}, "energy");
    // Three streams and a mix of one stream with itself.
    const process_result three = mix({a, b, {tdb_rh(5, 0.8), 0.5}});
    expect_balanced({a.state.hm(), 3.0 * b.state.hm(), 0.5 * tdb_rh(5, 0.8).hm(),
                     -4.5 * three.leaving.hm()},
                    "energy of three");
    const process_result same = mix({a, a});
    EXPECT_NEAR(same.leaving.tdb(), a.state.tdb(), 1e-11);
    // Flows near the end of the doubles weigh the streams as small ones do
    // (their enthalpy flows, 6e308 kW, are beyond the doubles).
    const double big = std::ldexp(1.0, 1020);
    const process_result huge = mix({{a.state, big}, {b.state, 3 * big}});
    EXPECT_EQ(huge.leaving.tdb(), r.leaving.tdb());
    EXPECT_EQ(huge.leaving.xw(), r.leaving.xw());
    EXPECT_EQ(huge.dry_air, 4 * big);
}

TEST(Processes, CoolingCoilToLeavingState) {
    const air_stream in{tdb_twb(27, 19.5), 2.0};
    const process_result r = coil_to_state(in, tdb_twb(13, 12.5));
    // W 0.011112 -> 0.008821, h 55.51 -> 35.35 kJ/kg by hand.
    EXPECT_NEAR(-r.water, 0.002291, 2e-5);
    EXPECT_NEAR(r.leaving.hm() - in.state.hm(), -20.16, 0.1);
    EXPECT_NEAR(r.sensible_ratio, 0.70, 0.02);
    // The condensate leaves at the apparatus dew point, below the leaving dew point.
    EXPECT_LT(r.apparatus_dew_point, r.leaving.tdew());
    EXPECT_NEAR(r.water_enthalpy, 4.19 * (r.apparatus_dew_point - 273.15), 0.2);
    EXPECT_GT(r.bypass_factor, 0);
    EXPECT_LT(r.bypass_factor, 0.2);
    expect_balances(in, r);
    // The same coil from its apparatus dew point and bypass factor, and from
    // the surface temperature and contact factor, leaves the air where it was.
    const process_result by_adp = coil_by_bypass(in, r.apparatus_dew_point, r.bypass_factor);
    EXPECT_NEAR(by_adp.leaving.tdb(), r.leaving.tdb(), 1e-6);
    EXPECT_NEAR(by_adp.leaving.w(), r.leaving.w(), 1e-9);
    expect_balances(in, by_adp);
    const process_result by_cf =
        coil_by_contact(in, r.apparatus_dew_point, 1 - r.bypass_factor);
    EXPECT_NEAR(by_cf.leaving.w(), r.leaving.w(), 1e-9);
}

// Saturated leaving air is its own apparatus dew point; a dry coil's line
// meets saturation at the dew point and leaves no condensate.
TEST(Processes, CoilEndsOnSaturationOrStaysDry) {
    const air_stream in{tdb_twb(27, 19.5), 1.0};
    for (double t : {10.0, 12.0, 13.5, 15.0}) {
        SCOPED_TRACE(t);
        const process_result r = coil_to_state(in, tdb_rh(t, 1.0));
        EXPECT_NEAR(r.apparatus_dew_point, t + 273.15, 1e-9);
        EXPECT_NEAR(r.bypass_factor, 0.0, 1e-9);
        expect_balances(in, r);
    }
    const process_result dry = coil_to_state(in, state(2, 290.15, in.state.w()));
    EXPECT_NEAR(dry.water, 0.0, 1e-16);  // W given back through the mole fraction
    EXPECT_NEAR(dry.apparatus_dew_point, in.state.tdew(), 1e-6);
    EXPECT_NEAR(dry.sensible_ratio, 1.0, 1e-12);
}

TEST(Processes, SteamAtZeroOutside) {
    const air_stream in{tdb_rh(0, 0.5), 1.5};
    const process_result r = steam_by_temperature(in, 373.15, 0.0035);
    // W 0.0018817 -> 0.0035 with hg(100 degC) = 2676 kJ/kg: +0.28 K by hand.
    EXPECT_NEAR(r.leaving.tdb() - in.state.tdb(), 0.28, 0.03);
    EXPECT_NEAR(r.water_enthalpy, 2676.0, 1.0);  // steam tables: 2675.6
    EXPECT_EQ(r.heat, 0.0);
    expect_balances(in, r);
    const process_result by_h = steam_by_enthalpy(in, r.water_enthalpy, 0.0035);
    EXPECT_EQ(by_h.leaving.tdb(), r.leaving.tdb());
}

TEST(Processes, OtherProcessesBalance) {
    const air_stream in{tdb_rh(30, 0.3), 0.8};
    const double twb = in.state.twb();
    struct named {
        const char* name;
        process_result r;
    };
    const named cases[] = {
        {"heat to 40 degC", heat_to_temperature(in, 313.15)},
        {"cool to 20 degC", heat_to_temperature(in, 293.15)},
        {"heat by 5 kJ/kg", heat_by(in, 5.0)},
        {"evaporative 0.8", evaporative_by_effectiveness(in, 0.8)},
        {"evaporative 1", evaporative_by_effectiveness(in, 1.0)},
        {"spray to 70 %", evaporative_to_humidity(in, 0.7)},
        {"fan 1000 Pa at 0.7", fan(in, 1000.0, 0.7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_balances(in, c.r);
    }
    EXPECT_NEAR(cases[2].r.leaving.hm() - in.state.hm(), 5.0, 1e-12);
    EXPECT_NEAR(cases[0].r.sensible_ratio, 1.0, 1e-12);
    // Adiabatic saturation keeps the wet bulb; an effectiveness of 1 ends on it.
    EXPECT_NEAR(cases[3].r.leaving.twb(), twb, 1e-6);
    EXPECT_NEAR(cases[3].r.leaving.tdb(), in.state.tdb() - 0.8 * (in.state.tdb() - twb), 1e-12);
    EXPECT_NEAR(cases[4].r.leaving.rh(), 1.0, 1e-6);
    EXPECT_NEAR(cases[5].r.leaving.rh(), 0.7, 1e-12);
    EXPECT_NEAR(cases[5].r.leaving.twb(), twb, 1e-6);
    // Fan: dp v / eta of heat, about 1.2 K.
    EXPECT_NEAR(cases[6].r.heat, 1000.0 * in.state.vm() / 0.7 / 1000.0, 1e-13);
    EXPECT_NEAR(cases[6].r.leaving.tdb() - in.state.tdb(), 1.2, 0.05);
}

TEST(Processes, HeatRecoveryClosesBothSides) {
    const air_stream outdoor{tdb_rh(-5, 0.8), 1.0}, indoor{tdb_rh(22, 0.4), 0.9};
    const recovery_result r = heat_recovery(outdoor, indoor, 0.75, 0.6);
    // The smaller flow is the exhaust: the supply sees 0.9 of the effectiveness.
    EXPECT_NEAR(r.supply.leaving.tdb(), outdoor.state.tdb() + 0.75 * 0.9 * 27, 1e-11);
    expect_balanced({outdoor.dry_air * outdoor.state.w(), indoor.dry_air * indoor.state.w(),
                     -outdoor.dry_air * r.supply.leaving.w(),
                     -indoor.dry_air * r.exhaust.leaving.w()},
                    "water");
    expect_balanced({outdoor.dry_air * outdoor.state.hm(), indoor.dry_air * indoor.state.hm(),
                     -outdoor.dry_air * r.supply.leaving.hm(),
                     -indoor.dry_air * r.exhaust.leaving.hm()},
                    "energy");
}

// Leaving air beyond saturation, refused by default, leaves as fog when
// asked: saturated air at the temperature that closes the energy balance,
// carrying the rest of its water as drops at that temperature (ice below
// the triple point). Balanced by hand: dry air passes, the water entering
// and added is the vapour and the drops leaving, the enthalpy entering and
// added is the air's and the drops' leaving.
TEST(Processes, FogInsteadOfRefusal) {
    const air_stream cold{tdb_rh(-10, 0.9), 1.0}, humid{tdb_rh(30, 0.95), 1.0};
    const air_stream room{tdb_rh(27, 0.5), 1.5}, warm_wet{tdb_rh(30, 0.9), 2.0};
    const air_stream cool_wet{tdb_rh(10, 0.9), 1.0}, winter{tdb_rh(-5, 0.8), 1.0};
    const air_stream exhaust{tdb_rh(30, 0.9), 1.0};
    using run = std::function<process_result(beyond_saturation)>;
    struct fog_case {
        const char* name;
        std::vector<air_stream> in;  // a mix takes them all
        run call;
        bool ice;  // drops below the triple point
    };
    const fog_case cases[] = {
        {"mixing -10 degC 90 % with 30 degC 95 %", {cold, humid},
         [&](beyond_saturation b) { return mix({cold, humid}, b); }, false},
        {"steam at 100 degC overfed to W 0.03", {room},
         [&](beyond_saturation b) { return steam_by_temperature(room, 373.15, 0.03, b); }, false},
        {"atomised water at 15 degC to W 0.02", {room},
         [&](beyond_saturation b) {
             return steam_by_enthalpy(room, condensed_enthalpy(288.15), 0.02, b);
         },
         false},
        {"coil, ADP 10 degC, bypass 0.5", {warm_wet},
         [&](beyond_saturation b) { return coil_by_bypass(warm_wet, 283.15, 0.5, b); }, false},
        {"coil with an ADP of -2 degC, bypass 0.3", {cool_wet},
         [&](beyond_saturation b) { return coil_by_bypass(cool_wet, 271.15, 0.3, b); }, false},
        {"sensible cooling to 10 degC", {room},
         [&](beyond_saturation b) { return heat_to_temperature(room, 283.15, b); }, false},
        {"cooling by 40 kJ/kg", {room},
         [&](beyond_saturation b) { return heat_by(room, -40, b); }, false},
        {"cooling to -15 degC", {room},
         [&](beyond_saturation b) { return heat_to_temperature(room, 258.15, b); }, true},
        {"heat recovery, its exhaust", {exhaust},
         [&](beyond_saturation b) { return heat_recovery(winter, exhaust, 0.9, 0, b).exhaust; },
         false},
    };
    for (const fog_case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call(beyond_saturation::refuse);
            ADD_FAILURE() << "no refusal";
        } catch (const failure& e) {
            EXPECT_EQ(e.why(), WETGAS_REASON_PROCESS_SUPERSATURATED);
        }
        const process_result r = c.call(beyond_saturation::fog);
        const double T = r.leaving.tdb();
        EXPECT_NEAR(r.leaving.rh(), 1.0, 1e-12);
        EXPECT_GT(r.fog, 1e-5);
        EXPECT_EQ(T < triple_point_temperature, c.ice);
        EXPECT_EQ(r.fog_enthalpy, c.ice ? ice_enthalpy(T) : liquid_enthalpy(T));
        EXPECT_EQ(r.leaving_enthalpy(), r.leaving.hm() + r.fog * r.fog_enthalpy);
        if (c.in.size() == 1) {
            expect_balances(c.in.front(), r);
        } else {
            std::vector<double> water{-r.dry_air * (r.leaving.w() + r.fog)};
            std::vector<double> energy{-r.dry_air * r.leaving_enthalpy()};
            for (const air_stream& s : c.in) {
                water.push_back(s.dry_air * s.state.w());
                energy.push_back(s.dry_air * s.state.hm());
            }
            expect_balanced(water, "water of the mix");
            expect_balanced(energy, "energy of the mix");
        }
    }
    // By hand (h = 1.006 t + Ws (2501 + 1.86 t) + (W - Ws) 4.19 t, steam
    // tables): W 0.01362 and h 44.81 kJ/kg mixed, saturated at 15.94 degC
    // with 0.00231 kg/kg of drops; the drops' latent heat leaves the air 5.5 K
    // warmer than the same enthalpy would with all its water as vapour.
    const process_result m = mix({cold, humid}, beyond_saturation::fog);
    EXPECT_NEAR(m.leaving.tdb() - 273.15, 15.94, 0.05);
    EXPECT_NEAR(m.fog, 0.00231, 4e-5);
}

// A mix whose enthalpy lies within the step that freezing drops make at the
// triple point leaves there, the drops part ice and part liquid: their
// enthalpy per kilogram between the two.
TEST(Processes, FogAtTheTriplePointIsPartIce) {
    const air_stream cold{tdb_rh(-20, 1.0), 1.75}, warm{tdb_rh(20, 1.0), 1.0};
    const process_result r = mix({cold, warm}, beyond_saturation::fog);
    const double t3 = triple_point_temperature;
    EXPECT_EQ(r.leaving.tdb(), t3);
    EXPECT_GT(r.fog_enthalpy, ice_enthalpy(t3));
    EXPECT_LT(r.fog_enthalpy, liquid_enthalpy(t3));
    expect_balanced({cold.dry_air * cold.state.w(), warm.dry_air * warm.state.w(),
                     -r.dry_air * (r.leaving.w() + r.fog)},
                    "water");
    expect_balanced({cold.dry_air * cold.state.hm(), warm.dry_air * warm.state.hm(),
                     -r.dry_air * r.leaving_enthalpy()},
                    "energy");
}

// Processes that make no fog give the same bits whether fog is allowed or
// not, saturated leaving air included.
TEST(Processes, NoFogNoChange) {
    const air_stream in{tdb_twb(27, 19.5), 1.0}, other{tdb_rh(20, 0.5), 2.0};
    const auto same = [](const process_result& a, const process_result& b) {
        EXPECT_EQ(a.leaving.tdb(), b.leaving.tdb());
        EXPECT_EQ(a.leaving.xw(), b.leaving.xw());
        EXPECT_EQ(a.heat, b.heat);
        EXPECT_EQ(a.water, b.water);
        EXPECT_EQ(b.fog, 0.0);
        EXPECT_TRUE(std::isnan(b.fog_enthalpy));
    };
    constexpr auto fog = beyond_saturation::fog;
    same(mix({in, other}), mix({in, other}, fog));
    same(coil_by_bypass(in, 283.15, 0.1), coil_by_bypass(in, 283.15, 0.1, fog));
    same(coil_by_bypass(in, 283.15, 0.0), coil_by_bypass(in, 283.15, 0.0, fog));
    same(heat_to_temperature(in, 290.15), heat_to_temperature(in, 290.15, fog));
    same(heat_by(in, 8), heat_by(in, 8, fog));
    same(steam_by_temperature(other, 373.15, 0.009), steam_by_temperature(other, 373.15, 0.009, fog));
    same(heat_recovery(in, other, 0.7, 0.5).exhaust, heat_recovery(in, other, 0.7, 0.5, fog).exhaust);
}

TEST(Processes, RefusalsWithTheirReasons) {
    const air_stream warm{tdb_twb(27, 19.5), 1.0};
    struct refusal {
        const char* name;
        std::function<void()> call;
        wetgas_reason reason;
    };
    const refusal cases[] = {
        {"coil surface above the dew point",
         [&] { coil_by_bypass(warm, 293.15, 0.1); }, WETGAS_REASON_PROCESS_NOT_BELOW_DEW_POINT},
        {"coil line that never meets saturation",
         [&] { coil_to_state(warm, state(2, 299.65, 0.007)); },
         WETGAS_REASON_PROCESS_NO_APPARATUS_DEW_POINT},
        {"coil leaving warmer", [&] { coil_to_state(warm, tdb_rh(30, 0.2)); },
         WETGAS_REASON_PROCESS_NOT_COOLED},
        {"coil leaving wetter", [&] { coil_to_state(warm, tdb_rh(20, 0.95)); },
         WETGAS_REASON_PROCESS_NOT_COOLED},
        {"bypass factor of 1", [&] { coil_by_bypass(warm, 283.15, 1.0); },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"contact factor of 0", [&] { coil_by_contact(warm, 283.15, 0.0); },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"fog from mixing", [&] { mix({{tdb_rh(40, 1), 1}, {tdb_rh(-10, 1), 1}}); },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        // Coils whose bypassed air mixes with the saturated air at the
        // apparatus dew point beyond saturation (leaving RH 1.077, 1.091 and
        // 1.011 if taken as they come).
        {"coil to fog, ADP 10 degC, bypass 0.5",
         [&] { coil_by_bypass({tdb_rh(30, 0.9), 1}, 283.15, 0.5); },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"coil to fog, surface 5 degC, contact 0.5",
         [&] { coil_by_contact({tdb_rh(20, 0.98), 1}, 278.15, 0.5); },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"coil to fog over ice, ADP -2 degC, bypass 0.3",
         [&] { coil_by_bypass({tdb_rh(10, 0.9), 1}, 271.15, 0.3); },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"mix of flows beyond the doubles",
         [&] { mix({{tdb_rh(20, 0.5), 1e308}, {tdb_rh(30, 0.5), 1e308}}); },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"no dry air to mix", [&] { mix({{tdb_rh(20, 0.5), 0}, {tdb_rh(30, 0.5), 0}}); },
         WETGAS_REASON_PROCESS_NO_FLOW},
        {"nothing to mix", [&] { mix({}); }, WETGAS_REASON_PROCESS_NO_FLOW},
        {"negative flow", [&] { heat_by({warm.state, -1}, 1); },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"two pressures", [&] { mix({{tdb_rh(20, 0.5), 1}, {state(1, 293.15, 0.5, 9e4), 1}}); },
         WETGAS_REASON_PROCESS_PRESSURE},
        {"sensible cooling below the dew point", [&] { heat_to_temperature(warm, 283.15); },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"steam that dries", [&] { steam_by_temperature(warm, 373.15, 0.005); },
         WETGAS_REASON_PROCESS_DRYING},
        {"steam beyond saturation", [&] { steam_by_temperature(warm, 373.15, 0.05); },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"steam above the critical point", [&] { steam_by_temperature(warm, 700, 0.012); },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"effectiveness above 1", [&] { evaporative_by_effectiveness(warm, 1.2); },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"spray to a lower humidity", [&] { evaporative_to_humidity(warm, 0.1); },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"fan of no efficiency", [&] { fan(warm, 500, 0); }, WETGAS_REASON_PROCESS_PARAMETER},
        {"heat beyond the range", [&] { heat_by(warm, 1e6); },
         WETGAS_REASON_PROCESS_NO_LEAVING_STATE},
        {"recovery with one flow",
         [&] { heat_recovery(warm, {tdb_rh(20, 0.5), 0}, 0.7, 0.5); }, WETGAS_REASON_PROCESS_NO_FLOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no failure";
        } catch (const failure& e) {
            EXPECT_EQ(e.why(), c.reason);
        }
    }
    // A state that was never fixed is the state's own failure.
    EXPECT_THROW(heat_by({wet_gas{}, 1.0}, 1.0), failure);
}

}  // namespace
}  // namespace wetgas::core
