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

using namespace wetgas::core;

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
        const mixture air(c.T, c.p);
        const mixture humid(c.T, c.p, g.xw());
        EXPECT_EQ(g.vm(), mixture_volume(humid));
        EXPECT_EQ(g.hm(), mixture_enthalpy(humid));
        EXPECT_EQ(g.sm(), mixture_entropy(humid));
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
            } catch (const failure& e) {
                EXPECT_EQ(e.why(), WETGAS_REASON_NO_GAS_VOLUME);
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
