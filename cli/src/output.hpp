// Writing results for people (an aligned table) and for programs (JSON, CSV).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wetgas_command {

struct result_row {
    std::string name;
    std::string description;
    std::optional<double> value;  // empty when it could not be computed
    std::string unit;
    std::string error;  // why there is no value
};

enum class format { table, json, csv };

// The significant digits a number is shown with unless asked otherwise: the
// 15 that a double holds for certain (DBL_DIG). The rounding that unit
// conversions leave in the last bits does not show then: 15 °C is
// 58.99999999999994 °F through the kelvin, and shows as 59. Seventeen
// digits give every bit.
constexpr int shown_digits = 15;

// The zero of the absolute scale under a temperature unit: 273.15 for "°C",
// 459.67 for "°F"; 0 for any other unit.
double absolute_zero_under(const std::string& unit);

// A number as the command shows it: `digits` significant digits, without
// trailing zeros ("0.397080478083347", "1.8e-05"). A temperature (zero:
// the absolute zero under its unit) is converted through its absolute
// scale, so the default digits are those of the absolute temperature:
// 0 °F, which comes back from the rankine as -5.7e-14, shows as 0.
std::string shown_number(double v, int digits = shown_digits, double zero = 0);

// A field quoted for CSV when it holds the delimiter, a quote or a line
// break.
std::string csv_field(const std::string& s, char delimiter = ',');
// Text that a person wrote (a field, a column name, an option's value) as a
// message quotes it: a control character as its escape (\0, \t, \r, \n,
// \x1b), so that a NUL byte does not end the message and the terminal
// shows what the file holds; past `limit` bytes cut off, saying how many
// more there are, so that a field of megabytes gives a message of a line.
std::string shown_text(std::string_view text, std::size_t limit = 80);

// A JSON string literal.
std::string json_string(const std::string& s);

// Columns name, description, value (7 significant digits unless told),
// unit; a row without a value shows "n/a" and its reason.
std::string render_table(const std::vector<result_row>& rows, int digits = 7);
// {"units": ..., "properties": {"TDB": {"value": .., "unit": .., "description": ..}, ..}}
std::string render_json(const std::vector<result_row>& rows, const std::string& units,
                        const std::vector<std::pair<std::string, std::string>>& extra = {},
                        int digits = shown_digits);
// Header name,description,value,unit,error and one line per row.
std::string render_csv(const std::vector<result_row>& rows, int digits = shown_digits);

}  // namespace wetgas_command
