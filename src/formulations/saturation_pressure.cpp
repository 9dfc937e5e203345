// Saturation pressure of water vapour over ice (below the triple point) and
// over liquid water (at and above it), Hyland and Wexler (1983), in the form
// of the ASHRAE Handbook of Fundamentals. T in K, pressure in Pa.
#include "formulations/saturation_pressure.hpp"

#include <cmath>
#include <stdexcept>

#include "solvers/failure.hpp"

namespace wetgas::core {

namespace {

// Ice.
constexpr double c1 = -5674.5359;
constexpr double c2 = 6.3925247;
constexpr double c3 = -0.009677843;
constexpr double c4 = 6.2215701e-07;
constexpr double c5 = 2.0747825e-09;
constexpr double c6 = -9.484024e-13;
constexpr double c7 = 4.1635019;
// Liquid water.
constexpr double c8 = -5800.2206;
constexpr double c9 = 1.3914993;
constexpr double c10 = -0.048640239;
constexpr double c11 = 4.1764768e-05;
constexpr double c12 = -1.4452093e-08;
constexpr double c13 = 6.5459673;
// The derivative's stored products 2*c11 and 3*c12.
constexpr double c11_twice = 8.3529536e-05;
constexpr double c12_thrice = -4.3356279e-08;

// ln pws of the liquid equation: the polynomial in T in nested form, added to
// (c9 + c8/T), the logarithmic term last.
inline double liquid_log(double T) {
    const double poly = ((c12 * T + c11) * T + c10) * T;
    return (c9 + c8 / T) + poly + c13 * std::log(T);
}

// ln pi of the ice equation, as in ice_saturation_pressure.
inline double ice_log(double T) {
    const double poly = (((c6 * T + c5) * T + c4) * T + c3) * T;
    return (c2 + c1 / T) + poly + c7 * std::log(T);
}

}  // namespace

void require_water_range(double T) {
    // Written so that a NaN fails the test.
    if (!(water_t_min <= T && T <= water_t_max)) throw failure(WETGAS_REASON_WATER_RANGE, "water");
}

void require_liquid_range(double T) {
    if (!(supercooled_t_min <= T)) throw failure(WETGAS_REASON_LIQUID_RANGE, "liquid water");
}

double ice_saturation_pressure(double T) { return std::exp(ice_log(T)); }

double liquid_saturation_pressure(double T, double* dpdt) {
    const double pws = std::exp(liquid_log(T));
    if (dpdt != nullptr) *dpdt = liquid_saturation_slope(T, pws);
    return pws;
}

double liquid_saturation_slope(double T, double pws) {
    // pws (-c8/T^2 + c10 + 2 c11 T + 3 c12 T^2 + c13/T), with the stored
    // constants, the polynomial part nested, the terms in this order.
    const double poly = (c12_thrice * T + c11_twice) * T - 0.048640239;
    return pws * (5800.2206 / (T * T) + poly + 6.5459673 / T);
}

double liquid_saturation_curvature(double T, double pws) {
    // pws ((d ln pws/dT)^2 + d2 ln pws/dT2), with
    // d2 ln pws/dT2 = 2 c8/T^3 + 2 c11 + 6 c12 T - c13/T^2.
    const double slope = ((c12_thrice * T + c11_twice) * T + c10) - c8 / (T * T) + c13 / T;
    const double curvature = 2.0 * c8 / (T * T * T) + c11_twice + 6.0 * c12 * T - c13 / (T * T);
    return pws * (slope * slope + curvature);
}

double saturation_log_slope(double T) {
    if (T < triple_point_temperature)
        return -c1 / (T * T) + (((4.0 * c6 * T + 3.0 * c5) * T + 2.0 * c4) * T + c3) + c7 / T;
    return -c8 / (T * T) + ((c12_thrice * T + c11_twice) * T + c10) + c13 / T;
}

double saturation_temperature(double ps) {
    const double target = std::log(ps);
    // Start from the Clausius-Clapeyron line through the triple point.
    double T = 1.0 / (1.0 / triple_point_temperature - (target - 6.4161) / 5900.0);
    if (!(T > 100.0 && T < 1000.0)) T = target < 6.4161 ? 150.0 : 700.0;
    for (int i = 0; i < 8; ++i) {
        const double ln_ps = T < triple_point_temperature ? ice_log(T) : liquid_log(T);
        const double step = (target - ln_ps) / saturation_log_slope(T);
        T += step;
        if (!(T > 50.0)) T = 50.0;
        if (std::fabs(step) < 1e-9) break;
    }
    return T;
}

double saturation_pressure_log(double T) {
    return T < triple_point_temperature ? ice_log(T) : liquid_log(T);
}

double saturation_pressure(double T) {
    if (T < triple_point_temperature) return ice_saturation_pressure(T);
    return std::exp(liquid_log(T));
}

}  // namespace wetgas::core
