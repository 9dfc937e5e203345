// One-dimensional minimizer after Powell: a downhill search whose steps grow
// by a factor between 2 and 9, confined to a distance from the start, then
// parabolic refinement of the bracket with a minimum step and safeguards.
//
// The function object is called with a reference to the member x, so x is
// always the point being evaluated; every return leaves the best point in x
// and its value in fx (a failure of the function object passes through).
//
// A NaN function value ranks above every number: it is never a decrease, and
// any number is a decrease from it, so the search leaves a NaN start point
// for the first point with a value. A call whose best value is still NaN has
// found no minimum and ends out of evaluations.
#include "solvers/powell_minimizer.hpp"

#include <algorithm>
#include <cmath>

namespace wetgas::core {

namespace {

// Phases of the search.
constexpr int searching = 1;      // walking downhill
constexpr int at_distance = 2;    // the point at the allowed distance is pending
constexpr int probing = 3;        // the probe back from that point is pending
constexpr int bracketed = 4;      // a bracket has just been formed
constexpr int refining = 5;       // parabolic refinement

// Enough rounds of h *= 5 to carry any positive double past the largest one
// (5^904 > 2^2098, the ratio of the largest double to the smallest subnormal).
constexpr int max_step_growth_rounds = 1024;

// Enough halvings to walk from any bracket width down to adjacent doubles
// (the doubles span fewer than 2^2100 units of the smallest subnormal).
constexpr int max_halvings = 2200;

// not_converged covers both the evaluation limit and a bracket with no double
// left inside it.
enum class outcome { evaluate, converged, no_room, at_limit, not_converged };

double max3(double a, double b, double c) { return std::max(std::max(a, b), c); }

// f is lower than the best value fb.
bool lower(double f, double fb) { return f < fb || (std::isnan(fb) && !std::isnan(f)); }

struct search_state {
    double s0;              // start point
    double h = 0;           // current step of the search
    int phase = searching;
    double xb = 0, fb = 0;  // best point
    double xn = 0, fn = 0;  // near point
    double xf = 0, ff = 0;  // far point
    double xo = 0, fo = 0;  // old point
    double smin = 0;        // minimum step of the refinement
    double xtol;
    double max_distance;

    void shift(double x, double f) {
        xn = xb;
        fn = fb;
        xb = x;
        fb = f;
    }

    // Next point of the search, or the point at the allowed distance when a
    // step and a half from xb would reach it.
    void advance(double& x) {
        x = xb + h;
        if (std::fabs(xb + 1.5 * h - s0) >= max_distance) {
            x = s0 + std::copysign(max_distance, h);
            phase = at_distance;
        }
    }

    // A point just back from the one at the allowed distance (xb), towards
    // the point before it (xn).
    outcome probe(double& x) {
        const double delta = xb - xn;
        const double d = std::max(0.01 * std::fabs(delta), 0.9 * xtol);
        x = xb + std::copysign(d, xn - xb);
        if (std::fabs(x - xb) > std::fabs(x - xn)) x = (xn + xb) / 2;
        if (!((xb - x) / delta > 0)) return outcome::at_limit;
        phase = probing;
        return outcome::evaluate;
    }

    // Step growth from the ratios of the last two advances and decreases;
    // an undefined comparison gives the largest factor.
    void grow() {
        const double a = (xb - xn) / (xb - xo);
        const double b = (fb - fn) / (fb - fo);
        double c = 9;
        if (a > b) {
            c = 1.5 * (a - b / a) / (b - a);
            if (c > 9) c = 9;
            if (c < 2) c = 2;
        }
        h = c * h;
    }

    // Keep as far point whichever of xf and xo lies beyond xb from xn.
    void exchange_far_if(double r) {
        if (!(r > 0)) {
            std::swap(xf, xo);
            std::swap(ff, fo);
        }
    }

    // (x, f) is the point just evaluated.
    void update_bracket(double x, double f) {
        const double r = (xb - xn) / (xf - xo);
        exchange_far_if(r);
        // A point that tied with the best value, after a near and old point
        // of that same value: make it the best point. Done at most once; the
        // rule repeated for r > 0 would swap xb and xn back and forth.
        if (ff != fb && fo == fb && fn == fb) {
            shift(x, f);
            exchange_far_if(r);
        }
    }

    outcome interpolate(double& x) {
        const double d1 = (fb - ff) / (xb - xf);
        const double d2 = (fn - fb) / (xn - xb);
        double s;
        if (phase == bracketed) {
            phase = refining;
            s = 0.01 * std::fabs(xf - xn);
        } else {
            const double d3 = (fo - fn) / (xo - xn);
            s = 0;
            if (d2 != 0) {
                s = std::fabs(xf - xn);
                const double e = d3 - d2;
                if (e / (xf - xn) < 0) {
                    const double t =
                        0.5 * std::fabs(((xf - xn) / (d2 - d1) + (xo - xb) / e) * d2);
                    s = std::min(s, t);
                }
            }
        }
        smin = std::max(0.9 * xtol, s);

        // Vertex of the parabola through the three points.
        if (d1 == d2) {
            x = xb;
        } else {
            x = 0.5 * ((xn + xb) * d1 - (xf + xb) * d2) / (d1 - d2);
        }

        if ((xf - xb) / (xb - xn) < 1) {
            std::swap(xf, xn);
            std::swap(ff, fn);
        }
        const double D = xf - xb;  // towards the far end of the bracket
        if (std::fabs(D) <= xtol) return outcome::converged;

        if (D / (xb - xn) > 10) {
            const double sign = D > 0 ? 1.0 : -1.0;
            const double v =
                std::min(max3(std::fabs(xb - xn), smin, 3 * (x - xb) * sign), 0.1 * std::fabs(D));
            x = xb + std::copysign(v, D);
        } else if (std::fabs(D) <= 2.9 * xtol) {
            x = (xf + xb) / 2;
            if (std::fabs(x - xb) > xtol) x = 0.67 * xb + 0.33 * xf;
        } else if (std::fabs(x - xb) < smin) {
            x = xb + std::copysign(smin, x - xb);
            if (std::fabs(x - xb) > std::fabs(x - xn)) x = xb + std::copysign(smin, D);
            if (std::fabs(x - xb) > std::fabs(x - xf)) x = (xf + xb) / 2;
        }

        // Accept only a point strictly inside the bracket; otherwise halve
        // from the far end towards xb, keeping the last point distinct from xb.
        if (x != xb && (xf - x) / D > 0 && (x - xn) / D > 0) return outcome::evaluate;
        x = xf;
        bool moved = false;
        double m = (xf + xb) / 2;
        for (int round = 0; round < max_halvings && (m - xb) / D > 0 && (x - m) / D > 0;
             ++round) {
            x = m;
            moved = true;
            m = (m + xb) / 2;
        }
        return moved ? outcome::evaluate : outcome::not_converged;
    }
};

}  // namespace

search_result powell_minimizer::minimize(double x0, double step, double max_distance) {
    x = x0;
    evaluations = 0;

    search_state st;
    st.s0 = x0;
    st.xtol = xtol;
    st.max_distance = max_distance;

    outcome next = outcome::evaluate;
    while (next == outcome::evaluate) {
        ++evaluations;
        const double f = (*function)(x);

        if (evaluations == 1) {
            st.xb = x;
            st.fb = f;
            if (xtol < 0) xtol = 0;
            st.xtol = xtol;
            if (xtol >= max_distance) {
                next = outcome::no_room;
                break;
            }
            double h = step;
            if (std::fabs(step) > max_distance) h = std::copysign(max_distance, step);
            if (h == 0) h = 0.01 * max_distance;
            if (xtol > std::fabs(h)) h = std::copysign(xtol, h);
            // Enlarge a step lost in rounding at xb. The loop also ends when
            // h overflows or is NaN (a NaN or infinite start point is never
            // resolvable), and after a bounded number of rounds (h = 0).
            const auto resolvable = [&st](double step_size) {
                const double half = st.xb + 0.5 * std::fabs(step_size);
                return st.xb < half && half < st.xb + std::fabs(step_size);
            };
            for (int round = 0; round < max_step_growth_rounds && !resolvable(h) &&
                                std::isfinite(h);
                 ++round) {
                h *= 5;
            }
            if (!resolvable(h) || !(std::fabs(h) <= max_distance)) {
                next = outcome::no_room;
                break;
            }
            st.h = h;
            st.phase = searching;
            st.advance(x);
        } else if (evaluations == 2) {
            if (!lower(f, st.fb)) {
                // No decrease: search from the start point the other way.
                st.xn = x;
                st.fn = f;
                st.h = -st.h;
                st.phase = searching;
                st.advance(x);
            } else {
                st.shift(x, f);
                if (st.phase == searching) {
                    st.advance(x);
                } else {
                    next = st.probe(x);
                }
            }
        } else {
            st.xo = st.xn;
            st.fo = st.fn;
            if (lower(f, st.fb)) {
                st.shift(x, f);
                switch (st.phase) {
                case searching:
                    st.grow();
                    st.advance(x);
                    break;
                case at_distance:
                    next = st.probe(x);
                    break;
                case probing:
                    st.xf = st.xo;
                    st.ff = st.fo;
                    st.phase = bracketed;
                    next = st.interpolate(x);
                    break;
                default:  // refining
                    st.update_bracket(x, f);
                    next = st.interpolate(x);
                    break;
                }
            } else {
                switch (st.phase) {
                case refining:
                    st.xn = x;
                    st.fn = f;
                    st.update_bracket(x, f);
                    next = st.interpolate(x);
                    break;
                case probing:
                    next = outcome::at_limit;
                    break;
                default:  // searching or at_distance
                    st.xf = x;
                    st.ff = f;
                    st.phase = bracketed;
                    next = st.interpolate(x);
                    break;
                }
            }
        }

        if (next == outcome::evaluate && evaluations >= max_evaluations) {
            next = outcome::not_converged;
        }
    }

    x = st.xb;
    fx = st.fb;
    constexpr const char* name = "powell_minimizer";
    switch (next) {
    case outcome::no_room:
        return {x, search_end::no_room, name};
    case outcome::at_limit:
        return {x, search_end::at_limit, name};
    case outcome::not_converged:
        return {x, search_end::out_of_evaluations, name};
    default:
        if (std::isnan(st.fb)) return {x, search_end::out_of_evaluations, name};
        return {x, search_end::found, name};
    }
}

}  // namespace wetgas::core
