// Humid air at one temperature, pressure and vapour mole fraction: the
// real-gas mixture of Hyland and Wexler (1983). It computes what the
// formulations need of it once, on demand, and keeps it: the virial
// coefficients at its temperature, its mixing rules and molar volume, the
// molar volume of dry air at its T and p, and the composition of air
// saturated at its T and p (the enhancement-factor iteration). A copy keeps
// what was computed; one object is not for several threads at once.
// Units: K, Pa, mol/mol, cm3/mol, cm6/mol2.
#pragma once

#include "formulations/virial.hpp"

namespace wetgas::core {

// Molar masses, kg/kmol, and their ratio Mw/Ma.
constexpr double molar_mass_water = 18.01528;
constexpr double molar_mass_air = 28.9645;
constexpr double molar_mass_ratio = 0.6219779385109357;

// Vapour mole fraction of a humidity ratio W (kg/kg): W/(Mw/Ma + W), within
// two roundings of the exact value at every W >= 0.
inline double mole_fraction_of_humidity_ratio(double W) {
    // xw = (W/Mw) / (W/Mw + 1/Ma): two roundings at every W, where the form
    // through the mass fraction of dry air, 1 - 1/(W + 1), lost the digits of
    // a small W (1e-15 came back as 1.11e-15, 1e-16 as dry air). A W beyond
    // the doubles' range of W + Mw/Ma gives 1.
    return W / (molar_mass_ratio + W);
}
// Humidity ratio (kg/kg) of a vapour mole fraction: Mw/Ma xw/(1 - xw), and
// 0 for pure vapour (1 - xw exactly 0), which holds no dry air to refer to.
// Within three roundings of the exact value of the given xw: a W taken
// through the mole fraction and back comes back to a few ulps as long as
// 1 - xw carries the digits (W up to about 1; beyond, xw's own rounding
// near 1 is W/(Mw/Ma) ulps of W).
inline double humidity_ratio(double xw) {
    const double xa = 1.0 - xw;
    return xa == 0.0 ? 0.0 : xw * molar_mass_ratio / xa;
}

// Air saturated at a temperature and pressure: humidity ratio (kg/kg),
// vapour and dry-air mole fractions. Where the saturation pressure exceeds
// the total pressure the values describe no air (xws > 1, xas < 0, ws < 0)
// and converged is false, as it is when the iteration missed its tolerance.
struct saturated_air {
    double ws;
    double xws;
    double xas;
    bool converged;
};

class mixture {
public:
    // Throws a failure: water_range (T outside 173.15..647.096 K), virial_t
    // (T above 645.15 K) or virial_p (p outside 0..5e6 Pa), in that order;
    // NaN fails each check. xw is taken as it is, xa = 1 - xw.
    mixture(double T, double p, double xw = 0.0);

    // The mixture of vapour fraction xw at the same temperature and
    // pressure: what depends on T and p alone (the coefficients, the
    // saturation, dry air's volume) comes along.
    mixture with_vapour_fraction(double xw) const;
    // The same in place: this mixture takes the vapour fraction xw, keeping
    // what depends on T and p alone.
    void set_vapour_fraction(double xw) {
        xw_ = xw;
        xa_ = 1.0 - xw;
        mixing_held_ = 0;
        volume_held_ = false;
    }

    double T() const { return T_; }    // K
    double p() const { return p_; }    // Pa
    double xw() const { return xw_; }  // mol/mol
    double xa() const { return xa_; }  // mol/mol, 1 - xw

    // The pure coefficients at T, with their derivatives.
    const virial_coefficients& coefficients() const { return coefficients_at(true); }
    // The same without the derivatives unless they are held already.
    const virial_coefficients& coefficient_values() const { return coefficients_at(false); }
    // Bm and Cm of the mixture; d receives dBm/dT, dCm/dT when non-null.
    double second_coefficient(double* d = nullptr) const {
        const mixing_rule& m = mixing_at(d != nullptr);
        if (d != nullptr) *d = m.dB;
        return m.B;
    }
    double third_coefficient(double* d = nullptr) const {
        const mixing_rule& m = mixing_at(d != nullptr);
        if (d != nullptr) *d = m.dC;
        return m.C;
    }
    // Molar volume of the mixture, cm3/mol. Where the virial equation has no
    // gas-phase root the iteration ends on a value that is not positive, and
    // at vanishing pressure the volume overflows: callers refuse such values.
    double molar_volume() const { return volume_held_ ? volume_ : compute_volume(); }
    // Molar volume of dry air at T and p, cm3/mol, and its derivative by T at
    // constant pressure, cm3/(mol K).
    double air_molar_volume() const { return air_volume_held_ ? air_volume_ : compute_air_volume(); }
    double air_molar_volume_slope() const;

    // Saturation pressure at T (over ice below 273.16 K), Pa.
    double saturation_pressure() const { return pressure_held_ ? pressure_ : compute_pressure(); }
    // Air saturated at T and p over liquid water (T >= 273.16 K) or ice.
    const saturated_air& saturation() const {
        return saturation_held_ ? saturation_ : compute_saturation();
    }
    // The same over liquid water at every temperature: below the triple
    // point over supercooled liquid (its saturation pressure, volume and
    // compressibility), at and above it saturation() itself.
    saturated_air saturation_over_liquid() const;
    // Henry's-law constant of air in water at T, 1/Pa.
    double henry_constant() const;

private:
    // Bm and Cm, with their derivatives when the coefficients held have them.
    struct mixing_rule {
        double B, C, dB, dC;
    };
    const virial_coefficients& coefficients_at(bool with_derivatives) const {
        return coefficients_held_ >= (with_derivatives ? 2 : 1) ? coefficients_
                                                                 : compute_coefficients(with_derivatives);
    }
    const mixing_rule& mixing_at(bool with_derivatives) const {
        return mixing_held_ >= (with_derivatives ? 2 : 1) ? mixing_ : compute_mixing(with_derivatives);
    }
    // Each computes its quantity, keeps it and returns it.
    const virial_coefficients& compute_coefficients(bool with_derivatives) const;
    const mixing_rule& compute_mixing(bool with_derivatives) const;
    double compute_volume() const;
    double compute_air_volume() const;
    double compute_pressure() const;
    const saturated_air& compute_saturation() const;

    double T_, p_, xw_, xa_;
    // What has been computed (0 nothing, 1 the values, 2 with derivatives);
    // a value is read only once it is held.
    mutable int coefficients_held_ = 0, mixing_held_ = 0;
    mutable bool volume_held_ = false, air_volume_held_ = false;
    mutable bool pressure_held_ = false, saturation_held_ = false;
    mutable virial_coefficients coefficients_;
    mutable mixing_rule mixing_;
    mutable double volume_, air_volume_, pressure_;
    mutable saturated_air saturation_;
};

}  // namespace wetgas::core
