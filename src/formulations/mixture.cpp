// The humid-air mixture at one temperature, pressure and vapour fraction:
// its range, and the virial coefficients, mixing rules and molar volumes it
// keeps once computed. Its saturation is in saturation.cpp.
#include "formulations/mixture.hpp"

#include "solvers/failure.hpp"
#include "formulations/saturation_pressure.hpp"

namespace wetgas::core {

namespace {

constexpr double R = gas_constant_cm3;
// The range of the real-gas equation.
constexpr double virial_t_max = 645.15;     // K
constexpr double virial_p_min = 0.0;        // Pa
constexpr double virial_p_max = 5000000.0;  // Pa

}  // namespace

// The quantities computed on demand are left unset here: each is read only
// once its flag says it is held.
// cppcheck-suppress uninitMemberVar
mixture::mixture(double T, double p, double xw) : T_(T), p_(p), xw_(xw), xa_(1.0 - xw) {
    // The water-substance range first, then the mixture's own ranges; every
    // test is written so that a NaN fails it.
    require_water_range(T);
    if (!(T <= virial_t_max)) throw failure(WETGAS_REASON_VIRIAL_T, "mixture::T");
    if (!(virial_p_min <= p && p <= virial_p_max)) throw failure(WETGAS_REASON_VIRIAL_P, "mixture::p");
}

mixture mixture::with_vapour_fraction(double xw) const {
    mixture m = *this;
    m.set_vapour_fraction(xw);
    return m;
}

const virial_coefficients& mixture::compute_coefficients(bool with_derivatives) const {
    coefficients_ = virial_coefficients_at(T_, with_derivatives);
    coefficients_held_ = with_derivatives ? 2 : 1;
    return coefficients_;
}

const mixture::mixing_rule& mixture::compute_mixing(bool with_derivatives) const {
    const virial_coefficients& k = coefficients_at(with_derivatives);
    double dB = 0, dC = 0;
    const double B = mixture_second_coefficient(k, xw_, xa_, with_derivatives ? &dB : nullptr);
    const double C = mixture_third_coefficient(k, xw_, xa_, with_derivatives ? &dC : nullptr);
    mixing_ = {B, C, dB, dC};
    mixing_held_ = with_derivatives ? 2 : 1;
    // The molar volume with them: every caloric function reads both.
    if (!volume_held_) {
        volume_ = virial_molar_volume(B, C, R * T_ / p_);
        volume_held_ = true;
    }
    return mixing_;
}

double mixture::compute_volume() const {
    // The mixing rules bring the volume with them.
    const mixing_rule& m = mixing_at(false);
    if (!volume_held_) {
        volume_ = virial_molar_volume(m.B, m.C, R * T_ / p_);
        volume_held_ = true;
    }
    return volume_;
}

double mixture::compute_air_volume() const {
    // Baa and Caaa alone where the set is not held: the vapour terms'
    // exponentials are not needed.
    const double B = coefficients_held_ != 0 ? coefficients_.baa : virial_baa(T_);
    const double C = coefficients_held_ != 0 ? coefficients_.caaa : virial_caaa(T_);
    air_volume_ = virial_molar_volume(B, C, R * T_ / p_);
    air_volume_held_ = true;
    return air_volume_;
}

double mixture::air_molar_volume_slope() const {
    // Implicit derivative of p v^3 = R T (v^2 + B v + C) at constant p.
    const double w = air_molar_volume();
    const virial_coefficients& k = coefficients();
    const double B = k.baa, C = k.caaa, dB = k.dbaa, dC = k.dcaaa;
    const double rt = R * T_;
    const double num = w * w + B * w + C + T_ * w * dB + T_ * dC;
    const double den = p_ * (w * w * w) + rt * B * w + 2.0 * rt * C;
    return R * w * num / den;
}

double mixture::compute_pressure() const {
    pressure_ = wetgas::core::saturation_pressure(T_);
    pressure_held_ = true;
    return pressure_;
}

}  // namespace wetgas::core
