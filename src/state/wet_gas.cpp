// The state value: its range checks, the frame every strategy runs in, and
// the strategies that need no search (a dry bulb with a vapour fraction or a
// water content).
#include "state/wet_gas.hpp"

#include <cmath>

#include "state/strategy.hpp"

namespace wetgas::core {

// Each test is written so that a NaN fails it: a value passes only when it
// lies between the two ends, both included.
void t_range(double T) {
    if (!(T >= state_t_min && T <= state_t_max)) throw failure(WETGAS_REASON_T_RANGE, "TDB");
}

void p_range(double p) {
    if (!(p >= state_p_min && p <= state_p_max)) throw failure(WETGAS_REASON_P_RANGE, "P");
}

void x_range(double xw) {
    if (!(xw >= 0.0 && xw <= 1.0)) throw failure(WETGAS_REASON_X_RANGE, "XW");
}

void rh_range(double rh) {
    if (!(rh >= 0.0 && rh <= state_rh_max)) throw failure(WETGAS_REASON_RH_RANGE, "RH");
}

void w_range(double W) {
    if (!(W >= 0.0)) throw failure(WETGAS_REASON_W_RANGE, "W");
}

void wet_gas::check_valid() const {
    if (!valid) throw failure(WETGAS_REASON_INTERNAL, "no state");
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

wet_gas fix_state(const strategy& how, double x, double y, double p) {
    wet_gas state;
    fix_state(state, how, x, y, p);
    return state;
}

void fix_state(wet_gas& state, const strategy& how, double x, double y, double p) {
    // Nothing range-checks a given enthalpy, entropy, volume or dew point, so
    // a NaN or an infinity there would run the solvers on residuals that are
    // NaN or infinite everywhere, and a search on a residual that never
    // changes passes off its start as the answer; refuse them here.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(p))
        throw failure(WETGAS_REASON_NOT_FINITE, "inputs");
    // -0 and +0 are one input (they are one key of the state cache): a
    // pressure of -0 would give an ideal-gas volume of -inf instead of +inf.
    if (x == 0.0) x = 0.0;
    if (y == 0.0) y = 0.0;
    if (p == 0.0) p = 0.0;
    // The pressure, which every strategy takes, is checked here once, before
    // the strategy checks its own inputs.
    p_range(p);
    state.replace(how.solve(how, x, y, p));
}

namespace solve {

state_values dry_bulb_vapour_fraction(const strategy&, double T, double xw, double p) {
    t_range(T);
    x_range(xw);
    return {T, p, xw};
}

state_values dry_bulb_content(const strategy& how, double T, double q, double p) {
    t_range(T);
    const double xw = how.content->vapour_fraction(q, p);
    x_range(xw);
    return {T, p, xw};
}

}  // namespace solve

double humidity_ratio_vapour_fraction(double W, double) {
    // Any W >= 0 gives 0 <= xw <= 1; a negative one is refused before its
    // conversion, which can round a very negative W to a valid fraction.
    w_range(W);
    return mole_fraction_of_humidity_ratio(W);
}

}  // namespace wetgas::core
