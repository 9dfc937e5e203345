#include "process_cmd.hpp"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "interface/failures.hpp"
#include "interface/process_calls.hpp"
#include "interface/units.hpp"
#include "output.hpp"
#include "processes/processes.hpp"

namespace wgcli {

namespace {

// The command line does not describe a process: exit status 2.
struct usage : message {
    using message::message;
};
// A state given cannot be fixed; the message says why: exit status 1.
struct bad_state : message {
    using message::message;
};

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
    if (percent && !t.empty() && t.back() == '%') {
        t.pop_back();
        scale = 0.01;
    }
    const auto v = parse_number(t);
    if (!v) throw usage(fmt::format("--{}: '{}' is not a number", option, text));
    return *v * scale;
}

struct kind_info {
    const char* name;
    const char* needs;
};

const kind_info kinds[] = {
    {"mix", "two or more --in, each with its --flow"},
    {"heat", "--in and one of --tdb (leaving dry bulb), --heat (per mass of dry air) or --load "
             "(heat flow, with --flow)"},
    {"coil", "--in and --out (leaving state), or --adp with --bypass, or --surface with "
             "--contact"},
    {"steam", "--in, --w (leaving humidity ratio) and --steam-t (saturated steam) or --steam-h"},
    {"spray", "--in and --effectiveness or --rh (leaving relative humidity)"},
    {"evaporative", "--in and --effectiveness"},
    {"fan", "--in, --dp (total pressure rise, bar or psi) and --efficiency"},
    {"recovery", "--in (supply) and --exhaust, --sensible and --latent effectivenesses, flows "
                 "with --flow and --exhaust-flow"},
};

std::string kind_names() {
    std::string s;
    for (const auto& k : kinds) s += (s.empty() ? "" : ", ") + std::string(k.name);
    return s;
}

const char* needs_of(const std::string& kind) {
    for (const auto& k : kinds)
        if (kind == k.name) return k.needs;
    return "";
}

// One entering or leaving state: its request (inputs in the caller's units)
// fixed once here so that a state that cannot be fixed is explained in the
// person's own words before any process is tried.
struct named_state {
    std::string label;
    request r;
    hyx::wet_gas state;
};

named_state parse_spec(const std::string& text, const std::string& label, const process_args& a) {
    named_state s{label, {}, {}};
    try {
        s.r = state_spec_request(text, label, a.pressure, a.units);
    } catch (const input_error& e) {
        throw usage(e.text());
    }
    s.r.datum = a.datum;
    const fixed_state f = fix(s.r);
    if (!f.ok()) throw bad_state(fmt::format("{}: {}", label, f.error));
    s.state = f.state;
    return s;
}

// The state as the process calls take it: fixed here already (an enthalpy
// given in another datum moved into the library's), so by its dry bulb and
// humidity ratio.
hyx::caller_state caller(const named_state& s, int units) {
    return {WETGAS_PAIR_TDB_W, hyx::temperature_out(s.state.tdb(), units), s.state.w()};
}

// Enthalpies of the outputs in the chosen datum: HM at the leaving humidity
// ratio, DH less the water's part of the shift, the water's own; the heat
// is the same in every datum.
void shift_outputs(hyx::process_outputs& out, const datum_shift& d) {
    out[WETGAS_PROC_HM] = in_datum(WETGAS_PROP_HM, out[WETGAS_PROC_HM], out[WETGAS_PROC_W], d);
    out[WETGAS_PROC_DH] -= out[WETGAS_PROC_DW] * d.h_water;
    out[WETGAS_PROC_WATER_H] -= d.h_water;  // NaN stays NaN
}

// The rows of a report: every output that applies (not NaN), flows only when
// a flow was given.
std::vector<result_row> rows_of(const hyx::process_outputs& out, int units, bool with_flow) {
    std::vector<result_row> rows;
    for (int i = 0; i < WETGAS_PROC_OUTPUTS; ++i) {
        if (std::isnan(out[static_cast<std::size_t>(i)])) continue;
        if (!with_flow && i >= WETGAS_PROC_DRY_AIR) continue;
        const auto& info = hyx::process_output_table[static_cast<std::size_t>(i)];
        rows.push_back({info.name, info.words, out[static_cast<std::size_t>(i)],
                        units ? info.ip_unit : info.si_unit, {}});
    }
    return rows;
}

// Words for a range that a leaving state or a parameter left.
std::string range_sentence(hyx::reason why, int units) {
    switch (why) {
        case hyx::reason::t_range:
            return units ? "a temperature of the process lies outside -148 to 701.6 °F"
                         : "a temperature of the process lies outside -100 to 372 °C";
        case hyx::reason::x_range:
        case hyx::reason::w_range: return "a humidity ratio of the process lies outside its range";
        case hyx::reason::water_range:
            return "a water temperature lies outside the range of the water properties";
        default: return "a value of the process left its valid range";
    }
}

}  // namespace

request state_spec_request(const std::string& body, const std::string& label,
                           const pressure_input& pressure, int units) {
    std::vector<given_value> given;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t comma = body.find(',', start);
        if (comma == std::string::npos) comma = body.size();
        const std::string item = trim(body.substr(start, comma - start));
        start = comma + 1;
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
    if (given.size() != 2)
        throw input_error(
            fmt::format("state {}: '{}' gives {} quantities; a state takes two, e.g. tdb=30,rh=40%",
                        label, body, given.size()));
    return make_request(given[0], given[1], pressure, units);
}

const char* process_kinds_help() {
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
        bool known = false;
        for (const auto& k : kinds) known = known || a.kind == k.name;
        if (!known)
            throw usage(fmt::format("'{}' is not a process; the processes are {}", a.kind,
                                    kind_names()));
        auto need = [&](bool ok) {
            if (!ok) throw usage(fmt::format("{} takes {}", a.kind, needs_of(a.kind)));
        };
        need(!a.in.empty());
        need(a.kind == "mix" || a.in.size() == 1);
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
        const double flow = with_flow ? flows.front() : 0.0;
        const int kind = a.volume ? WETGAS_FLOW_VOLUME : WETGAS_FLOW_MASS;
        const double p = a.pressure.pa;
        const datum_shift shift = shift_of(a.datum, units);
        auto given = [](const std::optional<std::string>& o) { return o.has_value(); };

        hyx::process_outputs result{};
        std::optional<hyx::process_outputs> exhaust;
        auto single = [&](int process, double x, double y) {
            return hyx::process_call(process, caller(in[0], units), p, flow, kind, x, y, units);
        };
        if (a.kind == "mix") {
            need(in.size() >= 2 && with_flow);
            std::vector<hyx::caller_state> states;
            for (const auto& s : in) states.push_back(caller(s, units));
            result = hyx::mix_call(states, flows, kind, p, units);
        } else if (a.kind == "heat") {
            need(given(a.tdb) + given(a.heat) + given(a.load) == 1);
            if (a.tdb)
                result = single(WETGAS_PROCESS_HEAT_TO_TDB, number("tdb", *a.tdb), 0);
            else if (a.heat)
                result = single(WETGAS_PROCESS_HEAT, number("heat", *a.heat), 0);
            else {
                if (!with_flow) throw usage("heat --load takes a --flow to spread the load over");
                result = single(WETGAS_PROCESS_HEAT_FLOW, number("load", *a.load), 0);
            }
        } else if (a.kind == "coil") {
            const bool by_out = given(a.out);
            const bool by_adp = given(a.adp) && given(a.bypass);
            const bool by_surface = given(a.surface) && given(a.contact);
            need(by_out + by_adp + by_surface == 1 &&
                 given(a.adp) + given(a.bypass) + given(a.surface) + given(a.contact) ==
                     2 * (by_adp + by_surface));
            if (by_out) {
                const named_state leaving = parse_spec(*a.out, "--out", a);
                result = hyx::coil_call(caller(in[0], units), caller(leaving, units), p, flow, kind, units);
            } else if (by_adp) {
                result = single(WETGAS_PROCESS_COIL_ADP, number("adp", *a.adp),
                                number("bypass", *a.bypass, true));
            } else {
                result = single(WETGAS_PROCESS_COIL_SURFACE, number("surface", *a.surface),
                                number("contact", *a.contact, true));
            }
        } else if (a.kind == "steam") {
            need(given(a.w) && given(a.steam_t) + given(a.steam_h) == 1);
            const double w = number("w", *a.w);
            result = a.steam_t ? single(WETGAS_PROCESS_STEAM_T, number("steam-t", *a.steam_t), w)
                               : single(WETGAS_PROCESS_STEAM_H,
                                        from_datum(WETGAS_PROP_HG, number("steam-h", *a.steam_h),
                                                   0.0, shift),
                                        w);
        } else if (a.kind == "spray") {
            need(given(a.effectiveness) + given(a.rh) == 1);
            result = a.rh ? single(WETGAS_PROCESS_SPRAY_RH, number("rh", *a.rh, true), 0)
                          : single(WETGAS_PROCESS_EVAPORATIVE,
                                   number("effectiveness", *a.effectiveness, true), 0);
        } else if (a.kind == "evaporative") {
            need(given(a.effectiveness));
            result = single(WETGAS_PROCESS_EVAPORATIVE,
                            number("effectiveness", *a.effectiveness, true), 0);
        } else if (a.kind == "fan") {
            need(given(a.dp) && given(a.efficiency));
            result = single(WETGAS_PROCESS_FAN, number("dp", *a.dp),
                            number("efficiency", *a.efficiency, true));
        } else {
            need(given(a.exhaust) && given(a.sensible) && given(a.latent) &&
                 given(a.exhaust_flow) == with_flow);
            const named_state e = parse_spec(*a.exhaust, "--exhaust", a);
            const double flow_e = with_flow ? number("exhaust-flow", *a.exhaust_flow) : 0.0;
            const auto r = hyx::recovery_call(caller(in[0], units), flow, caller(e, units), flow_e, kind, p,
                                              number("sensible", *a.sensible, true),
                                              number("latent", *a.latent, true), units);
            result = r.first;
            exhaust = r.second;
        }

        shift_outputs(result, shift);
        if (exhaust) shift_outputs(*exhaust, shift);
        const std::string system = units ? "IP" : "SI";
        if (a.json) {
            std::string body = render_json(rows_of(result, units, with_flow), system,
                                           {{"process", json_string(a.kind)}});
            if (exhaust) {
                body = fmt::format("{{\"supply\": {}, \"exhaust\": {}}}\n", trim(body),
                                   trim(render_json(rows_of(*exhaust, units, with_flow), system,
                                                    {{"process", json_string(a.kind)}})));
            }
            out = body;
        } else {
            out = render_table(rows_of(result, units, with_flow));
            if (exhaust)
                out = "supply side\n" + out + "\nexhaust side\n" +
                      render_table(rows_of(*exhaust, units, with_flow));
        }
        return 0;
    } catch (const usage& e) {
        err = fmt::format("wetgas process: {}\n", e.text());
        return 2;
    } catch (const bad_state& e) {
        err = fmt::format("wetgas process: {}\n", e.text());
        return 1;
    } catch (const hyx::process_error& e) {
        err = fmt::format("wetgas process: {}: {}\n", a.kind, hyx::process_sentence(e.reason));
        return 1;
    } catch (const input_error& e) {
        err = fmt::format("wetgas process: {}\n", e.text());
        return 2;
    } catch (const message& e) {
        err = fmt::format("wetgas process: {}\n", e.text());
        return 1;
    } catch (const std::domain_error&) {
        err = fmt::format("wetgas process: {}: {}\n", a.kind,
                          range_sentence(hyx::current_reason(), units));
        return 1;
    } catch (const std::exception&) {
        // Not a sentence of the command's: its text is not for the person.
        err = fmt::format("wetgas process: {}: the process could not be computed\n", a.kind);
        return 1;
    }
}

}  // namespace wgcli
