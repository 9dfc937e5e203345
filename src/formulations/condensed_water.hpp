// Properties of the condensed phase (liquid water, ice) and of pure water
// vapour saturated over it, all at saturation and functions of T (K) alone.
// Units: m3/kg, kg/m3, kJ/kg, kJ/(kg K).
#pragma once

namespace wetgas::core {

double saturated_vapour_volume(double T);
double saturated_vapour_enthalpy(double T);
double saturated_vapour_entropy(double T);
double saturated_vapour_cp(double T);
double liquid_density(double T);
double liquid_enthalpy(double T);
double liquid_entropy(double T);
// The temperature derivative of liquid_enthalpy, formed analytically; throws
// failure(water_range) when T leaves the water range.
double liquid_cp(double T);
double ice_volume(double T);
double ice_enthalpy(double T);
double ice_entropy(double T);
// ice below 273.16 K, liquid at and above
double condensed_volume(double T);
double condensed_enthalpy(double T);
// The enthalpies with the saturation pressure at T, saturation_pressure(T)
// (Pa), already at hand: the same values, bit for bit.
double liquid_enthalpy(double T, double pws);
double ice_enthalpy(double T, double pi);
double condensed_enthalpy(double T, double ps);

}  // namespace wetgas::core
