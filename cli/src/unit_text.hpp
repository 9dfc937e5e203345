// Numbers as people write them: with a unit after the number ("25C", "77 °F",
// "298.15K", "101.325kPa", "1013hPa", "14.7psi", "50%", "8g/kg", "55gr/lb")
// or none, which means the unit of the unit system in use. The number of a
// unit of the system in use goes to the library as it is, so "77F" with --ip
// is the same double as "77". The library takes values in the units of one
// system per call, so a value in any other unit is converted here into the
// system in use, by the definitions of the units (1 lb = 0.45359237 kg,
// 1 ft = 0.3048 m, the international table Btu, 1 psi = 1 lbf/in²).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The measure of an input property (WETGAS_PROP_TDB, RH, W, HM, ...) or of P.
measure measure_of(int property);

// A unit a value may be given in.
struct unit_def {
    const char* name;  // as shown in messages: "kPa"
    measure of;
    // 0 or 1: the unit of that unit system (the library's unit of the
    // measure in it); -1: neither.
    int system;
    // The value in the SI system's unit of the measure (°C, bar, kJ/kg, ...).
    double (*to_si)(double);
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

// A value of measure m in the units of `units`, in the SI units (°C, bar,
// kJ/kg, ...): for comparing and converting values of either system.
double to_si(measure m, double value, int units);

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
