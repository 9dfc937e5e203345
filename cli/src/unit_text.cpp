#include "unit_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "wetgas.h"

namespace wetgas_command {

namespace {

using m = measure;

double as_is(double v) { return v; }

// Names are matched after normalise(): the first name of a row is shown.
// A unit of neither system gives its value in the library's internal unit
// of the measure (K, Pa, kJ/kg, kJ/(kg·K), m³/kg, kg/m³; m for a length),
// by its definition; the two systems' own units convert as the library's
// calls do (wetgas_to_internal, wetgas_from_internal).
struct unit_row {
    unit_def def;
    std::vector<const char*> names;  // normalised spellings
};

const std::vector<unit_row>& unit_rows() {
    static const std::vector<unit_row> rows = {
        {{"C", m::temperature, 0, nullptr}, {"c"}},
        {{"F", m::temperature, 1, nullptr}, {"f"}},
        {{"K", m::temperature, -1, as_is}, {"k"}},
        {{"R", m::temperature, -1, [](double r) { return r / 1.8; }}, {"r"}},
        {{"bar", m::pressure, 0, nullptr}, {"bar"}},
        {{"psi", m::pressure, 1, nullptr}, {"psi", "psia"}},
        {{"Pa", m::pressure, -1, as_is}, {"pa"}},
        {{"hPa", m::pressure, -1, [](double v) { return v * 100; }}, {"hpa"}},
        {{"kPa", m::pressure, -1, [](double v) { return v * 1000; }}, {"kpa"}},
        {{"MPa", m::pressure, -1, [](double v) { return v * 1e6; }}, {"mpa"}},
        {{"mbar", m::pressure, -1, [](double v) { return v * 100; }}, {"mbar"}},
        {{"atm", m::pressure, -1, [](double v) { return v * 101325; }}, {"atm"}},
        {{"inHg", m::pressure, -1, [](double v) { return v * 3386.389; }}, {"inhg"}},
        {{"mmHg", m::pressure, -1, [](double v) { return v * 133.322387415; }},
         {"mmhg", "torr"}},
        // A mass ratio is the same number in either system.
        {{"kg/kg", m::humidity_ratio, -1, as_is}, {"kg/kg", "lb/lb"}},
        {{"g/kg", m::humidity_ratio, -1, [](double v) { return v / 1000; }}, {"g/kg"}},
        {{"gr/lb", m::humidity_ratio, -1, [](double v) { return v / 7000; }},
         {"gr/lb", "grains/lb"}},
        {{"%", m::relative_humidity, -1, [](double v) { return v / 100; }}, {"%", "%rh"}},
        {{"kJ/kg", m::enthalpy, 0, nullptr}, {"kj/kg"}},
        {{"Btu/lb", m::enthalpy, 1, nullptr}, {"btu/lb"}},
        {{"J/kg", m::enthalpy, -1, [](double v) { return v / 1000; }}, {"j/kg"}},
        {{"kJ/(kg·K)", m::entropy, 0, nullptr}, {"kj/kgk", "kj/kg/k"}},
        {{"Btu/(lb·°F)", m::entropy, 1, nullptr}, {"btu/lbf", "btu/lb/f", "btu/lbr", "btu/lb/r"}},
        {{"J/(kg·K)", m::entropy, -1, [](double v) { return v / 1000; }}, {"j/kgk", "j/kg/k"}},
        {{"m³/kg", m::volume, 0, nullptr}, {"m3/kg", "m³/kg"}},
        {{"ft³/lb", m::volume, 1, nullptr}, {"ft3/lb", "ft³/lb"}},
        {{"kg/m³", m::density, 0, nullptr}, {"kg/m3", "kg/m³"}},
        {{"lb/ft³", m::density, 1, nullptr}, {"lb/ft3", "lb/ft³"}},
        {{"g/m³", m::density, -1, [](double v) { return v / 1000; }}, {"g/m3", "g/m³"}},
        // Lengths (altitudes) are the command's own: the foot is 0.3048 m.
        {{"m", m::length, 0, nullptr}, {"m"}},
        {{"ft", m::length, 1, nullptr}, {"ft"}},
        {{"km", m::length, -1, [](double v) { return v * 1000; }}, {"km"}},
    };
    return rows;
}

// The property whose quantity a measure is, for the library's
// conversions; -1 for a measure it does not convert.
int property_of(measure x) {
    switch (x) {
        case m::temperature: return WETGAS_PROP_TDB;
        case m::pressure: return WETGAS_PROP_P;
        case m::enthalpy: return WETGAS_PROP_HM;
        case m::entropy: return WETGAS_PROP_SM;
        case m::volume: return WETGAS_PROP_VM;
        case m::density: return WETGAS_PROP_AH;
        case m::humidity_ratio:
        case m::relative_humidity:
        case m::length: break;
    }
    return -1;
}

// A value in the internal unit of measure x in unit system `system`, and
// back, as the library's calls convert; NaN where the library refuses it
// (not finite, or too large for the unit).
double internal_of(measure x, int system, double v) {
    if (x == m::length) return system ? v * 0.3048 : v;
    const int prop = property_of(x);
    double out = std::numeric_limits<double>::quiet_NaN();
    if (prop < 0) return v;
    if (wetgas_to_internal(prop, system, v, &out) != WETGAS_OK)
        return std::numeric_limits<double>::quiet_NaN();
    return out;
}
double system_value(measure x, int system, double internal) {
    if (x == m::length) return system ? internal / 0.3048 : internal;
    const int prop = property_of(x);
    double out = std::numeric_limits<double>::quiet_NaN();
    if (prop < 0) return internal;
    if (wetgas_from_internal(prop, system, internal, &out) != WETGAS_OK)
        return std::numeric_limits<double>::quiet_NaN();
    return out;
}

// "°C" -> "c", "degF" -> "f", "kJ/(kg·K)" -> "kj/kgk", " % " -> "%".
std::string normalise(std::string_view text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c) || c == '(' || c == ')' || c == '[' || c == ']' || c == '*' ||
            c == '.')
            continue;
        // U+00B0 degree sign and U+00B7 middle dot, in UTF-8.
        if (c == 0xC2 && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) == 0xB0 ||
             static_cast<unsigned char>(text[i + 1]) == 0xB7)) {
            // Steps over the second byte of the two-byte character; the loop's own increment then
            // moves past it.
            ++i;
            continue;
        }
        s += static_cast<char>(std::tolower(c));
    }
    // "degC", "deg C", "deg.F"
    if (s.rfind("deg", 0) == 0 && s.size() == 4) s.erase(0, 3);
    return s;
}

}  // namespace

measure measure_of(int property) {
    switch (property) {
        case WETGAS_PROP_RH:
        case WETGAS_PROP_RHW: return m::relative_humidity;
        case WETGAS_PROP_W: return m::humidity_ratio;
        case WETGAS_PROP_HM: return m::enthalpy;
        case WETGAS_PROP_SM: return m::entropy;
        case WETGAS_PROP_VM: return m::volume;
        case WETGAS_PROP_P:
        case WETGAS_PROP_PW: return m::pressure;
        case WETGAS_PROP_AH: return m::density;
        default: return m::temperature;
    }
}

// The search stays within one measure, so "kPa" given for an enthalpy yields null although the
// table has that unit. Text that normalises to nothing also yields null.
const unit_def* find_unit(measure x, std::string_view text) {
    const std::string n = normalise(text);
    if (n.empty()) return nullptr;
    for (const auto& row : unit_rows()) {
        if (row.def.of != x) continue;
        for (const char* name : row.names)
            if (n == name) return &row.def;
    }
    return nullptr;
}

std::string unit_names(measure x) {
    std::string out;
    for (const auto& row : unit_rows())
        if (row.def.of == x) out += (out.empty() ? "" : ", ") + std::string(row.def.name);
    return out;
}

double in_units(const unit_def* u, measure x, double number, int units) {
    const int system = units ? 1 : 0;
    if (!u || u->system == system) return number;
    const double internal = u->system >= 0 ? internal_of(x, u->system, number) : u->to_internal(number);
    return system_value(x, system, internal);
}

std::optional<number_text> split_number(std::string_view text, bool decimal_comma) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // A decimal comma becomes a point in a copy; the unit, after the
    // number, is at the same place in the text.
    char copy[64];
    std::string_view digits = text;
    // A text that already has a point is left alone, since its comma cannot be the decimal sign.
    if (decimal_comma && text.size() < sizeof copy && text.find(',') != std::string_view::npos &&
        text.find('.') == std::string_view::npos) {
        std::memcpy(copy, text.data(), text.size());
        std::replace(copy, copy + text.size(), ',', '.');
        digits = std::string_view(copy, text.size());
    }
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
    // Words are units, not numbers: "inf" and "nan" are refused below, and
    // a leading letter is no number at all.
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' ||
                           *first == '.'))
        return std::nullopt;
    number_text out;
    const auto [ptr, ec] = std::from_chars(first, last, out.value);
    // Overflow such as "1e400" fails through ec; "-inf" gets past the first-character test and is
    // stopped by isfinite.
    if (ec != std::errc() || !std::isfinite(out.value)) return std::nullopt;
    // The offset counts from digits.data(), so a skipped plus sign is included. It is applied to
    // text, not to copy, because the returned view must outlive this function's buffer; the
    // caller's text must in turn outlive the result.
    std::string_view rest = text.substr(static_cast<std::size_t>(ptr - digits.data()));
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    out.unit = rest;
    return out;
}

std::string closest(const std::string& name, const std::vector<std::string>& candidates) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // Within two edits the lengths differ by two at most: a name longer than
    // every candidate by more (a whole line read as one column name, say)
    // is compared with none, and each comparison costs a few short rows.
    constexpr std::size_t most_edits = 2;
    std::size_t longest = 0;
    for (const auto& cand : candidates) longest = std::max(longest, cand.size());
    if (name.size() > longest + most_edits) return {};
    const std::string a = lower(name);
    std::string best;
    std::size_t best_d = most_edits + 1;
    for (const auto& cand : candidates) {
        if (cand.size() > a.size() + most_edits || a.size() > cand.size() + most_edits) continue;
        const std::string b = lower(cand);
        // Edit distance with adjacent transpositions.
        std::vector<std::vector<std::size_t>> d(a.size() + 1,
                                                std::vector<std::size_t>(b.size() + 1));
        for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i)
            for (std::size_t j = 1; j <= b.size(); ++j) {
                const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        const std::size_t dist = d[a.size()][b.size()];
        if (dist < best_d && 2 * dist < a.size()) {
            best_d = dist;
            best = cand;
        }
    }
    return best;
}

}  // namespace wetgas_command
