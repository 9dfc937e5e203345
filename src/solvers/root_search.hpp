// Root of a function that increases through its root, by Newton and secant
// steps safeguarded by bisection on the bracket that the signs of the values
// found so far form. The first step takes a slope the caller estimates; each
// later one the secant through the last two values. Fast where the function
// is smooth and the start close (three to five evaluations to full
// precision), and never worse than bisection on the bracket.
#pragma once

#include <cstdint>

#include "solvers/search_result.hpp"
#include "solvers/univariate_function.hpp"

namespace wetgas::core {

class root_search {
public:
    // The search keeps the address of f, which must outlive every solve. f
    // must be negative below its root and positive above it on [lo, hi]; an
    // infinite value counts by its sign (a point beyond a pole, say), NaN as
    // positive.
    explicit root_search(const univariate_function<double, double>& f) : function(&f) {}

    // Searches [lo, hi] from x0 with the slope estimate slope0 (> 0) at x0.
    // Finds the root, or ends with no_sign_change when f does not change
    // sign on [lo, hi]: `side` is then -1 when f(lo) > 0 (the root lies
    // below lo) and +1 when f(hi) < 0, and x is that end. The ends are
    // evaluated only when a step reaches them. Ends when a Newton or secant
    // step that follows another one is at most `step_tolerance` (the root
    // is the point it reaches), when the bracket is no wider than
    // `bracket_tolerance`, or on an exact zero; out_of_evaluations (x the
    // point last evaluated, or the start when max_evaluations is 0) when it
    // would take more than max_evaluations.
    search_result solve(double lo, double hi, double x0, double slope0);

    const univariate_function<double, double>* function;
    double step_tolerance = 0;     // absolute, in the unit of x
    double bracket_tolerance = 0;  // absolute; 0 leaves the bracket to close to adjacent doubles
    std::uint64_t max_evaluations = 100;
    std::uint64_t evaluations = 0;
    int side = 0;
};

}  // namespace wetgas::core
