// The fitted enhancement factor that starts the dew-point search: how far
// it lies from the saturation iteration over its domain, its derivatives,
// the saturation temperature it gives, and its refusals outside the domain.
#include "formulations/enhancement_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "formulations/saturation_pressure.hpp"
#include "formulations/mixture.hpp"

namespace {

using namespace wetgas::core;

// ln f and the vapour pressure f ps of air saturated at T and p, from the
// iteration.
struct saturated {
    double lnf;
    double pv;
};

saturated iterate(double T, double p) {
    const double xws = mixture(T, p).saturation().xws;
    return {std::log(xws * p / saturation_pressure(T)), xws * p};
}

// Calls `check` at temperatures every 0.5 K over each side of the triple
// point, 0.25 K in from the ends of the domain, with the doubles on each side
// of 273.16 K, and 13 pressures spaced evenly in log p from 0.2 to 3 bar,
// where saturation leaves the vapour pressure within 0.3 p.
void over_the_domain(const std::function<void(double T, double p, const saturated&)>& check) {
    const double ice_top = std::nextafter(triple_point_temperature, 0.0);
    for (int j = 0; j <= 12; ++j) {
        const double p = enhancement_fit_p_min *
                         std::pow(enhancement_fit_p_max / enhancement_fit_p_min, j / 12.0);
        for (double T = enhancement_fit_t_min + 0.25; T < enhancement_fit_t_max; T += 0.5) {
            for (double t : {T < triple_point_temperature ? T : ice_top,
                             T < triple_point_temperature ? triple_point_temperature : T}) {
                const saturated s = iterate(t, p);
                if (s.pv > enhancement_fit_pv_max * p) continue;
                SCOPED_TRACE(testing::Message() << t << " K, " << p << " Pa");
                check(t, p, s);
            }
        }
    }
}

// The fit stays within 1e-6 of the iteration's ln f everywhere on the grid
// (7.3e-7 at most over ice, 3.7e-7 over water), as its header says.
TEST(EnhancementFit, FollowsTheIterationOverItsDomain) {
    double worst_ice = 0, worst_water = 0;
    over_the_domain([&](double T, double p, const saturated& s) {
        enhancement_fit_value f;
        ASSERT_TRUE(fitted_enhancement(T, p, s.pv, f));
        double& worst = T < triple_point_temperature ? worst_ice : worst_water;
        worst = std::max(worst, std::abs(f.lnf - s.lnf));
    });
    EXPECT_LT(worst_ice, 1e-6);
    EXPECT_LT(worst_water, 1e-6);
}

// The derivatives are those of the fitted ln f itself (central differences
// of 1e-3 K and 1e-4 of pv, on each side away from the triple point).
TEST(EnhancementFit, DerivativesAreThoseOfTheFit) {
    over_the_domain([](double T, double p, const saturated& s) {
        if (std::abs(T - triple_point_temperature) < 0.01 || T + 1e-3 > enhancement_fit_t_max ||
            T - 1e-3 < enhancement_fit_t_min)
            return;
        enhancement_fit_value f, up, down;
        ASSERT_TRUE(fitted_enhancement(T, p, s.pv, f));
        ASSERT_TRUE(fitted_enhancement(T + 1e-3, p, s.pv, up));
        ASSERT_TRUE(fitted_enhancement(T - 1e-3, p, s.pv, down));
        EXPECT_NEAR(f.dT, (up.lnf - down.lnf) / 2e-3, 1e-9);
        const double h = 1e-4 * s.pv;
        ASSERT_TRUE(fitted_enhancement(T, p, s.pv + h, up));
        ASSERT_TRUE(fitted_enhancement(T, p, s.pv - h, down));
        EXPECT_NEAR(f.dpv, (up.lnf - down.lnf) / (2.0 * h), 1e-6 * std::abs(f.dpv) + 1e-15);
    });
}

// Given the vapour pressure of air saturated at T, the fitted saturation
// temperature is T within 2e-5 K (1e-5 K at most on this grid), and its slope d ln(f ps)/dT that of the
// iteration's f ps along saturation within 2e-4 of itself. Within 0.1 K of
// the triple point a vapour pressure saturates over both phases (ice holds
// more vapour just below 273.16 K than water just above), and either
// temperature is a start.
TEST(EnhancementFit, SaturationTemperature) {
    double worst = 0;
    over_the_domain([&](double T, double p, const saturated& s) {
        double t = 0, slope = 0;
        ASSERT_TRUE(fitted_saturation_temperature(p, s.pv, t, slope));
        if (std::abs(T - triple_point_temperature) < 0.1) {
            EXPECT_NEAR(t, T, 0.1);
            return;
        }
        worst = std::max(worst, std::abs(t - T));
        if ( T + 1e-3 > enhancement_fit_t_max ||
            T - 1e-3 < enhancement_fit_t_min)
            return;
        const double along = (std::log(iterate(T + 1e-3, p).pv) - std::log(iterate(T - 1e-3, p).pv)) / 2e-3;
        EXPECT_NEAR(slope, along, 2e-4 * along);
    });
    EXPECT_LT(worst, 2e-5);
}

// Outside the domain nothing is written and the answer is false: a
// temperature, pressure or vapour pressure beyond it, and NaN in each.
TEST(EnhancementFit, RefusesOutsideItsDomain) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct case_ {
        double T, p, pv;
    } cases[] = {{170.0, 1e5, 1e-3},  {380.0, 1e5, 1e4},   {300.0, 1e4, 3e3},
                 {300.0, 4e5, 3e3},   {300.0, 1e5, 3.1e4}, {300.0, 1e5, 0.0},
                 {nan, 1e5, 3e3},     {300.0, nan, 3e3},   {300.0, 1e5, nan}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K, " << c.p << " Pa, pv " << c.pv);
        enhancement_fit_value f;
        f.lnf = 7.0;
        EXPECT_FALSE(fitted_enhancement(c.T, c.p, c.pv, f));
        EXPECT_EQ(f.lnf, 7.0);
    }
    // The saturation temperature: pressures and vapour pressures outside,
    // and a vapour pressure whose saturation lies below 173.15 K.
    for (const auto& c : {case_{0, 1e4, 3e3}, case_{0, 4e5, 3e3}, case_{0, 1e5, 3.1e4},
                          case_{0, 1e5, 0.0}, case_{0, 1e5, 1e-4}, case_{0, nan, 3e3},
                          case_{0, 1e5, nan}}) {
        SCOPED_TRACE(testing::Message() << c.p << " Pa, pv " << c.pv);
        double t = 7.0, slope = 7.0;
        EXPECT_FALSE(fitted_saturation_temperature(c.p, c.pv, t, slope));
        EXPECT_EQ(t, 7.0);
        EXPECT_EQ(slope, 7.0);
    }
}

}  // namespace
