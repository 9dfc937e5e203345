/*
 * Turns result rows into one string each as an aligned table, JSON or CSV, and prepares single
 * numbers and texts for output. The three renderers take a row's optional value as the switch
 * between a number and its absence, and send each number through shown_number with the zero that
 * absolute_zero_under finds for the row's unit. Quoting is per format: csv_field and json_string
 * return the finished field, quotes included. Nothing is shared between calls.
 */
#include "output.hpp"

#include <fmt/format.h>

#include <cmath>

namespace wetgas_command {

// The match is exact, on the unit's UTF-8 bytes. The result is an offset to add to a reading; 0
// also tells shown_number to format the value as an ordinary number.
double absolute_zero_under(const std::string& unit) {
    if (unit == "°C") return 273.15;
    if (unit == "°F") return 459.67;
    return 0;
}

std::string shown_number(double v, int digits, double zero) {
    // Another digit count than the default, or a value without an offset, gets plain significant
    // digits of v itself. Infinity and NaN must leave here, since the logarithm below has no
    // usable exponent for them.
    if (zero == 0 || digits != shown_digits || !std::isfinite(v))
        return fmt::format("{:.{}g}", v, digits);
    // The decimals that keep `digits` significant digits of the absolute
    // temperature, rounded once by the formatting, then the zeros after
    // the last digit that counts dropped.
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(v) + zero)));
    // 58.99999999999994 °F: the sum is about 518.67, the exponent 2, so 15 - 1 - 2 = 12 decimals,
    // which round to 59.000000000000.
    std::string s = fmt::format("{:.{}f}", v, std::max(0, digits - 1 - exponent));
    // Without a decimal point the zeros are part of the number: stripping 300 would leave 3.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -5.7e-14 rounds to -0.000000000000 and is stripped to -0.
    if (s == "-0") s = "0";
    return s;
}

std::string csv_field(const std::string& s, char delimiter) {
    // The closing NUL ends the list for find_first_of, which takes a C string.
    const char special[] = {delimiter, '"', '\r', '\n', '\0'};
    if (s.find_first_of(special) == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        // A quote inside is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string shown_text(std::string_view text, std::size_t limit) {
    std::size_t keep = text.size();
    if (keep > limit) {
        // With limit 80 and a two-byte character at bytes 79 and 80, text[80] is a continuation
        // byte, so keep drops to 79 and the whole character goes.
        keep = limit;
        // Not inside a UTF-8 sequence: back to the start of a character.
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    }
    std::string out;
    out.reserve(keep + 16);
    for (const char c : text.substr(0, keep)) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the < 0x20
        // test as control characters.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\0': out += "\\0"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default:
                if (u < 0x20 || u == 0x7F)
                    out += fmt::format("\\x{:02x}", u);
                else
                    out += c;
        }
    }
    if (keep < text.size()) out += fmt::format("… ({} bytes more)", text.size() - keep);
    return out;
}

std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Bytes from 0x80 up are copied as they are, so the result is valid JSON only if s
                // is valid UTF-8.
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<int>(c));
                else
                    out += c;
        }
    }
    return out + "\"";
}

namespace {

// Display width of UTF-8 text: one column per code point.
std::size_t width(const std::string& s) {
    // Continuation bytes (10xxxxxx) are skipped: "°C" has three bytes and counts as 2.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string pad(const std::string& s, std::size_t w, bool right) {
    const std::size_t n = width(s);
    // The sizes are unsigned, so w - n would wrap to a huge count if the text were wider than w.
    const std::string fill(w > n ? w - n : 0, ' ');
    return right ? fill + s : s + fill;
}

}  // namespace

std::string render_table(const std::vector<result_row>& rows, int digits) {
    struct cells {
        std::string name, description, value, unit;
    };
    std::vector<cells> table;
    // The heading is a row like the others, so it counts in the column widths.
    table.push_back({"name", "description", "value", "unit"});
    for (const auto& r : rows) {
        if (r.value)
            table.push_back({r.name, r.description,
                             shown_number(*r.value, digits, absolute_zero_under(r.unit)),
                             r.unit == "1" ? "" : r.unit});
        else
            table.push_back({r.name, r.description, "n/a", "(" + r.error + ")"});
    }
    std::size_t wn = 0, wd = 0, wv = 0;
    for (const auto& c : table) {
        wn = std::max(wn, width(c.name));
        wd = std::max(wd, width(c.description));
        wv = std::max(wv, width(c.value));
    }
    std::string out;
    for (const auto& c : table) {
        std::string line = pad(c.name, wn, false) + "  " + pad(c.description, wd, false) + "  " +
                           pad(c.value, wv, true);
        // The last column is not padded, so a long reason widens no other row, and a row without a
        // unit ends at its value.
        if (!c.unit.empty()) line += "  " + c.unit;
        out += line + "\n";
    }
    return out;
}

std::string render_json(const std::vector<result_row>& rows, const std::string& units,
                        const std::vector<std::pair<std::string, std::string>>& extra,
                        int digits) {
    std::string out = "{\n  \"units\": " + json_string(units) + ",\n";
    // The second of each pair is inserted unquoted and must already be valid JSON.
    for (const auto& [key, raw] : extra) out += "  " + json_string(key) + ": " + raw + ",\n";
    out += "  \"properties\": {";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        out += i ? ",\n    " : "\n    ";
        out += json_string(r.name) + ": {\"value\": ";
        // JSON has no infinity or NaN, so these become null too, but without the "error" member,
        // which depends only on the value being absent.
        out += r.value && std::isfinite(*r.value) ? shown_number(*r.value, digits, absolute_zero_under(r.unit))
                                                    : "null";
        out += ", \"unit\": " + json_string(r.unit) +
               ", \"description\": " + json_string(r.description);
        if (!r.value) out += ", \"error\": " + json_string(r.error);
        out += "}";
    }
    out += "\n  }\n}\n";
    return out;
}

std::string render_csv(const std::vector<result_row>& rows, int digits) {
    std::string out = "name,description,value,unit,error\n";
    for (const auto& r : rows) {
        out += csv_field(r.name) + "," + csv_field(r.description) + ",";
        // A missing value leaves the cell empty, its commas still written, so every line keeps
        // five columns.
        if (r.value) out += shown_number(*r.value, digits, absolute_zero_under(r.unit));
        out += "," + csv_field(r.unit) + "," + csv_field(r.error) + "\n";
    }
    return out;
}

}  // namespace wetgas_command
