// Saturation composition of humid air: the enhancement factor (Hyland and
// Wexler 1983), Henry's-law constant and the compressibility of the
// condensed phase. The saturation of a mixture and its Henry's-law constant
// are operations of the mixture (mixture.hpp), defined here.
#pragma once

#include "formulations/mixture.hpp"

namespace wetgas::core {

// Isothermal compressibility of liquid water, 1/Pa (Kell 1975); T in K.
double liquid_compressibility(double T);
// Kell's two fits meet at 100 degC: the lower holds up to this temperature
// (K), the upper above it. Where they meet the enhancement factor over
// liquid water, and with it the saturation fraction, steps down (by up to
// 9e-10 of itself at 5 MPa).
constexpr double liquid_compressibility_fit_top = 373.15;
// Isothermal compressibility of ice, 1/Pa; T in K.
double ice_compressibility(double T);

// xw / xws of the mixture, xws that of air saturated at its T and p.
double mixture_relative_humidity(const mixture& m);

}  // namespace wetgas::core
