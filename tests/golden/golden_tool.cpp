// The golden table: every result code and the exact bits of every output of
// a fixed set of states, over every input pair, both unit systems
// and a spread of temperatures, pressures and humidities, failing states
// among them. The committed table (golden.txt beside this file) pins the
// results of the library: a change of a single bit shows up as a changed
// line, and no change may make one without saying why.
//
// The states: a grid of base states given by dry-bulb temperature,
// humidity ratio (fractions of saturation) and pressure; for each base state
// and each pair, the pair's two inputs are outputs of the base state (its
// wet bulb, enthalpy, dew point, ...), so the setters are asked for states
// that exist, in SI and in IP units. Then a list of inputs at and beyond the
// edges of the ranges. Every case is evaluated through wetgas_eval, every
// property of the library's catalogue in code order, as a host would ask.
//
// Usage:
//   golden_tool --write FILE [--reverse]   write the table
//   golden_tool --check FILE [--reverse]   compare the table with FILE byte
//                                          for byte; exit status 1 and the
//                                          first differing line otherwise
// --reverse evaluates the cases in the opposite order (so the state cache
// holds other states at each call) and writes the same table.
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "wetgas.h"

namespace {

// The library's catalogue, read through its exports: the tool sees the
// library only through its public header.
struct catalogue {
    std::vector<std::string> property_names;   // by property code
    std::vector<std::array<int, 2>> pair_inputs;  // property codes of a and b, by pair code
};

[[noreturn]] void catalogue_failure(const char* what) {
    std::cerr << "golden_tool: the library's catalogue refused " << what << "\n";
    std::exit(2);
}

catalogue read_catalogue() {
    catalogue c;
    int properties = 0, pairs = 0;
    if (wetgas_property_count(&properties) != WETGAS_OK) catalogue_failure("the property count");
    if (wetgas_pair_count(&pairs) != WETGAS_OK) catalogue_failure("the pair count");
    for (int prop = 0; prop < properties; ++prop) {
        char name[WETGAS_TEXT_SIZE];
        if (wetgas_property_name(prop, name, sizeof name, nullptr) != WETGAS_OK)
            catalogue_failure("a property name");
        c.property_names.emplace_back(name);
    }
    for (int pair = 0; pair < pairs; ++pair) {
        std::array<int, 2> inputs{};
        if (wetgas_pair_inputs(pair, &inputs[0], &inputs[1]) != WETGAS_OK)
            catalogue_failure("a pair's inputs");
        c.pair_inputs.push_back(inputs);
    }
    return c;
}

const catalogue& library() {
    static const catalogue c = read_catalogue();
    return c;
}

int property_count() { return static_cast<int>(library().property_names.size()); }

struct evaluation_case {
    int pair;
    int units;
    double a, b, p;  // caller's units
};

std::uint64_t bits_of(double x) {
    std::uint64_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// Exact bits and, for a reader, 17 significant digits.
void put_number(std::string& line, double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%016" PRIx64 "(%.17g)", bits_of(x), x);
    line += text;
}

// The base grid, SI: temperatures (degC) across ice, the triple point,
// ordinary air, hot air and near the upper end of the range; pressures of
// a high site, the standard atmosphere and a compressed-air line; humidity
// ratios as fractions of saturation from dry air to supersaturated.
const double grid_temperatures[] = {-60.0, -10.0, 0.0, 0.01, 20.0, 40.0, 70.0, 120.0, 300.0};
const double grid_pressures[] = {0.5, 1.01325, 10.0};
const double grid_saturation_fractions[] = {0.0, 0.3, 0.9, 1.0, 1.2};

// Humidity ratio of a fraction of saturation; where the saturation humidity
// ratio has no meaning (saturation pressure above the total pressure) the
// fraction of a humidity ratio of 0.1 stands in.
double grid_humidity_ratio(double t, double p, double fraction) {
    double ws = 0.0;
    const int rc = wetgas_eval(WETGAS_PAIR_TDB_W, t, 0.0, p, WETGAS_PROP_WS, WETGAS_SI, &ws);
    if (rc != WETGAS_OK || !(ws > 0.0)) ws = 0.1;
    return fraction * ws;
}

// Cases of every pair for one base state (t degC, W, p bar) in one unit
// system. The inputs are outputs of the base state in that system; a pair
// one of whose inputs cannot be evaluated is left out for this state (the
// failing output itself is in the table, on the lines of pairs 2 and 8).
void add_derived_cases(std::vector<evaluation_case>& cases, double t, double w, double p,
                       int units) {
    // The base state in the unit system: its temperature and pressure
    // converted as the output conversions form them (degF, psi).
    double a_own = t;
    double p_own = p;
    if (units != WETGAS_SI) {
        a_own = (t + 273.15) * 1.8 - 459.67;
        p_own = p * 1e5 * 0.000145038;
    }
    const int properties = property_count();
    std::vector<double> value(static_cast<std::size_t>(properties));
    std::vector<char> known(static_cast<std::size_t>(properties));
    for (int prop = 0; prop < properties; ++prop) {
        known[prop] =
            wetgas_eval(WETGAS_PAIR_TDB_W, a_own, w, p_own, prop, units, &value[prop]) == WETGAS_OK;
    }
    // The base state itself, even when it cannot be fixed.
    cases.push_back({WETGAS_PAIR_TDB_W, units, a_own, w, p_own});
    cases.push_back({WETGAS_PAIR_W_TDB, units, w, a_own, p_own});
    if (!known[WETGAS_PROP_TDB] || !known[WETGAS_PROP_P]) return;
    const double p_state = value[WETGAS_PROP_P];
    const int pairs = static_cast<int>(library().pair_inputs.size());
    for (int pair = 0; pair < pairs; ++pair) {
        if (pair == WETGAS_PAIR_TDB_W || pair == WETGAS_PAIR_W_TDB) continue;
        const int qa = library().pair_inputs[static_cast<std::size_t>(pair)][0];
        const int qb = library().pair_inputs[static_cast<std::size_t>(pair)][1];
        if (!known[qa] || !known[qb]) continue;
        cases.push_back({pair, units, value[qa], value[qb], p_state});
    }
}

// Inputs at and beyond the edges, SI unless stated: range ends, a wet bulb
// above the dry bulb, relative humidities beyond 1, negative humidity ratios,
// pressures of 0 and above the range, NaN, dry air and pure vapour, and the
// IP temperature limit that converts to just below 173.15 K.
void add_edge_cases(std::vector<evaluation_case>& cases) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double t_min = -99.99999999999997;  // 173.15 K
    const evaluation_case edges[] = {
        {WETGAS_PAIR_TDB_W, WETGAS_SI, t_min, 0.0, 1.01325},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 372.0, 0.0, 1.01325},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 372.0, 0.5, 50.0},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 372.00000000000006, 0.01, 1.01325},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 25.0, 0.01, 50.00000000000001},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 25.0, 0.01, 50.1},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 25.0, 0.01, 0.0},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 25.0, -0.001, 1.01325},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 25.0, 1e300, 1.01325},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 150.0, 1e300, 1.01325},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, nan, 0.01, 1.01325},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 25.0, nan, 1.01325},
        {WETGAS_PAIR_TDB_W, WETGAS_SI, 25.0, 0.01, nan},
        {WETGAS_PAIR_TDB_W, WETGAS_IP, -148.0, 0.0, 14.696},
        {WETGAS_PAIR_TDB_W, WETGAS_IP, 77.0, 0.01, 14.696},
        {WETGAS_PAIR_TDB_TWB, WETGAS_SI, 30.0, 20.0, 1.01325},
        {WETGAS_PAIR_TDB_TWB, WETGAS_SI, 20.0, 30.0, 1.01325},
        {WETGAS_PAIR_TDB_TWB, WETGAS_SI, 20.0, 20.0, 1.01325},
        {WETGAS_PAIR_TDB_TWB, WETGAS_SI, 20.0, -120.0, 1.01325},
        {WETGAS_PAIR_TDB_TWB, WETGAS_IP, 86.0, 68.0, 14.696},
        {WETGAS_PAIR_TDB_RH, WETGAS_SI, 25.0, 1.0, 1.01325},
        {WETGAS_PAIR_TDB_RH, WETGAS_SI, 25.0, 1.5, 1.01325},
        {WETGAS_PAIR_TDB_RH, WETGAS_SI, 25.0, 50.0, 1.01325},
        {WETGAS_PAIR_TDB_RH, WETGAS_SI, 25.0, -0.1, 1.01325},
        {WETGAS_PAIR_TDB_RH, WETGAS_SI, 150.0, 0.5, 1.01325},
        {WETGAS_PAIR_RH_TDB, WETGAS_SI, 0.5, 25.0, 1.01325},
        {WETGAS_PAIR_TDB_H, WETGAS_SI, 25.0, 0.0, 1.01325},
        {WETGAS_PAIR_TDB_H, WETGAS_SI, 25.0, -100.0, 1.01325},
        {WETGAS_PAIR_TDB_H, WETGAS_SI, 25.0, 1e6, 1.01325},
        {WETGAS_PAIR_TDB_S, WETGAS_SI, 25.0, 0.0, 1.01325},
        {WETGAS_PAIR_TDB_V, WETGAS_SI, 25.0, 0.1, 1.01325},
        {WETGAS_PAIR_TDB_TDEW, WETGAS_SI, 25.0, 30.0, 1.01325},
        {WETGAS_PAIR_TDB_TDEW, WETGAS_SI, 25.0, -90.0, 1.01325},
        {WETGAS_PAIR_W_TWB, WETGAS_SI, 0.0, 10.0, 1.01325},
        {WETGAS_PAIR_W_TWB, WETGAS_SI, 0.5, 10.0, 1.01325},
        {WETGAS_PAIR_W_RH, WETGAS_SI, 0.0, 0.5, 1.01325},
        {WETGAS_PAIR_W_RH, WETGAS_SI, 0.01, 0.0, 1.01325},
        {WETGAS_PAIR_W_RH, WETGAS_SI, 0.01, 1.5, 1.01325},
        {WETGAS_PAIR_RH_W, WETGAS_SI, 0.5, 0.01, 1.01325},
        {WETGAS_PAIR_W_H, WETGAS_SI, 0.0, 25.0, 1.01325},
        {WETGAS_PAIR_W_H, WETGAS_SI, 0.01, -1e4, 1.01325},
        {WETGAS_PAIR_W_S, WETGAS_SI, 0.0, 0.1, 1.01325},
        {WETGAS_PAIR_W_V, WETGAS_SI, 0.01, 0.0, 1.01325},
        {WETGAS_PAIR_RH_TWB, WETGAS_SI, 0.0, 10.0, 1.01325},
        {WETGAS_PAIR_RH_TWB, WETGAS_SI, 1.0, 10.0, 1.01325},
        {WETGAS_PAIR_RH_H, WETGAS_SI, 0.5, 1e4, 1.01325},
        {WETGAS_PAIR_RH_S, WETGAS_SI, 1.5, 0.1, 1.01325},
        {WETGAS_PAIR_RH_V, WETGAS_SI, 0.5, -1.0, 1.01325},
    };
    cases.insert(cases.end(), std::begin(edges), std::end(edges));
}

std::vector<evaluation_case> all_cases() {
    std::vector<evaluation_case> cases;
    int base = 0;
    for (double p : grid_pressures) {
        for (double t : grid_temperatures) {
            for (double fraction : grid_saturation_fractions) {
                const double w = grid_humidity_ratio(t, p, fraction);
                add_derived_cases(cases, t, w, p, WETGAS_SI);
                // IP for every third base state: the conversions of every
                // pair's inputs and every output, at a third of the cost.
                if (base % 3 == 0) add_derived_cases(cases, t, w, p, WETGAS_IP);
                ++base;
            }
        }
    }
    add_edge_cases(cases);
    return cases;
}

// One line: the case, then each property as NAME:CODE, and for a result of
// 0 also the bits and the digits of the output.
std::string evaluate(const evaluation_case& c) {
    std::string line;
    char head[32];
    std::snprintf(head, sizeof head, "%02d %s", c.pair, c.units == WETGAS_SI ? "SI" : "IP");
    line += head;
    line += " a=";
    put_number(line, c.a);
    line += " b=";
    put_number(line, c.b);
    line += " p=";
    put_number(line, c.p);
    const int properties = property_count();
    for (int prop = 0; prop < properties; ++prop) {
        double out = 0.0;
        const int rc = wetgas_eval(c.pair, c.a, c.b, c.p, prop, c.units, &out);
        line += ' ';
        line += library().property_names[static_cast<std::size_t>(prop)];
        line += ':';
        line += std::to_string(rc);
        if (rc == WETGAS_OK) {
            line += ':';
            put_number(line, out);
        }
    }
    line += '\n';
    return line;
}

std::string table(bool reverse) {
    const std::vector<evaluation_case> cases = all_cases();
    std::vector<std::string> lines(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::size_t i = reverse ? cases.size() - 1 - k : k;
        lines[i] = evaluate(cases[i]);
    }
    std::string text =
        "# Golden table of wetgas: every result code and output of the states below.\n"
        "# Written by tests/golden/golden_tool; a line per state: pair code, unit system,\n"
        "# inputs a, b and p in the caller's units, then each property as NAME:CODE and,\n"
        "# for code 0, NAME:0:BITS(DIGITS) with the 64 bits of the double in hex and 17\n"
        "# significant digits. Regenerate with the golden_table build target.\n";
    for (const std::string& line : lines) text += line;
    return text;
}

int usage() {
    std::cerr << "usage: golden_tool --write FILE [--reverse] | --check FILE [--reverse]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode, path;
    bool reverse = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--write" || arg == "--check") && i + 1 < argc) {
            mode = arg;
            path = argv[++i];
        } else if (arg == "--reverse") {
            reverse = true;
        } else {
            return usage();
        }
    }
    if (mode.empty()) return usage();

    const std::string text = table(reverse);
    if (mode == "--write") {
        std::ofstream out(path, std::ios::binary);
        out << text;
        out.close();
        if (!out) {
            std::cerr << "golden_tool: cannot write " << path << "\n";
            return 2;
        }
        return 0;
    }

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "golden_tool: cannot read " << path << "\n";
        return 2;
    }
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (expected == text) return 0;

    // The first line that differs, and the properties in it.
    std::istringstream got_lines(text), want_lines(expected);
    std::string got, want;
    int number = 0;
    int differing = 0;
    while (true) {
        const bool more_got = static_cast<bool>(std::getline(got_lines, got));
        const bool more_want = static_cast<bool>(std::getline(want_lines, want));
        if (!more_got && !more_want) break;
        ++number;
        if (got == want) continue;
        if (differing++ == 0) {
            std::cerr << "golden_tool: line " << number << " differs from " << path << "\n";
            std::istringstream g(got), w(want);
            std::string gf, wf;
            while (true) {
                const bool mg = static_cast<bool>(g >> gf);
                const bool mw = static_cast<bool>(w >> wf);
                if (!mg && !mw) break;
                if (gf != wf) {
                    std::cerr << "  table:  " << (mw ? wf : "(none)") << "\n"
                              << "  now:    " << (mg ? gf : "(none)") << "\n";
                }
            }
            std::cerr << "  state:  " << got.substr(0, got.find(" TDB:")) << "\n";
        }
    }
    std::cerr << "golden_tool: " << differing << " line(s) differ\n"
              << "A change that is meant to alter results rewrites the table with the\n"
              << "golden_table build target and says in its commit why the results moved.\n";
    return 1;
}
