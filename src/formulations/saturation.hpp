// Saturation composition of humid air: the enhancement factor (Hyland and
// Wexler 1983), Henry's-law constant and the compressibility of the
// condensed phase. `saturation` and `henry_constant` are operations of
// virial (virial.hpp).
#pragma once

#include "formulations/virial.hpp"

namespace hyx {

// Isothermal compressibility of liquid water, 1/Pa (Kell 1975); T in K.
double liquid_compressibility(double T);
// Isothermal compressibility of ice, 1/Pa; T in K.
double ice_compressibility(double T);

// xw / xws of the mixture in the record, with xws at the record's t and p
// (a fresh virial record is built, so its range checks apply).
double mixture_relative_humidity(const virial& record);

}  // namespace hyx
