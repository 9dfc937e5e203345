// The state record: validity, range checks, the frame of every setter and the one
// setter that needs no solver (dry-bulb temperature with humidity ratio).
#include "state/wet_gas.hpp"

#include <cmath>
#include <stdexcept>

namespace hyx {

// Each test is written so that a NaN fails it: a value passes only when it
// lies between the two ends, both included.
void t_range(double T) {
    if (!(T >= state_t_min && T <= state_t_max)) throw failure(reason::t_range, "wet_gas::t_range");
}

void p_range(double p) {
    if (!(p >= state_p_min && p <= state_p_max)) throw failure(reason::p_range, "wet_gas::p_range");
}

void x_range(double xw) {
    if (!(xw >= 0.0 && xw <= 1.0)) throw failure(reason::x_range, "wet_gas::x_range");
}

void rh_range(double rh) {
    if (!(rh >= 0.0 && rh <= state_rh_max)) throw failure(reason::rh_range, "wet_gas::rh_range");
}

void w_range(double W) {
    if (!(W >= 0.0)) throw failure(reason::w_range, "wet_gas::w_range");
}

void wet_gas::check_valid() const {
    if (!valid) throw invalid_state("wet_gas");
}

void wet_gas::fix(setter set, double x, double y, double p) {
    // Nothing range-checks a given enthalpy, entropy, volume or dew point, so
    // a NaN or an infinity there would run the solvers on residuals that are
    // NaN or infinite everywhere, and a search on a residual that never
    // changes passes off its start as the answer; refuse them here.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(p))
        throw failure(reason::not_finite, "wet_gas::finite");
    // -0 and +0 are one input (they are one key of the state cache): a
    // pressure of -0 would give an ideal-gas volume of -inf instead of +inf.
    if (x == 0.0) x = 0.0;
    if (y == 0.0) y = 0.0;
    if (p == 0.0) p = 0.0;
    // The setter works on a record of its own, which replaces this one only
    // once it has completed: a failure leaves this state as it was.
    wet_gas trial;
    (trial.*set)(x, y, p);
    trial.valid = true;
    *this = trial;
}

void wet_gas::at_tdry_xw(double tdry, double xw, double p) {
    t_range(tdry);
    p_range(p);
    x_range(xw);
    t_dry = tdry;
    p_total = p;
    x_water = xw;
}

void wet_gas::at_tdry_w(double tdry, double w, double p) {
    t_dry = tdry;
    t_range(t_dry);
    p_total = p;
    p_range(p_total);
    // Any W >= 0 gives 0 <= xw <= 1; a negative one is refused before its
    // conversion, which can round a very negative W to a valid fraction.
    w_range(w);
    x_water = mole_fraction_of_humidity_ratio(w);
    x_range(x_water);
}

const mixture& wet_gas::gas() const {
    check_valid();
    if (!gas_) gas_.emplace(t_dry, p_total, x_water);
    return *gas_;
}

double wet_gas::tdb() const {
    check_valid();
    return t_dry;
}

double wet_gas::p() const {
    check_valid();
    return p_total;
}

double wet_gas::xw() const {
    check_valid();
    return x_water;
}

double wet_gas::xa() const {
    check_valid();
    return 1.0 - x_water;
}

}  // namespace hyx
