// Volume, enthalpy and entropy of humid air per kilogram of dry air, and the
// enthalpy, entropy and heat capacity of dry air: ideal-gas functions of
// Hyland and Wexler (1983) plus the departures of the virial equation.
// When the record's xa <= 1e-8 the mixture functions return molar values
// (m3/kmol, J/mol, J/(mol K)).
#pragma once

#include "formulations/virial.hpp"

namespace hyx {

// Mole fractions at or below this count as absent: the mixture entropy
// leaves that component's entropy of mixing out (it would be at most 5e-8
// kJ/(kg K) per kg dry air for the vapour, whose mixture entropy steps up by
// that much where xw passes it), and with xa at or below it the mixture
// functions return molar values.
constexpr double absent_fraction = 1e-8;

double mixture_volume(const virial& record);    // m3 per kg dry air
double mixture_enthalpy(const virial& record);  // kJ per kg dry air
double mixture_entropy(const virial& record);   // kJ/K per kg dry air
double air_enthalpy(const virial& record);      // kJ/kg
double air_entropy(const virial& record);       // kJ/(kg K)
double air_cp(const virial& record);            // kJ/(kg K)

// The same functions, also storing the molar volume they were evaluated
// with (cm3/mol; for air_cp also its temperature derivative, cm3/(mol K)).
// Where the virial equation has no gas-phase root the mixture iteration
// ends on a volume that is not positive, and at vanishing pressure the
// volume overflows: the caller can refuse such a value. The results are
// those of the functions above, bit for bit.
double mixture_volume_with(const virial& record, double& v);
double mixture_enthalpy_with(const virial& record, double& v);
double mixture_entropy_with(const virial& record, double& v);
double air_enthalpy_with(const virial& record, double& v);
double air_entropy_with(const virial& record, double& v);
double air_cp_with(const virial& record, double& v, double& dvdt);

// The mixture functions with the record's coefficients, derivatives
// included (virial::coefficients(true)), already at hand: the saturation
// iteration at the same temperature needs the same set.
double mixture_volume_with(const virial& record, const virial_coefficients& k, double& v);
double mixture_enthalpy_with(const virial& record, const virial_coefficients& k, double& v);
double mixture_entropy_with(const virial& record, const virial_coefficients& k, double& v);

}  // namespace hyx
