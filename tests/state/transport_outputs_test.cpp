// Transport outputs of the state: check values, the pure-component ends of
// the mixture values, the range checks each output inherits, and the
// dimensionless groups.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "formulations/transport.hpp"
#include "interface/catalog.hpp"
#include "solvers/failure.hpp"
#include "state/wet_gas.hpp"


namespace {

using wetgas::core::failure;
using wetgas::core::reason;
using wetgas::core::wet_gas;
using accessor = double (wet_gas::*)() const;

wet_gas state(double T, double W, double p) {
    wet_gas g;
    at_pair(g, 2, T, W, p);
    return g;
}

// A record placed directly, for temperatures no setter accepts.
wet_gas raw_state(double T, double xw, double p) { return wet_gas({T, p, xw}); }

// The reason an output refuses the state with; none when it answers.
reason failure_of(const wet_gas& g, accessor f) {
    try {
        (g.*f)();
    } catch (const failure& e) {
        return e.why();
    }
    return WETGAS_REASON_NONE;
}

struct value_case {
    const char* name;
    accessor f;
    double T, W, p;  // K, kg/kg, Pa
    double expected;
    double tol;  // relative
    const char* source;
};

TEST(TransportOutputs, CheckValues) {
    const value_case cases[] = {
        {"MUA", &wet_gas::mua, 300.0, 0.0, 101325.0, 18.537e-06, 3e-5, "printed to 5 digits"},
        {"KA", &wet_gas::ka, 300.0, 0.0, 101325.0, 0.026384, 2e-5, "printed to 5 digits"},
        {"MUA", &wet_gas::mua, 300.0, 0.0, 5000000.0, 19.42e-06, 3e-4, "printed to 4 digits"},
        {"KA", &wet_gas::ka, 300.0, 0.0, 5000000.0, 0.02839, 2e-4, "printed to 4 digits"},
        // Dry air at the total pressure, whatever the humidity of the state.
        {"MUA", &wet_gas::mua, 300.0, 0.02, 101325.0, 18.537e-06, 3e-5, "humidity ignored"},
        {"MUW", &wet_gas::muw, 300.0, 0.01, 101325.0, 853.84e-06, 1e-5, "printed to 5 digits"},
        {"KW", &wet_gas::kw, 300.0, 0.01, 101325.0, 0.61028, 1e-5, "printed to 5 digits"},
        {"KG", &wet_gas::kg, 300.0, 0.01, 101325.0, 0.0184666, 3e-6, "printed to 6 digits"},
        {"DAW", &wet_gas::daw, 293.15, 0.01, 101325.0, 2.46447e-05, 3e-6, "printed to 6 digits"},
        // Handbook values (Incropera and DeWitt, Tables A.4 and A.6) from other
        // formulations: they catch a missing factor or an inverted ratio.
        {"PRA", &wet_gas::pra, 300.0, 0.0, 101325.0, 0.707, 0.01, "air at 300 K, handbook"},
        {"PRW", &wet_gas::prw, 300.0, 0.01, 101325.0, 5.83, 0.01, "liquid at 300 K, handbook"},
    };
    for (const auto& c : cases) {
        const wet_gas g = state(c.T, c.W, c.p);
        const double got = (g.*c.f)();
        EXPECT_NEAR(got / c.expected, 1.0, c.tol)
            << c.name << " at " << c.T << " K, W " << c.W << ", " << c.p << " Pa (" << c.source
            << "): got " << got;
    }
}

TEST(TransportOutputs, VapourViscosityTakesTheDensityOfTheVolumeOutput) {
    // MUG is evaluated at 1/VG (virial volume of saturated vapour), while
    // KG, checked above, takes the saturation density equation.
    for (double T : {250.0, 300.0, 500.0}) {
        const wet_gas g = state(T, 0.01, 101325.0);
        EXPECT_EQ(g.mug(), wetgas::core::water_viscosity(T, 1.0 / g.vg())) << T;
    }
}

TEST(TransportOutputs, MixtureValuesMeetThePureComponentsAtTheEnds) {
    // Dry air exactly: the air values, bit for bit.
    const wet_gas dry = state(300.0, 0.0, 101325.0);
    EXPECT_EQ(dry.mum(), dry.mua());
    EXPECT_EQ(dry.km(), dry.ka());
    EXPECT_EQ(dry.prm(), dry.pra());
    // Vapour exactly (a humidity ratio this large gives xw = 1).
    const wet_gas vapour = state(300.0, 1e300, 101325.0);
    ASSERT_EQ(vapour.xw(), 1.0);
    EXPECT_EQ(vapour.mum(), vapour.mug());
    EXPECT_EQ(vapour.km(), vapour.kg());
    EXPECT_EQ(vapour.prm(), vapour.prg());
    // Approaching each end, the mixing rule tends to the same values.
    const wet_gas trace = state(300.0, 1e-9, 101325.0);
    const wet_gas nearly = state(300.0, 1e6, 101325.0);  // xa about 6e-7
    struct {
        const wet_gas& g;
        accessor mixed, pure;
        double tol;
        const char* why;
    } ends[] = {
        {trace, &wet_gas::mum, &wet_gas::mua, 1e-8, "xw 1.6e-9"},
        {trace, &wet_gas::km, &wet_gas::ka, 1e-8, "xw 1.6e-9"},
        {nearly, &wet_gas::mum, &wet_gas::mug, 1e-5, "xa 6e-7, Wilke factor near 1.5"},
        {nearly, &wet_gas::km, &wet_gas::kg, 1e-5, "xa 6e-7"},
        {nearly, &wet_gas::prm, &wet_gas::prg, 1e-5, "cp per kg humid air tends to CPG"},
    };
    for (const auto& e : ends) {
        EXPECT_NEAR((e.g.*e.mixed)() / (e.g.*e.pure)(), 1.0, e.tol) << e.why;
    }
}

TEST(TransportOutputs, SchmidtNumberIsContinuousAtThePureVapourEnd) {
    // Where air is all but absent the mixture volume is molar; the Schmidt
    // number must still use a mass density.
    const double at_end = state(300.0, 1e300, 101325.0).scm();
    const double near_end = state(300.0, 1e6, 101325.0).scm();
    EXPECT_NEAR(at_end / near_end, 1.0, 1e-5) << "xa 6e-7 against xa 0";
}

TEST(TransportOutputs, DimensionlessGroupsFromThePrintedState) {
    // 293.15 K, 101325 Pa, W = 0.01: CPM 1.025299, RHO 1.197372, DAW 2.46447e-05.
    const wet_gas g = state(293.15, 0.01, 101325.0);
    const double mum = g.mum(), km = g.km();
    EXPECT_NEAR(g.prm() / (1000.0 * (1.025299 / 1.01) * mum / km), 1.0, 1e-6)
        << "cp per kg humid air; CPM printed to 7 digits";
    EXPECT_NEAR(g.scm() / (mum / (2.46447e-05 * 1.197372)), 1.0, 3e-6)
        << "DAW printed to 6 digits";
    EXPECT_NEAR(g.scm(), 0.612, 0.01) << "Schmidt number of water vapour in air, about 0.6";
}

TEST(TransportOutputs, DiffusivityChangesFormWithoutAJump) {
    const wet_gas below = state(353.1499999, 0.01, 101325.0);
    const wet_gas at = state(353.15, 0.01, 101325.0);
    EXPECT_NEAR(at.daw(), 3.42914e-05, 1e-10) << "printed to 6 digits";
    EXPECT_NEAR(below.daw() / at.daw(), 1.0, 1e-6) << "the two fits meet to 5e-7";
}

TEST(TransportOutputs, RangeChecks) {
    const double cold = -40.0 + 273.15;  // -40 °C as converted, 233.14999999999998 K
    const double colder = std::nextafter(cold, 0.0);
    struct range_case {
        double T, xw, p;
        accessor f;
        reason why;
    };
    const range_case cases[] = {
        // Above the state range but inside the water range: the water and
        // vapour outputs answer, the air side refuses.
        {646.0, 0.5, 101325.0, &wet_gas::muw, WETGAS_REASON_NONE},
        {646.0, 0.5, 101325.0, &wet_gas::kg, WETGAS_REASON_NONE},
        {646.0, 0.5, 101325.0, &wet_gas::prg, WETGAS_REASON_NONE},
        {646.0, 0.5, 101325.0, &wet_gas::mua, WETGAS_REASON_VIRIAL_T},
        {646.0, 0.5, 101325.0, &wet_gas::ka, WETGAS_REASON_VIRIAL_T},
        {646.0, 0.5, 101325.0, &wet_gas::mum, WETGAS_REASON_VIRIAL_T},
        {646.0, 0.5, 101325.0, &wet_gas::km, WETGAS_REASON_VIRIAL_T},
        {646.0, 0.5, 101325.0, &wet_gas::scm, WETGAS_REASON_VIRIAL_T},
        // Pure vapour never reaches the air side.
        {646.0, 1.0, 101325.0, &wet_gas::mum, WETGAS_REASON_NONE},
        {646.0, 1.0, 101325.0, &wet_gas::km, WETGAS_REASON_NONE},
        // Dry air never reaches the vapour side.
        {300.0, 0.0, 6e6, &wet_gas::mua, WETGAS_REASON_VIRIAL_P},
        {300.0, 0.0, 6e6, &wet_gas::mum, WETGAS_REASON_VIRIAL_P},
        {300.0, 0.0, 6e6, &wet_gas::muw, WETGAS_REASON_NONE},
        // Outside the water range everything with a water or air side fails.
        {650.0, 0.5, 101325.0, &wet_gas::muw, WETGAS_REASON_WATER_RANGE},
        {650.0, 0.5, 101325.0, &wet_gas::mug, WETGAS_REASON_WATER_RANGE},
        {650.0, 0.5, 101325.0, &wet_gas::kw, WETGAS_REASON_WATER_RANGE},
        {650.0, 0.5, 101325.0, &wet_gas::kg, WETGAS_REASON_WATER_RANGE},
        {650.0, 1.0, 101325.0, &wet_gas::mum, WETGAS_REASON_WATER_RANGE},
        {650.0, 0.0, 101325.0, &wet_gas::ka, WETGAS_REASON_WATER_RANGE},
        {173.0, 0.5, 101325.0, &wet_gas::prm, WETGAS_REASON_WATER_RANGE},
        // Liquid water answers supercooled down to -40 °C (233.15 K, and
        // one double below it, where -40 °C converts) and is refused below,
        // also where the density fit turns negative near 211.65 K; the
        // vapour answers.
        {233.15, 0.001, 101325.0, &wet_gas::cpw, WETGAS_REASON_NONE},
        {233.15, 0.001, 101325.0, &wet_gas::muw, WETGAS_REASON_NONE},
        {233.15, 0.001, 101325.0, &wet_gas::kw, WETGAS_REASON_NONE},
        {233.15, 0.001, 101325.0, &wet_gas::prw, WETGAS_REASON_NONE},
        {cold, 0.001, 101325.0, &wet_gas::cpw, WETGAS_REASON_NONE},
        {cold, 0.001, 101325.0, &wet_gas::muw, WETGAS_REASON_NONE},
        {cold, 0.001, 101325.0, &wet_gas::kw, WETGAS_REASON_NONE},
        {cold, 0.001, 101325.0, &wet_gas::prw, WETGAS_REASON_NONE},
        {colder, 0.001, 101325.0, &wet_gas::cpw, WETGAS_REASON_LIQUID_RANGE},
        {colder, 0.001, 101325.0, &wet_gas::muw, WETGAS_REASON_LIQUID_RANGE},
        {colder, 0.001, 101325.0, &wet_gas::kw, WETGAS_REASON_LIQUID_RANGE},
        {colder, 0.001, 101325.0, &wet_gas::prw, WETGAS_REASON_LIQUID_RANGE},
        {253.15, 0.001, 101325.0, &wet_gas::prw, WETGAS_REASON_NONE},
        {211.65, 0.0001, 101325.0, &wet_gas::muw, WETGAS_REASON_LIQUID_RANGE},
        {211.65, 0.0001, 101325.0, &wet_gas::kw, WETGAS_REASON_LIQUID_RANGE},
        {211.65, 0.0001, 101325.0, &wet_gas::mug, WETGAS_REASON_NONE},
        // The diffusivity checks only that it is finite.
        {650.0, 0.5, 6e6, &wet_gas::daw, WETGAS_REASON_NONE},
        {300.0, 0.5, 0.0, &wet_gas::daw, WETGAS_REASON_NO_FINITE_VALUE},
        {173.15, 0.001, 101325.0, &wet_gas::prw, WETGAS_REASON_LIQUID_RANGE},
        {173.15, 0.001, 101325.0, &wet_gas::muw, WETGAS_REASON_LIQUID_RANGE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of(raw_state(c.T, c.xw, c.p), c.f), c.why)
            << c.T << " K, xw " << c.xw << ", " << c.p << " Pa";
    }
}

TEST(TransportOutputs, UnfixedStateIsRefused) {
    const accessor all[] = {&wet_gas::mua, &wet_gas::mum, &wet_gas::muw, &wet_gas::mug,
                            &wet_gas::ka,  &wet_gas::km,  &wet_gas::kw,  &wet_gas::kg,
                            &wet_gas::pra, &wet_gas::prm, &wet_gas::prw, &wet_gas::prg,
                            &wet_gas::daw, &wet_gas::scm};
    const wet_gas g;
    for (accessor f : all) EXPECT_THROW((g.*f)(), wetgas::core::failure);
}

}  // namespace
