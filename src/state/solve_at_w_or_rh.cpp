// The strategies at a fixed humidity ratio or relative humidity: the dry-bulb
// temperature is the unknown, a root of the wet-bulb balance or of the
// enthalpy, entropy or volume, each of which rises with T at fixed W (and
// on each side of the saturation's steps at fixed rh); the restartable
// minimization takes over where a trial mixture has lost its gas volume.
// (W, RH) is a search at a fixed vapour fraction, with (PW, RH) and
// (TDEW, RH) in solve_general.cpp.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/saturation.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/mixture.hpp"
#include "solvers/brent_solver.hpp"
#include "solvers/root_search.hpp"
#include "state/gas_volume.hpp"
#include "state/restarted_search.hpp"
#include "state/saturation_steps.hpp"
#include "state/strategy.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

namespace {

// Squared residual of a mixture property at fixed humidity ratio, as a
// function of the dry-bulb temperature T (K).
struct squared_residual_at_w : univariate_function<double, double> {
    double w = 0;         // humidity ratio, kg/kg
    double p = 0;         // Pa
    double target = 0;    // value the property must take
    mixture_property property = nullptr;

    double operator()(const double& T) const override {
        const double r = target - property(mixture(T, p, mole_fraction_of_humidity_ratio(w)));
        return r * r;
    }

    // The trial mixture at T has its gas-phase volume.
    bool gas_volume_at(double T) const {
        return gas_volume_found(T, p, mole_fraction_of_humidity_ratio(w));
    }
};

// Residual of a mixture property at fixed relative humidity (ratio of mole
// fractions xw/xws), plain for the root finder or squared for the minimizer.
struct residual_at_rh : univariate_function<double, double> {
    double rh = 0;        // fraction
    double p = 0;         // Pa
    double target = 0;    // value the property must take
    mixture_property property = nullptr;
    bool squared = false;

    double operator()(const double& T) const override {
        mixture at_t(T, p);
        at_t.set_vapour_fraction(rh * at_t.saturation().xws);
        const double r = target - property(at_t);
        return squared ? r * r : r;
    }

    // The trial mixture at T has its gas-phase volume.
    bool gas_volume_at(double T) const {
        return gas_volume_found(T, p, rh * saturated_mole_fraction(T));
    }

    // Vapour mole fraction at saturation at T and p. Above the boiling
    // temperature at p it is ps/p, greater than 1.
    double saturated_mole_fraction(double T) const { return mixture(T, p).saturation().xws; }
};

// Distance from T to the nearer end of the temperature range; zero or
// negative on an end or outside.
double distance_to_range_end(double T) {
    const double up = state_t_max - T;
    const double down = T - state_t_min;
    return up < down ? up : down;
}

// Dry-air mole fraction 1 - rh*xws of the trial mixture at T. Above the
// boiling temperature at p, xws = ps/p exceeds 1, and at high enough T the
// trial mixture has no dry air left; the mixture functions switch to molar
// values at xa <= 1e-8, and below 0 they describe no mixture at all.
double trial_air_fraction(const residual_at_rh& function, double T) {
    return 1.0 - function.rh * function.saturated_mole_fraction(T);
}

bool trial_physical(const residual_at_rh& function, double T) {
    const double xa = trial_air_fraction(function, T);
    return xa > 1e-8 && xa <= 1.0;
}

// Bisection for the boundary between lo, where pred holds, and hi, where it
// does not; returns the last point where it holds. Only values are compared,
// so a jump in the quantity tested does no harm.
template <class Predicate>
double last_true(Predicate pred, double lo, double hi) {
    for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        if (pred(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// Highest temperature below which every trial mixture keeps some dry air
// (trial_physical), or state_t_max when that holds over the whole range.
// xws rises with T on each side of the boiling temperature Tb (ps(Tb) = p):
// below Tb it is f ps/p, f tending to 1 as the saturated air's dry air
// vanishes, above it ps/p. Tb is found first and the boundary sought on the
// side of it where it lies, which holds whether or not xws is continuous
// there.
double physical_limit(const residual_at_rh& function) {
    const double p = function.p;
    const auto below_boiling = [p](double T) { return !(saturation_pressure(T) > p); };
    double tb_low = state_t_min;  // last temperature at which ps <= p
    if (!below_boiling(state_t_min))
        tb_low = state_t_min;
    else if (below_boiling(state_t_max))
        tb_low = state_t_max;
    else
        tb_low = last_true(below_boiling, state_t_min, state_t_max);

    const auto physical = [&function](double T) { return trial_physical(function, T); };
    if (!physical(tb_low)) return last_true(physical, state_t_min, tb_low);
    if (physical(state_t_max)) return state_t_max;
    return last_true(physical, tb_low, state_t_max);
}

// True when T is a genuine root of the plain residual: Brent's method also
// ends on a jump of the function, where the residual stays large.
bool is_root(const residual_at_rh& function, double T) {
    const double r = function(T);
    return std::fabs(r) <= 1e-6 * (1.0 + std::fabs(function.target));
}

// Root in T of the plain residual at fixed relative humidity, searched over
// the whole temperature range first. Where the trial vapour fraction rh*xws
// exceeds 1 (above the boiling temperature at p) the residual is not a
// property of any mixture, and the whole-range search can fail to find a
// sign change or end on a jump there. Then the search is repeated over the
// temperatures up to where the trial mixture still holds dry air. A result
// of the first search is kept wherever it is a root for a physical mixture;
// near a step of the saturation it is the lower of the two states there.
double solve_at_fixed_rh(const residual_at_rh& function) {
    // Near a step of the saturation, the lower of the two states there: the
    // property less its target rises with T on each side. The two lie within
    // 3e-8 K of each other by 100 degC, within the whole-range search's
    // tolerance (1e-10 of T): the search near the step closes its bracket to
    // a few ulps.
    const auto rising = [&function](double T) { return -function(T); };
    // The sides of a step bracket a sign change: Brent's method finds the
    // root or runs out of evaluations.
    const auto root_on = [&function](double lo, double hi, double f_lo, double f_hi) {
        brent_solver near(function, 0.0, 1e-15);
        return near.solve(lo, hi, -f_lo, -f_hi).value();
    };
    const double rounding = 1e-12 * (1.0 + std::fabs(function.target));
    const auto lowest = [&](double T) { return lowest_root_near_step(rising, T, rounding, root_on); };

    // Each search finds its root or has no sign change; running out of
    // evaluations ends the strategy.
    brent_solver whole_range(function, 1e-16, 1e-10);
    const search_result first = whole_range.solve(state_t_min, state_t_max);
    const bool first_solved = first.found_or(search_end::no_sign_change);
    const double first_root = first_solved ? lowest(first.x) : 0.0;
    if (first_solved && trial_physical(function, first_root) && is_root(function, first_root))
        return first_root;

    if (function.rh >= 0.0 && trial_physical(function, state_t_min)) {
        const double limit = physical_limit(function);
        if (limit < state_t_max) {
            brent_solver below_limit(function, 1e-16, 1e-10);
            const search_result physical = below_limit.solve(state_t_min, limit);
            if (physical.found_or(search_end::no_sign_change)) {
                const double T = lowest(physical.x);
                if (is_root(function, T)) return T;
            }
        }
    }

    // No root for a physical mixture. A root of the first search whose
    // trial mixture holds too much vapour is left to the strategy's x_range
    // check; anything else has no root.
    if (first_solved && !trial_physical(function, first_root)) return first_root;
    throw failure(WETGAS_REASON_NO_STATE);
}

}  // namespace

namespace {

// Enthalpy and humidity ratio of the air saturated at a given wet bulb, and
// the enthalpy of the condensed water there (ice below the triple point):
// the right-hand side of the adiabatic-saturation balance
//     h + (Ws* - W) hw = hs*.
// Above the boiling temperature at p no air is saturated at twb, and no
// state has that wet bulb: std::domain_error(message).
struct saturation_at_wet_bulb {
    double hs = 0;  // kJ per kg dry air
    double ws = 0;  // kg/kg
    double hw = 0;  // kJ/kg
    double latent = 0;  // kJ/kg, roughly hg - hw at twb, for estimates
    double log_slope = 0;  // d ln Ws/dT at twb, 1/K, for estimates

    saturation_at_wet_bulb(double twb, double p, const char* message) {
        require_water_range(twb);
        hw = condensed_enthalpy(twb);
        const mixture at_wet_bulb(twb, p);  // virial_t above 645.15 K
        const saturated_air& saturated = at_wet_bulb.saturation();
        ws = saturated.ws;
        const double xas = saturated.xas;
        if (!(xas > 1e-8)) throw failure(WETGAS_REASON_NO_STATE, message);
        hs = mixture_enthalpy(at_wet_bulb.with_vapour_fraction(saturated.xws));
        latent = 2501.0 + 1.86 * (twb - 273.15) - hw;
        log_slope = saturation_log_slope(twb) / xas;
    }
};

// A mixture property of the state of humidity ratio W at a trial dry bulb T
// less its given value: enthalpy, entropy and volume all rise with T. At a
// fixed composition the gas root of the virial equation is lost towards low
// temperatures: there the mixture counts as below the target (-infinity).
struct property_at_w : univariate_function<double, double> {
    double x = 0;       // vapour mole fraction of W
    double p = 0;       // Pa
    double target = 0;  // in the unit of the property
    mixture_property property = mixture_enthalpy;

    double operator()(const double& T) const override {
        const mixture m(T, p, x);
        const double value = property(m);
        if (!(m.molar_volume() > 0.0)) return -std::numeric_limits<double>::infinity();
        return value - target;
    }
};

// The balance at a given wet bulb for the state of relative humidity rh at
// a trial dry bulb T: h + (Ws* - W) hw - hs*, with W = W(rh xws(T)); rises
// with T, since both the sensible heat and the vapour held grow. Where the
// trial mixture has no dry air left, +infinity; NaN where it has no gas
// volume.
struct wet_bulb_at_rh : univariate_function<double, double> {
    double rh = 0;
    double p = 0;
    saturation_at_wet_bulb given;

    explicit wet_bulb_at_rh(const saturation_at_wet_bulb& g) : given(g) {}

    double operator()(const double& T) const override {
        mixture at_t(T, p);
        at_t.coefficients();
        const double x = rh * at_t.saturation().xws;
        if (!(1.0 - x > 1e-8)) return std::numeric_limits<double>::infinity();
        at_t.set_vapour_fraction(x);
        const double h = mixture_enthalpy(at_t);
        if (!(at_t.molar_volume() > 0.0)) return std::numeric_limits<double>::quiet_NaN();
        const double W = humidity_ratio(x);
        return h + (given.ws - W) * given.hw - given.hs;
    }
};

}  // namespace

namespace solve {

state_values humidity_ratio_wet_bulb(const strategy&, double w, double twb, double p) {
    w_range(w);
    const char* message = "TWB";
    const saturation_at_wet_bulb given(twb, p, message);

    // The enthalpy per kg dry air that air of humidity ratio w must have to
    // reach saturation at twb adiabatically, h = hs* - (Ws* - W) hw, and the
    // dry bulb that gives it; started from cp (T - twb) = (Ws* - W) L.
    property_at_w f;
    f.x = mole_fraction_of_humidity_ratio(w);
    f.p = p;
    f.target = given.hs - (given.ws - w) * given.hw;
    const double cp = 1.006 + 1.86 * w;
    root_search search(f);
    search.step_tolerance = 1e-9;
    const search_result balance =
        search.solve(state_t_min, state_t_max, twb + (given.ws - w) * given.latent / cp, cp);
    if (!balance.found_or(search_end::no_sign_change)) throw failure(WETGAS_REASON_NO_STATE, message);
    double T = balance.x;
    if (!gas_volume_found(T, p, f.x)) {
        // The gas volume is lost at that temperature: the restartable
        // search, which steps around the loss.
        squared_residual_at_w function;
        function.w = w;
        function.p = p;
        function.target = f.target;
        function.property = mixture_enthalpy;
        T = minimize_in_range(function, twb, -0.1, message, root_tolerance(f.target, 1e-6));
    }
    t_range(T);
    const double xw = mole_fraction_of_humidity_ratio(w);
    x_range(xw);
    return {T, p, xw};
}

}  // namespace solve

namespace {

// The strategies of a humidity ratio and an enthalpy, entropy or volume: the
// property rises with T at fixed W, and its root is found by Newton and
// secant steps from `start`, `slope` the property's estimated rise per
// kelvin there. A root where the mixture has lost its gas volume is no
// state: the restartable minimization, which steps around the loss, takes
// over.
state_values solve_at_fixed_w(double w, double target, double p, mixture_property property,
                              double start, double slope, double floor, const char* message) {
    w_range(w);

    property_at_w f;
    f.x = mole_fraction_of_humidity_ratio(w);
    f.p = p;
    f.target = target;
    f.property = property;
    root_search search(f);
    search.step_tolerance = 1e-9;
    const search_result root = search.solve(state_t_min, state_t_max, start, slope);
    if (!root.found_or(search_end::no_sign_change)) throw failure(WETGAS_REASON_NO_STATE, message);
    double T = root.x;
    if (!gas_volume_found(T, p, f.x)) {
        squared_residual_at_w function;
        function.w = w;
        function.p = p;
        function.target = target;
        function.property = property;
        const double from = w == 0.0 ? 0.5 * (state_t_min + state_t_max) : dew_point_estimate(p, w);
        T = minimize_in_range(function, from, 0.01 * distance_to_range_end(from), message,
                              root_tolerance(target, floor));
    }
    t_range(T);
    x_range(f.x);
    return {T, p, f.x};
}

}  // namespace

// Starts of the searches at a fixed humidity ratio.
namespace {

// Heat capacity of humid air per kg dry air, kJ/(kg K), roughly.
double cp_estimate(double w) { return 1.006 + 1.86 * w; }

}  // namespace

// h = cp t + 2501 W with t in degC, the ideal-gas psychrometric form.
double enthalpy_dry_bulb_estimate(double w, double h, double, double& slope) {
    const double cp = cp_estimate(w);
    slope = cp;
    return 273.15 + (h - 2501.0 * w) / cp;
}

double entropy_dry_bulb_estimate(double w, double, double, double& slope) {
    const double start = 300.0;
    slope = cp_estimate(w) / start;
    return start;
}

// v = Ra T (1 + W Ma/Mw)/p of ideal gases, Ra = 287.055 J/(kg K).
double volume_dry_bulb_estimate(double w, double v, double p, double& slope) {
    const double rise = 287.055 * (1.0 + 1.6078 * w) / p;
    slope = rise;
    return v / rise;
}

namespace solve {

state_values humidity_ratio_property(const strategy& how, double w, double value, double p) {
    double slope = 0;
    const double start = how.start->estimate(w, value, p, slope);
    return solve_at_fixed_w(w, value, p, how.property, start, slope, how.start->root_floor,
                            "W");
}

state_values relative_humidity_wet_bulb(const strategy&, double rh, double twb, double p) {
    rh_range(rh);
    const char* message = "TWB";
    const saturation_at_wet_bulb given(twb, p, message);

    // The dry bulb at which air of relative humidity rh balances at twb,
    // started from cp (T - twb) = (Ws* - rh Ws(T)) L with Ws(T) taken along
    // its slope at twb.
    wet_bulb_at_rh f(given);
    f.rh = rh;
    f.p = p;
    const double cp = 1.006 + 1.86 * rh * given.ws;
    const double rise = rh * given.ws * given.log_slope * given.latent;  // d(W L)/dT
    const double start = twb + (1.0 - rh) * given.ws * given.latent / (cp + rise);
    root_search search(f);
    search.step_tolerance = 1e-9;
    const search_result balance = search.solve(state_t_min, state_t_max, start, cp + rise);
    if (!balance.found_or(search_end::no_sign_change)) throw failure(WETGAS_REASON_NO_STATE, message);
    double T = lowest_root_near_step(
        f, balance.x, 1e-12 * (1.0 + std::fabs(given.hs)),
        [&](double lo, double hi, double f_lo, double f_hi) {
            const search_result side = search.solve(lo, hi, hi, (f_hi - f_lo) / (hi - lo));
            return side.found_or(search_end::no_sign_change) ? side.x : hi;
        });

    residual_at_rh function;
    function.rh = rh;
    function.p = p;
    double x = rh * function.saturated_mole_fraction(T);
    if (!gas_volume_found(T, p, x)) {
        // The gas volume is lost there: the search over the trial states'
        // own wet bulbs, which steps around the loss.
        function.target = twb;
        function.property = [](const mixture& m) {
            double td = 0;
            if (!find_dew_point(m, td)) td = state_t_min;
            return wet_bulb(m, td);
        };
        function.squared = true;
        T = minimize_in_range(function, twb - 0.1, -0.1, message, root_tolerance(twb, 1e-6));
        x = rh * function.saturated_mole_fraction(T);
    }
    t_range(T);
    x_range(x);
    return {T, p, x};
}

}  // namespace solve

state_values solve_at_fixed_rh(double rh, double target, double p, mixture_property property) {
    rh_range(rh);

    residual_at_rh function;
    function.rh = rh;
    function.p = p;
    function.target = target;
    function.property = property;
    function.squared = false;

    const double T = solve_at_fixed_rh(function);
    t_range(T);
    const double xw = rh * function.saturated_mole_fraction(T);
    x_range(xw);
    return {T, p, xw};
}

namespace solve {

state_values relative_humidity_property(const strategy& how, double rh, double value, double p) {
    return solve_at_fixed_rh(rh, value, p, how.property);
}

}  // namespace solve

}  // namespace wetgas::core
