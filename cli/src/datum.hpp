// The datum of enthalpies and entropies, as the command names it. The
// library's own: dry air zero at 0 °C and 101325 Pa, liquid water zero at
// its triple point (0.01 °C), the reference of the SI tables. The ASHRAE
// datum of the IP tables and charts: dry air zero at 0 °F, liquid water
// zero at 32 °F. The library gives and takes values in either (the calls
// ending in _datum); the command takes the one of the tables of its unit
// system unless told: the library's in SI, the ASHRAE one with --ip.
#pragma once

#include <optional>
#include <string>

#include "wetgas.hpp"

namespace wetgas_command {

using wetgas::datum;

// The datum of a unit system's tables (0 SI, 1 IP), which the command
// takes unless --datum names another.
datum default_datum(int units);

// "library" or "ashrae", any case.
std::optional<datum> find_datum(const std::string& name);

// "library" or "ashrae", as --datum and JSON name it.
const char* datum_name(datum d);

// "library datum" or "ASHRAE datum": what a description, a column name or
// a legend adds to an enthalpy or entropy.
const char* datum_words(datum d);

// One sentence: which datum enthalpy and entropy are in, and how to ask
// for the other.
std::string datum_sentence(datum d, int units);

// The help of --datum.
std::string datum_help();

}  // namespace wetgas_command
