// One-dimensional minimizer: a downhill search with growing steps inside an
// allowed distance from the start, then safeguarded parabolic refinement
// (after Powell's bracketing and interpolation scheme).
#pragma once

#include <cstdint>

#include "solvers/failure.hpp"
#include "solvers/univariate_function.hpp"

namespace wetgas::core {

class powell_minimizer {
public:
    // Minimum of *function within max_distance of x0, starting with the signed
    // step `step`. Throws a failure: search_without_room (inconsistent
    // settings, status 2), search_limit (minimum at or beyond the allowed
    // distance, status 1, x at that distance) or not_converged
    // (evaluation limit or no room left, status 1, x the best point), each
    // with "powell_minimizer".
    double minimize(double x0, double step, double max_distance);

    const univariate_function<double, double>* function = nullptr;
    double xtol = 0;  // absolute argument tolerance; negative is stored back as 0
    double x = 0;     // point being evaluated; the best point on exit
    double fx = 0;    // function value at x on exit
    std::uint64_t max_evaluations = 0;
    std::uint64_t evaluations = 0;
    std::int32_t status = 0;  // 0 before the first call, 1 running/after, 2 after domain error
};

}  // namespace wetgas::core
