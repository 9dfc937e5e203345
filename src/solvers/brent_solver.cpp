// Brent's bracketing root finder and the geometric bracket search.
//
// The order of the tests is part of the behaviour: the evaluation count is
// checked before the convergence tests of the next pass, so the value of the
// last permitted evaluation is stored but never accepted, and the argument
// tolerance has no machine-epsilon term.
#include "solvers/brent_solver.hpp"

#include <cmath>
#include <limits>

namespace wetgas::core {

namespace {

constexpr const char* name = "brent_solver";

}  // namespace

brent_solver::brent_solver(const univariate_function<double, double>& f, double ftol_,
                           double xtol_)
    : function(&f), ftol(ftol_), xtol(xtol_) {}

search_result brent_solver::solve(double x1, double x2) {
    evaluations = 1;
    const double f1 = (*function)(x1);
    if (std::fabs(f1) <= ftol) {
        root = x1;
        fx = f1;
        error = 0;
        done = true;
        return {x1, search_end::found, name};
    }
    evaluations = 2;
    const double f2 = (*function)(x2);
    if (std::fabs(f2) <= ftol) {
        root = x2;
        fx = f2;
        error = 0;
        done = true;
        return {x2, search_end::found, name};
    }
    return solve(x1, x2, f1, f2);
}

search_result brent_solver::solve(double a, double b, double fa, double fb) {
    if (std::fabs(fa) <= ftol) {
        root = a;
        fx = fa;
        error = 0;
        done = true;
        return {a, search_end::found, name};
    }
    if (std::fabs(fb) <= ftol) {
        root = b;
        fx = fb;
        error = 0;
        done = true;
        return {b, search_end::found, name};
    }
    // Written so that a NaN end value also fails: it brackets nothing, and
    // bisecting towards it would report the last midpoint as a root.
    if (!(fa * fb <= 0))
        return {std::numeric_limits<double>::quiet_NaN(), search_end::no_sign_change, name};

    // b is the best estimate, c the contrapoint (f(b) and f(c) of opposite
    // sign), a the previous iterate; d is the last step and e the one before.
    double c = a;
    double fc = fa;
    double d = b - a;
    double e = d;

    // Each pass makes one evaluation, and the count grows by one per pass,
    // so the loop ends after at most max_evaluations passes.
    while (evaluations <= max_evaluations) {
        if (std::fabs(fb) > std::fabs(fc)) {
            // Strictly larger only: at equal magnitudes b keeps its role.
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double scale = std::fabs(b) >= 0.1 ? std::fabs(b) : 0.1;
        tol = xtol * scale;
        const double m = 0.5 * (c - b);
        if (std::fabs(fb) <= ftol || std::fabs(c - b) <= tol) break;

        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p;
            double q;
            if (a == c) {
                // Two distinct points: secant step.
                p = (c - b) * s;
                q = 1 - s;
            } else {
                // Inverse quadratic interpolation through a, b and c.
                const double q0 = fa / fc;
                const double r = fb / fc;
                p = s * ((c - b) * q0 * (q0 - r) - (b - a) * (r - 1));
                q = (q0 - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            if (2 * p < 3 * m * q && 2 * p < std::fabs(q * e)) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }

        a = b;
        fa = fb;
        if (std::fabs(d) > tol / 2) {
            b = b + d;
        } else {
            b = b + std::copysign(tol / 2, m);
        }
        fb = (*function)(b);
        ++evaluations;
        if (fb * fc > 0) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
    }

    root = b;
    fx = fb;
    error = std::fabs(c - b);
    done = true;
    if (evaluations > max_evaluations) return {b, search_end::out_of_evaluations, name};
    return {b, search_end::found, name};
}

bool bracket(const univariate_function<double, double>& f, double& x1, double& x2,
             double factor) {
    if (x1 == x2) throw failure(WETGAS_REASON_INTERNAL, "bracket");
    double f1 = f(x1);
    double f2 = f(x2);
    for (int round = 0; round < 100; ++round) {
        if (f1 * f2 < 0) return true;
        // Move the end nearer to a sign change by magnitude; at equal
        // magnitudes the second end moves.
        if (std::fabs(f1) < std::fabs(f2)) {
            x1 = x1 + factor * (x1 - x2);
            f1 = f(x1);
        } else {
            x2 = x2 + factor * (x2 - x1);
            f2 = f(x2);
        }
    }
    return false;
}

}  // namespace wetgas::core
