// Numbers as people write them: with a unit after the number ("25C", "77 °F",
// "298.15K", "101.325kPa", "1013hPa", "14.7psi", "50%", "8g/kg", "55gr/lb")
// or none, which means the unit of the unit system in use. A unit of the
// system in use converts exactly as the library converts its inputs, so
// "77F" with --ip is the same double as "77".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interface/units.hpp"

namespace wgcli {

// What a value given by a person measures, as far as its units go.
enum class measure {
    temperature,
    pressure,
    humidity_ratio,
    relative_humidity,
    enthalpy,
    entropy,
    volume,
    length,
    density,
};

// The measure of an input property (TDB, RH, W, HM, ...) or of P.
measure measure_of(int property);
// How the library converts a value of the measure.
hyx::quantity kind_of(measure m);

// A unit a value may be given in.
struct unit_def {
    const char* name;  // as shown in messages: "kPa"
    measure of;
    // system >= 0: the value is in the unit of unit system `system` (0 SI,
    // 1 IP) and converts as the library converts it. system < 0: internal
    // value = value × mul ÷ div.
    int system;
    double mul, div;
};

// The unit named by text for a value of measure m; blanks, "°", "deg", "·",
// "*", brackets and case are ignored ("°C", "degC", "c"; "kJ/(kg·K)",
// "kJ/kgK"). Null when m has no such unit.
const unit_def* find_unit(measure m, std::string_view text);

// The units of a measure, for messages: "C, F, K, R".
std::string unit_names(measure m);

// A number split from its unit: "25C" -> 25, "C"; "-5e-1 kPa" -> -0.5, "kPa".
// With decimal_comma, "25,5" reads as 25.5 (files delimited by ";" or tabs).
// Empty when the text does not start with a finite number.
struct number_text {
    double value = 0;
    std::string_view unit;  // into the text, trimmed; empty when none was written
};
std::optional<number_text> split_number(std::string_view text, bool decimal_comma = false);

// Value of `number` given in unit u (null: the unit of `units` for m), in
// internal units.
double to_internal(const unit_def* u, measure m, double number, int units);

// A pressure typed without a unit that reads as a usual air pressure in
// kPa, hPa or Pa (or, when out of range, psi or bar) rather than in the
// unit in use: the hint saying so (" (101.325 looks like kPa: write
// 101.325kPa)"), or "".
std::string pressure_unit_hint(double number, int units, bool out_of_range);

// The closest of the candidates to a misspelt name, case ignored (edit
// distance at most 2, and less than half the name's length), or "" when
// none is close.
std::string closest(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace wgcli
