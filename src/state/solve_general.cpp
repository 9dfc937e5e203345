// The strategies of two inputs of which neither is the dry-bulb temperature, the
// humidity ratio or the relative humidity alone: a dew point or a wet bulb
// with another quantity, and two of enthalpy, entropy and volume; and the
// humidity ratio with the relative humidity, a fixed vapour fraction as a
// dew point or a vapour pressure is.
//
// Each reduces to as few one-dimensional roots as the pair allows, every one
// on a signed residual within a bracket:
// - a dew point fixes the vapour fraction at once, as that of air saturated
//   at it; the dry bulb is then the root of the other input's residual at
//   that vapour fraction (enthalpy, entropy and volume rise with T at fixed
//   xw, the relative humidity falls);
// - a wet bulb fixes the line of states that saturate adiabatically at it,
//   h = hs* - (Ws* - W) hc*, on which the enthalpy follows from W: with a dew
//   point or an enthalpy the state is one root in T, with an entropy or a
//   volume a root in xw along the line, each trial xw giving its T by a root
//   of the enthalpy;
// - two of enthalpy, entropy and volume: a root in xw of the second along
//   the states that have the first, each trial xw giving its T by a root of
//   the first;
// - a relative humidity over liquid water ties the vapour fraction to the
//   dry bulb, xw = rhw xws,liquid(T); with a wet bulb, an enthalpy, entropy,
//   volume or absolute humidity the state is then one root in T.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/saturation.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/mixture.hpp"
#include "solvers/brent_solver.hpp"
#include "solvers/univariate_function.hpp"
#include "state/gas_volume.hpp"
#include "state/saturation_steps.hpp"
#include "state/vapour_fraction_root.hpp"
#include "state/strategy.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

// The state of relative humidity rh at p whose property has the target
// (solve_at_w_or_rh.cpp): that of the saturated state with a given enthalpy or
// entropy.
state_values solve_at_fixed_rh(double rh, double target, double p, mixture_property property);

namespace {

// Argument tolerance of every search, relative to max(|x|, 0.1): 3e-13 K at
// 300 K, 1e-16 in a mole fraction; twice the spacing of doubles at least, so
// that each step still moves.
constexpr double argument_tolerance = 1e-15;
constexpr std::uint64_t evaluation_limit = 200;

// property(T, p, xw) - target as a function of T at fixed p and xw.
struct t_residual : univariate_function<double, double> {
    double p = 0;       // Pa
    double xw = 0;      // mol/mol
    double target = 0;  // in the property's unit
    mixture_property property = nullptr;

    double operator()(const double& T) const override {
        return property(mixture(T, p, xw)) - target;
    }
};

// Brent's root of f on [lo, hi] given its end values, which bracket a root.
double root_between(const univariate_function<double, double>& f, double lo, double hi,
                    double flo, double fhi, double* other_end = nullptr) {
    brent_solver solver(f, 0.0, argument_tolerance);
    solver.max_evaluations = evaluation_limit;
    const double x = solver.solve(lo, hi, flo, fhi).value();
    if (other_end) *other_end = solver.fx == 0.0 ? x : x + (x < hi ? solver.error : -solver.error);
    return x;
}

// The temperature in [lo, hi] at which a property that rises with T (the
// enthalpy, entropy and volume at fixed xw) takes its target; false when the
// target lies outside the property's values there, with `below` telling
// whether it lies below them.
bool temperature_of(const t_residual& f, double lo, double hi, double& T, bool* below = nullptr) {
    const double flo = f(lo);
    if (flo > 0.0) {
        if (below) *below = true;
        return false;
    }
    const double fhi = f(hi);
    if (fhi < 0.0) {
        if (below) *below = false;
        return false;
    }
    T = flo == 0.0 ? lo : fhi == 0.0 ? hi : root_between(f, lo, hi, flo, fhi);
    return true;
}

// Vapour fraction of air saturated at the dew point tdew at p: refused as no
// state when tdew lies outside the range, or above the boiling temperature
// at p, where saturation leaves no dry air.
double vapour_fraction_at_dew_point(double tdew, double p) {
    if (!(tdew >= state_t_min && tdew <= state_t_max)) throw failure(WETGAS_REASON_NO_STATE, "tdew");
    const saturated_air saturated = mixture(tdew, p).saturation();
    if (!(saturated.xas > 0.0)) throw failure(WETGAS_REASON_NO_STATE, "tdew");
    return saturated.xws;
}

// Air is searched from its dew point up: a state below its dew point is
// beyond saturation. The dew point a saturated state reports may lie above
// its dry bulb by this much.
constexpr double dew_point_rounding = 1e-6;  // K

// The states that saturate adiabatically at the wet bulb twb and p: the
// enthalpy h(W) = hs - (ws - W) hc per kg dry air, up to W = ws.
struct wet_bulb_line {
    double ws = 0;   // kg/kg, saturation at twb
    double xws = 0;  // mol/mol
    double hs = 0;   // kJ per kg dry air, saturated air at twb
    double hc = 0;   // kJ/kg, condensed water at twb (ice below 273.16 K)

    wet_bulb_line(double twb, double p) {
        require_water_range(twb);
        if (!(twb <= state_t_max)) throw failure(WETGAS_REASON_NO_WET_BULB, "twb");
        hc = condensed_enthalpy(twb);
        const mixture at_wet_bulb(twb, p);
        const saturated_air& saturated = at_wet_bulb.saturation();
        ws = saturated.ws;
        xws = saturated.xws;
        if (!(saturated.xas > 1e-8)) throw failure(WETGAS_REASON_NO_WET_BULB, "twb");
        hs = mixture_enthalpy(at_wet_bulb.with_vapour_fraction(xws));
    }
    double enthalpy(double W) const { return hs - (ws - W) * hc; }
};

// Fixes the state at p and xw from a property that rises with T, searched
// over [lo, hi]; no state when none there has the target.
state_values fix_at_vapour_fraction(double p, double xw, double target,
                                       mixture_property property, double lo = state_t_min,
                                       double hi = state_t_max) {
    t_residual f;
    f.p = p;
    f.xw = xw;
    f.target = target;
    f.property = property;
    double T = 0;
    if (!temperature_of(f, lo, hi, T)) {
        // A target met at the lower end up to the rounding of the inputs (a
        // saturated state given by its own outputs) is the state there.
        if (!(std::abs(f(lo)) <= 1e-10 * (1.0 + std::abs(target))))
            throw failure(WETGAS_REASON_NO_STATE);
        T = lo;
    }
    t_range(T);
    x_range(xw);
    return {T, p, xw};
}

// Along a family of states parametrized by xw in [x_lo, x_hi], each fixed
// by a root in T of `inner` (its target given by inner_target(xw)), the
// vapour fraction at which `outer` takes its target.
template <class Target>
struct along_family : univariate_function<double, double> {
    double p = 0;
    mixture_property inner = nullptr;
    Target inner_target;
    double lo = state_t_min, hi = state_t_max;  // K, bounds of the inner search
    mixture_property outer = nullptr;
    double outer_target = 0;
    mutable double t_last = 0;  // K, T of the latest trial xw

    // T of the family's state at xw: the root of the inner residual, or the
    // end of [lo, hi] nearer to it when none lies between.
    double temperature(double xw) const {
        t_residual f;
        f.p = p;
        f.xw = xw;
        f.target = inner_target(xw);
        f.property = inner;
        double T = 0;
        bool below = false;
        if (!temperature_of(f, lo, hi, T, &below)) T = below ? lo : hi;
        return T;
    }
    double operator()(const double& xw) const override {
        t_last = temperature(xw);
        return outer(mixture(t_last, p, xw)) - outer_target;
    }
};

// The family's state at xw: its T by the inner root, which must meet the
// inner target at a T inside the inner bounds (a root reached only with T
// held at an end of its bounds is no state).
template <class Target>
state_values family_state(const along_family<Target>& family, double xw) {
    const double T = family.temperature(xw);
    const double inner_miss = family.inner(mixture(T, family.p, xw)) - family.inner_target(xw);
    if (!(std::abs(inner_miss) <= 1e-9 * (1.0 + std::abs(family.inner_target(xw)))))
        throw failure(WETGAS_REASON_NO_STATE);
    t_range(T);
    x_range(xw);
    return {T, family.p, xw};
}

// The root in xw of a family's outer residual on [x_lo, x_hi], given its
// values g_lo and g_hi there; none when they bracket none. An end that meets
// the target up to the rounding of the inputs (a saturated state given by its
// own outputs) is the root.
template <class Target>
std::optional<double> family_root(const along_family<Target>& family, double x_lo, double x_hi,
                                  double g_lo, double g_hi) {
    const double rounding = 1e-10 * (1.0 + std::abs(family.outer_target));
    if (!(g_lo * g_hi <= 0.0)) {
        if (std::abs(g_hi) <= rounding) return x_hi;
        if (std::abs(g_lo) <= rounding) return x_lo;
        return std::nullopt;
    }
    return g_lo == 0.0 ? x_lo : g_hi == 0.0 ? x_hi : root_between(family, x_lo, x_hi, g_lo, g_hi);
}

// The state at that root.
template <class Target>
state_values fix_between(const along_family<Target>& family, double x_lo, double x_hi,
                            double g_lo, double g_hi) {
    const std::optional<double> xw = family_root(family, x_lo, x_hi, g_lo, g_hi);
    if (!xw) throw failure(WETGAS_REASON_NO_STATE);
    return family_state(family, *xw);
}

template <class Target>
state_values fix_along_family(const along_family<Target>& family, double x_lo, double x_hi) {
    const double g_lo = family(x_lo);
    return fix_between(family, x_lo, x_hi, g_lo, family(x_hi));
}

// How the outer property runs along a family, from its driest state to its
// end at (or just beyond) saturation.
enum class outer_course {
    rising,    // rises all the way: one state at most
    may_peak,  // rises, and may pass a maximum and fall before the end
};

// The slope of a family's outer residual in xw, by central differences over
// +-step (both points inside the family's bounds).
template <class Target>
struct family_slope : univariate_function<double, double> {
    family_slope(const along_family<Target>& f, double s) : family(f), step(s) {}
    const along_family<Target>& family;
    double step;
    double operator()(const double& xw) const override {
        return (family(xw + step) - family(xw - step)) / (2.0 * step);
    }
};

// Difference step of the slope, and how closely the maximum is located,
// relative to the family's span of xw. The maximum only splits the family
// in two: it need lie between two states with the same value, which are
// told apart only beyond some 1e-8 of the span (the outer property is flat
// to second order there).
constexpr double peak_step = 1e-5;
constexpr double peak_tolerance = 1e-12;
// An end of the family above the target by no more than this, relative to
// 1 + |target|, is taken as a state itself: the rounding of a saturated
// state's entropy given by its own outputs.
constexpr double end_rounding = 1e-12;

// Along a family whose outer property may peak before the end (the entropy
// along an isenthalp and along a wet-bulb line), two states have the target
// when it lies above the values at both ends and below the maximum: then the
// root is the one between the maximum and the end, nearer saturation and the
// cooler of the two. The maximum is the root of the slope, bracketed by
// probes. With the ends on either side of the target there is one root, and
// the search is that of a rising family, but for an end that meets the
// target to rounding where the property falls towards it: that end is the
// root nearer saturation.
template <class Target>
std::optional<double> peaked_root(const along_family<Target>& family, double x_lo, double x_hi,
                                  double g_lo, double g_hi) {
    const bool end_within_rounding =
        g_hi > 0.0 && g_hi <= end_rounding * (1.0 + std::abs(family.outer_target));
    if (!(g_lo < 0.0 && (g_hi < 0.0 || end_within_rounding)))
        return family_root(family, x_lo, x_hi, g_lo, g_hi);
    const double span = x_hi - x_lo;
    const family_slope<Target> slope(family, peak_step * span);
    // The slope is taken only where the entropy holds the vapour's mixing
    // term.
    const auto slope_defined = [&](double x) { return x - slope.step > absent_fraction; };
    // Rising at the end: no maximum short of it, and one root at most.
    double x_fall = x_hi - 2.0 * slope.step;
    if (!slope_defined(x_fall)) return family_root(family, x_lo, x_hi, g_lo, g_hi);
    double d_fall = slope(x_fall);
    if (!(d_fall < 0.0)) return family_root(family, x_lo, x_hi, g_lo, g_hi);
    if (end_within_rounding) return x_hi;
    // Probes back from the end, then up from the driest state, until the
    // outer property rises: the maximum lies within the last 4 % of an
    // isenthalp, and 3 to 70 % of the way along a wet-bulb line (at RH 3 to
    // 10 % for a wet bulb from -50 to 0 degC), nearer its dry end the higher
    // p and the lower the wet bulb.
    double x_rise = 0, d_rise = 0;
    for (const double at : {-1.0 / 64.0, -1.0 / 8.0, 1.0 / 16.0, 1.0 / 256.0, 1.0 / 4096.0}) {
        const double x = at < 0.0 ? x_hi + at * span : x_lo + at * span;
        if (!slope_defined(x)) break;
        const double d = slope(x);
        if (d > 0.0) {
            x_rise = x;
            d_rise = d;
            break;
        }
        x_fall = x;
        d_fall = d;
    }
    // Falling over the whole family: one root at most.
    if (!(d_rise > 0.0)) return family_root(family, x_lo, x_hi, g_lo, g_hi);
    brent_solver solver(slope, 0.0, peak_tolerance * span / 0.1);
    solver.max_evaluations = evaluation_limit;
    const double x_peak = solver.solve(x_rise, x_fall, d_rise, d_fall).value();
    // The maximum below the target (but for rounding) leaves no root, above
    // it two, of which the search between the maximum and the end finds the
    // one nearer saturation.
    return family_root(family, x_peak, x_hi, family(x_peak), g_hi);
}

// The state of such a family with the target. Its entropy steps up where xw
// passes absent_fraction, taking the vapour's mixing term in: the family is
// searched above that first, nearer saturation, and then in trace vapour
// below it, where the entropy runs without a maximum.
template <class Target>
state_values fix_along_peaked_family(const along_family<Target>& family, double x_lo,
                                        double x_hi) {
    const bool trace = x_lo < absent_fraction && absent_fraction < x_hi;
    const double x_mixed = trace ? std::nextafter(absent_fraction, 1.0) : x_lo;
    const double g_mixed = family(x_mixed);
    std::optional<double> xw = peaked_root(family, x_mixed, x_hi, g_mixed, family(x_hi));
    if (!xw && trace) {
        // Flat there: the driest state within rounding of the target is it.
        const double g_lo = family(x_lo);
        if (std::abs(g_lo) <= end_rounding * (1.0 + std::abs(family.outer_target))) xw = x_lo;
        else xw = family_root(family, x_lo, absent_fraction, g_lo, family(absent_fraction));
    }
    if (!xw) throw failure(WETGAS_REASON_NO_STATE);
    return family_state(family, *xw);
}

// A mixture property at fixed T and p less its target, as a function of the
// vapour fraction.
struct x_residual : univariate_function<double, double> {
    x_residual(double T_, double p_, double target_, mixture_property property_)
        : T(T_), p(p_), target(target_), property(property_) {}
    double T, p, target;
    mixture_property property;
    double operator()(const double& x) const override {
        return property(mixture(T, p, x)) - target;
    }
};

// The vapour fraction at which a property that rises with xw at fixed T and
// p takes its target, on [0, x_max]: x_max when it stays below.
double vapour_fraction_of(mixture_property property, double T, double p, double target,
                          double x_max) {
    const x_residual f(T, p, target, property);
    const double f0 = f(0.0);
    if (f0 >= 0.0) return 0.0;
    const double f1 = f(x_max);
    if (f1 <= 0.0) return x_max;
    return root_between(f, 0.0, x_max, f0, f1);
}

// Highest vapour fraction of the searches along a property's states: air
// with more vapour than this is no humid air the library describes.
constexpr double family_x_max = 0.999;
// How far beyond the saturated state the searches at fixed enthalpy or
// entropy run, relative to its vapour fraction.
constexpr double saturation_margin = 1e-6;

// Two of enthalpy, entropy and volume, each rising with T at fixed xw and
// with xw at fixed T. The states with the first run from the vapour
// fraction at which it is met at 645.15 K (dry air, when that is cooler) to
// the saturated state that has it; air beyond saturation is not searched.
// Without a saturated state with the first value (above the boiling
// temperature at p), the states run to 173.15 K. The entropy along an
// isenthalp peaks where the vapour's chemical potential is that of liquid
// water at the triple point: beyond saturation at low pressure, and up to 4 %
// of RH short of it at 50 bar near 0 degC, where its course is may_peak.
state_values fix_from_two_properties(mixture_property first, double a, mixture_property second,
                                     double b, double p, outer_course course) {
    struct constant {
        double value;
        double operator()(double) const { return value; }
    };
    along_family<constant> family;
    family.p = p;
    family.inner = first;
    family.inner_target = constant{a};
    family.outer = second;
    family.outer_target = b;
    const double x_lo = vapour_fraction_of(first, state_t_max, p, a, family_x_max);
    double x_hi = 0;
    try {
        const state_values saturated = solve_at_fixed_rh(1.0, a, p, first);
        // A little beyond the saturated state the search finds, which may
        // fall short of it by its tolerance: the state at saturation is
        // then bracketed, its root exact.
        x_hi = std::min(saturated.xw * (1.0 + saturation_margin), family_x_max);
        family.lo = std::max(state_t_min, saturated.T - 1.0);
    } catch (const failure&) {
        x_hi = vapour_fraction_of(first, state_t_min, p, a, family_x_max);
    }
    if (!(x_hi >= x_lo)) throw failure(WETGAS_REASON_NO_STATE);
    return course == outer_course::may_peak ? fix_along_peaked_family(family, x_lo, x_hi)
                                            : fix_along_family(family, x_lo, x_hi);
}

// A wet bulb with an entropy or a volume: a root in xw along the wet-bulb
// line, from the driest state on it (dry air, or the state at 645.15 K when
// dry air would be hotter) to saturation at the wet bulb.
state_values fix_on_wet_bulb_line(double twb, mixture_property property, double target,
                                     double p, outer_course course = outer_course::rising) {
    const wet_bulb_line line(twb, p);
    struct line_enthalpy {
        const wet_bulb_line* line;
        double operator()(double xw) const { return line->enthalpy(humidity_ratio(xw)); }
    };
    along_family<line_enthalpy> family;
    family.p = p;
    family.inner = mixture_enthalpy;
    family.inner_target = line_enthalpy{&line};
    family.lo = twb;
    family.outer = property;
    family.outer_target = target;
    double x_lo = 0.0;
    // Dry air on the line hotter than the range: the line starts where its
    // state reaches 645.15 K, the root of h(645.15 K, xw) - h(W(xw)).
    t_residual at_top;
    at_top.p = p;
    at_top.xw = 0.0;
    at_top.target = line.enthalpy(0.0);
    at_top.property = mixture_enthalpy;
    if (at_top(state_t_max) < 0.0) {
        struct top_residual : univariate_function<double, double> {
            top_residual(double p_, const wet_bulb_line& l) : p(p_), line(l) {}
            double p;
            const wet_bulb_line& line;
            double operator()(const double& x) const override {
                return mixture_enthalpy(mixture(state_t_max, p, x)) -
                       line.enthalpy(humidity_ratio(x));
            }
        } f(p, line);
        const double f0 = f(0.0), f1 = f(line.xws);
        if (!(f0 * f1 <= 0.0)) throw failure(WETGAS_REASON_NO_STATE);
        x_lo = root_between(f, 0.0, line.xws, f0, f1);
    }
    return course == outer_course::may_peak ? fix_along_peaked_family(family, x_lo, line.xws)
                                            : fix_along_family(family, x_lo, line.xws);
}

// The state of vapour fraction xw at p whose wet bulb is twb: the root in T
// of the enthalpy on the wet-bulb line, at or above the wet bulb.
state_values fix_on_wet_bulb_at(double twb, double xw, double p) {
    const wet_bulb_line line(twb, p);
    const double W = humidity_ratio(xw);
    // Air with more water than saturation at the wet bulb is beyond
    // saturation, where no wet bulb is the balance's root; a W above Ws* by
    // the rounding of a saturated state's outputs (1e-9 of Ws) is that state.
    if (W > line.ws * (1.0 + 1e-9)) throw failure(WETGAS_REASON_NO_STATE, "twb");
    if (W >= line.ws) {
        t_range(twb);
        return {twb, p, line.xws};
    }
    return fix_at_vapour_fraction(p, xw, line.enthalpy(W), mixture_enthalpy, twb);
}

// The relative humidity at fixed xw falls with T, except where the
// saturation fraction steps down as T rises (at the triple point, and at
// 100 degC: state/saturation_steps.hpp), where it steps up: a relative
// humidity within a step is met just below it and just above.
double minus_relative_humidity(const mixture& m) { return -mixture_relative_humidity(m); }

// The relative humidity over liquid water, negated: the vapour fraction over
// that of air saturated over (supercooled below 273.16 K) liquid at T and p.
// It has no step at the triple point, only that at 100 degC.
double minus_liquid_relative_humidity(const mixture& m) {
    return -m.xw() / m.saturation_over_liquid().xws;
}

// The state of vapour fraction xw at p whose relative humidity (given
// negated as minus_rh; over ice or over liquid water) is rh, searched from
// `floor` up: the sides between the steps in turn from below, the lowest
// state returned. A root of the residual that is only a jump within a side
// splits it there. The top of a side whose relative humidity lies above rh
// by rounding only is the state (the state at the top double of the ice
// side given by its own outputs), and so is, of the two doubles on either
// side of a step, the nearer to a root between them (a relative humidity
// over liquid water, which has no step at the triple point).
state_values fix_rh_at(double xw, double rh, double p,
                          mixture_property minus_rh = minus_relative_humidity,
                          double floor = state_t_min) {
    // Dry air has RH 0 at every temperature.
    if (xw == 0.0) throw failure(WETGAS_REASON_NO_STATE, "rh");
    t_residual f;
    f.p = p;
    f.xw = xw;
    f.target = -rh;
    f.property = minus_rh;
    // The saturation fraction is iterated to about 1e-11 of itself: a root
    // within 1e-9 is genuine, a jump (7e-5 of rh at the triple point) is not.
    const auto genuine = [&](double T) { return std::abs(f(T)) <= 1e-9 * (1.0 + rh); };
    // Above rh at the top of a side by no more than the rounding of RH.
    const double tight = 1e-12 * (1.0 + rh);
    const auto state_at = [&](double T) -> state_values {
        t_range(T);
        x_range(xw);
        return {T, p, xw};
    };
    std::vector<temperature_side> sides;
    for (const temperature_side& side : saturation_sides(floor, state_t_max))
        if (side.lo <= side.hi) sides.push_back(side);
    // The top of the side searched last and the residual there.
    double last_top = std::numeric_limits<double>::quiet_NaN(), at_last_top = 0;
    std::size_t i = 0;
    while (i < sides.size()) {
        const double lo = sides[i].lo, hi = sides[i].hi;
        const double flo = f(lo), fhi = f(hi);
        // A state at the floor itself, its relative humidity there short of
        // the given one by rounding only.
        if (i == 0 && flo > 0.0 && genuine(lo)) return state_at(lo);
        if (at_last_top < 0.0 && flo > 0.0 && std::nextafter(last_top, hi) == lo) {
            const double T = -at_last_top <= flo ? last_top : lo;
            if (genuine(T)) return state_at(T);
        }
        if (fhi < 0.0 && -fhi <= tight) return state_at(hi);
        if (flo <= 0.0 && fhi >= 0.0) {
            double other = 0;
            const double T =
                flo == 0.0 ? lo : fhi == 0.0 ? hi : root_between(f, lo, hi, flo, fhi, &other);
            if (genuine(T)) return state_at(T);
            if (sides.size() < 8 && other != T) {
                // A jump between T and the other end of Brent's last
                // bracket: the side below it first, then the rest.
                sides[i].hi = std::min(T, other);
                sides.insert(sides.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             {std::max(T, other), hi});
                last_top = std::numeric_limits<double>::quiet_NaN();
                at_last_top = 0;
                continue;
            }
        }
        last_top = hi;
        at_last_top = fhi;
        ++i;
    }
    throw failure(WETGAS_REASON_NO_STATE);
}

double minus_absolute_humidity(const mixture& m) { return -mixture_absolute_humidity(m); }

// The state of vapour fraction xw at p with absolute humidity ah, which
// falls with T, searched from `floor` up; dry air has ah 0 at every
// temperature.
state_values fix_absolute_humidity_at(double xw, double ah, double p, double floor) {
    if (xw == 0.0) throw failure(WETGAS_REASON_NO_STATE, "ah");
    return fix_at_vapour_fraction(p, xw, -ah, minus_absolute_humidity, floor);
}

// Lowest dry bulb searched at a fixed vapour fraction: its dew point (air
// below it is beyond saturation, and far below it the trial mixtures lose
// their gas volume), or 173.15 K when its frost point is below the range.
double search_floor(double xw, double p) {
    double td = state_t_min;
    // Asked for air at 173.15 K, the dew point is the lower of the two near
    // the triple point.
    if (!find_dew_point(mixture(state_t_min, p, xw), td)) return state_t_min;
    return std::max(state_t_min, td - dew_point_rounding);
}

// Vapour fraction of a vapour partial pressure pw at p: 0 <= pw <= p.
double vapour_fraction_of_pressure(double pw, double p) {
    if (!(p > 0.0)) throw failure(WETGAS_REASON_NO_STATE, "pw");
    const double xw = pw / p;
    x_range(xw);
    return xw;
}

// The vapour fraction at fixed T and p at which a property that rises with
// xw takes its target, closed to a few ulps; no state when none has it.
state_values fix_at_temperature(double T, double p, double target,
                                   mixture_property property) {
    t_range(T);
    struct residual : univariate_function<double, double> {
        residual(double T_, double p_, double target_, mixture_property f)
            : value(T_, p_, f), target(target_) {}
        at_fixed_dry_bulb value;
        double target;
        double operator()(const double& x) const override { return value(x) - target; }
    } f(T, p, target, property);
    // Up to twice saturation, the most the relative humidity inputs allow:
    // far beyond it the trial mixtures at low T lose their gas volume.
    const double x_max = std::min(family_x_max, state_rh_max * f.value.base.saturation().xws);
    const double f0 = f(0.0), f1 = f(x_max);
    if (!(f0 <= 0.0 && f1 >= 0.0)) throw failure(WETGAS_REASON_NO_STATE);
    double xw = f0 == 0.0 ? 0.0 : f1 == 0.0 ? x_max : root_between(f, 0.0, x_max, f0, f1);
    // Brent's tolerance is 1e-16 in xw below 0.1: closed to a few ulps.
    xw = closed_vapour_fraction(property, T, p, target, xw,
                                2.0 * argument_tolerance * std::max(xw, 0.1), x_max);
    x_range(xw);
    return {T, p, xw};
}

// Absolute humidity at fixed relative humidity rh and p less its target,
// as a function of T: it rises with T. Where rh times saturation leaves no
// dry air (family_x_max and beyond), +infinity: more vapour than any state
// the search accepts.
struct ah_at_rh_residual : univariate_function<double, double> {
    double rh = 0, p = 0, target = 0;
    double xw_at(double T) const { return rh * mixture(T, p).saturation().xws; }
    double operator()(const double& T) const override {
        mixture at_t(T, p);
        const double xw = rh * at_t.saturation().xws;
        if (!(xw < family_x_max)) return std::numeric_limits<double>::infinity();
        at_t.set_vapour_fraction(xw);
        return mixture_absolute_humidity(at_t) - target;
    }
};

// A start for it: the temperature at which ideal vapour at rh times the
// saturation pressure has the density ah, by Newton steps on the logarithm.
double absolute_humidity_estimate(double ah, double rh) {
    constexpr double vapour_gas_constant = 461.5;  // J/(kg K)
    double T = 300.0;
    for (int i = 0; i < 8; ++i) {
        const double ps = saturation_pressure(T);
        const double r = std::log(rh * ps / (vapour_gas_constant * T)) - std::log(ah);
        // d ln ps/dT about L/(Rv T^2) with L = 2.5e6 J/kg; less 1/T.
        const double slope = 2.5e6 / (vapour_gas_constant * T * T) - 1.0 / T;
        T = std::min(std::max(T - r / slope, state_t_min), state_t_max);
    }
    return T;
}

// The relative humidity over liquid water held fixed: at each trial dry
// bulb the vapour fraction is rhw xws,liquid(T, p), and a mixture property of
// that air (the enthalpy, entropy, volume or absolute humidity) less its
// target, or, along a wet-bulb line, the enthalpy less that of the line at
// the trial W. Each rises with T, as the sensible part and the vapour held
// both grow. Air with no dry air left (family_x_max and beyond) counts as
// +infinity, more vapour than any state the search accepts, and so does
// supersaturated air (rhw > 1) that has lost its gas volume, which it does
// only towards high T, as its vapour grows denser (at 35 and 50 bar).
struct at_liquid_rh : univariate_function<double, double> {
    double rhw = 0;  // fraction
    double p = 0;    // Pa
    mixture_property property = nullptr;
    double target = 0;                   // in the property's unit
    const wet_bulb_line* line = nullptr;  // when set, the target is the line's enthalpy

    double xw_at(double T) const { return rhw * mixture(T, p).saturation_over_liquid().xws; }
    double operator()(const double& T) const override {
        mixture at_t(T, p);
        const double xw = rhw * at_t.saturation_over_liquid().xws;
        if (!(xw < family_x_max) || (rhw > 1.0 && !gas_volume_found(T, p, xw)))
            return std::numeric_limits<double>::infinity();
        const double goal = line != nullptr ? line->enthalpy(humidity_ratio(xw)) : target;
        at_t.set_vapour_fraction(xw);
        return property(at_t) - goal;
    }
};

// The lowest dry bulb from `floor` up at which a residual at fixed relative
// humidity over liquid water vanishes, converged to the spacing of doubles.
// The saturation fraction over liquid water is one formula on both sides of
// 273.16 K and rises without a drop through the boiling temperature at p
// (the enhancement factor tends to 1 as the saturated air's dry air
// vanishes). Two fits of the formulation meet with a step: the Henry's-law
// constant at 273.15 K, where xws rises by at most 7e-10 of itself (at
// 50 bar), a gap within the rounding accepted here; and the liquid's
// compressibility at 100 degC, where xws drops by up to 9e-10, so that a
// value within the drop is met at or just below 100 degC and again up to
// 3e-8 K above. The sides below and above that step are searched in turn,
// and the lower state is returned. `scale` sets the rounding a residual may
// keep at the root (1e-9 of it). An end of a side (-40 degC, air saturated
// at its wet bulb, 100 degC) is the state when its residual is that of
// rounding: above the target by up to that much at the floor, where no
// state above is nearer, or below it by up to 1e-12 of the scale, which a
// root above could not improve on by more than 1e-12 K per unit slope.
state_values fix_liquid_rh(const at_liquid_rh& f, double floor, double scale) {
    const double rounding = 1e-9 * scale;
    const double tight = 1e-12 * scale;
    const auto state_at = [&f](double T) -> state_values {
        t_range(T);
        const double xw = f.xw_at(T);
        x_range(xw);
        return {T, f.p, xw};
    };
    double lo = floor;
    double flo = f(lo);
    if (flo > 0.0 ? flo <= rounding : -flo <= tight) return state_at(lo);
    if (!(flo < 0.0)) throw failure(WETGAS_REASON_NO_STATE);
    double hi = state_t_max;
    if (lo < liquid_compressibility_fit_top) {
        const double top = liquid_compressibility_fit_top;
        const double ftop = f(top);
        if (ftop < 0.0 && -ftop <= tight) return state_at(top);
        if (ftop >= 0.0) {
            hi = top;
        } else {
            // Below the target up to 100 degC: the state lies above.
            lo = std::nextafter(top, state_t_max);
            flo = f(lo);
            if (!(flo < 0.0)) {
                if (!(flo <= rounding)) throw failure(WETGAS_REASON_NO_STATE);
                return state_at(lo);
            }
        }
    }
    const double fhi = f(hi);
    if (!(fhi >= 0.0)) throw failure(WETGAS_REASON_NO_STATE);
    const double T = fhi == 0.0 ? hi : root_between(f, lo, hi, flo, fhi);
    // A sign change only where the trial air runs out of dry air or of its
    // gas volume: the value lies beyond every state.
    if (!(std::abs(f(T)) <= rounding)) throw failure(WETGAS_REASON_NO_STATE);
    return state_at(T);
}

// The state of relative humidity over liquid water rhw at p with a property
// that rises with T at fixed rhw, from -40 degC up.
state_values fix_liquid_rh_with(double rhw, double p, mixture_property property,
                                   double target, double scale) {
    rh_range(rhw);
    at_liquid_rh f;
    f.rhw = rhw;
    f.p = p;
    f.property = property;
    f.target = target;
    return fix_liquid_rh(f, supercooled_t_min, scale);
}

}  // namespace

// The water contents: the vapour fraction each gives at p, and the lowest dry
// bulb a search at it starts from. A dew point or a vapour pressure is one
// root of its own; the floor of a humidity ratio or a vapour pressure is its
// dew point, that of a dew point the dew point itself.
double humidity_ratio_search_floor(double, double xw, double p) { return search_floor(xw, p); }

double dew_point_vapour_fraction(double tdew, double p) {
    return vapour_fraction_at_dew_point(tdew, p);
}

double dew_point_search_floor(double tdew, double, double) {
    return std::max(state_t_min, tdew - dew_point_rounding);
}

double vapour_pressure_vapour_fraction(double pw, double p) {
    return vapour_fraction_of_pressure(pw, p);
}

double vapour_pressure_search_floor(double, double xw, double p) { return search_floor(xw, p); }

namespace solve {

// A property that rises with xw at a given dry bulb (the absolute humidity):
// one root in xw, closed to a few ulps.
state_values dry_bulb_rising_property(const strategy& how, double T, double value, double p) {
    return fix_at_temperature(T, p, value, how.property);
}

state_values content_property(const strategy& how, double q, double value, double p) {
    const double xw = how.content->vapour_fraction(q, p);
    return fix_at_vapour_fraction(p, xw, value, how.property,
                                  how.content->search_floor(q, xw, p));
}

// The absolute humidity falls with T at fixed xw.
state_values content_absolute_humidity(const strategy& how, double q, double ah, double p) {
    const double xw = how.content->vapour_fraction(q, p);
    return fix_absolute_humidity_at(xw, ah, p, how.content->search_floor(q, xw, p));
}

// A relative humidity at a fixed vapour fraction: a root in T on each side of
// the steps of the saturation (over liquid water from -40 degC up).
state_values content_relative_humidity(const strategy& how, double q, double rh, double p) {
    rh_range(rh);
    const double xw = how.content->vapour_fraction(q, p);
    if (how.over == humidity_over::liquid_water)
        return fix_rh_at(xw, rh, p, minus_liquid_relative_humidity, supercooled_t_min);
    return fix_rh_at(xw, rh, p);
}

state_values content_wet_bulb(const strategy& how, double q, double twb, double p) {
    return fix_on_wet_bulb_at(twb, how.content->vapour_fraction(q, p), p);
}

// Two of enthalpy, entropy, volume and absolute humidity: the states of the
// first, searched in xw for the second.
state_values along_first_property(const strategy& how, double first, double second, double p) {
    return fix_from_two_properties(how.property, first, how.along, second, p,
                                   how.runs == course::may_peak ? outer_course::may_peak
                                                                : outer_course::rising);
}

// Along a wet-bulb line the entropy changes with W as (hc - mu)/T, mu the
// vapour's chemical potential per kg: it rises from dry air, where mu falls
// without bound, and at saturation its slope is about the entropy of the
// condensed water at the wet bulb less that water's volume times p/T. Over
// ice, and over liquid water just above 0.01 degC at high pressure, that is
// negative: the entropy peaks on the way (at RH 3 to 10 % over ice) and
// falls to saturation.
state_values along_wet_bulb_line(const strategy& how, double twb, double value, double p) {
    return fix_on_wet_bulb_line(twb, how.property, value, p,
                                how.runs == course::may_peak ? outer_course::may_peak
                                                             : outer_course::rising);
}

state_values wet_bulb_enthalpy(const strategy&, double twb, double h, double p) {
    const wet_bulb_line line(twb, p);
    // h(W) is linear in W with slope hc: W follows at once. Near 0 degC, where
    // hc vanishes, the enthalpy hardly depends on W and fixes it poorly.
    double W = (h - line.hs) / line.hc + line.ws;
    if (!std::isfinite(W)) throw failure(WETGAS_REASON_NO_STATE, "TWB");
    // Beyond rounding below dry air or above saturation: no state on the line.
    const double rounding =
        1e-9 * (std::abs(h) + std::abs(line.hs)) / std::abs(line.hc) + 1e-9 * line.ws;
    if (W < -rounding || W > line.ws + rounding) throw failure(WETGAS_REASON_NO_STATE, "TWB");
    W = std::min(std::max(W, 0.0), line.ws);
    if (W == line.ws) {
        t_range(twb);
        return {twb, p, line.xws};
    }
    return fix_at_vapour_fraction(p, mole_fraction_of_humidity_ratio(W), h, mixture_enthalpy, twb);
}

// The absolute humidity rises with T at fixed RH: one root, bracketed from
// an ideal-gas estimate outwards.
state_values relative_humidity_absolute_humidity(const strategy&, double rh, double ah,
                                                 double p) {
    rh_range(rh);
    // Dry air has the absolute humidity 0 at every temperature.
    if (rh == 0.0 || !(ah > 0.0)) throw failure(WETGAS_REASON_NO_STATE, "AH");
    ah_at_rh_residual f;
    f.rh = rh;
    f.p = p;
    f.target = ah;
    const double start = absolute_humidity_estimate(ah, rh);
    double lo = std::max(state_t_min, start - 0.5), hi = std::min(state_t_max, start + 0.5);
    double flo = f(lo), fhi = f(hi);
    for (double step = 1.0; (flo > 0.0 || fhi < 0.0) && step < 1e3; step *= 2.0) {
        if (flo > 0.0) {
            if (lo == state_t_min) break;
            hi = lo;
            fhi = flo;
            lo = std::max(state_t_min, lo - step);
            flo = f(lo);
        } else {
            if (hi == state_t_max) break;
            lo = hi;
            flo = fhi;
            hi = std::min(state_t_max, hi + step);
            fhi = f(hi);
        }
    }
    if (!(flo <= 0.0 && fhi >= 0.0)) throw failure(WETGAS_REASON_NO_STATE);
    double T = flo == 0.0 ? lo : fhi == 0.0 ? hi : root_between(f, lo, hi, flo, fhi);
    // The absolute humidity steps down with the saturation: of two states
    // near a step the lower.
    T = lowest_root_near_step(f, T, 1e-12 * ah,
                              [&f](double a, double b, double fa, double fb) {
                                  return root_between(f, a, b, fa, fb);
                              });
    // A sign change that is not a root (the residual's +infinity where rh
    // times saturation leaves no dry air) is no state.
    if (!(std::abs(f(T)) <= 1e-9 * ah)) throw failure(WETGAS_REASON_NO_STATE);
    t_range(T);
    const double xw = f.xw_at(T);
    x_range(xw);
    return {T, p, xw};
}

// W = ah v at once.
state_values absolute_humidity_volume(const strategy&, double ah, double v, double p) {
    const double W = ah * v;
    w_range(W);
    const double xw = mole_fraction_of_humidity_ratio(W);
    return fix_at_vapour_fraction(p, xw, v, mixture_volume, search_floor(xw, p));
}

// The relative humidity over liquid water, held fixed, with a property that
// rises with T, from -40 degC up. Dry air has the absolute humidity 0 at
// every temperature.
state_values liquid_humidity_property(const strategy& how, double rhw, double value, double p) {
    rh_range(rhw);
    if (how.property == mixture_absolute_humidity && (rhw == 0.0 || !(value > 0.0)))
        throw failure(WETGAS_REASON_NO_STATE, "AH");
    return fix_liquid_rh_with(rhw, p, how.property, value, how.scale_offset + std::abs(value));
}

// The relative humidity over liquid water with the wet bulb: the state of
// the wet-bulb line whose vapour fraction is rhw xws,liquid at its own dry
// bulb, one root in T from the wet bulb (or -40 degC) up. Air saturated at
// the wet bulb itself is the lowest state of the line.
state_values liquid_humidity_wet_bulb(const strategy&, double rhw, double twb, double p) {
    rh_range(rhw);
    const wet_bulb_line line(twb, p);
    at_liquid_rh f;
    f.rhw = rhw;
    f.p = p;
    f.property = mixture_enthalpy;
    f.line = &line;
    // Air at or below saturation over water lies on the line at or above its
    // wet bulb. Air supersaturated over water (RHW above 1) is colder than its
    // wet bulb, as for (RH, TWB): with a wet bulb from the triple point up
    // the search starts at the triple point. Below it such air would be
    // supersaturated over ice too, which has no wet bulb; there the search
    // starts at the wet bulb as for other air, and finds air saturated over
    // ice at its wet bulb (whose RHW exceeds 1 by xws,ice/xws,liquid).
    const double floor = rhw > 1.0 && twb >= triple_point_temperature
                             ? triple_point_temperature
                             : std::max(twb, supercooled_t_min);
    return fix_liquid_rh(f, floor, 1.0 + std::abs(line.hs) + std::abs(line.ws * line.hc));
}

// The relative humidity with the relative humidity over liquid water. At
// and above 273.16 K the two are one quantity; below it RHW/RH is the ratio
// of the saturation fractions over ice and over supercooled water,
// xws,ice/xws,liquid, which rises with T by the heat of fusion (at least
// 0.0066 per K: from 0.674 at -40 degC through 0.907 at -10 degC to just
// above 1 next to the triple point, 1.00007 at 1 atm and 1.0036 at 50 bar).
// The dry bulb is that ratio's one root between -40 degC and the triple
// point, and the vapour fraction follows as rh xws,ice there. Equal values
// are those of every state from 273.16 K up and fix none. The saturation
// fractions are iterated to about 1e-11 of themselves at 50 bar, so the
// ratio is flat to rounding over up to 2e-9 K there: a ratio beyond an end of
// the search by that much is the state at the end (-40 degC, or just below
// the triple point).
state_values relative_humidities(const strategy&, double rh, double rhw, double p) {
    rh_range(rh);
    rh_range(rhw);
    // Dry air has RH and RHW 0 at every temperature.
    if (!(rh > 0.0) || !(rhw > 0.0)) throw failure(WETGAS_REASON_NO_STATE, "RHW");
    struct saturation_ratio : univariate_function<double, double> {
        double p = 0, target = 0;
        double operator()(const double& T) const override {
            const mixture m(T, p);
            return m.saturation().xws / m.saturation_over_liquid().xws - target;
        }
    } f;
    f.p = p;
    f.target = rhw / rh;
    if (f.target == 1.0) throw failure(WETGAS_REASON_NO_STATE, "RHW");
    const double lo = supercooled_t_min, hi = ice_side_top;
    const double flo = f(lo), fhi = f(hi);
    const double rounding = 1e-9 * f.target;
    double T = 0;
    if (flo >= 0.0 && flo <= rounding) T = lo;
    else if (fhi <= 0.0 && -fhi <= rounding) T = hi;
    else if (flo < 0.0 && fhi > 0.0) T = root_between(f, lo, hi, flo, fhi);
    else throw failure(WETGAS_REASON_NO_STATE);
    t_range(T);
    const double xw = rh * mixture(T, p).saturation().xws;
    x_range(xw);
    return {T, p, xw};
}

}  // namespace solve

}  // namespace wetgas::core
