// Setters at a given dry-bulb temperature: with T and p fixed only the vapour
// mole fraction xw is unknown. It follows directly from a relative humidity,
// and otherwise as the root of a residual in xw: the wet-bulb balance, or the
// enthalpy, entropy, volume or dew point of the mixture relative to the given
// value.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <stdexcept>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/virial.hpp"
#include "solvers/brent_solver.hpp"
#include "solvers/convergence_error.hpp"
#include "solvers/univariate_function.hpp"
#include "state/gas_volume.hpp"
#include "state/wet_gas.hpp"

namespace hyx {

namespace {

using mixture_property = double (*)(const virial&);

constexpr std::uint64_t evaluation_limit = 100;  // per solve

// Residual of a property of the mixture at fixed T and p, relative to the
// given value. A given value of exactly 0 (an enthalpy or entropy at the
// reference state) has no relative residual; the plain difference serves
// there, with the same root and sign.
struct xw_function : univariate_function<double, double> {
    double tdry = 0;    // K
    double p = 0;       // Pa
    double target = 0;  // in the unit the property returns
    mixture_property property = nullptr;

    double operator()(const double& x) const override {
        virial record(tdry, p);
        record.xw = x;
        record.xa = 1.0 - x;
        const double difference = target - property(record);
        if (target == 0.0) return difference;
        return difference / target;
    }
};

// Residual of the adiabatic-saturation balance h + (Ws* - W) hw = hs* at
// fixed T and p, written as 1 - (h - W hw)/balance with balance = hs* - Ws* hw,
// all per kilogram of dry air. A balance of exactly 0 takes the plain
// difference instead.
struct twet_function : univariate_function<double, double> {
    double tdry = 0;     // K
    double p = 0;        // Pa
    double balance = 0;  // kJ per kg dry air
    double hw = 0;       // kJ/kg, condensed water at the wet bulb

    double operator()(const double& x) const override {
        virial record(tdry, p);
        record.xw = x;
        record.xa = 1.0 - x;
        const double W = (1.0 - x) != 0.0 ? x * molar_mass_ratio / (1.0 - x) : 0.0;
        const double h = mixture_enthalpy(record);
        if (balance == 0.0) return balance - (h - W * hw);
        return 1.0 - (h - W * hw) / balance;
    }
};

// The largest vapour fraction in [0, upper] up to which the mixture has its
// gas volume at (T, p): a scan from dry air to the first fraction without
// one, then bisection to the boundary. -1 when even dry air has none.
double gas_range_limit(double T, double p, double upper) {
    if (!gas_volume_found(T, p, 0.0)) return -1.0;
    constexpr int scan_points = 100;
    double found = 0.0;
    for (int i = 1; i <= scan_points; ++i) {
        const double x = upper * i / scan_points;
        if (gas_volume_found(T, p, x)) {
            found = x;
            continue;
        }
        double lost = x;
        for (int k = 0; k < 64; ++k) {
            const double mid = 0.5 * (found + lost);
            if (mid == found || mid == lost) break;
            if (gas_volume_found(T, p, mid)) found = mid;
            else lost = mid;
        }
        return found;
    }
    return upper;
}

// A root stands when its residual is finite and the mixture has its gas
// volume at the root. A point accepted on its residual (|f| <= ftol) is a
// root there, whatever the interval left: error is then the distance to the
// far contrapoint, which may lie where the gas volume is lost. A point
// accepted on the width of the final interval needs the gas volume on both
// sides of it too: a sign change across the loss of the gas root is a jump,
// not a root.
bool root_in_gas(const brent_solver& solver, double T, double p) {
    if (!std::isfinite(solver.fx)) return false;
    const double x = solver.root;
    if (!gas_volume_found(T, p, x)) return false;
    if (std::abs(solver.fx) <= solver.ftol) return true;
    return gas_volume_found(T, p, x - solver.error) && gas_volume_found(T, p, x + solver.error);
}

// True when f changes sign within the solver's absolute argument tolerance
// (0.1 xtol, for roots below 0.1) below dry air: a root that the solver could
// not tell from xw = 0, as for a wet bulb of dry air computed to its own
// tolerance. Such a state is dry air.
bool root_at_dry_air(const univariate_function<double, double>& f, double xtol) {
    return f(0.0) * f(-0.1 * xtol) < 0.0;
}

// Brent's method on [a, b] with the settings of the setter.
double brent_root(const univariate_function<double, double>& f, double ftol, double xtol, double a,
                  double b) {
    brent_solver solver(f, ftol, xtol);
    solver.max_evaluations = evaluation_limit;
    return solver.solve(a, b);
}

// Highest vapour fraction of the search from dry air: above 1 - 1e-8 the
// mixture functions switch to molar values, and the residual jumps there.
constexpr double per_dry_air_limit = 1.0 - 1e-7;

// The first root of f from dry air up to the vapour fraction `limit`, over
// which the residual is continuous: the residual is scanned on points
// spaced geometrically from limit*1e-9 up to limit, so that a root near dry
// air is not passed over for a second one at high vapour fractions (where
// the volume of the mixture per kilogram of dry air can turn back), and the
// first sign change is handed to Brent's method. False when the residual
// changes sign nowhere.
bool first_root(const univariate_function<double, double>& f, double ftol, double xtol,
                double limit, double& root) {
    constexpr int scan_points = 100;
    double a = 0.0;
    double fa = f(a);
    if (std::abs(fa) <= ftol || root_at_dry_air(f, xtol)) {
        root = a;
        return true;
    }
    for (int k = 0; k <= scan_points && limit > 0.0; ++k) {
        const double b = limit * std::pow(10.0, -9.0 * (scan_points - k) / scan_points);
        const double fb = f(b);
        if (std::abs(fb) <= ftol) {
            root = b;
            return true;
        }
        if (fa * fb < 0.0) {
            root = brent_root(f, ftol, xtol, a, b);
            return true;
        }
        a = b;
        fa = fb;
    }
    return false;
}

// Brent's method on the setter's own interval [x1, x2]; a root found there
// on the gas branch is the result, bit for bit. Where that search shows no
// sign change, runs out of evaluations or ends on a jump (a sign change
// across the loss of the gas volume), the root is sought again from dry air
// over the vapour fractions where the mixture has its gas volume and the
// residual is per kilogram of dry air. That finds the states the setter's
// interval misses (beyond a bracket clipped at 0.99, or behind a residual
// without a gas volume towards pure vapour) and dry air itself when the root
// lies just below it. Pure vapour, where the residual takes molar values, is
// accepted only by an exact match. A root of that second search stands only
// when `holds` confirms it for the state (a residual that is a root without
// the state having the given value), and so does one of the first search
// when `confirm_first` is set; when nothing is found the failure of the
// first search stands ("brent_solver" for a jump).
template <class Check>
double solve_for_xw(const univariate_function<double, double>& f, double ftol, double xtol,
                    double T, double p, double x1, double x2, const Check& holds,
                    bool confirm_first = false) {
    std::exception_ptr first_failure;
    {
        brent_solver solver(f, ftol, xtol);
        solver.max_evaluations = evaluation_limit;
        try {
            const double x = solver.solve(x1, x2);
            if (root_in_gas(solver, T, p) && (!confirm_first || holds(x))) return x;
        } catch (const solver_domain_error& e) {
            if (e.fault() != solver_fault::no_sign_change) throw;
            first_failure = std::current_exception();
        } catch (const convergence_error&) {
            first_failure = std::current_exception();
        }
    }
    const double limit = gas_range_limit(T, p, 1.0);
    double root = 0.0;
    if (limit >= 0.0 && first_root(f, ftol, xtol, std::min(limit, per_dry_air_limit), root) &&
        holds(root))
        return root;
    if (limit >= 1.0 && std::abs(f(1.0)) <= ftol && holds(1.0)) return 1.0;
    if (first_failure) std::rethrow_exception(first_failure);
    throw failure(reason::no_state, "brent_solver");
}

// The roots of the enthalpy, entropy and volume residuals are states with
// the given value by construction.
struct any_root {
    bool operator()(double) const { return true; }
};

// Wet bulb of the mixture (T, p, x); false when it has none.
bool wet_bulb_of(double T, double p, double x, double& twb) {
    try {
        virial record(T, p);
        record.xw = x;
        record.xa = 1.0 - x;
        twb = wet_bulb(record);
        return std::isfinite(twb);
    } catch (const std::exception&) {
        return false;
    }
}

// True when the mixture (T, p, x) has the wet bulb twb. The wet-bulb balance
// at fixed T and p is met by vapour fractions whose own wet bulb is another
// temperature, or none (states far beyond saturation, nearly pure vapour
// above the boiling point at twb), so a root of the balance is checked
// against the wet bulb the state reports. A match within 1e-6 K, a hundred
// times the tolerance of the wet-bulb search, holds; so does a twb between
// the wet bulbs at the ends of the root's own uncertainty x -+ dx, where the
// wet bulb changes steeply with x.
bool has_wet_bulb(double T, double p, double x, double twb, double dx) {
    constexpr double margin = 1e-6;  // K
    double at_root = 0;
    if (!wet_bulb_of(T, p, x, at_root)) return false;
    if (std::abs(at_root - twb) <= margin) return true;
    double below = 0, above = 0;
    if (!wet_bulb_of(T, p, std::max(x - dx, 0.0), below) ||
        !wet_bulb_of(T, p, std::min(x + dx, 1.0), above))
        return false;
    return std::min(below, above) - margin <= twb && twb <= std::max(below, above) + margin;
}

// True when Brent's method on the dew-point residual ended on a root, not on
// a jump of the residual (where the dew-point search of a trial mixture fell
// back to its estimate or to an end of the range). A residual within 1e-6 K
// of dew point, a hundred times the tolerance of the dew-point search, is a
// root. A larger one must be the residual of a steep but continuous
// function: Brent keeps the smaller |f| at b, so at a root |f(b)| is at most
// the change of f over the final interval, which the same step away from
// the contrapoint shows too (twice that allows for the curvature). Across a
// jump |f(b)| is the jump itself, far more than f changes over that step.
bool converged_on_dew_point(const xw_function& f, const brent_solver& solver) {
    const double fb = solver.fx;
    if (!std::isfinite(fb)) return false;
    const double near_zero = f.target != 0.0 ? 1e-6 / std::abs(f.target) : 1e-6;
    if (std::abs(fb) <= near_zero) return true;
    for (const double side : {1.0, -1.0}) {
        const double x = solver.root + side * solver.error;
        if (!(x > 0.0 && x < 1.0)) continue;
        const double fa = f(x);
        if (fa * fb > 0.0) return std::abs(fb) <= 2.0 * std::abs(fa - fb);
    }
    return false;
}

// The interval of the enthalpy and wet-bulb searches: widened geometrically
// from [0.5, 0.6] until the residual changes sign, its ends then clipped to
// 0 and 0.99; [0, 0.99] when no sign change turns up.
void bracket_xw(const univariate_function<double, double>& f, double& x1, double& x2) {
    x1 = 0.5;
    x2 = 0.6;
    if (bracket(f, x1, x2, 1.6)) {
        if (x1 < 0.0) x1 = 0.0;
        if (x2 > 1.0) x2 = 0.99;  // an upper end of exactly 1 stays
    } else {
        x1 = 0.0;
        x2 = 0.99;
    }
}

// The common opening of the setters at a given dry bulb: T and p stored,
// each before its range check, so that a failed check leaves them written.
void fix_tdry_and_p(wet_gas& state, double tdry, double p) {
    state.t_dry = tdry;
    t_range(state.t_dry);
    state.p_total = p;
    p_range(state.p_total);
}

// The residual of `property` relative to `target` at fixed T and p.
xw_function residual_of(double T, double p, double target, mixture_property property) {
    xw_function f;
    f.tdry = T;
    f.p = p;
    f.target = target;
    f.property = property;
    return f;
}

}  // namespace

void wet_gas::at_tdry_rh(double tdry, double rh, double p) {
    fix_tdry_and_p(*this, tdry, p);
    rh_range(rh);
    double ws = 0, xws = 0, xas = 0;
    virial(t_dry, p_total).saturation(&ws, &xws, &xas);
    // Relative humidity is the ratio of mole fractions; above the boiling
    // point at p, xws > 1 and x_range rejects a humid state.
    x_water = rh * xws;
    x_range(x_water);
}

void wet_gas::at_tdry_twet(double tdry, double twb, double p) {
    fix_tdry_and_p(*this, tdry, p);
    if (t_dry - twb < 0.0) throw failure(reason::wet_bulb_above_dry_bulb, "wet_gas::at_tdry_twet");

    double ws_star = 0, xws_star = 0, xas_star = 0;
    // "water" below 173.15 K; false above the boiling temperature at p.
    const bool below_boiling = virial(twb, p_total).saturation(&ws_star, &xws_star, &xas_star);
    // Condensed water at the wet bulb: ice below 273.15 K, liquid from there.
    const double hw = twb < 273.15 ? ice_enthalpy(twb) : liquid_enthalpy(twb);
    virial saturated(twb, p_total);
    saturated.xw = xws_star;
    saturated.xa = 1.0 - xws_star;
    const double hs_star = mixture_enthalpy(saturated);

    twet_function f;
    f.tdry = t_dry;
    f.p = p_total;
    f.balance = hs_star - hw * ws_star;
    f.hw = hw;
    double x1 = 0, x2 = 0;
    bracket_xw(f, x1, x2);
    // A root of the balance found outside the setter's interval must have
    // the wet bulb twb, to Brent's argument tolerance 1e-8 max(x, 0.1).
    // Above the boiling temperature at p no mixture is saturated at twb: the
    // saturation values in the balance are no physical state, and a root
    // found on the setter's interval must have that wet bulb too.
    const double T = t_dry, pt = p_total;
    const auto wet_bulb_holds = [T, pt, twb](double x) {
        return has_wet_bulb(T, pt, x, twb, 1e-08 * std::max(x, 0.1));
    };
    x_water = solve_for_xw(f, 0.0, 1e-08, t_dry, p_total, x1, x2, wet_bulb_holds, !below_boiling);
}

void wet_gas::at_tdry_h(double tdry, double h, double p) {
    fix_tdry_and_p(*this, tdry, p);
    const xw_function f = residual_of(t_dry, p_total, h, mixture_enthalpy);
    double x1 = 0, x2 = 0;
    bracket_xw(f, x1, x2);
    x_water = solve_for_xw(f, 1e-16, 1e-10, t_dry, p_total, x1, x2, any_root());
}

void wet_gas::at_tdry_s(double tdry, double s, double p) {
    fix_tdry_and_p(*this, tdry, p);
    const xw_function f = residual_of(t_dry, p_total, s, mixture_entropy);
    x_water = solve_for_xw(f, 1e-16, 1e-10, t_dry, p_total, 0.0, 1.0, any_root());
}

void wet_gas::at_tdry_v(double tdry, double v, double p) {
    fix_tdry_and_p(*this, tdry, p);
    const xw_function f = residual_of(t_dry, p_total, v, mixture_volume);
    x_water = solve_for_xw(f, 0.0, 1e-08, t_dry, p_total, 0.0, 1.0, any_root());
}

void wet_gas::at_tdry_tdew(double tdry, double tdew, double p) {
    fix_tdry_and_p(*this, tdry, p);
    // Each evaluation runs the dew-point search of the trial mixture; that
    // search reports no failure of its own (it falls back to its estimate).
    const xw_function f = residual_of(t_dry, p_total, tdew, dew_point);
    brent_solver solver(f, 0.0, 1e-08);
    solver.max_evaluations = evaluation_limit;
    x_water = solver.solve(1e-06, 0.999999);
    if (!converged_on_dew_point(f, solver)) throw failure(reason::no_state, "brent_solver");
}

}  // namespace hyx
