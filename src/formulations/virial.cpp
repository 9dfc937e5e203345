// Second and third virial coefficients of dry air, water vapour and their
// cross terms (Hyland and Wexler 1983), their analytic temperature
// derivatives, the mixing rules and the molar volumes of the truncated
// virial equation p = R T (1/v + Bm/v^2 + Cm/v^3).
// Units: K, Pa, cm3/mol, cm6/mol2, R = 8314410 Pa cm3/(mol K).
#include "formulations/virial.hpp"

#include <cmath>
#include <stdexcept>

#include "formulations/failure.hpp"
#include "formulations/saturation_pressure.hpp"

namespace hyx {

namespace {

constexpr double R = gas_constant_cm3;
constexpr double virial_t_max = 645.15;   // K
constexpr double virial_p_min = 0.0;      // Pa
constexpr double virial_p_max = 5000000.0;  // Pa

// Pressure-series coefficients of water vapour, B'w (1/Pa) and C'w (1/Pa^2),
// with u = 1/T; the derivatives when asked for.
inline double vapour_b(double u, double* d) {
    const double e = std::exp(1734.29 * u);
    if (d != nullptr) *d = 1.47184e-09 * 1734.29 * e * (u * u);
    return 7e-09 - 1.47184e-09 * e;
}

inline double vapour_c(double u, double* d) {
    const double e = std::exp(3645.09 * u);
    if (d != nullptr) *d = 3.35297e-18 * 3645.09 * e * (u * u);
    return 1.04e-15 - 3.35297e-18 * e;
}

// The molar volume of the virial equation for Bm and Cm by the fixed-point
// iteration v = (1 + Bm/v + Cm/v^2) R T/p from the ideal-gas volume, until
// two passes agree to 1e-8: one iteration for the mixture and for dry air,
// so that the mixture without vapour has the volume of dry air bit for bit
// (its Bm and Cm are Baa and Caaa exactly), and its enthalpy and entropy
// those of dry air. A non-positive volume, where the gas root is lost, is
// kept out of the next pass.
double volume_iteration(double B, double C, double ideal) {
    double v = ideal;
    double vnew = v;
    for (int pass = 0; pass < 100; ++pass) {
        vnew = ((C / v + B) / v + 1.0) * ideal;
        if (std::fabs(1.0 - v / vnew) < 1e-8) return vnew;
        v = vnew > 0.0 ? vnew : 1.05 * v;
    }
    return vnew;
}

}  // namespace

virial::virial(double t_, double p_) : t(t_), p(p_), t_water(t_) {
    // The water-substance range first, then the record's own ranges; every
    // test is written so that a NaN fails it.
    require_water_range(t_water);
    if (!(t <= virial_t_max)) throw failure(reason::virial_t, "virial::t");
    if (!(virial_p_min <= p && p <= virial_p_max)) throw failure(reason::virial_p, "virial::p");
}

double virial_baa(double T, double* d) {
    const double u = 1.0 / T;
    if (d != nullptr) {
        *d = (u * u) * ((-3.0 * 92474600.0 * u + 4202820.0) * u + 6687.72);
    }
    return ((92474600.0 * u - 2101410.0) * u - 6687.72) * u + 34.9568;
}

double virial_baw(double T, double* d) {
    const double u = 1.0 / T;
    const double u2 = u * u;
    if (d != nullptr) {
        *d = u2 * ((2.0 * 1244535.0 + 4.0 * 2348789000.0 * u2) * u + 14113.8);
    }
    return ((-1244535.0 - 2348789000.0 * u2) * u - 14113.8) * u + 32.366097;
}

double virial_bww(double T, double* d) {
    const double u = 1.0 / T;
    double dbp = 0.0;
    const double bp = vapour_b(u, d != nullptr ? &dbp : nullptr);
    if (d != nullptr) *d = R * (bp + T * dbp);
    return R * T * bp;
}

double virial_caaa(double T, double* d) {
    const double u = 1.0 / T;
    if (d != nullptr) *d = (u * u) * (-2.0 * 63246700.0 * u + 190905.0);
    return (63246700.0 * u - 190905.0) * u + 1259.75;
}

double virial_caaw(double T, double* d) {
    const double u = 1.0 / T;
    if (d != nullptr) {
        *d = -(u * u) *
             (((-4.0 * 3193170000000.0 * u + 88332600000.0) * u - 131278800.0) * u + 105678.0);
    }
    return (((-3193170000000.0 * u + 29444200000.0) * u - 65639400.0) * u + 105678.0) * u +
           482.737;
}

double virial_caww(double T, double* d) {
    const double u = 1.0 / T;
    const double c =
        -1000000.0 * std::exp(((33406000.0 * u - 383383.0) * u + 3478.02) * u - 10.728876);
    if (d != nullptr) *d = -c * (u * u) * ((3.0 * 33406000.0 * u - 766766.0) * u + 3478.02);
    return c;
}

double virial::cwww(double* dcdt) const {
    const double T = t_water;
    const double u = 1.0 / T;
    const double rt = R * T;
    if (dcdt == nullptr) {
        const double bp = vapour_b(u, nullptr);
        const double cp = vapour_c(u, nullptr);
        return (rt * rt) * (cp + bp * bp);
    }
    double dbp = 0.0;
    double dcp = 0.0;
    const double bp = vapour_b(u, &dbp);
    const double cp = vapour_c(u, &dcp);
    const double sum = cp + bp * bp;
    *dcdt = rt * ((dcp + 2.0 * bp * dbp) * R * T + 2.0 * R * sum);
    return (rt * rt) * sum;
}

double virial::second_coefficient(double* dbdt) const {
    const double caa = xa * xa;
    const double caw = 2.0 * xa * xw;
    const double cww = xw * xw;
    if (dbdt == nullptr) {
        return caa * virial_baa(t) + caw * virial_baw(t) + cww * virial_bww(t_water);
    }
    double daa = 0.0;
    double daw = 0.0;
    double dww = 0.0;
    const double baa = virial_baa(t, &daa);
    const double baw = virial_baw(t, &daw);
    const double bww = virial_bww(t_water, &dww);
    *dbdt = caa * daa + caw * daw + cww * dww;
    return caa * baa + caw * baw + cww * bww;
}

double virial::third_coefficient(double* dcdt) const {
    // 3 xa xw (xa Caaw + xw Caww) + xa^3 Caaa + xw^3 Cwww
    const double cross = 3.0 * xa * xw;
    const double a3 = xa * xa * xa;
    const double w3 = xw * xw * xw;
    if (dcdt == nullptr) {
        return cross * (xa * virial_caaw(t) + xw * virial_caww(t)) + a3 * virial_caaa(t) +
               w3 * cwww();
    }
    double daaw = 0.0;
    double daww = 0.0;
    double daaa = 0.0;
    double dwww = 0.0;
    const double caaw = virial_caaw(t, &daaw);
    const double caww = virial_caww(t, &daww);
    const double caaa = virial_caaa(t, &daaa);
    const double cw = cwww(&dwww);
    *dcdt = cross * (xa * daaw + xw * daww) + a3 * daaa + w3 * dwww;
    return cross * (xa * caaw + xw * caww) + a3 * caaa + w3 * cw;
}

virial_coefficients virial::coefficients(bool with_derivatives) const {
    virial_coefficients k;
    const bool d = with_derivatives;
    k.baa = virial_baa(t, d ? &k.dbaa : nullptr);
    k.baw = virial_baw(t, d ? &k.dbaw : nullptr);
    k.caaa = virial_caaa(t, d ? &k.dcaaa : nullptr);
    k.caaw = virial_caaw(t, d ? &k.dcaaw : nullptr);
    k.caww = virial_caww(t, d ? &k.dcaww : nullptr);
    // Bww and Cwww as virial_bww and cwww form them, sharing B'w.
    const double T = t_water;
    const double u = 1.0 / T;
    const double rt = R * T;
    double dbp = 0.0;
    double dcp = 0.0;
    const double bp = vapour_b(u, d ? &dbp : nullptr);
    const double cp = vapour_c(u, d ? &dcp : nullptr);
    k.bww = R * T * bp;
    const double sum = cp + bp * bp;
    k.cwww = (rt * rt) * sum;
    if (d) {
        k.dbww = R * (bp + T * dbp);
        k.dcwww = rt * ((dcp + 2.0 * bp * dbp) * R * T + 2.0 * R * sum);
    }
    return k;
}

double virial::second_coefficient(const virial_coefficients& k, double* dbdt) const {
    const double caa = xa * xa;
    const double caw = 2.0 * xa * xw;
    const double cww = xw * xw;
    if (dbdt != nullptr) *dbdt = caa * k.dbaa + caw * k.dbaw + cww * k.dbww;
    return caa * k.baa + caw * k.baw + cww * k.bww;
}

double virial::third_coefficient(const virial_coefficients& k, double* dcdt) const {
    const double cross = 3.0 * xa * xw;
    const double a3 = xa * xa * xa;
    const double w3 = xw * xw * xw;
    if (dcdt != nullptr) *dcdt = cross * (xa * k.dcaaw + xw * k.dcaww) + a3 * k.dcaaa + w3 * k.dcwww;
    return cross * (xa * k.caaw + xw * k.caww) + a3 * k.caaa + w3 * k.cwww;
}

double virial::molar_volume() const {
    const virial_coefficients k = coefficients(false);
    return molar_volume(second_coefficient(k), third_coefficient(k));
}

double virial::molar_volume(double B, double C) const { return volume_iteration(B, C, R * t / p); }

double virial::air_molar_volume(double* dvdt) const {
    double dB = 0.0;
    double dC = 0.0;
    const double B = virial_baa(t, dvdt != nullptr ? &dB : nullptr);
    const double C = virial_caaa(t, dvdt != nullptr ? &dC : nullptr);
    const double rt = R * t;
    const double vnew = volume_iteration(B, C, rt / p);
    if (dvdt != nullptr) {
        // Implicit derivative of p v^3 = R T (v^2 + B v + C) at constant p.
        const double w = vnew;
        const double num = w * w + B * w + C + t * w * dB + t * dC;
        const double den = p * (w * w * w) + rt * B * w + 2.0 * rt * C;
        *dvdt = R * w * num / den;
    }
    return vnew;
}

}  // namespace hyx
