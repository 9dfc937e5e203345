// What a person types to name a state: two of the quantities that the input
// pairs take, and a pressure (given directly or through an altitude), in SI
// or IP units. Turns them into a pair code and values in the request's unit
// system, fixes the state through the library's public interface and, when
// that fails, says why in the person's own words and units, from the
// failure the library records: its reason, the input it concerns and that
// input's range.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datum.hpp"
#include "errors.hpp"
#include "wetgas.hpp"

namespace wetgas_command {

// The library's catalogue, read once: the number of properties and pairs,
// the names ("HM"), descriptions and units of the properties.
int property_count();
int pair_count();
const std::string& property_name(int prop);
const std::string& property_description(int prop);
const std::string& unit_of(int prop, int units);

// A quantity that can be given as an input: its property code and the
// option name it goes by ("tdb", "h"), with the property name in lower case
// ("hm") as a second name where the two differ.
struct input_quantity {
    int property;
    std::string option;
    std::string alias;  // empty when it equals option
};

// The quantities the input pairs take, in the order they first appear in the
// pair table: TDB, TWB, RH, W, HM, SM, VM, TDEW, ...
const std::vector<input_quantity>& input_quantities();

// Index into input_quantities() of a name ("tdb", "TDB", "h", "HM"), any case.
std::optional<std::size_t> find_input(const std::string& name);

// Property code of a name as the library reads it from people (any case),
// of a decimal property code, or of a common word ("enthalpy", "dew
// point", "humidity ratio").
std::optional<int> find_property(const std::string& name);
// The property to suggest for a name that is none ("ENTHALPIE": HM), as
// the library finds it.
std::optional<int> nearest_property(const std::string& name);

// Parses a whole string as a finite number; leading and trailing blanks are
// allowed, nothing else.
std::optional<double> parse_number(const std::string& text);

struct unit_def;

// A value as the person gave it. Without a unit it is in the units of the
// request; with one ("25C", "8g/kg", "1013hPa") make_request converts it
// into the request's. A relative humidity given with a percent sign is
// stored as a fraction.
struct given_value {
    std::size_t quantity = 0;  // index into input_quantities()
    double value = 0;          // in the request's units once made (a % as a fraction)
    double number = 0;         // the number as typed, in its unit
    std::string text;          // as typed
    bool percent = false;
    const unit_def* unit = nullptr;  // the unit given with it, if any
    std::string shown;               // the value and its unit, for messages
    std::string column;              // the name of its column, when read from a file
};

// The hint for a value refused as an input of `quantity` (a property code,
// or -1 for a parameter that is none) with the range lower..upper in the
// units of `units`, when the library reads it as given in another unit
// (wetgas_input_hint_unit), in the command's words: " (101.325 looks like
// kPa: write 101.325kPa)", " (293.15 looks like K: write 293.15K)", or for
// a fraction given as a percentage " for 10% write 0.1 or 10%"; "" when
// the library reads it as no other unit. `typed` is the number as typed
// (the number itself when empty).
std::string unit_hint(int quantity, int units, double number, double lower, double upper,
                      const std::string& typed = {});

// The unit the library reads such a value in ("kPa", "K", "°F", "%") and
// the value it stands for in the units of `units`, or nothing.
struct other_unit {
    std::string unit;
    double meant = 0;
};
std::optional<other_unit> read_in_other_unit(int quantity, int units, double number, double lower,
                                             double upper);

// A fraction (0..1) typed as a percentage without its sign: the hint
// " for 10% write 0.1 or 10%", or "".
std::string percent_hint(const std::string& typed, double value);

// Parses text as the value of input quantity q: a number, optionally with a
// unit of the quantity (relative humidity: a fraction, or a percentage with
// "%"). A text without a unit takes column_unit when one is given (a
// batch column's unit). Throws input_error with a sentence when the text is
// not a number or its unit is not one of the quantity's.
given_value parse_given(std::size_t q, const std::string& text,
                        const unit_def* column_unit = nullptr, bool decimal_comma = false);

// The pressure of a request in the units of its unit system (bar or psi),
// and as described to the person.
struct pressure_input {
    double value = 0;
    std::optional<double> altitude;  // caller's length unit, when given that way
    std::string hint;  // a note when the number given looks like another unit
};

// Pressure from --p (caller's unit, or a unit written after the number:
// "101.325kPa"), --altitude (caller's length unit, or "m", "ft", "km") or
// neither (the standard atmosphere at sea level), in the units of `units`.
// Throws input_error with a sentence for text that is not a number or has
// an unknown unit, and range_error for a pressure or an altitude outside
// its range (a pressure that looks like kPa or hPa says so).
pressure_input resolve_pressure(const std::optional<std::string>& p_text,
                                const std::optional<std::string>& altitude_text, int units);

// The range of altitudes of the standard atmosphere, as the library holds
// it, in m or ft: "-500 to 10000 m".
std::string altitude_range_words(int units);

struct request {
    int pair = 0;
    given_value a;  // first input of the pair
    given_value b;  // second input of the pair
    pressure_input pressure;
    int units = 0;
    // The datum an enthalpy or entropy input is in, and the outputs.
    wetgas_command::datum datum = wetgas_command::datum::library;
};

// The pair code that takes the two quantities, in either order, with a and b
// arranged as that pair wants them and their values in the units of
// `units`. Throws input_error naming the combinations that exist when no
// pair takes these two.
request make_request(const given_value& first, const given_value& second,
                     const pressure_input& pressure, int units);

// The outcome of fixing a state: the state, or a sentence saying why not.
struct fixed_state {
    std::optional<wetgas::state> state;
    std::string error;  // empty on success
    bool ok() const { return state.has_value(); }
};

// Fixes the state of a request, once, in its units and datum.
fixed_state fix(const request& r);

// A relative humidity above 1 typed without a percent sign fixes a
// supersaturated state where the pair allows it, which is seldom what was
// meant: the note saying so, or "" for any other request.
std::string rh_above_one_note(const request& r);

// Relative humidity of a supersaturated state (above 1, beyond rounding),
// or 0 for a state that is not.
double supersaturation(const wetgas::state& state);
// The warning for a supersaturated state fixed from r, or "".
std::string supersaturation_sentence(const request& r, const wetgas::state& state);

// The sentence saying why fixing r failed as the library recorded it, in
// the person's words and units.
std::string explain_fix_failure(const request& r, const wetgas::failure_info& why);

// The words for property prop of a fixed state that failed as recorded.
std::string property_failure(const wetgas::failure_info& why, int prop, int units);

// Value of property code prop in the state's units and datum, or the
// sentence saying why it could not be computed.
struct property_value {
    double value = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};
property_value evaluate(const wetgas::state& state, int prop);

// Helpers for sentences: a property's description without its parenthetical
// remark, and a value with its unit.
std::string quantity_words(int prop);
std::string with_unit(int prop, double value, int units, const char* number_format = "{:.6g}");

}  // namespace wetgas_command
