// Transport correlations: water substance, saturated-vapour density, dry air,
// Wilke mixing and the vapour-air diffusivity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formulations/transport.hpp"

namespace {

using wetgas::core::air_transport;
using wetgas::core::saturated_vapour_density;
using wetgas::core::vapour_air_diffusivity;
using wetgas::core::water_conductivity;
using wetgas::core::water_viscosity;
using wetgas::core::wilke_mix;

// Relative comparison with a tolerance that carries its reason.
void expect_relative(double got, double expected, double tol, const char* source) {
    EXPECT_NEAR(got / expected, 1.0, tol) << source << ": got " << got << ", expected " << expected;
}

struct water_case {
    double T, rho;  // K, kg/m3
    double mu;      // Pa s; NaN where no value is printed
    double lambda;  // W/(m K)
    double tol;
    const char* source;
};

TEST(WaterTransport, LiquidAndSaturatedVapour) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const water_case cases[] = {
        // 996.5097 kg/m3 is the liquid density of the condensed-water fit at 300 K.
        {300.0, 996.5097, 853.84e-06, 0.61028, 1e-5, "liquid at 300 K, printed to 5 digits"},
        // vapour at the density of the saturation equation at 300 K
        {300.0, 0.0255887, none, 0.0184666, 1e-5, "KG at 300 K, printed to 6 digits"},
    };
    for (const auto& c : cases) {
        expect_relative(water_conductivity(c.T, c.rho), c.lambda, c.tol, c.source);
        if (!std::isnan(c.mu)) expect_relative(water_viscosity(c.T, c.rho), c.mu, c.tol, c.source);
    }
}

TEST(WaterTransport, DiluteVapourViscosityIsTheZeroDensityTerm) {
    // At zero density exp(rho_r S) = 1, leaving 55.071 uPa s times the
    // dilute-gas term sqrt(Tr)/sum(Hi/Tr^i), computed here independently.
    for (double T : {300.0, 450.0, 640.0}) {
        const double tr = T / 647.226;
        const double mu0 = std::sqrt(tr) / (1.0 + 0.978197 / tr + 0.579829 / (tr * tr) -
                                             0.202354 / (tr * tr * tr));
        expect_relative(water_viscosity(T, 0.0), 5.5071e-05 * mu0, 1e-14, "rounding only");
    }
}

TEST(WaterTransport, ConductivityCriticalTermChangesFormAtReferenceTemperature) {
    // S switches from 10.0932/dT^0.6 to 1/dT at Tr = 1 (647.26 K); both
    // forms are close there but not equal, so the step is small but present.
    const double below = water_conductivity(std::nextafter(647.26, 0.0), 300.0);
    const double at = water_conductivity(647.26, 300.0);
    EXPECT_NE(below, at);
    EXPECT_NEAR(below, at, 1e-5) << "the two forms of S differ by 0.2 % at dT = 0.00309";
}

struct density_case {
    double T;
    double rho;  // kg/m3
    double tol;
    const char* source;
};

TEST(SaturatedVapourDensity, Points) {
    const density_case cases[] = {
        {300.0, 0.0255887, 2e-6, "printed to 6 digits"},
        {373.15, 0.598099, 2e-6, "printed to 6 digits"},
        {647.096, 322.0, 0.0, "critical density, exact: tau = 0"},
    };
    for (const auto& c : cases) {
        if (c.tol == 0.0) {
            EXPECT_EQ(saturated_vapour_density(c.T), c.rho) << c.source;
        } else {
            expect_relative(saturated_vapour_density(c.T), c.rho, c.tol, c.source);
        }
    }
}

TEST(SaturatedVapourDensity, NearCriticalBranchTakesOverWithAJump) {
    // The power law replaces the series for theta > 0.9999982476.
    const double t_switch = 647.096 * 0.9999982476;
    const double last_series = saturated_vapour_density(t_switch);
    const double first_power = saturated_vapour_density(std::nextafter(t_switch, 700.0));
    const double tau = 1.0 - std::nextafter(t_switch, 700.0) / 647.096;
    EXPECT_DOUBLE_EQ(first_power, 322.0 * (1.0 - 1.293771 * std::pow(tau, 0.326)));
    EXPECT_NEAR(first_power - last_series, 2.4, 0.05) << "jump printed as about 2.4 kg/m3";
    // Below the triple point the same series still applies (vapour over ice
    // is not distinguished): it stays positive and falls with temperature.
    EXPECT_GT(saturated_vapour_density(173.15), 0.0);
    EXPECT_LT(saturated_vapour_density(173.15), saturated_vapour_density(273.16));
}

struct air_case {
    double T, rho;  // K, mol/dm3
    double eta;     // Pa s
    double lambda;  // W/(m K); NaN where the source includes the critical enhancement
    double tol;
    const char* source;
};

TEST(AirTransport, LemmonJacobsenValues) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const air_case cases[] = {
        {300.0, 0.04063, 18.537e-06, 0.026384, 3e-5, "air at 101325 Pa, printed to 5 digits"},
        // Lemmon and Jacobsen (2004), Table V, printed to 6 digits; the
        // dense-gas conductivities there include the enhancement omitted here.
        // 5e-6 is half a unit in the sixth digit.
        {100.0, 0.0, 7.09559e-06, 9.35902e-03, 5e-6, "dilute gas, L&J 2004"},
        {300.0, 0.0, 18.5230e-06, 26.3529e-03, 5e-6, "dilute gas, L&J 2004"},
        {200.0, 10.0, 21.1392e-06, none, 5e-6, "L&J 2004"},
        {300.0, 5.0, 21.3241e-06, 32.6062e-03, 1e-5, "L&J 2004; enhancement < 1e-5 here"},
        {100.0, 28.0, 107.923e-06, none, 5e-6, "liquid-like density, L&J 2004"},
    };
    for (const auto& c : cases) {
        double eta = -1, lambda = -1;
        air_transport(c.T, c.rho, eta, lambda);
        expect_relative(eta, c.eta, c.tol, c.source);
        if (!std::isnan(c.lambda)) expect_relative(lambda, c.lambda, c.tol, c.source);
    }
}

TEST(WilkeMix, ReachesThePureComponentsAtItsEnds) {
    const double mu_a = 18.5e-06, mu_v = 9.9e-06, k_a = 0.0264, k_v = 0.0185;
    struct end_case {
        double xw;
        double mu, k;
        const char* source;
    };
    const end_case cases[] = {
        {1e-13, mu_a, k_a, "vapour trace: air values"},
        {1.0 - 1e-13, mu_v, k_v, "air trace: vapour values"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(wilke_mix(c.xw, mu_a, mu_v, mu_a, mu_v) / c.mu, 1.0, 1e-11) << c.source;
        EXPECT_NEAR(wilke_mix(c.xw, mu_a, mu_v, k_a, k_v) / c.k, 1.0, 1e-11) << c.source;
    }
}

TEST(WilkeMix, MatchesTheRuleWithFactorsFromMolarMasses) {
    // Wilke (1950) written out with the molar masses, against the stored
    // ten-digit factors; the viscosities set the factors for both properties.
    const double ma = 28.9645, mv = 18.01528;
    const double mu_a = 18.54e-06, mu_v = 9.87e-06, k_a = 0.02638, k_v = 0.01847;
    auto phi = [](double mui, double muj, double mi, double mj) {
        const double f = 1.0 + std::sqrt(mui / muj) * std::pow(mj / mi, 0.25);
        return f * f / std::sqrt(8.0 * (1.0 + mi / mj));
    };
    const double phi_av = phi(mu_a, mu_v, ma, mv);
    const double phi_va = phi(mu_v, mu_a, mv, ma);
    for (double xw : {0.01, 0.2, 0.5, 0.9}) {
        const double xa = 1.0 - xw;
        const double mu = xa * mu_a / (xa + xw * phi_av) + xw * mu_v / (xw + xa * phi_va);
        const double k = xa * k_a / (xa + xw * phi_av) + xw * k_v / (xw + xa * phi_va);
        EXPECT_NEAR(wilke_mix(xw, mu_a, mu_v, mu_a, mu_v) / mu, 1.0, 1e-9)
            << "factors stored to 10 digits";
        EXPECT_NEAR(wilke_mix(xw, mu_a, mu_v, k_a, k_v) / k, 1.0, 1e-9)
            << "factors stored to 10 digits";
    }
}

TEST(VapourAirDiffusivity, ValuesAndContinuityAt80C) {
    expect_relative(vapour_air_diffusivity(293.15, 101325.0), 2.46447e-05, 1e-5,
                    "printed to 6 digits");
    expect_relative(vapour_air_diffusivity(353.15, 101325.0), 3.42914e-05, 1e-5,
                    "printed to 6 digits; 353.15 K takes the upper formula");
    const double below = vapour_air_diffusivity(std::nextafter(353.15, 0.0), 101325.0);
    const double at = vapour_air_diffusivity(353.15, 101325.0);
    EXPECT_DOUBLE_EQ(at, 0.0008052375 * std::pow(353.15, 2.5) / (101325.0 * (353.15 + 190.0)));
    EXPECT_NEAR(below / at, 1.0, 1e-6) << "the two fits meet to 5e-7";
    // Inversely proportional to pressure in both branches.
    for (double T : {293.15, 400.0}) {
        EXPECT_NEAR(vapour_air_diffusivity(T, 50000.0) / vapour_air_diffusivity(T, 100000.0), 2.0,
                    1e-15);
    }
}

}  // namespace
