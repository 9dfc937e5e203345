// Inputs at the edges of what the C interface accepts, each with the result
// code and the answer it must give: negative humidity ratios of any size,
// relative humidities in every pair that takes one, property names that are
// not quite names or codes, the limits of the ranges as the library prints
// them and as wetgas_const gives them back, in both unit systems. One table, run through the exports of the library linked
// into the interface tests and through those of wetgas.dll under Wine.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "wetgas.h"

namespace wetgas_edges {

// The exports the table is run through.
struct functions {
    decltype(&wetgas_eval) eval;
    decltype(&wetgas_eval_str) eval_str;
    decltype(&wetgas_const) constant;
    decltype(&wetgas_pz) pz;
    decltype(&wetgas_tz) tz;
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
};

constexpr int SI = WETGAS_SI, IP = WETGAS_IP;
constexpr double atm = 1.01325, atm_psi = 14.696;

// Rows of one pair with a negative humidity ratio: W < 0 is refused in every
// pair that takes W, however large in magnitude (through the mass fractions
// W = -1e16 once rounded to a valid mole fraction of 1).
#define WETGAS_NEGATIVE_W(w)                                                         \
    {"TDB, W = " #w, call::eval, WETGAS_PAIR_TDB_W, 20.0, w, atm, 0, nullptr, SI, 4, 0}, \
    {"W, TDB", call::eval, WETGAS_PAIR_W_TDB, w, 20.0, atm, 0, nullptr, SI, 4, 0},       \
    {"W, TWB", call::eval, WETGAS_PAIR_W_TWB, w, 15.0, atm, 0, nullptr, SI, 4, 0},       \
    {"W, RH", call::eval, WETGAS_PAIR_W_RH, w, 0.5, atm, 0, nullptr, SI, 4, 0},          \
    {"W, HM", call::eval, WETGAS_PAIR_W_H, w, 50.0, atm, 0, nullptr, SI, 4, 0},          \
    {"W, SM", call::eval, WETGAS_PAIR_W_S, w, 0.1, atm, 0, nullptr, SI, 4, 0},           \
    {"W, VM", call::eval, WETGAS_PAIR_W_V, w, 0.85, atm, 0, nullptr, SI, 4, 0},          \
    {"RH, W", call::eval, WETGAS_PAIR_RH_W, 0.5, w, atm, 0, nullptr, SI, 4, 0}

// Rows of one pair that takes a relative humidity, with its other input: the
// same rule in all eight, 0 <= RH <= 2 (above 1 supersaturated); 3 and 50
// (a percentage) are refused as much as a negative RH.
#define WETGAS_RH_AT(pair, rh, other, code, value)                                          \
    {#pair " RH = " #rh, call::eval, pair, WETGAS_RH_FIRST(pair) ? rh : other,              \
     WETGAS_RH_FIRST(pair) ? other : rh, atm, WETGAS_PROP_RH, nullptr, SI, code, value}
#define WETGAS_RH_FIRST(pair) ((pair) != WETGAS_PAIR_TDB_RH && (pair) != WETGAS_PAIR_W_RH)
#define WETGAS_RH_RULE(pair, other)                                 \
    WETGAS_RH_AT(pair, 1.5, other, 0, 1.5),                         \
    WETGAS_RH_AT(pair, 2.0000000000000004, other, 4, 0),            \
    WETGAS_RH_AT(pair, 3.0, other, 4, 0),                           \
    WETGAS_RH_AT(pair, 50.0, other, 4, 0),                          \
    WETGAS_RH_AT(pair, -0.1, other, 4, 0),                          \
    WETGAS_RH_AT(pair, -4.9406564584124654e-324, other, 4, 0)

// A property name given to wetgas_eval_str for the state 20 degC, W 0.01.
#define WETGAS_NAME(text, code, prop) \
    {"name \"" text "\"", call::name, WETGAS_PAIR_TDB_W, 20.0, 0.01, atm, prop, text, SI, code, 0}

const edge_case cases[] = {
    WETGAS_NEGATIVE_W(-1e16),
    WETGAS_NEGATIVE_W(-1e17),
    WETGAS_NEGATIVE_W(-5e15),
    WETGAS_NEGATIVE_W(-0.001),
    WETGAS_NEGATIVE_W(-4.9406564584124654e-324),
    {"W = -0 is dry air", call::eval, WETGAS_PAIR_TDB_W, 20.0, -0.0, atm, WETGAS_PROP_W, nullptr,
     SI, 0, 0.0},
    {"W however large", call::eval, WETGAS_PAIR_TDB_W, 20.0, 1e300, atm, WETGAS_PROP_XW, nullptr,
     SI, 0, 1.0},

    // One rule for the relative humidity: every pair that takes it.
    WETGAS_RH_RULE(WETGAS_PAIR_TDB_RH, 25.0),
    WETGAS_RH_RULE(WETGAS_PAIR_RH_TDB, 25.0),
    WETGAS_RH_RULE(WETGAS_PAIR_W_RH, 0.01),
    WETGAS_RH_RULE(WETGAS_PAIR_RH_W, 0.01),
    WETGAS_RH_RULE(WETGAS_PAIR_RH_TWB, 20.0),
    WETGAS_RH_RULE(WETGAS_PAIR_RH_H, 50.0),
    WETGAS_RH_RULE(WETGAS_PAIR_RH_S, 0.18),
    WETGAS_RH_RULE(WETGAS_PAIR_RH_V, 0.86),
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
    {"P_MAX in bar", call::constant, WETGAS_CONST_P_MAX, 0, 0, 0, 0, nullptr, SI, 0,
     50.00000000000001},
    {"P_MAX in psi", call::constant, WETGAS_CONST_P_MAX, 0, 0, 0, 0, nullptr, IP, 0, 725.19},
    {"50.00000000000001 bar", call::eval, WETGAS_PAIR_TDB_W, 20.0, 0.01, 50.00000000000001,
     WETGAS_PROP_P, nullptr, SI, 0, 50.00000000000001},
    {"50 bar", call::eval, WETGAS_PAIR_TDB_W, 20.0, 0.01, 50.0, WETGAS_PROP_P, nullptr, SI, 0,
     50.00000000000001},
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

#undef WETGAS_NEGATIVE_W
#undef WETGAS_NAME
#undef WETGAS_RH_RULE
#undef WETGAS_RH_FIRST
#undef WETGAS_RH_AT

inline std::uint64_t bits_of(double x) {
    std::uint64_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// Runs every row through f. An answer must equal the expected one to 1e-12
// relative (the agreement of the DLL with the Linux build; here they are
// equal to the last bit); a name's answer must be that of its code, bit for
// bit. On a failure the output keeps its previous content.
inline void check_all(const functions& f) {
    constexpr double untouched = -12345.678;
    for (const edge_case& c : cases) {
        SCOPED_TRACE(c.why);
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
        if (c.code != 0) {
            EXPECT_EQ(bits_of(out), bits_of(untouched));
            continue;
        }
        if (c.kind == call::name) {
            double by_code = untouched;
            ASSERT_EQ(f.eval(c.pair, c.a, c.b, c.p, c.prop, c.units, &by_code), 0);
            EXPECT_EQ(bits_of(out), bits_of(by_code));
        } else if (out != c.value) {
            EXPECT_LE(std::fabs(out - c.value), 1e-12 * std::fabs(c.value))
                << "got " << out << ", expected " << c.value;
        }
    }
}

}  // namespace wetgas_edges
