// Real-gas caloric properties of dry air and humid air (Hyland and Wexler
// 1983 ideal-gas functions plus virial departures).
#include "formulations/caloric.hpp"

#include <gtest/gtest.h>

#include "formulations/printed_value.hpp"
#include "state/wet_gas.hpp"

namespace {

using namespace wetgas::core;

mixture record_of(double T, double p, double xw) { return mixture(T, p, xw); }

struct caloric_case {
    const char* what;
    double (*f)(const mixture&);
    double T;
    double p;
    double xw;
    const char* expected;  // as printed; tolerance half a unit in its last digit
};

TEST(Caloric, DryAirCheckValues) {
    const caloric_case cases[] = {
        {"reference enthalpy", air_enthalpy, 273.15, 101325.0, 0.0, "-8.3e-07"},
        {"reference entropy", air_entropy, 273.15, 101325.0, 0.0, "1.0e-06"},
        {"enthalpy", air_enthalpy, 293.15, 101325.0, 0.0, "20.12058"},
        {"entropy", air_entropy, 293.15, 101325.0, 0.0, "0.0710902"},
        {"heat capacity", air_cp, 293.15, 101325.0, 0.0, "1.006279"},
        {"enthalpy at 298.15 K", air_enthalpy, 298.15, 101325.0, 0.0, "25.15237"},
        {"entropy at 298.15 K", air_entropy, 298.15, 101325.0, 0.0, "0.0881100"},
        {"heat capacity at 298.15 K", air_cp, 298.15, 101325.0, 0.0, "1.006440"},
        {"enthalpy at 5 MPa", air_enthalpy, 273.15, 5000000.0, 0.0, "-13.1510"},
        {"entropy at 5 MPa", air_entropy, 273.15, 5000000.0, 0.0, "-1.16010"},
        {"heat capacity at 5 MPa", air_cp, 293.15, 5000000.0, 0.0, "1.093157"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_PRINTED(c.f(record_of(c.T, c.p, c.xw)), c.expected);
    }
}

TEST(Caloric, MixtureCheckValues) {
    // The vapour mole fractions behind the printed values: air saturated at
    // 293.15 K and 101325 Pa, and a humidity ratio of 0.01.
    const double xws = mixture(293.15, 101325.0).saturation().xws;
    const double x01 = mole_fraction_of_humidity_ratio(0.01);
    EXPECT_PRINTED(xws, "0.0231762");
    EXPECT_PRINTED(x01, "0.0158233");
    const caloric_case cases[] = {
        {"saturated enthalpy", mixture_enthalpy, 293.15, 101325.0, xws, "57.5530"},
        {"saturated entropy", mixture_entropy, 293.15, 101325.0, xws, "0.205649"},
        {"saturated volume", mixture_volume, 293.15, 101325.0, xws, "0.849839"},
        {"enthalpy at W = 0.01", mixture_enthalpy, 298.15, 101325.0, x01, "50.6154"},
        {"entropy at W = 0.01", mixture_entropy, 298.15, 101325.0, x01, "0.181398"},
        {"volume at W = 0.01", mixture_volume, 298.15, 101325.0, x01, "0.857943"},
        // That of dry air (20.1205776; the mixture's second stored form of
        // the constants gave 20.1205772).
        {"dry air enthalpy", mixture_enthalpy, 293.15, 101325.0, 0.0, "20.1205776"},
        // Pure vapour: molar values (J/mol, J/(mol K), m3/kmol).
        {"molar enthalpy of vapour", mixture_enthalpy, 400.0, 101325.0, 1.0, "49180.56"},
        {"molar entropy of vapour", mixture_entropy, 400.0, 101325.0, 1.0, "135.0249"},
        {"molar volume of vapour", mixture_volume, 400.0, 101325.0, 1.0, "32.46195"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_PRINTED(c.f(record_of(c.T, c.p, c.xw)), c.expected);
    }
}

// Without vapour the mixture functions give the dry-air values bit for bit,
// at every temperature and pressure: they share the ideal-gas functions of
// dry air and the volume iteration. (The mixture carried the constants in a
// second stored form and iterated its volume to 1e-6 instead of 1e-8: its
// dry air lay 4.35e-7 kJ/kg and 3.45e-8 kJ/(kg K) below, and 2.4e-6 kJ/kg
// above at 5 MPa and 173.15 K.) With a trace of vapour they tend to them.
TEST(Caloric, DryMixtureMatchesDryAir) {
    const double temperatures[] = {173.15, 273.15, 293.15, 400.0, 645.15};
    const double pressures[] = {0.0, 1.0, 50000.0, 101325.0, 5000000.0};
    for (double T : temperatures) {
        for (double p : pressures) {
            SCOPED_TRACE(testing::Message() << T << " K, " << p << " Pa");
            const mixture r = record_of(T, p, 0.0);
            EXPECT_EQ(mixture_enthalpy(r), air_enthalpy(r));
            if (p > 0.0) {
                EXPECT_EQ(mixture_entropy(r), air_entropy(r));
                EXPECT_EQ(mixture_volume(r), r.air_molar_volume() * 0.001 / 28.9645);
            }
            const mixture trace = record_of(T, p, 1e-15);
            EXPECT_NEAR(mixture_enthalpy(trace), air_enthalpy(r), 1e-11);
        }
    }
}

// The dry-air mole fraction switches to molar values at or below 1e-8.
TEST(Caloric, MolarValuesAtTheThreshold) {
    const mixture r = record_of(400.0, 101325.0, 1.0);
    const double h_molar = mixture_enthalpy(r);
    const double v_molar = mixture_volume(r);
    // xa = 1 - xw exactly: 2^-27 (7.5e-9) and 2^-25 (3.0e-8).
    const mixture below = r.with_vapour_fraction(1.0 - 0x1p-27);
    EXPECT_NEAR(mixture_enthalpy(below), h_molar, 1e-3);  // molar, J/mol
    EXPECT_NEAR(mixture_volume(below), v_molar, 1e-6);
    const mixture above = r.with_vapour_fraction(1.0 - 0x1p-25);
    EXPECT_GT(mixture_enthalpy(above), 1e9);  // per kg of a trace of dry air
    EXPECT_GT(mixture_volume(above), 1e6);
}

// The heat capacity of dry air is the temperature derivative of its
// enthalpy at constant pressure (relative 1e-6 against a central difference).
TEST(Caloric, HeatCapacityIsTheEnthalpySlope) {
    const double temperatures[] = {173.15, 273.15, 293.15, 400.0, 645.15};
    const double pressures[] = {101325.0, 5000000.0};
    for (double T : temperatures) {
        for (double p : pressures) {
            SCOPED_TRACE(testing::Message() << T << " K, " << p << " Pa");
            // Both points inside 173.15..645.15 K.
            const double h = T * 1e-5;
            const double T_lo = T - h < 173.15 ? T : (T + h > 645.15 ? T - 2.0 * h : T - h);
            const double T_hi = T_lo + 2.0 * h;
            const double numeric = (air_enthalpy(record_of(T_hi, p, 0.0)) -
                                    air_enthalpy(record_of(T_lo, p, 0.0))) /
                                   (T_hi - T_lo);
            EXPECT_NEAR(air_cp(record_of(0.5 * (T_hi + T_lo), p, 0.0)), numeric, numeric * 1e-6);
        }
    }
}

}  // namespace
