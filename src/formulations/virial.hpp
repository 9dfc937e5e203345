// The real-gas state of humid air at one temperature and pressure: second
// and third virial coefficients of dry air, water vapour and their cross
// terms (Hyland and Wexler 1983) with analytic temperature derivatives, and
// the molar volumes that follow from the truncated virial equation
//     p = R T (1/v + Bm/v^2 + Cm/v^3).
// Units inside: K, Pa, cm3/mol, cm6/mol2, R = 8314410 Pa cm3/(mol K).
#pragma once

namespace hyx {

constexpr double gas_constant_cm3 = 8314410.0;  // Pa cm3/(mol K)

// The pure coefficients of a record, Baa, Baw, Caaa, Caaw and Caww at t and
// Bww and Cwww at t_water (cm3/mol, cm6/mol2), with their temperature
// derivatives when they were asked for (0 otherwise). Each value is the one
// the single-coefficient functions give, bit for bit: one set serves the
// mixing rules, the molar volume and the saturation iteration at one
// temperature without evaluating the exponentials again.
struct virial_coefficients {
    double baa = 0, baw = 0, bww = 0;
    double caaa = 0, caaw = 0, caww = 0, cwww = 0;
    double dbaa = 0, dbaw = 0, dbww = 0;
    double dcaaa = 0, dcaaw = 0, dcaww = 0, dcwww = 0;
};

struct virial {
    // Stores t, p and t_water = t, then throws a failure: water_range
    // (t outside 173.15..647.096 K), virial_t (t > 645.15 K) or virial_p
    // (p outside 0..5e6 Pa), in that order. NaN fails each check.
    virial(double t, double p);

    double t;        // K
    double p;        // Pa
    double t_water;  // K, temperature of the water-substance terms (= t)
    double xw = 0;   // mole fraction of water vapour; set by the caller
    double xa = 0;   // mole fraction of dry air; callers set 1 - xw

    // Cwww, cm6/mol2; dcdt receives dCwww/dT when non-null.
    double cwww(double* dcdt = nullptr) const;
    // Bm for xw, xa, cm3/mol; dbdt receives dBm/dT when non-null.
    double second_coefficient(double* dbdt = nullptr) const;
    // Cm for xw, xa, cm6/mol2; dcdt receives dCm/dT when non-null.
    double third_coefficient(double* dcdt = nullptr) const;
    // Molar volume of the mixture, cm3/mol (fixed-point iteration).
    double molar_volume() const;

    // The coefficients at the record's temperatures, with derivatives when
    // with_derivatives is true.
    virial_coefficients coefficients(bool with_derivatives) const;
    // Bm and Cm for xw, xa from a set of coefficients; the derivatives are
    // those of the set (so 0 unless it holds them).
    double second_coefficient(const virial_coefficients& k, double* dbdt = nullptr) const;
    double third_coefficient(const virial_coefficients& k, double* dcdt = nullptr) const;
    // Molar volume of the mixture for given Bm and Cm, cm3/mol: the
    // iteration of molar_volume().
    double molar_volume(double B, double C) const;
    // Molar volume of pure dry air at t, p, cm3/mol; dvdt receives dv/dT at
    // constant pressure in cm3/(mol K) when non-null.
    double air_molar_volume(double* dvdt = nullptr) const;

    // Saturation over liquid water (t >= 273.16 K) or ice: humidity ratio Ws,
    // vapour and dry-air mole fractions, from the enhancement-factor
    // iteration. Returns false on the early exit (saturation pressure above
    // p) and when the iteration did not meet its tolerance.
    bool saturation(double* ws, double* xws, double* xas) const;
    // The same with the coefficients of this record already at hand.
    bool saturation(const virial_coefficients& k, double* ws, double* xws, double* xas) const;
    // And with the saturation pressure at t_water, saturation_pressure(t_water).
    bool saturation(const virial_coefficients& k, double ps, double* ws, double* xws,
                    double* xas) const;
    // The same over liquid water at every temperature: below the triple
    // point, supercooled liquid instead of ice (its saturation pressure,
    // volume and compressibility); at and above it, saturation() itself.
    bool saturation_over_liquid(double* ws, double* xws, double* xas) const;
    // Henry's-law constant of air in water, 1/Pa.
    double henry_constant() const;
};

// The pure coefficients at T (K) with their temperature derivatives.
double virial_baa(double T, double* d = nullptr);
double virial_baw(double T, double* d = nullptr);
double virial_bww(double T, double* d = nullptr);
double virial_caaa(double T, double* d = nullptr);
double virial_caaw(double T, double* d = nullptr);
double virial_caww(double T, double* d = nullptr);

}  // namespace hyx
