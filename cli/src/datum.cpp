/*
 * Turns the choice of datum into names and sentences for messages and help. The unit system
 * decides the default and find_datum reads a typed name; the functions that word a datum test for
 * ashrae and treat anything else as the library's.
 */
#include "datum.hpp"

#include <fmt/format.h>

#include <cctype>

namespace wetgas_command {

datum default_datum(int units) { return units ? datum::ashrae : datum::library; }

std::optional<datum> find_datum(const std::string& name) {
    std::string n;
    // The cast keeps tolower defined for bytes above 127, which are negative where char is signed.
    for (const char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "library" || n == "wetgas") return datum::library;
    if (n == "ashrae") return datum::ashrae;
    return std::nullopt;
}

const char* datum_name(datum d) { return d == datum::ashrae ? "ashrae" : "library"; }

const char* datum_words(datum d) { return d == datum::ashrae ? "ASHRAE datum" : "library datum"; }

std::string datum_sentence(datum d, int units) {
    // Ashrae with units 0 gives true, and the clause "as in the IP tables" is dropped, because the
    // datum is then not the default of the unit system in use.
    const bool chosen = d != default_datum(units);
    if (d == datum::ashrae)
        return fmt::format(
            "enthalpy and entropy in the ASHRAE datum: dry air zero at 0 °F and liquid water "
            "zero at 32 °F{} (--datum library for the library's)",
            chosen ? "" : ", as in the IP tables");
    return fmt::format(
        "enthalpy and entropy in the library's datum: dry air zero at 0 °C and 101325 Pa, "
        "liquid water zero at 0.01 °C{} (--datum ashrae for dry air at 0 °F, water at 32 °F)",
        chosen ? "" : ", as in the SI tables");
}

std::string datum_help() {
    return "datum of enthalpy and entropy, given and shown: library (dry air zero at 0 °C and "
           "101325 Pa, liquid water zero at 0.01 °C, as in the SI tables; the default in SI) "
           "or ashrae (dry air zero at 0 °F, liquid water zero at 32 °F, as in the ASHRAE IP "
           "tables and charts; the default with --ip)";
}

}  // namespace wetgas_command
