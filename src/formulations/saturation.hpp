// Saturation composition of humid air: the enhancement factor (Hyland and
// Wexler 1983), Henry's-law constant and the compressibility of the
// condensed phase. `saturation` and `henry_constant` are operations of
// virial (virial.hpp).
#pragma once

#include "formulations/virial.hpp"

namespace hyx {

// Isothermal compressibility of liquid water, 1/Pa (Kell 1975); T in K.
double liquid_compressibility(double T);
// Kell's two fits meet at 100 degC: the lower holds up to this temperature
// (K), the upper above it. Where they meet the enhancement factor over
// liquid water, and with it the saturation fraction, steps down (by up to
// 9e-10 of itself at 5 MPa).
constexpr double liquid_compressibility_fit_top = 373.15;
// Isothermal compressibility of ice, 1/Pa; T in K.
double ice_compressibility(double T);

// xw / xws of the mixture in the record, with xws at the record's t and p
// (a fresh virial record is built, so its range checks apply).
double mixture_relative_humidity(const virial& record);

}  // namespace hyx
