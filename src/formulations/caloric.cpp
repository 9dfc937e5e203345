// Real-gas caloric properties: ideal-gas functions of dry air and water
// vapour (Hyland and Wexler 1983) plus the departures of the virial equation
// of state. Inside: J/mol, J/(mol K), cm3/mol; results per kg of dry air.
// The dry-air and the mixture functions share the ideal-gas enthalpy and
// entropy of dry air and the molar-volume iteration, so that the mixture
// without vapour is dry air bit for bit (the constant terms were stored
// twice, as -7907.8691 and 6.3290874 - 7914.1982 = -7907.8691126 J/mol, and
// -161.75159 and 34.373874 - 196.125465 = -161.751591 J/(mol K): the
// mixture's enthalpy and entropy of dry air lay 4.35e-7 kJ/kg and
// 3.45e-8 kJ/(kg K) below those of dry air). What is left at the datum, HA
// = -8.28e-7 kJ/kg and SA = 1.005e-6 kJ/(kg K) at 0 degC and 101325 Pa
// instead of 0, is the formulation's own: its published constants and
// coefficients give it.
#include "formulations/caloric.hpp"

#include <cmath>

namespace wetgas::core {

namespace {

constexpr double R_cm3 = gas_constant_cm3;      // Pa cm3/(mol K)
constexpr double R = 8.314409999999999;         // J/(mol K), 8314410 x 1e-6
constexpr double p0 = 101325.0;                 // reference pressure, Pa
constexpr double molar_mass_air_g = 28.9645;    // g/mol

// The polynomial part of the ideal-gas enthalpy of dry air (no constant).
inline double ha0_poly(double T) {
    return ((((-9.7843331e-12 * T + 1.866041e-08) * T - 1.0405863e-05) * T + 0.0026431805) * T +
            28.709015) * T;
}

// ha0, J/mol, ideal-gas enthalpy of dry air.
inline double ha0(double T) { return ha0_poly(T) - 7907.8691; }

// hw0, J/mol, ideal-gas enthalpy of water vapour.
inline double hw0(double T) {
    return ((((-3.1541624e-11 * T + 5.1751789e-08) * T - 2.6442147e-05) * T + 0.0065576345) * T +
            32.491829) * T - 0.005008 + 35994.17;
}

// cpa0, J/(mol K), derivative of ha0.
inline double cpa0(double T) {
    return (((-4.89216655e-11 * T + 7.464164e-08) * T - 3.1217589e-05) * T + 0.005286361) * T +
           28.709015;
}

// The polynomial part of the ideal-gas entropy of dry air (no constant).
inline double sa0_poly(double T) {
    return (((-1.2230416e-11 * T + 2.4880547e-08) * T - 1.5608795e-05) * T + 0.0052863609) * T;
}

// sa0, J/(mol K), ideal-gas entropy of dry air at p0.
inline double sa0(double T) { return 28.709015 * std::log(T) + sa0_poly(T) - 161.75159; }

// sw0, J/(mol K), ideal-gas entropy of water vapour.
inline double sw0(double T) {
    return (((((5.5663583e-14 * T - 1.4524437e-10) * T + 1.4866252e-07) * T - 7.0128225e-05) * T +
             0.019743819) * T + 2.196603) + 32.284652 * std::log(T) - 63.31449;
}

}  // namespace

double mixture_volume(const mixture& m) {
    const double v = m.molar_volume();
    if (m.xa() > absent_fraction) return v * 0.001 / (m.xa() * molar_mass_air_g);
    return v * 0.001;
}

double mixture_absolute_humidity(const mixture& m) {
    return humidity_ratio(m.xw()) / mixture_volume(m);
}

double mixture_enthalpy(const mixture& m) {
    const double T = m.T();
    double dB = 0.0;
    double dC = 0.0;
    const double B = m.second_coefficient(&dB);
    const double C = m.third_coefficient(&dC);
    const double v = m.molar_volume();
    const double H = m.xw() * hw0(T) + m.xa() * ha0(T) +
                     (R_cm3 * T * 1e-6 / v) * ((B - T * dB) + (C - (T / 2.0) * dC) / v);
    if (m.xa() > absent_fraction) return H / (m.xa() * molar_mass_air_g);
    return H;
}

double mixture_entropy(const mixture& m) {
    const double T = m.T();
    const double p = m.p();
    const double xa = m.xa();
    const double xw = m.xw();
    double dB = 0.0;
    double dC = 0.0;
    const double B = m.second_coefficient(&dB);
    const double C = m.third_coefficient(&dC);
    const double v = m.molar_volume();
    const double pv = p * v;
    const double Sa = xa > absent_fraction ? xa * R * std::log(pv / (xa * R_cm3 * T)) : 0.0;
    const double Sw = xw > absent_fraction ? xw * R * std::log(pv / (xw * R_cm3 * T)) : 0.0;
    const double S = xw * sw0(T) + xa * sa0(T) - R * std::log(p / p0) + Sa + Sw -
                     (R / v) * ((B + T * dB) + (C + T * dC) / (2.0 * v));
    if (xa > absent_fraction) return S / (xa * molar_mass_air_g);
    return S;
}

namespace {

// Dry air at the mixture's T and p: its molar volume (cm3/mol) and its
// virial coefficients Baa and Caaa with their temperature derivatives.
struct dry_air {
    explicit dry_air(const mixture& m)
        : T(m.T()),
          v(m.air_molar_volume()),
          B(m.coefficients().baa),
          dB(m.coefficients().dbaa),
          C(m.coefficients().caaa),
          dC(m.coefficients().dcaaa) {}
    double T, v, B, dB, C, dC;
};

}  // namespace

double air_enthalpy(const mixture& m) {
    const dry_air a(m);
    const double T = a.T, v = a.v, B = a.B, dB = a.dB, C = a.C, dC = a.dC;
    return (ha0(T) + (R_cm3 * T * 1e-6 / v) * ((B - T * dB) + (C - (T / 2.0) * dC) / v)) /
           molar_mass_air_g;
}

double air_entropy(const mixture& m) {
    const dry_air a(m);
    const double T = a.T, v = a.v, B = a.B, dB = a.dB, C = a.C, dC = a.dC;
    const double p = m.p();
    return (sa0(T) - R * std::log(p / p0) + R * std::log(p * v / (R_cm3 * T)) -
            (R / v) * ((B + T * dB) + (C + T * dC) / (2.0 * v))) /
           molar_mass_air_g;
}

double air_cp(const mixture& m) {
    const dry_air a(m);
    const double T = a.T, v = a.v, B = a.B, dB = a.dB, C = a.C, dC = a.dC;
    const double dv = m.air_molar_volume_slope();
    const double u = 1.0 / T;
    const double u3 = u * u * u;
    // Second derivatives; 184949200 = 2 x 92474600, 189740100 = 3 x 63246700.
    const double d2B = 2.0 * u3 * (3.0 * (184949200.0 * u - 2101410.0) * u - 6687.72);
    const double d2C = 2.0 * u3 * (189740100.0 * u - 190905.0);
    const double D1 = B - T * dB;
    const double D2 = C - (T / 2.0) * dC;
    const double A = cpa0(T) + (R / v) * (D1 + D2 / v);
    const double E = (R * T / v) *
                     ((dC - T * d2C) / (2.0 * v) - (D1 * dv / v + T * d2B) - 2.0 * dv * D2 / (v * v));
    return (A + E) / molar_mass_air_g;
}

}  // namespace wetgas::core
