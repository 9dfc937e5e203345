// Dew point and thermodynamic wet-bulb temperature of a humid-air mixture,
// and the accessors TDEW, TWB, PDEW and PWET of a fixed state. Both are
// roots, found by bracketed Newton and secant steps (root_search):
//
// Dew point: the temperature at which the saturation humidity ratio at the
// mixture's total pressure equals its humidity ratio, Ws(T) = W (a frost
// point below 273.16 K, where saturation is over ice).
// Wet bulb: the temperature T* of adiabatic saturation,
//     h + (Ws* - W) hc* = hs*,
// all per kilogram of dry air, hc* the enthalpy of the condensed water (ice
// below 273.16 K, liquid from there) at T*.
//
// Both balances change phase at the triple point, and near it a state can
// satisfy each over both phases. Ws jumps down there (by 7e-5 of itself at
// 1 atm, 4e-3 at 50 bar: ice holds more vapour just below 273.16 K than
// water just above), so a humidity ratio within that jump saturates over ice
// just below the triple point and over water at or just above it. The dew
// point is then the one a sample reaches first on cooling at constant W and
// p: the higher one when the dry bulb lies at or above it, else the frost
// point. The wet-bulb balance jumps up at the triple point by (Ws* - W) times
// the heat of fusion; where it balances on both sides, the wet bulb is the
// balance over ice, the first balance above the dew point. Each rule makes
// its temperature monotonic in W at fixed T and p.

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/enhancement_fit.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/mixture.hpp"
#include "solvers/root_search.hpp"
#include "solvers/univariate_function.hpp"
#include "state/saturation_steps.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// A Newton or secant step that follows another and moves by no more than
// this ends a search; the convergence is superlinear by then, and the point
// reached lies within a few ulps of the root.
constexpr double step_tolerance = 1e-9;  // K
// The same for the wet bulb, whose balance curves more: after two Newton or
// secant steps the error left is about 0.03/K times the product of the last
// two steps, 1e-14 K and less once a step is below this.
constexpr double wet_bulb_step_tolerance = 1e-8;  // K


// Vapour partial pressure of a humidity ratio W at the total pressure p, Pa.
double vapour_pressure(double p, double W) { return p * W / (molar_mass_ratio + W); }

// Rough enhancement factor at p, Pa: about 1.0042 at 1 atm and 1.14 at
// 50 bar. Only a start for the searches.
double enhancement_estimate(double p) { return std::exp(rough_log_enhancement(p)); }

// ln(Ws(T)/W) at the total pressure p: negative below the dew point and
// positive above it. Where saturation at T leaves no dry air (above the
// boiling temperature at p) every W is below saturation: +infinity.
struct dewpoint_function : univariate_function<double, double> {
    double p = 0;  // Pa
    double w = 0;  // kg/kg

    double operator()(const double& T) const override {
        const saturated_air s = mixture(T, p).saturation();  // water_range, virial_t, virial_p
        const double ws = s.ws;
        if (!(s.xas > 0.0) || !(ws > 0.0)) return infinity;
        if (ws == w) return 0.0;
        const double r = std::log(ws / w);
        // A ratio within rounding of 1 keeps the sign of the difference.
        if (r == 0.0) return ws > w ? std::numeric_limits<double>::min()
                                    : -std::numeric_limits<double>::min();
        return r;
    }
};

// The root of the dew-point function on [lo, hi] (one phase of the
// saturation), started at x0; false with root_search's side when W
// saturates nowhere there. An end at which W is saturated up to rounding
// (1e-12 of W, 1e-11 K: a W given as the saturation there) is the root.
bool dew_point_on(const dewpoint_function& f, double lo, double hi, double x0, double& td,
                  int& side, double log_slope = 0.0) {
    root_search search(f);
    search.step_tolerance = step_tolerance;
    x0 = std::min(std::max(x0, lo), hi);
    // d ln Ws/dT = d ln(f ps)/dT p/(p - f ps); d ln(f ps)/dT is given or
    // taken with f constant.
    const double pv = vapour_pressure(f.p, f.w);
    if (!(log_slope > 0.0)) log_slope = saturation_log_slope(x0);
    const double slope = log_slope * f.p / std::max(f.p - pv, 1e-300);
    const search_result root = search.solve(lo, hi, x0, slope);
    if (root.found_or(search_end::no_sign_change)) {
        td = root.x;
        return true;
    }
    side = search.side;
    const double end = side < 0 ? lo : hi;
    if (std::abs(f(end)) <= 1e-12) {
        td = end;
        return true;
    }
    return false;
}

// A dew point within this times T of the dry bulb is that of saturated air
// (the saturated state's W rounded).
constexpr double saturated_rounding = 1e-12;

// Within this distance of the triple point a state may saturate over both
// phases (the band is 0.05 K wide at 50 bar).
constexpr double triple_point_band = 0.1;  // K

}  // namespace

double dew_point_estimate(double p, double W) {
    const double pw = p * W * 0.001 / (W + 0.62198);  // vapour pressure, kPa
    if (pw == 0.0) return state_t_min;
    const double a = std::log(pw);
    // Above 0 degC; the polynomial in nested form, the power term added last.
    double td = ((0.09486 * a + 0.7389) * a + 14.526) * a + 6.54 + 0.4569 * std::pow(pw, 0.1984);
    // Below 0 degC (frost point).
    if (td < 0.0) td = (0.4959 * a + 12.608) * a + 6.09;
    return td + 273.15;
}


bool find_dew_point(const mixture& m, double& td) {
    const double W = humidity_ratio(m.xw());
    const double p = m.p();
    if (!(W > 0.0) || !(p > 0.0)) return false;  // dry air, pure vapour, vacuum
    dewpoint_function f;
    f.p = p;
    f.w = W;
    // Start where the saturation pressure, enhanced, gives the vapour
    // pressure of the mixture: with the fitted enhancement factor and its
    // slope where the fit holds (within about 1e-5 K of the root, so that
    // one Newton step and one secant step reach it), else a rough factor.
    const double pv = vapour_pressure(p, W);
    double start = 0.0;
    double log_slope = 0.0;
    if (!fitted_saturation_temperature(p, pv, start, log_slope))
        start = saturation_temperature(pv / enhancement_estimate(p));
    const bool ice_first = start < triple_point_temperature;
    int side = 0;
    bool ice = ice_first;
    bool found = ice ? dew_point_on(f, state_t_min, ice_side_top, start, td, side, log_slope)
                     : dew_point_on(f, triple_point_temperature, state_t_max, start, td, side,
                                    log_slope);
    if (!found) {
        // Below the range on the ice side, beyond every saturation on the
        // water side: no dew point. Otherwise the root is on the other side.
        if (ice == (side < 0)) return false;
        ice = !ice;
        found = ice ? dew_point_on(f, state_t_min, ice_side_top, ice_side_top, td, side)
                    : dew_point_on(f, triple_point_temperature, state_t_max,
                                   triple_point_temperature, td, side);
        if (!found) return false;
    }
    // Near the triple point the other phase may saturate too. Which root the
    // search met first depends on its start alone, so the rule decides
    // between the two before anything else: the dry bulb reaches a root
    // when it lies at or above it, up to the rounding of a saturated W.
    const double T = m.T();
    const auto reaches = [T](double root) {
        return T >= root || root - T <= saturated_rounding * T;
    };
    if (std::abs(td - triple_point_temperature) < triple_point_band) {
        double other = 0;
        if (ice) {
            if (dew_point_on(f, triple_point_temperature, state_t_max, triple_point_temperature,
                             other, side) &&
                reaches(other))
                td = other;
        } else if (!reaches(td)) {
            if (dew_point_on(f, state_t_min, ice_side_top, ice_side_top, other, side)) td = other;
        }
    }
    // Air at or below saturation at its dry bulb has its dew point there or
    // below; a root a few ulps above it is rounding of the saturated W.
    if (td > T && T >= state_t_min) {
        if (td - T <= saturated_rounding * T) {
            td = T;
        } else {
            const saturated_air& s = m.saturation();
            if (s.xas > 0.0 && m.xw() <= s.xws) td = T;
        }
    }
    return true;
}

namespace {

// Why a mixture has no dew point: dry air has no water vapour to condense;
// otherwise no temperature in the range saturates it.
[[noreturn]] void no_dew_point(double xw) {
    if (xw == 0.0) throw failure(WETGAS_REASON_NO_WATER_VAPOUR, "wet_gas::tdew");
    throw failure(WETGAS_REASON_WATER_RANGE, "water");
}

}  // namespace

namespace {

// Adiabatic-saturation balance hs* - (Ws* - W) hc* - h at a trial wet-bulb
// temperature T, kJ per kg dry air: negative below the wet bulb, positive
// above. Where saturation at T leaves no dry air, +infinity.
struct wetbulb_function : univariate_function<double, double> {
    double p = 0;  // Pa
    double h = 0;  // kJ per kg dry air, enthalpy of the state
    double w = 0;  // kg/kg, humidity ratio of the state

    double operator()(const double& T) const override {
        require_water_range(T);
        // The saturation pressure at T serves the condensed water and the
        // saturation iteration, one mixture at T and its virial coefficients
        // the iteration and the enthalpy of the saturated air.
        mixture at_t(T, p);
        const double hc = condensed_enthalpy(T, at_t.saturation_pressure());
        at_t.coefficients();
        const saturated_air s = at_t.saturation();
        if (!(s.xas > 1e-8)) return infinity;
        at_t.set_vapour_fraction(s.xws);
        const double hs = mixture_enthalpy(at_t);
        return hs - (s.ws - w) * hc - h;
    }
};

// Heat taken up per kilogram of water that evaporates from the condensed
// phase at T, kJ/kg: a rough latent heat over water or ice, for estimates.
double latent_heat_estimate(double T) {
    const double t = T - 273.15;
    return T < triple_point_temperature ? 2834.4 - 0.24 * t : 2501.0 - 2.33 * t;
}

// Start of the wet-bulb search: the balance cp (T* - T) + (Ws(T*) - W) L = 0
// with rough heat capacity and latent heat and Ws from the saturation
// pressure times an enhancement factor `f`, solved by a few Newton steps on
// [lower, T]. Gives the estimate and the balance's slope there.
double wet_bulb_estimate(double T, double p, double W, double f, double lower, double& slope) {
    const double cp = 1.006 + 1.86 * W;
    double x = std::min(lower + 0.5 * (T - lower), T);
    slope = cp;
    for (int i = 0; i < 6; ++i) {
        const double fps = f * saturation_pressure(x);
        if (!(fps < p)) {
            x = 0.5 * (lower + x);
            continue;
        }
        const double ws = molar_mass_ratio * fps / (p - fps);
        const double L = latent_heat_estimate(x);
        const double dws = ws * saturation_log_slope(x) * p / (p - fps);
        const double m = cp * (x - T) + (ws - W) * L;
        slope = cp + dws * L;
        const double next = std::min(std::max(x - m / slope, lower), T);
        if (std::abs(next - x) < 1e-6) return next;
        x = next;
    }
    return x;
}

}  // namespace

double wet_bulb(const mixture& m, double td) {
    // Pure vapour (no dry air to refer the balance to: its enthalpy comes
    // back per mole) has no wet bulb in this sense.
    if (m.xa() <= 1e-8) throw failure(WETGAS_REASON_NO_WET_BULB, "wet_gas::twb");
    const double T = m.T();
    const double p = m.p();
    wetbulb_function f;
    f.p = p;
    f.h = mixture_enthalpy(m);
    f.w = humidity_ratio(m.xw());

    // The balance is searched upwards from the dew point (from 173.15 K
    // when there is none in the range); for air beyond saturation, whose dew
    // point lies above its dry bulb, from the dry bulb.
    // Saturated air, up to rounding: its wet bulb is its dry bulb.
    if (td > state_t_min && std::abs(T - td) <= saturated_rounding * T) return T;
    const bool supersaturated = td > T;
    const double lower = supersaturated ? T : td;
    // The enhancement factor of the estimate: at the dew point Ws is W.
    const double pv = vapour_pressure(p, f.w);
    const double enhancement = td > state_t_min && pv > 0.0 && td < T
                                   ? pv / saturation_pressure(td)
                                   : enhancement_estimate(p);
    double slope = 0;
    const double start = wet_bulb_estimate(T, p, f.w, enhancement, lower, slope);

    root_search search(f);
    search.step_tolerance = wet_bulb_step_tolerance;
    double twb = 0;
    bool found = false;
    if (lower < triple_point_temperature) {
        const search_result over_ice =
            search.solve(lower, ice_side_top, std::min(start, ice_side_top), slope);
        found = over_ice.found_or(search_end::no_sign_change);
        if (found) twb = over_ice.x;
        // Balanced over ice at the top of the ice side up to rounding: that
        // is the first balance, whatever the rounding of its sign.
        if (!found && search.side > 0 && std::abs(f(ice_side_top)) <= 1e-12 * (1.0 + std::abs(f.h))) {
            found = true;
            twb = ice_side_top;
        }
        if (!found && search.side < 0) {
            // Already balanced or past it at the start: the start itself
            // when that is the dew point, for saturated air up to rounding;
            // none in the range when it is the lower end.
            if (lower > state_t_min) return lower;
            throw failure(WETGAS_REASON_NO_WET_BULB, "water");
        }
    }
    if (!found) {
        const double from = std::max(lower, triple_point_temperature);
        const search_result over_water =
            search.solve(from, state_t_max, std::max(start, from), slope);
        found = over_water.found_or(search_end::no_sign_change);
        if (found) twb = over_water.x;
        if (!found) {
            if (search.side < 0 && from == lower && lower > state_t_min) return lower;
            throw failure(WETGAS_REASON_NO_WET_BULB, "water");
        }
    }
    // Air at or below saturation has its wet bulb at or below its dry bulb.
    if (!supersaturated && twb > T) twb = T;
    return twb;
}

double wet_gas::dew_point_or_nan() const {
    if (!dew_point_held_) {
        double td = 0;
        dew_point_ = find_dew_point(gas(), td) ? td : std::numeric_limits<double>::quiet_NaN();
        dew_point_held_ = true;
    }
    return dew_point_;
}

double wet_gas::tdew() const {
    check_valid();
    const double td = dew_point_or_nan();
    // Dry air, or no temperature in the range saturates the mixture: a
    // frost point below 173.15 K or a pressure below every saturation.
    if (std::isnan(td)) no_dew_point(x_water);
    return td;
}

double wet_gas::twb() const {
    check_valid();
    if (!wet_bulb_held_) {
        // From the dew point up; from the lower end of the range when the
        // mixture has none there.
        const double td = dew_point_or_nan();
        wet_bulb_ = wet_bulb(gas(), std::isnan(td) ? state_t_min : td);
        wet_bulb_held_ = true;
    }
    return wet_bulb_;
}

double wet_gas::pdew() const {
    const double T = tdew();
    require_water_range(T);
    return saturation_pressure(T);
}

double wet_gas::pwet() const {
    const double T = twb();
    require_water_range(T);
    return saturation_pressure(T);
}

}  // namespace wetgas::core
