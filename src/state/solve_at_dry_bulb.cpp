// The strategies at a given dry-bulb temperature: with T and p fixed only the vapour
// mole fraction xw is unknown. It follows directly from a relative humidity,
// and otherwise as the root of a residual in xw: the wet-bulb balance, or the
// enthalpy, entropy, volume or dew point of the mixture relative to the given
// value.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/mixture.hpp"
#include "solvers/brent_solver.hpp"
#include "solvers/failure.hpp"
#include "solvers/root_search.hpp"
#include "solvers/search_result.hpp"
#include "solvers/univariate_function.hpp"
#include "state/gas_volume.hpp"
#include "state/vapour_fraction_root.hpp"
#include "state/strategy.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

namespace {

constexpr std::uint64_t evaluation_limit = 100;  // per solve

// Residual of a property of the mixture at fixed T and p, relative to the
// given value. A given value of exactly 0 (an enthalpy or entropy at the
// reference state) has no relative residual; the plain difference serves
// there, with the same root and sign.
struct xw_function : univariate_function<double, double> {
    xw_function(double T, double p, double target_, mixture_property f)
        : value(T, p, f), target(target_) {}
    at_fixed_dry_bulb value;
    double target;  // in the unit the property returns

    double operator()(const double& x) const override {
        const double difference = target - value(x);
        if (target == 0.0) return difference;
        return difference / target;
    }
};

// Residual of the adiabatic-saturation balance h + (Ws* - W) hw = hs* at
// fixed T and p, written as 1 - (h - W hw)/balance with balance = hs* - Ws* hw,
// all per kilogram of dry air. A balance of exactly 0 takes the plain
// difference instead.
struct wet_bulb_residual : univariate_function<double, double> {
    double T = 0;        // K
    double p = 0;        // Pa
    double balance = 0;  // kJ per kg dry air
    double hw = 0;       // kJ/kg, condensed water at the wet bulb

    double operator()(const double& x) const override {
        const double W = humidity_ratio(x);
        const double h = mixture_enthalpy(mixture(T, p, x));
        if (balance == 0.0) return balance - (h - W * hw);
        return 1.0 - (h - W * hw) / balance;
    }
};

// The same balance in kJ per kg dry air, h(x) - W(x) hw - balance, with the
// virial coefficients at T formed once for every trial fraction. Where the
// mixture has no gas volume, NaN.
struct wet_bulb_balance : univariate_function<double, double> {
    wet_bulb_balance(double T, double p, double balance_, double hw_)
        : base(T, p), balance(balance_), hw(hw_) {
        base.coefficients();
    }
    mutable mixture base;  // the latest trial fraction's
    double balance;        // kJ per kg dry air
    double hw;             // kJ/kg

    double operator()(const double& x) const override {
        base.set_vapour_fraction(x);
        const double W = humidity_ratio(x);
        const double h = mixture_enthalpy(base);
        if (!(base.molar_volume() > 0.0)) return std::numeric_limits<double>::quiet_NaN();
        return (h - W * hw) - balance;
    }
};

// A given wet bulb above the dry bulb by no more than this times T is the
// dry bulb: the saturated state, whose own wet bulb may come out a few ulps
// above its dry bulb.
constexpr double wet_bulb_rounding = 1e-9;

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

// Brent's method on [a, b] with the settings of the search.
double brent_root(const univariate_function<double, double>& f, double ftol, double xtol, double a,
                  double b) {
    brent_solver solver(f, ftol, xtol);
    solver.max_evaluations = evaluation_limit;
    return solver.solve(a, b).value();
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

// Brent's method on the strategy's own interval [x1, x2]; a root found there
// on the gas branch is the result, bit for bit. Where that search shows no
// sign change, runs out of evaluations or ends on a jump (a sign change
// across the loss of the gas volume), the root is sought again from dry air
// over the vapour fractions where the mixture has its gas volume and the
// residual is per kilogram of dry air. That finds the states the strategy's
// interval misses (beyond a bracket clipped at 0.99, or behind a residual
// without a gas volume towards pure vapour) and dry air itself when the root
// lies just below it. Pure vapour, where the residual takes molar values, is
// accepted only by an exact match. A root of that second search stands only
// when `holds` confirms it for the state (a residual that is a root without
// the state having the given value), and so does one of the first search
// when `confirm_first` is set; when nothing is found the failure of the
// first search stands (no state for a jump).
template <class Check>
double solve_for_xw(const univariate_function<double, double>& f, double ftol, double xtol,
                    double T, double p, double x1, double x2, const Check& holds,
                    bool confirm_first = false) {
    brent_solver solver(f, ftol, xtol);
    solver.max_evaluations = evaluation_limit;
    const search_result first = solver.solve(x1, x2);
    if (first.found() && root_in_gas(solver, T, p) && (!confirm_first || holds(first.x)))
        return first.x;
    const double limit = gas_range_limit(T, p, 1.0);
    double root = 0.0;
    if (limit >= 0.0 && first_root(f, ftol, xtol, std::min(limit, per_dry_air_limit), root) &&
        holds(root))
        return root;
    if (limit >= 1.0 && std::abs(f(1.0)) <= ftol && holds(1.0)) return 1.0;
    if (!first.found()) throw failure(reason_of(first.end), first.solver);
    throw failure(WETGAS_REASON_NO_STATE);
}

// The roots of the enthalpy, entropy and volume residuals are states with
// the given value by construction.
struct any_root {
    bool operator()(double) const { return true; }
};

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

// The argument interval within which solve_for_xw's root lies, given the
// solver's xtol: Brent's tolerance, relative to max(x, 0.1), twice over.
double search_width(double x, double xtol) { return 2.0 * xtol * std::max(x, 0.1); }

// A mixture property at fixed T and p less its target, times `sign`.
struct plain_residual : univariate_function<double, double> {
    plain_residual(double T, double p, double target_, mixture_property f)
        : value(T, p, f), target(target_) {}
    at_fixed_dry_bulb value;
    double target, sign = 1;
    double operator()(const double& x) const override { return sign * (value(x) - target); }
};

}  // namespace

double closed_vapour_fraction(mixture_property property, double T, double p,
                              double target, double x, double width, double x_max) {
    plain_residual g(T, p, target, property);
    const double lo = std::max(0.0, x - width), hi = std::min(x_max, x + width);
    if (!(lo < hi)) return x;
    const double gx = g(x);
    if (gx == 0.0 || !std::isfinite(gx)) return x;
    // The slope over a quarter of the interval, towards its wider side.
    const double step = 0.25 * (hi - x >= x - lo ? hi - x : lo - x);
    const double slope = (g(x + step) - gx) / step;
    if (!(std::isfinite(slope) && slope != 0.0)) return x;
    // Newton from x, then secant steps, on the residual made to rise.
    if (slope < 0.0) g.sign = -1;
    root_search search(g);
    search.step_tolerance = 1e-9 * (x + width);
    // Where the steps bisect, 64 halvings close any bracket of doubles.
    search.max_evaluations = 200;
    const double start = std::min(std::max(x - gx / slope, lo), hi);
    const search_result closed = search.solve(lo, hi, start, std::fabs(slope));
    return closed.found_or(search_end::no_sign_change) ? closed.x : x;
}

namespace solve {

state_values dry_bulb_relative_humidity(const strategy& how, double T, double rh, double p) {
    t_range(T);
    rh_range(rh);
    // Relative humidity is the ratio of mole fractions; above the boiling
    // point at p, xws > 1 and x_range rejects a humid state. Over liquid
    // water it is taken down to -40 degC, below which water does not stay
    // liquid.
    double xws = 0;
    if (how.over == humidity_over::liquid_water) {
        require_liquid_range(T);
        xws = mixture(T, p).saturation_over_liquid().xws;
    } else {
        xws = mixture(T, p).saturation().xws;
    }
    const double xw = rh * xws;
    x_range(xw);
    return {T, p, xw};
}

state_values dry_bulb_wet_bulb(const strategy&, double T, double twb, double p) {
    t_range(T);
    if (T - twb < 0.0) {
        // A wet bulb above the dry bulb by rounding (as a saturated state's
        // own TWB may be) is the saturated state.
        if (twb - T > wet_bulb_rounding * T)
            throw failure(WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB, "TWB");
        twb = T;
    }

    // "water" below 173.15 K.
    const mixture at_wet_bulb(twb, p);
    const saturated_air& star = at_wet_bulb.saturation();
    const double ws_star = star.ws, xws_star = star.xws, xas_star = star.xas;
    // Above the boiling temperature at p no air is saturated at twb: no
    // state has that wet bulb.
    if (!(xas_star > 1e-8)) throw failure(WETGAS_REASON_NO_STATE, "TWB");
    if (twb == T) {
        // Saturated: the balance holds with nothing to evaporate.
        return {T, p, xws_star};
    }
    // Condensed water at the wet bulb: ice below the triple point.
    const double hw = condensed_enthalpy(twb);
    const double hs_star = mixture_enthalpy(at_wet_bulb.with_vapour_fraction(xws_star));

    // The balance h(x) - W(x) hw = hs* - Ws* hw in the vapour fraction x,
    // which rises with x (each kilogram of vapour brings its enthalpy, far
    // more than that of the water it came from). Started from the
    // psychrometric estimate W = Ws* - cp (T - twb)/L.
    wet_bulb_balance f(T, p, hs_star - hw * ws_star, hw);
    const double latent = 2501.0 + 1.86 * (T - 273.15) - hw;
    const double w0 = std::max(ws_star - (1.006 + 1.86 * ws_star) * (T - twb) / latent, 0.0);
    const double x0 = mole_fraction_of_humidity_ratio(w0);
    const double slope0 = latent * molar_mass_ratio / ((1.0 - x0) * (1.0 - x0));
    root_search search(f);
    search.step_tolerance = 1e-14;
    const search_result balance = search.solve(0.0, per_dry_air_limit, x0, slope0);
    if (balance.found_or(search_end::no_sign_change) && gas_volume_found(T, p, balance.x))
        return {T, p, balance.x};
    if (search.side < 0) {
        // Even dry air balances above twb: twb lies below the wet bulb of dry
        // air, unless only by rounding (a dry state's own TWB given back).
        const double slope = 1.006 + ws_star * saturation_log_slope(twb) * latent / xas_star;
        if (f(0.0) <= wet_bulb_rounding * twb * slope) return {T, p, 0.0};
        throw failure(WETGAS_REASON_NO_STATE, "TWB");
    }

    // Where the mixture loses its gas volume within the vapour fractions
    // searched, the residual relative to the balance and the searches
    // that step around the loss.
    wet_bulb_residual g;
    g.T = T;
    g.p = p;
    g.balance = hs_star - hw * ws_star;
    g.hw = hw;
    double x1 = 0, x2 = 0;
    bracket_xw(g, x1, x2);
    const auto balanced = [&f](double xr) { return std::abs(f(xr)) <= 1e-9 * (1.0 + std::abs(f.balance)); };
    return {T, p, solve_for_xw(g, 0.0, 1e-08, T, p, x1, x2, balanced, true)};
}

state_values dry_bulb_enthalpy(const strategy&, double T, double h, double p) {
    t_range(T);
    const xw_function f(T, p, h, mixture_enthalpy);
    double x1 = 0, x2 = 0;
    bracket_xw(f, x1, x2);
    const double x = solve_for_xw(f, 1e-16, 1e-10, T, p, x1, x2, any_root());
    return {T, p,
            closed_vapour_fraction(mixture_enthalpy, T, p, h, x, search_width(x, 1e-10),
                                   per_dry_air_limit)};
}

state_values dry_bulb_entropy(const strategy&, double T, double s, double p) {
    t_range(T);
    const xw_function f(T, p, s, mixture_entropy);
    const double x = solve_for_xw(f, 1e-16, 1e-10, T, p, 0.0, 1.0, any_root());
    return {T, p,
            closed_vapour_fraction(mixture_entropy, T, p, s, x, search_width(x, 1e-10),
                                   per_dry_air_limit)};
}

state_values dry_bulb_volume(const strategy&, double T, double v, double p) {
    t_range(T);
    const xw_function f(T, p, v, mixture_volume);
    // At low temperature and high pressure the volume rises with the first
    // vapour added and turns back down far beyond saturation (the vapour's
    // attraction to the air shrinks the mixture: at -92.6 degC and 48.7 bar
    // beyond a W of about 2e-4, where saturation is 3e-10), so a volume just
    // above that of dry air is met twice, at a trace of vapour and at a
    // supersaturation beyond any air holds. The state with less vapour is
    // the one: the first search runs up to twice saturation (the most a
    // relative humidity given as an input allows; 2.5 ps/p bounds it, the
    // enhancement factor staying below 1.2), and without a single sign
    // change there the search from dry air up takes the first root.
    require_water_range(T);
    const double x_cap = std::min(1.0, 2.5 * saturation_pressure(T) / p);
    const double x = solve_for_xw(f, 0.0, 1e-08, T, p, 0.0, x_cap, any_root());
    return {T, p,
            closed_vapour_fraction(mixture_volume, T, p, v, x, search_width(x, 1e-08),
                                   per_dry_air_limit)};
}

state_values dry_bulb_dew_point(const strategy&, double T, double tdew, double p) {
    t_range(T);
    // The vapour fraction of air saturated at the dew point. A dew point
    // outside 173.15..645.15 K, or above the boiling temperature at p, where
    // saturation leaves no dry air, is that of no state.
    if (!(tdew >= state_t_min && tdew <= state_t_max)) throw failure(WETGAS_REASON_NO_STATE, "TDEW");
    // For air above the triple point, a dew point below it by rounding only
    // (0.01 degC is 273.15999999999997 K) is the triple point, where
    // saturation is over water: saturated over ice just below, the same W
    // would have its dew point over water 7e-4 K (at 1 atm) above 273.16 K,
    // which such air reaches first on cooling. Air at or below the triple
    // point keeps the frost point it is given.
    if (tdew < triple_point_temperature && triple_point_temperature - tdew <= 1e-12 &&
        T >= triple_point_temperature)
        tdew = triple_point_temperature;
    const saturated_air saturated = mixture(tdew, p).saturation();
    if (!(saturated.xas > 0.0)) throw failure(WETGAS_REASON_NO_STATE, "TDEW");
    return {T, p, saturated.xws};
}

}  // namespace solve

}  // namespace wetgas::core
