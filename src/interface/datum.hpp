// The reference states of the ASHRAE IP tables (dry air zero at 0 degF,
// liquid water zero at 32 degF) in the library's own datum, from the
// library's own functions. The library's outputs stay in its datum; a
// front end that offers the ASHRAE datum subtracts these.
#pragma once

namespace hyx {

struct datum_references {
    double h_air;    // kJ/kg: dry air at 0 degF (255.37 K) and 101325 Pa
    double h_water;  // kJ/kg: saturated liquid water at 32 degF (273.15 K)
    double s_air;    // kJ/(kg K): dry air at 0 degF and 101325 Pa
    double s_water;  // kJ/(kg K): saturated liquid water at 32 degF
};

// Computed once; never throws.
const datum_references& ashrae_references();

}  // namespace hyx
