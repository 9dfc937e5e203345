// Zones of the standards as regions of the chart: the comfort zone of
// ASHRAE Standard 55 from the predicted mean vote, its adaptive zone, and
// the environmental envelopes of the ASHRAE TC 9.9 thermal guidelines for
// data processing environments. Each zone is a rule on a state (inside, or
// outside on which side) and the outline of the states that meet it at the
// chart's pressure, so that hourly data can be counted against it and the
// chart can draw it.
//
// Temperatures are the caller's (degC or degF) unless named otherwise;
// humidity ratios in kg/kg (lb/lb).
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "state/wet_gas.hpp"

namespace wetgas::core {

enum class zone_kind {
    comfort = 0,   // ASHRAE 55, predicted mean vote within +-pmv_limit
    adaptive = 1,  // ASHRAE 55 adaptive model, 80 % or 90 % acceptability
    envelope = 2,  // ASHRAE TC 9.9 thermal guidelines: recommended, A1 to A4
};

// What a zone is made of. Only the members of its kind are read.
struct zone_spec {
    zone_kind kind = zone_kind::comfort;
    std::string name;  // as shown; the zone's own name when empty

    // comfort: clothing (clo), metabolic rate (met), air speed (m/s, or
    // ft/min in IP units), the limit of |PMV|, and the humidity ratio the
    // zone stays below (kg/kg; 0.012 as ASHRAE 55's graphic comfort zone,
    // infinity for none). Mean radiant temperature equals the dry bulb: the
    // chart's temperature is the operative temperature. Above 0.2 m/s the
    // vote is that of the conditions cooled by the air speed's cooling
    // effect, at still air (ASHRAE 55's elevated air speed).
    double clo = 0.5, met = 1.1, air_speed = 0.1, pmv_limit = 0.5, w_limit = 0.012;

    // adaptive: the prevailing mean outdoor temperature (caller's unit) and
    // the share of occupants the zone satisfies, 80 or 90 (%).
    double t_outdoor = std::numeric_limits<double>::quiet_NaN();
    int acceptability = 80;

    // envelope: "recommended", "A1", "A2", "A3" or "A4", and the edition of
    // the guidelines, 2015 (4th) or 2021 (5th).
    std::string envelope = "A1";
    int edition = 2021;
};

// Where a state lies against a zone. The outside sides are exclusive: an
// hour too hot and too humid counts as that, not twice.
enum class zone_side : int {
    inside = 0,
    too_cold,
    too_hot,
    too_dry,
    too_humid,
    too_cold_and_dry,
    too_cold_and_humid,
    too_hot_and_dry,
    too_hot_and_humid,
};
constexpr int zone_side_count = 9;
// "inside", "too cold", ..., "too hot and humid".
const char* zone_side_name(zone_side side);

// Hours of a series of states against a zone: one count a side.
struct zone_hours {
    std::size_t total = 0;
    std::array<std::size_t, zone_side_count> count{};
};

// The limits of one envelope of the thermal guidelines, as its table
// prints them: dry bulb, the lower moisture limit as a dew point and a
// relative humidity (both hold), the upper one likewise, and the altitude
// above which the highest dry bulb falls by 1 K per derate_m.
struct envelope_limits {
    int edition;
    const char* name;
    double t_min, t_max;        // degC
    double dew_min, rh_min;     // degC, fraction (NaN: no such limit)
    double dew_max, rh_max;     // degC, fraction
    double derate_above, derate_m;  // m, m per K
};
// The envelope of that name and edition, or null.
const envelope_limits* find_envelope(const std::string& name, int edition);
// The highest altitude the guidelines' envelopes are given for.
constexpr double envelope_altitude_max = 3050.0;  // m

// An input of a zone outside its model's scope: the sentence that says so,
// the input by its zone_spec member's name ("met", "air_speed",
// "t_outdoor", "edition", ...; "pressure" for the chart's), and the range
// it takes in the caller's units (NaN where it is no range: an envelope's
// name, an edition).
class zone_input_error : public std::invalid_argument {
public:
    zone_input_error(const std::string& sentence, const char* input, double lower, double upper)
        : std::invalid_argument(sentence), input(input), lower(lower), upper(upper) {}
    const char* input;
    double lower, upper;
};

// A zone made for one chart: its rule and its outline.
class zone {
public:
    // Throws zone_input_error for inputs outside the zone model's scope.
    zone(const zone_spec& spec, double pressure_pa, int units);
    // Throws as the constructor does, and computes nothing more.
    static void check(const zone_spec& spec, double pressure_pa, int units);

    const zone_spec& spec() const { return spec_; }
    const std::string& name() const { return name_; }
    // The inputs as the legend states them: "0.5 clo, 1.1 met, 0.1 m/s, ...".
    const std::string& inputs() const { return inputs_; }
    // The standard and its edition the zone is drawn from.
    const std::string& source() const { return source_; }

    // Where a state at the zone's pressure lies.
    zone_side side_of(const wet_gas& state) const;

    // The outline: dry bulb (caller's unit) and humidity ratio along the
    // zone's edge, counterclockwise from its coldest driest corner; the
    // corners where one limit gives way to another are points of it. Empty
    // where no state at the pressure meets the zone.
    std::vector<std::pair<double, double>> outline() const;

    // The comfort zone at elevated air speed: the least and the greatest
    // cooling effect along its outline, a temperature difference in the
    // caller's unit (K or degF); NaN for other zones.
    std::pair<double, double> cooling_effect() const { return cooling_effect_; }

private:
    zone(const zone_spec& spec, double pressure_pa, int units, bool whole);
    std::vector<std::pair<double, double>> outline_k() const;  // K, kg/kg
    double still_edge(double w, double vote) const;  // K, the vote's edge at still air

    // Dry bulb in K and humidity ratio: the limits of the zone as functions
    // on the chart, and whether the temperature limits depend on W.
    double t_low(double w) const;
    double t_high(double w) const;
    double w_low(double T, int* which = nullptr) const;
    double w_high(double T, int* which = nullptr) const;
    int temperature_side(const wet_gas& s) const;  // -1, 0, +1
    int moisture_side(const wet_gas& s) const;

    double pmv_at(double T, double w) const;
    double cooling_effect_at(double T, double w) const;  // K, above 0.2 m/s
    double elevated_edge(double w, double vote) const;   // K
    double w_saturated(double T) const;
    double w_at_rh(double T, double rh) const;

    zone_spec spec_;
    double p_;
    int units_;
    std::string name_, inputs_, source_;
    // comfort: the heat balance's inputs after ASHRAE 55's adjustments, and
    // above 0.2 m/s the air speed (m/s) whose cooling effect is taken, the
    // outline found once and the range of the cooling effect along it
    double vr_ = 0, clo_dynamic_ = 0;
    double v_elevated_ = 0;
    std::vector<std::pair<double, double>> outline_;
    std::pair<double, double> cooling_effect_{std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::quiet_NaN()};
    // adaptive and envelope: the dry-bulb band, K
    double t_lo_ = 0, t_hi_ = 0;
    // envelope: the moisture limits as humidity ratios of the dew points
    const envelope_limits* envelope_ = nullptr;
    double w_dew_min_ = 0, w_dew_max_ = 0;
};

}  // namespace wetgas::core
