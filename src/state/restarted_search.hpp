// Restartable minimization of a squared residual over a temperature range,
// shared by the strategies that fix a state at given humidity ratio or relative
// humidity. The minimizer's allowed distance is the distance from its start
// to the nearer end of the range, so a search may stop short of a minimum
// that lies farther; it is then continued from where it stopped.
#pragma once

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <stdexcept>

#include "solvers/failure.hpp"
#include "solvers/powell_minimizer.hpp"
#include "solvers/search_result.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

// A search restarted from where the previous one left the allowed distance
// at least doubles its distance from the nearer end of the range (or lands
// on that end), so about 55 restarts reach an end from any start that a
// double can hold. The bound only guards against a residual that misbehaves.
constexpr int max_restarted_searches = 64;

// The restartable minimization over the temperatures [lo, hi], the allowed
// distance of each search being the distance to the nearer of the two. A
// search that ends with its minimum at the allowed distance (at_limit) is
// started again from that point with the same step; once a start lies on an
// end of the range the minimum is beyond it and the strategy fails with
// `message` (a failure with reason no_state). The minimizer's other endings
// fail with their reasons; the failures of the residuals pass to the caller.
//
// A search that reaches an end of the range ends at its limit when its
// probe back from the end, 1% of its last step, is not lower; a minimum
// between that probe and the end is then missed. So before giving up on an
// end reached by a restart, short searches that can reach the end but not
// pass it look there, each with a blind zone a hundred times narrower.
template <class Function>
double search_in_range(const Function& function, double start, double step, const char* message,
                       double lo, double hi) {
    powell_minimizer minimizer;
    minimizer.function = &function;
    minimizer.xtol = 1e-08;
    minimizer.max_evaluations = 100;
    double previous_start = start;
    bool restarted = false;
    for (int search = 0; search < max_restarted_searches; ++search) {
        // A NaN start (the dew-point estimate of a negative W) counts as
        // outside the range.
        const double d = std::min(hi - start, start - lo);
        if (!(d > 0)) {
            if (!restarted || !(start == lo || start == hi))
                throw failure(WETGAS_REASON_NO_STATE, message);
            const double end = start;
            const double inward = end == hi ? -1.0 : 1.0;
            double delta = 0.02 * std::fabs(end - previous_start);
            bool moved_inward = false;
            for (int look = 0; look < 5 && delta > minimizer.xtol; ++look, delta *= 0.01) {
                const double x0 = end + inward * delta;
                const search_result near_end = minimizer.minimize(x0, step, delta);
                if (near_end.found_or(search_end::at_limit)) return near_end.x;
                if (std::fabs(near_end.x - end) > 0.5 * delta) {
                    // Still falling away from the end: carry on inside.
                    previous_start = x0;
                    start = near_end.x;
                    moved_inward = true;
                    break;
                }
            }
            if (!moved_inward) throw failure(WETGAS_REASON_NO_STATE, message);
            continue;
        }
        const search_result within = minimizer.minimize(start, step, d);
        if (within.found_or(search_end::at_limit)) return within.x;
        previous_start = start;
        start = within.x;
        restarted = true;
    }
    throw failure(WETGAS_REASON_NOT_CONVERGED, message);
}

// Distance beyond a jump of the residual at which the searches on either
// side of it start: a hundred times the minimizer's tolerance.
constexpr double past_jump = 1e-6;  // K

// The restartable search, with one safeguard. Saturation changes branch at
// the triple point (ice below 273.16 K, liquid water above) and at the
// boiling temperature, so the relative humidity and the wet bulb of a trial
// state jump there, and a search can settle on such a jump, a minimum of the
// squared residual that is no root, while a root lies on the far side. When
// the minimum found is not a root (|residual| above root_tol), searches
// starting just past it on either side look for one; the first root found
// is taken. Failing that no temperature in the range gives the value, and
// the strategy fails with `message` (std::domain_error) rather than passing
// off the nearest state as the one asked for.
//
// A root is also a state: the function object's `gas_volume_at(T)` must
// find the gas-phase volume of the trial mixture at T. Where the volume
// iteration has broken down (far beyond saturation at low temperature or
// high pressure) the residual can still pass through zero, but the mixture
// has no volume, enthalpy or entropy there.
template <class Function>
double minimize_in_range(const Function& function, double start, double step,
                         const char* message, double root_tol, double lo = state_t_min,
                         double hi = state_t_max) {
    const auto is_root = [&function, root_tol](double T) {
        return std::sqrt(function(T)) <= root_tol && function.gas_volume_at(T);
    };
    const double T = search_in_range(function, start, step, message, lo, hi);
    if (is_root(T)) return T;
    for (const double side : {1.0, -1.0}) {
        try {
            const double other = search_in_range(function, T + side * past_jump,
                                                  side * std::fabs(step), message, lo, hi);
            if (is_root(other)) return other;
        } catch (const std::exception&) {
            // No root on that side.
        }
    }
    // At a fixed composition the gas root is lost towards low temperatures.
    // A minimum without it says nothing of the states above, where the
    // residual is physical: the search is made again over the temperatures
    // from the lowest one above T at which the gas volume is found (located
    // by bisection to the tolerance of past_jump) up to hi.
    if (!function.gas_volume_at(T) && function.gas_volume_at(hi)) {
        double lost = T, found = hi;
        for (int i = 0; i < 100 && found - lost > past_jump; ++i) {
            const double mid = 0.5 * (lost + found);
            if (function.gas_volume_at(mid)) found = mid;
            else lost = mid;
        }
        try {
            const double other = search_in_range(function, found + past_jump, std::fabs(step),
                                                  message, found, hi);
            if (is_root(other)) return other;
        } catch (const std::exception&) {
            // No root above the loss of the gas volume either.
        }
    }
    throw failure(WETGAS_REASON_NO_STATE, message);
}

// Largest |residual| taken as a root: the residual at the minimizer's
// tolerance of 1e-8 K is far smaller for every property (slopes below
// 1e3 per K), a jump of the saturation branch far larger.
inline double root_tolerance(double target, double floor) { return 1e-7 * std::fabs(target) + floor; }

}  // namespace wetgas::core
