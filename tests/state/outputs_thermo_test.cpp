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

using namespace hyx;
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
    // The two stored forms of the ideal-gas constants differ by less than
    // 1e-6 kJ/kg.
    EXPECT_NEAR(g.hm(), g.ha(), 1e-6);
    EXPECT_NEAR(g.sm(), g.sa(), 1e-6);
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

// At the ends of the state's range every water output answers, CPW too: it
// is the derivative of the enthalpy fit at T itself.
TEST(WaterOutputs, EndsOfTheRange) {
    const accessor outputs[] = {&wet_gas::vw,  &wet_gas::vg,  &wet_gas::hw,
                                &wet_gas::hg,  &wet_gas::sw,  &wet_gas::sg,
                                &wet_gas::cpw, &wet_gas::cpg, &wet_gas::pws};
    const wet_gas low = state_at(173.15, 0.0, 101325.0);
    const wet_gas high = state_at(645.15, 0.0, 101325.0);
    for (accessor get : outputs) {
        EXPECT_TRUE(std::isfinite((low.*get)()));
        EXPECT_TRUE(std::isfinite((high.*get)()));
    }
}

TEST(Outputs, UnfixedStateThrowsInvalidState) {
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
        } catch (const invalid_state& e) {
            EXPECT_EQ(std::string(e.what()), "wet_gas");
        }
    }
}

// The property codes of the thermodynamic and water outputs.
const int output_codes[] = {4,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                            20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 44, 45};

// Through wetgas_eval, for states fixed by pairs 2 (TDB, W) and 8 (W, TDB)
// in SI and IP: every code answers with the accessor's value converted to
// the caller's units, to the bit.
TEST(ExportedOutputs, EveryCodeAnswersInBothUnitSystems) {
    struct input_case {
        int pair;
        double a;
        double b;
        double p;
        int units;
    };
    const input_case inputs[] = {
        {2, 20.0, 0.01, 1.01325, WETGAS_SI},   {8, 0.01, 20.0, 1.01325, WETGAS_SI},
        {2, 68.0, 0.01, 14.6959, WETGAS_IP},   {8, 0.01, 68.0, 14.6959, WETGAS_IP},
        {2, -20.0, 0.0005, 0.8, WETGAS_SI},    {8, 0.0005, -4.0, 11.6, WETGAS_IP},
        {2, 150.0, 0.2, 20.0, WETGAS_SI},      {8, 0.05, 212.0, 50.0, WETGAS_IP},
    };
    for (const auto& in : inputs) {
        const state_key k =
            request_key(in.pair, in.a, in.b, pressure_from_caller(in.p, in.units), in.units);
        wet_gas g;
        at_pair(g, k.pair, k.a, k.b, k.p);
        for (int code : output_codes) {
            SCOPED_TRACE(testing::Message() << "pair " << in.pair << ", units " << in.units
                                            << ", " << property_name(code));
            const property_row& info = property_at(code);
            const double expected = to_caller(info.kind, (g.*info.accessor)(), in.units);
            double out = std::numeric_limits<double>::quiet_NaN();
            ASSERT_EQ(wetgas_eval(in.pair, in.a, in.b, in.p, code, in.units, &out), WETGAS_OK);
            EXPECT_EQ(out, expected);
        }
    }
}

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
// every output of a temperature outside the state's range. At the lowest
// temperature every output answers.
TEST(ExportedOutputs, RangeErrorsAreResultFour) {
    double t_min = 0.0;
    ASSERT_EQ(wetgas_const(WETGAS_CONST_T_MIN, WETGAS_SI, &t_min), WETGAS_OK);
    double out = 12345.0;
    for (int code : output_codes) {
        SCOPED_TRACE(property_name(code));
        EXPECT_EQ(wetgas_eval(2, t_min, 0.0, 1.01325, code, WETGAS_SI, &out), WETGAS_OK);
        out = 12345.0;
        EXPECT_EQ(wetgas_eval(2, 400.0, 0.01, 1.01325, code, WETGAS_SI, &out), WETGAS_OUT_OF_RANGE);
        EXPECT_EQ(wetgas_eval(8, 0.01, 20.0, 60.0, code, WETGAS_SI, &out), WETGAS_OUT_OF_RANGE);
        EXPECT_EQ(out, 12345.0);
    }
}

}  // namespace
