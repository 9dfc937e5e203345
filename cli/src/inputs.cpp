#include "inputs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "formulations/atmosphere.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/virial.hpp"
#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "interface/failures.hpp"
#include "output.hpp"
#include "unit_text.hpp"

namespace wgcli {

namespace {

// Range of the water-substance properties, K (saturation pressure, condensed
// water, saturated vapour): wider at the top than the range of the state.
constexpr double water_t_max = 647.096;
constexpr double altitude_min = -500.0;   // m
constexpr double altitude_max = 10000.0;  // m

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

const hyx::property_row& info(int prop) { return hyx::property_at(prop); }

int code_tdb() { return property_code("TDB"); }
int code_twb() { return property_code("TWB"); }
int code_rh() { return property_code("RH"); }
int code_w() { return property_code("W"); }
int code_p() { return property_code("P"); }
int code_rhw() { return property_code("RHW"); }

std::string temperature_range(double lo_k, double hi_k, int units, const char* joiner = "to") {
    return fmt::format("{:g} {} {:g} {}", hyx::temperature_out(lo_k, units), joiner,
                       hyx::temperature_out(hi_k, units), unit_of(code_tdb(), units));
}

// "between -100 and 372 °C"; from lo_k (K) up to hi_k when given.
std::string state_t_between(int units, double lo_k = hyx::state_t_min,
                            double hi_k = hyx::state_t_max) {
    return "between " + temperature_range(lo_k, hi_k, units, "and");
}

std::string state_t_range(int units) {
    return temperature_range(hyx::state_t_min, hyx::state_t_max, units);
}

std::string water_t_range(int units) {
    return temperature_range(hyx::state_t_min, water_t_max, units);
}

std::string pressure_words(const request& r) {
    const int p = code_p();
    std::string s =
        with_unit(p, hyx::to_caller(hyx::quantity::pressure, r.pressure.pa, r.units), r.units);
    if (r.pressure.altitude)
        s += fmt::format(" (altitude {} {})", *r.pressure.altitude, r.units ? "ft" : "m");
    return s;
}

int prop_of(const given_value& g) { return input_quantities()[g.quantity].property; }

// "relative humidity 50%", "dry-bulb temperature 30 °C".
std::string given_words(const given_value& g, int units) {
    const int prop = prop_of(g);
    if (!g.shown.empty()) return fmt::format("{} {}", quantity_words(prop), g.shown);
    return fmt::format("{} {}", quantity_words(prop), with_unit(prop, g.value, units, "{}"));
}

std::string inputs_words(const request& r) {
    return fmt::format("{} and {} at {}", given_words(r.a, r.units), given_words(r.b, r.units),
                       pressure_words(r));
}

const given_value* given_of(const request& r, int prop) {
    if (prop_of(r.a) == prop) return &r.a;
    if (prop_of(r.b) == prop) return &r.b;
    return nullptr;
}

const given_value& other_than(const request& r, const given_value* g) {
    return g == &r.a ? r.b : r.a;
}

// A relative humidity above 1 typed without a percent sign is most likely a
// percentage; say so after any failure.
std::string rh_hint(const request& r) {
    const given_value* rh = given_of(r, code_rh());
    if (rh && !rh->percent && rh->value > 1.0 && rh->value <= 100.0)
        return fmt::format(" (relative humidity is a fraction: for {0}% write {1} or {0}%)",
                           shown_text(trim(rh->text)), rh->value / 100.0);
    return {};
}

// Dry air gives the searches that start from the dew point nowhere to
// start; the dry bulb with the other quantity fixes the same state.
std::string dry_air_hint(const request& r) {
    const given_value* w = given_of(r, code_w());
    const given_value* twb = given_of(r, code_twb());
    if (w && w->value == 0 && !twb)
        return " (for dry air, humidity ratio 0, give the dry-bulb temperature instead)";
    return {};
}

}  // namespace

std::string explain_fix_failure(const request& r, hyx::reason why) {
    using hyx::reason;
    const int units = r.units;
    const int tdb = code_tdb();
    switch (why) {
        case reason::t_range: {
            if (const given_value* t = given_of(r, tdb))
                return fmt::format("{} is outside {}", given_words(*t, units),
                                   state_t_range(units));
            return fmt::format("no dry-bulb temperature within {} fits {}", state_t_range(units),
                               inputs_words(r));
        }
        case reason::p_range:
        case reason::virial_p: {
            const double lo = hyx::to_caller(hyx::quantity::pressure, hyx::state_p_min, units);
            const double hi = hyx::to_caller(hyx::quantity::pressure, hyx::state_p_max, units);
            return fmt::format("{} {} is outside {:g} to {:g} {}", quantity_words(code_p()),
                               pressure_words(r), lo, hi, unit_of(code_p(), units));
        }
        case reason::rh_range: {
            const given_value* rh = given_of(r, code_rh());
            const double hi = hyx::state_rh_max;
            if (rh && rh->percent)
                return fmt::format("{} is outside 0 to {:g}%", given_words(*rh, units),
                                   100.0 * hi);
            if (rh)
                return fmt::format("{} is outside 0 to {:g}{}", given_words(*rh, units), hi,
                                   rh_hint(r));
            return fmt::format("{} give a relative humidity outside 0 to {:g}", inputs_words(r),
                               hi);
        }
        case reason::w_range: {
            if (const given_value* w = given_of(r, code_w()))
                return fmt::format("{} is below 0; a humidity ratio is 0 (dry air) or more",
                                   given_words(*w, units));
            return fmt::format("{} give a humidity ratio below 0", inputs_words(r));
        }
        case reason::x_range:
            // A humidity ratio of 0 or more never leaves 0..1, nor does a
            // relative humidity of 0 to 1 below the boiling point: the
            // vapour would be more than the whole gas.
            return fmt::format(
                       "{} give a mole fraction of water vapour outside 0 to 1: more water than "
                       "the air can hold as vapour at this pressure",
                       inputs_words(r)) +
                   rh_hint(r);
        case reason::water_range:
        case reason::virial_t: {
            const double hi = why == reason::water_range ? water_t_max : hyx::state_t_max;
            if (const given_value* twb = given_of(r, code_twb())) {
                const double T =
                    twb->internal ? *twb->internal
                                  : hyx::from_caller(hyx::quantity::temperature, twb->value, units);
                if (!(T >= hyx::state_t_min && T <= hi))
                    return fmt::format("{} is outside {}", given_words(*twb, units),
                                       temperature_range(hyx::state_t_min, hi, units));
            }
            return fmt::format(
                "fixing the state from {} needs the water properties at a temperature "
                "outside {}",
                inputs_words(r), water_t_range(units));
        }
        case reason::liquid_range:
            // Only the relative humidity over liquid water needs liquid water
            // of a state's own dry bulb.
            return fmt::format(
                "relative humidity over liquid water is taken from {} up (water does not stay "
                "liquid below); no state with {} lies there",
                with_unit(tdb, hyx::temperature_out(hyx::supercooled_t_min, units), units),
                inputs_words(r));
        case reason::wet_bulb_above_dry_bulb:
            return fmt::format("{} is above the {}; the wet bulb can at most equal the dry bulb",
                               given_words(r.b, units), given_words(r.a, units));
        case reason::no_state: {
            if (const given_value* t = given_of(r, tdb)) {
                const given_value& other = other_than(r, t);
                return fmt::format("no humid air at {} and {} has {}{}", given_words(*t, units),
                                   pressure_words(r), given_words(other, units), rh_hint(r));
            }
            // RH and RHW are one quantity from 0.01 degC up; below it their
            // ratio gives the dry bulb, from -40 degC.
            if (given_of(r, code_rh()) && given_of(r, code_rhw()))
                return fmt::format(
                    "relative humidity and relative humidity over liquid water are the same "
                    "quantity from {} up, where equal values leave the temperature open; below "
                    "it their ratio gives the dry bulb, and no state {} has {}",
                    with_unit(tdb, hyx::temperature_out(hyx::triple_point_temperature, units),
                              units),
                    state_t_between(units, hyx::supercooled_t_min, hyx::triple_point_temperature),
                    inputs_words(r));
            // A state given by its RHW is searched from -40 degC up, where
            // liquid water is taken.
            const double lo = given_of(r, code_rhw()) ? hyx::supercooled_t_min : hyx::state_t_min;
            return fmt::format("no dry-bulb temperature {} fits {}{}{}", state_t_between(units, lo),
                               inputs_words(r), dry_air_hint(r), rh_hint(r));
        }
        case reason::no_wet_bulb:
            return fmt::format("no wet-bulb temperature within {} balances a state with {}{}",
                               state_t_range(units), inputs_words(r), rh_hint(r));
        case reason::search_without_room:
            return fmt::format("the search for the state with {} could not be carried out{}",
                               inputs_words(r), rh_hint(r));
        case reason::not_converged:
            return fmt::format("the search for the state with {} did not converge{}",
                               inputs_words(r), rh_hint(r));
        case reason::search_limit:
            return fmt::format(
                "the search for the state with {} reached the end of the temperature range ({}) "
                "without a solution{}",
                inputs_words(r), state_t_range(r.units), rh_hint(r));
        case reason::not_finite:
            return fmt::format("an input is not a finite number: {}", inputs_words(r));
        default:
            return fmt::format("the state with {} could not be fixed ({}){}", inputs_words(r),
                               hyx::reason_text(why), rh_hint(r));
    }
}

std::string property_failure(hyx::reason why, int prop, int units) {
    using hyx::reason;
    switch (why) {
        case reason::property_code: return fmt::format("there is no property {}", prop);
        case reason::liquid_range:
            return fmt::format(
                "liquid water is taken from {} up: below it water does not stay liquid",
                with_unit(code_tdb(), hyx::temperature_out(hyx::supercooled_t_min, units), units));
        case reason::water_range:
            return fmt::format("needs the water properties at a temperature outside {}",
                               water_t_range(units));
        case reason::virial_t:
            return fmt::format("needs the real-gas equation at a temperature outside {}",
                               state_t_range(units));
        case reason::virial_p: return "needs the real-gas equation at a pressure outside its range";
        case reason::no_gas_volume: return "the real-gas equation gives no volume for this state";
        case reason::too_large_for_unit: return "the value is too large for the unit";
        case reason::no_finite_value: return "the value is not finite for this state";
        case reason::no_wet_bulb:
            return fmt::format("no wet-bulb temperature within {} balances this state",
                               state_t_range(units));
        case reason::no_state:
        case reason::search_without_room:
            return "its search could not be carried out for this state";
        case reason::not_converged: return "its search did not converge for this state";
        case reason::search_limit:
            return "its search reached the end of its range without finding a solution";
        default: return fmt::format("could not be computed ({})", hyx::reason_text(why));
    }
}

int property_code(const char* name) {
    for (int i = 0; i < hyx::property_count; ++i)
        if (std::string(hyx::property_name(i)) == name) return i;
    throw std::logic_error(fmt::format("no property named {}", name));
}

std::string quantity_words(int prop) {
    std::string d = info(prop).description;
    const auto paren = d.find(" (");
    if (paren != std::string::npos) d.erase(paren);
    return d;
}

std::string unit_of(int prop, int units) { return hyx::property_unit(prop, units); }

std::string with_unit(int prop, double value, int units, const char* number_format) {
    const std::string u = unit_of(prop, units);
    std::string s = fmt::format(fmt::runtime(number_format), value);
    if (u == "1") return s;
    return s + " " + u;
}

const std::vector<input_quantity>& input_quantities() {
    static const std::vector<input_quantity> list = [] {
        std::vector<input_quantity> out;
        auto add = [&](const char* name) {
            const int code = property_code(name);
            for (const auto& q : out)
                if (q.property == code) return;
            std::string option = lower(name);
            std::string alias;
            // Enthalpy, entropy and volume of the mixture go by one letter.
            if (option.size() == 2 && option[1] == 'm') {
                alias = option;
                option = option.substr(0, 1);
            }
            out.push_back({code, option, alias});
        };
        for (const auto& pair : hyx::pair_table) {
            add(hyx::property_name(pair.a));
            add(hyx::property_name(pair.b));
        }
        return out;
    }();
    return list;
}

std::optional<std::size_t> find_input(const std::string& name) {
    const std::string n = lower(trim(name));
    const auto& list = input_quantities();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (n == list[i].option || (!list[i].alias.empty() && n == list[i].alias)) return i;
    return std::nullopt;
}

std::optional<int> find_property(const std::string& name) {
    const std::string n = upper(trim(name));
    if (!n.empty() &&
        std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int code = -1;
        auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), code);
        if (ec == std::errc() && ptr == n.data() + n.size() && code >= 0 &&
            code < hyx::property_count)
            return code;
        return std::nullopt;
    }
    for (int i = 0; i < hyx::property_count; ++i)
        if (n == hyx::property_name(i)) return i;
    return std::nullopt;
}

std::optional<double> parse_number(const std::string& text) {
    const std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

given_value parse_given(std::size_t q, const std::string& text, const unit_def* column_unit,
                        bool decimal_comma) {
    given_value g;
    g.quantity = q;
    g.text = text;
    const int prop = input_quantities()[q].property;
    const measure m = measure_of(prop);
    const auto n = split_number(text, decimal_comma);
    if (!n)
        throw input_error(
            fmt::format("{}: '{}' is not a number", quantity_words(prop), shown_text(text)));
    const unit_def* u = column_unit;
    if (!n->unit.empty()) {
        u = find_unit(m, n->unit);
        if (!u)
            throw input_error(fmt::format("{}: '{}' has the unit '{}', which is not one of {}",
                                          quantity_words(prop), shown_text(trim(text)),
                                          shown_text(n->unit), unit_names(m)));
        g.shown = shown_text(trim(text));
    } else if (u) {
        g.shown = fmt::format("{} {}", shown_text(trim(text)), u->name);
    }
    if (!u) {
        g.value = n->value;
    } else if (m == measure::relative_humidity) {
        g.percent = true;
        g.value = n->value / 100.0;
        if (n->unit.empty()) g.shown = shown_text(trim(text)) + "%";
    } else {
        g.internal = to_internal(u, m, n->value, 0);
        g.value = n->value;  // in its own unit until make_request knows the request's
    }
    return g;
}

namespace {

// A pressure or altitude typed as a number with an optional unit, in
// internal units.
double number_with_unit(const std::string& text, measure m, int units, const char* what,
                        double* number = nullptr, bool* unit_given = nullptr) {
    const auto n = split_number(text);
    if (!n)
        throw input_error(fmt::format("{}: '{}' is not a number", what, shown_text(text)));
    const unit_def* u = nullptr;
    if (!n->unit.empty()) {
        u = find_unit(m, n->unit);
        if (!u)
            throw input_error(fmt::format("{}: '{}' has the unit '{}', which is not one of {}",
                                          what, shown_text(trim(text)), shown_text(n->unit),
                                          unit_names(m)));
    }
    if (number) *number = n->value;
    if (unit_given) *unit_given = u != nullptr;
    return to_internal(u, m, n->value, units);
}

}  // namespace

pressure_input resolve_pressure(const std::optional<std::string>& p_text,
                                const std::optional<std::string>& altitude_text, int units) {
    if (p_text && altitude_text)
        throw input_error("give the pressure or the altitude, not both");
    pressure_input out;
    if (p_text) {
        // Without a unit, divided by the factor, as the library converts
        // every pressure.
        double number = 0;
        bool unit_given = false;
        out.pa =
            number_with_unit(*p_text, measure::pressure, units, "pressure", &number, &unit_given);
        if (!(out.pa >= hyx::state_p_min && out.pa <= hyx::state_p_max)) {
            const int p = code_p();
            throw range_error(fmt::format(
                "{} {} is outside {:g} to {:g} {}{}", quantity_words(p),
                unit_given ? shown_text(trim(*p_text)) : with_unit(p, number, units, "{}"),
                hyx::to_caller(hyx::quantity::pressure, hyx::state_p_min, units),
                hyx::to_caller(hyx::quantity::pressure, hyx::state_p_max, units),
                unit_of(p, units), unit_given ? "" : pressure_unit_hint(number, units, true)));
        }
        if (!unit_given) {
            const std::string hint = pressure_unit_hint(number, units, false);
            if (!hint.empty())
                out.hint = fmt::format("{} {}{}", quantity_words(code_p()),
                                       with_unit(code_p(), number, units, "{}"), hint);
        }
        return out;
    }
    double z = 0, z_caller = 0;
    if (altitude_text) {
        bool unit_given = false;
        z = number_with_unit(*altitude_text, measure::length, units, "altitude", &z_caller,
                             &unit_given);
        if (unit_given) z_caller = hyx::to_caller(hyx::quantity::length, z, units);
        out.altitude = z_caller;
    }
    try {
        out.pa = hyx::pz(z);
    } catch (const std::domain_error&) {
        const char* unit = units ? "ft" : "m";
        throw range_error(
            fmt::format("altitude {} {} is outside {:g} to {:g} {}", z_caller, unit,
                        hyx::to_caller(hyx::quantity::length, altitude_min, units),
                        hyx::to_caller(hyx::quantity::length, altitude_max, units), unit));
    }
    return out;
}

request make_request(const given_value& first, const given_value& second,
                     const pressure_input& pressure, int units) {
    const auto& qs = input_quantities();
    const std::string n1 = hyx::property_name(qs[first.quantity].property);
    const std::string n2 = hyx::property_name(qs[second.quantity].property);
    for (int code = 0; code < hyx::pair_count; ++code) {
        const auto& pair = hyx::pair_at(code);
        const std::string a = hyx::property_name(pair.a), b = hyx::property_name(pair.b);
        const bool direct = n1 == a && n2 == b;
        const bool swapped = n2 == a && n1 == b;
        if (direct || swapped) {
            request r;
            r.pair = code;
            r.a = direct ? first : second;
            r.b = direct ? second : first;
            // A value given with a unit, in the request's units for the
            // messages; its internal value is what the setter gets.
            for (given_value* g : {&r.a, &r.b})
                if (g->internal)
                    g->value = hyx::to_caller(kind_of(measure_of(qs[g->quantity].property)),
                                              *g->internal, units);
            r.pressure = pressure;
            r.units = units;
            return r;
        }
    }
    // Each combination once, in either order: compared as whole pairs of
    // options ("h+v" is no repeat of "rh+v").
    std::string known;
    std::vector<std::pair<std::string, std::string>> listed;
    for (int code = 0; code < hyx::pair_count; ++code) {
        const auto& pair = hyx::pair_at(code);
        const std::string a = qs[*find_input(hyx::property_name(pair.a))].option;
        const std::string b = qs[*find_input(hyx::property_name(pair.b))].option;
        if (std::find(listed.begin(), listed.end(), std::make_pair(a, b)) != listed.end() ||
            std::find(listed.begin(), listed.end(), std::make_pair(b, a)) != listed.end())
            continue;
        listed.emplace_back(a, b);
        known += fmt::format("{}{}+{}", known.empty() ? "" : ", ", a, b);
    }
    if (first.quantity == second.quantity)
        throw input_error(
            fmt::format("{} is given twice; give two different quantities ({})",
                        quantity_words(qs[first.quantity].property), known));
    // The humidity ratio, the dew point and the vapour partial pressure each
    // fix the water content and nothing else: two of them leave the
    // temperature open.
    const auto water_content_only = [](int prop) {
        return prop == WETGAS_PROP_W || prop == WETGAS_PROP_TDEW || prop == WETGAS_PROP_PW;
    };
    if (water_content_only(qs[first.quantity].property) &&
        water_content_only(qs[second.quantity].property))
        throw input_error(fmt::format(
            "{} and {} both give only the water content and leave the temperature open; "
            "give one of them with a temperature, the relative humidity, the enthalpy, the "
            "entropy or the volume (the combinations are {})",
            quantity_words(qs[first.quantity].property),
            quantity_words(qs[second.quantity].property), known));
    throw input_error(
        fmt::format("a state cannot be fixed by {} with {}; the combinations are {}",
                    quantity_words(qs[first.quantity].property),
                    quantity_words(qs[second.quantity].property), known));
}

hyx::state_key key_of(const request& r) {
    // The library converts what the person gave in their unit system; a
    // value given with a unit of its own is already in internal units.
    hyx::state_key key = hyx::request_key(r.pair, r.a.value, r.b.value, r.pressure.pa, r.units);
    if (r.a.internal) key.a = *r.a.internal;
    if (r.b.internal) key.b = *r.b.internal;
    return key;
}

std::string rh_above_one_note(const request& r) {
    const given_value* rh = given_of(r, code_rh());
    if (!rh || rh->percent || !(rh->value > 1.0)) return {};
    return fmt::format("relative humidity {} is above 1: a supersaturated state{}",
                       shown_text(trim(rh->text)), rh_hint(r));
}

double supersaturation(const hyx::wet_gas& s) {
    try {
        // Saturated air holds xws = f·pws/p with an enhancement factor f of
        // 1 or more: below pws/p there is nothing to look at (the cheap
        // test, for batches).
        if (s.xw() * s.p() < s.pws()) return 0;
        const double rh = s.rh();
        return rh > 1.0 + 1e-9 ? rh : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

std::string supersaturation_sentence(const request& r, const hyx::wet_gas& s) {
    const double rh = supersaturation(s);
    if (rh == 0) return {};
    const int tdb = code_tdb();
    std::string dew;
    const property_value tdew = evaluate(s, property_code("TDEW"), r.units);
    if (tdew.ok())
        dew = fmt::format("; its dew point, {}, is above the dry bulb",
                          with_unit(tdb, tdew.value, r.units));
    return fmt::format(
        "the state is supersaturated: relative humidity {:.4g}, more water vapour than "
        "saturated air holds at {}{}{}",
        rh, with_unit(tdb, hyx::temperature_out(s.tdb(), r.units), r.units), dew, rh_hint(r));
}

namespace {

fixed_state fix_in_library_datum(const request& r);

// An enthalpy or entropy given in another datum: the request with it in the
// library's. The water's part of the shift depends on the humidity ratio,
// which pairs without W only know once the state is fixed: fixed again
// until it no longer moves (twice; W moves by the shift's W-part times
// dW/dh, some 1e-6 of itself, the first time).
fixed_state fix_in_datum(const request& r) {
    const auto& pair = hyx::pair_at(r.pair);
    const bool a_moves = datum_moves(pair.a), b_moves = datum_moves(pair.b);
    if (r.datum == datum::library || !(a_moves || b_moves)) return fix_in_library_datum(r);
    const datum_shift d = shift_of(r.datum, r.units);
    const given_value& w_given = pair.a == WETGAS_PROP_W ? r.a : r.b;
    const bool w_known = pair.a == WETGAS_PROP_W || pair.b == WETGAS_PROP_W;
    double w = w_known ? (w_given.internal ? *w_given.internal : w_given.value) : 0.0;
    fixed_state out;
    for (int pass = 0; pass < 3; ++pass) {
        request lib = r;
        for (given_value* g : {&lib.a, &lib.b}) {
            const int prop = input_quantities()[g->quantity].property;
            if (!datum_moves(prop)) continue;
            const std::string shown = g->shown.empty() ? with_unit(prop, g->value, r.units, "{}")
                                                       : g->shown;
            g->value = from_datum(prop, g->value, w, d);
            g->internal.reset();
            g->shown = shown + " (ASHRAE datum)";
        }
        out = fix_in_library_datum(lib);
        if (!out.ok() || w_known) return out;
        const double w_fixed = out.state.w();
        if (w_fixed == w) break;
        w = w_fixed;
    }
    return out;
}

}  // namespace

fixed_state fix(const request& r) { return fix_in_datum(r); }

namespace {

// Through the library's evaluation path; what it accepts is the state (the
// command adds no test of its own).
fixed_state fix_in_library_datum(const request& r) {
    fixed_state out;
    const hyx::reason why = hyx::fix(key_of(r), out.state);
    if (why != hyx::reason::none) out.error = explain_fix_failure(r, why);
    return out;
}

}  // namespace

property_value evaluate(const hyx::wet_gas& state, int prop, int units,
                        const datum_shift* shift) {
    property_value out;
    hyx::reason why = hyx::read(state, prop, units, &out.value);
    if (why == hyx::reason::none && shift && datum_moves(prop)) {
        try {
            out.value = in_datum(prop, out.value, state.w(), *shift);
        } catch (...) {
            why = hyx::current_reason();
        }
    }
    if (why != hyx::reason::none) out.error = property_failure(why, prop, units);
    return out;
}

}  // namespace wgcli
