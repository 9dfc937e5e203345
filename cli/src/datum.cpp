/*
 * Moves enthalpies and entropies between the library's datum and the ASHRAE one by subtracting or
 * adding reference values of dry air and water. shift_of fetches those values for a unit system,
 * parts_of picks and weights the ones that apply to a property, and in_datum and from_datum
 * subtract and add the same term, so at equal w they undo each other. datum_moves has to name the
 * same properties as parts_of, since callers use it to decide whether to convert at all.
 */
#include "datum.hpp"

#include <cctype>

#include "wetgas.h"

namespace wgcli {

std::optional<datum> find_datum(const std::string& name) {
    std::string n;
    for (const char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "library" || n == "wetgas") return datum::library;
    if (n == "ashrae") return datum::ashrae;
    return std::nullopt;
}

// The library datum returns before any lookup, which leaves its shift at exactly zero.
datum_shift shift_of(datum d, int units) {
    datum_shift s;
    if (d == datum::library) return s;
    wetgas_const(WETGAS_CONST_H_AIR_0F, units, &s.h_air);
    wetgas_const(WETGAS_CONST_H_WATER_32F, units, &s.h_water);
    wetgas_const(WETGAS_CONST_S_AIR_0F, units, &s.s_air);
    wetgas_const(WETGAS_CONST_S_WATER_32F, units, &s.s_water);
    return s;
}

namespace {

// What the datum subtracts from property prop: the dry-air and the water
// reference, each times its mass per kg of dry air (per kg of humid air
// for HMH and SMH, divided by 1 + W).
struct parts {
    double air = 0, water = 0, per = 1;
};

// For HMH at w = 0.01 the term is (h_air + 0.01 h_water) / 1.01.
parts parts_of(int prop, double w, const datum_shift& d) {
    switch (prop) {
        case WETGAS_PROP_HA: return {d.h_air, 0, 1};
        case WETGAS_PROP_SA: return {d.s_air, 0, 1};
        case WETGAS_PROP_HM: return {d.h_air, w * d.h_water, 1};
        case WETGAS_PROP_SM: return {d.s_air, w * d.s_water, 1};
        case WETGAS_PROP_HW:
        case WETGAS_PROP_HG: return {0, d.h_water, 1};
        case WETGAS_PROP_SW:
        case WETGAS_PROP_SG: return {0, d.s_water, 1};
        case WETGAS_PROP_HMH: return {d.h_air, w * d.h_water, 1 + w};
        case WETGAS_PROP_SMH: return {d.s_air, w * d.s_water, 1 + w};
        // Zero over one: such a property passes through both conversions unchanged.
        default: return {};
    }
}

}  // namespace

bool datum_moves(int prop) {
    switch (prop) {
        case WETGAS_PROP_HA:
        case WETGAS_PROP_SA:
        case WETGAS_PROP_HM:
        case WETGAS_PROP_SM:
        case WETGAS_PROP_HW:
        case WETGAS_PROP_HG:
        case WETGAS_PROP_SW:
        case WETGAS_PROP_SG:
        case WETGAS_PROP_HMH:
        case WETGAS_PROP_SMH: return true;
        default: return false;
    }
}

double in_datum(int prop, double value, double w, const datum_shift& d) {
    const parts p = parts_of(prop, w, d);
    return value - (p.air + p.water) / p.per;
}

// w has to be the humidity ratio of the very state the value belongs to.
double from_datum(int prop, double value, double w, const datum_shift& d) {
    const parts p = parts_of(prop, w, d);
    return value + (p.air + p.water) / p.per;
}

std::string datum_sentence(datum d) {
    if (d == datum::ashrae)
        return "enthalpy and entropy in the ASHRAE datum: dry air zero at 0 °F and liquid water "
               "zero at 32 °F (--datum library for the library's)";
    return "enthalpy and entropy in the library's datum: dry air zero at 0 °C and 101325 Pa, "
           "liquid water zero at 0.01 °C (--datum ashrae for dry air at 0 °F, water at 32 °F)";
}

}  // namespace wgcli
