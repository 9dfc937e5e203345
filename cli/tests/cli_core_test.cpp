// The command's own logic: which pair two quantities make, how values are
// read, what a failure is called, what batch writes and what the chart
// draws. The numbers themselves must be the library's: the tests compare
// against wetgas_eval and the state accessors, not against printed tables.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "batch.hpp"
#include "chart.hpp"
#include "datum.hpp"
#include "inputs.hpp"
#include "output.hpp"
#include "unit_text.hpp"
#include "wetgas.hpp"

using namespace wetgas_command;

namespace {

std::size_t q(const char* name) { return *find_input(name); }

given_value g(const char* name, const char* text) { return parse_given(q(name), text); }

pressure_input at_p(const char* text, int units = 0) {
    return resolve_pressure(std::string(text), std::nullopt, units);
}

pressure_input sea_level() { return resolve_pressure(std::nullopt, std::nullopt, 0); }

// The sentence for a state given as two name/value texts, or "" when it fixes.
std::string failure(const char* n1, const char* v1, const char* n2, const char* v2,
                    pressure_input p, int units = 0) {
    return fix(make_request(g(n1, v1), g(n2, v2), p, units)).error;
}

int prop(const char* name) { return *find_property(name); }

// Property prop of a fixed state, by the library's call.
double get(const fixed_state& f, const char* name) {
    return f.state->get(static_cast<wetgas::property>(prop(name)));
}

// Property prop of the state (pair, a, b) at p, by the C call.
double eval(int pair, double a, double b, double p, int property, int units,
            int datum = WETGAS_DATUM_LIBRARY) {
    double v = 0;
    EXPECT_EQ(wetgas_eval_datum(pair, a, b, p, property, units, datum, &v), WETGAS_OK)
        << pair << " " << a << " " << b << " " << p << " " << property;
    return v;
}

}  // namespace

TEST(CliInputs, TwoQuantitiesChooseTheirPairInEitherOrder) {
    struct row {
        const char *first, *second;
        int pair;
        const char* a;  // the quantity that goes first in that pair
    };
    const row rows[] = {
        {"tdb", "twb", WETGAS_PAIR_TDB_TWB, "tdb"},
        {"twb", "tdb", WETGAS_PAIR_TDB_TWB, "tdb"},
        {"w", "tdb", WETGAS_PAIR_TDB_W, "tdb"},
        {"rh", "tdb", WETGAS_PAIR_TDB_RH, "tdb"},
        {"rh", "w", WETGAS_PAIR_W_RH, "w"},
        {"h", "w", WETGAS_PAIR_W_H, "w"},
        {"hm", "tdb", WETGAS_PAIR_TDB_H, "tdb"},
        {"v", "rh", WETGAS_PAIR_RH_V, "rh"},
        {"tdew", "tdb", WETGAS_PAIR_TDB_TDEW, "tdb"},
        {"twb", "rh", WETGAS_PAIR_RH_TWB, "rh"},
        {"s", "w", WETGAS_PAIR_W_S, "w"},
    };
    for (const row& r : rows) {
        const request req = make_request(g(r.first, "1"), g(r.second, "2"), sea_level(), 0);
        EXPECT_EQ(req.pair, r.pair) << r.first << "+" << r.second;
        EXPECT_EQ(req.a.quantity, q(r.a)) << r.first << "+" << r.second;
    }
}

TEST(CliInputs, CombinationsWithoutAPairAreRefusedWithTheListOfPairs) {
    for (auto [a, b] : {std::pair{"w", "tdew"}, {"pw", "w"}, {"tdew", "pw"}}) {
        try {
            make_request(g(a, "1"), g(b, "2"), sea_level(), 0);
            ADD_FAILURE() << a << "+" << b << " was accepted";
        } catch (const input_error& e) {
            EXPECT_NE(std::string(e.what()).find("tdb+twb"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(make_request(g("tdb", "1"), g("tdb", "2"), sea_level(), 0), input_error);
}

TEST(CliInputs, NumbersAndPercentages) {
    EXPECT_EQ(g("rh", "50%").value, 0.5);
    EXPECT_TRUE(g("rh", " 50 % ").percent);
    EXPECT_EQ(g("rh", "0.5").value, 0.5);
    EXPECT_FALSE(g("rh", "0.5").percent);
    EXPECT_EQ(g("tdb", " +30.5 ").value, 30.5);
    EXPECT_EQ(g("w", "1e-3").value, 0.001);
    for (const char* bad : {"", "abc", "30C", "nan", "inf", "-inf", "1e400", "3,5", "50%%"})
        EXPECT_THROW(g("rh", bad), input_error) << "'" << bad << "'";
    // Only a relative humidity takes a percent sign.
    EXPECT_THROW(g("w", "1%"), input_error);
}

// A unit written after a number: converted into the request's unit system
// by the units' definitions, and a unit of the unit system in use is
// exactly the number alone.
TEST(CliInputs, UnitSuffixesAndColumnUnits) {
    struct row {
        const char* option;
        const char* text;
        int units;
        double value;  // in the request's units, by the definitions of the units
    };
    const double btu_lb = 2.326, btu_lb_f = 4.1868, ft3_lb = 0.3048 * 0.3048 * 0.3048 / 0.45359237;
    const row rows[] = {
        {"tdb", "25C", 0, 25},
        {"tdb", "25 °C", 1, 77},
        {"tdb", "25degC", 1, 77},
        {"tdb", "77F", 1, 77},
        {"tdb", "77 °F", 0, 25},
        {"tdb", "298.15K", 1, 77},
        {"tdew", "-10C", 1, 14},
        {"twb", "536.67R", 0, 536.67 / 1.8 - 273.15},
        {"w", "8g/kg", 0, 0.008},
        {"w", "55gr/lb", 1, 55.0 / 7000},
        {"w", "0.01 lb/lb", 0, 0.01},
        {"h", "50kJ/kg", 1, 50 / btu_lb},
        {"h", "21.5Btu/lb", 0, 21.5 * btu_lb},
        {"s", "0.2 kJ/(kg·K)", 1, 0.2 / btu_lb_f},
        {"v", "13.5ft3/lb", 0, 13.5 * ft3_lb},
    };
    for (const auto& r : rows) {
        const given_value v = g(r.option, r.text);
        const given_value other = g(r.option == std::string("tdb") ? "w" : "tdb", "0");
        const request q = make_request(v, other, sea_level(), r.units);
        const given_value& back = q.a.quantity == v.quantity ? q.a : q.b;
        // Within the rounding of the library's IP factors (1 m³/kg is
        // 16.01846443 ft³/lb to it, 6.6e-8 from the definition), through
        // which a unit of the other system goes.
        EXPECT_NEAR(back.value, r.value, 1e-7 * std::max(1.0, std::abs(r.value))) << r.text;
        EXPECT_EQ(back.shown, shown_text(r.text)) << r.text;
    }
    // The unit in use is bit for bit the number without a unit.
    EXPECT_EQ(make_request(g("tdb", "77F"), g("w", "0.01"), sea_level(), 1).a.value, 77.0);
    EXPECT_EQ(g("rh", "50%").value, g("rh", "0.5").value);
    // Pressures and altitudes.
    EXPECT_DOUBLE_EQ(at_p("101.325kPa").value, 1.01325);
    EXPECT_DOUBLE_EQ(at_p("1013hPa").value, 1.013);
    EXPECT_EQ(at_p("14.7psi", 1).value, 14.7);
    // A unit of the other system as the library's IP takes it (its psi is
    // 1.8e-6 from the definition), a unit of neither from its definition
    // through the library's conversion: one atmosphere in either gives the
    // default pressure of the other to the bit.
    EXPECT_NEAR(at_p("14.7psi").value, 14.7 * 0.45359237 * 9.80665 / (0.0254 * 0.0254) / 1e5, 2e-6);
    double sea_ip = 0;
    ASSERT_EQ(wetgas_pz(0, WETGAS_IP, &sea_ip), WETGAS_OK);
    EXPECT_EQ(at_p("14.69597535psi").value, 1.01325);
    EXPECT_EQ(at_p("101325Pa", 1).value, sea_ip);
    EXPECT_EQ(at_p("1atm", 1).value, sea_ip);
    EXPECT_EQ(at_p(fmt::format("{}psi", sea_ip).c_str()).value, 1.01325);
    EXPECT_EQ(at_p("1.01325bar").value, at_p("1.01325").value);
    EXPECT_DOUBLE_EQ(at_p("1013 mbar").value, 1.013);
    double p_ft = 0;
    ASSERT_EQ(wetgas_pz(1000 / 0.3048, WETGAS_IP, &p_ft), WETGAS_OK);
    EXPECT_DOUBLE_EQ(resolve_pressure(std::nullopt, std::string("1km"), 1).value, p_ft);
    // A unit of another quantity, or none known, is refused with the units
    // that would do.
    for (const auto& [option, text] : std::vector<std::pair<const char*, const char*>>{
             {"tdb", "25X"}, {"rh", "50g/kg"}, {"w", "8%"}, {"tdb", "C25"}, {"h", "50kPa"}})
        EXPECT_THROW(g(option, text), input_error) << text;
    try {
        g("tdb", "25X");
    } catch (const input_error& e) {
        EXPECT_STREQ(e.what(),
                     "dry-bulb temperature: '25X' has the unit 'X', which is not one of C, F, K, R");
    }
    // A batch column's unit applies to numbers written without one.
    const unit_def* hpa = find_unit(measure::pressure, "hPa");
    ASSERT_NE(hpa, nullptr);
    EXPECT_DOUBLE_EQ(in_units(hpa, measure::pressure, 1013, 0), 1.013);
    const given_value pct = parse_given(q("rh"), "92", find_unit(measure::relative_humidity, "%"));
    EXPECT_EQ(pct.value, 0.92);
    EXPECT_TRUE(pct.percent);
    EXPECT_EQ(parse_given(q("tdb"), "25,5", nullptr, true).value, 25.5);
}

TEST(CliInputs, PropertyNamesAnyCaseOrCode) {
    EXPECT_EQ(find_property("rh"), WETGAS_PROP_RH);
    EXPECT_EQ(find_property(" Hm "), WETGAS_PROP_HM);
    EXPECT_EQ(find_property("19"), WETGAS_PROP_HM);
    EXPECT_EQ(find_property("45"), WETGAS_PROP_DS);
    const std::string past_last = std::to_string(WETGAS_PROPERTY_COUNT);
    for (const std::string& bad : {past_last, std::string("-1"), std::string("H M"),
                                  std::string("19abc"), std::string(""), std::string("RH%")})
        EXPECT_FALSE(find_property(bad)) << bad;
}

TEST(CliInputs, PressureFromAltitudeOrGivenOrStandard) {
    // The standard atmosphere's, as the library gives it.
    EXPECT_EQ(sea_level().value, 1.01325);
    EXPECT_EQ(at_p("1.01325").value, 1.01325);
    EXPECT_NEAR(resolve_pressure(std::nullopt, std::string("1000"), 0).value, 0.8987452, 1e-7);
    double p_ip = 0;
    ASSERT_EQ(wetgas_pz(3280.839895013123, WETGAS_IP, &p_ip), WETGAS_OK);
    EXPECT_EQ(resolve_pressure(std::nullopt, std::string("3280.839895013123"), 1).value, p_ip);
    EXPECT_THROW(resolve_pressure(std::string("1"), std::string("0"), 0), input_error);
    EXPECT_THROW(resolve_pressure(std::string("x"), std::nullopt, 0), input_error);
    try {
        resolve_pressure(std::nullopt, std::string("12000"), 0);
        ADD_FAILURE();
    } catch (const range_error& e) {
        EXPECT_STREQ(e.what(), "altitude 12000 m is outside -500 to 10000 m");
    }
}

// The values shown are the library's, bit for bit: the same state through
// wetgas_eval, for every property, in both unit systems.
TEST(CliValues, EveryPropertyEqualsWetgasEval) {
    struct row {
        const char *n1, *v1, *n2, *v2, *p;
        int units;
    };
    const row rows[] = {
        {"tdb", "30", "twb", "20", "1.01325", 0}, {"tdb", "25", "rh", "0.6", "0.9", 0},
        {"tdb", "77", "w", "0.01", "14.696", 1},  {"w", "0.008", "tdb", "15", "1", 0},
        {"rh", "40%", "tdb", "86", "14.7", 1},
    };
    for (const row& r : rows) {
        const request req = make_request(g(r.n1, r.v1), g(r.n2, r.v2), at_p(r.p, r.units), r.units);
        const fixed_state f = fix(req);
        ASSERT_TRUE(f.ok()) << f.error;
        const double p = *parse_number(r.p);
        for (int code = 0; code < property_count(); ++code) {
            double expected = 0;
            const int rc =
                wetgas_eval(req.pair, req.a.value, req.b.value, p, code, r.units, &expected);
            const property_value v = evaluate(*f.state, code);
            EXPECT_EQ(v.ok(), rc == WETGAS_OK) << property_name(code) << " " << v.error;
            if (v.ok() && rc == WETGAS_OK) {
                EXPECT_EQ(v.value, expected) << property_name(code);
            }
        }
    }
}

// Each failure in the person's words, with the value given and the range
// in the units they work in.
TEST(CliMessages, RangeFailuresNameQuantityValueAndRange) {
    struct row {
        const char *n1, *v1, *n2, *v2;
        int units;
        const char* expected;  // a part of the sentence
    };
    const row rows[] = {
        {"tdb", "400", "w", "0.01", 0, "dry-bulb temperature 400 °C is outside -100 to 372 °C"},
        {"tdb", "800", "w", "0.01", 1, "dry-bulb temperature 800 °F is outside -148 to 701.6 °F"},
        {"tdb", "-148.00000000000003", "w", "0", 1,
         "dry-bulb temperature -148.00000000000003 °F is outside -148 to 701.6 °F"},
        {"tdb", "-100.00000000000001", "w", "0", 0,
         "dry-bulb temperature -100.00000000000001 °C is outside -100 to 372 °C"},
        {"w", "-0.001", "tdb", "20", 0, "humidity ratio -0.001 kg/kg is below 0"},
        {"w", "-1e17", "tdb", "20", 0, "humidity ratio -1e+17 kg/kg is below 0"},
        {"w", "-1e17", "rh", "0.5", 0, "humidity ratio -1e+17 kg/kg is below 0"},
        {"tdb", "30", "rh", "250%", 0, "relative humidity 250% is outside 0 to 200%"},
        {"tdb", "30", "rh", "50", 0,
         "relative humidity 50 is outside 0 to 2 (relative humidity is a fraction: for 50% write "
         "0.5 or 50%)"},
        {"tdb", "150", "rh", "1", 0, "outside 0 to 1: more water than the air can hold"},
        {"tdb", "30", "twb", "35", 0,
         "thermodynamic wet-bulb temperature 35 °C is above the dry-bulb temperature 30 °C"},
        {"tdb", "30", "h", "-500", 0,
         "no humid air at dry-bulb temperature 30 °C and 1.01325 bar has enthalpy of humid air per "
         "unit mass of dry air -500 kJ/kg"},
        {"tdb", "30", "v", "0.5", 0,
         "no humid air at dry-bulb temperature 30 °C and 1.01325 bar has specific volume of humid "
         "air per unit mass of dry air 0.5 m³/kg"},
        {"w", "0.01", "h", "2000", 0,
         "no dry-bulb temperature between -100 and 372 °C fits humidity ratio 0.01 kg/kg and "
         "enthalpy of humid air per unit mass of dry air 2000 kJ/kg at 1.01325 bar"},
        {"w", "0", "rh", "0.5", 0,
         "no dry-bulb temperature between -100 and 372 °C fits humidity ratio 0 kg/kg and relative "
         "humidity 0.5 at 1.01325 bar (for dry air, humidity ratio 0, give the dry-bulb "
         "temperature instead)"},
        {"rh", "0.5", "h", "-300", 0,
         "no dry-bulb temperature between -100 and 372 °C fits relative humidity 0.5 and enthalpy"},
        {"tdb", "30", "tdew", "-150", 0,
         "no humid air at dry-bulb temperature 30 °C and 1.01325 bar has dew-point temperature "
         "-150 °C"},
        {"w", "0.01", "twb", "372.85", 0,
         "thermodynamic wet-bulb temperature 372.85 °C is outside -100 to 372 °C"},
        {"w", "0.01", "twb", "374.85", 0,
         "thermodynamic wet-bulb temperature 374.85 °C is outside -100 to 372 °C"},
    };
    for (const row& r : rows) {
        const std::string msg =
            failure(r.n1, r.v1, r.n2, r.v2, r.units ? at_p("14.696", 1) : sea_level(), r.units);
        EXPECT_NE(msg.find(r.expected), std::string::npos)
            << r.n1 << "=" << r.v1 << " " << r.n2 << "=" << r.v2 << "\n  got: " << msg;
    }
}

// The setters that minimize a squared residual return their minimum even
// when it is no solution; the command checks the input they may miss. A
// state's own values must pass that check and fix it again, while inputs
// that no state has are reported with the nearest state found.
TEST(CliMessages, MinimizedStatesAreCheckedAgainstTheirInputs) {
    const char* again[][2] = {{"w", "twb"}, {"w", "rh"},   {"w", "h"}, {"w", "s"},
                              {"w", "v"},   {"rh", "twb"}, {"rh", "w"}};
    for (const char* t : {"-30", "0", "25", "60"})
        for (const char* rh : {"0.1", "0.6", "1"}) {
            const fixed_state f = fix(make_request(g("tdb", t), g("rh", rh), sea_level(), 0));
            ASSERT_TRUE(f.ok()) << f.error;
            for (const auto& pair : again) {
                std::string text[2];
                for (int k = 0; k < 2; ++k) {
                    const int code = input_quantities()[q(pair[k])].property;
                    text[k] = shown_number(evaluate(*f.state, code).value, 17);
                }
                const fixed_state back = fix(make_request(
                    g(pair[0], text[0].c_str()), g(pair[1], text[1].c_str()), sea_level(), 0));
                ASSERT_TRUE(back.ok()) << pair[0] << "=" << text[0] << " " << pair[1] << "="
                                       << text[1] << ": " << back.error;
                EXPECT_NEAR(get(back, "TDB"), get(f, "TDB"), 1e-4) << pair[0] << "+" << pair[1];
            }
        }
    // Inputs that no state has: the library refuses them (it takes no
    // minimum for a root), and the sentence says so in the person's words.
    const std::string msg = failure("w", "0", "s", "1e9", sea_level());
    EXPECT_EQ(msg,
              "no dry-bulb temperature between -100 and 372 °C fits humidity ratio 0 kg/kg and "
              "entropy of humid air per unit mass of dry air 1000000000 kJ/(kg·K) at 1.01325 bar "
              "(for dry air, humidity ratio 0, give the dry-bulb temperature instead)");
}

// Each reason of the library has its sentence; a property's failure names
// what it needed, and the wet bulb's own search is not taken for a water
// temperature out of range.
TEST(CliMessages, PropertyFailuresFromTheReason) {
    const fixed_state dry = fix(make_request(g("tdb", "-99.99999999999997"), g("w", "0"), sea_level(), 0));
    ASSERT_TRUE(dry.ok()) << dry.error;
    EXPECT_EQ(evaluate(*dry.state, prop("TWB")).error,
              "no wet-bulb temperature within -100 to 372 °C balances this state");
    const fixed_state vacuum = fix(make_request(g("tdb", "25"), g("w", "0.01"), at_p("0"), 0));
    ASSERT_TRUE(vacuum.ok()) << vacuum.error;
    EXPECT_EQ(evaluate(*vacuum.state, prop("VM")).error,
              "the real-gas equation gives no volume for this state");
    EXPECT_EQ(evaluate(*vacuum.state, prop("DAW")).error, "the value is not finite for this state");
    EXPECT_EQ(evaluate(*vacuum.state, prop("TWB")).error,
              "no wet-bulb temperature within -100 to 372 °C balances this state");
    EXPECT_EQ(evaluate(*vacuum.state, property_count()).error,
              fmt::format("there is no property {}", property_count()));
    // Liquid water below the limit of supercooled water, and dry air's dew
    // point: the library's own sentences.
    for (const char* p : {"KW", "RHW"}) {
        const fixed_state cold = fix(make_request(g("tdb", "-60"), g("w", "0"), sea_level(), 1));
        ASSERT_TRUE(cold.ok()) << cold.error;
        EXPECT_EQ(evaluate(*cold.state, prop(p)).error,
                  wetgas::reason_text(wetgas::reason::liquid_range));
    }
    const fixed_state si = fix(make_request(g("tdb", "20"), g("w", "0"), sea_level(), 0));
    ASSERT_TRUE(si.ok()) << si.error;
    EXPECT_EQ(evaluate(*si.state, prop("TDEW")).error,
              "the air holds no water vapour, so it has no dew point");
}

TEST(CliMessages, PressureOutsideItsRangeAndPressuresInAnotherUnit) {
    auto refusal = [](const char* text, int units) -> std::string {
        try {
            resolve_pressure(std::string(text), std::nullopt, units);
        } catch (const range_error& e) {
            return e.what();
        }
        return "accepted";
    };
    EXPECT_EQ(refusal("5000", 0), "total pressure 5000 bar is outside 0 to 50 bar");
    EXPECT_EQ(refusal("-1", 1), "total pressure -1 psi is outside 0 to 725.19 psi");
    EXPECT_EQ(refusal("6MPa", 0), "total pressure 6MPa is outside 0 to 50 bar");
    // Numbers that read as an air pressure in another unit say which.
    EXPECT_EQ(refusal("101.325", 0),
              "total pressure 101.325 bar is outside 0 to 50 bar (101.325 looks like kPa: write "
              "101.325kPa)");
    EXPECT_EQ(refusal("1013", 0),
              "total pressure 1013 bar is outside 0 to 50 bar (1013 looks like hPa: write 1013hPa)");
    EXPECT_EQ(refusal("101325", 1),
              "total pressure 101325 psi is outside 0 to 725.19 psi (101325 looks like Pa: write "
              "101325Pa)");
    // Accepted, but questioned: 101.325 psi is seven atmospheres.
    EXPECT_EQ(at_p("101.325", 1).hint,
              "total pressure 101.325 psi (101.325 looks like kPa: write 101.325kPa)");
    EXPECT_EQ(at_p("14.696", 1).hint, "");
    EXPECT_EQ(at_p("1.01325", 0).hint, "");
    EXPECT_EQ(at_p("101.325kPa", 1).hint, "");
}

TEST(CliOutput, CsvAndJsonQuoting) {
    EXPECT_EQ(csv_field("plain"), "plain");
    EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
    EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
    std::vector<std::string> fields;
    split_csv("1,\"a,b\",\"say \"\"hi\"\"\",", fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"1", "a,b", "say \"hi\"", ""}));
    EXPECT_EQ(json_string("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
    // Fifteen digits by default, of the absolute temperature for a
    // temperature: 77 °F and 0 °F through the kelvin show as given; 17
    // digits give every bit.
    EXPECT_EQ(shown_number(0.1), "0.1");
    EXPECT_EQ(shown_number(1.8e-5), "1.8e-05");
    EXPECT_EQ(shown_number(0.010000000000000007), "0.01");
    EXPECT_EQ(shown_number(76.99999999999994, shown_digits, 459.67), "77");
    EXPECT_EQ(shown_number(-5.6843418860808015e-14, shown_digits, 459.67), "0");
    EXPECT_EQ(shown_number(0.0099999999999909051, shown_digits, 273.15), "0.01");
    EXPECT_EQ(shown_number(-17.5, shown_digits, 273.15), "-17.5");
    EXPECT_EQ(shown_number(76.99999999999994, 17, 459.67), "76.999999999999943");
}

namespace {

std::string run_batch_on(const std::string& input, batch_options o,
                         batch_summary* summary = nullptr) {
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    batch_summary s = run_batch(in, out, o);
    std::fclose(in);
    std::fclose(out);
    std::string text(buf, len);
    std::free(buf);
    if (summary) *summary = s;
    return text;
}

std::vector<std::vector<std::string>> parse(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < csv.size()) {
        const std::size_t nl = csv.find('\n', start);
        std::vector<std::string> fields;
        split_csv(csv.substr(start, nl - start), fields);
        rows.push_back(fields);
        start = nl + 1;
    }
    return rows;
}

}  // namespace

TEST(CliBatch, BadLinesGetTheirMessageAndTheRestGoesOn) {
    batch_options o;
    o.properties = {prop("W"), prop("HM")};
    o.pressure = sea_level();
    const std::string input =
        "tdb,rh,note\n"
        "30,0.5,first\n"
        "400,0.5,too hot\n"
        "abc,0.5,not a number\n"
        "20,40%,\"quoted, with comma\"\n"
        "25,0.5\n"
        "\n"
        "35,40%,extra,\"a, \"\"b\"\"\"\n"
        "10,0.2,last\r\n";
    batch_summary s;
    const auto rows = parse(run_batch_on(input, o, &s));
    ASSERT_EQ(rows.size(), 8u);  // header and seven data lines; the empty line carries nothing
    EXPECT_EQ(rows[0], (std::vector<std::string>{"tdb", "rh", "note", "W", "HM (library datum)", "error"}));
    EXPECT_EQ(s.rows, 7u);
    EXPECT_EQ(s.failed, 4u);
    EXPECT_EQ(s.blank, 1u);
    for (const auto& r : rows) EXPECT_EQ(r.size(), 6u);
    // Good lines carry the library's numbers and an empty error.
    const fixed_state first = fix(make_request(g("tdb", "30"), g("rh", "0.5"), sea_level(), 0));
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(rows[1][3], shown_number(get(first, "W")));
    EXPECT_EQ(rows[1][5], "");
    EXPECT_EQ(rows[4][2], "quoted, with comma");
    EXPECT_EQ(rows[4][5], "");
    EXPECT_EQ(rows[7][5], "");
    // Bad ones keep their input, have empty properties and say why.
    EXPECT_EQ(rows[2][0], "400");
    EXPECT_EQ(rows[2][3], "");
    EXPECT_NE(rows[2][5].find("dry-bulb temperature 400 °C is outside -100 to 372 °C"),
              std::string::npos);
    EXPECT_NE(rows[3][5].find("'abc' is not a number"), std::string::npos);
    // A line with too few or too many fields: every column of the header
    // and no more, the fields (quoted as CSV) in the message.
    EXPECT_EQ(rows[5][0], "");
    EXPECT_EQ(rows[5][5], "the line has 2 fields, the header 3: 25,0.5");
    EXPECT_EQ(rows[6][0], "");
    EXPECT_EQ(rows[6][2], "");
    EXPECT_EQ(rows[6][5], "the line has 4 fields, the header 3: 35,40%,extra,\"a, \"\"b\"\"\"");
}

// Dry air has no dew point: among other properties its cell stays empty and
// the line has not failed; asked for alone, or only with PDEW, it is the
// line's error.
TEST(CliBatch, DryAirLeavesTheDewPointEmptyWithoutFailingTheLine) {
    const std::string input = "tdb,rh\n20,0\n20,0.5\n";
    batch_options o;
    o.pressure = sea_level();
    o.properties = {prop("TDB"), prop("TDEW"), prop("PDEW")};
    batch_summary s;
    auto rows = parse(run_batch_on(input, o, &s));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(s.failed, 0u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"20", "0", "20", "", "", ""}));
    EXPECT_NE(rows[2][3], "");
    for (const auto& alone : {std::vector<int>{prop("TDEW")}, {prop("TDEW"), prop("PDEW")}}) {
        o.properties = alone;
        rows = parse(run_batch_on(input, o, &s));
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(s.failed, 1u);
        EXPECT_NE(rows[1].back().find("no water vapour, so it has no dew point"),
                  std::string::npos)
            << rows[1].back();
    }
    // Any other failure of the line is reported with the dew point's.
    o.properties = {prop("TDEW"), prop("RHW")};
    rows = parse(run_batch_on("tdb,rh\n-50,0\n", o, &s));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(s.failed, 1u);
    EXPECT_NE(rows[1].back().find("TDEW: "), std::string::npos) << rows[1].back();
    EXPECT_NE(rows[1].back().find("RHW: "), std::string::npos) << rows[1].back();
}

TEST(CliBatch, CsvRecordsQuotesDelimitersAndLineBreaks) {
    std::vector<std::string> f;
    EXPECT_EQ(split_csv(R"(a,"b,c","d""e",)", f), record_shape::whole);
    EXPECT_EQ(f, (std::vector<std::string>{"a", "b,c", "d\"e", ""}));
    // A quote inside a field is a character.
    EXPECT_EQ(split_csv("a;\"x;\ny\";5\"", f, ';'), record_shape::whole);
    EXPECT_EQ(f, (std::vector<std::string>{"a", "x;\ny", "5\""}));
    EXPECT_EQ(split_csv("a,\"open", f), record_shape::open_quote);
    // A quoted value ends at its closing quote: "2"5 is neither 2 nor 25.
    // Blanks may follow the quote.
    EXPECT_EQ(split_csv("\"2\"5,1", f), record_shape::text_after_quote);
    EXPECT_EQ(split_csv("1;\"2\"\"\"x", f, ';'), record_shape::text_after_quote);
    EXPECT_EQ(split_csv("\"2\" \t,1", f), record_shape::whole);
    EXPECT_EQ(f, (std::vector<std::string>{"2", "1"}));

    // A record's end is found the same however the text is cut into reads:
    // fed whole, and fed a byte at a time.
    const struct {
        std::string text;
        std::size_t end;
    } records[] = {
        {"a,\"1\n2\",b\nnext", 9},       {"a,5\"\nnext", 4},
        {"a,\"open\n", std::string::npos}, {"\"x\"\"\n\"\ny", 6},
        {"\"\"\n", 2},                      {"a,\"\"\"\n\"\"\"\n", 9},
        {"no end", std::string::npos},
    };
    for (const auto& r : records) {
        record_scanner whole;
        EXPECT_EQ(whole.scan(r.text, 0), r.end) << r.text;
        record_scanner fed;
        std::size_t end = std::string::npos;
        for (std::size_t n = 1; n <= r.text.size() && end == std::string::npos; ++n)
            end = fed.scan(std::string_view(r.text).substr(0, n), n - 1);
        EXPECT_EQ(end, r.end) << r.text;
    }
    record_scanner cr(',', '\r');
    EXPECT_EQ(cr.scan("a,b\nc\rd", 0), 5u);
    EXPECT_EQ(detect_delimiter("tdb,rh"), ',');
    EXPECT_EQ(detect_delimiter("tdb;rh;\"a,b,c\""), ';');
    EXPECT_EQ(detect_delimiter("tdb\trh"), '\t');
    EXPECT_EQ(detect_delimiter("tdb"), ',');

    // A file as a spreadsheet in another locale writes it: a byte-order
    // mark, CRLF, semicolons, decimal commas, quoted fields holding the
    // delimiter and a line break; named by --map with units.
    batch_options o;
    o.properties = {prop("W"), prop("P")};
    o.map = {{"Temperature (°F)", "tdb"}, {"humidity", "rh%"}, {"P", "p:hPa"}};
    const std::string input =
        "\xEF\xBB\xBFstation;Temperature (°F);Humidity;P\r\n"
        "\"Oslo; Blindern\";77;50;1013,25\r\n"
        "\"two\r\nlines\";77;50;1013,25\r\n"
        "x;77;50;101,325kPa\r\n";
    for (const std::size_t block : {std::size_t{5}, std::size_t{1} << 14}) {
        o.block_bytes = block;
        batch_summary s;
        const std::string out = run_batch_on(input, o, &s);
        EXPECT_EQ(s.rows, 3u) << block;
        EXPECT_EQ(s.failed, 0u) << out;
        // 77 °F in the request's SI, at 1013.25 hPa.
        const double t = in_units(find_unit(measure::temperature, "F"), measure::temperature, 77, 0);
        // The numbers written take the input's decimal comma, or the
        // point that --decimal asks for.
        for (const bool comma : {true, false}) {
            o.decimal_comma.reset();
            if (!comma) o.decimal_comma = false;
            std::string w = shown_number(eval(WETGAS_PAIR_TDB_RH, t, 0.5, 1.01325, WETGAS_PROP_W, 0));
            std::string p = "1.01325";
            if (comma) {
                std::replace(w.begin(), w.end(), '.', ',');
                p = "1,01325";
            }
            EXPECT_EQ(run_batch_on(input, o),
                      "station;Temperature (°F);Humidity;P;W;P;error\n"
                      "\"Oslo; Blindern\";77;50;1013,25;" + w + ";" + p + ";\n"
                      "\"two\r\nlines\";77;50;1013,25;" + w + ";" + p + ";\n"
                      "x;77;50;101,325kPa;" + w + ";" + p + ";\n")
                << block << " " << comma;
        }
        o.decimal_comma.reset();
    }
    // Tabs, and units in the header itself.
    batch_options t;
    t.properties = {prop("TDB")};
    EXPECT_EQ(run_batch_on("tdb [K]\tw:g/kg\n298.15\t8\n", t),
              "tdb [K]\tw:g/kg\tTDB\terror\n298.15\t8\t25\t\n");
    // A column unit that is no unit of its quantity, a map of a column the
    // header lacks: refused with what would do.
    t.map.clear();
    EXPECT_THROW(run_batch_on("tdb:kPa,w\n1,2\n", t), input_error);
    t.map = {{"temprature", "tdb"}};
    try {
        run_batch_on("temperature,w\n1,2\n", t);
        ADD_FAILURE() << "a map of a missing column was taken";
    } catch (const input_error& e) {
        EXPECT_NE(std::string(e.what()).find("did you mean 'temperature'?"), std::string::npos)
            << e.what();
    }
}

TEST(CliBatch, PressureColumnAndThreadsGiveTheSameLines) {
    std::string input = "P, W ,TDB\n";
    for (int i = 0; i < 500; ++i)
        input += fmt::format("{},{},{}\n", 0.8 + 0.001 * i, 0.0001 * (i % 50), -20 + 0.1 * i);
    batch_options o;
    o.properties = {prop("RH"), prop("VM"), prop("TDEW")};
    o.threads = 1;
    const std::string one = run_batch_on(input, o);
    // Many threads, and blocks from one byte (each line longer than a
    // block) to a few lines: the same lines in the same order.
    for (const unsigned threads : {1u, 7u})
        for (const std::size_t block : {std::size_t{1}, std::size_t{37}, std::size_t{1000},
                                        std::size_t{1} << 16}) {
            o.threads = threads;
            o.block_bytes = block;
            std::size_t blocks = 0;  // the progress report comes once a block
            std::uintmax_t last_lines = 0;
            o.progress = [&](std::uintmax_t, std::uintmax_t lines) {
                ++blocks;
                last_lines = lines;
            };
            EXPECT_EQ(run_batch_on(input, o), one) << threads << " threads, blocks of " << block;
            EXPECT_EQ(last_lines, 500u);
            // One line a block when every line is longer than a block; the
            // whole input (under 64 KiB) in one block of 64 KiB.
            if (block == 1) {
                EXPECT_EQ(blocks, 500u);
            } else if (block == 37) {
                EXPECT_GT(blocks, 100u);
            } else if (block == std::size_t{1} << 16) {
                EXPECT_EQ(blocks, 1u);
            }
        }
    o.progress = nullptr;
    // The last line without its line break, and a summary over every block.
    input.pop_back();
    batch_summary s;
    o.block_bytes = 37;
    EXPECT_EQ(run_batch_on(input, o, &s), one);
    EXPECT_EQ(s.rows, 500u);
    const auto rows = parse(one);
    ASSERT_EQ(rows.size(), 501u);
    // Line 100: pressure 0.9 bar from the column, not the default.
    const fixed_state f = fix(make_request(g("tdb", "-10"), g("w", "0"), at_p("0.9"), 0));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(rows[101][4], shown_number(get(f, "VM")));
}

TEST(CliBatch, AFailedWriteEndsTheRunWithItsError) {
    // The writer gives up while the reader and the workers still have
    // blocks in hand: every thread stops and the error comes out.
    std::string input = "tdb,w\n";
    for (int i = 0; i < 20000; ++i) input += fmt::format("{},{}\n", -20 + 0.001 * i, 0.001);
    std::FILE* in = fmemopen(input.data(), input.size(), "rb");
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    batch_options o;
    o.properties = {prop("RH"), prop("HM")};
    o.threads = 4;
    o.block_bytes = 64;
    try {
        run_batch(in, full, o);
        ADD_FAILURE() << "a run into a full device reported success";
    } catch (const io_error& e) {
        EXPECT_STREQ(e.what(), "could not write the output");
    }
    std::fclose(in);
    std::fclose(full);
}

TEST(CliBatch, HeadersThatNameNoPair) {
    batch_options o;
    o.properties = {prop("W")};
    for (const char* header :
         {"tdb\n1\n", "tdb,rh,w\n1,2,3\n", "tdb,TDB\n1,2\n", "w,tdew\n1,2\n", "", "\n"}) {
        EXPECT_THROW(run_batch_on(header, o), input_error) << header;
    }
}

// Lines end in LF, CRLF or CR alone (old Mac files), told by the header's:
// the same lines come out, also with a quoted field that holds the other
// kinds of line break, and however the input is cut into blocks.
TEST(CliBatch, LineEndsOfEveryKind) {
    batch_options o;
    o.properties = {prop("RH")};
    o.pressure = sea_level();
    const auto text = [](const char* eol) {
        return fmt::format("note,tdb,rh{0}a,30,0.5{0}\"x\ny\rz\",25,40%{0}{0}b,20,0.2", eol);
    };
    const std::string lf = run_batch_on(text("\n"), o);
    EXPECT_NE(lf.find("\"x\ny\rz\",25,40%,0.4"), std::string::npos) << lf;
    for (const char* eol : {"\r\n", "\r"})
        for (const std::size_t block : {std::size_t{1}, std::size_t{1} << 14}) {
            o.block_bytes = block;
            batch_summary s;
            EXPECT_EQ(run_batch_on(text(eol), o, &s), lf) << block;
            EXPECT_EQ(s.rows, 3u);
            EXPECT_EQ(s.blank, 1u);
        }
}

// A quoted value ends at its closing quote: "2"5 is an error, neither 2 nor
// 25; blanks may follow the quote.
TEST(CliBatch, TextAfterAClosingQuoteIsAnError) {
    batch_options o;
    o.properties = {prop("TDB")};
    o.pressure = sea_level();
    batch_summary s;
    const auto rows = parse(run_batch_on("tdb,rh\n\"2\"5,0.5\n\"2\" ,0.5\n", o, &s));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{
                           "", "", "", "a quoted field has text after its closing quote: \"2\"5,0.5"}));
    EXPECT_EQ(rows[2][2], "2");
    EXPECT_EQ(s.failed, 1u);
    try {
        run_batch_on("\"tdb\"x,rh\n1,2\n", o);
        ADD_FAILURE() << "a header with text after a quote was read";
    } catch (const input_error& e) {
        EXPECT_NE(e.text().find("text after the closing quote of a name"), std::string::npos)
            << e.text();
    }
}

// Messages quote what the file holds whole, with a control character as its
// escape (a NUL once ended them there), and a name of megabytes by its start.
TEST(CliBatch, MessagesQuoteFieldsWholeAndLongOnesCut) {
    batch_options o;
    o.properties = {prop("HM")};
    using namespace std::string_literals;
    const auto rows = parse(run_batch_on("tdb,rh\n2\0x,0.5\n"s, o));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][3],
              "dry-bulb temperature: '2\\0x' has the unit '\\0x', which is not one of C, F, K, R");
    const auto refusal = [&](const std::string& input) {
        try {
            run_batch_on(input, o);
        } catch (const input_error& e) {
            return e.text();
        }
        return std::string("(accepted)");
    };
    const std::string nul = refusal("tdb,r\0h\n1,2\n"s);
    EXPECT_EQ(nul.find('\0'), std::string::npos);
    EXPECT_NE(nul.find("did you mean 'rh' for 'r\\0h'?"), std::string::npos) << nul;
    EXPECT_EQ(nul.substr(nul.size() - 6), "tdb:F)") << nul;
    // One unknown name of 512 KiB: a message of a line, no suggestion sought.
    const std::string huge = refusal("tdb," + std::string(std::size_t{1} << 19, 'x') + "\n1,2\n");
    EXPECT_LT(huge.size(), 800u);
    EXPECT_NE(huge.find("(524248 bytes more)"), std::string::npos) << huge;
}

// A line longer than the limit ends the run with a sentence naming it; up
// to the limit it is read. A device without line ends is refused at the
// limit instead of filling the memory.
TEST(CliBatch, LinesLongerThanTheLimitAreRefused) {
    batch_options o;
    o.properties = {prop("RH")};
    o.max_line = 8;
    EXPECT_EQ(run_batch_on("tdb,rh\n30,0.5\n12345678\n", o).substr(0, 16), "tdb,rh,RH,error\n");
    const struct {
        std::string input;
        const char* says;
    } refused[] = {
        {"tdb,rh,pp\n30,0.5\n", "line 1 is longer than 8 bytes"},
        {"tdb,rh\n30,0.5\n123456789\n", "line 3 is longer than 8 bytes"},
        {"tdb,rh\n\"30,0.5\n1,2\n", "line 2 is longer than 8 bytes"},  // an open quote
    };
    for (const auto& r : refused) {
        try {
            run_batch_on(r.input, o);
            ADD_FAILURE() << "accepted: " << r.input;
        } catch (const input_error& e) {
            EXPECT_NE(e.text().find(r.says), std::string::npos) << e.text();
            EXPECT_NE(e.text().find("--max-line"), std::string::npos) << e.text();
        }
    }
    std::FILE* zero = std::fopen("/dev/zero", "rb");
    ASSERT_NE(zero, nullptr);
    std::FILE* sink = std::fopen("/dev/null", "wb");
    ASSERT_NE(sink, nullptr);
    EXPECT_THROW(run_batch(zero, sink, batch_options{}), input_error);
    std::fclose(zero);
    std::fclose(sink);
}

// Enthalpy and entropy in the ASHRAE datum: dry air zero at 0 °F, liquid
// water zero at 32 °F, from the library's own reference states.
TEST(CliDatum, AshraeDatumMatchesTheIpTablesAndMovesOnlyEnthalpyAndEntropy) {
    struct check {
        const char* tdb;
        const char* twb;
        double hm;  // Btu/lb dry air, at 14.696 psi
        const char* source;
    } checks[] = {
        // The printed tables and charts give one decimal here; the library
        // must round to the same digit.
        {"80", "67", 31.5,
         "ASHRAE IP psychrometric chart and tables, 80 °F db / 67 °F wb (the indoor rating "
         "point), 0.1 Btu/lb"},
        {"95", "75", 38.4,
         "ASHRAE IP psychrometric chart and tables, 95 °F db / 75 °F wb (the outdoor rating "
         "point), 0.1 Btu/lb"},
    };
    for (const auto& c : checks) {
        request r = make_request(g("tdb", c.tdb), g("twb", c.twb), at_p("14.696", 1), 1);
        const fixed_state lib = fix(r);
        r.datum = datum::ashrae;
        const fixed_state f = fix(r);
        ASSERT_TRUE(f.ok() && lib.ok()) << f.error;
        const double h = get(f, "HM");
        EXPECT_NEAR(h, c.hm, 0.05) << c.source;
        // In the library's datum the same state is some 7.7 Btu/lb lower.
        EXPECT_NEAR(get(lib, "HM"), c.hm - 7.69, 0.06);
        // An enthalpy given in the datum fixes the same state again.
        request back = make_request(g("tdb", c.tdb), g("h", fmt::format("{}", h).c_str()),
                                    at_p("14.696", 1), 1);
        back.datum = datum::ashrae;
        const fixed_state again = fix(back);
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_NEAR(get(again, "W"), get(f, "W"), 1e-12);
        EXPECT_NEAR(get(again, "HM"), h, 1e-9);
    }
    // Only enthalpies and entropies move.
    request r = make_request(g("tdb", "30"), g("rh", "0.5"), sea_level(), 0);
    const fixed_state lib = fix(r);
    r.datum = datum::ashrae;
    const fixed_state moved = fix(r);
    for (int p = 0; p < property_count(); ++p) {
        const property_value a = evaluate(*lib.state, p), b = evaluate(*moved.state, p);
        if (!a.ok()) continue;
        EXPECT_EQ(b.value != a.value, wetgas::moves_with_datum(static_cast<wetgas::property>(p)))
            << property_name(p);
    }
    // The IP chart in the ASHRAE datum: each enthalpy line is the states of
    // that enthalpy in the datum.
    chart_options o = default_chart(1);
    o.datum = datum::ashrae;
    const chart_model m = build_chart(o);
    std::size_t lines = 0;
    for (const auto& c : m.curves) {
        if (c.family != "enthalpy") continue;
        ++lines;
        for (const auto& piece : c.pieces)
            for (std::size_t i = 1; i + 1 < piece.size(); ++i)
                EXPECT_NEAR(eval(WETGAS_PAIR_TDB_W, piece[i].t, piece[i].w, m.pressure,
                                 WETGAS_PROP_HM, 1, WETGAS_DATUM_ASHRAE),
                            c.value, 1e-6 * std::max(1.0, std::abs(c.value)));
    }
    EXPECT_GE(lines, 4u);
}

namespace {

// A property of a chart point through the library: dry bulb and humidity
// ratio in the chart's units at the chart's pressure.
double at(const chart_model& m, chart_point p, int property = WETGAS_PROP_RH) {
    return eval(WETGAS_PAIR_TDB_W, p.t, p.w, m.pressure, property, m.units);
}

const chart_curve& curve(const chart_model& m, const std::string& family, double value) {
    for (const auto& c : m.curves)
        if (c.family == family && std::abs(c.value - value) < 1e-9) return c;
    throw std::runtime_error("no curve " + family);
}

// The polylines of one family and value as drawn in the SVG, back in chart
// coordinates.
std::vector<chart_point> drawn(const chart_model& m, const std::string& svg,
                               const std::string& family, const std::string& value) {
    std::vector<chart_point> out;
    const std::regex line("<polyline class=\"" + family + "\" data-value=\"" + value +
                          "\"[^>]* points=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator();
         ++it) {
        const std::string pts = (*it)[1];
        std::istringstream in(pts);
        double x, y;
        char comma;
        while (in >> x >> comma >> y) out.push_back({chart_t(m, x), chart_w(m, y)});
    }
    return out;
}

}  // namespace

// The curves agree with the library at the chart's pressure: saturation
// points have W = WS and RH = 1, a 50 % curve RH = 0.5, and the other
// families the value they stand for.
TEST(CliChart, CurvesAgreeWithTheLibrary) {
    for (const auto& [pressure, units] :
         {std::pair{sea_level(), 0}, {at_p("0.8"), 0}, {at_p("12", 1), 1}}) {
        chart_options o = default_chart(units);
        o.pressure = pressure;
        const chart_model m = build_chart(o);
        const auto& sat = curve(m, "saturation", 1.0);
        std::size_t checked = 0;
        for (const auto& piece : sat.pieces)
            for (std::size_t i = 1; i + 1 < piece.size(); ++i) {  // ends may be cut at the frame
                EXPECT_NEAR(at(m, piece[i], WETGAS_PROP_WS), piece[i].w, 1e-12 + 1e-9 * piece[i].w);
                EXPECT_NEAR(at(m, piece[i]), 1.0, 1e-9);
                ++checked;
            }
        EXPECT_GT(checked, 100u);
        for (const auto& piece : curve(m, "rh", 0.5).pieces)
            for (std::size_t i = 1; i + 1 < piece.size(); ++i)
                EXPECT_NEAR(at(m, piece[i]), 0.5, 1e-9);
        struct family {
            const char* name;
            int prop;
            double tolerance;  // the searches' own tolerances, in the chart's unit
        };
        for (const family f :
             {family{"wet-bulb", prop("TWB"), 1e-5}, family{"enthalpy", prop("HM"), 1e-6},
              family{"volume", prop("VM"), 1e-7}}) {
            std::size_t lines = 0;
            for (const auto& c : m.curves) {
                if (c.family != f.name) continue;
                // A wet bulb of exactly 0 °C (273.15 K) lies below the triple
                // point: the setter balances over ice, while the wet-bulb
                // search of the output also finds the balance over liquid
                // water just above 273.16 K. Both hold; the line is the ice one.
                const double t_c = units ? (c.value - 32) / 1.8 : c.value;
                if (c.family == "wet-bulb" && t_c >= -1e-9 && t_c <= 0.01) continue;
                ++lines;
                for (const auto& piece : c.pieces)
                    for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
                        const double v = at(m, piece[i], f.prop);
                        EXPECT_NEAR(v, c.value, f.tolerance * std::max(1.0, std::abs(c.value)))
                            << f.name;
                    }
            }
            EXPECT_GE(lines, 4u) << f.name;
        }
    }
}

TEST(CliChart, SaturationDependsOnThePressure) {
    chart_options o = default_chart(0);
    const chart_model sea = build_chart(o);
    o.pressure = at_p("0.8");
    const chart_model high = build_chart(o);
    const chart_point a = curve(sea, "saturation", 1.0).pieces[0][100];
    const chart_point b = curve(high, "saturation", 1.0).pieces[0][100];
    ASSERT_EQ(a.t, b.t);
    EXPECT_GT(b.w / a.w, 1.2);  // less air to carry the same vapour pressure
}

// What the SVG draws is the model: read back, the saturation curve and the
// 50 % curve still have RH 1 and 0.5, to the rounding of the coordinates.
TEST(CliChart, SvgDrawsTheCurvesAndStates) {
    chart_options o = default_chart(0);
    o.states = {"tdb=30,rh=40%", "mix:tdb=20,w=0.008"};
    o.processes = {"A->mix"};
    const chart_model m = build_chart(o);
    const std::string svg = render_svg(m);
    const auto sat = drawn(m, svg, "saturation", "1");
    const auto half = drawn(m, svg, "rh", "0.5");
    ASSERT_GT(sat.size(), 100u);
    ASSERT_GT(half.size(), 100u);
    // 0.005 px of rounding is 2.5e-7 kg/kg at this scale; the cut ends
    // interpolate between neighbouring samples.
    for (const auto& p : sat) EXPECT_NEAR(at(m, p), 1.0, 2e-3);
    for (const auto& p : half) EXPECT_NEAR(at(m, p), 0.5, 2e-3);
    for (const char* family : {"rh", "wet-bulb", "enthalpy", "volume"})
        EXPECT_NE(svg.find(std::string("class=\"") + family + "\""), std::string::npos) << family;
    EXPECT_NE(svg.find(">40%</text>"), std::string::npos);
    // State A at 30 °C and 40 %: its point lies where the library puts it.
    const fixed_state a = fix(make_request(g("tdb", "30"), g("rh", "40%"), sea_level(), 0));
    ASSERT_TRUE(a.ok());
    const std::regex circle(
        "<circle class=\"state\" data-label=\"A\" cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(svg, match, circle));
    EXPECT_NEAR(chart_t(m, std::stod(match[1])), 30.0, 1e-3);
    EXPECT_NEAR(chart_w(m, std::stod(match[2])), get(a, "W"), 1e-6);
    EXPECT_NE(svg.find("class=\"process\""), std::string::npos);
    EXPECT_NE(svg.find(">mix</text>"), std::string::npos);
}

// A chart draws at every pressure the library takes where saturated air
// lies in the range, protractor and all: from about 9.7 bar up its room
// air (24 °C, 50 %) once held less water than the protractor took out. At
// lower pressures the saturation curve may lie above the axis; the refusal
// says so, and a taller axis draws it.
TEST(CliChart, DrawsAtEveryPressureWithSaturatedAirInTheRange) {
    for (const int units : {0, 1}) {
        std::size_t drawn = 0;
        for (double bar = 1e-3; bar < 50.001; bar *= 1.4) {
            const double p_bar = std::min(bar, 50.0);
            chart_options o = default_chart(units);
            o.pressure.value = units ? p_bar * 1e5 / 6894.757293168361 : p_bar;
            double w_cold = 0;
            const bool saturated = wetgas_eval(WETGAS_PAIR_TDB_RH, o.t_min, 1.0, o.pressure.value,
                                               WETGAS_PROP_W, units, &w_cold) == WETGAS_OK;
            try {
                const chart_model m = build_chart(o);
                ++drawn;
                EXPECT_EQ(m.curves.front().family, "saturation") << p_bar;
                if (!m.protractor.shown) continue;  // no room for it below the legend
                // Cooling rays: level for a ratio of 1, then ever steeper
                // down to the left as the latent share grows.
                ASSERT_EQ(m.protractor.rays.size(), 6u) << p_bar;
                double slope = 0;
                for (const auto& ray : m.protractor.rays) {
                    ASSERT_TRUE(std::isfinite(ray.dx) && std::isfinite(ray.dy)) << p_bar;
                    EXPECT_LT(ray.dx, 0) << p_bar;
                    EXPECT_GE(ray.dy / -ray.dx, slope) << p_bar << " SHR " << ray.shr;
                    slope = ray.dy / -ray.dx;
                }
                EXPECT_GT(slope, 0) << p_bar;
            } catch (const input_error& e) {
                EXPECT_TRUE(!saturated || w_cold > o.w_max) << p_bar << ": " << e.text();
                if (saturated && w_cold <= 1) {
                    EXPECT_NE(e.text().find("a higher --wmax (up to 1) shows it"),
                              std::string::npos)
                        << e.text();
                    o.w_max = 1;
                    o.w_max_given = true;
                    EXPECT_NO_THROW(build_chart(o)) << p_bar;
                }
            }
        }
        EXPECT_GT(drawn, 15u) << units;
    }
}

TEST(CliChart, UnusableRangesStatesAndProcessesAreRefused) {
    auto refused = [](chart_options o, const char* part) {
        try {
            build_chart(o);
            ADD_FAILURE() << "accepted; expected: " << part;
        } catch (const input_error& e) {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    };
    chart_options o = default_chart(0);
    o.t_min = 40;
    o.t_max = 10;
    refused(o, "is empty");
    o = default_chart(0);
    o.t_max = 500;
    refused(o, "outside -100 to 372 °C");
    o = default_chart(0);
    o.w_max = 0;
    refused(o, "humidity-ratio axis");
    o = default_chart(0);
    o.states = {"tdb=30"};
    refused(o, "state A: 'tdb=30' gives 1 quantities");
    o.states = {"tdb=30,xx=3"};
    refused(o, "'xx' is not an input quantity");
    o.states = {"tdb=400,rh=0.5"};
    refused(o, "state A: dry-bulb temperature 400 °C is outside -100 to 372 °C");
    o.states = {"tdb=30,rh=0.5"};
    o.processes = {"A->C"};
    refused(o, "there is no state C (the states are A)");
    o.processes = {"A"};
    refused(o, "needs two states");
}

