// Inputs at the edges of what the C interface accepts, each with the result
// code and the answer it must give: negative humidity ratios of any size and
// relative humidities (over ice or over liquid water) beyond 0..2 in every
// pair that takes one, the pairs read from the catalogue; property names
// that are not quite names or codes, the limits of the ranges as the library
// prints them and as wetgas_const gives them back, in both unit systems. One
// table, run through the exports of the library linked into the interface
// tests and through those of wetgas.dll under Wine.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "wetgas.h"

namespace wetgas_edges {

// The exports the table is run through.
struct functions {
    decltype(&wetgas_eval) eval;
    decltype(&wetgas_eval_str) eval_str;
    decltype(&wetgas_const) constant;
    decltype(&wetgas_pz) pz;
    decltype(&wetgas_tz) tz;
    decltype(&wetgas_pair_count) pair_count;
    decltype(&wetgas_pair_inputs) pair_inputs;
    decltype(&wetgas_last_reason) last_reason;
};

enum class call { eval, name, constant, pz, tz };

struct edge_case {
    const char* why;
    call kind;
    int pair;      // eval, name; for constant the selector
    double a, b;   // eval, name; for pz and tz the altitude in a
    double p;
    int prop;      // eval; for name the code the name must give
    const char* name;
    int units;
    int code;      // expected result
    double value;  // expected answer when code is 0 (name: that of prop)
    int reason = -1;           // expected reason when not -1
    double tolerance = 1e-12;  // relative, of the answer
    std::string label = {};    // of a row built from the catalogue
};

constexpr int SI = WETGAS_SI, IP = WETGAS_IP;
constexpr double atm = 1.01325, atm_psi = 14.696;

// The relative humidity of one pair that takes it, with its other input, in
// the row order of the table below (RH first but in the pairs whose
// enumerator names the dry bulb or W first).
#define WETGAS_RH_AT(pair, rh, other, code, value)                                          \
    {#pair " RH = " #rh, call::eval, pair, WETGAS_RH_FIRST(pair) ? rh : other,              \
     WETGAS_RH_FIRST(pair) ? other : rh, atm, WETGAS_PROP_RH, nullptr, SI, code, value}
#define WETGAS_RH_FIRST(pair) ((pair) != WETGAS_PAIR_TDB_RH && (pair) != WETGAS_PAIR_W_RH)

// A property name given to wetgas_eval_str for the state 20 degC, W 0.01.
#define WETGAS_NAME(text, code, prop) \
    {"name \"" text "\"", call::name, WETGAS_PAIR_TDB_W, 20.0, 0.01, atm, prop, text, SI, code, 0}

const edge_case cases[] = {
    {"W = -0 is dry air", call::eval, WETGAS_PAIR_TDB_W, 20.0, -0.0, atm, WETGAS_PROP_W, nullptr,
     SI, 0, 0.0},
    {"W however large", call::eval, WETGAS_PAIR_TDB_W, 20.0, 1e300, atm, WETGAS_PROP_XW, nullptr,
     SI, 0, 1.0},

    // Relative humidities of 2 and 0 given back (the rule itself is in the
    // rows built from the catalogue below).
    WETGAS_RH_AT(WETGAS_PAIR_TDB_RH, 2.0, 25.0, 0, 2.0),
    WETGAS_RH_AT(WETGAS_PAIR_RH_TWB, 2.0, 20.0, 0, 2.0),
    WETGAS_RH_AT(WETGAS_PAIR_RH_H, 2.0, 50.0, 0, 2.0),
    WETGAS_RH_AT(WETGAS_PAIR_TDB_RH, 0.0, 25.0, 0, 0.0),
    WETGAS_RH_AT(WETGAS_PAIR_RH_H, 0.0, 50.0, 0, 0.0),
    // A saturated state's RH a few units in the last place above 1.
    WETGAS_RH_AT(WETGAS_PAIR_TDB_RH, 1.0000000000000007, 20.0, 0, 1.0000000000000007),
    // No mixture holds RH * xws > 1: above the boiling point at 1 atm.
    {"RH 1.5 at 150 degC", call::eval, WETGAS_PAIR_TDB_RH, 150.0, 1.5, atm, WETGAS_PROP_RH,
     nullptr, SI, 4, 0},

    // A name, or a whole decimal code, white space around it ignored.
    WETGAS_NAME(" HM\t", 0, WETGAS_PROP_HM),
    WETGAS_NAME("hm", 0, WETGAS_PROP_HM),
    WETGAS_NAME("19", 0, WETGAS_PROP_HM),
    WETGAS_NAME("019", 0, WETGAS_PROP_HM),
    WETGAS_NAME(" 19 ", 0, WETGAS_PROP_HM),
    WETGAS_NAME("0", 0, WETGAS_PROP_TDB),
    // Leading digits of something else spell no code.
    WETGAS_NAME("1e1", 1, 0),
    WETGAS_NAME("0x13", 1, 0),
    WETGAS_NAME("13abc", 1, 0),
    WETGAS_NAME("13.7", 1, 0),
    WETGAS_NAME("1 9", 1, 0),
    WETGAS_NAME("19HM", 1, 0),
    WETGAS_NAME("+19", 1, 0),
    WETGAS_NAME("-1", 1, 0),
    WETGAS_NAME("999", 1, 0),
    WETGAS_NAME("99999999999", 1, 0),
    WETGAS_NAME("", 1, 0),
    WETGAS_NAME("H M", 1, 0),

    // The temperature limits that wetgas_const gives, given back.
    {"T_MIN in degF", call::constant, WETGAS_CONST_T_MIN, 0, 0, 0, 0, nullptr, IP, 0, -148.0},
    {"T_MIN in degC", call::constant, WETGAS_CONST_T_MIN, 0, 0, 0, 0, nullptr, SI, 0,
     -99.99999999999997},
    {"T_MAX in degF", call::constant, WETGAS_CONST_T_MAX, 0, 0, 0, 0, nullptr, IP, 0,
     701.5999999999999},
    {"T_MAX in degC", call::constant, WETGAS_CONST_T_MAX, 0, 0, 0, 0, nullptr, SI, 0, 372.0},
    {"-148 degF, 173.14999999999998 K, taken as 173.15 K", call::eval, WETGAS_PAIR_TDB_W, -148.0,
     0.0, atm_psi, WETGAS_PROP_TDB, nullptr, IP, 0, -148.0},
    {"-99.99999999999997 degC", call::eval, WETGAS_PAIR_TDB_W, -99.99999999999997, 0.0, atm,
     WETGAS_PROP_TDB, nullptr, SI, 0, -99.99999999999997},
    // 645.1499999999999 K, inside the range: used as it is.
    {"701.5999999999999 degF", call::eval, WETGAS_PAIR_TDB_W, 701.5999999999999, 0.0, atm_psi,
     WETGAS_PROP_TDB, nullptr, IP, 0, 701.5999999999997},
    {"372 degC", call::eval, WETGAS_PAIR_TDB_W, 372.0, 0.0, atm, WETGAS_PROP_TDB, nullptr, SI, 0,
     372.0},
    // The limits as printed: -100 degC, 701.6 degF.
    {"-100 degC, 173.14999999999998 K, taken as 173.15 K", call::eval, WETGAS_PAIR_TDB_W, -100.0,
     0.0, atm, WETGAS_PROP_TDB, nullptr, SI, 0, -99.99999999999997},
    {"701.6 degF", call::eval, WETGAS_PAIR_TDB_W, 701.6, 0.0, atm_psi, WETGAS_PROP_TDB, nullptr,
     IP, 0, 701.5999999999999},
    // The next doubles beyond are refused.
    {"below -148 degF", call::eval, WETGAS_PAIR_TDB_W, -148.00000000000003, 0.0, atm_psi,
     WETGAS_PROP_TDB, nullptr, IP, 4, 0},
    {"below -100 degC", call::eval, WETGAS_PAIR_TDB_W, -100.00000000000001, 0.0, atm,
     WETGAS_PROP_TDB, nullptr, SI, 4, 0},
    {"above 701.6 degF", call::eval, WETGAS_PAIR_TDB_W, 701.6000000000001, 0.0, atm_psi,
     WETGAS_PROP_TDB, nullptr, IP, 4, 0},
    {"above 372 degC", call::eval, WETGAS_PAIR_TDB_W, 372.00000000000006, 0.0, atm,
     WETGAS_PROP_TDB, nullptr, SI, 4, 0},
    // The lower limit for the other temperature inputs and the other orders.
    {"-148 degF as dry bulb and wet bulb", call::eval, WETGAS_PAIR_TDB_TWB, -148.0, -148.0,
     atm_psi, WETGAS_PROP_TDB, nullptr, IP, 0, -148.0},
    {"-148 degF with RH", call::eval, WETGAS_PAIR_RH_TDB, 0.5, -148.0, atm_psi, WETGAS_PROP_TDB,
     nullptr, IP, 0, -148.0},
    {"-148 degF with W", call::eval, WETGAS_PAIR_W_TDB, 0.0, -148.0, atm_psi, WETGAS_PROP_TDB,
     nullptr, IP, 0, -148.0},

    // The pressure limits, given back.
    {"P_MAX in bar", call::constant, WETGAS_CONST_P_MAX, 0, 0, 0, 0, nullptr, SI, 0, 50.0},
    {"P_MAX in psi", call::constant, WETGAS_CONST_P_MAX, 0, 0, 0, 0, nullptr, IP, 0, 725.19},
    {"50 bar", call::eval, WETGAS_PAIR_TDB_W, 20.0, 0.01, 50.0, WETGAS_PROP_P, nullptr, SI, 0,
     50.0},
    {"50.00000000000001 bar, 5000000.000000001 Pa", call::eval, WETGAS_PAIR_TDB_W, 20.0, 0.01,
     50.00000000000001, WETGAS_PROP_P, nullptr, SI, 4, 0},
    {"725.19 psi", call::eval, WETGAS_PAIR_TDB_W, 20.0, 0.01, 725.19, WETGAS_PROP_P, nullptr, IP,
     0, 725.1900000000001},
    {"above 50 bar", call::eval, WETGAS_PAIR_TDB_W, 20.0, 0.01, 50.000000000000021, WETGAS_PROP_P,
     nullptr, SI, 4, 0},

    // The altitude limits as printed in feet: those of -500 m and 10000 m.
    {"pz at -1640.42 ft", call::pz, 0, -1640.42, 0, 0, 0, nullptr, IP, 0, 15.588326969698818},
    {"pz at -500 m in ft", call::pz, 0, -1640.4199475065616, 0, 0, 0, nullptr, IP, 0,
     15.588326969698818},
    {"pz at 32808.4 ft", call::pz, 0, 32808.4, 0, 0, 0, nullptr, IP, 0, 3.8342388326927641},
    {"tz at -1640.42 ft", call::tz, 0, -1640.42, 0, 0, 0, nullptr, IP, 0, 64.849999999999966},
    {"tz at 32808.4 ft", call::tz, 0, 32808.4, 0, 0, 0, nullptr, IP, 0, -58.000000000000057},
    {"pz below -1640.42 ft", call::pz, 0, -1640.4200000000003, 0, 0, 0, nullptr, IP, 4, 0},
    {"tz above 32808.4 ft", call::tz, 0, 32808.400000000009, 0, 0, 0, nullptr, IP, 4, 0},
    {"pz at -500 m", call::pz, 0, -500.0, 0, 0, 0, nullptr, SI, 0, 1.0747753671243963},
    {"tz at 10000 m", call::tz, 0, 10000.0, 0, 0, 0, nullptr, SI, 0, -50.0},
    {"pz below -500 m", call::pz, 0, -500.00000000000006, 0, 0, 0, nullptr, SI, 4, 0},
    {"tz above 10000 m", call::tz, 0, 10000.000000000002, 0, 0, 0, nullptr, SI, 4, 0},

    // A property beyond the doubles for its state: the volume per kilogram
    // of dry air of nearly pure vapour at a pressure near zero.
    {"VM overflowing", call::eval, WETGAS_PAIR_TDB_H, 0.00010071398006594734, 2147483648.0,
     1.9683004752076436e-304, WETGAS_PROP_VM, nullptr, SI, 4, 0},
};

#undef WETGAS_NAME
#undef WETGAS_RH_FIRST
#undef WETGAS_RH_AT

inline std::uint64_t bits_of(double x) {
    std::uint64_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// The input rules of the humidity ratio and of the relative humidities, as
// rows for every pair that takes W, RH or RHW, the pairs and their inputs read
// from the catalogue: W < 0 refused however large or small in magnitude
// (through the mass fractions W = -1e16 once rounded to a valid mole fraction
// of 1), RH and RHW refused outside 0..2 (3 and 50, a percentage, as much as
// a negative value), both with their reasons; RH and RHW of 1.5 and 2
// (supersaturated) accepted and found in the state. The pair's other input
// is that of the state at 25 degC (-10 degC for RH with RHW, which are one
// quantity from 0.01 degC up) with RH 0.5, or with the accepted relative
// humidity; an accepted row whose other input would itself be a relative
// humidity beyond 2 (RH of RHW 2 at -10 degC) is left out.
inline std::vector<edge_case> input_rule_cases(const functions& f) {
    struct state {
        int pair;
        double a, b;
    };
    std::vector<edge_case> rows;
    int pairs = 0;
    EXPECT_EQ(f.pair_count(&pairs), 0);
    const double negative_w[] = {-1e16, -1e17, -5e15, -0.001, -4.9406564584124654e-324};
    const double rh_refused[] = {2.0000000000000004, 3.0, 50.0, -0.1, -4.9406564584124654e-324};
    const double rh_accepted[] = {1.5, 2.0};
    for (int pair = 0; pair < pairs; ++pair) {
        int in[2] = {-1, -1};
        EXPECT_EQ(f.pair_inputs(pair, &in[0], &in[1]), 0) << pair;
        const bool both_rh = (in[0] == WETGAS_PROP_RH && in[1] == WETGAS_PROP_RHW) ||
                             (in[0] == WETGAS_PROP_RHW && in[1] == WETGAS_PROP_RH);
        const double t0 = both_rh ? -10.0 : 25.0;
        for (int side = 0; side < 2; ++side) {
            const int given = in[side], other = in[1 - side];
            const char* name = given == WETGAS_PROP_W    ? "W"
                               : given == WETGAS_PROP_RH  ? "RH"
                               : given == WETGAS_PROP_RHW ? "RHW"
                                                          : nullptr;
            if (name == nullptr) continue;
            // A row of the pair with `value` for the rule's input and the
            // other input that of state s.
            auto add = [&](double value, state s, int code, int reason) {
                const char* verdict = code == 0 ? "accepted" : "refused";
                double o = 0;
                if (f.eval(s.pair, s.a, s.b, atm, other, SI, &o) != 0) {
                    ADD_FAILURE() << "pair " << pair << ": no other input from pair " << s.pair
                                  << " (" << s.a << ", " << s.b << ")";
                    return;
                }
                if ((other == WETGAS_PROP_RH || other == WETGAS_PROP_RHW) && o > 2.0) return;
                edge_case c{nullptr, call::eval, pair, side == 0 ? value : o,
                            side == 0 ? o : value, atm, given, nullptr, SI, code, value};
                c.reason = reason;
                // The searches stop within 1e-8 K or better; a relative
                // humidity moves by less than 0.1 of itself per K.
                c.tolerance = 1e-8;
                char text[160];
                std::snprintf(text, sizeof text, "pair %d, %s = %.17g, %s", pair, name, value,
                              verdict);
                c.label = text;
                rows.push_back(c);
            };
            const std::size_t before = rows.size();
            const state humid{WETGAS_PAIR_TDB_RH, t0, 0.5};
            if (given == WETGAS_PROP_W) {
                for (const double v : negative_w) add(v, humid, 4, WETGAS_REASON_W_RANGE);
                EXPECT_EQ(rows.size() - before, std::size(negative_w)) << "pair " << pair;
                continue;
            }
            for (const double v : rh_refused) add(v, humid, 4, WETGAS_REASON_RH_RANGE);
            EXPECT_EQ(rows.size() - before, std::size(rh_refused)) << "pair " << pair;
            for (const double v : rh_accepted) {
                const state at_v = given == WETGAS_PROP_RH ? state{WETGAS_PAIR_TDB_RH, t0, v}
                                                           : state{WETGAS_PAIR_RHW_TDB, v, t0};
                // Supersaturated over water at 25 degC, where RHW is RH:
                // found by every pair, (RHW, TWB) as (RH, TWB), though the
                // air is colder than its wet bulb.
                add(v, at_v, 0, WETGAS_REASON_NONE);
            }
        }
    }
    return rows;
}

// Runs every row of the table and every row built from the catalogue
// through f. An answer must equal the expected one to its tolerance, 1e-12
// relative for the table (the agreement of the DLL with the Linux build;
// here they are equal to the last bit); a name's answer must be that of its
// code, bit for bit. On a failure the output keeps its previous content; a
// row with a reason must leave it.
inline void check_all(const functions& f) {
    constexpr double untouched = -12345.678;
    std::vector<edge_case> all(std::begin(cases), std::end(cases));
    const std::vector<edge_case> rules = input_rule_cases(f);
    all.insert(all.end(), rules.begin(), rules.end());
    for (const edge_case& c : all) {
        SCOPED_TRACE(c.why != nullptr ? c.why : c.label.c_str());
        double out = untouched;
        int rc = -1;
        switch (c.kind) {
            case call::eval: rc = f.eval(c.pair, c.a, c.b, c.p, c.prop, c.units, &out); break;
            case call::name: rc = f.eval_str(c.pair, c.a, c.b, c.p, c.name, c.units, &out); break;
            case call::constant: rc = f.constant(c.pair, c.units, &out); break;
            case call::pz: rc = f.pz(c.a, c.units, &out); break;
            case call::tz: rc = f.tz(c.a, c.units, &out); break;
        }
        EXPECT_EQ(rc, c.code);
        if (c.reason >= 0) {
            int reason = -1;
            EXPECT_EQ(f.last_reason(&reason), 0);
            EXPECT_EQ(reason, c.reason);
        }
        if (c.code != 0) {
            EXPECT_EQ(bits_of(out), bits_of(untouched));
            continue;
        }
        if (c.kind == call::name) {
            double by_code = untouched;
            ASSERT_EQ(f.eval(c.pair, c.a, c.b, c.p, c.prop, c.units, &by_code), 0);
            EXPECT_EQ(bits_of(out), bits_of(by_code));
        } else if (out != c.value) {
            EXPECT_LE(std::fabs(out - c.value), c.tolerance * std::fabs(c.value))
                << "got " << out << ", expected " << c.value;
        }
    }
}

}  // namespace wetgas_edges
