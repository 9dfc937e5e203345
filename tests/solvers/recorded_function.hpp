// A function of one argument for the solver tests that records every point
// it is evaluated at, so a test can check the exact sequence of evaluations.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "solvers/univariate_function.hpp"

namespace hyx_test {

struct recorded final : wetgas::core::univariate_function<double, double> {
    explicit recorded(std::function<double(double)> f) : f(std::move(f)) {}
    double operator()(const double& x) const override {
        points.push_back(x);
        return f(x);
    }
    std::function<double(double)> f;
    mutable std::vector<double> points;
};

}  // namespace hyx_test
