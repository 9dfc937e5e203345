// One-dimensional minimizer: a downhill search with growing steps inside an
// allowed distance from the start, then safeguarded parabolic refinement
// (after Powell's bracketing and interpolation scheme).
#pragma once

#include <cstdint>

#include "solvers/search_result.hpp"
#include "solvers/univariate_function.hpp"

namespace wetgas::core {

class powell_minimizer {
public:
    // Minimum of *function within max_distance of x0, starting with the signed
    // step `step`; or no_room (inconsistent settings), at_limit (minimum at
    // or beyond the allowed distance, x at that distance) or
    // out_of_evaluations (evaluation limit, no double left in the bracket,
    // or no value but NaN; x the best point).
    search_result minimize(double x0, double step, double max_distance);

    const univariate_function<double, double>* function = nullptr;
    double xtol = 0;  // absolute argument tolerance; negative is stored back as 0
    double x = 0;     // point being evaluated; the best point on exit
    double fx = 0;    // function value at x on exit
    std::uint64_t max_evaluations = 0;
    std::uint64_t evaluations = 0;
};

}  // namespace wetgas::core
