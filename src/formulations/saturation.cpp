// Saturation composition of humid air: the enhancement factor of Hyland and
// Wexler (1983) by fixed-point iteration, the Henry's-law constant of air in
// water, and the isothermal compressibility of the condensed phase (Kell
// 1975 for liquid water). Units: K, Pa, cm3/mol, R = 8314410 Pa cm3/(mol K).
#include "formulations/saturation.hpp"

#include <cmath>

#include "formulations/condensed_water.hpp"
#include "formulations/saturation_pressure.hpp"

namespace wetgas::core {

namespace {

// Kell's coefficients K0..K6 for tc <= 100 degC and above.
constexpr double kell_low[7] = {50.88496,     0.6163813,  0.001459187, 2.008438e-05,
                                -5.847727e-08, 4.10411e-10, 0.01967348};
constexpr double kell_high[7] = {50.884917,     0.62590623,    0.0013848668, 2.1603427e-05,
                                 -7.2087667e-08, 4.6545054e-10, 0.019859983};

constexpr double molar_mass_water_g = 18015.28;  // 18.01528 g/mol x 1000: m3/kg -> cm3/mol

}  // namespace

double liquid_compressibility(double T) {
    const double tc = T - 273.15;
    // The same test as tc <= 100: T - 273.15 is exact over the water range.
    const double* k = T <= liquid_compressibility_fit_top ? kell_low : kell_high;
    const double num = ((((k[5] * tc + k[4]) * tc + k[3]) * tc + k[2]) * tc + k[1]) * tc + k[0];
    return 1e-11 * num / (1.0 + k[6] * tc);
}

double ice_compressibility(double T) { return (8.875 + 0.0165 * T) * 1e-11; }

double mixture::henry_constant() const {
    const double T = T_;
    if (T < 273.15) return 2.12862e-10;
    const double tau = 1000.0 / T;
    // Oxygen and nitrogen: y the root of a y^2 + b y + c = 0, constant 10^y
    // in units of 10000 atm; 4a stored as such.
    const double b_o2 = -0.1076 - 0.0512 * tau;
    const double c_o2 = (0.8447 - 0.147 * tau) * tau - 1.0;
    const double y_o2 = (b_o2 + std::sqrt(b_o2 * b_o2 - -0.0023772 * c_o2)) * -0.5 / -0.0005943;
    const double b_n2 = -0.03741 - 0.019 * tau;
    const double c_n2 = (0.851 - 0.1482 * tau) * tau - 1.0;
    const double y_n2 = (b_n2 + std::sqrt(b_n2 * b_n2 - -0.4084 * c_n2)) * -0.5 / -0.1021;
    const double k_o2 = std::pow(10.0, y_o2);
    const double k_n2 = std::pow(10.0, y_n2);
    return 1.0 / ((0.78 * k_n2 + 0.22 * k_o2) * 10000.0 * 101325.0);
}

namespace {

// The enhancement-factor iteration at the mixture's T and p, over ice below
// the triple point unless `liquid`, with the saturation pressure over that
// phase.
saturated_air saturate(const mixture& m, bool liquid) {
    const double t = m.T();
    const double p = m.p();
    const double T = t;
    // The Henry's-law constant is the longest chain of the set-up (a square
    // root and a power before a division) and the iteration's first pass
    // waits for it: started first, it overlaps the rest of the set-up.
    const double k = m.henry_constant();
    const double ps = liquid ? liquid_saturation_pressure(T) : m.saturation_pressure();
    saturated_air out{};
    if (ps > p) {
        // Saturation pressure above the total pressure: unphysical values
        // (xws > 1, xas < 0, Ws < 0), returned without error.
        const double r = ps / p;
        out.xws = r;
        out.xas = 1.0 - r;
        out.ws = molar_mass_ratio * ps / (p - ps);
        return out;
    }
    double vc;
    double kappa;
    if (T < triple_point_temperature && !liquid) {
        vc = ice_volume(T) * molar_mass_water_g;
        kappa = ice_compressibility(T);
    } else {
        vc = (1.0 / liquid_density(T)) * molar_mass_water_g;
        kappa = liquid_compressibility(T);
    }

    const virial_coefficients& c = m.coefficient_values();
    const double baa = c.baa;
    const double baw = c.baw;
    const double bww = c.bww;
    const double caaa = c.caaa;
    const double caaw = c.caaw;
    const double caww = c.caww;
    const double cwww_ = c.cwww;
    const double rt = gas_constant_cm3 * t;
    const double p2 = p * p;
    const double ps2 = ps * ps;
    const double P0 = ((1.0 + kappa * ps) * (p - ps) - (kappa / 2.0) * (p2 - ps2)) * vc / rt;
    const double G = rt * rt;
    const double G2 = 2.0 * G;

    double x = 1.0 - ps / p;
    if (x < 0.0) x = 0.0;
    if (x > 1.0) x = 1.0;
    double f_prev = 1.0;
    double f = 1.0;
    bool converged = false;
    for (int pass = 0; pass < 100; ++pass) {
        const double x2 = x * x;
        const double x3 = x2 * x;
        const double x4 = x3 * x;
        const double m = 1.0 - x;  // 1 - x
        const double m2 = m * m;
        const double m3 = m2 * m;
        double lnf = P0;
        lnf += std::log(1.0 - k * x * p);
        lnf += (x2 * p / rt) * (baa - 2.0 * baw);
        lnf -= ((p - ps - x2 * p) / rt) * bww;
        lnf += (x3 * p2 / G) * caaa;
        lnf += (3.0 * x2 * (1.0 - 2.0 * x) * p2 / G2) * caaw;
        lnf -= (3.0 * x2 * m * p2 / G) * caww;
        lnf -= (((1.0 + 2.0 * x) * m2 * p2 - ps2) / G2) * cwww_;
        lnf -= (x2 * (1.0 - 3.0 * x) * m * p2 / G) * baa * bww;
        lnf -= (2.0 * x3 * (2.0 - 3.0 * x) * p2 / G) * baa * baw;
        lnf += (6.0 * x2 * m2 * p2 / G) * bww * baw;
        lnf -= (3.0 * x4 * p2 / G2) * (baa * baa);
        lnf -= (2.0 * x2 * m * (1.0 - 3.0 * x) * p2 / G) * (baw * baw);
        lnf -= ((ps2 - (1.0 + 3.0 * x) * m3 * p2) / G2) * (bww * bww);
        f = std::exp(lnf);
        if (std::fabs(f - f_prev) < 1e-8) {
            converged = true;
            break;
        }
        f_prev = f;
        x = 1.0 - f * ps / p;
    }
    // xws from f ps / p itself: as 1 - xas it would carry xas's rounding,
    // about 1e-16, which is 1e-8 of a vapour fraction near 173.15 K.
    const double fps = f * ps;
    out.xws = fps / p;
    out.xas = 1.0 - out.xws;
    out.ws = molar_mass_ratio * f * ps / (p - fps);
    out.converged = converged;
    return out;
}

}  // namespace

const saturated_air& mixture::compute_saturation() const {
    saturation_ = saturate(*this, false);
    saturation_held_ = true;
    return saturation_;
}

saturated_air mixture::saturation_over_liquid() const {
    if (T_ >= triple_point_temperature) return saturation();
    return saturate(*this, true);
}

double mixture_relative_humidity(const mixture& m) { return m.xw() / m.saturation().xws; }

}  // namespace wetgas::core
