// The datum of enthalpies and entropies, as the command names it. The
// library's own: dry air zero at 0 °C and 101325 Pa, liquid water zero at
// its triple point (0.01 °C). The ASHRAE datum of the IP tables and charts:
// dry air zero at 0 °F, liquid water zero at 32 °F. The library gives and
// takes values in either (the calls ending in _datum).
#pragma once

#include <optional>
#include <string>

#include "wetgas.hpp"

namespace wgcli {

using wetgas::datum;

// "library" or "ashrae", any case.
std::optional<datum> find_datum(const std::string& name);

// One sentence: which datum enthalpy and entropy are in.
std::string datum_sentence(datum d);

}  // namespace wgcli
