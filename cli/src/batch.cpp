#include "batch.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "output.hpp"

namespace wetgas_command {

record_shape split_csv(std::string_view record, std::vector<std::string>& fields,
                       char delimiter) {
    fields.clear();
    std::string field;
    bool quoted = false, field_start = true, closed = false;  // closed: after a closing quote
    record_shape shape = record_shape::whole;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < record.size() && record[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    closed = true;
                }
            } else {
                field += c;
            }
        } else if (c == delimiter) {
            fields.push_back(std::move(field));
            field.clear();
            field_start = true;
            closed = false;
        } else if (closed) {
            // Only blanks may stand between a closing quote and the
            // delimiter; anything else was never part of the quoted value.
            if (c != ' ' && c != '\t') {
                shape = record_shape::text_after_quote;
                field += c;
            }
        } else if (c == '"' && field_start) {
            quoted = true;
            field_start = false;
        } else {
            field += c;
            field_start = false;
        }
    }
    fields.push_back(std::move(field));
    return quoted ? record_shape::open_quote : shape;
}

std::size_t record_scanner::scan(std::string_view text, std::size_t from) {
    const char* const data = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    while (i < n) {
        if (quoted_) {
            // Inside quotes only a quote matters.
            const void* q = std::memchr(data + i, '"', n - i);
            if (!q) return std::string_view::npos;
            i = static_cast<std::size_t>(static_cast<const char*>(q) - data) + 1;
            quoted_ = false;
            after_quote_ = true;
            continue;
        }
        if (after_quote_) {
            after_quote_ = false;
            if (data[i] == '"') {  // a doubled quote: the field goes on quoted
                quoted_ = true;
                ++i;
                continue;
            }
        }
        // Up to the line end, or to a quote before it, at the speed of memchr.
        const void* e = std::memchr(data + i, line_end_, n - i);
        const std::size_t stop =
            e ? static_cast<std::size_t>(static_cast<const char*>(e) - data) : n;
        const void* q = std::memchr(data + i, '"', stop - i);
        if (!q) {
            if (stop > i) field_start_ = data[stop - 1] == delimiter_;
            if (e) return stop;
            return std::string_view::npos;
        }
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(q) - data);
        if (at > i) field_start_ = data[at - 1] == delimiter_;
        // A quote opens a field only at its start; elsewhere it is a character.
        if (field_start_) quoted_ = true;
        field_start_ = false;
        i = at + 1;
    }
    return std::string_view::npos;
}

char detect_delimiter(std::string_view header) {
    // Counted outside quotes; on a tie a tab wins over a semicolon over a
    // comma (a name may hold a comma, seldom a tab).
    std::size_t tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false;
    for (const char c : header) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\t') ++tabs;
        if (c == ';') ++semicolons;
        if (c == ',') ++commas;
    }
    if (tabs && tabs >= semicolons && tabs >= commas) return '\t';
    if (semicolons && semicolons >= commas) return ';';
    return ',';
}

void line_list::add(std::uintmax_t line) {
    ++count;
    if (first.size() < kept) first.push_back(line);
}

void line_list::add(const line_list& later) {
    count += later.count;
    for (const auto line : later.first)
        if (first.size() < kept) first.push_back(line);
}

namespace {

void add(batch_summary& to, const batch_summary& later) {
    to.rows += later.rows;
    to.failed += later.failed;
    to.blank += later.blank;
    to.supersaturated.add(later.supersaturated);
    to.rh_max = std::max(to.rh_max, later.rh_max);
    to.rh_over_ice.add(later.rh_over_ice);
    to.frost_points.add(later.frost_points);
}

// "line 4", "lines 2, 5 and 9", "lines 2, 3, 4, 5, 6 and 40 more".
std::string lines_words(const line_list& lines) {
    std::string out = lines.count == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.first.size(); ++i) {
        if (i) out += i + 1 == lines.first.size() && lines.count == lines.first.size() ? " and " : ", ";
        out += std::to_string(lines.first[i]);
    }
    if (lines.count > lines.first.size())
        out += fmt::format(" and {} more", lines.count - lines.first.size());
    return out;
}

// "1 of 3 lines is", "2 of 3 lines are".
std::string how_many(std::uintmax_t k, std::uintmax_t of, const char* one, const char* many) {
    return fmt::format("{} of {} line{} {}", k, of, of == 1 ? "" : "s", k == 1 ? one : many);
}

std::string lower_trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string out = s.substr(b, e - b);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// What the header says: which columns hold the two inputs of which pair, and
// the pressure, and in which units.
struct column {
    std::string name;  // as the header has it
    std::size_t index = 0;
    measure of = measure::temperature;
    const unit_def* unit = nullptr;  // null: the unit system's
};

struct layout {
    std::size_t columns = 0;
    char delimiter = ',';
    bool decimal_comma = false;  // "25,5" is a number in files not delimited by commas
    column a, b;                 // in pair order
    std::size_t a_quantity = 0, b_quantity = 0;  // indexes into input_quantities()
    std::optional<column> p;
    std::optional<column> z;  // an altitude, whose standard atmosphere gives the pressure
    bool comma_out = false;   // numbers written with a decimal comma
    // The relative humidity (over ice below the triple point) is an input;
    // the dew point is input a (1) or b (2), or none (0).
    bool rh_input = false;
    int tdew_input = 0;
    int pair = 0;
    // What the library is asked for each line: the properties asked for,
    // then the dry bulb (which fails only when the state does) and the
    // relative humidity (for supersaturated states) where they are not
    // among them; where each of the two is.
    std::vector<int> asked;
    std::size_t properties = 0, probe_tdb = 0, probe_rh = 0;
    std::vector<double> zeros;  // of each property asked: absolute_zero_under() its unit
};

// A column name with its unit: "tdb", "tdb:F", "tdb [°F]", "tdb (C)", "rh%".
struct column_name {
    std::string name, unit;
};

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

column_name split_column_name(const std::string& text) {
    const std::string t = trimmed(text);
    for (const auto& [open, close] : {std::pair('(', ')'), std::pair('[', ']')}) {
        const auto at = t.find(open);
        if (at != std::string::npos && at > 0 && t.back() == close)
            return {trimmed(t.substr(0, at)), trimmed(t.substr(at + 1, t.size() - at - 2))};
    }
    const auto colon = t.find(':');
    if (colon != std::string::npos) return {trimmed(t.substr(0, colon)), trimmed(t.substr(colon + 1))};
    if (t.size() > 1 && t.back() == '%') return {trimmed(t.substr(0, t.size() - 1)), "%"};
    return {t, ""};
}

// Column names for a message, each as shown_text() shows it: a header of
// thousands of columns is listed by its first few.
std::string listed(const std::vector<std::string>& names, std::size_t most = 12) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < most; ++i)
        out += (i ? ", " : "") + shown_text(names[i], 40);
    if (names.size() > most) out += fmt::format(" and {} more", names.size() - most);
    return out;
}

// The names a header may give the inputs and the pressure, for suggestions.
std::vector<std::string> column_names() {
    std::vector<std::string> names;
    for (const auto& q : input_quantities()) {
        names.push_back(q.option);
        if (!q.alias.empty()) names.push_back(q.alias);
    }
    names.push_back("p");
    names.push_back("pressure");
    names.push_back("altitude");
    return names;
}

bool is_pressure_name(const std::string& n) { return n == "p" || n == "pressure"; }
bool is_altitude_name(const std::string& n) { return n == "altitude" || n == "z"; }

layout read_header(const std::vector<std::string>& names, const batch_options& o, char delimiter) {
    layout l;
    l.columns = names.size();
    l.delimiter = delimiter;
    l.decimal_comma = delimiter != ',';
    // Columns renamed by --map, found by their whole text or their name.
    std::vector<column_name> specs;
    std::vector<bool> mapped(o.map.size(), false);
    for (const auto& n : names) {
        column_name spec = split_column_name(n);
        for (std::size_t k = 0; k < o.map.size(); ++k) {
            const std::string key = lower_trimmed(o.map[k].first);
            if (key == lower_trimmed(n) || key == lower_trimmed(spec.name)) {
                column_name to = split_column_name(o.map[k].second);
                if (to.unit.empty()) to.unit = spec.unit;
                spec = to;
                mapped[k] = true;
                break;
            }
        }
        specs.push_back(spec);
    }
    for (std::size_t k = 0; k < o.map.size(); ++k)
        if (!mapped[k]) {
            std::vector<std::string> have;
            for (const auto& n : names) have.push_back(trimmed(n));
            const std::string near = closest(o.map[k].first, have);
            throw input_error(fmt::format(
                "--map names the column '{}', which the header does not have{}; its columns are {}",
                shown_text(o.map[k].first),
                near.empty() ? "" : fmt::format(" (did you mean '{}'?)", shown_text(near)),
                listed(have)));
        }
    // A column named with its datum, as the output names its enthalpies
    // and entropies ("HM (ASHRAE datum)"), is read in that datum only.
    for (std::size_t c = 0; c < specs.size(); ++c) {
        const std::string unit = lower_trimmed(specs[c].unit);
        std::optional<datum> named;
        for (const datum d : {datum::library, datum::ashrae})
            if (unit == lower_trimmed(datum_words(d))) named = d;
        if (!named) continue;
        specs[c].unit.clear();
        const auto q = find_input(specs[c].name);
        if (!q || !wetgas::moves_with_datum(
                      static_cast<wetgas::property>(input_quantities()[*q].property)))
            continue;  // not an input, or one that no datum moves: copied through
        if (*named != o.datum)
            throw input_error(fmt::format(
                "column {} ('{}') is in the {}, and the run in the {}: give --datum {}", c + 1,
                shown_text(trimmed(names[c])), datum_words(*named), datum_words(o.datum),
                datum_name(*named)));
    }
    auto unit_of_column = [&](std::size_t c, measure m) -> const unit_def* {
        if (specs[c].unit.empty()) return nullptr;
        const unit_def* u = find_unit(m, specs[c].unit);
        if (!u)
            throw input_error(
                fmt::format("column {} ('{}'): '{}' is not a unit of {}; its units are {}", c + 1,
                            shown_text(trimmed(names[c])), shown_text(specs[c].unit),
                            m == measure::pressure ? "the pressure" : "this quantity",
                            unit_names(m)));
        return u;
    };
    std::vector<std::pair<std::size_t, std::size_t>> inputs;  // column, quantity
    std::vector<std::string> input_names, others;
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string n = lower_trimmed(specs[c].name);
        if (is_pressure_name(n) || is_altitude_name(n)) {
            std::optional<column>& at = is_pressure_name(n) ? l.p : l.z;
            if (at)
                throw input_error(fmt::format("the header names the {} twice, in columns {} and {}",
                                              &at == &l.p ? "pressure" : "altitude",
                                              at->index + 1, c + 1));
            at = column{trimmed(names[c]), c, &at == &l.p ? measure::pressure : measure::length,
                        unit_of_column(c, &at == &l.p ? measure::pressure : measure::length)};
        } else if (const auto q = find_input(n)) {
            for (const auto& [col, other] : inputs)
                if (other == *q)
                    throw input_error(
                        fmt::format("columns {} and {} both give {}", col + 1, c + 1,
                                    quantity_words(input_quantities()[*q].property)));
            inputs.emplace_back(c, *q);
            input_names.push_back(trimmed(names[c]));
        } else {
            others.push_back(trimmed(names[c]));
        }
    }
    std::string inputs_list;
    for (const auto& q : input_quantities())
        inputs_list += (inputs_list.empty() ? "" : ", ") + q.option;
    if (inputs.size() != 2) {
        // Names that are nearly an input's, then how to name the others.
        std::string advice;
        if (inputs.size() < 2) {
            std::vector<std::string> guesses;
            for (const auto& n : others) {
                const std::string near = closest(split_column_name(n).name, column_names());
                if (!near.empty())
                    guesses.push_back(fmt::format("'{}' for '{}'", near, shown_text(n, 40)));
                if (guesses.size() == 4) break;  // a few are advice; more are noise
            }
            if (!guesses.empty())
                advice = fmt::format("; did you mean {}?", fmt::join(guesses, ", "));
            if (!others.empty())
                advice += fmt::format(
                    "{} of other names are inputs with --map, e.g. --map '{}=tdb' (a "
                    "unit may follow the name: rh%, p:hPa, tdb:F)",
                    guesses.empty() ? "; columns" : " Columns", shown_text(others.front(), 40));
        }
        throw input_error(fmt::format(
            "the header names {} input quantities{}{}; a state takes two of {} (and optionally p, "
            "the pressure, or altitude){}",
            inputs.size(), inputs.empty() ? "" : " (",
            inputs.empty() ? std::string() : fmt::format("{})", listed(input_names)),
            inputs_list, advice));
    }
    if (l.p && l.z)
        throw input_error(fmt::format(
            "the header names the pressure (column {}) and the altitude (column {}); a line "
            "takes one of them",
            l.p->index + 1, l.z->index + 1));
    if ((l.p || l.z) && o.pressure_given)
        throw input_error(fmt::format(
            "each line takes its {} from column {} ('{}'), and --p or --altitude would go "
            "unused: leave the option out",
            l.p ? "pressure" : "altitude", (l.p ? l.p : l.z)->index + 1,
            shown_text(trimmed(names[(l.p ? l.p : l.z)->index]), 40)));
    // The pair follows from the two quantities; make_request knows the order.
    given_value first, second;
    first.quantity = inputs[0].second;
    second.quantity = inputs[1].second;
    const request r = make_request(first, second, pressure_input{}, o.units);
    l.pair = r.pair;
    const bool direct = r.a.quantity == inputs[0].second;
    const std::size_t a_col = direct ? inputs[0].first : inputs[1].first;
    const std::size_t b_col = direct ? inputs[1].first : inputs[0].first;
    l.a_quantity = r.a.quantity;
    l.b_quantity = r.b.quantity;
    const int a_prop = input_quantities()[l.a_quantity].property;
    const int b_prop = input_quantities()[l.b_quantity].property;
    l.rh_input = a_prop == WETGAS_PROP_RH || b_prop == WETGAS_PROP_RH;
    l.tdew_input = a_prop == WETGAS_PROP_TDEW ? 1 : b_prop == WETGAS_PROP_TDEW ? 2 : 0;
    const auto [pa, pb] = wetgas::inputs(static_cast<wetgas::pair>(l.pair));
    l.a = column{trimmed(names[a_col]), a_col, measure_of(static_cast<int>(pa)), nullptr};
    l.a.unit = unit_of_column(a_col, l.a.of);
    l.b = column{trimmed(names[b_col]), b_col, measure_of(static_cast<int>(pb)), nullptr};
    l.b.unit = unit_of_column(b_col, l.b.of);
    l.asked = o.properties;
    l.properties = l.asked.size();
    const auto probe = [&](int prop) {
        const auto at = std::find(l.asked.begin(), l.asked.end(), prop);
        if (at != l.asked.end()) return static_cast<std::size_t>(at - l.asked.begin());
        l.asked.push_back(prop);
        return l.asked.size() - 1;
    };
    l.probe_tdb = probe(WETGAS_PROP_TDB);
    l.probe_rh = probe(WETGAS_PROP_RH);
    for (const int prop : l.asked) l.zeros.push_back(absolute_zero_under(unit_of(prop, o.units)));
    return l;
}

// Work and output of one thread over a block of lines.
struct worker {
    std::string out;
    std::vector<std::string> fields;
    std::vector<std::string_view> views;
    batch_summary sum;  // of the block
    // The lines of the block whose fields are numbers, for one batch call.
    enum class kind : char { blank, ragged, not_numbers, state };
    std::vector<kind> kinds;
    std::vector<double> a, b, p, values;
    std::vector<int> codes;
};

// A number as shown_number() shows it; zero: the absolute zero under its
// unit, for a temperature.
void append_number(std::string& out, double v, int digits, double zero) {
    if (zero != 0 && digits == shown_digits) {
        out += shown_number(v, digits, zero);
        return;
    }
    // Through a buffer of its own: formatting straight into the string
    // grows it once per number.
    char buf[64];
    const char* end = fmt::format_to(buf, FMT_COMPILE("{:.{}g}"), v, digits);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

// A number as a batch field holds it, with its unit or the column's, in the
// units of `units`. Empty when the field is not a finite number or its unit
// is not one of the column's measure.
std::optional<double> field_value(std::string_view f, const column& c, int units,
                                  bool decimal_comma) {
    const auto n = split_number(f, decimal_comma);
    if (!n) return std::nullopt;
    const unit_def* u = c.unit;
    if (!n->unit.empty()) {
        u = find_unit(c.of, n->unit);
        if (!u) return std::nullopt;
    }
    return in_units(u, c.of, n->value, units);
}

// The request of a line, for the sentence of a failure; throws
// input_error naming a field that is not a number.
request line_request(const std::vector<std::string_view>& fields, const layout& l,
                     const batch_options& o) {
    given_value a = parse_given(l.a_quantity, std::string(fields[l.a.index]), l.a.unit,
                                l.decimal_comma);
    given_value b =
        parse_given(l.b_quantity, std::string(fields[l.b.index]), l.b.unit, l.decimal_comma);
    a.column = l.a.name;
    b.column = l.b.name;
    pressure_input p = o.pressure;
    if (l.p || l.z) {
        const column& c = l.p ? *l.p : *l.z;
        const char* what = l.p ? "pressure" : "altitude";
        const std::string text(fields[c.index]);
        const auto v = field_value(text, c, o.units, l.decimal_comma);
        if (!v) {
            const auto n = split_number(text, l.decimal_comma);
            if (n && !n->unit.empty())
                throw input_error(fmt::format("{}: '{}' has the unit '{}', which is not one of {}",
                                              what, shown_text(text), shown_text(n->unit),
                                              unit_names(c.of)));
            throw input_error(fmt::format("{}: '{}' is not a number", what, shown_text(text)));
        }
        p.value = *v;
        p.altitude.reset();
        if (l.z) {
            p.altitude = *v;
            if (wetgas_pz(*v, o.units, &p.value) != WETGAS_OK)
                throw input_error(fmt::format("altitude {:g} {} is outside {}", *v,
                                              o.units ? "ft" : "m",
                                              altitude_range_words(o.units)));
        }
    }
    request r = make_request(a, b, p, o.units);
    r.datum = o.datum;
    return r;
}

// A pressure field outside the range that reads as an air pressure in
// another unit: the hint saying so, or "".
std::string pressure_field_hint(std::string_view field, const layout& l, int units) {
    if (!l.p || l.p->unit) return {};
    const auto n = split_number(field, l.decimal_comma);
    if (!n || !n->unit.empty()) return {};
    const wetgas::range range =
        wetgas::input_range(wetgas::property::p, units ? wetgas::units::ip : wetgas::units::si);
    if (n->value >= range.lower && n->value <= range.upper) return {};
    return unit_hint(WETGAS_PROP_P, units, n->value, range.lower, range.upper,
                     std::string(n->unit.empty() ? trimmed(std::string(field)) : ""));
}

// A line without its CR, and whether it holds anything.
std::string_view without_cr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}
bool is_blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The fields of a line as views into it (a line with quotes is unquoted
// into w.fields first), and the record's shape.
record_shape split_line(std::string_view line, char delim, worker& w) {
    auto& views = w.views;
    views.clear();
    if (line.find('"') != std::string_view::npos) {
        const record_shape shape = split_csv(line, w.fields, delim);
        for (const auto& f : w.fields) views.emplace_back(f);
        return shape;
    }
    for (std::size_t start = 0;;) {
        const std::size_t at = line.find(delim, start);
        if (at == std::string_view::npos) {
            views.push_back(line.substr(start));
            return record_shape::whole;
        }
        views.push_back(line.substr(start, at - start));
        start = at + 1;
    }
}

// The state of a line, for a sentence about it: fixed again, through the
// library, which records why it fails.
wetgas::state state_of(const layout& l, const batch_options& o, double a, double b, double p) {
    wetgas::failure_info ignored;
    auto s = wetgas::state::make(static_cast<wetgas::pair>(l.pair), a, b, p,
                                 o.units ? wetgas::units::ip : wetgas::units::si, o.datum,
                                 &ignored);
    return s ? *s : wetgas::state(static_cast<wetgas::pair>(l.pair), a, b, p,
                                  o.units ? wetgas::units::ip : wetgas::units::si, o.datum);
}

// First the fields of every line of the block are read, and the lines whose
// fields are numbers go to the library in one batch call (each state fixed
// once for every property asked); then each line is written, with its
// message when it has one. The sentences come from the failures the library
// records for a line that is asked again on its own.
void process_block(std::string_view text, const std::vector<std::size_t>& ends,
                   std::uintmax_t first_line, const layout& l, const batch_options& o,
                   worker& w) {
    const char delim = l.delimiter;
    w.kinds.clear();
    w.a.clear();
    w.b.clear();
    w.p.clear();
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        const std::string_view line = without_cr(text.substr(start, end - start));
        start = end + 1;
        if (is_blank(line)) {
            w.kinds.push_back(worker::kind::blank);
            continue;
        }
        if (split_line(line, delim, w) != record_shape::whole || w.views.size() != l.columns) {
            w.kinds.push_back(worker::kind::ragged);
            continue;
        }
        const auto a = field_value(w.views[l.a.index], l.a, o.units, l.decimal_comma);
        const auto b = field_value(w.views[l.b.index], l.b, o.units, l.decimal_comma);
        std::optional<double> p = o.pressure.value;
        if (l.p) p = field_value(w.views[l.p->index], *l.p, o.units, l.decimal_comma);
        // An altitude outside the standard atmosphere's range gives no
        // pressure: the line's message says so.
        if (l.z) {
            const auto z = field_value(w.views[l.z->index], *l.z, o.units, l.decimal_comma);
            if (!z || wetgas_pz(*z, o.units, &*p) != WETGAS_OK) p.reset();
        }
        if (!(a && b && p)) {
            w.kinds.push_back(worker::kind::not_numbers);
            continue;
        }
        w.kinds.push_back(worker::kind::state);
        w.a.push_back(*a);
        w.b.push_back(*b);
        w.p.push_back(*p);
    }
    const std::size_t n = w.a.size(), m = l.asked.size();
    w.values.assign(n * m, 0.0);
    w.codes.assign(n * m, WETGAS_OK);
    if (n > 0 && wetgas_eval_batch_datum(l.pair, n, w.a.data(), w.b.data(), w.p.data(), m,
                                         l.asked.data(), o.units, static_cast<int>(o.datum), 1,
                                         w.values.data(), w.codes.data()) != WETGAS_OK)
        throw std::logic_error("the batch call refused a block");  // a fault: no sentence

    start = 0;
    std::size_t row = 0;  // of the lines given to the library
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::string_view line = without_cr(text.substr(start, ends[i] - start));
        start = ends[i] + 1;
        const worker::kind kind = w.kinds[i];
        const std::uintmax_t line_number = first_line + i;
        if (kind == worker::kind::blank) {
            ++w.sum.blank;
            continue;
        }
        ++w.sum.rows;
        const record_shape shape = split_line(line, delim, w);
        const auto& views = w.views;
        std::string error;
        bool fixed = false;
        const double* values = nullptr;
        const int* codes = nullptr;
        if (kind == worker::kind::ragged) {
            if (shape == record_shape::text_after_quote) {
                // "2"5 is neither the 2 that was quoted nor 25: the line as it
                // came goes into the message, the columns stay empty.
                error = "a quoted field has text after its closing quote: ";
                error += line;
            } else {
                // Which field belongs to which column is not known: the
                // fields go into the message, the columns stay empty.
                error = shape == record_shape::whole
                            ? fmt::format("the line has {} field{}, the header {}:", views.size(),
                                          views.size() == 1 ? "" : "s", l.columns)
                            : std::string("a quoted field is not closed:");
                for (std::size_t k = 0; k < views.size(); ++k)
                    error += (k ? std::string(1, delim) : " ") +
                             csv_field(std::string(views[k]), delim);
            }
        } else if (kind == worker::kind::not_numbers) {
            try {
                line_request(views, l, o);
                error = "a field is not a number";
            } catch (const input_error& e) {
                error = e.text();
            }
        } else {
            values = &w.values[row * m];
            codes = &w.codes[row * m];
            const double a = w.a[row], b = w.b[row], p = w.p[row];
            ++row;
            if (codes[l.probe_tdb] != WETGAS_OK) {
                try {
                    const request r = line_request(views, l, o);
                    error = fix(r).error;
                    if (error.empty()) error = "the state could not be fixed";
                } catch (const input_error& e) {
                    error = e.text();
                }
                if (l.p) error += pressure_field_hint(views[l.p->index], l, o.units);
            } else {
                fixed = true;
                // Supersaturated states: counted, or refused with --strict.
                if (codes[l.probe_rh] == WETGAS_OK && values[l.probe_rh] > 1.0 + 1e-9) {
                    if (o.strict) {
                        try {
                            error = supersaturation_sentence(line_request(views, l, o),
                                                             state_of(l, o, a, b, p)) +
                                    " (--strict refuses supersaturated states)";
                        } catch (const input_error& e) {
                            error = e.text();
                        }
                        fixed = false;
                    } else {
                        w.sum.supersaturated.add(line_number);
                        w.sum.rh_max = std::max(w.sum.rh_max, values[l.probe_rh]);
                    }
                }
                // Relative humidity over ice, and frost points, as given.
                const double triple = o.units ? 32.018 : 0.01;
                if (fixed && l.rh_input && values[l.probe_tdb] < triple)
                    w.sum.rh_over_ice.add(line_number);
                if (fixed && l.tdew_input && (l.tdew_input == 1 ? a : b) < triple)
                    w.sum.frost_points.add(line_number);
            }
        }
        // The input columns as they came, then the properties, then the error.
        if (kind == worker::kind::ragged) {
            w.out.append(l.columns - 1, delim);
        } else if (line.find('"') != std::string_view::npos) {
            for (std::size_t k = 0; k < views.size(); ++k) {
                if (k) w.out += delim;
                w.out += csv_field(std::string(views[k]), delim);
            }
        } else {
            w.out.append(line.data(), line.size());
        }
        // Dry air has no dew point: among other properties that is an empty
        // cell, not a line that failed; asked for alone (or with the
        // saturation pressure at it) it is the line's error.
        std::string property_errors;
        bool computed = false, failed_otherwise = false;
        for (std::size_t j = 0; j < l.properties; ++j) {
            w.out += delim;
            if (!fixed) continue;
            if (codes[j] == WETGAS_OK) {
                const std::size_t at = w.out.size();
                append_number(w.out, values[j], o.digits, l.zeros[j]);
                if (l.comma_out) std::replace(w.out.begin() + static_cast<std::ptrdiff_t>(at),
                                              w.out.end(), '.', ',');
                computed = true;
                continue;
            }
            // Asked again alone, for the reason the library records.
            const int prop = l.asked[j];
            wetgas::failure_info why;
            state_of(l, o, w.a[row - 1], w.b[row - 1], w.p[row - 1])
                .try_get(static_cast<wetgas::property>(prop), &why);
            if (why.reason != wetgas::reason::no_water_vapour) failed_otherwise = true;
            if (!property_errors.empty()) property_errors += "; ";
            property_errors +=
                fmt::format("{}: {}", property_name(prop), property_failure(why, prop, o.units));
        }
        if (error.empty() && (failed_otherwise || !computed)) error = property_errors;
        w.out += delim;
        if (!error.empty()) {
            ++w.sum.failed;
            w.out += csv_field(error, delim);
        }
        w.out += '\n';
    }
}

void write_all(std::FILE* out, const std::string& s) {
    if (!s.empty() && std::fwrite(s.data(), 1, s.size(), out) != s.size())
        throw io_error("could not write the output");
}

}  // namespace

namespace {

// The blocks of a run between the reader, the workers and the writer. Each
// block is a run of whole lines; a slot goes round the ring as read ->
// taken -> done -> written (free), so the reader runs ahead of the writer by
// at most the ring's size and the memory stays bounded whatever the input.
struct block {
    enum class phase { free, read, taken, done } at = phase::free;
    std::string text;               // whole records, without their line ends
    std::vector<std::size_t> ends;  // where each record ends in text
    std::uintmax_t end_bytes = 0;   // input bytes up to the end of this block
    std::string out;
    std::uintmax_t lines = 0;
    std::uintmax_t first_line = 0;  // the number of its first record in the input
    batch_summary summary;
};

class block_ring {
public:
    explicit block_ring(std::size_t slots) : slots_(slots) {}

    // The reader: the slot for block k once the writer has freed it; null
    // when the run is being abandoned.
    block* slot_to_fill(std::size_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        space_.wait(lock, [&] { return stop_ || at(k).at == block::phase::free; });
        return stop_ ? nullptr : &at(k);
    }
    void filled(std::size_t k) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            at(k).at = block::phase::read;
            ++read_;
        }
        work_.notify_one();
    }
    void finished_reading() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            reading_ = false;
        }
        work_.notify_all();
        done_.notify_all();
    }

    // A worker: the next block to compute, or null at the end.
    block* take() {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [&] { return stop_ || taken_ < read_ || !reading_; });
        if (stop_ || taken_ == read_) return nullptr;
        block& b = at(taken_++);
        b.at = block::phase::taken;
        return &b;
    }
    void computed(block& b) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            b.at = block::phase::done;
        }
        done_.notify_one();  // only the writer waits for computed blocks
    }

    // The writer: block k once computed, or null when there is none.
    block* next_done(std::size_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] {
            return stop_ || at(k).at == block::phase::done || (!reading_ && k == read_);
        });
        return stop_ || at(k).at != block::phase::done ? nullptr : &at(k);
    }
    void written(block& b) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            b.at = block::phase::free;
        }
        space_.notify_one();  // only the reader waits for free slots
    }

    // Any side giving up, on an error of its own: every wait ends.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        done_.notify_all();
        space_.notify_all();
    }

private:
    block& at(std::size_t k) { return slots_[k % slots_.size()]; }

    std::vector<block> slots_;
    std::mutex mutex_;
    // Blocks to compute (workers), computed blocks (the writer), free slots
    // (the reader).
    std::condition_variable work_, done_, space_;
    std::size_t read_ = 0, taken_ = 0;  // blocks filled by the reader, taken by the workers
    bool reading_ = true, stop_ = false;
};

}  // namespace

csv_reader::csv_reader(std::FILE* in, std::size_t max_line, std::size_t chunk, std::string raise)
    : in_(in),
      max_line_(std::max<std::size_t>(1, max_line)),
      chunk_(std::max<std::size_t>(1, chunk)),
      raise_(std::move(raise)) {}

std::string csv_reader::header(std::optional<char> delimiter) {
    while (!eof_ && buffer_.size() < 3) read_more();
    if (buffer_.rfind("\xEF\xBB\xBF", 0) == 0) buffer_.erase(0, 3);  // read, and left out
    // The first line break, to tell the line ends and the delimiter.
    std::size_t first = std::string::npos;
    for (std::size_t from = start_;;) {
        first = buffer_.find_first_of("\r\n", from);
        if (first != std::string::npos || eof_) break;
        check_length(buffer_.size());
        from = buffer_.size();
        read_more();
    }
    // CR alone ends the lines of old Mac files; CRLF is an LF file whose
    // lines keep a CR, dropped with the line.
    if (first != std::string::npos && buffer_[first] == '\r') {
        while (!eof_ && first + 1 >= buffer_.size()) read_more();
        if (first + 1 >= buffer_.size() || buffer_[first + 1] != '\n') line_end_ = '\r';
    }
    const std::size_t stop = first == std::string::npos ? buffer_.size() : first;
    delimiter_ = delimiter ? *delimiter
                           : detect_delimiter(std::string_view(buffer_).substr(start_, stop - start_));
    scanner_ = record_scanner(delimiter_, line_end_);
    std::string_view first_record;
    if (!next(first_record)) return {};
    std::string h(first_record);
    pop();
    if (!h.empty() && h.back() == '\r') h.pop_back();
    return h;
}

bool csv_reader::next(std::string_view& record) {
    while (end_ == std::string::npos) {
        end_ = scanner_.scan(buffer_, scanned_);
        if (end_ != std::string::npos) break;
        scanned_ = buffer_.size();
        check_length(scanned_);
        if (eof_) {
            if (start_ == buffer_.size()) return false;
            end_ = buffer_.size();  // the last record, without its line end
            break;
        }
        read_more();
    }
    check_length(end_);
    record = std::string_view(buffer_).substr(start_, end_ - start_);
    return true;
}

void csv_reader::pop() {
    start_ = scanned_ = std::min(end_ + 1, buffer_.size());
    end_ = std::string::npos;
    ++records_;
    scanner_.restart();
}

std::uintmax_t csv_reader::consumed() const { return bytes_read_ - (buffer_.size() - start_); }

void csv_reader::read_more() {
    // What was handed out is dropped first: the buffer keeps the record
    // being read.
    if (start_ > 0) {
        buffer_.erase(0, start_);
        scanned_ -= start_;
        if (end_ != std::string::npos) end_ -= start_;
        start_ = 0;
    }
    const std::size_t have = buffer_.size();
    buffer_.resize(have + chunk_);
    const std::size_t n = std::fread(&buffer_[have], 1, chunk_, in_);
    buffer_.resize(have + n);
    bytes_read_ += n;
    if (n == 0) {
        if (std::ferror(in_)) throw io_error("could not read the input");
        eof_ = true;
    }
}

void csv_reader::check_length(std::size_t end) const {
    if (end - start_ <= max_line_) return;
    throw input_error(fmt::format(
        "line {} is longer than {} bytes, the longest line read{}{}", records_ + 1, max_line_,
        raise_,
        records_ == 0 ? ": is this a CSV file with a header line?" : ""));
}

namespace {

// The header of a CSV input, split into its names. Throws input_error for
// an input without one and a header whose quotes do not close.
std::vector<std::string> header_names(csv_reader& input, std::optional<char> delimiter) {
    const std::string header = input.header(delimiter);
    if (header.find_first_not_of(" \t") == std::string::npos)
        throw input_error(
            "the input has no header line; its first line names the two inputs, e.g. tdb,rh");
    std::vector<std::string> names;
    switch (split_csv(header, names, input.delimiter())) {
        case record_shape::whole: break;
        case record_shape::open_quote:
            throw input_error(fmt::format("the header has a quoted name that is not closed: {}",
                                          shown_text(header)));
        case record_shape::text_after_quote:
            throw input_error(fmt::format(
                "the header has text after the closing quote of a name: {}", shown_text(header)));
    }
    return names;
}

// The records of an input with some read ahead, before they are handed
// on: to find the decimal mark of its numbers, say. Each record handed on
// gets its number in the input, the header's being 1.
class records_ahead {
public:
    explicit records_ahead(csv_reader& input) : input_(input) {}

    // Reads on into the records kept until `found` is true for one, or
    // until `most` bytes are kept; false when none was found.
    template <class Found>
    bool look_ahead(std::size_t most, Found found) {
        std::size_t kept = 0;
        std::string_view record;
        while (kept < most && input_.next(record)) {
            ahead_.emplace_back(record);
            input_.pop();
            kept += record.size();
            if (found(std::string_view(ahead_.back()))) return true;
        }
        return false;
    }

    bool next(std::string_view& record) {
        if (at_ < ahead_.size()) {
            record = ahead_[at_];
            return true;
        }
        return input_.next(record);
    }
    void pop() {
        if (at_ < ahead_.size()) {
            if (++at_ == ahead_.size()) ahead_.clear(), at_ = 0;
        } else {
            input_.pop();
        }
        ++number_;
    }
    // The number of the record next() gives.
    std::uintmax_t number() const { return number_ + 1; }

private:
    csv_reader& input_;
    std::vector<std::string> ahead_;
    std::size_t at_ = 0;
    std::uintmax_t number_ = 1;  // records handed on, the header among them
};

// The decimal mark that the numbers of a record use in the input columns:
// a comma, a point, or none where they have no fraction (25;60).
std::optional<bool> decimal_mark(std::string_view record, const layout& l) {
    std::vector<std::string> fields;
    if (split_csv(record, fields, l.delimiter) != record_shape::whole || fields.size() != l.columns)
        return std::nullopt;
    std::optional<bool> comma;
    for (const column* c : {&l.a, &l.b, l.p ? &*l.p : nullptr, l.z ? &*l.z : nullptr}) {
        if (!c) continue;
        const std::string& f = fields[c->index];
        if (f.find(',') != std::string::npos) return true;  // "1.013,25" too
        if (f.find('.') != std::string::npos) comma = false;
    }
    return comma;
}

}  // namespace

std::vector<std::string> batch_warnings(const batch_summary& s, const batch_options& o) {
    std::vector<std::string> out;
    const char* triple = o.units ? "32.018 °F" : "0.01 °C";
    if (s.supersaturated.count) {
        const bool one = s.supersaturated.count == 1;
        out.push_back(fmt::format(
            "{} supersaturated, at {}: relative humidity {}{:.4g}, more water vapour than "
            "saturated air holds at {}, so that {} and dew point{} lie above the dry bulb{}; "
            "computed as the gas the inputs describe (--strict refuses {})",
            how_many(s.supersaturated.count, s.rows, "is", "are"), lines_words(s.supersaturated),
            one ? "" : "up to ", s.rh_max, one ? "its dry bulb" : "their dry bulbs",
            one ? "its wet bulb" : "their wet bulbs", one ? "" : "s", one ? "" : "s",
            one ? "it" : "them"));
    }
    if (s.rh_over_ice.count)
        out.push_back(fmt::format(
            "rh is taken over ice below {}, as in the psychrometric tables, and {} a dry bulb "
            "below it (the first at line {}); weather stations and reanalyses give the "
            "relative humidity over liquid water: name that column rhw (or --map it to rhw)",
            triple, how_many(s.rh_over_ice.count, s.rows, "has", "have"),
            s.rh_over_ice.first.front()));
    if (s.frost_points.count)
        out.push_back(fmt::format(
            "tdew is taken over ice below {}, a frost point, and {} one below it (the first at "
            "line {}); most stations and reanalyses give the dew point over liquid water, which "
            "holds more water vapour (about 10 % more at -10 °C): for those states give the "
            "relative humidity over water as rhw",
            triple, how_many(s.frost_points.count, s.rows, "has", "have"),
            s.frost_points.first.front()));
    return out;
}

batch_summary run_batch(std::FILE* in, std::FILE* out, const batch_options& o) {
    const std::size_t block_bytes = std::max<std::size_t>(1, o.block_bytes);
    // Read about a block at a time, within the longest line.
    csv_reader input(in, o.max_line,
                     std::min(std::max<std::size_t>(block_bytes, 4096), std::size_t{1} << 20),
                     " (--max-line raises the limit)");

    const std::vector<std::string> names = header_names(input, o.delimiter);
    const char delim = input.delimiter();
    layout l = read_header(names, o, delim);
    records_ahead records(input);
    // Numbers are written with the decimal mark of the input's: the first
    // line whose input columns show one, within the first megabyte, tells
    // (a point where none does).
    if (o.decimal_comma) {
        if (*o.decimal_comma && delim == ',')
            throw input_error(
                "numbers with a decimal comma (--decimal comma) need a file delimited by "
                "semicolons or tabs, and this one is delimited by commas");
        l.comma_out = *o.decimal_comma;
    } else if (l.decimal_comma) {
        std::optional<bool> comma;
        records.look_ahead(std::size_t{1} << 20, [&](std::string_view record) {
            comma = decimal_mark(record, l);
            return comma.has_value();
        });
        l.comma_out = comma.value_or(false);
    }

    std::string head;
    for (std::size_t i = 0; i < names.size(); ++i)
        head += (i ? std::string(1, delim) : "") + csv_field(names[i], delim);
    // Enthalpies and entropies name their datum.
    for (const int prop : o.properties) {
        head += delim + property_name(prop);
        if (wetgas::moves_with_datum(static_cast<wetgas::property>(prop)))
            head += fmt::format(" ({})", datum_words(o.datum));
    }
    head += delim + std::string("error\n");
    write_all(out, head);

    // Reading, computing and writing overlap: a reader thread cuts the
    // input into blocks of whole records, the workers compute blocks in any
    // order, and this thread writes them back in input order.
    const unsigned threads = std::max(1u, o.threads);
    block_ring ring(std::size_t{threads} * 2 + 2);
    std::exception_ptr reader_error, worker_error;
    std::mutex error_mutex;

    std::thread reader([&] {
        try {
            std::string_view record;
            for (std::size_t k = 0; records.next(record); ++k) {
                block* b = ring.slot_to_fill(k);
                if (!b) return;
                // Records up to the block's size, or one record longer than it.
                b->text.clear();
                b->ends.clear();
                b->first_line = records.number();
                do {
                    if (!b->ends.empty() && b->text.size() + record.size() + 1 > block_bytes)
                        break;
                    b->text.append(record);
                    b->ends.push_back(b->text.size());
                    b->text += '\n';
                    records.pop();
                } while (records.next(record));
                b->end_bytes = input.consumed();
                ring.filled(k);
            }
        } catch (...) {
            reader_error = std::current_exception();
            ring.stop();
            return;
        }
        ring.finished_reading();
    });

    auto work = [&] {
        worker w;
        try {
            while (block* b = ring.take()) {
                w.out.swap(b->out);
                w.out.clear();
                w.sum = batch_summary{};
                process_block(b->text, b->ends, b->first_line, l, o, w);
                w.out.swap(b->out);
                b->lines = b->ends.size();
                b->summary = w.sum;
                ring.computed(*b);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(error_mutex);
            if (!worker_error) worker_error = std::current_exception();
            ring.stop();
        }
    };
    std::vector<std::thread> pool;
    batch_summary summary;
    std::exception_ptr writer_error;
    try {
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
        std::uintmax_t lines_done = 0;
        for (std::size_t k = 0;; ++k) {
            block* b = ring.next_done(k);
            if (!b) break;
            write_all(out, b->out);
            add(summary, b->summary);
            lines_done += b->lines;
            const std::uintmax_t bytes = b->end_bytes;
            ring.written(*b);
            if (o.progress) o.progress(bytes, lines_done);
        }
    } catch (...) {
        writer_error = std::current_exception();
        ring.stop();
    }
    reader.join();
    for (auto& t : pool) t.join();
    if (reader_error) std::rethrow_exception(reader_error);
    if (worker_error) std::rethrow_exception(worker_error);
    if (writer_error) std::rethrow_exception(writer_error);
    return summary;
}

state_points read_points(std::FILE* in, const batch_options& options) {
    batch_options o = options;
    o.properties.clear();
    csv_reader input(in, o.max_line);
    const std::vector<std::string> names = header_names(input, o.delimiter);
    const layout l = read_header(names, o, input.delimiter());
    records_ahead records(input);
    state_points out;
    worker w;
    const double triple = o.units ? 32.018 : 0.01;
    std::string_view record;
    for (; records.next(record); records.pop()) {
        const std::uintmax_t line_number = records.number();
        const std::string_view line = without_cr(record);
        if (is_blank(line)) {
            ++out.summary.blank;
            continue;
        }
        ++out.summary.rows;
        // The line's state, or the sentence saying why it has none.
        std::string error;
        if (split_line(line, l.delimiter, w) != record_shape::whole || w.views.size() != l.columns) {
            error = fmt::format("the line has {} field{}, the header {}", w.views.size(),
                                w.views.size() == 1 ? "" : "s", l.columns);
        } else {
            try {
                const request r = line_request(w.views, l, o);
                const fixed_state f = fix(r);
                const auto tdb = f.ok() ? f.state->try_get(wetgas::property::tdb) : std::nullopt;
                wetgas::failure_info why;
                const auto hr = f.ok() ? f.state->try_get(wetgas::property::w, &why) : std::nullopt;
                if (!f.ok()) {
                    error = f.error;
                } else if (!tdb || !hr) {
                    error = fmt::format("{}: {}", property_name(WETGAS_PROP_W),
                                        property_failure(why, WETGAS_PROP_W, o.units));
                } else {
                    out.tdb.push_back(*tdb);
                    out.w.push_back(*hr);
                    const double rh = supersaturation(*f.state);
                    if (rh > 0) {
                        out.summary.supersaturated.add(line_number);
                        out.summary.rh_max = std::max(out.summary.rh_max, rh);
                    }
                    if (l.rh_input && *tdb < triple) out.summary.rh_over_ice.add(line_number);
                    if (l.tdew_input && (l.tdew_input == 1 ? r.a.value : r.b.value) < triple)
                        out.summary.frost_points.add(line_number);
                }
            } catch (const input_error& e) {
                error = e.text();
            }
            if (!error.empty() && l.p) error += pressure_field_hint(w.views[l.p->index], l, o.units);
        }
        if (!error.empty() && ++out.failed == 1)
            out.first_failure = fmt::format("line {}: {}", line_number, error);
    }
    return out;
}

}  // namespace wetgas_command
