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
#include "solvers/convergence_error.hpp"
#include "solvers/powell_minimizer.hpp"
#include "state/wet_gas.hpp"

namespace hyx {

namespace {

using mixture_property = double (*)(const virial&);

// A search restarted from where the previous one left the allowed distance
// at least doubles its distance from the nearer end of the range (or lands
// on that end), so about 55 restarts reach an end from any start that a
// double can hold. The bound only guards against a residual that misbehaves.
constexpr int max_searches = 64;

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

    double operator()(const double& T) const override {
        failed = true;
        const double xws = saturated_mole_fraction(T);
        virial record(T, p);
        record.xw = rh * xws;
        record.xa = 1.0 - rh * xws;
        const double r = target - property(record);
        failed = false;
        return squared ? r * r : r;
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

// The restartable minimization of the W setters and at_rh_twet. A search
// that ends with its minimum at the allowed distance (range error) is started
// again from that point with the same step; once a start lies on an end of the
// range the minimum is beyond it and the setter fails with `message`. A range
// error raised inside the residual (a minimization of its own) is the
// residual's failure and passes to the caller like every other.
//
// A search that reaches an end of the range reports the range error when its
// probe back from the end, 1% of its last step, is not lower; a minimum
// between that probe and the end is then missed. So before giving up on an
// end reached by a restart, short searches that can reach the end but not
// pass it look there, each with a blind zone a hundred times narrower.
template <class Function>
double minimize_in_range(const Function& function, double start, double step,
                         const char* message) {
    powell_minimizer minimizer;
    minimizer.function = &function;
    minimizer.xtol = 1e-08;
    minimizer.max_evaluations = 100;
    double previous_start = start;
    bool restarted = false;
    for (int search = 0; search < max_searches; ++search) {
        // A NaN start (the dew-point estimate of a negative W) counts as
        // outside the range.
        const double d = distance_to_range_end(start);
        if (!(d > 0)) {
            if (!restarted || !(start == state_t_min || start == state_t_max))
                throw std::domain_error(message);
            const double end = start;
            const double inward = end == state_t_max ? -1.0 : 1.0;
            double delta = 0.02 * std::fabs(end - previous_start);
            bool moved_inward = false;
            for (int look = 0; look < 5 && delta > minimizer.xtol; ++look, delta *= 0.01) {
                const double x0 = end + inward * delta;
                try {
                    return minimizer.minimize(x0, step, delta);
                } catch (const std::range_error&) {
                    if (function.failed) throw;
                    if (std::fabs(minimizer.x - end) > 0.5 * delta) {
                        // Still falling away from the end: carry on inside.
                        previous_start = x0;
                        start = minimizer.x;
                        moved_inward = true;
                        break;
                    }
                }
            }
            if (!moved_inward) throw std::domain_error(message);
            continue;
        }
        try {
            return minimizer.minimize(start, step, d);
        } catch (const std::range_error&) {
            if (function.failed) throw;
            previous_start = start;
            start = minimizer.x;
            restarted = true;
        }
    }
    throw convergence_error(message);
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
    throw std::domain_error("brent_solver");
}

}  // namespace

void wet_gas::at_w_twet(double w, double twb, double p) {
    p_total = p;
    p_range(p_total);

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

    t_dry = minimize_in_range(function, twb, -0.1, "wetgas::at_w_twet");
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
// 0 at every temperature and fixes none.
void solve_at_fixed_w(wet_gas& state, double w, double target, double p,
                      mixture_property property, double step, bool dry_air_fixes_t,
                      const char* message) {
    state.p_total = p;
    p_range(state.p_total);

    tdry_w_function function;
    function.w = w;
    function.p = p;
    function.target = target;
    function.property = property;

    double start = dew_point_estimate(p, w);
    if (dry_air_fixes_t && w == 0.0) start = 0.5 * (state_t_min + state_t_max);
    if (step == 0) step = 0.01 * distance_to_range_end(start);

    state.t_dry = minimize_in_range(function, start, step, message);
    t_range(state.t_dry);
    state.x_water = mole_fraction_of_humidity_ratio(w);
    x_range(state.x_water);
}

}  // namespace

void wet_gas::at_w_rh(double w, double rh, double p) {
    solve_at_fixed_w(*this, w, rh, p, mixture_relative_humidity, 0.01, false, "wetgas::at_w_rh");
}

void wet_gas::at_w_h(double w, double h, double p) {
    solve_at_fixed_w(*this, w, h, p, mixture_enthalpy, 0.1, true, "wetgas::at_w_h");
}

void wet_gas::at_w_s(double w, double s, double p) {
    solve_at_fixed_w(*this, w, s, p, mixture_entropy, 0.0, true, "wetgas::at_w_s");
}

void wet_gas::at_w_v(double w, double v, double p) {
    solve_at_fixed_w(*this, w, v, p, mixture_volume, 0.0, true, "wetgas::at_w_v");
}

void wet_gas::at_rh_twet(double rh, double twb, double p) {
    p_total = p;
    p_range(p_total);

    tdry_rh_function function;
    function.rh = rh;
    function.p = p;
    function.target = twb;
    function.property = wet_bulb;
    function.squared = true;

    // Starting just below the wet bulb: the dry bulb is never lower.
    t_dry = minimize_in_range(function, twb - 0.1, -0.1, "wetgas::at_rh_twet");
    t_range(t_dry);
    x_water = rh * function.saturated_mole_fraction(t_dry);
    x_range(x_water);
}

namespace {

void solve_at_fixed_rh(wet_gas& state, double rh, double target, double p,
                       mixture_property property) {
    state.p_total = p;
    p_range(state.p_total);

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
