// Dew point and thermodynamic wet-bulb temperature of a humid-air mixture,
// both found by minimizing the square of a residual over 173.15..645.15 K,
// and the accessors TDEW, TWB, PDEW and PWET of a fixed state.
//
// Dew point: the temperature at which the saturation humidity ratio at the
// mixture's total pressure equals its humidity ratio (a frost point below
// 273.16 K, where saturation is over ice).
// Wet bulb: the temperature T* of adiabatic saturation,
//     h + (Ws* - W) hc* = hs*,
// all per kilogram of dry air, hc* the enthalpy of the condensed water (ice
// below 273.16 K) at T*.

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/virial.hpp"
#include "solvers/powell_minimizer.hpp"
#include "solvers/univariate_function.hpp"
#include "state/wet_gas.hpp"

namespace hyx {

namespace {

constexpr double first_step = 0.1;                // K
constexpr std::uint64_t evaluation_limit = 100;   // per minimization
constexpr double temperature_tolerance = 1e-8;    // K

// Humidity ratio of a mixture record, kg/kg; 0 for pure vapour.
double humidity_ratio(const virial& record) {
    if (record.xa == 0.0) return 0.0;
    return molar_mass_ratio * record.xw / record.xa;
}

// Distance of T from the nearer end of the temperature range, K.
double distance_to_range_end(double T) {
    return std::min(state_t_max - T, T - state_t_min);
}

// (W - Ws(T))^2 at the total pressure p.
struct dewpoint_function : univariate_function<double, double> {
    double p = 0;  // Pa
    double w = 0;  // kg/kg

    double operator()(const double& T) const override {
        const virial record(T, p);  // "water", "virial::t", "virial::p"
        double ws = 0, xws = 0, xas = 0;
        record.saturation(&ws, &xws, &xas);
        const double e = w - ws;
        return e * e;
    }
};

// Square of the adiabatic-saturation imbalance h - (hs* - (Ws* - W) hc*) at
// a trial wet-bulb temperature T, kJ per kg dry air.
struct wetbulb_function : univariate_function<double, double> {
    double p = 0;  // Pa
    double h = 0;  // kJ per kg dry air, enthalpy of the state
    double w = 0;  // kg/kg, humidity ratio of the state

    double operator()(const double& T) const override {
        const double e = imbalance(T);
        return e * e;
    }

    double imbalance(double T) const {
        require_water_range(T);
        // The saturation pressure at T serves the condensed water and the
        // saturation iteration, one record at T and one set of its virial
        // coefficients the iteration and the enthalpy of the saturated air.
        const double ps = saturation_pressure(T);
        const double hc = condensed_enthalpy(T, ps);
        virial saturated(T, p);
        const virial_coefficients k = saturated.coefficients(true);
        double ws = 0, xws = 0, xas = 0;
        saturated.saturation(k, ps, &ws, &xws, &xas);
        saturated.xw = xws;
        saturated.xa = 1.0 - xws;
        double v = 0.0;
        const double hs = mixture_enthalpy_with(saturated, k, v);
        return h - (hs - (ws - w) * hc);
    }
};

// Minimizes the wet-bulb residual from `start`, first step `step`. The
// allowed distance of each search is the distance to the nearer end of the
// range; for a dry mixture the wet bulb lies much farther above the dew point
// than the dew point lies above 173.15 K, and the search ends with the range
// error short of it. It then goes on from the point it reached, so the reach
// doubles from one search to the next. A search that comes back to an end
// means the wet bulb lies beyond it, outside the range of the water
// properties. The first search is the plain minimization from the start.
double search_wet_bulb(const wetbulb_function& f, double start, double step) {
    constexpr int max_searches = 32;  // the reach doubles with every search
    for (int search = 0; search < max_searches; ++search) {
        const double d = distance_to_range_end(start);
        if (search > 0 && !(d > 0.0)) break;
        powell_minimizer minimizer;
        minimizer.function = &f;
        minimizer.xtol = temperature_tolerance;
        minimizer.max_evaluations = evaluation_limit;
        try {
            return minimizer.minimize(start, step, d);
        } catch (const std::range_error&) {
            if (minimizer.status != 1) throw;
            start = minimizer.x;
        }
    }
    throw failure(reason::no_wet_bulb, "water");
}

// The balance jumps at the triple point, where the condensed water turns
// from ice (enthalpy about -333 kJ/kg) to liquid: by (Ws* - W) times the
// heat of fusion, upwards with rising T*. When the imbalance is still
// positive just below 273.16 K the squared residual has a false minimum
// there, and a search coming up from the dew point stops on it; the wet bulb
// then lies on the liquid side. A result at the triple point that does not
// balance is searched again on the side where the balance changes sign.
double wet_bulb_off_the_triple_point(const wetbulb_function& f, double t) {
    constexpr double balanced = 1e-5;  // kJ/kg: 1e-8 K times the steepest slope
    if (std::abs(t - triple_point_temperature) > 1e-6 || std::abs(f.imbalance(t)) <= balanced) return t;
    const double ice_side = std::nextafter(triple_point_temperature, 0.0);
    const double below = f.imbalance(ice_side);
    if (below < 0.0) return search_wet_bulb(f, ice_side, -first_step);
    if (f.imbalance(triple_point_temperature) > 0.0)
        return search_wet_bulb(f, triple_point_temperature, first_step);
    return t;  // no balance on either side: the least imbalance
}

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

namespace {

// Vapour pressure, Pa, below which a humidity ratio may lie at or below
// saturation at 173.15 K: seventy times the saturation pressure over ice
// there (0.0014 Pa), far more than the enhancement factor (below 2 up to
// 50 bar) can make of it.
constexpr double lowest_frost_pressure_bound = 0.1;

// True when W is at or below the saturation humidity ratio at 173.15 K and
// p: the frost point lies at or below the lower end of the range. False
// where saturation there is no physical state (the saturation pressure
// above p).
bool frost_point_at_or_below_range(double p, double W) {
    double ws = 0, xws = 0, xas = 0;
    return virial(state_t_min, p).saturation(&ws, &xws, &xas) && ws >= W;
}

// Frost point just above the lower end of the range, where a search
// arriving at that end from x0 stopped: its probe back, 1% of its last step,
// was no lower, so the minimum lies between the end and that probe, within
// 1% of x0's distance from the end. Short searches that can reach the end
// but not pass it look there, each with a blind zone a hundred times
// narrower than the one before; the end itself when they all come back to
// it (the minimum then lies within the tolerance of it).
double frost_point_near_range_end(powell_minimizer& minimizer, double x0) {
    constexpr int max_looks = 5;
    const double end = state_t_min;
    double delta = 0.02 * (x0 - end);
    for (int look = 0; look < max_looks && delta > minimizer.xtol; ++look, delta *= 0.01) {
        try {
            return minimizer.minimize(end + delta, first_step, delta);
        } catch (const std::range_error&) {
            if (std::abs(minimizer.x - end) > 0.5 * delta) break;  // not at the end
        } catch (const std::exception&) {
            break;
        }
    }
    return end;
}

}  // namespace

double dew_point(const virial& record) {
    const double W = humidity_ratio(record);
    // A humidity ratio at or below saturation at 173.15 K has its frost point
    // on the lower end of the range or below it. The estimate, fitted to
    // ordinary humidities, turns up again at vapour pressures far below the
    // range (W = 1e-13 at 1 atm gives 271.5 K), and a search from there can
    // wander off; the end is the answer, as for dry air.
    const double pw = record.p * W / (W + 0.62198);  // Pa, as in the estimate
    if (W >= 0.0 && pw < lowest_frost_pressure_bound && frost_point_at_or_below_range(record.p, W))
        return state_t_min;
    const double td0 = dew_point_estimate(record.p, W);
    const double x0 = std::min(std::max(td0, state_t_min), state_t_max);
    const double d = distance_to_range_end(x0);
    if (d == 0.0) return x0;

    dewpoint_function f;
    f.p = record.p;
    f.w = W;
    powell_minimizer minimizer;
    minimizer.function = &f;
    // Absolute tolerance on T; relative to W for humid mixtures.
    minimizer.xtol = (record.xa == 0.0 || W < 0.001) ? temperature_tolerance : W * 1e-9;
    minimizer.max_evaluations = evaluation_limit;
    try {
        return minimizer.minimize(x0, first_step, d);
    } catch (const std::range_error&) {
        // Still falling at the lower end. W is above saturation there (that
        // was settled before the search), so the frost point lies just above
        // the end, where the search's probe back from it cannot see it.
        if (minimizer.status == 1 && minimizer.x < x0 && d == x0 - state_t_min)
            return frost_point_near_range_end(minimizer, x0);
        return td0;
    } catch (const std::exception&) {
        return td0;  // the estimate as computed, before it was limited
    }
}

double wet_bulb(const virial& record) { return wet_bulb(record, dew_point(record)); }

double wet_bulb(const virial& record, double td) {
    const double d = distance_to_range_end(td);

    wetbulb_function f;
    f.p = record.p;
    f.h = mixture_enthalpy(record);
    f.w = humidity_ratio(record);

    // The minimizer needs room around its start; a dew point on an end of
    // the range (dry air, or a humidity too small for the estimate) leaves it
    // none, and the search starts one first step inside the range, on the
    // side of the dew point: from the dry bulb it could start above the
    // boiling point at p, where the saturation composition has no meaning.
    // Pure vapour (no dry air to refer the balance to: its enthalpy comes
    // back per mole) has no wet bulb in this sense.
    if (d == 0.0) {
        if (record.xa <= 1e-8) throw failure(reason::no_wet_bulb, "wet_gas::twb");
        const double step = td <= state_t_min ? first_step : -first_step;
        return wet_bulb_off_the_triple_point(f, search_wet_bulb(f, td + step, step));
    }
    return wet_bulb_off_the_triple_point(f, search_wet_bulb(f, td, first_step));
}

double wet_gas::tdew() const {
    check_valid();
    if (!dew_point_.of(*this)) dew_point_.keep(*this, dew_point(mixture()));
    return dew_point_.value;
}

double wet_gas::twb() const {
    check_valid();
    if (!wet_bulb_.of(*this)) wet_bulb_.keep(*this, wet_bulb(mixture(), tdew()));
    return wet_bulb_.value;
}

double wet_gas::pdew() const {
    const double T = tdew();
    require_water_range(T);  // the estimate may lie outside it
    return saturation_pressure(T);
}

double wet_gas::pwet() const {
    const double T = twb();
    require_water_range(T);
    return saturation_pressure(T);
}

}  // namespace hyx
