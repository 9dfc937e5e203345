// Writing results for people (an aligned table) and for programs (JSON, CSV).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wgcli {

struct result_row {
    std::string name;
    std::string description;
    std::optional<double> value;  // empty when it could not be computed
    std::string unit;
    std::string error;  // why there is no value
};

enum class format { table, json, csv };

// Numbers for programs: the shortest text that reads back as the same double.
std::string exact_number(double v);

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

// Columns name, description, value (7 significant digits), unit; a row
// without a value shows "n/a" and its reason.
std::string render_table(const std::vector<result_row>& rows);
// {"units": ..., "properties": {"TDB": {"value": .., "unit": .., "description": ..}, ..}}
std::string render_json(const std::vector<result_row>& rows, const std::string& units,
                        const std::vector<std::pair<std::string, std::string>>& extra = {});
// Header name,description,value,unit,error and one line per row.
std::string render_csv(const std::vector<result_row>& rows);

}  // namespace wgcli
