// Liquid water, ice and pure water vapour saturated over them (Hyland and
// Wexler 1983): functions of the temperature alone, each at saturation.
// T in K; m3/kg, kg/m3, kJ/kg, kJ/(kg K). Polynomials are nested from the
// highest power down; the other terms follow in the order of the formulas.
#include "formulations/condensed_water.hpp"

#include <cmath>

#include "formulations/saturation_pressure.hpp"

namespace wetgas::core {

namespace {

// Pressure-series virial coefficients of water vapour, Z = 1 + B' p + C' p^2
// (1/Pa, 1/Pa^2), with their temperature derivatives.
struct vapour_coefficients {
    double b;   // B'
    double c;   // C'
    double db;  // dB'/dT
    double dc;  // dC'/dT
};

inline vapour_coefficients vapour_virial(double T) {
    const double eb = -1.47184e-09 * std::exp(1734.29 / T);
    const double ec = -3.35297e-18 * std::exp(3645.09 / T);
    const double T2 = T * T;
    vapour_coefficients v;
    v.b = 7e-09 + eb;
    v.c = 1.04e-15 + ec;
    v.db = eb * -1734.29 / T2;
    v.dc = ec * -3645.09 / T2;
    return v;
}

// Vapour: first coefficients only (the volume needs no derivatives).
inline double vapour_b(double T) { return 7e-09 + -1.47184e-09 * std::exp(1734.29 / T); }
inline double vapour_c(double T) { return 1.04e-15 + -3.35297e-18 * std::exp(3645.09 / T); }

// Heat capacity of saturated vapour: a0..a6 of the three ranges.
constexpr double cpg_low[7] = {155.553195862,      -2.48223350219,     0.0165080433615,
                               -5.78516911591e-05, 1.12664011387e-07,  -1.15639019994e-10,
                               4.90044488065e-14};
constexpr double cpg_mid[7] = {-460324.858443,    0.0,
                               19.8848708274,     -0.0899961972588,
                               0.000171851030598, -1.55588513834e-07,
                               5.50331881277e-11};
constexpr double cpg_high[7] = {230442086.115,     0.0, 0.0, -18.2161884716, 0.0647978496439,
                                -8.1950926142e-05, 3.5986317875e-08};

// The break of the liquid-enthalpy and liquid-entropy fits, K: T <= 373.125
// takes the first range.
constexpr double liquid_fit_break = 373.125;

}  // namespace

double saturated_vapour_volume(double T) {
    const double ps = saturation_pressure(T);
    const double b = vapour_b(T);
    const double c = vapour_c(T);
    return ((c * ps + b) * ps + 1.0) * (461.52 * T) / ps;
}

double saturated_vapour_enthalpy(double T) {
    const double ps = saturation_pressure(T);
    const vapour_coefficients v = vapour_virial(T);
    const double h0 =
        ((((-1.7508262e-12 * T + 2.8726608e-09) * T - 1.4677622e-06) * T + 0.00036400463) * T +
         1.8035706) * T + 1997.98;
    return h0 - 0.46152 * (T * T) * ps * (v.db + 0.5 * ps * v.dc);
}

double saturated_vapour_entropy(double T) {
    const double ps = saturation_pressure(T);
    const vapour_coefficients v = vapour_virial(T);
    const double s0 =
        1.7920705 * std::log(T) +
        (((((3.0897984e-15 * T - 8.0622878e-12) * T + 8.2520238e-09) * T - 3.892708e-06) * T +
          0.0010959485) * T + 1.92703);
    return s0 - 0.46152 * (std::log(ps) + ps * (v.b + T * v.db) +
                           0.5 * (ps * ps) * (v.c + T * v.dc));
}

double saturated_vapour_cp(double T) {
    const double* a = T < 573.15 ? cpg_low : (T < 623.15 ? cpg_mid : cpg_high);
    return (((((a[6] * T + a[5]) * T + a[4]) * T + a[3]) * T + a[2]) * T + a[1]) * T + a[0];
}

double liquid_density(double T) {
    const double num =
        ((((-2.1203787e-10 * T + 3.73497936e-07) * T - 0.0002914492351) * T + 0.1068287657) * T -
         1.40758895) * T - 2403.360201;
    return num / (0.01619785 * T - 3.424442728);
}

double liquid_enthalpy(double T) { return liquid_enthalpy(T, liquid_saturation_pressure(T)); }

double liquid_enthalpy(double T, double pws) {
    double alpha;
    if (T <= liquid_fit_break) {
        alpha = (((-1.00523e-10 * T + 1.451133e-07) * T - 8.134865e-05) * T + 4.1930463) * T -
                1141.138;
        alpha = alpha - 0.563473 * std::pow(10.0, -0.036 * (T - 273.15));
    } else {
        alpha = (((-7.111382234e-11 * T + 1.05555302e-07) * T - 6.908894163e-05) * T +
                 4.194325677) * T - 1141.837121;
        if (T > 403.128) alpha = alpha - 6.059e-07 * std::pow(T - 403.128, 3.1);
    }
    const double dpdt = liquid_saturation_slope(T, pws);
    const double vl = 1.0 / liquid_density(T);
    return (alpha - 0.01214) + 0.001 * vl * T * dpdt;
}

double liquid_entropy(double T) {
    double phi;
    if (T <= liquid_fit_break) {
        phi = ((-8.946646e-11 * T + 1.501808e-07) * T - 0.0001177858) * T - 23.4707325;
        phi = phi + 4.188095 * std::log(T);
        phi = phi - 0.001976361 * std::exp(-0.0865209 * (T - 273.15));
    } else {
        phi = ((-9.481843e-11 * T + 1.58333e-07) * T - 0.00013817789) * T - 23.500869;
        phi = phi + 4.1943257 * std::log(T);
        if (T > 403.128) {
            const double d = T - 403.128;
            phi = phi - 2.02367e-09 * (d * d * d);
        }
    }
    double dpdt = 0.0;
    liquid_saturation_pressure(T, &dpdt);
    const double vl = 1.0 / liquid_density(T);
    return phi + 0.001 * vl * dpdt;
}

double liquid_cp(double T) {
    require_water_range(T);
    // The derivative of the liquid enthalpy hl = (alpha - 0.01214) + 0.001 vl T dpw/dT,
    // term by term: alpha' + 0.001 (vl' T dpw/dT + vl dpw/dT + vl T d2pw/dT2). On
    // each side of the break of the fit at 373.125 K the derivative is that
    // of the side's own formula (T <= 373.125 takes the first range), as the
    // enthalpy itself.
    double dalpha;
    if (T <= liquid_fit_break) {
        dalpha = ((-4.02092e-10 * T + 4.353399e-07) * T - 1.626973e-04) * T + 4.1930463;
        // d/dT of -0.563473 10^(-0.036 (T - 273.15)).
        dalpha = dalpha + 0.563473 * 0.036 * std::log(10.0) * std::pow(10.0, -0.036 * (T - 273.15));
    } else {
        dalpha = ((-2.8445528936e-10 * T + 3.16665906e-07) * T - 1.3817788326e-04) * T +
                 4.194325677;
        if (T > 403.128) dalpha = dalpha - 6.059e-07 * 3.1 * std::pow(T - 403.128, 2.1);
    }
    // Liquid volume vl = D/N and its slope, from the rational density fit N/D.
    const double num =
        ((((-2.1203787e-10 * T + 3.73497936e-07) * T - 0.0002914492351) * T + 0.1068287657) * T -
         1.40758895) * T - 2403.360201;
    const double dnum =
        (((-1.06018935e-09 * T + 1.493991744e-06) * T - 0.0008743477053) * T + 0.2136575314) * T -
        1.40758895;
    const double den = 0.01619785 * T - 3.424442728;
    const double dden = 0.01619785;
    const double vl = den / num;
    const double dvl = (dden * num - den * dnum) / (num * num);
    const double pws = liquid_saturation_pressure(T);
    const double dp = liquid_saturation_slope(T, pws);
    const double d2p = liquid_saturation_curvature(T, pws);
    return dalpha + 0.001 * (dvl * T * dp + vl * dp + vl * T * d2p);
}

double ice_volume(double T) { return (3.71611e-10 * T - 2.49936e-08) * T + 0.001070003; }

double ice_enthalpy(double T) { return ice_enthalpy(T, ice_saturation_pressure(T)); }

double ice_enthalpy(double T, double pi) {
    return ((1.083437e-06 * T + 0.002910583) * T + 0.274292) * T - 647.595 + 1.07e-06 * pi;
}

double ice_entropy(double T) {
    const double pi = ice_saturation_pressure(T);
    const double poly = (1.625155e-06 * T + 0.00582109) * T - 4.470727;
    return poly + 0.274292 * std::log(T) +
           0.001 * (7.43288e-10 * T - 2.49936e-08) * (101325.0 - pi);
}

double condensed_volume(double T) {
    if (T < triple_point_temperature) return ice_volume(T);
    return 1.0 / liquid_density(T);
}

double condensed_enthalpy(double T) {
    if (T < triple_point_temperature) return ice_enthalpy(T);
    return liquid_enthalpy(T);
}

// saturation_pressure switches from ice to liquid at the same temperature,
// so ps is the pressure each branch would compute.
double condensed_enthalpy(double T, double ps) {
    if (T < triple_point_temperature) return ice_enthalpy(T, ps);
    return liquid_enthalpy(T, ps);
}

}  // namespace wetgas::core
