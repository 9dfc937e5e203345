// Every property code through wetgas_eval against a check value that does
// not come from the code that answers it, in SI and in IP: values printed
// for the states the state and formulation tests hold, values from their
// definitions through other printed values, and for the transport
// properties of saturated vapour and of humid air at an intermediate
// humidity values computed here from the published equations (IAPWS 1985
// viscosity and conductivity, the IAPWS 1992 saturated-vapour density,
// Wilke's mixing rule; Hyland and Wexler's saturation pressures as the
// ASHRAE Handbook prints them). The IP values are the SI ones converted with
// the exact factors of the IP units, read by the unit the catalogue gives.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formulations/printed_value.hpp"
#include "wetgas.h"

namespace {

// --- Reference equations, independent of the library's code ---------------

// Saturation pressure, Pa, over liquid water (T >= 273.16 K) and over ice,
// Hyland and Wexler (1983) as the ASHRAE Handbook Fundamentals prints them.
double hw_liquid_pressure(double T) {
    return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                    1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
}
double hw_ice_pressure(double T) {
    return std::exp(-5.6745359e3 / T + 6.3925247 - 9.6778430e-3 * T + 6.2215701e-7 * T * T +
                    2.0747825e-9 * T * T * T - 9.4840240e-13 * T * T * T * T +
                    4.1635019 * std::log(T));
}

// Density of saturated vapour, kg/m3: IAPWS (1992) supplementary release,
// ln(rho''/rho_c) = sum c_i tau^(t_i), tau = 1 - T/Tc.
double iapws92_vapour_density(double T) {
    const double c[] = {-2.03150240, -2.68302940, -5.38626492, -17.2991605, -44.7586581,
                        -63.9201063};
    const double t[] = {2.0 / 6, 4.0 / 6, 8.0 / 6, 18.0 / 6, 37.0 / 6, 71.0 / 6};
    const double tau = 1.0 - T / 647.096;
    double s = 0;
    for (int i = 0; i < 6; ++i) s += c[i] * std::pow(tau, t[i]);
    return 322.0 * std::exp(s);
}

// Viscosity of water substance, Pa s: IAPWS (1985), without the critical
// enhancement (1 away from the critical point).
double iapws85_viscosity(double T, double rho) {
    const double tr = T / 647.226, rr = rho / 317.763;
    const double h[4] = {1.0, 0.978197, 0.579829, -0.202354};
    double d = 0;
    for (int i = 0; i < 4; ++i) d += h[i] / std::pow(tr, i);
    const double mu0 = std::sqrt(tr) / d;
    // H[i][j]: i the power of 1/Tr - 1, j that of rho_r - 1.
    const double H[6][7] = {
        {0.5132047, 0.2151778, -0.2818107, 0.1778064, -0.0417661, 0, 0},
        {0.3205656, 0.7317883, -1.070786, 0.460504, 0, -0.01578386, 0},
        {0, 1.241044, -1.263184, 0.2340379, 0, 0, 0},
        {0, 1.476783, 0, -0.4924179, 0.1600435, 0, -0.003629481},
        {-0.7782567, 0, 0, 0, 0, 0, 0},
        {0.1885447, 0, 0, 0, 0, 0, 0},
    };
    double s = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 7; ++j)
            s += H[i][j] * std::pow(1.0 / tr - 1.0, i) * std::pow(rr - 1.0, j);
    return 55.071e-6 * mu0 * std::exp(rr * s);
}

// Thermal conductivity of water substance, W/(m K): IAPWS (1985), the
// equation for industrial use.
double iapws85_conductivity(double T, double rho) {
    const double tr = T / 647.26, rr = rho / 317.7;
    const double l0 = std::sqrt(tr) * (0.0102811 + 0.0299621 * tr + 0.0156146 * tr * tr -
                                       0.00422464 * tr * tr * tr);
    const double l1 = -0.39707 + 0.400302 * rr + 1.06 * std::exp(-0.171587 * std::pow(rr + 2.39219, 2));
    const double dt = std::fabs(tr - 1.0) + 0.00308976;
    const double q = 2.0 + 0.0822994 / std::pow(dt, 0.6);
    const double s = tr >= 1.0 ? 1.0 / dt : 10.0932 / std::pow(dt, 0.6);
    const double l2 = (0.0701309 / std::pow(tr, 10) + 0.011852) * std::pow(rr, 1.8) *
                          std::exp(0.642857 * (1.0 - std::pow(rr, 2.8))) +
                      0.00169937 * s * std::pow(rr, q) *
                          std::exp(q / (1.0 + q) * (1.0 - std::pow(rr, 1.0 + q))) -
                      1.02 * std::exp(-4.11717 * std::pow(tr, 1.5) - 6.17937 / std::pow(rr, 5));
    return l0 + l1 + l2;
}

// Wilke's (1950) rule for a binary mixture of air (a) and vapour (v), its
// factors formed from the viscosities and the molar masses; y are the
// viscosities, or the conductivities mixed with the same factors.
double wilke(double xw, double mu_a, double mu_v, double y_a, double y_v) {
    const double ma = 28.9645, mv = 18.01528;  // kg/kmol, Hyland and Wexler
    auto phi = [](double mui, double muj, double mi, double mj) {
        const double f = 1.0 + std::sqrt(mui / muj) * std::pow(mj / mi, 0.25);
        return f * f / std::sqrt(8.0 * (1.0 + mi / mj));
    };
    const double xa = 1.0 - xw;
    return xa * y_a / (xa + xw * phi(mu_a, mu_v, ma, mv)) +
           xw * y_v / (xw + xa * phi(mu_v, mu_a, mv, ma));
}

// --- The check values --------------------------------------------------------

// A state by dry bulb (degC), humidity ratio and pressure (bar).
struct state {
    double t, w, p;
};

struct check {
    int prop;
    state at;
    double value;      // SI, the unit of the catalogue
    double tolerance;  // absolute, SI
    const char* source;
};

check at_printed(int prop, state s, const char* text, const char* source) {
    return {prop, s, printed::value(text), printed::half_unit(text), source};
}

std::vector<check> checks() {
    // 20 degC with W 0.01 at 1 atm, and the other states of the printed
    // values (the water outputs depend on the temperature alone).
    const state room{20.0, 0.01, 1.01325}, ice{0.0, 0.002, 1.01325}, triple{0.01, 0.001, 1.01325};
    const state cold{-20.0, 0.0005, 0.8}, k300{26.85, 0.01, 1.01325}, humid300{26.85, 0.02, 1.01325};
    const char* room_src = "20 degC, W 0.01, 1 atm: printed";
    std::vector<check> c = {
        {WETGAS_PROP_TDB, room, 20.0, 1e-12, "the input"},
        at_printed(WETGAS_PROP_TWB, room, "16.2178", "289.3678 K, printed to 7 digits"),
        at_printed(WETGAS_PROP_TDEW, room, "13.9835", "287.1335 K, printed to 7 digits"),
        {WETGAS_PROP_P, room, 1.01325, 1e-12, "the input"},
        at_printed(WETGAS_PROP_PWS, room, "0.02338804", room_src),
        at_printed(WETGAS_PROP_XW, room, "0.01582334", room_src),
        at_printed(WETGAS_PROP_XA, room, "0.98417666", "1 less XW"),
        {WETGAS_PROP_MW, room, 0.01 / 1.01, 1e-15, "W / (1 + W)"},
        {WETGAS_PROP_MA, room, 1 / 1.01, 1e-15, "1 / (1 + W)"},
        {WETGAS_PROP_W, room, 0.01, 1e-16, "the input"},
        at_printed(WETGAS_PROP_WS, room, "0.01475710", room_src),
        at_printed(WETGAS_PROP_RH, room, "0.682741", room_src),
        at_printed(WETGAS_PROP_VA, room, "0.830202", room_src),
        at_printed(WETGAS_PROP_VM, room, "0.843514", room_src),
        at_printed(WETGAS_PROP_VW, ice, "0.0010909", "ice at 273.15 K, printed"),
        at_printed(WETGAS_PROP_VG, triple, "206.005", "vapour at 273.16 K, printed"),
        at_printed(WETGAS_PROP_HA, room, "20.12058", room_src),
        at_printed(WETGAS_PROP_HM, room, "45.48951", room_src),
        at_printed(WETGAS_PROP_HW, ice, "-333.43", "ice at 273.15 K, printed"),
        at_printed(WETGAS_PROP_HG, triple, "2500.81", "vapour at 273.16 K, printed"),
        at_printed(WETGAS_PROP_SA, room, "0.0710902", room_src),
        at_printed(WETGAS_PROP_SM, room, "0.164060", room_src),
        at_printed(WETGAS_PROP_SW, ice, "-1.2206", "ice at 273.15 K, printed"),
        at_printed(WETGAS_PROP_SG, triple, "9.1551", "vapour at 273.16 K, printed"),
        at_printed(WETGAS_PROP_CPA, room, "1.006279", room_src),
        at_printed(WETGAS_PROP_CPM, room, "1.025299", room_src),
        at_printed(WETGAS_PROP_CPW, k300, "4.18104", "liquid at 300 K, printed"),
        at_printed(WETGAS_PROP_CPG, room, "1.901988", room_src),
        // Dry air at the total pressure, whatever the humidity.
        at_printed(WETGAS_PROP_MUA, humid300, "1.8537e-05", "air at 300 K, 1 atm, printed"),
        at_printed(WETGAS_PROP_MUW, k300, "8.5384e-04", "liquid at 300 K, printed"),
        at_printed(WETGAS_PROP_KA, humid300, "0.026384", "air at 300 K, 1 atm, printed"),
        at_printed(WETGAS_PROP_KW, k300, "0.61028", "liquid at 300 K, printed"),
        at_printed(WETGAS_PROP_KG, k300, "0.0184666", "vapour at 300 K, printed"),
        {WETGAS_PROP_PRA, humid300, 0.707, 0.00707,
         "air at 300 K, Incropera and DeWitt Table A.4, within 1 %"},
        // Each of its factors printed at 300 K.
        {WETGAS_PROP_PRW, k300, 1000 * 4.18104 * 8.5384e-04 / 0.61028, 1.6e-5 * 5.85,
         "CPW MUW / KW, each printed to 5 or 6 digits"},
        at_printed(WETGAS_PROP_DAW, room, "2.46447e-05", room_src),
        at_printed(WETGAS_PROP_RHO, room, "1.197372", room_src),
        at_printed(WETGAS_PROP_DS, room, "0.677640", room_src),
        // The outputs defined through others, from the printed values.
        {WETGAS_PROP_PW, room, 0.01582334 * 1.01325, 5e-9 * 1.01325, "XW P"},
        {WETGAS_PROP_AH, room, 0.01 / 0.843514, 0.01 / 0.843514 * 6e-7, "W / VM"},
        {WETGAS_PROP_HMH, room, 45.48951 / 1.01, 5e-6, "HM / (1 + W)"},
        {WETGAS_PROP_SMH, room, 0.164060 / 1.01, 5e-7, "SM / (1 + W)"},
        {WETGAS_PROP_VMH, room, 0.843514 / 1.01, 5e-7, "VM / (1 + W)"},
        // p VM M / (R T), M the dry air's mass per mole of mixture, XA 28.9645.
        {WETGAS_PROP_ZM, room, 101325 * 0.843514 * 0.98417666 * 28.9645 / (8314.41 * 293.15),
         1e-6, "p VM XA Ma / (R T) from VM and XW"},
    };
    // The saturation pressures at the wet bulb and the dew point, from the
    // printed temperatures: dln(ps)/dT is 0.065 per K there.
    for (const auto& [prop, T] : {std::make_pair(WETGAS_PROP_PWET, 289.3678),
                                  std::make_pair(WETGAS_PROP_PDEW, 287.1335)}) {
        const double bar = hw_liquid_pressure(T) * 1e-5;
        c.push_back({prop, room, bar, 5e-6 * bar,
                     "Hyland and Wexler's pressure at the printed wet bulb or dew point"});
    }
    // Over liquid water at -20 degC: RH printed (0.620154, over ice) times the
    // ratio of the saturation pressures over ice and over liquid water; the
    // enhancement factors over the two differ by less than 2e-4.
    const double rhw_cold = 0.620154 * hw_ice_pressure(253.15) / hw_liquid_pressure(253.15);
    c.push_back({WETGAS_PROP_RHW, cold, rhw_cold, 2e-4 * rhw_cold,
                 "RH over ice, printed, by the ratio of Hyland and Wexler's pressures"});

    // Saturated vapour at 300 K: the IAPWS 1985 viscosity at the IAPWS 1992
    // density (the library takes the saturated vapour's own volume, 2.8e-4
    // from that density; the density term of the viscosity is 6.7e-4 of it
    // here, so that moves it by 2e-7).
    const double mug300 = iapws85_viscosity(300.0, iapws92_vapour_density(300.0));
    c.push_back({WETGAS_PROP_MUG, k300, mug300, 2e-6 * mug300, "IAPWS 1985 at 300 K"});
    // Its Prandtl number at 293.15 K: CPG printed (1.901988), the IAPWS 1985
    // viscosity and conductivity at the IAPWS 1992 density.
    const double rho_g = iapws92_vapour_density(293.15);
    const double prg = 1000 * 1.901988 * iapws85_viscosity(293.15, rho_g) /
                       iapws85_conductivity(293.15, rho_g);
    c.push_back({WETGAS_PROP_PRG, room, prg, 3e-6 * prg, "CPG printed, IAPWS 1985 mu and k"});

    // Humid air at 300 K and 0.1 bar with W 0.155, a vapour mole fraction of
    // 0.2: Wilke's rule on air at that pressure (Lemmon and Jacobsen's dilute
    // values, 18.5230 uPa s and 26.3529 mW/(m K), and those at 1 atm, 18.537
    // and 26.384 at 0.04063 mol/dm3, linear in the density between them:
    // 0.0040090 mol/dm3 at 0.1 bar) and on the vapour at 300 K (the
    // viscosity above, KG printed).
    const state humid{26.85, 0.155, 0.1};
    const double xw = 0.155 / (0.155 + 18.01528 / 28.9645);
    const double share = 0.0040090 / 0.04063;
    const double mu_a = 18.5230e-6 + (18.537e-6 - 18.5230e-6) * share;
    const double k_a = 26.3529e-3 + (26.384e-3 - 26.3529e-3) * share;
    const double mum = wilke(xw, mu_a, mug300, mu_a, mug300);
    const double km = wilke(xw, mu_a, mug300, k_a, 0.0184666);
    c.push_back({WETGAS_PROP_MUM, humid, mum, 1e-5 * mum, "Wilke, xw 0.2"});
    c.push_back({WETGAS_PROP_KM, humid, km, 1e-5 * km, "Wilke, xw 0.2"});
    return c;
}

// The outputs whose check is their definition through other outputs at the
// same state, in SI: the Prandtl and Schmidt numbers of humid air (the
// viscosity and conductivity have their rows at the humid state, the
// diffusivity and density at the room state).
double defined(int prop, const state& s) {
    auto get = [&](int q) {
        double v = std::nan("");
        EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, s.t, s.w, s.p, q, WETGAS_SI, &v), WETGAS_OK) << q;
        return v;
    };
    if (prop == WETGAS_PROP_PRM) {
        // The heat capacity per kg of humid air, in J/(kg K).
        return 1000 * get(WETGAS_PROP_CPM) / (1 + get(WETGAS_PROP_W)) * get(WETGAS_PROP_MUM) /
               get(WETGAS_PROP_KM);
    }
    return get(WETGAS_PROP_MUM) / (get(WETGAS_PROP_DAW) * get(WETGAS_PROP_RHO));
}

// The IP value of an SI value by the catalogue's SI unit: the exact factors
// (the library's own for psi, ft3/lb, ft2/h and Btu/(h ft F) are rounded, up
// to 1.8e-6 from these), the IP unit the catalogue must give, and the
// relative slack of the rounded factor.
struct ip_unit {
    const char* name;
    double factor;  // IP per SI; the temperature adds 32 after it
    double slack;
};
const std::map<std::string, ip_unit> ip_units = {
    {"°C", {"°F", 1.8, 0}},
    {"bar", {"psi", 1e5 / 6894.757293168361, 2e-6}},
    {"kJ/kg", {"Btu/lb", 1 / 2.326, 1e-15}},
    {"kJ/(kg·K)", {"Btu/(lb·°F)", 1 / 4.1868, 1e-15}},
    {"m³/kg", {"ft³/lb", 0.45359237 / 0.028316846592, 1e-7}},
    {"kg/m³", {"lb/ft³", 0.028316846592 / 0.45359237, 1e-7}},
    {"Pa·s", {"lb/(ft·h)", 0.3048 * 3600 / 0.45359237, 1e-7}},
    {"W/(m·K)", {"Btu/(h·ft·°F)", 3600 * 0.3048 * 5 / 9 / 1055.05585262, 3e-7}},
    {"m²/s", {"ft²/h", 3600 / 0.09290304, 1e-6}},
    {"kg/kg", {"lb/lb", 1, 0}},
    {"1", {"1", 1, 0}},
};

std::string unit_of(int prop, int units) {
    char text[WETGAS_TEXT_SIZE];
    EXPECT_EQ(wetgas_property_unit(prop, units, text, sizeof text, nullptr), WETGAS_OK);
    return text;
}

TEST(CheckValues, TheReferenceEquationsGiveTheirPrintedValues) {
    // What the equations above are checked on before they check the
    // library: printed values of the literature at 293.15 and 300 K.
    EXPECT_NEAR(hw_liquid_pressure(293.15), 2338.804, 5e-4);
    EXPECT_NEAR(iapws92_vapour_density(300.0), 0.0255887, 5e-8);
    EXPECT_NEAR(iapws85_viscosity(300.0, 996.5097), 853.84e-6, 5e-9);
    EXPECT_NEAR(iapws85_conductivity(300.0, 996.5097), 0.61028, 5e-6);
    EXPECT_NEAR(iapws85_conductivity(300.0, 0.0255887), 0.0184666, 5e-8);
}

TEST(CheckValues, EveryPropertyInBothUnitSystems) {
    const std::vector<check> table = checks();
    int count = 0;
    ASSERT_EQ(wetgas_property_count(&count), WETGAS_OK);
    const state room{20.0, 0.01, 1.01325}, humid{26.85, 0.155, 0.1};
    for (int prop = 0; prop < count; ++prop) {
        std::vector<check> rows;
        for (const check& c : table)
            if (c.prop == prop) rows.push_back(c);
        if (prop == WETGAS_PROP_PRM || prop == WETGAS_PROP_SCM) {
            for (const state& s : {room, humid}) {
                const double v = defined(prop, s);
                rows.push_back({prop, s, v, 1e-13 * v, "its definition"});
            }
        }
        ASSERT_FALSE(rows.empty()) << "property " << prop << " has no check value";
        const std::string si_unit = unit_of(prop, WETGAS_SI);
        ASSERT_EQ(ip_units.count(si_unit), 1u) << "property " << prop << ": unit " << si_unit;
        const ip_unit& ip = ip_units.at(si_unit);
        EXPECT_EQ(unit_of(prop, WETGAS_IP), ip.name) << "property " << prop;
        for (const check& c : rows) {
            SCOPED_TRACE(testing::Message() << "property " << prop << " at " << c.at.t << " degC, W "
                                            << c.at.w << ", " << c.at.p << " bar (" << c.source
                                            << ")");
            double si = std::nan("");
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, c.at.t, c.at.w, c.at.p, prop, WETGAS_SI, &si),
                      WETGAS_OK);
            EXPECT_NEAR(si, c.value, c.tolerance);
            // The same state in IP: degF, and psi by the library's factor, so
            // that it is the same state in pascal.
            const double t_f = c.at.t * 1.8 + 32, p_psi = c.at.p * 1e5 * 0.000145038;
            const double want = si_unit == "°C" ? c.value * 1.8 + 32 : c.value * ip.factor;
            const double tolerance =
                c.tolerance * ip.factor + (ip.slack + 1e-13) * std::fabs(want);
            double got = std::nan("");
            ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, t_f, c.at.w, p_psi, prop, WETGAS_IP, &got),
                      WETGAS_OK);
            EXPECT_NEAR(got, want, tolerance) << "IP";
        }
    }
}

}  // namespace
