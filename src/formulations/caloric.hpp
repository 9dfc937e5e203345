// Volume, enthalpy and entropy of humid air per kilogram of dry air, and the
// enthalpy, entropy and heat capacity of dry air at the mixture's
// temperature and pressure: ideal-gas functions of Hyland and Wexler (1983)
// plus the departures of the virial equation. When the mixture's
// xa <= 1e-8 the mixture functions return molar values (m3/kmol, J/mol,
// J/(mol K)).
// Each is evaluated with the mixture's molar volume (of dry air's for the
// dry-air functions), which the caller reads from the mixture to refuse a
// value without a gas-phase root: where the virial equation has none the
// iteration ends on a volume that is not positive, and at vanishing
// pressure the volume overflows.
#pragma once

#include "formulations/mixture.hpp"

namespace wetgas::core {

// Mole fractions at or below this count as absent: the mixture entropy
// leaves that component's entropy of mixing out (it would be at most 5e-8
// kJ/(kg K) per kg dry air for the vapour, whose mixture entropy steps up by
// that much where xw passes it), and with xa at or below it the mixture
// functions return molar values.
constexpr double absent_fraction = 1e-8;

double mixture_volume(const mixture& m);    // m3 per kg dry air
double mixture_enthalpy(const mixture& m);  // kJ per kg dry air
double mixture_entropy(const mixture& m);   // kJ/K per kg dry air
// Absolute humidity, kg of water per m3 of humid air: the humidity ratio over
// the volume per kg of dry air.
double mixture_absolute_humidity(const mixture& m);
double air_enthalpy(const mixture& m);  // kJ/kg
double air_entropy(const mixture& m);   // kJ/(kg K)
double air_cp(const mixture& m);        // kJ/(kg K)

// A property of a mixture, in the unit its function gives.
using mixture_property = double (*)(const mixture&);

}  // namespace wetgas::core
