// Volume, enthalpy and entropy of humid air per kilogram of dry air, and the
// enthalpy, entropy and heat capacity of dry air: ideal-gas functions of
// Hyland and Wexler (1983) plus the departures of the virial equation.
// When the record's xa <= 1e-8 the mixture functions return molar values
// (m3/kmol, J/mol, J/(mol K)).
#pragma once

#include "formulations/virial.hpp"

namespace hyx {

double mixture_volume(const virial& record);    // m3 per kg dry air
double mixture_enthalpy(const virial& record);  // kJ per kg dry air
double mixture_entropy(const virial& record);   // kJ/K per kg dry air
double air_enthalpy(const virial& record);      // kJ/kg
double air_entropy(const virial& record);       // kJ/(kg K)
double air_cp(const virial& record);            // kJ/(kg K)

}  // namespace hyx
