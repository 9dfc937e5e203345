// Writing results for people (an aligned table) and for programs (JSON, CSV).
#pragma once

#include <optional>
#include <string>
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
