// Writes docs/reference.md from the tables the library itself uses: the
// input pairs and the property table of the interface layer, the unit
// factors, the range constants of the state, the version and the result
// codes of the public header. The accuracy section evaluates the library at
// the check states of its tests and refuses to write a figure that misses
// its check value. The documented altitude range is probed through the
// exports for the same reason.
//
//   gen_reference [output file]      (standard output without an argument)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "formulations/saturation_pressure.hpp"
#include "formulations/transport.hpp"
#include "interface/failures.hpp"
#include "interface/names.hpp"
#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace {

std::string out;

void line(const std::string& s = "") {
    out += s;
    out += '\n';
}

std::string fmt(const char* f, double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, x);
    return buf;
}

// Shortest decimal that reads back as x; whole numbers without an exponent.
std::string shortest(double x) {
    if (x == std::floor(x) && std::fabs(x) < 1e15) return fmt("%.0f", x);
    for (int digits = 1; digits <= 17; ++digits) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", digits, x);
        if (std::strtod(buf, nullptr) == x) return buf;
    }
    return fmt("%.17g", x);
}

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "gen_reference: %s\n", why.c_str());
    std::exit(1);
}

// The last code of a table of n codes, as "0..n-1".
std::string code_range(int n) { return "0.." + std::to_string(n - 1); }

const std::string pair_codes = code_range(wetgas::core::pair_count);
const std::string property_codes = code_range(wetgas::core::property_count);

struct result_doc {
    int code;
    const char* name;
    std::string when;
};
const result_doc results[] = {
    {WETGAS_OK, "WETGAS_OK",
     "success: the answer was written through `out`; it is a finite number"},
    {WETGAS_INVALID_ARGUMENT, "WETGAS_INVALID_ARGUMENT",
     "`out` is null; a pair code outside " + pair_codes + "; a property code outside " +
         property_codes +
         " (noticed after the state has been fixed, so a state that cannot be fixed reports "
         "its own failure first); a property name that is neither a name nor a code in decimal "
         "digits only; a null name; a "
         "`wetgas_const` selector outside " +
         code_range(WETGAS_CONST_COUNT) +
         "; for `wetgas_eval_batch`, a null array while n and m are not zero, or arrays that "
         "overlap; for the "
         "catalogue, a code outside it, a null pointer, or a text buffer too short for the "
         "text and its NUL"},
    {WETGAS_FAILURE, "WETGAS_FAILURE",
     "an iteration ran out of evaluations (root finder, minimizer: a state that the inputs "
     "do not determine), or another internal failure such as exhausted memory"},
    {WETGAS_NOT_APPLICABLE, "WETGAS_NOT_APPLICABLE", "reserved: nothing returns it"},
    {WETGAS_OUT_OF_RANGE, "WETGAS_OUT_OF_RANGE",
     "an input is outside its valid range (below), or NaN; or a quantity computed on the way "
     "left the range of the formulation: a temperature found by a search outside the "
     "temperature range, a mole fraction outside 0..1, a wet bulb above the dry bulb, a "
     "molar volume that is no gas-phase root, an answer that overflows the caller's unit"},
};

// The unit of a pair's input: that of the property it is.
std::string unit_cell(int prop, int units) {
    const std::string u = wetgas::core::property_unit(prop, units);
    return u == "1" ? "fraction" : u;
}

void header_section() {
    line("# wetgas reference");
    line();
    line("<!-- Written by docs/gen_reference from the library's own tables; do not edit.");
    line("     `cmake --build <build tree> --target reference_docs` writes it again. -->");
    line();
    line(std::string("Version ") + WETGAS_VERSION_STRING + " (`WETGAS_VERSION_STRING`; " +
         "`WETGAS_VERSION_MAJOR`, `_MINOR`, `_PATCH` in `wetgas.h`).");
    line();
    line("The interface is the C header `wetgas.h`:");
    line();
    line("| function | gives |");
    line("|---|---|");
    line("| `wetgas_eval(pair, a, b, p, prop, units, &out)` | property `prop` of the state given "
         "by input pair `pair` with inputs `a`, `b` at total pressure `p` |");
    line("| `wetgas_eval_str(pair, a, b, p, name, units, &out)` | the same, the property named "
         "by text: a name below in any case, or a code in decimal digits only (\"019\" is 19), "
         "white space around it ignored; any other text (\"19HM\", \"13.7\", \"1e1\", "
         "\"+19\", \"0x13\") gives 1 |");
    line("| `wetgas_eval_batch(pair, n, a, b, p, m, props, units, threads, out, codes)` | `m` "
         "properties of each of `n` states, `out[i*m + j]` and its code `codes[i*m + j]`, each "
         "what `wetgas_eval` would give |");
    line("| `wetgas_const(which, units, &out)` | molar masses (0 water, 1 dry air), the "
         "limits of the valid range (2, 3 temperature; 4, 5 pressure) and the reference "
         "states of the ASHRAE datum (6 to 9, below) |");
    line("| `wetgas_pz(z, units, &out)`, `wetgas_tz(z, units, &out)` | pressure and "
         "temperature of the standard atmosphere at altitude `z` |");
    line("| `wetgas_property_count(&n)`, `wetgas_pair_count(&n)` | the number of property "
         "codes and of pair codes of the loaded library |");
    line("| `wetgas_property_name(prop, text, size, &length)`, "
         "`wetgas_property_description(...)`, `wetgas_property_unit(prop, units, text, size, "
         "&length)` | a property's name, description and unit (the tables below) as UTF-8 "
         "text in the caller's buffer; a short buffer gives 1 and the length needed |");
    line("| `wetgas_pair_inputs(pair, &a, &b)` | the property codes of a pair's two inputs |");
    line("| `wetgas_last_reason(&reason)`, `wetgas_reason_text(reason, text, size, &length)` | why the "
         "calling thread's last call failed, as a code of `enum wetgas_reason` and as a "
         "sentence |");
    line();
    line("Every function returns a result code and writes `*out` only when it returns 0. "
         "`units` 0 selects SI, any other value IP; the pressure `p` is in bar (SI) or psi "
         "(IP) and so are pressure answers.");
    line();
}

// A property of the state (pair, a, b) at p bar, SI; dies when refused.
double eval_si(int pair, double a, double b, double p, int prop, const char* what) {
    double v = 0;
    if (wetgas_eval(pair, a, b, p, prop, WETGAS_SI, &v) != WETGAS_OK) die(what);
    return v;
}

// The pairs that can meet two states, with the one rule and, computed here,
// an example of each: the inputs of a state just above a step of the
// saturation, given back as the state below it.
void two_states_section() {
    line("### Pairs that two states satisfy");
    line();
    line("Of two states with the same inputs every pair returns the one with the lower dry "
         "bulb; a pair that holds the dry bulb fixed, the one with less vapour. Three things "
         "make two states.");
    line();
    line("The steps of the saturation fraction. xws is taken over ice below 273.16 K and "
         "over liquid water from there, and ice holds more vapour just below the triple "
         "point than water just above: xws drops there by 7e-5 of itself at 1 atm and 4e-3 "
         "at 50 bar. At 100 °C, where the two fits of the liquid water's compressibility "
         "(Kell 1975) meet, the saturation over liquid water drops by up to 9e-10 (at 50 "
         "bar). Everywhere else xws rises with the dry bulb, through the boiling "
         "temperature at p too. So at a fixed relative humidity the humidity ratio, the "
         "enthalpy, entropy, volume, absolute humidity and the wet-bulb balance step down "
         "with xws, and at a fixed water content the relative humidity steps up: a value "
         "within a step is met just below it and just above (at 50 bar up to about 0.05 K "
         "apart by the triple point for RH at fixed W and AH at fixed RH, which follow xws "
         "itself, 1.4e-3 K for HM, SM and TWB at fixed RH, 2.2e-4 K for VM; by 100 °C some "
         "1e-8 K). The pairs below search each side "
         "from below, or look again within 0.1 K of a step, and return the state below it. "
         "The RHW pairs divide by the saturation over liquid water, which has no step at "
         "the triple point, and meet two states at 100 °C only.");
    line();
    line("| pair | inputs of the state above the step, 50 bar, RH 0.5 | returned |");
    line("|---|---|---|");
    // The pairs that divide by the saturation over ice or water, and those
    // that divide by the saturation over liquid water (no step at 0.01 degC).
    const int rh_pairs[] = {WETGAS_PAIR_W_RH,   WETGAS_PAIR_RH_W,    WETGAS_PAIR_RH_TWB,
                            WETGAS_PAIR_RH_H,   WETGAS_PAIR_RH_S,    WETGAS_PAIR_RH_V,
                            WETGAS_PAIR_TDEW_RH, WETGAS_PAIR_PW_RH,  WETGAS_PAIR_AH_RH};
    const int rhw_pairs[] = {WETGAS_PAIR_RHW_TDEW, WETGAS_PAIR_RHW_W, WETGAS_PAIR_RHW_PW,
                             WETGAS_PAIR_RHW_TWB,  WETGAS_PAIR_RHW_H, WETGAS_PAIR_RHW_S,
                             WETGAS_PAIR_RHW_V,    WETGAS_PAIR_RHW_AH};
    const struct {
        double above, step;  // degC: the state given, the top of the side below
        const char* digits;
    } steps[] = {{0.01002, 273.15999999999997 - 273.15, "%.6f"}, {100.000000001, 100.0, "%.9f"}};
    const double p = 50.0;
    for (const auto& step : steps) {
        std::vector<int> pairs(std::begin(rh_pairs), std::end(rh_pairs));
        if (step.step > 1.0) pairs.insert(pairs.end(), std::begin(rhw_pairs), std::end(rhw_pairs));
        for (const int pair : pairs) {
            const wetgas::core::pair_row& row = wetgas::core::pair_table[static_cast<std::size_t>(pair)];
            const double a = eval_si(WETGAS_PAIR_TDB_RH, step.above, 0.5, p, row.a, "an example");
            const double b = eval_si(WETGAS_PAIR_TDB_RH, step.above, 0.5, p, row.b, "an example");
            const double t = eval_si(pair, a, b, p, WETGAS_PROP_TDB, "a two-state example");
            if (!(t <= step.step)) die("a pair that returns the upper of two states");
            line(std::string("| (") + wetgas::core::property_at(row.a).name + ", " +
                 wetgas::core::property_at(row.b).name + ") | those of " + fmt(step.digits, step.above) +
                 " °C | " + fmt(step.digits, t) + " °C |");
        }
    }
    line();
    line("- The entropy along an isenthalp or a wet-bulb line, (HM, SM) and (TWB, SM): it "
         "rises from dry air and may pass a maximum short of saturation (above), so an "
         "entropy between the maximum and the larger of its values at the line's two ends "
         "(the driest state and saturation) is met on the dry side of the maximum and on the "
         "wet side. The pair returns the state on the wet side, nearer saturation, which is "
         "the lower dry bulb. Along a wet-bulb line over ice this is ordinary air: at 1 atm "
         "the line of −10 °C peaks at RH 6 % and −5.86 °C (SM −0.020287 kJ/(kg·K)) above "
         "dry air (−0.020352) and saturation (−0.021550), so dry air and air drier than the "
         "peak give back a wetter, cooler state with their wet bulb and entropy. Along an "
         "isenthalp the band of such entropies is narrow: up to 4e-8 kJ/(kg·K) at 50 bar "
         "from 0 to 10 °C (RH 0.96 to 1), 4e-10 at 1 atm near 0 °C.");
    // (TDB, VM): the volume at a fixed dry bulb turns back down far beyond
    // saturation at low temperature and high pressure.
    const double t_cold = -92.57, p_high = 48.73, w_trace = 1e-8;
    const double v = eval_si(WETGAS_PAIR_TDB_W, t_cold, w_trace, p_high, WETGAS_PROP_VM, "VM");
    double lo = 1e-4, hi = 1e-3;  // W: the volume above v, then below it
    if (!(eval_si(WETGAS_PAIR_TDB_W, t_cold, lo, p_high, WETGAS_PROP_VM, "VM") > v &&
          eval_si(WETGAS_PAIR_TDB_W, t_cold, hi, p_high, WETGAS_PROP_VM, "VM") < v))
        die("the volume's turn at -92.57 degC, 48.73 bar");
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (eval_si(WETGAS_PAIR_TDB_W, t_cold, mid, p_high, WETGAS_PROP_VM, "VM") > v ? lo : hi) = mid;
    }
    const double w_back = eval_si(WETGAS_PAIR_TDB_V, t_cold, v, p_high, WETGAS_PROP_W, "(TDB, VM)");
    if (!(std::fabs(w_back - w_trace) <= 1e-6 * w_trace)) die("(TDB, VM) of a trace of vapour");
    line("- The volume at a fixed dry bulb, (TDB, VM): at low temperature and high pressure it "
         "rises with the first vapour and turns back down far beyond saturation, as the "
         "vapour's attraction to the air shrinks the mixture; a volume just above that of dry "
         "air is met at a trace of vapour and again beyond the turn. At " +
         fmt("%.2f", t_cold) + " °C and " + fmt("%.2f", p_high) + " bar, W = " +
         fmt("%.0e", w_trace) + " has the volume of W = " + fmt("%.4e", lo) +
         " (saturation: " +
         fmt("%.1e", eval_si(WETGAS_PAIR_TDB_W, t_cold, 0.0, p_high, WETGAS_PROP_WS, "WS")) +
         "); the pair searches up to twice saturation first and returns the state with less "
         "vapour, W = " + fmt("%.6e", w_back) + ".");
    line();
}

void pairs_section() {
    line("## Input pairs");
    line();
    line("`a` and `b` are given in this order; the total pressure `p` comes third.");
    line();
    line("| code | enumerator | a | b | a: SI, IP | b: SI, IP |");
    line("|---|---|---|---|---|---|");
    for (const wetgas::core::pair_row& p : wetgas::core::pair_table) {
        const wetgas::core::property_row& a = wetgas::core::property_at(p.a);
        const wetgas::core::property_row& b = wetgas::core::property_at(p.b);
        line("| " + std::to_string(p.code) + " | `WETGAS_PAIR_" + p.name + "` | " + a.name + ", " +
             a.description + " | " + b.name + ", " + b.description + " | " +
             unit_cell(p.a, WETGAS_SI) + ", " + unit_cell(p.a, WETGAS_IP) + " | " +
             unit_cell(p.b, WETGAS_SI) + ", " + unit_cell(p.b, WETGAS_IP) + " |");
    }
    line();
    line("Relative humidity is a fraction (0.5, not 50) and the humidity ratio a mass ratio in "
         "both unit systems. Enthalpy, entropy and volume are per unit mass of dry air.");
    line();
    line("### How the pairs without the dry bulb are solved");
    line();
    line("Each is one or two bracketed roots of a signed residual, converged to 3e-13 K in "
         "temperature and 1e-16 in the vapour mole fraction:");
    line();
    line("- A dew point fixes the water content at once, as that of air saturated at it. "
         "(TDEW, HM), (TDEW, SM) and (TDEW, VM) are then one root in the dry bulb, searched "
         "from the dew point up (states at or below saturation); (TDEW, RH) one root in the "
         "dry bulb, where RH may be up to 2.");
    line("- A wet bulb fixes the line of states that saturate adiabatically at it, "
         "h = hs* − (Ws* − W)·hc*. With a dew point the state is a root of the enthalpy in "
         "the dry bulb; with an enthalpy W follows from the line at once and the dry bulb is "
         "one root; with a volume the state is a root in the vapour fraction along the line, "
         "each trial giving its dry bulb by a root of the enthalpy (two nested searches). "
         "These pairs find states at or below saturation at the wet bulb: a dew point above "
         "the wet bulb, or an enthalpy beyond the line's ends (dry air, saturation), is "
         "result 4 (reason 22).");
    line("- (HM, VM) and (SM, VM): a root in the vapour fraction along the states that have "
         "the first value, from the driest (dry air, or the state at 372 °C) to the saturated "
         "one, each trial giving its dry bulb by a root of the first (two nested searches). "
         "States beyond saturation are not searched.");
    line("- (HM, SM) and (TWB, SM): a root in the vapour fraction along the isenthalp (from "
         "the driest state to the saturated one, as for (HM, VM)) or along the wet-bulb line, "
         "each trial giving its dry bulb by a root of the enthalpy (two nested searches). "
         "Along either the entropy rises from dry air and may pass a maximum short of "
         "saturation, where the vapour's chemical potential per kg falls, along an isenthalp, "
         "to that of liquid water at the triple point (zero: the condensed water's enthalpy "
         "and entropy are zero there), and along a wet-bulb line to the enthalpy hc* of the "
         "condensed water at the wet bulb. Along an isenthalp that is short of saturation "
         "only from about −1 to 20 °C, from 1 atm up (at RH 0.999 near 0 °C at 1 atm, 0.96 "
         "at 50 bar), and beyond it elsewhere; along a wet-bulb line over ice at RH 3 to "
         "10 %, and just above 0.01 °C from about 10 bar up near saturation. When the "
         "entropy at both ends of the search lies below the one given, the maximum is found "
         "as the root of the entropy's slope along the line (central differences over 1e-5 "
         "of its span), bracketed by probes, and the root sought between it and saturation. "
         "Below a vapour fraction of 1e-8 the mixture entropy leaves the vapour's mixing term "
         "out, and steps up by up to 5e-8 kJ/(kg·K) where it takes it in: the search runs "
         "above that step first, and in the trace vapour below it after.");
    line("- The vapour partial pressure PW fixes the vapour fraction at once, xw = PW/p, as W "
         "does: with TDB the state is direct, with TWB, RH, HM, SM, VM or AH one root in the "
         "dry bulb, searched from the dew point up for HM, SM, VM and AH.");
    line("- The absolute humidity AH (kg of water per m³) falls with the dry bulb at fixed "
         "water content and rises with the water content at a fixed dry bulb and along "
         "isenthalps, isentropes and wet-bulb lines: with TDB one root in xw (up to twice "
         "saturation); with W, PW or TDEW one root in the dry bulb; with RH one root in the "
         "dry bulb at that RH; with VM W = AH·VM at once and then one root; with TWB, HM or "
         "SM a root in xw along the states of the other value (two nested searches), at or "
         "below saturation.");
    line();
    line("Quantities that fix only the water content do not fix a state together: no two "
         "of the humidity ratio, the dew point and the vapour partial pressure have a pair "
         "code, and the command line and Python refuse them with a message saying so. Dry "
         "air given by two of W, PW, RH and AH (each 0) is result 4 (reason 22): its RH and "
         "AH are 0 at every temperature.");
    line();
    line("The relative humidity over liquid water RHW (pairs 43 to 51 and 54) is the vapour "
         "fraction over that of air saturated over liquid water at the dry bulb: RH itself "
         "at and above 273.16 K, over supercooled water below, down to −40 °C "
         "(233.14999999999998 K), below which a state given by RHW is result 4 (reason 43, the liquid range). With "
         "TDB the state is direct, xw = RHW·xws,liquid; with TDEW, W or PW, which fix the "
         "vapour fraction, one root in the dry bulb from −40 °C up, on each side of the "
         "triple point as for (TDEW, RH). With TWB, HM, SM, VM or AH the vapour fraction "
         "at a trial dry bulb is RHW·xws,liquid(T, p), and the enthalpy, entropy, volume and "
         "absolute humidity of that air, and its enthalpy less that of the wet-bulb line "
         "(h + (Ws* − W)·hc* − hs*), all rise with T: one root in the dry bulb from −40 °C "
         "(or the wet bulb, if higher; for air supersaturated over water, RHW above 1, with a wet "
         "bulb from 0.01 °C up, from 0.01 °C, as that air is colder than its wet bulb, the state "
         "(RH, TWB) gives too) up, searched up to 100 °C first and above it only when "
         "the state lies there. The saturation over liquid water is one formula on both "
         "sides of 273.16 K and rises through the boiling temperature at p without a drop "
         "(the enhancement factor tends to 1 there), so these have one state each but at "
         "100 °C (below); a state with more than 0.999 of vapour, or air supersaturated (RHW above 1) "
         "that has lost its gas volume (at 35 and 50 bar, from about 200 °C up), is none they "
         "find. With RH (pair 54): above 273.16 K the two are one quantity, and equal values, "
         "those of every state there, are result 4 (reason 22); below it RHW/RH is the ratio "
         "xws,ice/xws,liquid of the two saturation fractions, which rises with the dry bulb "
         "by the heat of fusion (at least 0.0066 per K, from 0.674 at −40 °C through 0.907 "
         "at −10 °C to just above 1 next to the triple point: 1.00007 at 1 atm, 1.0036 at "
         "50 bar), so the dry bulb is its one root from −40 °C to the triple point and the "
         "vapour fraction RH·xws,ice there. RHW above 1 below 273.16 K (up to the ice "
         "saturation, RHW = xws,ice/xws,liquid) is air not yet saturated over ice; beyond it "
         "the state is supersaturated over ice, as W or PW would give it, and has no wet "
         "bulb: with TWB it is result 4 (reason 22).");
    line();
    two_states_section();
    line("### Conditioning");
    line();
    line("Over the round-trip grid every new pair gives its state back to 1e-9 K and 1e-9 of "
         "the vapour fraction (dry air to 1e-13 in xw), except:");
    line();
    line("- (TWB, HM): W is the enthalpy's distance from saturation divided by the enthalpy "
         "hc* of the condensed water at the wet bulb, which vanishes near 0 °C, so δW = "
         "δh/|hc*|; for nearly pure vapour (W = 10 to 100) a relative error of 1e-12 in W "
         "moves the dry bulb by up to 5e-9 K (measured: 4.8e-9 K at 120 °C, 2 bar), and at a "
         "wet bulb near 0 °C with W = 1e-7 the vapour fraction comes back to 8e-7 of itself "
         "(measured at 0.5 °C, 50 bar).");
    line("- (AH, TDEW): the enhancement factor is iterated to 1e-8, so the saturation "
         "fraction can step by some 1e-10 of itself between neighbouring temperatures, and a "
         "saturated state's dew point, a few ulps from its dry bulb, can carry that much of "
         "its vapour fraction; at fixed AH the dry bulb moves by about 270 K per unit "
         "relative change of W, so such an input comes back up to 4e-8 K off (measured: "
         "3.8e-8 K at 0 °C and 10 bar, saturated, where the dew point is one ulp below the "
         "dry bulb and its vapour fraction 1.4e-10 below the state's).");
    line("- (RH, RHW): their ratio is that of two saturation fractions iterated to about "
         "1e-11 of themselves at high pressure, flat to rounding over some 1e-9 K of dry "
         "bulb, so a state comes back within that flat (measured from −40 to 0 °C, RH 0.01 "
         "to 1.5: 1.9e-9 K at 50 bar, 1.2e-9 K at 20 bar, 6e-10 K at 10 bar, 7e-11 K at "
         "1 atm).");
    line("- (HM, SM): near the maximum of the entropy along the isenthalp the entropy is flat "
         "in the vapour fraction. An error of 1e-12 kJ/(kg·K) in SM moves the state, by the "
         "largest from −20 to 40 °C at 0.1, 1.01325, 10 and 50 bar: at RH 0.5 by up to "
         "8e-9 K in the dry bulb and 3e-7 of W (at 50 bar, where W is small), at RH 0.9 by "
         "8e-8 K and 5e-7, at RH 0.98 by 9e-7 K and 1.4e-6, at saturation by 2e-8 K (40 °C) "
         "to 2e-4 K and 6e-6, the most at 0.1 bar and 0.5 °C, where the maximum meets "
         "saturation. The entropy is evaluated to some 1e-15 kJ/(kg·K): the round trip gives "
         "its states back to 1e-9 K and 1e-9 of xw but at RH 0.98 and above from −5 to "
         "20 °C, where they come back within 1e-7 K and 1e-7 of xw (measured: 6.6e-8 K and "
         "6.4e-10 of xw at 0.1 bar, 0.5 °C, saturated).");
    line("- (TWB, SM): likewise near the maximum along the wet-bulb line, and for nearly pure "
         "vapour, where the dry bulb moves by hundreds of times an error in the wet bulb, as "
         "for (TWB, HM). Per 1e-12 kJ/(kg·K) of SM the dry bulb moves by 1e-9 to 3e-8 K over "
         "the grid above, W by up to 1e-5 of itself for air of little water at 50 bar, and by "
         "2e-6 K and 8e-6 of W at 0.5 °C, RH 0.98 and 50 bar, where the line's maximum lies "
         "just short of saturation. The round trip gives its states back to 1e-9 K and 1e-9 "
         "of xw but with wet bulbs from 0.01 to 5 °C at RH 0.9 and above from 10 bar up, "
         "and for W of 10 and more: within 1e-7 K and 1e-7 of xw there (measured: 1.1e-9 K "
         "and 5.6e-9 of xw at 0.5 °C, 50 bar, RH 0.98; 4.2e-9 K at 120 °C, 2 bar, "
         "W = 94).");
    line();
}

void properties_section() {
    line("## Properties");
    line();
    line("The name is what `wetgas_eval_str` accepts; the enumerator is `WETGAS_PROP_` and the "
         "name.");
    line();
    line("| code | name | meaning | SI | IP |");
    line("|---|---|---|---|---|");
    for (const wetgas::core::property_row& p : wetgas::core::property_table) {
        line("| " + std::to_string(p.code) + " | `" + p.name + "` | " + p.description + " | " +
             wetgas::core::unit_text(p.kind, WETGAS_SI) + " | " + wetgas::core::unit_text(p.kind, WETGAS_IP) + " |");
    }
    line();
    line("A unit of 1 marks a dimensionless number or a fraction.");
    line();
    line("`wetgas_property_lookup` takes what `wetgas_eval_str` takes and these common words "
         "as well, in any case, with `-` and `_` read as spaces (\"Dew-point temperature\"); "
         "`wetgas_property_nearest` gives the property to suggest for a name that is none "
         "(\"enthalpie\": HM), within two edits of a name or a word. `wetgas_eval_str` takes "
         "the names and codes only.");
    line();
    line("| property | common words |");
    line("|---|---|");
    for (const wetgas::core::property_row& p : wetgas::core::property_table) {
        std::string words;
        for (const wetgas::core::property_word* w = wetgas::core::property_words_begin();
             w != wetgas::core::property_words_end(); ++w)
            if (w->code == p.code) words += (words.empty() ? "" : ", ") + std::string(w->words);
        if (!words.empty()) line("| `" + std::string(p.name) + "` | " + words + " |");
    }
    line();
}

// The IP units by their definitions: the international pound and foot, the
// standard acceleration of gravity for the pound-force, the International
// Table British thermal unit.
constexpr double pound_kg = 0.45359237;
constexpr double foot_m = 0.3048;
constexpr double inch_m = 0.0254;
constexpr double gravity = 9.80665;         // m/s2
constexpr double btu_j = 1055.05585262;
constexpr double hour_s = 3600.0;

void units_section() {
    line("## Units");
    line();
    line("Internal values are multiplied by these factors to give the caller's unit (and "
         "divided to take a caller's input), but for a pressure in bar: the bar is exactly "
         "100000 Pa, by which a pressure is divided on the way out and multiplied on the way "
         "in, each correctly rounded. The IP factors are the library's own, kept as "
         "they are because callers rely on their results; the exact column is the factor by "
         "the units' definitions (international pound and foot, standard gravity for the "
         "pound-force, the International Table Btu), and the last the relative difference of "
         "the library's.");
    line();
    line("| quantity | internal | SI | factor | IP | factor | exact | difference |");
    line("|---|---|---|---|---|---|---|---|");
    const double psi_exact = inch_m * inch_m / (pound_kg * gravity);
    auto difference = [](double library, double exact) {
        const double relative = library / exact - 1.0;
        return std::fabs(relative) < 1e-15 ? std::string("exact") : fmt("%+.2g", relative);
    };
    line("| pressure | Pa | bar | ÷ " + shortest(wetgas::core::pa_per_bar) + " | psi | " +
         shortest(wetgas::core::psi_per_pa) + " | " + fmt("%.10g", psi_exact) + " | " +
         difference(wetgas::core::psi_per_pa, psi_exact) + " |");
    struct row {
        wetgas::core::unit_row r;
        const char* what;
        const char* internal;
        const char* si;
        const char* ip;
        double exact;
    } rows[] = {
        {wetgas::core::row_energy, "specific energy", "kJ/kg", "kJ/kg", "Btu/lb", 1000.0 * pound_kg / btu_j},
        {wetgas::core::row_temperature_interval, "temperature interval", "K", "K", "°F", 1.8},
        {wetgas::core::row_volume, "specific volume", "m³/kg", "m³/kg", "ft³/lb",
         pound_kg / (foot_m * foot_m * foot_m)},
        {wetgas::core::row_viscosity, "dynamic viscosity", "Pa·s", "Pa·s", "lb/(ft·h)",
         foot_m * hour_s / pound_kg},
        {wetgas::core::row_conductivity, "thermal conductivity", "W/(m·K)", "W/(m·K)", "Btu/(h·ft·°F)",
         hour_s * foot_m / (btu_j * 1.8)},
        {wetgas::core::row_diffusivity, "diffusivity", "m²/s", "m²/s", "ft²/h", hour_s / (foot_m * foot_m)},
        {wetgas::core::row_length, "length (altitude)", "m", "m", "ft", 1.0 / foot_m},
    };
    for (const row& r : rows) {
        const double ip = wetgas::core::unit_factors[r.r][2];
        line(std::string("| ") + r.what + " | " + r.internal + " | " + r.si + " | " +
             shortest(wetgas::core::unit_factors[r.r][1]) + " | " + r.ip + " | " + shortest(ip) + " | " +
             fmt("%.10g", r.exact) + " | " + difference(ip, r.exact) + " |");
    }
    line();
    line("Entropy and heat capacity take the energy factor over the temperature-interval "
         "factor; density divides by the volume factor. Temperatures: t(°C) = T(K) − 273.15, "
         "t(°F) = 1.8·T(K) − 459.67, and back T = t + 273.15, T = (t − 32)/1.8 + 273.15. A "
         "temperature passes through kelvin, so one given comes back within a few units in "
         "the last place, not always as the same double: hosts show values rounded to the "
         "digits they were given.");
    line();
    // The psi of the library against the defined psi at one atmosphere.
    double p_lib = 0.0;
    if (wetgas_pz(0.0, WETGAS_IP, &p_lib) != WETGAS_OK) die("the standard pressure");
    double p_defined = 0.0;
    if (wetgas_to_internal(WETGAS_PROP_P, WETGAS_IP, 101325.0 * psi_exact, &p_defined) != WETGAS_OK)
        die("the conversion of a pressure");
    line("A pressure in psi is converted with the library's factor: one atmosphere, 101325 Pa, "
         "is " + shortest(p_lib) + " psi to the library and " + fmt("%.7f", 101325.0 * psi_exact) +
         " psi by the definition of the psi, which the library takes as " +
         fmt("%.2f", p_defined) + " Pa. `wetgas_to_internal` and `wetgas_from_internal` are the calls' own conversions "
         "of each property's quantity: a host that takes a value in another unit (Pa, hPa, "
         "K) or switches one between unit systems passes it through them, so that every host "
         "gives the calls the same bits for it. `wetgas_pz(0, units, &p)` gives the standard "
         "pressure in the caller's unit, the default pressure of every front end.");
    line();
    const auto quantity_in = [](int q, double v) {
        double out = 0;
        if (wetgas_quantity_to_internal(q, WETGAS_IP, v, &out) != WETGAS_OK) die("the conversion of a quantity");
        return out;
    };
    line("The other quantities the calls take in the caller's units have their conversions too, "
         "by the codes of `enum wetgas_quantity`: `wetgas_quantity_to_internal`, "
         "`wetgas_quantity_from_internal` and `wetgas_quantity_unit` for the altitude (m, ft), "
         "the flows of the processes (dry air in kg/s or lb/h, volume in m³/s or cfm), the heat "
         "flow of `WETGAS_PROCESS_HEAT_FLOW` (kW, Btu/h), the air speed of a chart's comfort "
         "zone (m/s, ft/min) and the processes' parameters (a temperature, a heat or a steam "
         "enthalpy per mass, a fan's pressure rise, a humidity ratio, a fraction); "
         "`wetgas_process_parameters(process, &x, &y)` says which quantity x and y of each "
         "process are (-1 for none). Each converts as the call that takes the quantity does, "
         "through the same code: 1000 lb/h is " +
         shortest(quantity_in(WETGAS_QUANTITY_MASS_FLOW, 1000.0)) + " kg/s, 40 ft/min " +
         shortest(quantity_in(WETGAS_QUANTITY_AIR_SPEED, 40.0)) +
         " m/s, -148 °F as a process's temperature " +
         shortest(quantity_in(WETGAS_QUANTITY_TEMPERATURE, -148.0)) +
         " K. `tests/requests/conversions.txt` holds the C calls' answers, checked natively, "
         "under Wine and in WebAssembly, and through the npm package.");
    line();
}

double const_of(int which, int units) {
    double v = std::numeric_limits<double>::quiet_NaN();
    if (wetgas_const(which, units, &v) != WETGAS_OK) die("wetgas_const");
    return v;
}

// The altitude range is not a table of the library: check the documented
// limits against the exports.
void check_altitude_limit(double z, bool inside, int units = WETGAS_SI) {
    double v = 0.0;
    const int rp = wetgas_pz(z, units, &v);
    const int rt = wetgas_tz(z, units, &v);
    const int want = inside ? WETGAS_OK : WETGAS_OUT_OF_RANGE;
    if (rp != want || rt != want) die("the altitude range is no longer -500 m to 10000 m");
}

void ranges_section() {
    constexpr double z_min = -500.0, z_max = 10000.0;  // m
    check_altitude_limit(z_min, true);
    check_altitude_limit(z_max, true);
    check_altitude_limit(std::nextafter(z_min, -1e9), false);
    check_altitude_limit(std::nextafter(z_max, 1e9), false);
    const double ft = wetgas::core::unit_factors[wetgas::core::row_length][2];

    line("## Valid ranges");
    line();
    line("Both ends are accepted. An input outside its range, or NaN, gives result 4. "
         "`wetgas_input_range` gives the range of each input quantity in the caller's units "
         "(infinite ends where none is checked).");
    line();
    line("| quantity | range | SI | IP |");
    line("|---|---|---|---|");
    const wetgas::core::caller_limits t_si = wetgas::core::temperature_limits(0), t_ip = wetgas::core::temperature_limits(1);
    const wetgas::core::caller_limits z_ip = wetgas::core::altitude_limits(1);
    check_altitude_limit(z_ip.lo, true, WETGAS_IP);
    check_altitude_limit(z_ip.hi, true, WETGAS_IP);
    line("| dry-bulb temperature | " + shortest(wetgas::core::state_t_min) + " K to " +
         shortest(wetgas::core::state_t_max) + " K | " + shortest(t_si.lo) + " °C to " +
         shortest(t_si.hi) + " °C | " + shortest(t_ip.lo) + " °F to " + shortest(t_ip.hi) +
         " °F |");
    line("| total pressure | " + shortest(wetgas::core::state_p_min) + " Pa to " +
         shortest(wetgas::core::state_p_max) + " Pa | " + shortest(const_of(WETGAS_CONST_P_MIN, 0)) +
         " bar to " + shortest(const_of(WETGAS_CONST_P_MAX, 0)) + " bar | " +
         shortest(const_of(WETGAS_CONST_P_MIN, 1)) + " psi to " +
         shortest(const_of(WETGAS_CONST_P_MAX, 1)) + " psi |");
    line("| vapour mole fraction of the state | 0 to 1 (any humidity ratio W ≥ 0) | | |");
    line("| humidity ratio given as an input | 0 and above, however large (any W < 0 gives 4) "
         "| | |");
    line("| relative humidity given as an input, in every pair that takes it | 0 to " +
         shortest(wetgas::core::state_rh_max) + "; above 1 a supersaturated state | | |");
    line("| temperature of water substance (saturation pressure, condensed water, saturated "
         "vapour; wet-bulb and dew-point temperatures) | " +
         shortest(wetgas::core::water_t_min) + " K to " + shortest(wetgas::core::water_t_max) + " K | " +
         shortest(t_si.lo) + " °C to " +
         shortest(wetgas::core::temperature_out(wetgas::core::water_t_max, 0)) + " °C | " + shortest(t_ip.lo) +
         " °F to " +
         shortest(wetgas::core::temperature_out(wetgas::core::water_t_max, 1)) + " °F |");
    line("| altitude (`wetgas_pz`, `wetgas_tz`) | " + shortest(z_min) + " m to " +
         shortest(z_max) + " m | | " + shortest(z_ip.lo) + " ft to " + shortest(z_ip.hi) +
         " ft |");
    line();
    line("Temperatures given as inputs (dry bulb, wet bulb, dew point) and altitudes are "
         "compared with the limits of this table in the caller's own unit, not after their "
         "conversion. Some of those limits convert to just outside the range in K or m (" +
         shortest(t_ip.lo) + " °F and " + shortest(t_si.lo) + " °C to " +
         shortest(wetgas::core::temperature_in(t_ip.lo, 1)) + " K, " + shortest(z_ip.hi) + " ft to " +
         shortest(z_ip.hi / ft) + " m): such an input is taken as the end of the range. "
         "Inputs that convert to within the range are used as they are.");
    line();
    line("`wetgas_const` returns the temperature and pressure limits in the caller's units: " +
         shortest(const_of(WETGAS_CONST_T_MIN, 0)) + " °C to " +
         shortest(const_of(WETGAS_CONST_T_MAX, 0)) + " °C, " +
         shortest(const_of(WETGAS_CONST_T_MIN, 1)) + " °F to " +
         shortest(const_of(WETGAS_CONST_T_MAX, 1)) + " °F (" + shortest(wetgas::core::state_t_min) +
         " K and " + shortest(wetgas::core::state_t_max) + " K converted, within the limits above), " +
         "and the pressures shown above to the last bit. "
         "Ice is the condensed phase below the triple point, " +
         shortest(wetgas::core::triple_point_temperature) +
         " K, liquid water from there up; so RH, WS, DS and the inputs of relative humidity "
         "are over ice below it, as in the psychrometric tables, while RHW is the relative "
         "humidity over (supercooled) liquid water, as weather data and most hygrometers "
         "give it. A wet-bulb temperature given as an input may not "
         "exceed the dry bulb (by more than 1e-9 of it: the saturated state). Molar masses: "
         "water " +
         shortest(wetgas::core::molar_mass_water) + " kg/kmol, dry air " +
         shortest(wetgas::core::molar_mass_air) + " kg/kmol.");
    line();
    line("Above the boiling point (saturation pressure above the total pressure) states are "
         "still answered: the saturation humidity ratio WS and the degree of saturation DS "
         "are then negative. `docs/reliability.md` describes the behaviour at the edges of "
         "the formulation: zero pressure, pure vapour, states far beyond saturation, "
         "supercooled liquid water.");
    line();
}

void datum_section() {
    line("## Datum of enthalpy and entropy");
    line();
    line("The library's enthalpies and entropies (HA, HM, HW, HG, SA, SM, SW, SG) are in its "
         "own datum: dry air has enthalpy and entropy zero at 0 °C (273.15 K) and 101325 Pa, "
         "liquid water at its triple point, 0.01 °C (273.16 K). IP values are the SI values "
         "converted, in the same datum. The ASHRAE IP tables and charts use another: dry air "
         "zero at 0 °F, liquid water zero at 32 °F. `wetgas_const` gives the library's values "
         "at those reference states, in the caller's units:");
    line();
    line("| selector | reference state | SI | IP |");
    line("|---|---|---|---|");
    const struct {
        int which;
        const char* what;
        const char* si;
        const char* ip;
    } refs[] = {
        {WETGAS_CONST_H_AIR_0F, "`WETGAS_CONST_H_AIR_0F`: enthalpy of dry air at 0 °F, 101325 Pa",
         "kJ/kg", "Btu/lb"},
        {WETGAS_CONST_H_WATER_32F, "`WETGAS_CONST_H_WATER_32F`: enthalpy of liquid water at 32 °F",
         "kJ/kg", "Btu/lb"},
        {WETGAS_CONST_S_AIR_0F, "`WETGAS_CONST_S_AIR_0F`: entropy of dry air at 0 °F, 101325 Pa",
         "kJ/(kg·K)", "Btu/(lb·°F)"},
        {WETGAS_CONST_S_WATER_32F, "`WETGAS_CONST_S_WATER_32F`: entropy of liquid water at 32 °F",
         "kJ/(kg·K)", "Btu/(lb·°F)"},
    };
    for (const auto& r : refs)
        line("| " + std::to_string(r.which) + " | " + r.what + " | " + fmt("%.6g", const_of(r.which, 0)) +
             " " + r.si + " | " + fmt("%.6g", const_of(r.which, 1)) + " " + r.ip + " |");
    line();
    // The datum as the formulation gives it, and dry air through the mixture.
    const double ha0 = eval_si(WETGAS_PAIR_TDB_W, 0.0, 0.0, 1.01325, WETGAS_PROP_HA, "HA at 0 degC");
    const double sa0 = eval_si(WETGAS_PAIR_TDB_W, 0.0, 0.0, 1.01325, WETGAS_PROP_SA, "SA at 0 degC");
    for (const double t : {-100.0, 0.0, 25.0, 372.0})
        for (const double p : {0.01, 1.01325, 50.0})
            for (const auto& [mixture, air] : {std::pair{WETGAS_PROP_HM, WETGAS_PROP_HA},
                                               std::pair{WETGAS_PROP_SM, WETGAS_PROP_SA},
                                               std::pair{WETGAS_PROP_VM, WETGAS_PROP_VA}})
                if (eval_si(WETGAS_PAIR_TDB_W, t, 0.0, p, mixture, "dry air") !=
                    eval_si(WETGAS_PAIR_TDB_W, t, 0.0, p, air, "dry air"))
                    die("dry air through the mixture differs from dry air");
    line("At the datum itself the formulation leaves HA = " + fmt("%.3g", ha0) +
         " kJ/kg and SA = " + fmt("%.4g", sa0) +
         " kJ/(kg·K), not 0: the ideal-gas enthalpy and entropy of dry air with their "
         "constants (−7907.8691 J/mol, −161.75159 J/(mol·K)) and the virial departures at "
         "0 °C and 101325 Pa (Hyland and Wexler 1983) give that much, and the library keeps "
         "the formulation's constants as they are. Humid air without vapour is dry air bit "
         "for bit, at every temperature and pressure: HM, SM and VM of dry air are HA, SA and "
         "VA (the mixture functions share the dry-air terms and the iteration of the molar "
         "volume).");
    line();
    line("In the ASHRAE datum, with W the humidity ratio: HA − H_AIR_0F, HM − H_AIR_0F − "
         "W·H_WATER_32F, HW − H_WATER_32F, HG − H_WATER_32F, and the same with the S "
         "references for SA, SM, SW and SG; HMH and SMH are then divided by 1 + W. The calls "
         "whose names end in `_datum` (`wetgas_eval_datum`, `wetgas_eval_str_datum`, "
         "`wetgas_eval_batch_datum`, `wetgas_process_datum`, `wetgas_coil_datum`, "
         "`wetgas_mix_datum`, `wetgas_recovery_datum`) take one more argument, the datum "
         "(`WETGAS_DATUM_LIBRARY` 0, `WETGAS_DATUM_ASHRAE` 1), and do this for their outputs "
         "and for enthalpy and entropy inputs (the W of an input pair without W is that of the "
         "state, fixed again until it no longer moves); `wetgas_property_datum` says which "
         "properties the datum moves. In the library's datum they give the plain calls' "
         "results bit for bit.");
    line();
    // The check values: the ASHRAE rating points, through the C interface.
    double p_ip = 0.0;
    if (wetgas_pz(0.0, WETGAS_IP, &p_ip) != WETGAS_OK) die("the standard pressure");
    std::string points;
    for (const auto& [tdb, twb] : {std::pair{80.0, 67.0}, std::pair{95.0, 75.0}}) {
        double hm = 0, hm_ashrae = 0;
        if (wetgas_eval(WETGAS_PAIR_TDB_TWB, tdb, twb, p_ip, WETGAS_PROP_HM, 1, &hm) != WETGAS_OK ||
            wetgas_eval_datum(WETGAS_PAIR_TDB_TWB, tdb, twb, p_ip, WETGAS_PROP_HM, 1,
                              WETGAS_DATUM_ASHRAE, &hm_ashrae) != WETGAS_OK)
            die("the ASHRAE rating points");
        points += (points.empty() ? "" : "; ") +
                  fmt("%.0f", tdb) + " °F dry bulb, " + fmt("%.0f", twb) + " °F wet bulb: HM " +
                  fmt("%.2f", hm) + " Btu/lb in the library's datum, " +
                  fmt("%.2f", hm_ashrae) + " Btu/lb in the ASHRAE datum";
    }
    line("At standard pressure: " + points + " (the ASHRAE IP tables and chart: 31.5 and 38.4).");
    line();
    // The two datums side by side, with the offsets from the constants.
    const double h_air_si = const_of(WETGAS_CONST_H_AIR_0F, 0), h_air_ip = const_of(WETGAS_CONST_H_AIR_0F, 1);
    const double h_w_si = const_of(WETGAS_CONST_H_WATER_32F, 0), h_w_ip = const_of(WETGAS_CONST_H_WATER_32F, 1);
    const double s_air_si = const_of(WETGAS_CONST_S_AIR_0F, 0), s_air_ip = const_of(WETGAS_CONST_S_AIR_0F, 1);
    const double s_w_si = const_of(WETGAS_CONST_S_WATER_32F, 0), s_w_ip = const_of(WETGAS_CONST_S_WATER_32F, 1);
    line("| | library datum (`WETGAS_DATUM_LIBRARY`) | ASHRAE datum (`WETGAS_DATUM_ASHRAE`) |");
    line("|---|---|---|");
    line("| dry air zero at | 0 °C (32 °F), 101325 Pa | 0 °F (−17.78 °C), 101325 Pa |");
    line("| liquid water zero at | 0.01 °C, the triple point | 32 °F (0 °C) |");
    line("| HM in it, from the library's HM | HM | HM + " + fmt("%.6g", -h_air_si) + " + " +
         fmt("%.6g", -h_w_si) + "·W kJ/kg (HM + " + fmt("%.6g", -h_air_ip) + " + " +
         fmt("%.6g", -h_w_ip) + "·W Btu/lb) |");
    line("| SM in it, from the library's SM | SM | SM + " + fmt("%.6g", -s_air_si) + " + " +
         fmt("%.6g", -s_w_si) + "·W kJ/(kg·K) (SM + " + fmt("%.6g", -s_air_ip) + " + " +
         fmt("%.6g", -s_w_ip) + "·W Btu/(lb·°F)) |");
    line("| the C functions | always, and the `_datum` calls given `WETGAS_DATUM_LIBRARY` | "
         "the `_datum` calls given `WETGAS_DATUM_ASHRAE` |");
    line("| the front ends that take names (the command, Python, the npm package and page, the "
         "Calc and Excel functions by name) | SI unless told, and IP when told | IP unless "
         "told, and SI when told |");
    line("| the worksheet functions by pair code (Calc, Excel) | always | never |");
    line();
    line("ASHRAE's SI tables take dry air and liquid water zero at 0 °C: within " +
         fmt("%.3g", -h_w_si) + "·W kJ/kg of the library's datum, which the front ends keep "
         "in SI.");
    line();
}

void results_section() {
    line("## Result codes");
    line();
    line("| code | enumerator | when |");
    line("|---|---|---|");
    for (const result_doc& r : results) {
        line("| " + std::to_string(r.code) + " | `" + r.name + "` | " + r.when + " |");
    }
    line();
    line("On every result but 0 the double that `out` points to keeps its previous content. "
         "`wetgas_eval_batch` returns 0 when it was carried out, with a code of the table "
         "for each element, and 1 (nothing written) for a null array, a pair code outside " +
         pair_codes +
         ", or arrays that overlap: `out` and `codes` may share memory with no other array, "
         "except `out` being exactly `a`, `b` or `p` when m is 1 (each answer then replaces "
         "its row's input).");
    line();
    line("## Why a call failed");
    line();
    line("Every call but the two reason functions leaves a reason for the calling thread: "
         "that of its failure, or 0 (`WETGAS_REASON_NONE`) on success; after "
         "`wetgas_eval_batch`, that of the first element in the order of `out` whose code "
         "is not 0. `wetgas_last_reason` reads it and `wetgas_reason_text` gives its "
         "sentence. With the reason, `wetgas_last_failure` gives which input the failure "
         "concerns (`enum wetgas_input`: a, b, p, the property, a process parameter, a flow, "
         "...), which stream of a process or element of a batch, the property whose value and "
         "unit the input takes, and its range in the caller's units; no input when each "
         "input lies within its range and the state they give together fails. The numbers "
         "are those of `enum wetgas_reason`:");
    line();
    line("| reason | result code | sentence |");
    line("|---|---|---|");
    for (int r = 0; r < wetgas::core::reason_count; ++r) {
        const auto why = static_cast<wetgas::core::reason>(r);
        line("| " + std::to_string(r) + " | " + std::to_string(wetgas::core::result_of(why)) + " | " +
             wetgas::core::reason_text(why) + " |");
    }
    line();
}

void formulation_section() {
    line("## Formulation and sources");
    line();
    line("- **Saturation pressure** over ice (below 273.16 K) and over liquid water: "
         "R. W. Hyland and A. Wexler, *Formulations for the thermodynamic properties of the "
         "saturated phases of H2O from 173.15 K to 473.15 K*, ASHRAE Transactions 89(2A), "
         "1983, 500–519.");
    line("- **Real-gas mixture**: second and third virial coefficients of dry air, water "
         "vapour and their cross terms, the virial equation of state truncated after the "
         "third coefficient, the enhancement factor of saturated air found by fixed-point "
         "iteration with Henry's-law solubility of air: R. W. Hyland and A. Wexler, "
         "*Formulations for the thermodynamic properties of dry air from 173.15 K to "
         "473.15 K, and of saturated moist air from 173.15 K to 372.15 K, at pressures to "
         "5 MPa*, ASHRAE Transactions 89(2A), 1983, 520–535.");
    line("- **Caloric properties** (enthalpy, entropy, heat capacity): ideal-gas functions "
         "of Hyland and Wexler (1983) with the departures of the virial equation; enthalpy "
         "and entropy of humid air per unit mass of dry air.");
    line("- **Condensed water and saturated vapour**: liquid water and ice properties of "
         "Hyland and Wexler (1983); isothermal compressibility of liquid water after "
         "G. S. Kell, *Density, thermal expansivity and compressibility of liquid water "
         "from 0 °C to 150 °C*, J. Chem. Eng. Data 20, 1975, 97–105.");
    line("- **Transport of water substance**: viscosity and thermal conductivity after the "
         "IAPWS releases on the viscosity and on the thermal conductivity of ordinary water "
         "substance (1985, revised 2003 and 1998); the density of saturated vapour from the "
         "IAPWS supplementary release on saturation properties of ordinary water substance "
         "(1992).");
    line("- **Transport of dry air**: E. W. Lemmon and R. T. Jacobsen, *Viscosity and thermal "
         "conductivity equations for nitrogen, oxygen, argon, and air*, Int. J. Thermophys. "
         "25, 2004, 21–69 (without the critical enhancement of the conductivity).");
    line("- **Transport of humid air**: C. R. Wilke, *A viscosity equation for gas mixtures*, "
         "J. Chem. Phys. 18, 1950, 517–519, for the viscosity and (with the same factors) "
         "the thermal conductivity; an empirical correlation of the diffusivity of water "
         "vapour in air in temperature and pressure.");
    line("- **Standard atmosphere** of the troposphere: p = 101325 Pa · (1 − 2.25577·10⁻⁵ "
         "z/m)^5.2559, t = 15 °C − 0.0065 K/m · z, as in the psychrometrics chapter of the "
         "ASHRAE Handbook of Fundamentals.");
    line("- **Implicit states** (the dew point, the wet bulb, a dry bulb or vapour fraction "
         "that gives a stated wet bulb, enthalpy, entropy or volume) are roots of signed "
         "residuals, found by Newton and secant steps safeguarded by bisection on the "
         "bracket their signs form, or by Brent's method (Brent 1973); a dry bulb from a "
         "humidity ratio and a relative humidity by a one-dimensional minimizer. Each "
         "reports running out of evaluations as result 2.");
    line();
}

void validity_section() {
    line("## Where each correlation holds");
    line();
    line("The state range (173.15 K to 645.15 K, 0 to 5 MPa) is wider than the ranges the "
         "sources give for some of their correlations. Where the library goes beyond a "
         "source it extrapolates that correlation, and the known deviation is given. The "
         "correlations of liquid water are fitted above the melting point; below it the "
         "liquid is supercooled, and CPW, MUW, KW, PRW and RHW are taken from the "
         "extrapolated fits, which stay close to measured supercooled water down to about "
         "−40 °C (MUW 4.36 mPa·s at −20 °C and 8.6 mPa·s at −30 °C, CPW 4.42 kJ/(kg·K) at "
         "−20 °C), the limit of homogeneous nucleation, below which water does not stay "
         "liquid. Below 233.15 K (−40 °C; −40 °C and −40 °F themselves are taken) the fits "
         "diverge, and these properties are refused (result 4, reason "
         "`WETGAS_REASON_LIQUID_RANGE`).");
    line();
    line("| correlation | source's range | used over | beyond the source |");
    line("|---|---|---|---|");
    line("| saturation pressure over ice (Hyland and Wexler 1983) | 173.15 K to 273.16 K | "
         "173.15 K to 273.16 K | — |");
    line("| saturation pressure over liquid water (Hyland and Wexler 1983) | 273.16 K to "
         "473.15 K | 273.16 K to 647.096 K; supercooled below 273.16 K for RHW only | "
         "extrapolated above 473.15 K: −0.45 % against IAPWS-95 at 350 °C, −1.4 % at 372 °C; "
         "below 273.16 K (RHW) extrapolated down to 233.15 K |");
    line("| virial coefficients of dry air (Hyland and Wexler 1983) | 173.15 K to 473.15 K, "
         "to 5 MPa | the state range | extrapolated from 473.15 K to 645.15 K |");
    line("| virial coefficients of water vapour and cross terms, enhancement factor (Hyland "
         "and Wexler 1983) | saturated moist air 173.15 K to 372.15 K, to 5 MPa | the state "
         "range | extrapolated above 372.15 K; above the boiling point at the state's "
         "pressure WS and DS are not those of a saturated mixture (below) |");
    line("| ice properties (Hyland and Wexler 1983) | 173.15 K to 273.16 K | the same | — |");
    line("| liquid water enthalpy, entropy, density (Hyland and Wexler 1983 fits) | from "
         "273.15 K | 273.16 K to 647.096 K for VW, HW, SW (ice below); CPW, the derivative "
         "of the enthalpy fit, and the density behind MUW and KW from 233.15 K | "
         "extrapolated into supercooled water below 273.15 K; refused below 233.15 K "
         "(−45 °C gave CPW 6.1 kJ/(kg·K)); the density fit has a pole near 211.4 K |");
    line("| compressibility of liquid water (Kell 1975, in the enhancement factor) | 0 °C to "
         "150 °C | liquid above 273.16 K | extrapolated above 150 °C; its share of the "
         "enhancement factor is below 0.1 % |");
    line("| viscosity and thermal conductivity of water substance (IAPS 1985) | from "
         "273.15 K (0 °C) | liquid (MUW, KW, PRW) from 233.15 K; vapour (MUG, KG, PRG) over "
         "the water range | liquid extrapolated into supercooled water below 273.15 K and "
         "refused below 233.15 K (at −60 °C the liquid values were a conductivity of "
         "3083 W/(m·K) and a viscosity of 1.5·10⁻⁹ Pa·s, at −45 °C a Prandtl number of "
         "734); saturated vapour over ice below 273.16 K extrapolated |");
    line("| density of saturated vapour (IAPWS 1992) | 273.16 K to the critical point | the "
         "water range | extrapolated below 273.16 K (over ice) |");
    line("| relative humidity over liquid water, RHW | the liquid saturation pressure above | "
         "233.15 K to 645.15 K | refused below 233.15 K (−40 °C), where water does not stay "
         "liquid |");
    line("| transport of dry air (Lemmon and Jacobsen 2004) | the state range lies inside it | "
         "the state range | — |");
    line();
}

void threads_section() {
    line("## Threads and floating point");
    line();
    line("- `wetgas_eval` and `wetgas_eval_str` may be called concurrently from any number "
         "of threads: each thread has its own cache of recently fixed states, so callers "
         "share no mutable data and take no lock. The cache changes no result.");
    line("- `wetgas_const`, `wetgas_pz`, `wetgas_tz` and the catalogue calls touch no shared "
         "data; the catalogue is constant for the life of the library.");
    line("- `wetgas_eval_batch` may spread its rows over threads of its own (`threads`: 0 "
         "every core, 1 the calling thread only, k at most k threads); every element is "
         "exactly what `wetgas_eval` gives for it.");
    line("- Every function sets the calling thread's floating-point environment to the "
         "default — all exceptions masked, round to nearest, no flush to zero — on entry and "
         "leaves it so: results do not depend on the caller's floating-point settings. On "
         "x86-64 that is the SSE control register MXCSR at 0x1F80; on other processors the "
         "C library's default environment (`FE_DFL_ENV`).");
    line("- The library keeps no pointer beyond a call, prints nothing, reads no files or "
         "environment variables and never lets an exception cross the C boundary.");
    line();
}

// One check of the accuracy table: a figure the tests compare the library
// with, and the library's value now.
struct check {
    const char* quantity;
    const char* state;
    const char* expected;  // as given by the source
    double tolerance;      // relative; 0: half a unit in the last digit given
    const char* source;
    std::function<double()> value;
};

// Half a unit in the last digit of a decimal figure, relative to it.
double half_unit(const char* figure) {
    std::string s = figure;
    std::string mantissa = s.substr(0, s.find_first_of("eE"));
    int exponent = s.size() > mantissa.size() ? std::atoi(s.c_str() + mantissa.size() + 1) : 0;
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    return 0.5 * std::pow(10.0, exponent - decimals) / std::fabs(std::strtod(figure, nullptr));
}

// Significant digits of a decimal figure.
int significant_digits(const char* figure) {
    int n = 0;
    bool leading = true;
    for (const char* c = figure; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
        if (*c < '0' || *c > '9') continue;
        if (leading && *c == '0') continue;
        leading = false;
        ++n;
    }
    return n;
}

// A state from inputs in internal units, through the library's evaluation
// path; the reference values are read from its accessors in those units.
// The state, or none where the library refuses it.
std::optional<wetgas::core::wet_gas> state_if_any(int pair, double a, double b, double p) {
    wetgas::core::wet_gas g;
    if (wetgas::core::fix_requested({pair, a, b, p}, g) != WETGAS_REASON_NONE) return std::nullopt;
    return g;
}

wetgas::core::wet_gas state(int pair, double a, double b, double p) {
    wetgas::core::wet_gas g;
    const wetgas::core::reason why = wetgas::core::fix_requested({pair, a, b, p}, g);
    if (why != WETGAS_REASON_NONE) {
        std::fprintf(stderr, "gen_reference: a reference state cannot be fixed: %s\n",
                     wetgas::core::reason_text(why));
        std::exit(1);
    }
    return g;
}

// Dew point and wet bulb near 0 degC: the rules and, as a figure, the band
// of humidity ratios over which a state balances over ice and over water at
// once, computed by the library at a dry bulb of 10 degC.
void freezing_section() {
    const double triple = wetgas::core::triple_point_temperature;
    const double ice_top = std::nextafter(triple, 0.0);
    line("## Dew point and wet bulb near 0 °C");
    line();
    line("The condensed phase is ice below the triple point, " + shortest(triple) +
         " K, and liquid water from there up, in every input pair and output: the saturation "
         "over it, HW, SW, VW and the water of the wet-bulb balance. (0.01 °C converts to "
         "273.15999999999997 K, one double below the triple point: ice.)");
    line();
    line("- **TDEW** is the root of Ws(T) − W at the state's pressure, bracketed and "
         "converged to a few units in the last place, searched on each side of the triple "
         "point with the saturation of that side. No temperature of the range saturating "
         "W (a frost point below 173.15 K, dry air among them, or a pressure below the "
         "saturation pressure at 173.15 K) is result 4 for TDEW and PDEW.");
    line("- **TWB** is the first root of the adiabatic-saturation balance "
         "h + (Ws* − W)·hc* = hs* above the dew point, hc* the enthalpy of ice below "
         "273.16 K and of water from there. The balance jumps up at the triple point by "
         "(Ws* − W) times the heat of fusion, so a state can balance on both sides; TWB is "
         "then the balance over ice, the one nearest above the dew point. TWB never falls "
         "as W grows at a fixed dry bulb and pressure, but steps up across the band below.");
    line("- **Pairs that take a wet bulb**, (TDB, TWB), (W, TWB) and (RH, TWB), solve the "
         "balance at the wet bulb given, with the water that wet bulb implies: every state "
         "that balances there over either phase is found, and the wet bulb given is exact in "
         "its balance. Within the band the state's own TWB can then be the other balance, "
         "over ice. A wet bulb above the dry bulb by no more than 1e-9 of it is the "
         "saturated state; one above the boiling point at the pressure is no state "
         "(result 4).");
    line("- **(TDB, TDEW)** is the saturation at the dew point, one evaluation, for every "
         "dew point of the range. Ws drops at the triple point (ice holds more vapour just "
         "below it than water just above), so the W of a frost point just below 273.16 K is "
         "also saturated over water at or just above 273.16 K; air above that temperature "
         "reaches it first on cooling, and TDEW reports it. Such frost points (the last "
         "column below) come back as that dew point; every other dew point comes back to "
         "1e-9 K. For air above the triple point, 0.01 °C is taken as 273.16 K itself.");
    line();
    line("The band at a dry bulb of 5 °C: the humidity ratios that balance both over ice "
         "below 0.01 °C and over water above it (from dry air where even dry air balances "
         "over water above 273.16 K), TWB at the top of the band and just above it, and the "
         "jump of Ws at the triple point with the frost points it affects.");
    line();
    line("| pressure | W balancing over both, kg/kg | TWB at its top | TWB just above | "
         "Ws over water at 273.16 K | Ws over ice just below | frost points reported as "
         "dew points over water |");
    line("|---|---|---|---|---|---|---|");
    const double T = 278.15;
    for (const double bar : {0.6, 0.8, 1.01325, 1.5, 2.0}) {
        const double p = bar * 1e5;
        // The band: from the W whose balance over water sits at 273.16 K to
        // the W whose balance over ice sits just below it.
        double w_from = 0.0;
        if (const auto s = state_if_any(WETGAS_PAIR_TDB_TWB, T, triple, p)) w_from = s->w();
        const double w_to = state(WETGAS_PAIR_TDB_TWB, T, ice_top, p).w();
        const double twb_top = state(WETGAS_PAIR_TDB_W, T, w_to, p).twb();
        const double twb_above = state(WETGAS_PAIR_TDB_W, T, w_to * (1.0 + 1e-9), p).twb();
        const double ws_water = state(WETGAS_PAIR_TDB_RH, triple, 1.0, p).w();
        const double ws_ice = state(WETGAS_PAIR_TDB_RH, ice_top, 1.0, p).w();
        // The frost point of Ws over water at 273.16 K, for air below it.
        const double frost = state(WETGAS_PAIR_TDB_W, 273.0, ws_water, p).tdew();
        if (!(w_from < w_to && twb_top < triple && twb_above >= triple && ws_ice > ws_water &&
              frost < triple))
            die("the freezing band at " + shortest(bar) + " bar is not as described");
        line("| " + shortest(bar) + " bar | " + fmt("%.6f", w_from) + " to " + fmt("%.6f", w_to) +
             " | " + fmt("%.5f", twb_top - 273.15) + " °C | " + fmt("%.4f", twb_above - 273.15) +
             " °C | " + fmt("%.7f", ws_water) + " | " + fmt("%.7f", ws_ice) + " | " +
             fmt("%.5f", frost - 273.15) + " °C to 0.01 °C |");
    }
    line();
}

void accuracy_section() {
    const wetgas::core::wet_gas room = state(WETGAS_PAIR_TDB_W, 293.15, 0.01, 101325.0);
    const wetgas::core::wet_gas warm = state(WETGAS_PAIR_TDB_W, 300.0, 0.01, 101325.0);
    const wetgas::core::wet_gas dry = state(WETGAS_PAIR_TDB_W, 300.0, 0.0, 101325.0);
    const wetgas::core::wet_gas frost = state(WETGAS_PAIR_TDB_W, 273.15, 0.002, 101325.0);
    const char* hw = "Hyland and Wexler (1983) formulation";
    const char* lj = "Lemmon and Jacobsen (2004), Table V";
    const char* ljf = "Lemmon and Jacobsen (2004) formulation";
    const char* ia = "IAPWS releases (1985)";
    const char* room_state = "293.15 K, W = 0.01, 101325 Pa";
    const char* warm_state = "300 K, W = 0.01, 101325 Pa";
    auto air_eta = [](double T, double rho) {
        double eta = 0, lambda = 0;
        wetgas::core::air_transport(T, rho, eta, lambda);
        return eta;
    };
    auto air_lambda = [](double T, double rho) {
        double eta = 0, lambda = 0;
        wetgas::core::air_transport(T, rho, eta, lambda);
        return lambda;
    };
    auto rh_of_wet_bulb = [] {
        double rh = 0;
        if (wetgas_eval(WETGAS_PAIR_TDB_TWB, 30.0, 20.0, 1.01325, WETGAS_PROP_RH, WETGAS_SI,
                        &rh) != WETGAS_OK) {
            die("the 30/20 degC wet-bulb state");
        }
        return rh;
    };
    auto pz_at = [](double z) {
        double p = 0;
        if (wetgas_pz(z, WETGAS_SI, &p) != WETGAS_OK) die("wetgas_pz");
        return p * 1e5;
    };
    const std::vector<check> checks = {
        {"saturation pressure over water", "293.15 K", "2338.80", 0, hw,
         [] { return wetgas::core::saturation_pressure(293.15); }},
        {"saturation pressure over water", "373.15 K", "101418.7", 0, hw,
         [] { return wetgas::core::saturation_pressure(373.15); }},
        {"saturation pressure over ice", "253.15 K", "103.260", 0, hw,
         [] { return wetgas::core::saturation_pressure(253.15); }},
        {"saturation pressure over ice", "173.15 K", "1.4051e-3", 0, hw,
         [] { return wetgas::core::saturation_pressure(173.15); }},
        {"XW, vapour mole fraction", room_state, "0.01582334", 0, hw, [&] { return room.xw(); }},
        {"WS, saturation humidity ratio", room_state, "0.01475710", 0, hw,
         [&] { return room.ws(); }},
        {"RH, relative humidity", room_state, "0.682741", 0, hw, [&] { return room.rh(); }},
        {"VM, m³/kg dry air", room_state, "0.843514", 0, hw, [&] { return room.vm(); }},
        {"HA, kJ/kg", room_state, "20.12058", 0, hw, [&] { return room.ha(); }},
        {"HM, kJ/kg dry air", room_state, "45.48951", 0, hw, [&] { return room.hm(); }},
        {"SM, kJ/(kg·K) dry air", room_state, "0.164060", 0, hw, [&] { return room.sm(); }},
        {"CPM, kJ/(kg·K) dry air", room_state, "1.025299", 0, hw, [&] { return room.cpm(); }},
        {"RHO, kg/m³", room_state, "1.197372", 0, hw, [&] { return room.rho(); }},
        {"TDEW, K", room_state, "287.1335", 0, hw, [&] { return room.tdew(); }},
        {"TWB, K", room_state, "289.3678", 0, hw, [&] { return room.twb(); }},
        {"TDEW (frost point), K", "273.15 K, W = 0.002, 101325 Pa", "265.6374", 0, hw,
         [&] { return frost.tdew(); }},
        {"RH from dry bulb and wet bulb", "30 °C, 20 °C wet bulb, 1.01325 bar", "0.3971", 0, hw,
         rh_of_wet_bulb},
        {"MUW, Pa·s", warm_state, "853.84e-06", 0, ia, [&] { return warm.muw(); }},
        {"KW, W/(m·K)", warm_state, "0.61028", 0, ia, [&] { return warm.kw(); }},
        {"KG, W/(m·K)", warm_state, "0.0184666", 0, "IAPWS releases (1985, 1992)",
         [&] { return warm.kg(); }},
        {"MUA, Pa·s", "dry air, 300 K, 101325 Pa", "18.537e-06", 0, ljf,
         [&] { return dry.mua(); }},
        {"KA, W/(m·K)", "dry air, 300 K, 101325 Pa", "0.026384", 0, ljf,
         [&] { return dry.ka(); }},
        {"viscosity of air", "300 K, dilute gas", "18.5230e-06", 0, lj,
         [&] { return air_eta(300.0, 0.0); }},
        {"thermal conductivity of air", "300 K, dilute gas", "26.3529e-03", 0, lj,
         [&] { return air_lambda(300.0, 0.0); }},
        {"viscosity of air", "100 K, 28 mol/dm³", "107.923e-06", 0, lj,
         [&] { return air_eta(100.0, 28.0); }},
        {"DAW, m²/s", room_state, "2.46447e-05", 0, "vapour-air diffusivity correlation",
         [&] { return room.daw(); }},
        {"standard atmosphere, Pa", "1000 m", "89874.52", 0, "standard atmosphere",
         [&] { return pz_at(1000.0); }},
        {"standard atmosphere, Pa", "10000 m", "26436.10", 0, "standard atmosphere",
         [&] { return pz_at(10000.0); }},
    };

    line("## Accuracy");
    line();
    line("The tests compare the library with figures of its sources: check values of the "
         "formulations, given to the digits shown, and published tables. Each is met to "
         "half a unit in its last digit, the relative tolerance shown. The values below "
         "were computed by the library, to two digits more than the figure, when this page "
         "was written; the page is not written when one of them misses.");
    line();
    line("| quantity | state | figure | source | wetgas | tolerance |");
    line("|---|---|---|---|---|---|");
    for (const check& c : checks) {
        const double expected = std::strtod(c.expected, nullptr);
        const double tol = c.tolerance > 0 ? c.tolerance : half_unit(c.expected);
        const double got = c.value();
        const double dev = (got - expected) / expected;
        if (!(std::fabs(dev) <= tol)) {
            die(std::string(c.quantity) + " at " + c.state + ": " + shortest(got) + ", not " +
                c.expected);
        }
        const std::string digits = "%." + std::to_string(significant_digits(c.expected) + 2) + "g";
        line(std::string("| ") + c.quantity + " | " + c.state + " | " + c.expected + " | " +
             c.source + " | " + fmt(digits.c_str(), got) + " | " + fmt("%.1e", tol) + " |");
    }
    line();
    line("Beyond single figures the tests show:");
    line();
    line("- Round trip through all " + std::to_string(wetgas::core::pair_count) +
         " input pairs over a grid of −60 °C to 200 °C, "
         "0.1 bar to 50 bar and humidities from dry air to saturation: each pair "
         "gives back the dry-bulb temperature to 1e-6 K, the pressure to 1e-15 relative and "
         "the vapour mole fraction to 2e-9 + 1e-7·xw, the tolerances of its solvers; the "
         "pairs from 19 on, which solve roots only, to 1e-9 K and 1e-9·xw + 1e-13, but for "
         "the ill-conditioned cases listed under Input pairs.");
    line("- Across the freezing band, every wet bulb given to (TDB, TWB), (W, TWB) and "
         "(RH, TWB) and every dew point given to (TDB, TDEW) is a state that balances at it "
         "to 1e-9 kJ/kg, or saturates at it; TWB never falls as W grows; saturated states at "
         "−30, 0.01 and 40 °C give their dry bulb back as TWB and TDEW.");
    line("- Every property code over a grid of states in SI and IP gives result 0 with a "
         "finite value, or a documented failure.");
    line("- The Windows DLL gives the same result codes as the Linux build over a table of "
         "calls across the valid range, and values equal to 1e-12 relative "
         "(`docs/windows.md`).");
    line();
}

}  // namespace

int main(int argc, char** argv) {
    header_section();
    pairs_section();
    properties_section();
    units_section();
    ranges_section();
    datum_section();
    results_section();
    formulation_section();
    validity_section();
    threads_section();
    freezing_section();
    accuracy_section();
    if (argc > 1) {
        std::FILE* f = std::fopen(argv[1], "wb");
        if (f == nullptr) die(std::string("cannot write ") + argv[1]);
        const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
        if (std::fclose(f) != 0 || !ok) die(std::string("cannot write ") + argv[1]);
    } else {
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    return 0;
}
