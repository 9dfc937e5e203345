// Thermodynamic, condensed-water and saturated-vapour outputs of a fixed
// humid-air state, directly and through the exported functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "formulations/printed_value.hpp"
#include "formulations/saturation_pressure.hpp"
#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace {

using namespace wetgas::core;
using accessor = double (wet_gas::*)() const;

wet_gas state_at(double T, double W, double p) {
    wet_gas g;
    at_pair(g, 2, T, W, p);
    return g;
}

struct output_case {
    const char* name;
    accessor get;
    const char* expected;  // as printed; tolerance half a unit in its last digit
};

void check_outputs(const wet_gas& g, const output_case* begin, const output_case* end) {
    for (const output_case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        EXPECT_PRINTED((g.*(c->get))(), c->expected);
    }
}

TEST(ThermoOutputs, RoomTemperatureState) {
    const wet_gas g = state_at(293.15, 0.01, 101325.0);
    EXPECT_PRINTED(g.xw(), "0.01582334");
    const output_case cases[] = {
        {"PWS", &wet_gas::pws, "2338.804"},  {"MW", &wet_gas::mw, "0.00990099"},
        {"MA", &wet_gas::ma, "0.990099"},    {"W", &wet_gas::w, "0.01"},
        {"WS", &wet_gas::ws, "0.01475710"},  {"RH", &wet_gas::rh, "0.682741"},
        {"VA", &wet_gas::va, "0.830202"},    {"VM", &wet_gas::vm, "0.843514"},
        {"HA", &wet_gas::ha, "20.12058"},    {"HM", &wet_gas::hm, "45.48951"},
        {"SA", &wet_gas::sa, "0.0710902"},   {"SM", &wet_gas::sm, "0.164060"},
        {"CPA", &wet_gas::cpa, "1.006279"},  {"CPM", &wet_gas::cpm, "1.025299"},
        {"CPG", &wet_gas::cpg, "1.901988"},  {"RHO", &wet_gas::rho, "1.197372"},
        {"DS", &wet_gas::ds, "0.677640"},
    };
    check_outputs(g, std::begin(cases), std::end(cases));
}

// 273.15 K lies below the triple point: saturation over ice.
TEST(ThermoOutputs, FreezingPointState) {
    const wet_gas g = state_at(273.15, 0.002, 101325.0);
    const output_case cases[] = {
        {"WS", &wet_gas::ws, "0.003789523"}, {"RH", &wet_gas::rh, "0.529284"},
        {"HA", &wet_gas::ha, "-8.3e-07"},    {"HM", &wet_gas::hm, "5.000092"},
        {"SM", &wet_gas::sm, "0.0198136"},   {"RHO", &wet_gas::rho, "1.291459"},
    };
    check_outputs(g, std::begin(cases), std::end(cases));
}

TEST(ThermoOutputs, ColdLowPressureState) {
    const wet_gas g = state_at(253.15, 0.0005, 80000.0);
    const output_case cases[] = {
        {"PWS", &wet_gas::pws, "103.2604"}, {"WS", &wet_gas::ws, "0.000806649"},
        {"RH", &wet_gas::rh, "0.620154"},   {"HM", &wet_gas::hm, "-18.81437"},
        {"VM", &wet_gas::vm, "0.908440"},
    };
    check_outputs(g, std::begin(cases), std::end(cases));
}

// The outputs that are defined through others, in their own order of
// evaluation.
TEST(ThermoOutputs, DerivedOutputs) {
    const wet_gas g = state_at(293.15, 0.01, 101325.0);
    const double W = g.w();
    EXPECT_EQ(W, 0.6219779385109357 * g.xw() / (1.0 - g.xw()));
    EXPECT_EQ(g.cpm(), g.cpa() + W * g.cpg());
    EXPECT_EQ(g.rho(), (1.0 + W) / g.vm());
    EXPECT_EQ(g.ds(), W / g.ws());
    EXPECT_EQ(g.pws(), saturation_pressure(293.15));
    EXPECT_NEAR(g.mw() + g.ma(), 1.0, 1e-15);
}

TEST(ThermoOutputs, DryAir) {
    const wet_gas g = state_at(293.15, 0.0, 101325.0);
    EXPECT_EQ(g.w(), 0.0);
    EXPECT_EQ(g.mw(), 0.0);
    EXPECT_EQ(g.ma(), 1.0);
    EXPECT_EQ(g.rh(), 0.0);
    EXPECT_EQ(g.ds(), 0.0);
    // The mixture without vapour is dry air bit for bit.
    EXPECT_EQ(g.hm(), g.ha());
    EXPECT_EQ(g.sm(), g.sa());
    EXPECT_EQ(g.vm(), g.va());
}

// xw = 1 (a humidity ratio so large that xw rounds to 1): W = 0 by the guard, and the mixture
// functions give molar values because xa = 0.
TEST(ThermoOutputs, PureVapourGivesMolarValues) {
    const wet_gas g = state_at(400.0, 1e300, 101325.0);
    ASSERT_EQ(g.xw(), 1.0);
    EXPECT_EQ(g.w(), 0.0);
    EXPECT_EQ(g.ds(), 0.0);
    EXPECT_EQ(g.rho(), 1.0 / g.vm());
    EXPECT_PRINTED(g.vm(), "32.46195");   // m3/kmol
    EXPECT_PRINTED(g.hm(), "49180.56");   // J/mol
    EXPECT_PRINTED(g.sm(), "135.0249");   // J/(mol K)
}

// Above the boiling point the saturation takes its early exit: WS is
// negative and RH = xw p/ps; no error.
TEST(ThermoOutputs, AboveTheBoilingPoint) {
    const wet_gas g = state_at(373.15, 0.01, 101325.0);
    EXPECT_PRINTED(g.ws(), "-673.094");
    EXPECT_EQ(g.rh(), g.xw() / (saturation_pressure(373.15) / 101325.0));
    EXPECT_PRINTED(g.xw() / g.rh(), "1.000925");
}

TEST(WaterOutputs, CheckValues) {
    struct water_case {
        double T;
        const char* name;
        accessor get;
        const char* expected;
    };
    const water_case cases[] = {
        {273.16, "HW liquid", &wet_gas::hw, "-0.00036"},
        {273.16, "SW liquid", &wet_gas::sw, "0.0000"},
        {273.16, "VW liquid", &wet_gas::vw, "0.00100021"},
        {273.15, "HW ice", &wet_gas::hw, "-333.43"},
        {273.15, "SW ice", &wet_gas::sw, "-1.2206"},
        {273.15, "VW ice", &wet_gas::vw, "0.0010909"},
        {273.16, "HG", &wet_gas::hg, "2500.81"},
        {273.16, "SG", &wet_gas::sg, "9.1551"},
        {273.16, "VG", &wet_gas::vg, "206.005"},
        {253.15, "CPW supercooled", &wet_gas::cpw, "4.42"},
        {273.15, "CPW supercooled at 273.15 K", &wet_gas::cpw, "4.22043"},
        {300.0, "CPW", &wet_gas::cpw, "4.18104"},
        {373.125, "CPW at the break", &wet_gas::cpw, "4.22"},
        {300.0, "VW", &wet_gas::vw, "0.0010035"},
        {293.15, "CPG", &wet_gas::cpg, "1.901988"},
        {623.1499999, "CPG just below 623.15 K", &wet_gas::cpg, "16.6895"},
        {623.15, "CPG at 623.15 K", &wet_gas::cpg, "18.91"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.T);
        EXPECT_PRINTED((state_at(c.T, 0.001, 101325.0).*(c.get))(), c.expected);
    }
}

// The humidity and the pressure of the state play no part in the water
// outputs.
TEST(WaterOutputs, DependOnTemperatureOnly) {
    const accessor outputs[] = {&wet_gas::vw, &wet_gas::vg,  &wet_gas::hw,  &wet_gas::hg,
                                &wet_gas::sw, &wet_gas::sg,  &wet_gas::cpw, &wet_gas::cpg};
    const wet_gas a = state_at(300.0, 0.001, 101325.0);
    const wet_gas b = state_at(300.0, 0.02, 5000000.0);
    for (accessor get : outputs) EXPECT_EQ((a.*get)(), (b.*get)());
}

// At the ends of the state's range every water output answers, except CPW at
// 173.15 K: liquid water is refused below -40 °C, where it does not stay
// liquid and the liquid-enthalpy fit CPW is the derivative of diverges.
TEST(WaterOutputs, EndsOfTheRange) {
    const accessor outputs[] = {&wet_gas::vw, &wet_gas::vg,  &wet_gas::hw, &wet_gas::hg,
                                &wet_gas::sw, &wet_gas::sg,  &wet_gas::cpg, &wet_gas::pws};
    const wet_gas low = state_at(173.15, 0.0, 101325.0);
    const wet_gas high = state_at(645.15, 0.0, 101325.0);
    for (accessor get : outputs) {
        EXPECT_TRUE(std::isfinite((low.*get)()));
        EXPECT_TRUE(std::isfinite((high.*get)()));
    }
    EXPECT_TRUE(std::isfinite(high.cpw()));
    try {
        low.cpw();
        ADD_FAILURE() << "no exception";
    } catch (const failure& e) {
        EXPECT_EQ(e.why(), WETGAS_REASON_LIQUID_RANGE);
    }
}

// The outputs appended after DS against their definitions from the other
// outputs, through wetgas_eval in both unit systems: PW = XW·P, AH = W/VM,
// HMH, SMH, VMH = HM, SM, VM over 1 + W, ZM = p·VM·M/(R·T) with M the dry
// air's mass per mole of mixture, RHW = RH from the triple point up.
TEST(AppendedOutputs, AgreeWithTheirDefinitions) {
    struct input_case {
        int pair;
        double a, b, p;
        int units;
    };
    const input_case inputs[] = {
        {WETGAS_PAIR_TDB_RH, 25.0, 0.5, 1.01325, WETGAS_SI},
        {WETGAS_PAIR_TDB_W, -20.0, 0.0005, 0.8, WETGAS_SI},
        {WETGAS_PAIR_TDB_W, 150.0, 0.2, 20.0, WETGAS_SI},
        {WETGAS_PAIR_TDB_TWB, 95.0, 75.0, 14.69597535, WETGAS_IP},
        {WETGAS_PAIR_TDB_W, 0.0, 0.0, 1.01325, WETGAS_SI},
    };
    for (const auto& in : inputs) {
        SCOPED_TRACE(testing::Message() << "pair " << in.pair << " " << in.a << ", " << in.b);
        auto get = [&](int prop) {
            double v = std::numeric_limits<double>::quiet_NaN();
            EXPECT_EQ(wetgas_eval(in.pair, in.a, in.b, in.p, prop, in.units, &v), WETGAS_OK)
                << property_name(prop);
            return v;
        };
        const double W = get(WETGAS_PROP_W), VM = get(WETGAS_PROP_VM);
        const double tol = 1e-14;
        EXPECT_NEAR(get(WETGAS_PROP_PW), get(WETGAS_PROP_XW) * get(WETGAS_PROP_P),
                    tol * get(WETGAS_PROP_P));
        // Density per volume: IP VM in ft3/lb, AH in lb/ft3.
        EXPECT_NEAR(get(WETGAS_PROP_AH), W / VM, tol * (1 + W / VM));
        EXPECT_NEAR(get(WETGAS_PROP_HMH), get(WETGAS_PROP_HM) / (1 + W),
                    tol * (1 + std::abs(get(WETGAS_PROP_HM))));
        EXPECT_NEAR(get(WETGAS_PROP_SMH), get(WETGAS_PROP_SM) / (1 + W),
                    tol * (1 + std::abs(get(WETGAS_PROP_SM))));
        EXPECT_NEAR(get(WETGAS_PROP_VMH), VM / (1 + W), tol * VM);
        // Z in SI units: Pa, m3 per kg dry air, kg dry air per kmol, J/(kmol K).
        double p_pa = 0, vm_si = 0, t_k = 0;
        {
            const auto k =
                request_key(in.pair, in.a, in.b, pressure_from_caller(in.p, in.units), in.units);
            wet_gas g;
            at_pair(g, k.pair, k.a, k.b, k.p);
            p_pa = g.p();
            vm_si = g.vm();
            t_k = g.tdb();
        }
        const double M = get(WETGAS_PROP_XA) * molar_mass_air;
        EXPECT_NEAR(get(WETGAS_PROP_ZM), p_pa * vm_si * M / (8314.41 * t_k), 1e-13);
        const double T = in.units ? (in.a - 32) / 1.8 + 273.15 : in.a + 273.15;
        if (T >= triple_point_temperature) {
            EXPECT_EQ(get(WETGAS_PROP_RHW), get(WETGAS_PROP_RH));
        }
    }
}

// Relative humidity over liquid water below 0 °C, as weather data and most
// hygrometers give it: at -10 °C and -20 °C a relative humidity of 0.9 over
// ice holds less water than 0.9 over liquid water, by about 9 % and 18 % in
// W (0.00145 against 0.00159 at -10 °C). Below -40 °C, where water does not
// stay liquid, RHW is refused.
TEST(AppendedOutputs, RelativeHumidityOverLiquidWater) {
    struct check {
        double T;
        const char* w_over_ice;    // W at RH 0.9 (over ice)
        const char* w_over_water;  // W at RHW 0.9
        double difference;         // 1 - W over ice / W over water
    } checks[] = {
        {263.15, "0.00145", "0.00159", 0.09},
        {253.15, "0.000573", "0.000698", 0.18},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.T);
        wet_gas ice;
        at_pair(ice, WETGAS_PAIR_TDB_RH, c.T, 0.9, 101325.0);
        EXPECT_PRINTED(ice.w(), c.w_over_ice);
        // The state of RHW 0.9: its vapour mole fraction 0.9 of the one over
        // liquid water, whose ratio to the one over ice RH / RHW gives.
        const double k = ice.rh() / ice.rhw();
        EXPECT_GT(k, 1.0);
        const double xw = k * ice.xw();
        wet_gas water;
        at_pair(water, WETGAS_PAIR_TDB_W, c.T, molar_mass_ratio * xw / (1 - xw), 101325.0);
        EXPECT_NEAR(water.rhw(), 0.9, 1e-12);
        EXPECT_PRINTED(water.w(), c.w_over_water);
        EXPECT_NEAR(1 - ice.w() / water.w(), c.difference, 0.005);
        // The saturation pressures alone give most of it.
        EXPECT_NEAR(ice.rhw() / ice.rh(),
                    saturation_pressure(c.T) / liquid_saturation_pressure(c.T), 2e-4);
    }
    // RH over ice is untouched, and both agree from the triple point up.
    wet_gas warm;
    at_pair(warm, WETGAS_PAIR_TDB_RH, 273.16, 0.9, 101325.0);
    EXPECT_EQ(warm.rhw(), warm.rh());
    for (const double T : {233.15, supercooled_t_min, 233.1499}) {
        wet_gas cold;
        at_pair(cold, WETGAS_PAIR_TDB_W, T, 1e-5, 101325.0);
        if (T >= supercooled_t_min) {
            EXPECT_GT(cold.rhw(), 0.0);
        } else {
            EXPECT_THROW(cold.rhw(), failure);
        }
    }
}

TEST(Outputs, UnfixedStateIsAFaultOfTheLibrary) {
    const accessor outputs[] = {
        &wet_gas::pws, &wet_gas::mw,  &wet_gas::ma,  &wet_gas::w,   &wet_gas::ws,  &wet_gas::rh,
        &wet_gas::va,  &wet_gas::vm,  &wet_gas::ha,  &wet_gas::hm,  &wet_gas::sa,  &wet_gas::sm,
        &wet_gas::cpa, &wet_gas::cpm, &wet_gas::rho, &wet_gas::ds,  &wet_gas::vw,  &wet_gas::vg,
        &wet_gas::hw,  &wet_gas::hg,  &wet_gas::sw,  &wet_gas::sg,  &wet_gas::cpw, &wet_gas::cpg,
    };
    const wet_gas g;
    for (accessor get : outputs) {
        try {
            (g.*get)();
            ADD_FAILURE() << "no exception";
        } catch (const failure& e) {
            EXPECT_EQ(e.why(), WETGAS_REASON_INTERNAL);
        }
    }
}

// The property codes of the thermodynamic and water outputs.
const int output_codes[] = {4,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                            23, 24, 25, 26, 27, 28, 29, 44, 45, 46, 47, 48, 49, 50, 51, 52};

// A few of the room-temperature values in the caller's units (half a unit
// in the last printed digit, converted).
TEST(ExportedOutputs, RoomTemperatureInCallerUnits) {
    double out = 0.0;
    ASSERT_EQ(wetgas_eval(2, 20.0, 0.01, 1.01325, WETGAS_PROP_PWS, WETGAS_SI, &out), WETGAS_OK);
    EXPECT_PRINTED(out, "0.02338804");  // bar
    ASSERT_EQ(wetgas_eval(8, 0.01, 20.0, 1.01325, WETGAS_PROP_HM, WETGAS_SI, &out), WETGAS_OK);
    EXPECT_PRINTED(out, "45.48951");  // kJ/kg
    const double psi = 101325.0 * 0.000145038;  // 101325 Pa in psi, by the stored factor
    ASSERT_EQ(wetgas_eval(2, 68.0, 0.01, psi, WETGAS_PROP_RH, WETGAS_IP, &out), WETGAS_OK);
    EXPECT_NEAR(out, 0.682741, 1e-6);
    ASSERT_EQ(wetgas_eval(2, 68.0, 0.01, psi, WETGAS_PROP_HM, WETGAS_IP, &out), WETGAS_OK);
    EXPECT_NEAR(out, 45.48951 * 0.42992261392949266, 1e-5);  // Btu/lb
    ASSERT_EQ(wetgas_eval(2, 68.0, 0.01, psi, WETGAS_PROP_RHO, WETGAS_IP, &out), WETGAS_OK);
    EXPECT_NEAR(out, 1.197372 / 16.01846443340014, 1e-6);  // lb/ft3
}

// A value outside its valid range is result 4 and leaves the output alone:
// the liquid-water outputs CPW and RHW at the lowest temperature (below
// -40 °C, the limit of supercooled water) and every output of a temperature outside the state's
// range.
TEST(ExportedOutputs, RangeErrorsAreResultFour) {
    double t_min = 0.0;
    ASSERT_EQ(wetgas_const(WETGAS_CONST_T_MIN, WETGAS_SI, &t_min), WETGAS_OK);
    double out = 12345.0;
    for (int code : output_codes) {
        SCOPED_TRACE(property_name(code));
        const int expected = code == WETGAS_PROP_CPW || code == WETGAS_PROP_RHW
                                 ? WETGAS_OUT_OF_RANGE
                                 : WETGAS_OK;
        EXPECT_EQ(wetgas_eval(2, t_min, 0.0, 1.01325, code, WETGAS_SI, &out), expected);
        out = 12345.0;
        EXPECT_EQ(wetgas_eval(2, 400.0, 0.01, 1.01325, code, WETGAS_SI, &out), WETGAS_OUT_OF_RANGE);
        EXPECT_EQ(wetgas_eval(8, 0.01, 20.0, 60.0, code, WETGAS_SI, &out), WETGAS_OUT_OF_RANGE);
        EXPECT_EQ(out, 12345.0);
    }
}

}  // namespace
