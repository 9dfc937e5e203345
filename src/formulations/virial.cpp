// Second and third virial coefficients of dry air, water vapour and their
// cross terms (Hyland and Wexler 1983), their analytic temperature
// derivatives, the mixing rules and the molar volume of the truncated
// virial equation p = R T (1/v + Bm/v^2 + Cm/v^3).
// Units: K, Pa, cm3/mol, cm6/mol2, R = 8314410 Pa cm3/(mol K).
#include "formulations/virial.hpp"

#include <cmath>


namespace wetgas::core {

namespace {

constexpr double R = gas_constant_cm3;

// Pressure-series coefficients of water vapour, B'w (1/Pa) and C'w (1/Pa^2),
// with u = 1/T; the derivatives when asked for.
inline double vapour_b(double u, double* d) {
    // The one exponential serves both value and derivative. Since du/dT = -u^2, the minus sign in
    // front of the series term cancels and the derivative comes out positive.
    const double e = std::exp(1734.29 * u);
    if (d != nullptr) *d = 1.47184e-09 * 1734.29 * e * (u * u);
    return 7e-09 - 1.47184e-09 * e;
}

inline double vapour_c(double u, double* d) {
    const double e = std::exp(3645.09 * u);
    if (d != nullptr) *d = 3.35297e-18 * 3645.09 * e * (u * u);
    return 1.04e-15 - 3.35297e-18 * e;
}

}  // namespace


// A cubic in u = 1/T, nested from the highest power. The derivative takes each power down by one
// and multiplies by du/dT = -u^2; that minus sign is already folded into the coefficients, so they
// appear with signs opposite to those of the value.
double virial_baa(double T, double* d) {
    const double u = 1.0 / T;
    if (d != nullptr) {
        *d = (u * u) * ((-3.0 * 92474600.0 * u + 4202820.0) * u + 6687.72);
    }
    return ((92474600.0 * u - 2101410.0) * u - 6687.72) * u + 34.9568;
}

// The series has terms in u, u^2 and u^4 but none in u^3, so the u^4 term is nested through u2
// beside the u^2 coefficient.
double virial_baw(double T, double* d) {
    const double u = 1.0 / T;
    const double u2 = u * u;
    if (d != nullptr) {
        *d = u2 * ((2.0 * 1244535.0 + 4.0 * 2348789000.0 * u2) * u + 14113.8);
    }
    return ((-1244535.0 - 2348789000.0 * u2) * u - 14113.8) * u + 32.366097;
}

// Turns the pressure-series coefficient into the volume-series one, Bww = R T B'w, and
// differentiates that product. At 300 K, B'w is about -4.70e-07 1/Pa and R T about 2.494e+09,
// which gives Bww of about -1172 cm3/mol.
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
    // Here the factor -u^2 stays in front, so the bracket is the plain derivative by u:
    // 88332600000 is 3 times 29444200000 and 131278800 is 2 times 65639400.
    if (d != nullptr) {
        *d = -(u * u) *
             (((-4.0 * 3193170000000.0 * u + 88332600000.0) * u - 131278800.0) * u + 105678.0);
    }
    return (((-3193170000000.0 * u + 29444200000.0) * u - 65639400.0) * u + 105678.0) * u +
           482.737;
}

double virial_caww(double T, double* d) {
    const double u = 1.0 / T;
    // The exponential of a cubic in u with a negative factor, so Caww is below zero at every
    // temperature. The derivative is c itself times the derivative of the exponent, which is why c
    // is formed first.
    const double c =
        -1000000.0 * std::exp(((33406000.0 * u - 383383.0) * u + 3478.02) * u - 10.728876);
    if (d != nullptr) *d = -c * (u * u) * ((3.0 * 33406000.0 * u - 766766.0) * u + 3478.02);
    return c;
}

double virial_cwww(double T, double* d) {
    const double u = 1.0 / T;
    const double rt = R * T;
    if (d == nullptr) {
        const double bp = vapour_b(u, nullptr);
        const double cp = vapour_c(u, nullptr);
        return (rt * rt) * (cp + bp * bp);
    }
    double dbp = 0.0;
    double dcp = 0.0;
    const double bp = vapour_b(u, &dbp);
    const double cp = vapour_c(u, &dcp);
    const double sum = cp + bp * bp;
    *d = rt * ((dcp + 2.0 * bp * dbp) * R * T + 2.0 * R * sum);
    return (rt * rt) * sum;
}

virial_coefficients virial_coefficients_at(double T, bool with_derivatives) {
    virial_coefficients k{};
    const bool d = with_derivatives;
    k.baa = virial_baa(T, d ? &k.dbaa : nullptr);
    k.baw = virial_baw(T, d ? &k.dbaw : nullptr);
    k.caaa = virial_caaa(T, d ? &k.dcaaa : nullptr);
    k.caaw = virial_caaw(T, d ? &k.dcaaw : nullptr);
    k.caww = virial_caww(T, d ? &k.dcaww : nullptr);
    // Bww and Cwww as virial_bww and virial_cwww form them, sharing B'w.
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



}  // namespace wetgas::core
