/*
 * Turns the text a person typed into a state the library has fixed, or into a sentence saying why
 * none could be. parse_given reads one value and resolve_pressure the pressure or altitude;
 * make_request then matches the two values to a pair of the library, puts them in its order and in
 * one unit system, and fix asks for the state. When that fails, explain_fix_failure words the
 * reason and hints about mistyped units are appended. A given_value holds an index into
 * input_quantities(), whereas parameters called prop are the library's property codes, and the two
 * must not be exchanged.
 */
#include "inputs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "output.hpp"
#include "unit_text.hpp"

namespace wetgas_command {

namespace {

// The catalogue of the library that was loaded, read once.
struct catalogue {
    int properties = 0, pairs = 0;
    // Indexed by property code, with units[0] for SI and units[1] for IP. The loop that fills them
    // runs over the codes from 0 upwards, so position and code agree as long as nothing is
    // inserted or sorted.
    std::vector<std::string> names, descriptions, units[2];
};

// A local static is initialised once even when threads race to it, and it lives until the program
// ends. The references that property_name and unit_of hand out therefore stay valid.
const catalogue& the_catalogue() {
    static const catalogue c = [] {
        catalogue c;
        c.properties = wetgas::property_count();
        c.pairs = wetgas::pair_count();
        for (int i = 0; i < c.properties; ++i) {
            const auto p = static_cast<wetgas::property>(i);
            c.names.push_back(wetgas::name(p));
            c.descriptions.push_back(wetgas::description(p));
            c.units[0].push_back(wetgas::unit(p, wetgas::units::si));
            c.units[1].push_back(wetgas::unit(p, wetgas::units::ip));
        }
        return c;
    }();
    return c;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Text that is nothing but whitespace moves b up to e, and the result is an empty string.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

wetgas::units units_of(int units) { return units ? wetgas::units::ip : wetgas::units::si; }

// The range a property is held to as an input, in the caller's units.
wetgas::range input_range(int prop, int units) {
    return wetgas::input_range(static_cast<wetgas::property>(prop), units_of(units));
}

// "-100 to 372 °C", "0 to 2".
std::string range_words(int prop, double lo, double hi, int units, const char* joiner = "to") {
    // The library writes the unit of a dimensionless quantity as "1"; it is left out, so a ratio
    // reads "0 to 2" and not "0 to 2 1".
    const std::string& u = unit_of(prop, units);
    return fmt::format("{:g} {} {:g}{}", lo, joiner, hi, u == "1" ? "" : " " + u);
}

std::string range_words(int prop, int units, const char* joiner = "to") {
    const wetgas::range r = input_range(prop, units);
    return range_words(prop, r.lower, r.upper, units, joiner);
}

// The temperature of water's triple point, 0.01 °C, in the caller's units.
std::string triple_point_words(int units) {
    // 32.018 is 0.01 °C in Fahrenheit: 0.01 × 1.8 + 32.
    return with_unit(WETGAS_PROP_TDB, units ? 32.018 : 0.01, units);
}

std::string pressure_words(const request& r) {
    std::string s = with_unit(WETGAS_PROP_P, r.pressure.value, r.units);
    // The altitude was stored in the units of the request by resolve_pressure, so choosing the
    // word ft or m needs no conversion here.
    if (r.pressure.altitude)
        s += fmt::format(" (altitude {} {})", *r.pressure.altitude, r.units ? "ft" : "m");
    return s;
}

int prop_of(const given_value& g) { return input_quantities()[g.quantity].property; }

// "relative humidity 50%", "dry-bulb temperature 30 °C", "enthalpy ... 30
// Btu/lb (ASHRAE datum)".
std::string given_words(const given_value& g, const request& r) {
    // A value that came with a unit is repeated as the person wrote it (g.shown), not as converted
    // for the library. Without one, shown is empty and the number is printed with "{}", the
    // shortest digits that read back to the same value, so nothing typed is rounded away in the
    // message.
    const int prop = prop_of(g);
    std::string s = g.shown.empty()
                        ? fmt::format("{} {}", quantity_words(prop),
                                      with_unit(prop, g.value, r.units, "{}"))
                        : fmt::format("{} {}", quantity_words(prop), g.shown);
    // Values in the library's datum carry no mark. The note is added just for quantities whose
    // number shifts with the datum, so a temperature never gets it.
    if (r.datum != datum::library && wetgas::moves_with_datum(static_cast<wetgas::property>(prop)))
        s += " (ASHRAE datum)";
    return s;
}

std::string inputs_words(const request& r) {
    return fmt::format("{} and {} at {}", given_words(r.a, r), given_words(r.b, r),
                       pressure_words(r));
}

// The pointer leads into r itself and is null when neither value is of this property. It must not
// outlive the request.
const given_value* given_of(const request& r, int prop) {
    if (prop_of(r.a) == prop) return &r.a;
    if (prop_of(r.b) == prop) return &r.b;
    return nullptr;
}

// Compares addresses, not contents: g has to come from given_of on this same request. A pointer to
// a copy would match neither value and r.a would come back.
const given_value& other_than(const request& r, const given_value* g) {
    return g == &r.a ? r.b : r.a;
}

// A relative humidity above 1 typed without a percent sign is most likely a
// percentage; say so after any failure: how to write it, or how to name a
// column of them.
std::string rh_hint(const request& r) {
    // The window is above 1 and up to 100: a bare 50 gets the hint, while 0.5 and 150 do not.
    // Values written with a percent sign are skipped, since their meaning is already settled. The
    // first match ends the search.
    for (const int prop : {WETGAS_PROP_RH, WETGAS_PROP_RHW}) {
        const given_value* rh = given_of(r, prop);
        if (!rh || rh->percent || !(rh->value > 1.0 && rh->value <= 100.0)) continue;
        const std::string name = lower(property_name(prop));
        if (!rh->column.empty())
            return fmt::format(
                " ({} is a fraction: a column of percentages is named {}%, or --map '{}={}%')",
                quantity_words(prop), name, shown_text(rh->column, 40), name);
        return fmt::format(" ({} is a fraction:{})", quantity_words(prop),
                           percent_hint(trim(rh->text), rh->value));
    }
    return {};
}

// Dry air gives the searches that start from the dew point nowhere to
// start; the dry bulb with the other quantity fixes the same state.
std::string dry_air_hint(const request& r) {
    // Called in the no_state case after a given dry bulb has already returned its own sentence, so
    // the advice to give the dry-bulb temperature never names something the person did give.
    const given_value* w = given_of(r, WETGAS_PROP_W);
    const given_value* twb = given_of(r, WETGAS_PROP_TWB);
    if (w && w->value == 0 && !twb)
        return " (for dry air, humidity ratio 0, give the dry-bulb temperature instead)";
    return {};
}

std::string reason_words(const wetgas::failure_info& why) { return wetgas::reason_text(why.reason); }

}  // namespace

// Asks the library whether a number that came without a unit makes sense in another one, given the
// range lower to upper. The answer is the unit and the number converted from it; nullopt means
// there is no such reading.
std::optional<other_unit> read_in_other_unit(int quantity, int units, double number, double lower,
                                             double upper) {
    // The unit is a few letters ("kPa", "°F", "%").
    other_unit out;
    out.meant = number;
    char text[32] = "";
    // The length is tested as well as the status: a successful call that wrote no unit also counts
    // as no reading. The text is later taken by this length.
    std::size_t length = 0;
    if (wetgas_input_hint_unit(quantity, units, number, lower, upper, &out.meant, text,
                               sizeof text, &length) != WETGAS_OK ||
        length == 0)
        return std::nullopt;
    out.unit.assign(text, length);
    return out;
}

// The result is empty or begins with a space, so that callers can append it to a sentence without
// testing it. typed is what the person wrote, and when it is empty the number is printed in its
// place.
std::string unit_hint(int quantity, int units, double number, double lower, double upper,
                      const std::string& typed) {
    const auto other = read_in_other_unit(quantity, units, number, lower, upper);
    if (!other) return {};
    const std::string shown = typed.empty() ? fmt::format("{:g}", number) : shown_text(typed);
    // The percent form has no parentheses because rh_hint puts it inside its own: a bare 50 read
    // as 0.5 ends as "(relative humidity is a fraction: for 50% write 0.5 or 50%)". The other form
    // stands alone, as in "(293.15 looks like K: write 293.15K)".
    if (other->unit == "%") return fmt::format(" for {0}% write {1:g} or {0}%", shown, other->meant);
    return fmt::format(" ({0} looks like {1}: write {0}{1})", shown, other->unit);
}

// Asks about a plain fraction from 0 to 1, not about a particular property: the quantity passed is
// -1 and the unit system does not matter to the wording.
std::string percent_hint(const std::string& typed, double value) {
    return unit_hint(-1, 0, value, 0, 1, typed);
}

int property_count() { return the_catalogue().properties; }
int pair_count() { return the_catalogue().pairs; }
// at() throws std::out_of_range for a code outside the catalogue, a negative one included, because
// it turns into a huge index. Codes from outside should have gone through find_property first.
const std::string& property_name(int prop) { return the_catalogue().names.at(prop); }
const std::string& property_description(int prop) {
    return the_catalogue().descriptions.at(prop);
}
const std::string& unit_of(int prop, int units) {
    return the_catalogue().units[units ? 1 : 0].at(prop);
}

// Words the library's reason with the values as the person gave them. The input the library blames
// is used where it names one; otherwise the branches look among the two given values for the
// quantity concerned, and failing that they describe both inputs and the pressure. The sentence
// carries no full stop, because fix appends a further hint to it.
std::string explain_fix_failure(const request& r, const wetgas::failure_info& why) {
    using wetgas::reason;
    const int units = r.units;
    // The input the library names as at fault, with its range.
    const given_value* named = why.input == wetgas::input::a   ? &r.a
                               : why.input == wetgas::input::b ? &r.b
                                                               : nullptr;
    // Dereferences named and prints the bounds of the failure, so it may be called just where
    // named is set and why.lower is a number, as the t_range and virial_t branches check first.
    const auto named_range = [&] {
        return range_words(prop_of(*named), why.lower, why.upper, units);
    };
    switch (why.reason) {
        // With an input to blame and its bounds, that value is out of range by itself. Without
        // them, each value may be acceptable alone while no temperature satisfies both, and the
        // sentence names the whole combination.
        case reason::t_range:
            if (named && !std::isnan(why.lower))
                return fmt::format("{} is outside {}", given_words(*named, r), named_range());
            return fmt::format("no dry-bulb temperature within {} fits {}",
                               range_words(WETGAS_PROP_TDB, units), inputs_words(r));
        case reason::p_range:
        case reason::virial_p:
            return fmt::format("{} {} is outside {}", quantity_words(WETGAS_PROP_P),
                               pressure_words(r), range_words(WETGAS_PROP_P, units));
        case reason::rh_range: {
            const given_value* rh = named ? named : given_of(r, WETGAS_PROP_RH);
            const wetgas::range range = input_range(WETGAS_PROP_RH, units);
            // For a value typed in percent the bounds are multiplied by 100, so that both sides of
            // the sentence are percentages: an upper bound of 1 is shown as 100%. A value typed as
            // a fraction keeps the plain bounds and may get the hint about percentages.
            if (rh && rh->percent)
                return fmt::format("{} is outside {:g} to {:g}%", given_words(*rh, r),
                                   100.0 * range.lower, 100.0 * range.upper);
            if (rh)
                return fmt::format("{} is outside {}{}", given_words(*rh, r),
                                   range_words(WETGAS_PROP_RH, units), rh_hint(r));
            return fmt::format("{} give a relative humidity outside {}", inputs_words(r),
                               range_words(WETGAS_PROP_RH, units));
        }
        case reason::w_range:
            if (const given_value* w = named ? named : given_of(r, WETGAS_PROP_W))
                return fmt::format("{} is below 0; a humidity ratio is 0 (dry air) or more",
                                   given_words(*w, r));
            return fmt::format("{} give a humidity ratio below 0", inputs_words(r));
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
        case reason::virial_t:
            if (named && !std::isnan(why.lower))
                return fmt::format("{} is outside {}", given_words(*named, r), named_range());
            return fmt::format("the state with {} cannot be fixed: {}", inputs_words(r),
                               reason_words(why));
        case reason::liquid_range:
            // Only the relative humidity over liquid water needs liquid water
            // of a state's own dry bulb.
            return fmt::format(
                "relative humidity over liquid water is taken only where water stays liquid, "
                "and no state with {} lies there ({})",
                inputs_words(r), reason_words(why));
        case reason::wet_bulb_above_dry_bulb: {
            const given_value* twb = given_of(r, WETGAS_PROP_TWB);
            const given_value* tdb = given_of(r, WETGAS_PROP_TDB);
            if (twb && tdb)
                return fmt::format(
                    "{} is above the {}; the wet bulb can at most equal the dry bulb",
                    given_words(*twb, r), given_words(*tdb, r));
            return fmt::format("{}: {}", inputs_words(r), reason_words(why));
        }
        // The order of these tests matters. A given dry bulb comes first, since then nothing was
        // searched for in temperature and the other value is what does not fit. The pair of RH and
        // RHW has to come before RHW alone, which would otherwise catch it and give the less exact
        // sentence.
        case reason::no_state: {
            if (const given_value* t = given_of(r, WETGAS_PROP_TDB)) {
                const given_value& other = other_than(r, t);
                return fmt::format("no humid air at {} and {} has {}{}", given_words(*t, r),
                                   pressure_words(r), given_words(other, r), rh_hint(r));
            }
            // RH and RHW are one quantity from the triple point up; below it
            // their ratio gives the dry bulb.
            if (given_of(r, WETGAS_PROP_RH) && given_of(r, WETGAS_PROP_RHW))
                return fmt::format(
                    "relative humidity and relative humidity over liquid water are the same "
                    "quantity from {} up, where equal values leave the temperature open; below "
                    "it their ratio gives the dry bulb, and no state below it where water stays "
                    "liquid has {}",
                    triple_point_words(units), inputs_words(r));
            // A state given by its RHW is searched where liquid water is taken.
            if (given_of(r, WETGAS_PROP_RHW))
                return fmt::format(
                    "no dry-bulb temperature up to {} where water stays liquid fits {}{}",
                    with_unit(WETGAS_PROP_TDB, input_range(WETGAS_PROP_TDB, units).upper, units),
                    inputs_words(r), rh_hint(r));
            return fmt::format("no dry-bulb temperature {} fits {}{}{}",
                               "between " + range_words(WETGAS_PROP_TDB, units, "and"),
                               inputs_words(r), dry_air_hint(r), rh_hint(r));
        }
        case reason::no_wet_bulb:
            return fmt::format("no wet-bulb temperature within {} balances a state with {}{}",
                               range_words(WETGAS_PROP_TWB, units), inputs_words(r), rh_hint(r));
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
                inputs_words(r), range_words(WETGAS_PROP_TDB, units), rh_hint(r));
        case reason::not_finite:
            return fmt::format("an input is not a finite number: {}", inputs_words(r));
        // A reason with no branch here still gives a usable sentence, built from the library's own
        // text, so a code added to the library does not break this function.
        default:
            return fmt::format("the state with {} could not be fixed ({}){}", inputs_words(r),
                               reason_words(why), rh_hint(r));
    }
}

// Says why one property of an already fixed state has no value. The phrases are short and leave
// out the inputs and the pressure, as the state itself is not in doubt. Reasons that
// explain_fix_failure also knows are worded differently here for that cause.
std::string property_failure(const wetgas::failure_info& why, int prop, int units) {
    using wetgas::reason;
    switch (why.reason) {
        case reason::property_code: return fmt::format("there is no property {}", prop);
        case reason::virial_t:
        case reason::virial_p: return "needs the real-gas equation outside its range";
        case reason::no_gas_volume: return "the real-gas equation gives no volume for this state";
        case reason::too_large_for_unit: return "the value is too large for the unit";
        case reason::no_finite_value: return "the value is not finite for this state";
        case reason::no_wet_bulb:
            return fmt::format("no wet-bulb temperature within {} balances this state",
                               range_words(WETGAS_PROP_TWB, units));
        case reason::no_state:
        case reason::search_without_room:
            return "its search could not be carried out for this state";
        case reason::not_converged: return "its search did not converge for this state";
        case reason::search_limit:
            return "its search reached the end of its range without finding a solution";
        default: return reason_words(why);  // water_range, liquid_range, no_water_vapour, ...
    }
}

std::string quantity_words(int prop) {
    std::string d = property_description(prop);
    // Cuts a trailing explanation: a description "name (details)" becomes "name". One without " ("
    // is returned whole.
    const auto paren = d.find(" (");
    if (paren != std::string::npos) d.erase(paren);
    return d;
}

std::string with_unit(int prop, double value, int units, const char* number_format) {
    const std::string& u = unit_of(prop, units);
    // fmt::runtime gives up the compile-time check of the format, so number_format must be a valid
    // format for one double; a bad one throws when the message is built. "{}" keeps the digits as
    // typed.
    std::string s = fmt::format(fmt::runtime(number_format), value);
    if (u == "1") return s;
    return s + " " + u;
}

// Builds the list of quantities a state can be given by, from the library's pairs, in the order
// they first appear there. given_value::quantity is a position in this list, so it has meaning
// within one run with one library and should not be stored elsewhere.
const std::vector<input_quantity>& input_quantities() {
    static const std::vector<input_quantity> list = [] {
        std::vector<input_quantity> out;
        auto add = [&](int code) {
            // A quantity takes part in several pairs; a second entry for it would give one
            // property two indices.
            for (const auto& q : out)
                if (q.property == code) return;
            std::string option = lower(property_name(code));
            std::string alias;
            // Enthalpy, entropy and volume of the mixture go by one letter.
            if (option.size() == 2 && option[1] == 'm') {
                // A name "hm" gives the option "h" and keeps "hm" as its alias, so find_input
                // accepts both.
                alias = option;
                option = option.substr(0, 1);
            }
            out.push_back({code, option, alias});
        };
        for (int pair = 0; pair < pair_count(); ++pair) {
            const auto [a, b] = wetgas::inputs(static_cast<wetgas::pair>(pair));
            add(static_cast<int>(a));
            add(static_cast<int>(b));
        }
        return out;
    }();
    return list;
}

// Returns a position in input_quantities(), unlike find_property, which returns a property code
// and also knows quantities that can be computed but not given.
std::optional<std::size_t> find_input(const std::string& name) {
    const std::string n = lower(trim(name));
    const auto& list = input_quantities();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (n == list[i].option || (!list[i].alias.empty() && n == list[i].alias)) return i;
    return std::nullopt;
}

std::optional<int> find_property(const std::string& name) {
    // A name of the catalogue or a code, or a common word: the library's
    // reading (wetgas_property_lookup).
    if (const auto p = wetgas::property_of(name)) return static_cast<int>(*p);
    return std::nullopt;
}

std::optional<int> nearest_property(const std::string& name) {
    if (const auto p = wetgas::nearest_property(name)) return static_cast<int>(*p);
    return std::nullopt;
}

// Accepts the text just when it is one number from end to end: "12abc" and "1,5" give nullopt.
// from_chars ignores the locale, so the decimal point is a full stop wherever the command runs.
std::optional<double> parse_number(const std::string& text) {
    const std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // from_chars reads "inf" and "nan" as numbers, which isfinite turns away. A number too large
    // for a double, such as 1e999, is stopped earlier by ec.
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads one value but leaves most conversion undone: the unit system of the request is not known
// here, so value stays the number as typed and make_request converts it later from number and
// unit. Throws input_error for text that is no number and for a unit that does not belong to the
// quantity.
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
    // The unit of the column is the fallback. One written with the number itself replaces it, so a
    // single cell can differ from its header.
    const unit_def* u = column_unit;
    if (!n->unit.empty()) {
        u = find_unit(m, n->unit);
        if (!u)
            throw input_error(fmt::format("{}: '{}' has the unit '{}', which is not one of {}",
                                          quantity_words(prop), shown_text(trim(text)),
                                          shown_text(n->unit), unit_names(m)));
        // shown is filled just when a unit is known, from the cell or from the column. Left empty,
        // it tells given_words to print the number with the unit of the request.
        g.shown = shown_text(trim(text));
    } else if (u) {
        g.shown = fmt::format("{} {}", shown_text(trim(text)), u->name);
    }
    g.number = n->value;
    g.unit = u;
    g.value = n->value;
    // Relative humidity is the exception that is converted at once: 50 with a percent unit becomes
    // 0.5, the same in SI and IP, which is why units is 0 here. The flag keeps rh_hint from
    // explaining percentages to someone who used one.
    if (u && m == measure::relative_humidity) {
        g.percent = true;
        g.value = in_units(u, m, n->value, 0);
        // Replaces the spaced form set above for a unit taken from the column, so that it reads
        // "50%".
        if (n->unit.empty()) g.shown = shown_text(trim(text)) + "%";
    }
    return g;
}

namespace {

// A pressure or altitude typed as a number with an optional unit, in the
// units of `units`.
double number_with_unit(const std::string& text, measure m, int units, const char* what,
                        double* number = nullptr, bool* unit_given = nullptr) {
    const auto n = split_number(text);
    if (!n)
        throw input_error(fmt::format("{}: '{}' is not a number", what, shown_text(text)));
    // Stays null when no unit was typed. unit_given passes that on, because a hint about a
    // mistaken unit makes sense just for a bare number.
    const unit_def* u = nullptr;
    if (!n->unit.empty()) {
        u = find_unit(m, n->unit);
        if (!u)
            throw input_error(fmt::format("{}: '{}' has the unit '{}', which is not one of {}",
                                          what, shown_text(trim(text)), shown_text(n->unit),
                                          unit_names(m)));
    }
    // The number before conversion, for messages that must show what was typed and for unit_hint,
    // which tries it in other units.
    if (number) *number = n->value;
    if (unit_given) *unit_given = u != nullptr;
    return in_units(u, m, n->value, units);
}

}  // namespace

// Gives the pressure in the requested units from a typed pressure, from an altitude through the
// standard atmosphere, or, with neither, from altitude 0. Throws input_error for unreadable text
// or for both at once, and range_error for a value out of range.
pressure_input resolve_pressure(const std::optional<std::string>& p_text,
                                const std::optional<std::string>& altitude_text, int units) {
    if (p_text && altitude_text)
        throw input_error("give the pressure or the altitude, not both");
    pressure_input out;
    if (p_text) {
        double number = 0;
        bool unit_given = false;
        out.value =
            number_with_unit(*p_text, measure::pressure, units, "pressure", &number, &unit_given);
        const wetgas::range range = input_range(WETGAS_PROP_P, units);
        // Written as a negation so that a NaN, for which both comparisons are false, is rejected
        // too.
        if (!(out.value >= range.lower && out.value <= range.upper)) {
            throw range_error(fmt::format(
                "{} {} is outside {}{}", quantity_words(WETGAS_PROP_P),
                unit_given ? shown_text(trim(*p_text)) : with_unit(WETGAS_PROP_P, number, units, "{}"),
                range_words(WETGAS_PROP_P, range.lower, range.upper, units),
                unit_given ? "" : unit_hint(WETGAS_PROP_P, units, number, range.lower, range.upper)));
        }
        // A bare number can lie within the range and still look like another unit. That is no
        // error: the pressure is used as typed and the sentence is left in out.hint for the caller
        // to show.
        if (!unit_given) {
            const std::string hint =
                unit_hint(WETGAS_PROP_P, units, number, range.lower, range.upper);
            if (!hint.empty())
                out.hint = fmt::format("{} {}{}", quantity_words(WETGAS_PROP_P),
                                       with_unit(WETGAS_PROP_P, number, units, "{}"), hint);
        }
        return out;
    }
    // Without an altitude z stays 0 while out.altitude stays empty, so messages do not mention an
    // altitude nobody gave.
    double z = 0;
    if (altitude_text) {
        z = number_with_unit(*altitude_text, measure::length, units, "altitude");
        out.altitude = z;
    }
    double p = 0;
    if (wetgas_pz(z, units, &p) != WETGAS_OK)
        throw range_error(fmt::format("altitude {} {} is outside {}", z, units ? "ft" : "m",
                                      altitude_range_words(units)));
    out.value = p;
    return out;
}

std::string altitude_range_words(int units) {
    // The library gives the range with the failure of an altitude outside it.
    double p = 0;
    int reason = 0, input = 0, quantity = 0;
    std::size_t index = 0;
    double lo = 0, hi = 0;
    // Asks for an absurd altitude on purpose, to make the library fail and report its limits. The
    // failure has to be read directly after the call, before another one can replace it, and ||
    // guarantees that order. If the call succeeds or another reason comes back, lo and hi mean
    // nothing and a general phrase is returned.
    if (wetgas_pz(1e300, units, &p) == WETGAS_OK ||
        wetgas_last_failure(&reason, &input, &index, &quantity, &lo, &hi) != WETGAS_OK ||
        reason != WETGAS_REASON_ALTITUDE_RANGE)
        return "the standard atmosphere's range";
    return fmt::format("{:g} to {:g} {}", lo, hi, units ? "ft" : "m");
}

// Finds the library's pair for two quantities given in either order, and throws input_error with
// the possible combinations when there is none. fix relies on the result: a and b in the order of
// the pair, and values in the units of the request.
request make_request(const given_value& first, const given_value& second,
                     const pressure_input& pressure, int units) {
    const auto& qs = input_quantities();
    const int p1 = qs[first.quantity].property, p2 = qs[second.quantity].property;
    for (int code = 0; code < pair_count(); ++code) {
        const auto [pa, pb] = wetgas::inputs(static_cast<wetgas::pair>(code));
        const int a = static_cast<int>(pa), b = static_cast<int>(pb);
        const bool direct = p1 == a && p2 == b;
        const bool swapped = p2 == a && p1 == b;
        if (direct || swapped) {
            request r;
            r.pair = code;
            // If the pair is (TDB, RH) and the person gave RH first, the two are exchanged here.
            // The conversion below starts from number, the figure as typed, and not from value; a
            // percentage that parse_given already made a fraction is thus not divided twice.
            r.a = direct ? first : second;
            r.b = direct ? second : first;
            // A value given with a unit, in the request's units: the
            // library takes the values of one unit system.
            for (given_value* g : {&r.a, &r.b})
                if (g->unit)
                    g->value = in_units(g->unit, measure_of(qs[g->quantity].property), g->number,
                                        units);
            r.pressure = pressure;
            r.units = units;
            return r;
        }
    }
    // Each combination once, in either order: compared as whole pairs of
    // options ("h+v" is no repeat of "rh+v").
    std::string known;
    std::vector<std::pair<std::string, std::string>> listed;
    for (int code = 0; code < pair_count(); ++code) {
        const auto [pa, pb] = wetgas::inputs(static_cast<wetgas::pair>(code));
        // Dereferencing is sound because input_quantities() was filled from these same pairs, and
        // find_input matches either the option or the alias made from the property's name.
        const std::string a = qs[*find_input(property_name(static_cast<int>(pa)))].option;
        const std::string b = qs[*find_input(property_name(static_cast<int>(pb)))].option;
        if (std::find(listed.begin(), listed.end(), std::make_pair(a, b)) != listed.end() ||
            std::find(listed.begin(), listed.end(), std::make_pair(b, a)) != listed.end())
            continue;
        listed.emplace_back(a, b);
        known += fmt::format("{}{}+{}", known.empty() ? "" : ", ", a, b);
    }
    // Tested before the water-content case, which would also accept the humidity ratio given twice
    // and explain it less plainly.
    if (first.quantity == second.quantity)
        throw input_error(fmt::format("{} is given twice; give two different quantities ({})",
                                      quantity_words(p1), known));
    // The humidity ratio, the dew point and the vapour partial pressure each
    // fix the water content and nothing else: two of them leave the
    // temperature open.
    const auto water_content_only = [](int prop) {
        return prop == WETGAS_PROP_W || prop == WETGAS_PROP_TDEW || prop == WETGAS_PROP_PW;
    };
    if (water_content_only(p1) && water_content_only(p2))
        throw input_error(fmt::format(
            "{} and {} both give only the water content and leave the temperature open; "
            "give one of them with a temperature, the relative humidity, the enthalpy, the "
            "entropy or the volume (the combinations are {})",
            quantity_words(p1), quantity_words(p2), known));
    throw input_error(fmt::format("a state cannot be fixed by {} with {}; the combinations are {}",
                                  quantity_words(p1), quantity_words(p2), known));
}

namespace {

// A temperature given without its unit that reads as one in another unit
// (293.15 as kelvin), once the state failed: the hint, or "". A column is
// told to be named with its unit rather than each number to carry it.
std::string temperature_hint(const request& r) {
    // The first value that yields a hint decides, a before b. A value that came with a unit is
    // passed over, since its reading is not in doubt.
    for (const given_value* g : {&r.a, &r.b}) {
        const int prop = prop_of(*g);
        if (g->unit || measure_of(prop) != measure::temperature) continue;
        const wetgas::range range = input_range(prop, r.units);
        const std::string typed = trim(g->text);
        if (g->column.empty()) {
            const std::string hint = unit_hint(prop, r.units, g->number, range.lower, range.upper,
                                               typed);
            if (!hint.empty()) return hint;
            continue;
        }
        // For a column tdb holding 293.15 this says to name it tdb:K. The header form of °F is a
        // plain F, hence the replacement.
        if (const auto other = read_in_other_unit(prop, r.units, g->number, range.lower,
                                                  range.upper))
            return fmt::format(" ({} looks like {}: a column in {} is named {}:{})",
                               shown_text(typed), other->unit, other->unit,
                               shown_text(g->column, 40), other->unit == "°F" ? "F" : other->unit);
    }
    return {};
}

}  // namespace

// Needs a request from make_request. An impossible state is not thrown but returned: state is
// empty and error holds the sentence, so a caller working through many rows can go on with the
// next.
fixed_state fix(const request& r) {
    fixed_state out;
    wetgas::failure_info why;
    out.state = wetgas::state::make(static_cast<wetgas::pair>(r.pair), r.a.value, r.b.value,
                                    r.pressure.value, units_of(r.units), r.datum, &why);
    if (!out.state) out.error = explain_fix_failure(r, why) + temperature_hint(r);
    return out;
}

// Judges the typed number alone, without a state. A value written in percent, such as 120%, gets
// no note, because the person clearly meant it.
std::string rh_above_one_note(const request& r) {
    const given_value* rh = given_of(r, WETGAS_PROP_RH);
    if (!rh || rh->percent || !(rh->value > 1.0)) return {};
    return fmt::format("relative humidity {} is above 1: a supersaturated state{}",
                       shown_text(trim(rh->text)), rh_hint(r));
}

// Returns the relative humidity itself, not the excess over 1, and 0 when the state is not
// supersaturated or has no relative humidity. The margin of 1e-9 absorbs rounding: a saturated
// state computed as 1 + 1e-12 is not reported.
double supersaturation(const wetgas::state& s) {
    const auto rh = s.try_get(wetgas::property::rh);
    return rh && *rh > 1.0 + 1e-9 ? *rh : 0;
}

std::string supersaturation_sentence(const request& r, const wetgas::state& s) {
    const double rh = supersaturation(s);
    if (rh == 0) return {};
    // Either temperature may be unavailable. Without a dew point its clause is left out, and
    // without a dry bulb the sentence says "its dry bulb" in place of the number.
    const auto tdb = s.try_get(wetgas::property::tdb);
    const auto tdew = s.try_get(wetgas::property::tdew);
    std::string dew;
    if (tdew)
        dew = fmt::format("; its dew point, {}, is above the dry bulb",
                          with_unit(WETGAS_PROP_TDB, *tdew, r.units));
    return fmt::format(
        "the state is supersaturated: relative humidity {:.4g}, more water vapour than "
        "saturated air holds at {}{}{}",
        rh, tdb ? with_unit(WETGAS_PROP_TDB, *tdb, r.units) : std::string("its dry bulb"), dew,
        rh_hint(r));
}

// Gives either a value or a sentence in error, so that one property that fails does not spoil the
// others of the same state. Units are taken from the state, which keeps any range in the sentence
// consistent with its values.
property_value evaluate(const wetgas::state& state, int prop) {
    property_value out;
    wetgas::failure_info why;
    if (const auto v = state.try_get(static_cast<wetgas::property>(prop), &why))
        out.value = *v;
    else
        out.error = property_failure(why, prop, state.units() == wetgas::units::ip ? 1 : 0);
    return out;
}

}  // namespace wetgas_command
