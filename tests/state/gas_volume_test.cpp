// The outputs built on a molar volume accept only a gas-phase root of the
// virial equation: far beyond saturation the mixture iteration ends on a
// negative volume, and at zero pressure the volume is infinite. Everywhere
// else they are the formulation functions, bit for bit.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "formulations/caloric.hpp"
#include "interface/catalog.hpp"
#include "state/wet_gas.hpp"

namespace {

using namespace hyx;

wet_gas state_at(double T, double W, double p) {
    wet_gas g;
    at_pair(g, 2, T, W, p);
    return g;
}

struct state_case {
    double T;  // K
    double W;  // kg/kg
    double p;  // Pa
    const char* why;
};

TEST(GasVolume, OutputsWithAGasPhaseVolumeAreTheFormulationsBitForBit) {
    const state_case cases[] = {
        {293.15, 0.01, 101325.0, "room air"},
        {273.15, 0.002, 101325.0, "just below the triple point"},
        {173.15, 0.0, 5000000.0, "coldest dry air at the highest pressure"},
        {173.15, 0.001, 5000000.0, "cold, humid enough but still a gas"},
        {645.15, 10.0, 5000000.0, "hottest, mostly vapour"},
        {400.0, 1e9, 101325.0, "pure vapour: molar values"},
        {300.0, 0.01, 1e-290, "near-vacuum pressure with a finite volume"},
    };
    for (const state_case& c : cases) {
        SCOPED_TRACE(c.why);
        const wet_gas g = state_at(c.T, c.W, c.p);
        const virial air(c.T, c.p);
        EXPECT_EQ(g.vm(), mixture_volume(g.mixture()));
        EXPECT_EQ(g.hm(), mixture_enthalpy(g.mixture()));
        EXPECT_EQ(g.sm(), mixture_entropy(g.mixture()));
        EXPECT_EQ(g.va(), air.air_molar_volume() * 0.001 / molar_mass_air);
        EXPECT_EQ(g.ha(), air_enthalpy(air));
        EXPECT_EQ(g.sa(), air_entropy(air));
        if (c.p >= 1.0) {
            EXPECT_EQ(g.cpa(), air_cp(air));
        } else {
            // v is finite there, but dv/dT overflows into NaN.
            EXPECT_THROW(g.cpa(), std::domain_error);
        }
    }
}

TEST(GasVolume, TheVariantsReportTheVolumeTheyUsed) {
    wet_gas g = state_at(293.15, 0.01, 101325.0);
    const virial m = g.mixture();
    double v1 = 0.0, v2 = 0.0, v3 = 0.0;
    EXPECT_EQ(mixture_volume_with(m, v1), mixture_volume(m));
    EXPECT_EQ(mixture_enthalpy_with(m, v2), mixture_enthalpy(m));
    EXPECT_EQ(mixture_entropy_with(m, v3), mixture_entropy(m));
    EXPECT_EQ(v1, m.molar_volume());
    EXPECT_EQ(v2, v1);
    EXPECT_EQ(v3, v1);

    const virial air(293.15, 101325.0);
    double va = 0.0, vb = 0.0, vc = 0.0, dv = 0.0, dv_direct = 0.0;
    EXPECT_EQ(air_enthalpy_with(air, va), air_enthalpy(air));
    EXPECT_EQ(air_entropy_with(air, vb), air_entropy(air));
    EXPECT_EQ(air_cp_with(air, vc, dv), air_cp(air));
    EXPECT_EQ(va, air.air_molar_volume());
    EXPECT_EQ(vc, air.air_molar_volume(&dv_direct));
    EXPECT_EQ(dv, dv_direct);
}

// The negative volume behind these: SM came back NaN and VM, HM finite but
// meaningless, all as if they were answers.
TEST(GasVolume, NoGasPhaseVolumeIsOutOfRange) {
    const state_case cases[] = {
        {173.15, 1.0, 101325.0, "W = 1 at 1 atm, 173.15 K"},
        {173.15, 0.9, 101325.0, "W = 0.9 at 1 atm"},
        {173.15, 0.1, 1000000.0, "W = 0.1 at 10 bar"},
        {173.15, 0.01, 5000000.0, "W = 0.01 at 50 bar"},
        {223.15, 1.0, 101325.0, "W = 1 at 1 atm, 223.15 K"},
        {273.15, 1.0, 5000000.0, "W = 1 at 50 bar, 273.15 K"},
        {293.15, 0.01, 0.0, "zero pressure: infinite volume"},
    };
    using accessor = double (wet_gas::*)() const;
    const struct {
        const char* name;
        accessor get;
    } outputs[] = {{"VM", &wet_gas::vm}, {"HM", &wet_gas::hm}, {"SM", &wet_gas::sm},
                   {"RHO", &wet_gas::rho}};
    for (const state_case& c : cases) {
        const wet_gas g = state_at(c.T, c.W, c.p);
        for (const auto& out : outputs) {
            // At zero pressure the enthalpy is the ideal-gas value (below).
            if (c.p == 0.0 && out.get == &wet_gas::hm) continue;
            SCOPED_TRACE(std::string(c.why) + ", " + out.name);
            try {
                (g.*out.get)();
                ADD_FAILURE() << "no exception";
            } catch (const std::domain_error& e) {
                EXPECT_STREQ(e.what(), "virial::v");
            }
        }
        // What needs no volume is still answered.
        EXPECT_NO_THROW(g.w());
        EXPECT_NO_THROW(g.rh());
    }
}

// At zero pressure the infinite volume leaves the enthalpies their ideal-gas
// values: finite, and what the mixture has at any pressure less its
// departure terms.
TEST(GasVolume, EnthalpiesAtZeroPressureAreTheIdealGasValues) {
    const wet_gas g = state_at(300.0, 0.01, 0.0);
    EXPECT_NEAR(g.ha(), 27.24496316, 5e-9) << "ideal-gas polynomial, printed to 10 digits";
    EXPECT_NEAR(g.hm(), 52.75692089, 5e-9) << "ideal-gas polynomials, printed to 10 digits";
    const wet_gas low = state_at(300.0, 0.01, 1e-3);  // nearly ideal: departures ~1e-8
    EXPECT_NEAR(g.hm(), low.hm(), 1e-7);
    EXPECT_THROW(g.vm(), std::domain_error);
    EXPECT_THROW(g.sm(), std::domain_error);
}

}  // namespace
