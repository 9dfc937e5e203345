// The enhancement-factor fit of enhancement_fit.hpp. Its coefficients are
// written by tools/fit_enhancement.cpp, which fits the saturation iteration
// on a grid of the domain and reports the largest deviation.
#include "formulations/enhancement_fit.hpp"

#include <algorithm>
#include <cmath>

#include "formulations/saturation_pressure.hpp"

namespace wetgas::core {

namespace {

// A polynomial in t, coefficients from the constant term up, and its
// derivative by t.
template <int N>
double polynomial(const double (&c)[N], double t, double& derivative) {
    double v = c[N - 1];
    double d = 0.0;
    for (int i = N - 2; i >= 0; --i) {
        d = d * t + v;
        v = v * t + c[i];
    }
    derivative = d;
    return v;
}

// The coefficients: over ice (T from 173.15 to 273.16 K) and over liquid
// water (273.16 to 373.15 K), T scaled to [-1, 1] by the side's centre and
// half-width, A to D from the constant term up; then 1000/T as a polynomial
// in ln ps scaled the same way, within 7e-4 K of the inverse of the
// saturation-pressure equations over ice and 4e-4 K over water.
#include "formulations/enhancement_fit_coefficients.inc"

// The temperature at which the saturation pressure has the logarithm y,
// from the polynomials above, within the domain of the fit.
double inverse_saturation_pressure(double y) {
    double unused = 0.0;
    const double inverse =
        y < triple_point_log_pressure
            ? polynomial(ice_inverse, (y - ice_inverse_centre) / ice_inverse_half_width, unused)
            : polynomial(liquid_inverse, (y - liquid_inverse_centre) / liquid_inverse_half_width,
                         unused);
    return std::min(std::max(1000.0 / inverse, enhancement_fit_t_min), enhancement_fit_t_max);
}

template <int NA, int NB, int NC, int ND>
void evaluate(const double (&a)[NA], const double (&b)[NB], const double (&c)[NC],
              const double (&d)[ND], double t, double scale, double pk, double qk,
              enhancement_fit_value& out) {
    double da = 0, db = 0, dc = 0, dd = 0;
    const double va = polynomial(a, t, da);
    const double vb = polynomial(b, t, db);
    const double vc = polynomial(c, t, dc);
    const double vd = polynomial(d, t, dd);
    const double q2 = qk * qk / pk;
    const double p2 = pk * pk;
    out.lnf = pk * va + qk * vb + q2 * vc + p2 * vd;
    out.dT = (pk * da + qk * db + q2 * dc + p2 * dd) / scale;
    out.dpv = 1e-5 * (vb + 2.0 * (qk / pk) * vc);
}

}  // namespace

bool fitted_enhancement(double T, double p, double pv, enhancement_fit_value& out) {
    if (!(enhancement_fit_t_min <= T && T <= enhancement_fit_t_max)) return false;
    if (!(enhancement_fit_p_min <= p && p <= enhancement_fit_p_max)) return false;
    if (!(pv > 0.0 && pv <= enhancement_fit_pv_max * p)) return false;
    const double pk = 1e-5 * p;
    const double qk = 1e-5 * pv;
    if (T < triple_point_temperature) {
        evaluate(ice_a, ice_b, ice_c, ice_d, (T - ice_centre) / ice_half_width, ice_half_width,
                 pk, qk, out);
    } else {
        evaluate(liquid_a, liquid_b, liquid_c, liquid_d, (T - liquid_centre) / liquid_half_width,
                 liquid_half_width, pk, qk, out);
    }
    return true;
}

bool fitted_saturation_temperature(double p, double pv, double& T, double& slope) {
    if (!(enhancement_fit_p_min <= p && p <= enhancement_fit_p_max)) return false;
    if (!(pv > 0.0 && pv <= enhancement_fit_pv_max * p)) return false;
    const double target = std::log(pv);
    // The inverse of the saturation pressure at ln pv - ln f, first with a
    // rough ln f (rough_log_enhancement, within 0.1 K), then with the fitted ln f there,
    // carried to the new temperature on its slope (within 1e-3 K, the
    // inverse's own error): one Newton step on the fitted equation then
    // leaves about 6e-3/K times the square of that.
    const double t0 = inverse_saturation_pressure(target - rough_log_enhancement(p));
    enhancement_fit_value f;
    if (!fitted_enhancement(t0, p, pv, f)) return false;
    const double t1 = inverse_saturation_pressure(target - f.lnf);
    const double lnf = f.lnf + f.dT * (t1 - t0);
    const double s = saturation_log_slope(t1);
    const double t = t1 + (target - saturation_pressure_log(t1) - lnf) / (s + f.dT);
    if (!(enhancement_fit_t_min <= t && t <= enhancement_fit_t_max)) return false;
    T = t;
    // The slope at t1 and ln f's at t0, within 0.1 K of the root: the slope
    // of ln f changes by under 1e-6/K over that (2e-5 of the slope).
    slope = s + f.dT + f.dpv * pv * s;
    return true;
}

}  // namespace wetgas::core
