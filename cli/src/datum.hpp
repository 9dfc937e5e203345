// The datum of enthalpies and entropies. The library's own: dry air zero at
// 0 °C and 101325 Pa, liquid water zero at its triple point (0.01 °C). The
// ASHRAE datum of the IP tables and charts: dry air zero at 0 °F, liquid
// water zero at 32 °F. Values move from one to the other by the library's
// own enthalpies and entropies of those reference states (wetgas_const).
#pragma once

#include <optional>
#include <string>

namespace wgcli {

enum class datum { library, ashrae };

// "library" or "ashrae", any case.
std::optional<datum> find_datum(const std::string& name);

// The reference states of a datum in the library's, in a unit system's
// units (zero for the library's own datum).
struct datum_shift {
    double h_air = 0, h_water = 0, s_air = 0, s_water = 0;
};
datum_shift shift_of(datum d, int units);

// Whether the datum moves property prop (HA, HM, HW, HG, SA, SM, SW, SG and
// the per-humid-air HMH, SMH).
bool datum_moves(int prop);

// Property prop's value (caller's units, library datum) of a state of
// humidity ratio w in datum d's shift; and back, for an input.
double in_datum(int prop, double value, double w, const datum_shift& d);
double from_datum(int prop, double value, double w, const datum_shift& d);

// One sentence: which datum enthalpy and entropy are in.
std::string datum_sentence(datum d);

}  // namespace wgcli
