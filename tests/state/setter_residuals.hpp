// The residuals of the fixed-dry-bulb setters rebuilt from the formulations,
// for tests that run the setters' own searches on them.
#pragma once

#include "formulations/caloric.hpp"
#include "formulations/condensed_water.hpp"
#include "formulations/virial.hpp"
#include "solvers/univariate_function.hpp"

namespace hyx_test {

// The enthalpy of humid air at the vapour fraction x, relative to h.
struct enthalpy_residual : hyx::univariate_function<double, double> {
    double T = 0, p = 0, h = 0;
    double operator()(const double& x) const override {
        hyx::virial r(T, p);
        r.xw = x;
        r.xa = 1.0 - x;
        return (h - hyx::mixture_enthalpy(r)) / h;
    }
};

// The wet-bulb residual: 1 - (h - W hw)/balance at the dry bulb, with the
// balance and hw of a wet bulb twb.
struct wet_bulb_residual : hyx::univariate_function<double, double> {
    double T = 0, p = 0, balance = 0, hw = 0;
    wet_bulb_residual(double T_, double twb, double p_) : T(T_), p(p_) {
        double ws = 0, xws = 0, xas = 0;
        hyx::virial(twb, p).saturation(&ws, &xws, &xas);
        hw = twb < 273.15 ? hyx::ice_enthalpy(twb) : hyx::liquid_enthalpy(twb);
        hyx::virial s(twb, p);
        s.xw = xws;
        s.xa = 1.0 - xws;
        balance = hyx::mixture_enthalpy(s) - hw * ws;
    }
    double operator()(const double& x) const override {
        hyx::virial r(T, p);
        r.xw = x;
        r.xa = 1.0 - x;
        const double W = x * 0.6219779385109357 / (1.0 - x);
        return 1.0 - (hyx::mixture_enthalpy(r) - W * hw) / balance;
    }
};

}  // namespace hyx_test
