#include "interface/hints.hpp"

#include <cmath>

#include "interface/catalog.hpp"
#include "interface/units.hpp"
#include "platform/number_text.hpp"
#include "wetgas.h"

namespace wetgas::core {

namespace {

// Total pressures of air: 30 kPa (above the highest mountains) to 110 kPa
// (below sea level in deep mines and depressions, or a high-pressure day).
// A value the range accepts is questioned only when it reads as a pressure
// near sea level, 80 to 110 kPa, in another unit: a value that is plausible
// in its own unit (14.7 bar of compressed air) gives no hint.
constexpr double air_pa_lowest = 30000.0;
constexpr double air_pa_near_sea_level = 80000.0;
constexpr double air_pa_highest = 110000.0;

// Air temperatures met outdoors and in buildings, -60 to 60 degC (-76 to
// 140 degF, 213.15 to 333.15 K). A value outside them in the caller's unit
// that lies within them read in another unit is questioned.
constexpr double air_k_lowest = 213.15;
constexpr double air_k_highest = 333.15;

// A fraction given as a percentage: above 1, up to 100.
constexpr double percent_highest = 100.0;

bool is_temperature(int q) {
    return q == WETGAS_PROP_TDB || q == WETGAS_PROP_TWB || q == WETGAS_PROP_TDEW;
}

bool usual_air_temperature(double kelvin) {
    return kelvin >= air_k_lowest && kelvin <= air_k_highest;
}

unit_hint pressure_hint(double lower, double upper, double value, int units) {
    const double pa = from_caller(quantity::pressure, value, units);
    if (pa >= air_pa_lowest && pa <= air_pa_highest) return {};
    const bool accepted = value >= lower && value <= upper;
    const double lowest = accepted ? air_pa_near_sea_level : air_pa_lowest;
    struct other {
        const char* unit;
        double pa;  // the value read in that unit, in Pa
    };
    const other others[] = {
        {"kPa", value * 1000.0},
        {"hPa", value * 100.0},
        {"Pa", value},
        // The other unit system's pressure unit, for a refused value only.
        {units != 0 ? "bar" : "psi", from_caller(quantity::pressure, value, units != 0 ? 0 : 1)},
    };
    const int candidates = accepted ? 3 : 4;
    for (int i = 0; i < candidates; ++i) {
        if (others[i].pa >= lowest && others[i].pa <= air_pa_highest)
            return {others[i].unit, to_caller(quantity::pressure, others[i].pa, units)};
    }
    return {};
}

unit_hint temperature_hint(double value, int units) {
    if (usual_air_temperature(from_caller(quantity::temperature, value, units))) return {};
    if (usual_air_temperature(value)) return {"K", to_caller(quantity::temperature, value, units)};
    // Only a value above the usual temperatures in degC reads as degF: one
    // below them (-70 degC) is as cold in either unit.
    if (units == 0 && value > 0.0) {
        const double as_f = temperature_in(value, 1);
        if (usual_air_temperature(as_f)) return {"°F", to_caller(quantity::temperature, as_f, 0)};
    }
    return {};
}

bool is_fraction(int q, double lower, double upper) {
    if (q == WETGAS_PROP_RH || q == WETGAS_PROP_RHW) return true;
    return q < 0 && lower == 0.0 && upper == 1.0;
}

}  // namespace

unit_hint hint_for(int quantity, double lower, double upper, double value, int units) {
    if (!std::isfinite(value)) return {};
    if (is_fraction(quantity, lower, upper)) {
        if (value > 1.0 && value <= percent_highest) return {"%", value / 100.0};
        return {};
    }
    if (quantity == WETGAS_PROP_P) return pressure_hint(lower, upper, value, units);
    if (is_temperature(quantity)) return temperature_hint(value, units);
    return {};
}

std::string hint_text(const unit_hint& h, int quantity, double value, int units) {
    if (h.unit == nullptr) return {};
    const std::string given = platform::shortest_text(value);
    const std::string meant = platform::general_text(h.meant, 6);
    if (h.unit[0] == '%' && h.unit[1] == '\0') return "for " + given + " % write " + meant;
    std::string unit;
    if (is_property_code(quantity)) unit = std::string(" ") + property_unit(quantity, units);
    return given + " looks like " + h.unit + ": " + meant + unit;
}

}  // namespace wetgas::core
