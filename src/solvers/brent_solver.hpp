// Bracketing root finder (Brent 1973: bisection safeguarding the secant and
// inverse quadratic interpolation) and a geometric bracket search.
#pragma once

#include <cstdint>

#include "solvers/failure.hpp"
#include "solvers/search_result.hpp"
#include "solvers/univariate_function.hpp"

namespace wetgas::core {

// A root in [x1, x2], found, or no_sign_change (f(x1) and f(x2) of one sign,
// or one of them NaN), or out_of_evaluations.
class univariate_solver {
public:
    // Root in [x1, x2] when f(x1) = f1 and f(x2) = f2 are already known.
    virtual search_result solve(double x1, double x2, double f1, double f2) = 0;
    // Root in [x1, x2]; evaluates the function at both ends first.
    virtual search_result solve(double x1, double x2) = 0;

protected:
    ~univariate_solver() = default;
};

class brent_solver : public univariate_solver {
public:
    // The solver keeps the address of f, which must outlive every solve.
    brent_solver(const univariate_function<double, double>& f, double ftol, double xtol);

    // An end within ftol is the root before anything else is looked at.
    // Out of evaluations, x is the last iterate, as `root` is; without a
    // sign change x is NaN and the results below are left as they were.
    search_result solve(double x1, double x2, double f1, double f2) override;
    search_result solve(double x1, double x2) override;

    const univariate_function<double, double>* function;
    double ftol;     // |f| <= ftol accepts a point as the root
    double xtol;     // relative argument tolerance, scale max(|b|, 0.1)
    double fx = 0;     // result: f at the returned root
    double error = 0;  // result: |c - b| of the final interval (0 for an accepted end)
    double root = 0;   // result: the returned root
    double tol = 0;    // result: argument tolerance of the last iteration
    std::uint64_t max_evaluations = 100;
    std::uint64_t evaluations = 0;
    bool done = false;
};

// Widens [x1, x2] geometrically (by `factor` times the width, always moving
// the end with the larger |f|) until f changes sign strictly; at most 100
// widenings. Returns true on a sign change. Throws failure(internal, "bracket")
// when x1 == x2, an interval that no widening can open: a fault of the caller.
bool bracket(const univariate_function<double, double>& f, double& x1, double& x2,
             double factor);

}  // namespace wetgas::core
