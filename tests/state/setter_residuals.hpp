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
        hw = hyx::condensed_enthalpy(twb);  // ice below 273.16 K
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

// The adiabatic-saturation imbalance h + (Ws* - W) hc* - hs* of the mixture
// (T, p, xw) at a trial wet bulb t_star, kJ per kg dry air, with the
// condensed water of t_star (ice below 273.16 K).
inline double wet_bulb_imbalance(double T, double p, double xw, double t_star) {
    double ws = 0, xws = 0, xas = 0;
    hyx::virial(t_star, p).saturation(&ws, &xws, &xas);
    hyx::virial saturated(t_star, p);
    saturated.xw = xws;
    saturated.xa = 1.0 - xws;
    hyx::virial state(T, p);
    state.xw = xw;
    state.xa = 1.0 - xw;
    const double W = xw * 0.6219779385109357 / (1.0 - xw);
    return hyx::mixture_enthalpy(state) + (ws - W) * hyx::condensed_enthalpy(t_star) -
           hyx::mixture_enthalpy(saturated);
}

}  // namespace hyx_test
