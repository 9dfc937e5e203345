// Setters at fixed humidity ratio or relative humidity: the dry-bulb
// temperature is the unknown. At fixed W a squared residual is minimized
// from a start near the dew point (or at the wet bulb); at fixed rh the
// enthalpy, entropy and volume residuals are monotone in T and are solved by
// root finding, the wet-bulb residual again by minimization.
#include <cmath>
#include <stdexcept>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/saturation.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/virial.hpp"
#include "solvers/brent_solver.hpp"
#include "state/gas_volume.hpp"
#include "state/restarted_search.hpp"
#include "state/wet_gas.hpp"

namespace hyx {

namespace {

using mixture_property = double (*)(const virial&);

// Squared residual of a mixture property at fixed humidity ratio, as a
// function of the dry-bulb temperature T (K).
struct tdry_w_function : univariate_function<double, double> {
    double w = 0;         // humidity ratio, kg/kg
    double p = 0;         // Pa
    double target = 0;    // value the property must take
    mixture_property property = nullptr;
    // Set while a call is under way; left set when the property threw, so the
    // caller can tell a failure of the residual from one of its own search.
    mutable bool failed = false;

    double operator()(const double& T) const override {
        failed = true;
        const double xw = mole_fraction_of_humidity_ratio(w);
        virial record(T, p);
        record.xw = xw;
        record.xa = 1.0 - xw;
        const double r = target - property(record);
        failed = false;
        return r * r;
    }

    // The trial mixture at T has its gas-phase volume.
    bool gas_volume_at(double T) const {
        return gas_volume_found(T, p, mole_fraction_of_humidity_ratio(w));
    }
};

// Residual of a mixture property at fixed relative humidity (ratio of mole
// fractions xw/xws), plain for the root finder or squared for the minimizer.
struct tdry_rh_function : univariate_function<double, double> {
    double rh = 0;        // fraction
    double p = 0;         // Pa
    double target = 0;    // value the property must take
    mixture_property property = nullptr;
    bool squared = false;
    mutable bool failed = false;  // as in tdry_w_function
    mutable double last_t = 0;    // K, the latest trial temperature

    double operator()(const double& T) const override {
        failed = true;
        last_t = T;
        const double xws = saturated_mole_fraction(T);
        virial record(T, p);
        record.xw = rh * xws;
        record.xa = 1.0 - rh * xws;
        const double r = target - property(record);
        failed = false;
        return squared ? r * r : r;
    }

    // The trial mixture at T has its gas-phase volume.
    bool gas_volume_at(double T) const {
        return gas_volume_found(T, p, rh * saturated_mole_fraction(T));
    }

    // Vapour mole fraction at saturation at T and p. Above the boiling
    // temperature at p it is ps/p, greater than 1.
    double saturated_mole_fraction(double T) const {
        double ws = 0, xws = 0, xas = 0;
        virial(T, p).saturation(&ws, &xws, &xas);
        return xws;
    }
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
double trial_air_fraction(const tdry_rh_function& function, double T) {
    return 1.0 - function.rh * function.saturated_mole_fraction(T);
}

bool trial_physical(const tdry_rh_function& function, double T) {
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
// xws rises with T on each side of the boiling temperature Tb (ps(Tb) = p)
// but drops at Tb, where the enhancement factor falls to 1: just below Tb
// xws = f ps/p may exceed 1 while just above it is ps/p <= 1. So Tb is found
// first and the boundary sought on the side of it where it lies.
double physical_limit(const tdry_rh_function& function) {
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
bool is_root(const tdry_rh_function& function, double T) {
    const double r = function(T);
    return std::fabs(r) <= 1e-6 * (1.0 + std::fabs(function.target));
}

// Root in T of the plain residual at fixed relative humidity, searched over
// the whole temperature range first. Where the trial vapour fraction rh*xws
// exceeds 1 (above the boiling temperature at p) the residual is not a
// property of any mixture, and the whole-range search can fail to find a
// sign change or end on a jump there. Then the search is repeated over the
// temperatures up to where the trial mixture still holds dry air. A result
// of the first search is kept wherever it is a root for a physical mixture.
double solve_at_fixed_rh(const tdry_rh_function& function) {
    bool first_solved = false;
    double first = 0;
    try {
        brent_solver solver(function, 1e-16, 1e-10);
        first = solver.solve(state_t_min, state_t_max);
        first_solved = true;
        if (trial_physical(function, first) && is_root(function, first)) return first;
    } catch (const std::domain_error&) {
        // The residual's own range errors cannot occur inside the range;
        // should one, it passes on. What is left is "no sign change".
        if (function.failed) throw;
    }

    if (function.rh >= 0.0 && trial_physical(function, state_t_min)) {
        const double limit = physical_limit(function);
        if (limit < state_t_max) {
            try {
                brent_solver solver(function, 1e-16, 1e-10);
                const double T = solver.solve(state_t_min, limit);
                if (is_root(function, T)) return T;
            } catch (const std::domain_error&) {
                if (function.failed) throw;
            }
        }
    }

    // No root for a physical mixture. A root of the first search whose
    // trial mixture holds too much vapour is left to the setter's x_range
    // check; anything else has no root.
    if (first_solved && !trial_physical(function, first)) return first;
    throw failure(reason::no_state, "brent_solver");
}

}  // namespace

void wet_gas::at_w_twet(double w, double twb, double p) {
    p_total = p;
    p_range(p_total);
    w_range(w);

    // Enthalpy per kg dry air that air of humidity ratio w must have to
    // reach saturation at twb adiabatically: h = hs* - (Ws* - W) hw.
    require_water_range(twb);
    const double hw = condensed_enthalpy(twb);  // ice below 273.16 K
    double ws = 0, xws = 0, xas = 0;
    virial(twb, p).saturation(&ws, &xws, &xas);
    virial saturated(twb, p);
    saturated.xw = xws;
    saturated.xa = 1.0 - xws;
    const double hs = mixture_enthalpy(saturated);

    tdry_w_function function;
    function.w = w;
    function.p = p;
    function.target = hs - (ws - w) * hw;
    function.property = mixture_enthalpy;

    t_dry = minimize_in_range(function, twb, -0.1, "wetgas::at_w_twet",
                              root_tolerance(function.target, 1e-6));
    t_range(t_dry);
    x_water = mole_fraction_of_humidity_ratio(w);
    x_range(x_water);
}

namespace {

// Common body of the four setters that start from the dew-point estimate of
// W. A step of zero stands for 0.01 times the first start's distance from
// the nearer end of the range. Dry air (W = 0) has its dew point on the
// lower end of the range, where no search can start; its enthalpy, entropy
// and volume still fix a temperature, so those searches start from the
// middle of the range instead (`dry_air_fixes_t`). Its relative humidity is
// 0 at every temperature and fixes none. `floor` is the absolute part of the
// root tolerance, in the unit of the property.
void solve_at_fixed_w(wet_gas& state, double w, double target, double p,
                      mixture_property property, double step, bool dry_air_fixes_t,
                      double floor, const char* message) {
    state.p_total = p;
    p_range(state.p_total);
    w_range(w);
    if (property == mixture_relative_humidity) rh_range(target);

    tdry_w_function function;
    function.w = w;
    function.p = p;
    function.target = target;
    function.property = property;

    double start = dew_point_estimate(p, w);
    if (dry_air_fixes_t && w == 0.0) start = 0.5 * (state_t_min + state_t_max);
    if (step == 0) step = 0.01 * distance_to_range_end(start);

    state.t_dry =
        minimize_in_range(function, start, step, message, root_tolerance(target, floor));
    t_range(state.t_dry);
    state.x_water = mole_fraction_of_humidity_ratio(w);
    x_range(state.x_water);
}

}  // namespace

void wet_gas::at_w_rh(double w, double rh, double p) {
    solve_at_fixed_w(*this, w, rh, p, mixture_relative_humidity, 0.01, false, 1e-12,
                     "wetgas::at_w_rh");
}

void wet_gas::at_w_h(double w, double h, double p) {
    solve_at_fixed_w(*this, w, h, p, mixture_enthalpy, 0.1, true, 1e-6, "wetgas::at_w_h");
}

void wet_gas::at_w_s(double w, double s, double p) {
    solve_at_fixed_w(*this, w, s, p, mixture_entropy, 0.0, true, 1e-9, "wetgas::at_w_s");
}

void wet_gas::at_w_v(double w, double v, double p) {
    solve_at_fixed_w(*this, w, v, p, mixture_volume, 0.0, true, 1e-9, "wetgas::at_w_v");
}

void wet_gas::at_rh_twet(double rh, double twb, double p) {
    p_total = p;
    p_range(p_total);
    rh_range(rh);

    tdry_rh_function function;
    function.rh = rh;
    function.p = p;
    function.target = twb;
    function.property = wet_bulb;
    function.squared = true;

    // Starting just below the wet bulb: the dry bulb is never lower. Near
    // saturation the search can step past the temperature where rh*xws
    // reaches 1; the trial state there has no dry air and no wet bulb. Then
    // the search is made again over the temperatures below that one, and
    // where the wet bulb of nearly pure vapour cannot be found either, over
    // ranges whose upper end comes halfway closer to the start each time.
    const char* message = "wetgas::at_rh_twet";
    const double start = twb - 0.1;
    const double tol = root_tolerance(twb, 1e-6);
    try {
        t_dry = minimize_in_range(function, start, -0.1, message, tol);
    } catch (const std::domain_error&) {
        if (!function.failed || trial_physical(function, function.last_t) ||
            !trial_physical(function, state_t_min))
            throw;
        double hi = physical_limit(function);
        for (int retry = 0;; ++retry) {
            function.failed = false;
            try {
                t_dry = minimize_in_range(function, start, -0.1, message, tol, state_t_min, hi);
                break;
            } catch (const std::domain_error&) {
                if (!function.failed || !(function.last_t > start) || retry == 30) throw;
                hi = start + 0.5 * (function.last_t - start);
            }
        }
    }
    t_range(t_dry);
    x_water = rh * function.saturated_mole_fraction(t_dry);
    x_range(x_water);
}

namespace {

void solve_at_fixed_rh(wet_gas& state, double rh, double target, double p,
                       mixture_property property) {
    state.p_total = p;
    p_range(state.p_total);
    rh_range(rh);

    tdry_rh_function function;
    function.rh = rh;
    function.p = p;
    function.target = target;
    function.property = property;
    function.squared = false;

    state.t_dry = solve_at_fixed_rh(function);
    t_range(state.t_dry);
    state.x_water = rh * function.saturated_mole_fraction(state.t_dry);
    x_range(state.x_water);
}

}  // namespace

void wet_gas::at_rh_h(double rh, double h, double p) {
    solve_at_fixed_rh(*this, rh, h, p, mixture_enthalpy);
}

void wet_gas::at_rh_s(double rh, double s, double p) {
    solve_at_fixed_rh(*this, rh, s, p, mixture_entropy);
}

void wet_gas::at_rh_v(double rh, double v, double p) {
    solve_at_fixed_rh(*this, rh, v, p, mixture_volume);
}

}  // namespace hyx
