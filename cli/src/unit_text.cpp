#include "unit_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "wetgas.h"

namespace wgcli {

namespace {

using m = measure;

// The IP system's units in SI ones, by their definitions: the pound
// 0.45359237 kg, the foot 0.3048 m, the standard gravity 9.80665 m/s², the
// international table Btu 1055.05585262 J (2.326 kJ/kg per Btu/lb; 4.1868
// kJ/(kg·K) per Btu/(lb·°F)).
constexpr double pa_per_psi = 0.45359237 * 9.80665 / (0.0254 * 0.0254);
constexpr double kj_per_kg_per_btu_per_lb = 2.326;
constexpr double kj_per_kg_k_per_btu_per_lb_f = 4.1868;
constexpr double m3_per_kg_per_ft3_per_lb = 0.3048 * 0.3048 * 0.3048 / 0.45359237;
constexpr double m_per_ft = 0.3048;

double as_is(double v) { return v; }

// Names are matched after normalise(): the first name of a row is shown.
struct unit_row {
    unit_def def;
    std::vector<const char*> names;  // normalised spellings
};

const std::vector<unit_row>& unit_rows() {
    static const std::vector<unit_row> rows = {
        {{"C", m::temperature, 0, as_is}, {"c"}},
        {{"F", m::temperature, 1, [](double f) { return (f - 32) / 1.8; }}, {"f"}},
        {{"K", m::temperature, -1, [](double k) { return k - 273.15; }}, {"k"}},
        {{"R", m::temperature, -1, [](double r) { return r / 1.8 - 273.15; }}, {"r"}},
        {{"bar", m::pressure, 0, as_is}, {"bar"}},
        {{"psi", m::pressure, 1, [](double v) { return v * pa_per_psi / 1e5; }}, {"psi", "psia"}},
        {{"Pa", m::pressure, -1, [](double v) { return v / 1e5; }}, {"pa"}},
        {{"hPa", m::pressure, -1, [](double v) { return v / 1e3; }}, {"hpa"}},
        {{"kPa", m::pressure, -1, [](double v) { return v / 100; }}, {"kpa"}},
        {{"MPa", m::pressure, -1, [](double v) { return v * 10; }}, {"mpa"}},
        {{"mbar", m::pressure, -1, [](double v) { return v / 1e3; }}, {"mbar"}},
        {{"atm", m::pressure, -1, [](double v) { return v * 1.01325; }}, {"atm"}},
        {{"inHg", m::pressure, -1, [](double v) { return v * 3386.389 / 1e5; }}, {"inhg"}},
        {{"mmHg", m::pressure, -1, [](double v) { return v * 133.322387415 / 1e5; }},
         {"mmhg", "torr"}},
        // A mass ratio is the same number in either system.
        {{"kg/kg", m::humidity_ratio, -1, as_is}, {"kg/kg", "lb/lb"}},
        {{"g/kg", m::humidity_ratio, -1, [](double v) { return v / 1000; }}, {"g/kg"}},
        {{"gr/lb", m::humidity_ratio, -1, [](double v) { return v / 7000; }},
         {"gr/lb", "grains/lb"}},
        {{"%", m::relative_humidity, -1, [](double v) { return v / 100; }}, {"%", "%rh"}},
        {{"kJ/kg", m::enthalpy, 0, as_is}, {"kj/kg"}},
        {{"Btu/lb", m::enthalpy, 1, [](double v) { return v * kj_per_kg_per_btu_per_lb; }},
         {"btu/lb"}},
        {{"J/kg", m::enthalpy, -1, [](double v) { return v / 1000; }}, {"j/kg"}},
        {{"kJ/(kg·K)", m::entropy, 0, as_is}, {"kj/kgk", "kj/kg/k"}},
        {{"Btu/(lb·°F)", m::entropy, 1, [](double v) { return v * kj_per_kg_k_per_btu_per_lb_f; }},
         {"btu/lbf", "btu/lb/f", "btu/lbr", "btu/lb/r"}},
        {{"J/(kg·K)", m::entropy, -1, [](double v) { return v / 1000; }}, {"j/kgk", "j/kg/k"}},
        {{"m³/kg", m::volume, 0, as_is}, {"m3/kg", "m³/kg"}},
        {{"ft³/lb", m::volume, 1, [](double v) { return v * m3_per_kg_per_ft3_per_lb; }},
         {"ft3/lb", "ft³/lb"}},
        {{"kg/m³", m::density, 0, as_is}, {"kg/m3", "kg/m³"}},
        {{"lb/ft³", m::density, 1, [](double v) { return v / m3_per_kg_per_ft3_per_lb; }},
         {"lb/ft3", "lb/ft³"}},
        {{"g/m³", m::density, -1, [](double v) { return v / 1000; }}, {"g/m3", "g/m³"}},
        {{"m", m::length, 0, as_is}, {"m"}},
        {{"ft", m::length, 1, [](double v) { return v * m_per_ft; }}, {"ft"}},
        {{"km", m::length, -1, [](double v) { return v * 1000; }}, {"km"}},
    };
    return rows;
}

// The unit of unit system `system` for measure x, if it has one of its own.
const unit_def* system_unit(measure x, int system) {
    for (const auto& row : unit_rows())
        if (row.def.of == x && row.def.system == system) return &row.def;
    return nullptr;
}

// The value in the SI unit of measure x in the IP one.
double si_to_ip(measure x, double v) {
    switch (x) {
        case m::temperature: return v * 1.8 + 32;
        case m::pressure: return v * 1e5 / pa_per_psi;
        case m::enthalpy: return v / kj_per_kg_per_btu_per_lb;
        case m::entropy: return v / kj_per_kg_k_per_btu_per_lb_f;
        case m::volume: return v / m3_per_kg_per_ft3_per_lb;
        case m::density: return v * m3_per_kg_per_ft3_per_lb;
        case m::length: return v / m_per_ft;
        case m::humidity_ratio:
        case m::relative_humidity: break;
    }
    return v;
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
    const double si = u->to_si(number);
    return system == 0 ? si : si_to_ip(x, si);
}

double to_si(measure x, double value, int units) {
    if (!units) return value;
    const unit_def* ip = system_unit(x, 1);
    return ip ? ip->to_si(value) : value;
}

std::optional<number_text> split_number(std::string_view text, bool decimal_comma) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // A decimal comma becomes a point in a copy; the unit, after the
    // number, is at the same place in the text.
    char copy[64];
    std::string_view digits = text;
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
    if (ec != std::errc() || !std::isfinite(out.value)) return std::nullopt;
    std::string_view rest = text.substr(static_cast<std::size_t>(ptr - digits.data()));
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    out.unit = rest;
    return out;
}

std::string pressure_unit_hint(double number, int units, bool out_of_range) {
    // Usual air pressures: 30 to 110 kPa, high mountains to below sea
    // level; a value the range accepts is questioned only when it reads as
    // a pressure near sea level (80 to 110 kPa) in the other unit.
    const double lo = out_of_range ? 30000 : 80000, hi = 110000;
    const double pa_in_use = to_si(measure::pressure, number, units) * 1e5;
    if (pa_in_use >= 30000 && pa_in_use <= hi) return {};
    std::vector<std::pair<const char*, double>> others = {{"kPa", 1000}, {"hPa", 100}, {"Pa", 1}};
    if (out_of_range) others.push_back(units ? std::pair("bar", 1e5) : std::pair("psi", 6894.757));
    for (const auto& [name, pa] : others)
        if (number * pa >= lo && number * pa <= hi)
            return fmt::format(" ({0:g} looks like {1}: write {0:g}{1})", number, name);
    return {};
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

}  // namespace wgcli
