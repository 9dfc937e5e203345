// A fitted enhancement factor of saturated humid air, for starting the
// searches that the saturation iteration then decides.
#pragma once

namespace wetgas::core {

// ln f of air saturated at T, with its derivatives: by T at a constant
// vapour pressure (1/K), and by the vapour pressure (1/Pa).
struct enhancement_fit_value {
    double lnf = 0;
    double dT = 0;
    double dpv = 0;
};

// The domain of the fit: 173.15 <= T <= 373.15 K, 2e4 <= p <= 3e5 Pa, and
// a vapour pressure of at most 0.3 p.
constexpr double enhancement_fit_t_min = 173.15;
constexpr double enhancement_fit_t_max = 373.15;
constexpr double enhancement_fit_p_min = 2.0e4;
constexpr double enhancement_fit_p_max = 3.0e5;
constexpr double enhancement_fit_pv_max = 0.3;  // of p

// A rough ln f of saturated air at p (Pa), whatever its temperature: about
// 0.0042 at 1 atm and 0.13 at 50 bar, within 0.1 K of saturation
// temperature. Only a start for the searches.
inline double rough_log_enhancement(double p) { return 4.2e-8 * p / (1.0 + 1.2e-7 * p); }

// ln f at T (K) and p (Pa) for air whose saturated vapour pressure f ps(T)
// is pv (Pa), from a least-squares fit, on each side of the triple point,
// to the enhancement-factor iteration over the domain above:
//     ln f = p A(t) + pv B(t) + (pv^2/p) C(t) + p^2 D(t)
// (pressures in bar, A..D polynomials in T scaled to [-1, 1] on the side),
// the form the second virial coefficients and the condensed phase's volume
// give the iteration to first order. Over the domain it is within 1e-6 of
// the iteration's ln f (2e-5 K of saturation temperature at most). False,
// with nothing written, outside the domain.
bool fitted_enhancement(double T, double p, double pv, enhancement_fit_value& out);

// The temperature T (K) at which air at p (Pa) is saturated with vapour at
// the partial pressure pv (Pa), over ice below 273.16 K and water above: the
// root of ln ps(T) + ln f(T) = ln pv with the fitted f, from an inverse of the
// saturation pressure and one Newton step. Over the fit's domain it is
// within about 1e-5 K of the saturation iteration's (outside 0.1 K around
// the triple point, where pv may saturate over both phases and either is
// given); slope receives d ln(f ps)/dT along saturation there, within 2e-4
// of itself. False, with nothing written, where the pressures or the root
// lie outside the domain.
bool fitted_saturation_temperature(double p, double pv, double& T, double& slope);

}  // namespace wetgas::core
