// Saturation pressure of water vapour over ice and over liquid water
// (Hyland and Wexler 1983).
#pragma once

namespace wetgas::core {

// Triple point of water, K: ice below, liquid water at and above.
constexpr double triple_point_temperature = 273.16;
// The water range, K, within which every saturation and condensed-phase
// property may be taken (both ends included).
constexpr double water_t_min = 173.15;
constexpr double water_t_max = 647.096;

// Throws failure(water_range, "water") unless water_t_min <= T <= water_t_max
// (a NaN fails too). T in K.
void require_water_range(double T);

// Liquid water below 0 °C is supercooled. Its correlations (the liquid
// enthalpy of Hyland and Wexler 1983 behind CPW, the viscosity and thermal
// conductivity of IAPS 1985 behind MUW and KW, the liquid saturation
// pressure behind RHW) are fitted to liquid water above the melting point;
// extrapolated into supercooled water they stay close to measurements down
// to about -40 °C (MUW 4.36 mPa s at -20 °C, CPW 4.42 kJ/(kg K)), the limit
// of homogeneous nucleation, below which water does not stay liquid. Below
// it the fits diverge (KW 3083 W/(m K) and MUW 1.5e-9 Pa s at -60 °C; the
// liquid-density fit has a pole near 211.4 K), so every liquid-water
// property is refused there. The floor itself is included, and it is -40 °C
// as the interface converts it (233.14999999999998 K, one double below
// 233.15 K), so that -40 °C and -40 °F are taken too.
constexpr double supercooled_t_min = -40.0 + 273.15;
// Throws failure(liquid_range, "liquid water") unless supercooled_t_min <= T
// (a NaN fails too); the water range is checked on its own.
void require_liquid_range(double T);

// Pa; ice equation below 273.16 K, liquid equation from 273.16 K. No checks.
double saturation_pressure(double T);
// ln of saturation_pressure(T), ln Pa, without its exponential. No checks.
double saturation_pressure_log(double T);
// Pa; the ice equation alone, at any T. No checks.
double ice_saturation_pressure(double T);
// Pa; the liquid equation at every T (supercooled below 273.16 K). When dpdt
// is non-null it receives dpws/dT in Pa/K. No checks.
double liquid_saturation_pressure(double T, double* dpdt = nullptr);
// dpws/dT of the liquid equation, Pa/K, given pws = liquid_saturation_pressure(T).
double liquid_saturation_slope(double T, double pws);
// d ln ps/dT, 1/K, of saturation_pressure at T: the ice equation below
// 273.16 K, the liquid equation from there. No checks.
double saturation_log_slope(double T);
// The temperature, K, at which saturation_pressure equals ps (Pa), to about
// 1e-9 K: Newton steps on its logarithm. For estimates and starts of
// searches; no checks, and ps must be positive.
double saturation_temperature(double ps);
// d2pws/dT2 of the liquid equation, Pa/K2, given pws = liquid_saturation_pressure(T).
double liquid_saturation_curvature(double T, double pws);

}  // namespace wetgas::core
