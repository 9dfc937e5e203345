// Numbers as people write them: with a unit after the number ("25C", "77 °F",
// "298.15K", "101.325kPa", "1013hPa", "14.7psi", "50%", "8g/kg", "55gr/lb")
// or none, which means the unit of the unit system in use. The number of a
// unit of the system in use goes to the library as it is, so "77F" with --ip
// is the same double as "77". The library takes values in the units of one
// system per call, so a value in any other unit is converted into the
// system in use: a unit of the other system as the library's calls convert
// it (wetgas_to_internal, then wetgas_from_internal: "14.69597535psi" in SI
// is 1.01325 bar to the bit, as the library's IP takes it), any other by
// its definition to the library's internal unit (K, Pa, kJ/kg, ...) and
// from there as the calls convert ("101325Pa" with --ip is the default
// pressure to the bit). The humidity ratio and relative humidity are the
// same numbers in either system; altitudes are in m or ft (0.3048 m).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wetgas_command {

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

// The measure of an input property (WETGAS_PROP_TDB, RH, W, HM, ...) or of P.
measure measure_of(int property);

// A unit a value may be given in.
struct unit_def {
    const char* name;  // as shown in messages: "kPa"
    measure of;
    // 0 or 1: the unit of that unit system (the library's unit of the
    // measure in it); -1: neither.
    int system;
    // For a unit of neither system: the value in the library's internal
    // unit of the measure (K, Pa, kJ/kg, kJ/(kg·K), m³/kg, kg/m³, m; a
    // fraction for %, kg/kg for a humidity ratio). Null for the systems'.
    double (*to_internal)(double);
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

// The value of `number` given in unit u (null: the unit of `units`) in the
// units of the unit system `units` (0 SI, 1 IP). A relative humidity in %
// becomes a fraction.
double in_units(const unit_def* u, measure m, double number, int units);

// The closest of the candidates to a misspelt name, case ignored (edit
// distance at most 2, and less than half the name's length), or "" when
// none is close.
std::string closest(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace wetgas_command
