// The last steps of the searches in the vapour fraction at a fixed dry bulb:
// a root that a bracketing search has found to its own tolerance (1e-10 of
// the target, or 1e-11 in xw, a hundred thousandth of a small humidity
// ratio) closed to a few ulps of xw, as the dew point is in T.
#pragma once

#include "formulations/caloric.hpp"

namespace wetgas::core {

// A mixture property at fixed T and p as a function of the vapour fraction,
// what depends on T and p alone (the virial coefficients at T) formed once.
struct at_fixed_dry_bulb {
    at_fixed_dry_bulb(double T, double p, mixture_property f) : base(T, p), property(f) {
        base.coefficients();
    }
    mutable mixture base;  // the latest trial fraction's
    mixture_property property;

    double operator()(double x) const {
        base.set_vapour_fraction(x);
        return property(base);
    }
};

// The vapour fraction at which property(T, p, xw), which rises or falls with
// xw there, takes its target, given a root x that lies within `width` of
// it, where the mixture has its gas volume. A Newton step from x on the
// property less its target (its slope over a quarter of width), then secant
// steps, bracketed in [x - width, x + width] (clipped to [0, x_max]), until
// a step that follows another is below 1e-9 of x + width: the convergence is
// superlinear by then, and the point reached lies a few ulps from the root,
// or within the rounding of the property where that is wider (the steps
// then bisect the bracket). x itself is kept when the interval holds no sign
// change (a target below dry air's value by rounding, a jump of the
// residual) or the property has no slope there.
double closed_vapour_fraction(mixture_property property, double T, double p,
                              double target, double x, double width, double x_max);

}  // namespace wetgas::core
