// Safeguarded Newton and secant steps on a bracket formed from the signs of
// the values found (see root_search.hpp).
#include "solvers/root_search.hpp"

#include <cmath>
#include <limits>

namespace wetgas::core {

namespace {

constexpr const char* name = "root_search";

}  // namespace

search_result root_search::solve(double lo, double hi, double x0, double slope0) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    evaluations = 0;
    side = 0;
    const auto evaluate = [this](double x) -> double {
        ++evaluations;
        const double v = (*function)(x);
        if (std::isnan(v)) return std::numeric_limits<double>::infinity();
        return v;
    };
    const auto root = [](double x) { return search_result{x, search_end::found, name}; };

    // The bracket: f(a) < 0 < f(b), each end once it has been found.
    bool has_a = false, has_b = false;
    double a = lo, fa = 0, b = hi, fb = 0;
    double x = x0 < lo ? lo : (x0 > hi ? hi : x0);
    if (!(x == x)) x = 0.5 * (lo + hi);
    if (max_evaluations == 0) return {x, search_end::out_of_evaluations, name};
    double fx = evaluate(x);
    double slope = slope0;
    double px = 0, pf = inf;        // the point before x, when finite
    double last_step = inf;         // magnitude of the step that led to x
    bool last_interpolated = false; // that step was a Newton or secant step
    for (;;) {
        if (fx == 0.0) return root(x);
        if (fx < 0.0) {
            a = x;
            fa = fx;
            has_a = true;
        } else {
            b = x;
            fb = fx;
            has_b = true;
        }
        if (has_a && has_b) {
            const double mid = 0.5 * (a + b);
            if (std::fabs(b - a) <= bracket_tolerance || mid == a || mid == b)
                return root(std::fabs(fa) <= std::fabs(fb) ? a : b);
        }
        if (fx > 0.0 && x == lo) {
            side = -1;
            return {lo, search_end::no_sign_change, name};
        }
        if (fx < 0.0 && x == hi) {
            side = 1;
            return {hi, search_end::no_sign_change, name};
        }

        // The next point: a Newton or secant step when it stays strictly
        // inside what is known, else the nearer unexplored end or bisection.
        const double low = has_a ? a : lo;
        const double high = has_b ? b : hi;
        double next = 0;
        bool interpolated = false;
        double step = 0;
        if (std::isfinite(fx)) {
            if (std::isfinite(pf) && px != x) {
                const double s = (fx - pf) / (x - px);
                if (s > 0.0 && std::isfinite(s)) slope = s;
            }
            step = -fx / slope;
            next = x + step;
            if (next == x) {
                // The step is lost in rounding: x is as near the root as
                // the doubles allow.
                return root(x);
            }
            interpolated = std::isfinite(next) && next > low && next < high;
            if (!interpolated && has_a && has_b && std::isfinite(fa) && std::isfinite(fb)) {
                // Past the far end of the bracket: false position on it.
                next = a - fa * (b - a) / (fb - fa);
                step = next - x;
                interpolated = next > a && next < b;
            }
            // Bisection instead when the steps stop shrinking fast.
            if (interpolated && has_a && has_b && last_interpolated &&
                std::fabs(step) > 0.5 * last_step)
                interpolated = false;
            if (interpolated && last_interpolated && std::fabs(step) <= step_tolerance)
                return root(next);
            if (!interpolated && !(has_a && has_b)) {
                // Past an end of the interval with no bracket on that side:
                // that end is tried.
                next = step > 0.0 ? hi : lo;
                if (next == x) next = 0.5 * (low + high);
            }
        } else {
            // An infinite value: halfway towards the other side of the
            // bracket, or that end of the interval when nothing is known there.
            if (fx > 0.0) next = has_a ? 0.5 * (a + b) : lo;
            else next = has_b ? 0.5 * (a + b) : hi;
        }
        if (!interpolated && has_a && has_b) next = 0.5 * (a + b);
        if (next == x) return root(x);
        last_step = interpolated ? std::fabs(step) : std::fabs(next - x);
        last_interpolated = interpolated;
        if (std::isfinite(fx)) {
            px = x;
            pf = fx;
        }
        if (evaluations >= max_evaluations) return {x, search_end::out_of_evaluations, name};
        x = next;
        fx = evaluate(x);
    }
}

}  // namespace wetgas::core
