// What a person types to name a state: two of the quantities that the input
// pairs take, and a pressure (given directly or through an altitude), in SI
// or IP units. Turns them into a pair code and internal values, fixes the
// state and, when that fails, says why in the person's own units.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datum.hpp"
#include "errors.hpp"
#include "formulations/failure.hpp"
#include "interface/state_cache.hpp"
#include "state/wet_gas.hpp"

namespace wgcli {

// A quantity that can be given as an input: its property code in the table
// and the option name it goes by ("tdb", "h"), with the property name in
// lower case ("hm") as a second name where the two differ.
struct input_quantity {
    int property;
    std::string option;
    std::string alias;  // empty when it equals option
};

// The quantities the input pairs take, in the order they first appear in the
// pair table: TDB, TWB, RH, W, HM, SM, VM, TDEW.
const std::vector<input_quantity>& input_quantities();

// Index into input_quantities() of a name ("tdb", "TDB", "h", "HM"), any case.
std::optional<std::size_t> find_input(const std::string& name);

// Property code of a name in any case, or of a decimal property code.
std::optional<int> find_property(const std::string& name);

// Code of a property the program itself names ("TDB"); std::logic_error
// for a name the table does not have.
int property_code(const char* name);

// Parses a whole string as a finite number; leading and trailing blanks are
// allowed, nothing else.
std::optional<double> parse_number(const std::string& text);

struct unit_def;

// A value as the person gave it. Without a unit it is in the units of the
// request; with one ("25C", "8g/kg", "1013hPa") it is also held in internal
// units, and make_request sets value to it in the request's units. A
// relative humidity given with a percent sign is stored as a fraction.
struct given_value {
    std::size_t quantity = 0;  // index into input_quantities()
    double value = 0;
    std::string text;  // as typed
    bool percent = false;
    std::optional<double> internal;  // when given with a unit
    std::string shown;               // the value and its unit, for messages
};

// Parses text as the value of input quantity q: a number, optionally with a
// unit of the quantity (relative humidity: a fraction, or a percentage with
// "%"). A text without a unit takes column_unit when one is given (a
// batch column's unit). Throws input_error with a sentence when
// the text is not a number or its unit is not one of the quantity's.
given_value parse_given(std::size_t q, const std::string& text,
                        const unit_def* column_unit = nullptr, bool decimal_comma = false);

// The pressure of a request, internal (Pa) and as described to the person.
struct pressure_input {
    double pa = 0;
    std::optional<double> altitude;  // caller's length unit, when given that way
    std::string hint;  // a note when the number given looks like another unit
};

// Pressure from --p (caller's unit, or a unit written after the number:
// "101.325kPa"), --altitude (caller's length unit, or "m", "ft", "km") or
// neither (the standard atmosphere at sea level, 101325 Pa). Throws
// input_error with a sentence for text that is not a number or
// has an unknown unit, and range_error for a pressure or an altitude
// outside its range (a pressure that looks like kPa or hPa says so).
pressure_input resolve_pressure(const std::optional<std::string>& p_text,
                                const std::optional<std::string>& altitude_text, int units);

struct request {
    int pair = 0;
    given_value a;  // first input of the pair
    given_value b;  // second input of the pair
    pressure_input pressure;
    int units = 0;
    // The datum an enthalpy or entropy input is in; fix() turns it into the
    // library's.
    wgcli::datum datum = wgcli::datum::library;
};

// The pair code that takes the two quantities, in either order, with a and b
// arranged as that pair wants them. Throws input_error naming the
// combinations that exist when no pair takes these two.
request make_request(const given_value& first, const given_value& second,
                     const pressure_input& pressure, int units);

// The state's key for the library's evaluation path: the inputs converted
// by the library, those given with a unit of their own as they were read.
hyx::state_key key_of(const request& r);

// The outcome of fixing a state: the state, or a sentence saying why not.
struct fixed_state {
    hyx::wet_gas state;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Fixes the state of a request, once.
fixed_state fix(const request& r);

// A relative humidity above 1 typed without a percent sign fixes a
// supersaturated state where the setter allows it, which is seldom what was
// meant: the note saying so, or "" for any other request.
std::string rh_above_one_note(const request& r);

// Relative humidity of a supersaturated state (above 1, beyond rounding),
// or 0 for a state that is not.
double supersaturation(const hyx::wet_gas& state);
// The warning for a supersaturated state fixed from r, or "".
std::string supersaturation_sentence(const request& r, const hyx::wet_gas& state);

// The sentence saying why fixing r failed for the library's reason `why`,
// in the person's words and units.
std::string explain_fix_failure(const request& r, hyx::reason why);

// The words for property prop of a fixed state that failed with `why`.
std::string property_failure(hyx::reason why, int prop, int units);

// Value of property code prop in the caller's units, or the sentence saying
// why it could not be computed.
struct property_value {
    double value = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};
// With a shift, an enthalpy or entropy comes in that datum (datum_moves).
property_value evaluate(const hyx::wet_gas& state, int prop, int units,
                        const datum_shift* shift = nullptr);

// Helpers for sentences: a property's description without its parenthetical
// remark, its unit in a unit system, and a value with its unit.
std::string quantity_words(int prop);
std::string unit_of(int prop, int units);
std::string with_unit(int prop, double value, int units, const char* number_format = "{:.6g}");

}  // namespace wgcli
