// Second and third virial coefficients of dry air, water vapour and their
// cross terms (Hyland and Wexler 1983) with analytic temperature
// derivatives, and the molar volume of the truncated virial equation
//     p = R T (1/v + Bm/v^2 + Cm/v^3).
// Units inside: K, Pa, cm3/mol, cm6/mol2, R = 8314410 Pa cm3/(mol K).
// The mixture they describe at a temperature, pressure and vapour fraction
// is formulations/mixture.hpp.
#pragma once

#include <cmath>

namespace wetgas::core {

constexpr double gas_constant_cm3 = 8314410.0;  // Pa cm3/(mol K)

// The pure coefficients at one temperature: Baa, Baw, Bww (cm3/mol), Caaa,
// Caaw, Caww, Cwww (cm6/mol2), with their temperature derivatives when they
// were asked for (0 otherwise). Each value is the one the single-coefficient
// functions below give, bit for bit, with or without its derivative.
struct virial_coefficients {
    double baa, baw, bww;
    double caaa, caaw, caww, cwww;
    double dbaa, dbaw, dbww;
    double dcaaa, dcaaw, dcaww, dcwww;
};

// The set at T (K), the exponentials of the vapour terms formed once.
virial_coefficients virial_coefficients_at(double T, bool with_derivatives);

// The pure coefficients at T (K); d receives the derivative when non-null.
double virial_baa(double T, double* d = nullptr);
double virial_baw(double T, double* d = nullptr);
double virial_bww(double T, double* d = nullptr);
double virial_caaa(double T, double* d = nullptr);
double virial_caaw(double T, double* d = nullptr);
double virial_caww(double T, double* d = nullptr);
double virial_cwww(double T, double* d = nullptr);

// The mixing rules for mole fractions xw and xa of a set: Bm (cm3/mol) and
// Cm (cm6/mol2); d receives the derivative, that of the set (0 unless it
// holds derivatives), when non-null.
inline double mixture_second_coefficient(const virial_coefficients& k, double xw, double xa,
                                         double* d = nullptr) {
    const double caa = xa * xa;
    const double caw = 2.0 * xa * xw;
    const double cww = xw * xw;
    if (d != nullptr) *d = caa * k.dbaa + caw * k.dbaw + cww * k.dbww;
    return caa * k.baa + caw * k.baw + cww * k.bww;
}

inline double mixture_third_coefficient(const virial_coefficients& k, double xw, double xa,
                                        double* d = nullptr) {
    // 3 xa xw (xa Caaw + xw Caww) + xa^3 Caaa + xw^3 Cwww
    const double cross = 3.0 * xa * xw;
    const double a3 = xa * xa * xa;
    const double w3 = xw * xw * xw;
    if (d != nullptr) *d = cross * (xa * k.dcaaw + xw * k.dcaww) + a3 * k.dcaaa + w3 * k.dcwww;
    return cross * (xa * k.caaw + xw * k.caww) + a3 * k.caaa + w3 * k.cwww;
}

// The molar volume (cm3/mol) of a gas of coefficients B and C whose ideal-gas
// volume is R T/p: the fixed-point iteration v = (1 + B/v + C/v^2) R T/p from
// the ideal-gas volume, until two passes agree to 1e-8: one iteration for
// the mixture and for dry air, so that the mixture without vapour has the
// volume of dry air bit for bit (its Bm and Cm are Baa and Caaa exactly), and
// its enthalpy and entropy those of dry air. A non-positive volume, where
// the gas root is lost, is kept out of the next pass.
inline double virial_molar_volume(double B, double C, double ideal) {
    double v = ideal;
    double vnew = v;
    for (int pass = 0; pass < 100; ++pass) {
        vnew = ((C / v + B) / v + 1.0) * ideal;
        if (std::fabs(1.0 - v / vnew) < 1e-8) return vnew;
        v = vnew > 0.0 ? vnew : 1.05 * v;
    }
    return vnew;
}

}  // namespace wetgas::core
