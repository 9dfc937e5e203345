/*
 * Turns the typed arguments of one process into library calls and a report. run_process checks the
 * kind against the kinds table, fixes each entering state through parse_spec, then picks the
 * library call by kind and prints its results as a table or JSON. The option checks and the choice
 * of call are two halves of the same rules, so the table, the branches of run_process and
 * parameter_of must agree on what each kind takes. Errors travel as exceptions and become text and
 * an exit status only at the end of run_process. The helpers share no changing state.
 */
#include "process_cmd.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "output.hpp"

namespace wetgas_command {

namespace {

// The command line does not describe a process: exit status 2.
struct usage : message {
    using message::message;
};
// A state given cannot be fixed; the message says why: exit status 1.
struct bad_state : message {
    using message::message;
};

// Whitespace alone gives an empty string, since b then runs up to e. The casts matter because
// isspace is undefined for a negative char, which a UTF-8 byte can be where char is signed.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A number, or a fraction given as a percentage ("85%") where percent is true.
double number(const std::string& option, const std::string& text, bool percent = false) {
    std::string t = trim(text);
    double scale = 1;
    // "85%" loses its sign and is scaled by 0.01 to 0.85, while "0.85" keeps a scale of 1, so both
    // reach the library as the same fraction. A lone "%" leaves an empty text to parse.
    if (percent && !t.empty() && t.back() == '%') {
        t.pop_back();
        scale = 0.01;
    }
    const auto v = parse_number(t);
    // The message quotes the text as typed, with its blanks and percent sign, not the shortened
    // copy that was parsed.
    if (!v) throw usage(fmt::format("--{}: '{}' is not a number", option, text));
    return *v * scale;
}

struct kind_info {
    const char* name;
    // Completes the sentence "<kind> takes ..." in usage errors and is printed beside the name in
    // the help, so it must read well in both.
    const char* needs;
    bool fog;  // can leave the air beyond saturation: takes --fog
};

// The order here is the order in the help and in error messages. A kind added here also needs its
// own branch in run_process, whose last branch takes whatever the others leave, and its options in
// parameter_of.
const kind_info kinds[] = {
    {"mix", "two or more --in, each with its --flow", true},
    {"heat",
     "--in and one of --tdb (leaving dry bulb), --heat (per mass of dry air) or --load "
     "(heat flow, with --flow)",
     true},
    {"coil",
     "--in and --out (leaving state), or --adp with --bypass, or --surface with --contact",
     true},
    {"steam", "--in, --w (leaving humidity ratio) and --steam-t (saturated steam) or --steam-h",
     true},
    {"spray", "--in and --effectiveness or --rh (leaving relative humidity)", false},
    {"evaporative", "--in and --effectiveness", false},
    {"fan", "--in, --dp (total pressure rise, bar or psi) and --efficiency", false},
    {"recovery",
     "--in (supply) and --exhaust, --sensible and --latent effectivenesses, flows with --flow "
     "and --exhaust-flow",
     true},
};

// Returns a pointer into the static table, valid for the whole run, or null for a name it does not
// hold. The match is exact, so case counts.
const kind_info* kind_of(const std::string& kind) {
    for (const auto& k : kinds)
        if (kind == k.name) return &k;
    return nullptr;
}

// Joins the names in prose: the separator is empty before the first, " and " before the last and
// ", " between. With the present table this gives "mix, heat, coil, steam and recovery".
std::string fog_kind_names() {
    std::vector<std::string> names;
    for (const auto& k : kinds)
        if (k.fog) names.emplace_back(k.name);
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i)
        s += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return s;
}

std::string kind_names() {
    std::string s;
    for (const auto& k : kinds) s += (s.empty() ? "" : ", ") + std::string(k.name);
    return s;
}

// An unknown kind gives an empty text rather than null, so the result can always be formatted.
const char* needs_of(const std::string& kind) {
    const kind_info* k = kind_of(kind);
    return k ? k->needs : "";
}

// One entering or leaving state: its request (inputs in the caller's units)
// fixed once here so that a state that cannot be fixed is explained in the
// person's own words before any process is tried.
struct named_state {
    // The option the state came from, such as "--in 2", put in front of its error messages.
    std::string label;
    request r;
    // Empty until fix() has succeeded. parse_spec throws otherwise, so the callers dereference it
    // without a test.
    std::optional<wetgas::state> state;
};

// Separates two failures by exit status: text that is not two known quantities becomes usage (2),
// and two well-formed quantities that do not fix a state become bad_state (1).
named_state parse_spec(const std::string& text, const std::string& label, const process_args& a) {
    named_state s{label, {}, {}};
    try {
        s.r = state_spec_request(text, label, a.pressure, a.units);
    } catch (const input_error& e) {
        throw usage(e.text());
    }
    // The datum has to be in the request before fix() runs, because an enthalpy given as an input
    // is read against it.
    s.r.datum = a.datum;
    fixed_state f = fix(s.r);
    if (!f.ok()) throw bad_state(fmt::format("{}: {}", label, f.error));
    s.state = std::move(f.state);
    return s;
}

// The rows of a report: every output that applies (not NaN), flows only when
// a flow was given; names, words and units from the library's catalogue.
// The flows are DRY_AIR to CFM and FOG_FLOW; FOG and FOG_H are per mass.
std::vector<result_row> rows_of(const wetgas::process_result& out, int units, bool with_flow) {
    using wetgas::process_output;
    std::vector<result_row> rows;
    for (int i = 0; i < wetgas::process_output_count(); ++i) {
        const auto o = static_cast<process_output>(i);
        if (std::isnan(out[o])) continue;
        // Relies on the order of the library's enumerators: the first range is half open, from
        // dry_air up to but not including fog. fog_flow lies outside that range and is tested by
        // itself.
        const bool flow = (o >= process_output::dry_air && o < process_output::fog) ||
                          o == process_output::fog_flow;
        if (!with_flow && flow) continue;
        rows.push_back({wetgas::name(o), wetgas::description(o), out[o],
                        wetgas::unit(o, units ? wetgas::units::ip : wetgas::units::si), {}});
    }
    return rows;
}

// The parameter a failure names, of the process asked: its option, what
// it is, and the text it was given.
struct parameter {
    std::string option, words;
    // Empty when the option was not given, in which case there is no typed value to quote.
    std::optional<std::string> text;
};

// Works backwards from the library's view of a call, where x and y are just two numbers, to the
// options they came from. The choices must mirror the arguments run_process hands to single(),
// including which option wins where a kind accepts several. An input with no option gives an empty
// parameter.
parameter parameter_of(const process_args& a, wetgas::input in, std::size_t index) {
    using wetgas::input;
    // The bounds test lets a failure be named even when no flow was typed for that stream.
    const auto flow_text = [&](std::size_t i) -> std::optional<std::string> {
        if (i < a.flows.size()) return a.flows[i];
        return std::nullopt;
    };
    switch (in) {
        case input::flow:
            // recovery passes the supply stream first and the exhaust second, so index 1 is the
            // exhaust, whose flow has an option of its own.
            if (index == 1 && a.kind == "recovery")
                return {"--exhaust-flow", "exhaust flow", a.exhaust_flow};
            // Stream indexes start at 0 but people count from 1: index 1 of a mix is reported as
            // "flow of stream 2", matching the "--in 2" label of its state.
            if (a.in.size() > 1)
                return {"--flow", fmt::format("flow of stream {}", index + 1), flow_text(index)};
            return {"--flow", "flow", flow_text(0)};
        case input::sensible: return {"--sensible", "sensible effectiveness", a.sensible};
        case input::latent: return {"--latent", "latent effectiveness", a.latent};
        // x is the first number of the process. The first option found is the one used, as
        // run_process has already refused combinations that give more than one.
        case input::x:
            if (a.kind == "heat") {
                if (a.tdb) return {"--tdb", "leaving dry-bulb temperature", a.tdb};
                if (a.heat) return {"--heat", "heat added", a.heat};
                return {"--load", "heat flow", a.load};
            }
            if (a.kind == "coil") {
                if (a.adp) return {"--adp", "apparatus dew point", a.adp};
                return {"--surface", "coil surface temperature", a.surface};
            }
            if (a.kind == "steam") {
                if (a.steam_t) return {"--steam-t", "steam temperature", a.steam_t};
                return {"--steam-h", "steam enthalpy", a.steam_h};
            }
            // A spray given by effectiveness falls through to the last line, which it shares with
            // evaporative.
            if (a.kind == "spray" && a.rh) return {"--rh", "leaving relative humidity", a.rh};
            if (a.kind == "fan") return {"--dp", "pressure rise", a.dp};
            return {"--effectiveness", "effectiveness", a.effectiveness};
        // y is the second number, used by coil, steam and fan. For steam it is the humidity ratio,
        // although --w reads like the main input, because x carries the steam's temperature or
        // enthalpy.
        case input::y:
            if (a.kind == "coil") {
                if (a.bypass) return {"--bypass", "bypass factor", a.bypass};
                return {"--contact", "contact factor", a.contact};
            }
            if (a.kind == "steam") return {"--w", "leaving humidity ratio", a.w};
            return {"--efficiency", "fan efficiency", a.efficiency};
        default: return {};
    }
}

// Why a process could not be carried out, from the failure the library
// records: a parameter out of its range named by its option, what it is,
// its value and its range (with how to write a percentage where a
// fraction was meant), a leaving state out of range, or what cannot
// happen as asked.
std::string process_failure_sentence(const process_args& a, const wetgas::failure_info& f) {
    using wetgas::reason;
    const parameter named = parameter_of(a, f.input, f.index);
    // The detailed sentence needs both an option to name and a known lower limit. Without either,
    // the failure falls to the switch below and gets the library's own text.
    if (f.reason == reason::process_parameter && !named.option.empty() && !std::isnan(f.lower)) {
        const std::string typed = named.text ? trim(*named.text) : std::string();
        std::string hint;
        // An upper limit of 1 marks a fraction. Someone who typed 85 for an effectiveness probably
        // meant 85%, so the hint is tried only when no percent sign was typed.
        if (f.upper == 1 && !typed.empty() && typed.back() != '%')
            if (const auto v = parse_number(typed)) hint = percent_hint(typed, *v);
        // An infinite upper limit means only the lower one can have been broken, so the text is
        // "below 0" rather than a range ending in infinity. With limits 0 and 1 it reads "outside
        // 0 to 1".
        const std::string range = std::isinf(f.upper) ? fmt::format("below {:g}", f.lower)
                                                      : fmt::format("outside {:g} to {:g}",
                                                                    f.lower, f.upper);
        return fmt::format("{} {}, the {}, is {}{}", named.option, shown_text(typed),
                           named.words, range,
                           hint.empty() ? "" : fmt::format(" (a fraction:{})", hint));
    }
    switch (f.reason) {
        case reason::t_range: {
            // The limits are asked for in the caller's units, so that they can be compared with
            // the temperatures typed.
            const wetgas::range r = wetgas::input_range(
                wetgas::property::tdb, a.units ? wetgas::units::ip : wetgas::units::si);
            return fmt::format("a temperature of the process lies outside {:g} to {:g} {}",
                               r.lower, r.upper, unit_of(WETGAS_PROP_TDB, a.units));
        }
        case reason::x_range:
        case reason::w_range: return "a humidity ratio of the process lies outside its range";
        case reason::water_range:
            return "a water temperature lies outside the range of the water properties";
        case reason::process_supersaturated: {
            // --fog is suggested only to kinds that accept it, since run_process refuses the
            // option for the others.
            const kind_info* k = kind_of(a.kind);
            return wetgas::reason_text(f.reason) +
                   (k && k->fog
                        ? "; --fog gives the saturated air with the water it cannot hold as drops"
                        : "");
        }
        default: return wetgas::reason_text(f.reason);
    }
}

// The fog a report shows beside its table: the drops the leaving air
// carries, in the person's units, or nothing where none form.
std::string fog_sentence(const wetgas::process_result& r, int units, const char* side = "") {
    const double fog = r[wetgas::process_output::fog];
    // Written as a negated comparison so that NaN, for an output that does not apply, gives no
    // sentence, just as zero does.
    if (!(fog > 0)) return "";
    const auto u = units ? wetgas::units::ip : wetgas::units::si;
    return fmt::format("Fog{}: the leaving air is saturated, W its vapour, and carries {:.7g} {} "
                       "of water as drops of {:.7g} {} (FOG_H), which HM includes.\n",
                       side, fog, wetgas::unit(wetgas::process_output::fog, u),
                       r[wetgas::process_output::fog_h],
                       wetgas::unit(wetgas::process_output::fog_h, u));
}

}  // namespace

// Cuts the text at commas and each item at its first equals sign, then builds a request from the
// two results. It throws input_error and leaves the exit status to the caller: parse_spec turns it
// into usage.
request state_spec_request(const std::string& body, const std::string& label,
                           const pressure_input& pressure, int units) {
    std::vector<given_value> given;
    std::size_t start = 0;
    // For "tdb=30,rh=40%" the first comma is at 6, so the next item starts at 7. The second item
    // ends at the size, 13, which sets start to 14 and ends the loop. An empty text still gets one
    // pass and then fails the count below.
    while (start <= body.size()) {
        std::size_t comma = body.find(',', start);
        if (comma == std::string::npos) comma = body.size();
        const std::string item = trim(body.substr(start, comma - start));
        start = comma + 1;
        // Empty items are skipped, so a trailing or doubled comma does no harm.
        if (item.empty()) continue;
        const auto eq = item.find('=');
        if (eq == std::string::npos)
            throw input_error(fmt::format(
                "state {}: '{}' is not of the form name=value (e.g. tdb=30)", label, item));
        const auto q = find_input(item.substr(0, eq));
        if (!q)
            throw input_error(fmt::format(
                "state {}: '{}' is not an input quantity (tdb, twb, tdew, rh, w, h, s, v)", label,
                trim(item.substr(0, eq))));
        given.push_back(parse_given(*q, item.substr(eq + 1)));
    }
    // Checked before given[0] and given[1] are read. A third quantity is refused rather than
    // ignored, because it could contradict the other two.
    if (given.size() != 2)
        throw input_error(
            fmt::format("state {}: '{}' gives {} quantities; a state takes two, e.g. tdb=30,rh=40%",
                        label, body, given.size()));
    return make_request(given[0], given[1], pressure, units);
}

const char* process_kinds_help() {
    // Built on the first call and kept for the rest of the run, which is what keeps the returned
    // pointer valid.
    static const std::string help = [] {
        std::string s = "The processes and what each takes:\n";
        for (const auto& k : kinds) s += fmt::format("  {:<12} {}\n", k.name, k.needs);
        s += "States are written tdb=30,rh=40% (two of tdb, twb, tdew, rh, w, h, s, v). Flows "
             "are of dry air, kg/s (lb/h with --ip), or with --volume of humid air at its state, "
             "m³/s (cfm).";
        return s;
    }();
    return help.c_str();
}

int run_process(const process_args& a, std::string& out, std::string& err) {
    const int units = a.units;
    try {
        const kind_info* known = kind_of(a.kind);
        if (!known)
            throw usage(fmt::format("'{}' is not a process; the processes are {}", a.kind,
                                    kind_names()));
        // Refused outright instead of ignored, so nobody takes the option to have had an effect on
        // a spray, an evaporative cooler or a fan.
        if (a.fog && !known->fog)
            throw usage(fmt::format("--fog: {} never leaves the air beyond saturation; --fog "
                                    "applies to {}",
                                    a.kind, fog_kind_names()));
        const wetgas::process_option options =
            a.fog ? wetgas::process_option::fog : wetgas::process_option::none;
        auto need = [&](bool ok) {
            if (!ok) throw usage(fmt::format("{} takes {}", a.kind, needs_of(a.kind)));
        };
        need(!a.in.empty());
        // Only mix takes several entering states. Its minimum of two is checked in its own branch,
        // together with its flows.
        need(a.kind == "mix" || a.in.size() == 1);
        // Flows are matched to states by position, so the counts must be equal. No flow at all
        // passes here, and the kinds that need one ask for it later.
        if (!a.flows.empty() && a.flows.size() != a.in.size())
            throw usage(fmt::format("{} --in and {} --flow: give one flow for each state",
                                    a.in.size(), a.flows.size()));
        std::vector<named_state> in;
        for (std::size_t i = 0; i < a.in.size(); ++i)
            in.push_back(parse_spec(a.in[i],
                                    a.in.size() > 1 ? fmt::format("--in {}", i + 1) : "--in", a));
        std::vector<double> flows;
        for (const auto& f : a.flows) flows.push_back(number("flow", f));
        const bool with_flow = !flows.empty();
        // Zero stands for no flow. The flow rows are then left out by with_flow, not by looking at
        // this number.
        const double flow = with_flow ? flows.front() : 0.0;
        const wetgas::flow kind = a.volume ? wetgas::flow::volume : wetgas::flow::mass;
        auto given = [](const std::optional<std::string>& o) { return o.has_value(); };
        // Refers into the vector above, so nothing may be added to it from here on. The first
        // check on a.in ensures that there is an element.
        const wetgas::state& entering = *in[0].state;

        wetgas::process_result result;
        std::optional<wetgas::process_result> exhaust;
        // Covers the processes with one entering stream and at most two numbers. Those with one
        // number pass 0 as y.
        auto single = [&](wetgas::process process, double x, double y) {
            return wetgas::run(process, entering, x, y, flow, kind, options);
        };
        using wetgas::process;
        if (a.kind == "mix") {
            need(in.size() >= 2 && with_flow);
            std::vector<wetgas::stream> streams;
            for (std::size_t i = 0; i < in.size(); ++i) streams.push_back({*in[i].state, flows[i]});
            result = wetgas::mix(streams, kind, options);
        } else if (a.kind == "heat") {
            // The booleans add up as integers, so exactly one must be given: --tdb with --load
            // makes 2 and is refused, and none makes 0.
            need(given(a.tdb) + given(a.heat) + given(a.load) == 1);
            if (a.tdb)
                result = single(process::heat_to_tdb, number("tdb", *a.tdb), 0);
            else if (a.heat)
                result = single(process::heat, number("heat", *a.heat), 0);
            else {
                // A heat flow becomes heat per mass of air only when divided by a flow, so --load
                // cannot work without one. The other two forms can.
                if (!with_flow) throw usage("heat --load takes a --flow to spread the load over");
                result = single(process::heat_flow, number("load", *a.load), 0);
            }
        } else if (a.kind == "coil") {
            const bool by_out = given(a.out);
            const bool by_adp = given(a.adp) && given(a.bypass);
            const bool by_surface = given(a.surface) && given(a.contact);
            // The first test wants exactly one complete way of describing the coil. The second
            // refuses stray halves: --out with --bypass passes the first with 1, but counts 1
            // option where 2 * 0 are allowed. --adp, --bypass and --contact count 3 where 2 are
            // allowed.
            need(by_out + by_adp + by_surface == 1 &&
                 given(a.adp) + given(a.bypass) + given(a.surface) + given(a.contact) ==
                     2 * (by_adp + by_surface));
            if (by_out) {
                const named_state leaving = parse_spec(*a.out, "--out", a);
                result = wetgas::coil(entering, *leaving.state, flow, kind, options);
            } else if (by_adp) {
                result = single(process::coil_adp, number("adp", *a.adp),
                                number("bypass", *a.bypass, true));
            } else {
                result = single(process::coil_surface, number("surface", *a.surface),
                                number("contact", *a.contact, true));
            }
        } else if (a.kind == "steam") {
            need(given(a.w) && given(a.steam_t) + given(a.steam_h) == 1);
            const double w = number("w", *a.w);
            // The steam's enthalpy is in the datum of the state, as HG is.
            result = a.steam_t ? single(process::steam_t, number("steam-t", *a.steam_t), w)
                               : single(process::steam_h, number("steam-h", *a.steam_h), w);
        } else if (a.kind == "spray") {
            need(given(a.effectiveness) + given(a.rh) == 1);
            // Given an effectiveness, a spray is computed by the same library process as an
            // evaporative cooler. Only the --rh form has its own.
            result = a.rh ? single(process::spray_rh, number("rh", *a.rh, true), 0)
                          : single(process::evaporative,
                                   number("effectiveness", *a.effectiveness, true), 0);
        } else if (a.kind == "evaporative") {
            need(given(a.effectiveness));
            result = single(process::evaporative, number("effectiveness", *a.effectiveness, true),
                            0);
        } else if (a.kind == "fan") {
            need(given(a.dp) && given(a.efficiency));
            result = single(process::fan, number("dp", *a.dp),
                            number("efficiency", *a.efficiency, true));
        } else {
            // Only recovery can get here, as unknown kinds were refused at the start. The last
            // test wants both flows or neither, since one alone would leave the other stream at
            // zero.
            need(given(a.exhaust) && given(a.sensible) && given(a.latent) &&
                 given(a.exhaust_flow) == with_flow);
            const named_state e = parse_spec(*a.exhaust, "--exhaust", a);
            const double flow_e = with_flow ? number("exhaust-flow", *a.exhaust_flow) : 0.0;
            const auto r = wetgas::recovery({entering, flow}, {*e.state, flow_e},
                                            number("sensible", *a.sensible, true),
                                            number("latent", *a.latent, true), kind, options);
            result = r.first;
            exhaust = r.second;
        }

        const std::string system = units ? "IP" : "SI";
        if (a.json) {
            const std::vector<std::pair<std::string, std::string>> extra = {
                {"process", json_string(a.kind)}, {"datum", json_string(datum_name(a.datum))}};
            std::string body = render_json(rows_of(result, units, with_flow), system, extra);
            // Only recovery sets the exhaust side. Its two objects are trimmed of surrounding
            // whitespace and wrapped as supply and exhaust, so the output is still one JSON value.
            if (exhaust) {
                body = fmt::format("{{\"supply\": {}, \"exhaust\": {}}}\n", trim(body),
                                   trim(render_json(rows_of(*exhaust, units, with_flow), system,
                                                    extra)));
            }
            out = body;
        } else {
            out = render_table(rows_of(result, units, with_flow));
            if (exhaust)
                out = "supply side\n" + out + "\nexhaust side\n" +
                      render_table(rows_of(*exhaust, units, with_flow));
            std::string sentence = datum_sentence(a.datum, units);
            // The sentence starts a line here, so its first letter is raised. The cast is needed
            // because toupper is undefined for a negative char.
            sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
            out += "\n";
            if (exhaust)
                out += fog_sentence(result, units, " on the supply side") +
                       fog_sentence(*exhaust, units, " on the exhaust side");
            else
                out += fog_sentence(result, units);
            out += sentence + ".\n";
        }
        return 0;
    } catch (const usage& e) {
        err = fmt::format("wetgas process: {}\n", e.text());
        return 2;
    } catch (const bad_state& e) {
        err = fmt::format("wetgas process: {}\n", e.text());
        return 1;
    } catch (const input_error& e) {
        err = fmt::format("wetgas process: {}\n", e.text());
        return 2;
    } catch (const message& e) {
        err = fmt::format("wetgas process: {}\n", e.text());
        return 1;
    } catch (const wetgas::error& e) {
        // Passed on to the caller, because a call the library finds malformed is not something the
        // person can correct by changing an option.
        if (e.result() == wetgas::result::invalid_argument) throw;  // a fault of the command
        err = fmt::format("wetgas process: {}: {}\n", a.kind,
                          process_failure_sentence(a, e.failure()));
        return 1;
    }
}

}  // namespace wetgas_command
