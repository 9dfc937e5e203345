// The C boundary: result codes, untouched outputs, the constants table and
// the floating-point environment every export leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "caller_fp_environment.hpp"
#include "interface/state_cache.hpp"
#include "wetgas.h"

namespace {

// Compared with exact equality after a refused call, so it has to be a number that no row here
// expects as an answer. If a refused call wrote to its output, even a zero, the comparison would
// fail.
constexpr double untouched = -12345.678;  // sentinel left in *out on failure

// One call of wetgas_const. The selector and the unit flag are passed on as plain integers, so a
// row can hold values outside the enumerations. When result is not 0, value is ignored and the
// output is compared with the sentinel instead.
struct const_case {
    int which;
    int units;
    int result;
    double value;  // expected when result is 0
    const char* why;
};

// Selectors are written as numbers, which ties the numbering itself to the values: a constant
// moved to another position fails here even if its enumerator moves with it.
TEST(WetgasConst, TableAndCodes) {
    const const_case cases[] = {
        {0, 0, 0, 18.01528, "molar mass of water"},
        {1, 1, 0, 28.9645, "molar mass of dry air, same in IP"},
        {2, 0, 0, -99.99999999999997, "173.15 K in degC, bit for bit"},
        {2, 7, 0, -148.0, "any non-zero flag is IP"},
        {3, 0, 0, 372.0, "645.15 K in degC"},
        {3, 1, 0, 701.5999999999999, "645.15 K in degF, bit for bit"},
        {4, 0, 0, 0.0, "0 Pa times the bar factor"},
        {4, 1, 0, 0.0, "0 Pa times the psi factor"},
        {5, 0, 0, 50.0, "5e6 Pa divided by 1e5"},
        {5, 1, 0, 725.19, "5e6 Pa times 0.000145038"},
        {WETGAS_CONST_COUNT, 0, 1, 0, "selector past the last"},
        {-1, 0, 1, 0, "negative selector read as unsigned"},
    };
    for (const auto& c : cases) {
        // Set again for each row. Otherwise an answer left by an earlier row would still be there
        // when a refused selector is checked.
        double out = untouched;
        EXPECT_EQ(wetgas_const(c.which, c.units, &out), c.result) << c.why;
        // The comparison is exact, so the expected values carry the rounding of the conversion:
        // 645.15 K has to come out as 701.5999999999999 degF, and a plain 701.6 would fail.
        EXPECT_EQ(out, c.result == 0 ? c.value : untouched) << c.why;
    }
    // Selector 0 is valid, as the first row of the table shows, so the code 1 comes from the null
    // pointer.
    EXPECT_EQ(wetgas_const(0, 0, nullptr), 1);
}

// The ASHRAE datum's reference states are the library's own values there:
// dry air at 0 degF and liquid water (not ice) at 32 degF.
TEST(WetgasConst, ReferenceStatesOfTheAshraeDatum) {
    // The four constants are read in SI. The first two are compared with the library's dry air,
    // the other two with liquid water just above its melting point.
    double h_air = 0, s_air = 0, h_water = 0, s_water = 0, hw_above = 0, sw_above = 0;
    ASSERT_EQ(wetgas_const(WETGAS_CONST_H_AIR_0F, 0, &h_air), 0);
    ASSERT_EQ(wetgas_const(WETGAS_CONST_S_AIR_0F, 0, &s_air), 0);
    ASSERT_EQ(wetgas_const(WETGAS_CONST_H_WATER_32F, 0, &h_water), 0);
    ASSERT_EQ(wetgas_const(WETGAS_CONST_S_WATER_32F, 0, &s_water), 0);
    double ha = 0, sa = 0;
    // Dry air (W 0) at 0 degF and one atmosphere: 101325 Pa times 0.000145038 is 14.69597535 psi.
    // The answer comes in IP units and is converted back before it is compared with the SI
    // constant.
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 0.0, 0.0, 14.69597535, WETGAS_PROP_HA,
                          WETGAS_IP, &ha), 0);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 0.0, 0.0, 14.69597535, WETGAS_PROP_SA,
                          WETGAS_IP, &sa), 0);
    // 1 / 0.42992261392949266 is about 2.326, the kJ/kg in one Btu/lb.
    EXPECT_NEAR(h_air, ha / 0.42992261392949266, 1e-9);
    // Entropy is also per degree, and a kelvin is 1.8 degrees Fahrenheit, so the factor becomes
    // 2.326 * 1.8 = 4.1868 from Btu/(lb degF) to kJ/(kg K).
    EXPECT_NEAR(s_air, sa / 0.42992261392949266 * 1.8, 1e-11);
    // A check that does not go through the library: 1.006 * -17.78 is about -17.89, within 0.01 of
    // the figure used. It would catch an error common to the constant and to HA, which the
    // comparison above cannot see.
    EXPECT_NEAR(h_air, -17.88, 0.01);  // about cp 1.006 kJ/(kg K) times -17.78 K
    // The liquid 0.01 K below its zero at the triple point, continuous
    // with the liquid 0.02 K above 32 degF (the library's HW at 32 degF is ice).
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 0.02, 0.0, 1.01325, WETGAS_PROP_HW, WETGAS_SI,
                          &hw_above), 0);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, 0.02, 0.0, 1.01325, WETGAS_PROP_SW, WETGAS_SI,
                          &sw_above), 0);
    // Steps from 0.02 degC down to 0 degC with the heat capacity of liquid water, about 4.22
    // kJ/(kg K): 0.02 * 4.22 = 0.0844 kJ/kg. Taking ice by mistake would be off by the heat of
    // fusion, some 333 kJ/kg, far beyond the tolerance.
    EXPECT_NEAR(h_water, hw_above - 0.02 * 4.22, 2e-4);
    // The same step as entropy, heat over absolute temperature: 0.0844 / 273.16 is about 0.00031
    // kJ/(kg K). Over so short a step the temperature can be taken as constant.
    EXPECT_NEAR(s_water, sw_above - 0.02 * 4.22 / 273.16, 2e-6);
    // IP values are the SI ones converted.
    for (const int which : {WETGAS_CONST_H_AIR_0F, WETGAS_CONST_H_WATER_32F}) {
        double si = 0, ip = 0;
        ASSERT_EQ(wetgas_const(which, 0, &si), 0);
        ASSERT_EQ(wetgas_const(which, 1, &ip), 0);
        // Exact equality: the IP enthalpy has to be the SI value times this one factor, with no
        // further rounding on the way.
        EXPECT_EQ(ip, si * 0.42992261392949266);
    }
    for (const int which : {WETGAS_CONST_S_AIR_0F, WETGAS_CONST_S_WATER_32F}) {
        double si = 0, ip = 0;
        ASSERT_EQ(wetgas_const(which, 0, &si), 0);
        ASSERT_EQ(wetgas_const(which, 1, &ip), 0);
        // The order of the two operations matters to the last bit. Multiplying by a factor already
        // divided by 1.8 could round differently and fail this exact comparison.
        EXPECT_EQ(ip, si * 0.42992261392949266 / 1.8);
    }
}

// The other arguments are valid in each call, so the 1 can be put down to the null output.
// Out-of-range values give 4 in the tables below, which keeps the two kinds of refusal apart.
TEST(WetgasEval, NullOutputGivesOneFromEveryExport) {
    EXPECT_EQ(wetgas_eval(2, 20.0, 0.01, 1.01325, 0, 0, nullptr), 1);
    EXPECT_EQ(wetgas_eval_str(2, 20.0, 0.01, 1.01325, "TDB", 0, nullptr), 1);
    EXPECT_EQ(wetgas_pz(0.0, 0, nullptr), 1);
    EXPECT_EQ(wetgas_tz(0.0, 0, nullptr), 1);
    EXPECT_EQ(wetgas_const(0, 0, nullptr), 1);
}

// One call of wetgas_eval. The fields a and b follow the input order of the pair: pair 2 takes the
// temperature and then W, pair 8 takes W and then the temperature.
struct eval_case {
    int pair;
    double a, b, p;
    int prop;
    int units;
    int result;
    double value;  // expected when result is 0
    const char* why;
};

TEST(WetgasEval, ResultCodesAndConversions) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Expected xw follows from W / (W + 18.01528 / 28.9645): for W 0.01 that is 0.01 / 0.631978 =
    // 0.015823, for W 1 it is 0.61653, and for 1e300 the quotient rounds to 1. Bad pair and
    // property codes give 1, values out of range give 4. A row with both a temperature of 400 degC
    // and a bad property expects 4, so the state has to be fixed before the property code is
    // looked at.
    const eval_case cases[] = {
        {2, 25.0, 0.01, 1.01325, 0, 0, 0, 25.0, "SI temperature comes back exactly"},
        {2, 77.0, 0.01, 14.696, 0, 1, 0, 76.99999999999994, "77 F -> 298.15 K -> F"},
        {2, 32.0, 0.01, 14.696, 0, 1, 0, 31.999999999999943, "32 F round trip"},
        {2, 25.0, 0.01, 1.01325, 3, 0, 0, 1.01325, "P back in bar"},
        {2, 77.0, 0.01, 14.696, 3, 1, 0, 14.696, "P back in psi"},
        {2, 20.0, 0.01, 1.01325, 7, 0, 0, 0.01582333716199329, "xw of W = 0.01"},
        {2, 20.0, 0.01, 1.01325, 8, 0, 0, 1.0 - 0.01582333716199329, "xa = 1 - xw"},
        {8, 0.01, 20.0, 1.01325, 7, 0, 0, 0.01582333716199329, "pair 8 is pair 2 swapped"},
        {2, 20.0, 0.0, 1.01325, 7, 0, 0, 0.0, "W = 0 is dry air"},
        {2, 20.0, 1.0, 1.01325, 7, 0, 0, 0.6165311970383854, "W = 1"},
        {2, -99.99999999999997, 0.0, 1.0, 0, 0, 0, -99.99999999999997, "lowest SI limit accepted"},
        {2, -148.0, 0.0, 14.5, 0, 1, 0, -148.0, "-148 F, just below 173.15 K, taken as it"},
        {2, -148.00000000000003, 0.0, 14.5, 0, 1, 4, 0, "below the IP limit"},
        {2, 372.0, 0.0, 1.0, 0, 0, 0, 372.0, "highest limit accepted"},
        {2, 400.0, 0.01, 1.01325, 0, 0, 4, 0, "above the temperature range"},
        {2, 400.0, 0.01, 1.01325, WETGAS_PROPERTY_COUNT, 0, 4, 0,
         "range error wins over a bad property"},
        {2, 20.0, 0.01, 0.0, 3, 0, 0, 0.0, "zero pressure accepted"},
        {2, 20.0, 0.01, 50.0, 3, 0, 0, 50.0, "5e6 Pa accepted, given back"},
        {2, 20.0, 0.01, 50.00000000000001, 3, 0, 4, 0, "5000000.000000001 Pa: above"},
        {2, 20.0, 0.01, 50.01, 3, 0, 4, 0, "above 5e6 Pa"},
        {2, 20.0, 0.01, -0.1, 3, 0, 4, 0, "negative pressure"},
        {2, 20.0, -0.001, 1.01325, 7, 0, 4, 0, "negative W gives xw < 0"},
        {2, 20.0, 0.01, 1.01325, WETGAS_PROPERTY_COUNT, 0, 1, 0, "property code past the last"},
        {2, 20.0, 0.01, 1.01325, -1, 0, 1, 0, "negative property code"},
        {WETGAS_PAIR_COUNT, 20.0, 0.01, 1.01325, 0, 0, 1, 0, "pair code past the last"},
        {-1, 20.0, 0.01, 1.01325, 0, 0, 1, 0, "negative pair code"},
        {2, nan, 0.01, 1.01325, 0, 0, 4, 0, "NaN temperature is out of range, not a state"},
        {2, 20.0, nan, 1.01325, 0, 0, 4, 0, "NaN humidity ratio"},
        {2, 20.0, 0.01, nan, 0, 0, 4, 0, "NaN pressure"},
        {2, inf, 0.01, 1.01325, 0, 0, 4, 0, "infinite temperature"},
        {2, 20.0, 0.01, inf, 0, 0, 4, 0, "infinite pressure"},
        {2, 20.0, 1e300, 1.01325, 7, 0, 0, 1.0, "a huge W is pure vapour"},
        {2, 20.0, inf, 1.01325, 7, 0, 4, 0, "infinite W refused"},
        {10, 0.01, inf, 1.01325, 0, 0, 4, 0, "infinite enthalpy refused before any search"},
        {10, 0.01, -inf, 1.01325, 0, 0, 4, 0, "minus infinite enthalpy"},
        {7, inf, 20.0, 1.01325, 0, 0, 4, 0, "infinite W with a wet bulb"},
        {12, 0.01, inf, 1.01325, 0, 0, 4, 0, "infinite volume"},
        {3, 20.0, nan, 1.01325, 0, 0, 4, 0, "NaN enthalpy is rejected before solving"},
        {5, 20.0, nan, 1.01325, 0, 0, 4, 0, "NaN volume"},
        {6, 20.0, nan, 1.01325, 0, 0, 4, 0, "NaN dew point"},
        {11, 0.01, nan, 1.01325, 0, 0, 4, 0, "NaN entropy"},
    };
    for (const auto& c : cases) {
        double out = untouched;
        const int rc = wetgas_eval(c.pair, c.a, c.b, c.p, c.prop, c.units, &out);
        EXPECT_EQ(rc, c.result) << c.why;
        if (c.result == 0) {
            // No tolerance: a change in the order of the conversion arithmetic that alters the
            // last bit shows up here, as in 77 degF coming back as 76.99999999999994.
            EXPECT_EQ(out, c.value) << c.why;
        } else {
            EXPECT_EQ(out, untouched) << c.why << ": output written on failure";
        }
    }
}

TEST(WetgasEval, PressureInBarTimes1e5AndInPsiDividedByItsFactor) {
    // The internal pressure is read back through the cache key.
    wetgas::core::state_cache& cache = wetgas::core::thread_state_cache();
    // Starts from an empty cache, so that states left by earlier tests on this thread cannot
    // satisfy the lookups below.
    cache.reset();
    double out = 0;
    ASSERT_EQ(wetgas_eval(2, 20.0, 0.01, 1.01325, 0, 0, &out), 0);
    ASSERT_EQ(wetgas_eval(2, 20.0, 0.01, 1.0, 0, 0, &out), 0);
    // 68 degF is 20 degC, so the three calls share temperature and W up to rounding and differ in
    // pressure. All three states have to be in the cache together when the lookups start.
    ASSERT_EQ(wetgas_eval(2, 68.0, 0.01, 14.696, 0, 1, &out), 0);
    // The key of each call: only the exact internal value hits, the caller's
    // pressure in bar times 1e5 (1.01325 bar is 101325 Pa, 1 bar 100000 Pa:
    // they were 101324.99999999999 and 99999.99999999999 divided by 1e-05),
    // in psi divided by the factor (14.696 / 0.000145038).
    const double pressures[] = {101325.0, 100000.0, 101325.16995545995};
    // Taken after the three evaluations and before the lookups. A lookup that finds its state
    // leaves the count alone, one that misses has to fix a new state and raises it.
    const std::uint64_t fixes = cache.fixes();
    // Keys hold internal units, kelvin and pascal: 20 degC is 293.15 K. The pair code is part of
    // the key, so it has to be the 2 used in the calls.
    wetgas::core::state_key key{2, 293.15, 0.01, pressures[0]};
    cache.obtain(key);
    key = {2, 293.15, 0.01, pressures[1]};
    cache.obtain(key);
    // The temperature is written as the conversion formula and not as 293.15, because the key has
    // to match in every bit and the division by 1.8 may round. A mismatch here would look like a
    // wrong pressure.
    key = {2, (68.0 - 32.0) / 1.8 + 273.15, 0.01, pressures[2]};
    cache.obtain(key);
    EXPECT_EQ(cache.fixes(), fixes) << "a converted pressure differs from the expected bits";
}

// The floating-point environment as each export leaves it, starting from a
// non-default setting (on x86-64 the MXCSR with flush-to-zero,
// denormals-are-zero, round toward zero and a sticky flag set; overflow
// unmasked would trap, so all exceptions stay masked).
TEST(Floating, EveryExportLeavesTheDefaultEnvironment) {
    // 0x1F80 masks all six exceptions, 0x8000 is flush-to-zero, 0x0040 denormals-are-zero, 0x6000
    // round toward zero and 0x0001 the sticky invalid flag; together 0xFFC1. Without the mask bits
    // an ordinary inexact result would trap.
    const unsigned int odd = 0x1F80 | 0x8000 | 0x0040 | 0x6000 | 0x0001;
    double out = 0;
    int count = 0;
    char text[WETGAS_TEXT_SIZE];
    // Successful calls stand beside ones that return early on a null pointer, a bad code or a bad
    // range, since an early return could skip whatever restores the environment. The lambdas
    // capture the locals above by reference and run while these are in scope.
    const std::vector<std::pair<std::string, std::function<int()>>> calls = {
        {"const", [&] { return wetgas_const(1, 0, &out); }},
        {"const null", [&] { return wetgas_const(1, 0, nullptr); }},
        {"const bad", [&] { return wetgas_const(WETGAS_CONST_COUNT, 0, &out); }},
        {"eval", [&] { return wetgas_eval(2, 20.0, 0.01, 1.01325, 7, 0, &out); }},
        {"eval null", [&] { return wetgas_eval(2, 20.0, 0.01, 1.01325, 7, 0, nullptr); }},
        {"eval bad pair", [&] { return wetgas_eval(40, 20.0, 0.01, 1.01325, 7, 0, &out); }},
        {"eval range", [&] { return wetgas_eval(2, 900.0, 0.01, 1.01325, 7, 0, &out); }},
        {"eval_str", [&] { return wetgas_eval_str(2, 20.0, 0.01, 1.01325, "xw", 0, &out); }},
        {"eval_str bad", [&] { return wetgas_eval_str(2, 20.0, 0.01, 1.01325, "?", 0, &out); }},
        {"pz", [&] { return wetgas_pz(100.0, 0, &out); }},
        {"pz range", [&] { return wetgas_pz(1e6, 0, &out); }},
        {"tz", [&] { return wetgas_tz(100.0, 0, &out); }},
        {"tz null", [&] { return wetgas_tz(100.0, 0, nullptr); }},
        {"property count", [&] { return wetgas_property_count(&count); }},
        {"pair count null", [&] { return wetgas_pair_count(nullptr); }},
        {"property name", [&] { return wetgas_property_name(3, text, sizeof text, nullptr); }},
        {"description, short", [&] { return wetgas_property_description(3, text, 1, nullptr); }},
        {"unit, bad code", [&] { return wetgas_property_unit(-1, 0, text, sizeof text, nullptr); }},
        {"pair inputs", [&] { return wetgas_pair_inputs(4, &count, &count); }},
        {"to internal", [&] { return wetgas_to_internal(3, 1, 14.7, &out); }},
        {"from internal, too large", [&] { return wetgas_from_internal(42, 1, 1e305, &out); }},
        {"lookup", [&] { return wetgas_property_lookup("dew point", &count); }},
        {"nearest, none", [&] { return wetgas_property_nearest("zzzz", &count); }},
        {"hint", [&] { return wetgas_input_hint(3, 0, 101325, 0, 50, text, sizeof text, nullptr); }},
        {"hint unit", [&] { return wetgas_input_hint_unit(0, 0, 293.15, 0, 50, &out, text, 1, nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        // Entered anew for each call. After the first export had left the default setting, the
        // later ones would pass without doing anything.
        caller_fp::enter(odd);
        // The result code is dropped on purpose: several of these calls are meant to fail, and
        // what counts is the environment afterwards.
        call();
        // Read straight after the call and before leave. The expectation comes after leave, so
        // that the test framework's own code does not run between the two.
        const bool left_default = caller_fp::is_default();
        caller_fp::leave();
        EXPECT_TRUE(left_default) << name;
    }
}

TEST(WetgasEvalStr, NullNameGivesOne) {
    double out = untouched;
    EXPECT_EQ(wetgas_eval_str(2, 20.0, 0.01, 1.01325, nullptr, 0, &out), 1);
    EXPECT_EQ(out, untouched);
}

// A text for the property and what it must give. The state is fixed and valid, so a code of 1 can
// be put down to the text.
struct name_case {
    const char* text;
    int result;      // of wetgas_eval_str for the valid state 20 C, W = 0.01
    double value;    // expected when result is 0
};

TEST(WetgasEvalStr, NamesAndDecimalCodes) {
    // Kept in a named string because the table stores its c_str() pointer, which has to stay valid
    // until the loop is done.
    const std::string past_last = std::to_string(WETGAS_PROPERTY_COUNT);
    // Case and surrounding white space are ignored, and a code may have leading zeros: " 07 " is
    // 7, the same property as "xw". A sign, a decimal point, a trailing letter or inner white
    // space makes the text unknown, and so does a byte outside ASCII after a valid name.
    const name_case cases[] = {
        {" xw\t", 0, 0.01582333716199329}, {"Xa", 0, 1.0 - 0.01582333716199329},
        {"TDB ", 0, 20.0},  {"7", 0, 0.01582333716199329}, {" 07 ", 0, 0.01582333716199329},
        {"7abc", 1, 0}, {"0.5", 1, 0}, {"7 ", 0, 0.01582333716199329}, {"X W", 1, 0},
        {"+7", 1, 0}, {"-1", 1, 0}, {past_last.c_str(), 1, 0}, {"99999999999", 1, 0}, {"", 1, 0},
        {" \t\r\n\v\f", 1, 0}, {"xw\xe9", 1, 0},
    };
    for (const auto& c : cases) {
        double out = untouched;
        EXPECT_EQ(wetgas_eval_str(2, 20.0, 0.01, 1.01325, c.text, 0, &out), c.result) << c.text;
        EXPECT_EQ(out, c.result == 0 ? c.value : untouched) << c.text;
    }
    // An unknown name still fixes the state first: a bad state reports its range.
    double out = untouched;
    EXPECT_EQ(wetgas_eval_str(2, 400.0, 0.01, 1.01325, "nonsense", 0, &out), 4);
}

// One altitude, in metres or feet by units. A tolerance of 0 demands the exact double, and a
// negative one leaves the value unchecked so that only the result code is tested.
struct altitude_case {
    bool pressure;  // wetgas_pz or wetgas_tz
    double z;
    int units;
    int result;
    double value;
    double tolerance;
    const char* why;
};

TEST(StandardAtmosphere, Exports) {
    // The pressures come from figures in pascal, so 5e-7 bar allows 0.05 Pa. In feet the upper
    // limit is 10000 / 0.3048 = 32808.39895013123. Temperatures fall 6.5 K per km from 15 degC: 15
    // - 65 = -50 at 10000 m, and 15 + 3.25 = 18.25 at -500 m.
    const altitude_case cases[] = {
        {true, 0.0, 0, 0, 1.01325, 0.0, "sea level exactly 101325 Pa, in bar"},
        {true, 10000.0, 0, 0, 0.2643610, 5e-7, "printed 26436.10 Pa"},
        {true, -500.0, 0, 0, 1.0747754, 5e-7, "printed 107477.54 Pa"},
        {true, 1000.0, 0, 0, 0.8987452, 5e-7, "printed 89874.52 Pa"},
        {true, 32808.39895013123, 1, 0, 26436.10 * 0.000145038, 1e-6, "10000 m in ft accepted"},
        {true, 1000.0, 1, 0, 0, -1, "1000 ft is 304.8 m (checked below)"},
        {true, -500.0000001, 0, 4, 0, 0, "below the altitude range"},
        {true, 10000.0000001, 0, 4, 0, 0, "above the altitude range"},
        {false, 0.0, 0, 0, 15.0, 0.0, "288.15 K"},
        {false, 0.0, 1, 0, 59.0, 0.0, "15 degC in degF, not 288.15 K in degF (58.99999999999994)"},
        {false, 10000.0, 0, 0, -50.0, 0.0, "15 - 65 degC, not 223.14999999999998 K less 273.15"},
        {false, -500.0, 0, 0, 18.25, 1e-12, "291.4 K"},
        {false, 10000.0000001, 0, 4, 0, 0, "above the altitude range"},
    };
    for (const auto& c : cases) {
        double out = untouched;
        const int rc = c.pressure ? wetgas_pz(c.z, c.units, &out) : wetgas_tz(c.z, c.units, &out);
        EXPECT_EQ(rc, c.result) << c.why;
        if (c.result != 0) {
            EXPECT_EQ(out, untouched) << c.why;
        } else if (c.tolerance >= 0) {
            EXPECT_NEAR(out, c.value, c.tolerance) << c.why;
        }
    }
    // The row for 1000 ft left open above: the same height is asked for in both unit systems, 1000
    // * 0.3048 = 304.8 m.
    double ft = 0, m = 0;
    ASSERT_EQ(wetgas_pz(1000.0, 1, &ft), 0);
    ASSERT_EQ(wetgas_pz(304.8, 0, &m), 0);
    // Brings the metric answer from bar to Pa (1e5) and on to psi (0.000145038) before comparing.
    EXPECT_NEAR(ft, m * 1e5 * 0.000145038, 1e-12);
    // Comparisons with NaN are false, so a range check written as "below the minimum or above the
    // maximum" would let it through. Both exports have to give 4.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double out = untouched;
    EXPECT_EQ(wetgas_pz(nan, 0, &out), 4);
    EXPECT_EQ(wetgas_tz(nan, 0, &out), 4);
    // One check covers both calls above, since they share the output.
    EXPECT_EQ(out, untouched);
}

}  // namespace

namespace {

// -0 and +0 are one key of the state cache, so they must be one state: a
// pressure of -0 once gave an ideal-gas volume of -inf, and the enthalpy of
// dry air failed on a fresh state but answered from a cached +0 state.
TEST(WetgasEval, SignedZeroInputsAreOneState) {
    // W and P hand back the signed zeros themselves, while HA and HM are computed from the state,
    // so both an echoed sign and one that spreads through the arithmetic are covered.
    const int props[] = {WETGAS_PROP_HA, WETGAS_PROP_HM, WETGAS_PROP_W, WETGAS_PROP_P};
    for (int prop : props) {
        double plus = 0, minus = 0, batch = 0;
        int code = -1;
        // One row for the batch call, which takes its inputs by address: 1 degC with W and
        // pressure both -0.
        const double a = 1.0, b = -0.0, p = -0.0;
        // The +0 answer is the reference for the other two. It runs first, so the scalar call with
        // -0 below comes after a +0 state with an equal key.
        const int rc_plus = wetgas_eval(2, 1.0, 0.0, 0.0, prop, 0, &plus);
        ASSERT_EQ(wetgas_eval_batch(2, 1, &a, &b, &p, 1, &prop, 0, 1, &batch, &code), 0);
        const int rc_minus = wetgas_eval(2, 1.0, -0.0, -0.0, prop, 0, &minus);
        EXPECT_EQ(rc_plus, 0) << prop;
        EXPECT_EQ(code, rc_plus) << prop;
        EXPECT_EQ(rc_minus, rc_plus) << prop;
        // Compared as bytes because -0 == +0 is true for doubles: a W or P returned as -0 would
        // pass an ordinary equality check.
        EXPECT_EQ(std::memcmp(&batch, &plus, sizeof(double)), 0) << prop;
        EXPECT_EQ(std::memcmp(&minus, &plus, sizeof(double)), 0) << prop;
    }
}

}  // namespace
