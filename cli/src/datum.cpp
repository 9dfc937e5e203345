#include "datum.hpp"

#include <cctype>

namespace wgcli {

std::optional<datum> find_datum(const std::string& name) {
    std::string n;
    for (const char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "library" || n == "wetgas") return datum::library;
    if (n == "ashrae") return datum::ashrae;
    return std::nullopt;
}

std::string datum_sentence(datum d) {
    if (d == datum::ashrae)
        return "enthalpy and entropy in the ASHRAE datum: dry air zero at 0 °F and liquid water "
               "zero at 32 °F (--datum library for the library's)";
    return "enthalpy and entropy in the library's datum: dry air zero at 0 °C and 101325 Pa, "
           "liquid water zero at 0.01 °C (--datum ashrae for dry air at 0 °F, water at 32 °F)";
}

}  // namespace wgcli
