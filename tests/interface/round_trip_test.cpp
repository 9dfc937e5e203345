// Round trip through every input pair: a grid of states across
// temperature, pressure and humidity is fixed from dry-bulb temperature and
// humidity ratio, its characteristic quantities are read, and the state is
// fixed again from every pair of them through wetgas_eval. Each pair must
// give back T, p and xw to within what its solver guarantees.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "wetgas.h"

namespace {

// Dry-bulb temperatures, degC: every 10 K from the frost-point region to
// well above the boiling point at the lower pressures, with the triple-point
// region (-5, 0.5 degC) and the ends of the grid.
std::vector<double> temperatures_c() {
    std::vector<double> t = {-5.0, 0.5, 5.0};
    for (double c = -60.0; c <= 200.0; c += 10.0) t.push_back(c);
    return t;
}

// Fractions of the saturation humidity ratio below the boiling point; above
// it (Ws < 0: the saturation pressure exceeds p) any W exists and these
// humidity ratios are used instead.
const double saturation_fractions[] = {0.0, 0.001, 0.1, 0.5, 0.9, 0.98, 1.0};
const double superheated_w[] = {0.0, 0.01, 0.1, 1.0, 10.0};

// The quantities of a state, SI units (degC, bar, kJ/kg, kJ/(kg K), m3/kg).
struct quantities {
    double t, p, xw, twb, rh, w, h, s, v, tdew, pw, ah, rhw;
};

struct pair_inputs {
    int pair;
    double a, b;
};

std::vector<pair_inputs> inputs_of(const quantities& q) {
    return {
        {WETGAS_PAIR_TDB_TWB, q.t, q.twb}, {WETGAS_PAIR_TDB_RH, q.t, q.rh},
        {WETGAS_PAIR_TDB_W, q.t, q.w},     {WETGAS_PAIR_TDB_H, q.t, q.h},
        {WETGAS_PAIR_TDB_S, q.t, q.s},     {WETGAS_PAIR_TDB_V, q.t, q.v},
        {WETGAS_PAIR_TDB_TDEW, q.t, q.tdew}, {WETGAS_PAIR_W_TWB, q.w, q.twb},
        {WETGAS_PAIR_W_TDB, q.w, q.t},     {WETGAS_PAIR_W_RH, q.w, q.rh},
        {WETGAS_PAIR_W_H, q.w, q.h},       {WETGAS_PAIR_W_S, q.w, q.s},
        {WETGAS_PAIR_W_V, q.w, q.v},       {WETGAS_PAIR_RH_TWB, q.rh, q.twb},
        {WETGAS_PAIR_RH_TDB, q.rh, q.t},   {WETGAS_PAIR_RH_W, q.rh, q.w},
        {WETGAS_PAIR_RH_H, q.rh, q.h},     {WETGAS_PAIR_RH_S, q.rh, q.s},
        {WETGAS_PAIR_RH_V, q.rh, q.v},     {WETGAS_PAIR_TWB_TDEW, q.twb, q.tdew},
        {WETGAS_PAIR_TWB_H, q.twb, q.h},   {WETGAS_PAIR_TWB_V, q.twb, q.v},   {WETGAS_PAIR_TDEW_RH, q.tdew, q.rh},
        {WETGAS_PAIR_TDEW_H, q.tdew, q.h}, {WETGAS_PAIR_TDEW_S, q.tdew, q.s},
        {WETGAS_PAIR_TDEW_V, q.tdew, q.v}, {WETGAS_PAIR_H_V, q.h, q.v},       {WETGAS_PAIR_S_V, q.s, q.v},
        {WETGAS_PAIR_PW_TDB, q.pw, q.t},   {WETGAS_PAIR_PW_TWB, q.pw, q.twb},
        {WETGAS_PAIR_PW_RH, q.pw, q.rh},   {WETGAS_PAIR_PW_H, q.pw, q.h},
        {WETGAS_PAIR_PW_S, q.pw, q.s},     {WETGAS_PAIR_PW_V, q.pw, q.v},
        {WETGAS_PAIR_PW_AH, q.pw, q.ah},   {WETGAS_PAIR_AH_TDB, q.ah, q.t},
        {WETGAS_PAIR_AH_W, q.ah, q.w},     {WETGAS_PAIR_AH_TDEW, q.ah, q.tdew},
        {WETGAS_PAIR_AH_RH, q.ah, q.rh},   {WETGAS_PAIR_AH_TWB, q.ah, q.twb},
        {WETGAS_PAIR_AH_H, q.ah, q.h},     {WETGAS_PAIR_AH_S, q.ah, q.s},
        {WETGAS_PAIR_AH_V, q.ah, q.v},     {WETGAS_PAIR_RHW_TDB, q.rhw, q.t},
        {WETGAS_PAIR_RHW_TDEW, q.rhw, q.tdew}, {WETGAS_PAIR_RHW_W, q.rhw, q.w},
        {WETGAS_PAIR_RHW_PW, q.rhw, q.pw},     {WETGAS_PAIR_RHW_TWB, q.rhw, q.twb},
        {WETGAS_PAIR_RHW_H, q.rhw, q.h},       {WETGAS_PAIR_RHW_S, q.rhw, q.s},
        {WETGAS_PAIR_RHW_V, q.rhw, q.v},       {WETGAS_PAIR_RHW_AH, q.rhw, q.ah},
        {WETGAS_PAIR_H_S, q.h, q.s},           {WETGAS_PAIR_TWB_S, q.twb, q.s},
        {WETGAS_PAIR_RH_RHW, q.rh, q.rhw},
    };
}

// The pairs that take the relative humidity over liquid water, defined from
// -40 degC up.
bool rhw_pair(int pair) {
    switch (pair) {
        case WETGAS_PAIR_RHW_TDB: case WETGAS_PAIR_RHW_TDEW: case WETGAS_PAIR_RHW_W:
        case WETGAS_PAIR_RHW_PW: case WETGAS_PAIR_RHW_TWB: case WETGAS_PAIR_RHW_H:
        case WETGAS_PAIR_RHW_S: case WETGAS_PAIR_RHW_V: case WETGAS_PAIR_RHW_AH:
        case WETGAS_PAIR_RH_RHW: return true;
        default: return false;
    }
}

int eval(int pair, double a, double b, double p, int prop, double* out) {
    return wetgas_eval(pair, a, b, p, prop, WETGAS_SI, out);
}

// Tolerances of the state found again.
// T: the minimizing setters stop at an argument tolerance of 1e-8 K; 1e-6 K
// leaves a margin of a hundred for the flatness of a squared residual.
constexpr double t_tol = 1e-6;
// xw: the mole-fraction solvers stop at 1e-8 * max(xw, 0.1), 1e-9 below 0.1;
// where xw follows from rh*xws(T), a T error of 1e-6 K moves it by at most
// 1e-7 relative (dln xws/dT < 0.1 /K).
double xw_tol(double xw) { return 2e-9 + 1e-7 * xw; }
// p comes back through the same division and multiplication by 1e-5.
constexpr double p_rel_tol = 1e-15;
// A wet-bulb input is itself a minimum found to 1e-8 K, and the setters
// that take it pass that on multiplied by dT/dTwb (or dxw/dTwb), which
// reaches several hundred for nearly pure vapour: these pairs add twice
// 1e-8 K times the slope, measured on the pair itself.
constexpr double twb_tol = 2e-8;
constexpr double twb_probe = 1e-4;  // K, step of the slope
// The pairs from 19 on solve roots only, each converged to 3e-13 K or 1e-16
// in xw, and are given a wet bulb or a dew point exact to a few ulps: they
// give the state back to 1e-9 K and 1e-9 of xw.
bool exact_pair(int pair) { return pair >= WETGAS_PAIR_TWB_TDEW; }
constexpr double exact_t_tol = 1e-9;
// Dry air comes back with xw below 1e-13, the rounding of the balances in
// kJ/kg divided by the slopes that turn them into a vapour fraction.
double exact_xw_tol(double xw) { return 1e-9 * xw + 1e-13; }

// Which input of a pair is a wet bulb or a dew point: 0 for a, 1 for b, -1
// for neither.
int wet_bulb_input(int pair) {
    switch (pair) {
        case WETGAS_PAIR_TDB_TWB: case WETGAS_PAIR_W_TWB: case WETGAS_PAIR_RH_TWB: return 1;
        case WETGAS_PAIR_TWB_TDEW: case WETGAS_PAIR_TWB_H: case WETGAS_PAIR_TWB_V: return 0;
        case WETGAS_PAIR_PW_TWB: return 1;
        case WETGAS_PAIR_AH_TWB: case WETGAS_PAIR_RHW_TWB: return 1;
        case WETGAS_PAIR_TWB_S: return 0;
        default: return -1;
    }
}
int dew_point_input(int pair) {
    switch (pair) {
        case WETGAS_PAIR_TWB_TDEW: return 1;
        case WETGAS_PAIR_TDEW_RH: case WETGAS_PAIR_TDEW_H: case WETGAS_PAIR_TDEW_S:
        case WETGAS_PAIR_TDEW_V: return 0;
        case WETGAS_PAIR_AH_TDEW: case WETGAS_PAIR_RHW_TDEW: return 1;
        default: return -1;
    }
}

// Why a pair may fail for a state that exists.
enum class accepted { no, undetermined, input_beyond_limit };

// Saturation is over ice below 273.16 K and over liquid water above. At high
// pressure the enhancement factor over ice is the larger (the ice's molar
// volume is), so xws drops as T crosses 273.16 K and the relative humidity
// of a fixed W rises again before it falls: just above 273.16 K a second
// state has the same W and rh as one just below. The pairs whose residual
// is a relative humidity or a wet bulb can give either. Such a result is
// accepted when the state found has the given values itself.
bool near_triple_point(double t_c) { return std::fabs(t_c - 0.01) < 0.25; }

bool second_state_with_same_inputs(int pair, double a, double b, double p, double t_found) {
    int prop_a = -1, prop_b = -1;
    switch (pair) {
        case WETGAS_PAIR_W_RH: prop_a = WETGAS_PROP_W; prop_b = WETGAS_PROP_RH; break;
        case WETGAS_PAIR_RH_W: prop_a = WETGAS_PROP_RH; prop_b = WETGAS_PROP_W; break;
        case WETGAS_PAIR_RH_TWB: prop_a = WETGAS_PROP_RH; prop_b = WETGAS_PROP_TWB; break;
        case WETGAS_PAIR_TDEW_RH: prop_a = WETGAS_PROP_TDEW; prop_b = WETGAS_PROP_RH; break;
        default: return false;
    }
    if (!near_triple_point(t_found)) return false;
    double a2 = 0, b2 = 0;
    if (wetgas_eval(pair, a, b, p, prop_a, WETGAS_SI, &a2) != WETGAS_OK ||
        wetgas_eval(pair, a, b, p, prop_b, WETGAS_SI, &b2) != WETGAS_OK)
        return false;
    // rh and W to 1e-9 relative; a wet bulb or a dew point to 1e-6 K.
    const auto same = [](double x, double y, int prop) {
        return std::fabs(x - y) <= (prop == WETGAS_PROP_TWB || prop == WETGAS_PROP_TDEW
                                        ? 1e-6
                                        : 1e-9 * std::fabs(y));
    };
    return same(a2, a, prop_a) && same(b2, b, prop_b);
}

// - a state whose frost point lies below 173.15 K (dry air among them) has
//   no dew point in the range: TDEW is result 4 and the pair is not tried;
// - dry air (W = 0) has rh = 0 at every temperature, so W with rh fixes no
//   temperature (result 4);
// - a saturated state can report rh a rounding error above 1 (xws is formed
//   as 1 - xas, so it carries an absolute error of about 1e-16 and rh a
//   relative one of 1e-16/xw), or a wet bulb a few times the minimizer's
//   1e-8 K above its dry bulb; the dry-bulb setters reject such an input as
//   out of range (result 4), as they must.
accepted accepted_failure(int pair, int rc, const quantities& q) {
    if (rc != WETGAS_OUT_OF_RANGE) return accepted::no;
    // Dry air: its RH and AH are 0 at every temperature, and so is its
    // vapour pressure; any two of W, PW, TDEW, RH and AH fix no temperature.
    if (q.xw == 0.0) {
        switch (pair) {
            case WETGAS_PAIR_W_RH: case WETGAS_PAIR_RH_W: case WETGAS_PAIR_PW_RH:
            case WETGAS_PAIR_PW_AH: case WETGAS_PAIR_AH_W: case WETGAS_PAIR_AH_RH:
            case WETGAS_PAIR_RHW_W: case WETGAS_PAIR_RHW_PW: case WETGAS_PAIR_RHW_AH:
            case WETGAS_PAIR_RH_RHW:
                return accepted::undetermined;
            default: break;
        }
    }
    // RH and RHW are one quantity from 0.01 degC up: equal, they fix no state.
    if (pair == WETGAS_PAIR_RH_RHW && q.rh == q.rhw) return accepted::undetermined;
    if ((pair == WETGAS_PAIR_TDB_RH || pair == WETGAS_PAIR_RH_TDB) && q.rh > 1.0 &&
        (q.rh - 1.0) * q.xw < 1e-15)
        return accepted::input_beyond_limit;
    if (rhw_pair(pair) && q.rhw > 1.0 &&
        (q.rhw - 1.0) * q.xw < 1e-15)
        return accepted::input_beyond_limit;
    if (pair == WETGAS_PAIR_TDB_TWB && q.twb > q.t && q.twb < q.t + 1e-7)
        return accepted::input_beyond_limit;
    return accepted::no;
}

// Pairs whose state moves much more than their inputs' rounding: (twb, h),
// where W is the enthalpy's distance from saturation divided by the enthalpy
// of the condensed water at the wet bulb, which vanishes near 0 degC, and
// which for nearly pure vapour turns a relative error of 1e-12 in W into
// 1e-9 K; (twb, tdew) for nearly pure vapour, whose wet bulb and dew point
// lie within 1e-4 K of each other, so that T follows from their difference
// (at 120 degC and 2 bar, xw 0.987, 6e5 K per unit relative change of an
// input: a few units in the last place of either are 1e-9 K); and the pairs that search the dry bulb at fixed water content for
// an absolute humidity, which divides by the gas volume: flat to rounding
// over a few 1e-8 K next to saturation (measured: 3.8e-8 K for (AH, TDEW)
// at 0 degC, 10 bar, saturated). The pairs with a relative humidity at fixed
// water content come back to 1e-9 K on this grid, and are held to it.
int flat_input(int pair) {
    switch (pair) {
        case WETGAS_PAIR_PW_AH: case WETGAS_PAIR_AH_W: case WETGAS_PAIR_AH_TDEW:
        case WETGAS_PAIR_AH_RH: return WETGAS_PROP_AH;
        default: return -1;
    }
}

// Pairs that give the lower dry bulb of two states with their inputs: the
// entropy rises from dry air along an isenthalp and a wet-bulb line, and may
// peak and fall again before saturation (over ice, and near 0 degC at high
// pressure).
bool lower_of_two_states(int pair) { return pair == WETGAS_PAIR_H_S || pair == WETGAS_PAIR_TWB_S; }

// Where the entropy is flat along the family of such a pair, near its
// maximum, its rounding (some 1e-15 kJ/(kg K)) moves the state by much more
// than the solver's tolerances: (HM, SM) at RH 0.98 and above from -5 to
// 20 degC (measured: 6.6e-8 K at 0.1 bar, 0.5 degC, saturated), (TWB, SM)
// with a wet bulb from 0.01 to 5 degC at RH 0.9 and above from 10 bar up, and
// for nearly pure vapour (W of 10 and more: 4.2e-9 K at 120 degC, 2 bar).
// These states come back to 1e-7 K and 1e-7 of their vapour fraction
// (measured: 5.6e-9 of it at 0.5 degC, 50 bar, RH 0.98).
bool entropy_flat(int pair, const quantities& q) {
    if (pair == WETGAS_PAIR_H_S) return q.rh >= 0.98 && q.t >= -5.0 && q.t <= 20.0;
    if (pair == WETGAS_PAIR_TWB_S)
        return q.w >= 10.0 || (q.rh >= 0.9 && q.p >= 10.0 && q.twb >= 0.01 && q.twb <= 5.0);
    return false;
}
constexpr double entropy_flat_tol = 1e-7;

// Such a pair's state has its given inputs to 1e-9 (relative, 1e-9 K for a
// temperature).
bool inputs_given_back(const pair_inputs& in, double p) {
    int a = -1, b = -1;
    if (wetgas_pair_inputs(in.pair, &a, &b) != WETGAS_OK) return false;
    for (const auto& [prop, given] : {std::make_pair(a, in.a), std::make_pair(b, in.b)}) {
        double got = 0;
        if (eval(in.pair, in.a, in.b, p, prop, &got) != WETGAS_OK) return false;
        const bool temperature = prop == WETGAS_PROP_TDB || prop == WETGAS_PROP_TDEW ||
                                 prop == WETGAS_PROP_TWB;
        if (std::fabs(got - given) > 1e-9 * (temperature ? 1.0 : std::fabs(given))) return false;
    }
    return true;
}

// The change of T (K) and xw per unit relative change of each input, summed:
// a pair is given back to 1e-13 of these beyond the exact tolerances.
std::pair<double, double> conditioning(const pair_inputs& in, double p, double t, double xw) {
    constexpr double step = 1e-7;
    double kt = 0, kx = 0;
    for (int which = 0; which < 2; ++which) {
        const double a = which == 0 ? in.a * (1 + step) + step * 1e-3 : in.a;
        const double b = which == 1 ? in.b * (1 + step) + step * 1e-3 : in.b;
        double t3 = 0, xw3 = 0;
        if (eval(in.pair, a, b, p, WETGAS_PROP_TDB, &t3) != WETGAS_OK ||
            eval(in.pair, a, b, p, WETGAS_PROP_XW, &xw3) != WETGAS_OK)
            continue;
        kt += std::fabs(t3 - t) / step;
        kx += std::fabs(xw3 - xw) / step;
    }
    return {kt, kx};
}

// The most grid states each accepted class may hold at each pressure, so that
// a change pushing states into a class fails. The classes the grid and the
// ranges alone decide (no dew point in the range, below -40 degC for RHW,
// dry air undetermined) are held to their counts; those of rounding and
// conditioning (an input a rounding error beyond its limit, second states
// with the same inputs, ill-conditioned) to the counts measured on this grid
// plus a quarter, at least 2 (measured after the searches at fixed dry bulb
// and fixed water content were made to converge in the vapour fraction).
struct class_bounds {
    double p;  // bar
    int without_dew_point, without_rhw, undetermined, beyond, second_states, ill;
};
constexpr class_bounds bounds[] = {
    {0.1, 248, 137, 392, 2, 37, 12},     {0.5, 248, 137, 400, 2, 34, 2},
    {0.7, 248, 137, 400, 2, 30, 3},      {1.01325, 248, 137, 402, 2, 29, 3},
    {2.0, 248, 137, 408, 2, 29, 7},      {5.0, 248, 137, 414, 2, 24, 2},
    {10.0, 248, 137, 418, 2, 23, 3},     {20.0, 248, 137, 424, 2, 27, 2},
    {35.0, 248, 137, 424, 2, 23, 2},     {50.0, 248, 137, 424, 2, 22, 2},
};

class RoundTrip : public ::testing::TestWithParam<double> {};

TEST_P(RoundTrip, EveryPairGivesTheStateBack) {
    const double p = GetParam();  // bar
    int states = 0, states_all_pairs = 0, without_dew_point = 0, without_rhw = 0, undetermined = 0,
        beyond = 0;
    int second_states = 0, ill = 0;
    double worst_t = 0, worst_xw = 0;
    std::ostringstream faults;
    for (const double t : temperatures_c()) {
        double ws = 0, ws_lowest = 0;
        ASSERT_EQ(eval(WETGAS_PAIR_TDB_W, t, 0.0, p, WETGAS_PROP_WS, &ws), WETGAS_OK);
        // Saturation at the lower end of the range: less vapour has its
        // frost point below it.
        ASSERT_EQ(eval(WETGAS_PAIR_TDB_W, -99.99999999999997, 0.0, p, WETGAS_PROP_WS, &ws_lowest),
                  WETGAS_OK);
        std::vector<double> ws_grid;
        if (ws > 0)
            for (const double f : saturation_fractions) ws_grid.push_back(f * ws);
        else
            ws_grid.assign(std::begin(superheated_w), std::end(superheated_w));
        for (const double w_given : ws_grid) {
            quantities q{};
            const struct {
                int prop;
                double* out;
            } reads[] = {
                {WETGAS_PROP_TDB, &q.t},  {WETGAS_PROP_P, &q.p},   {WETGAS_PROP_XW, &q.xw},
                {WETGAS_PROP_TWB, &q.twb}, {WETGAS_PROP_RH, &q.rh}, {WETGAS_PROP_W, &q.w},
                {WETGAS_PROP_HM, &q.h},   {WETGAS_PROP_SM, &q.s},  {WETGAS_PROP_VM, &q.v},
                {WETGAS_PROP_TDEW, &q.tdew}, {WETGAS_PROP_PW, &q.pw},  {WETGAS_PROP_AH, &q.ah},
            };
            // The relative humidity over liquid water from -40 degC up:
            // below, no water is taken as liquid and its pairs are not tried.
            const bool has_rhw =
                eval(WETGAS_PAIR_TDB_W, t, w_given, p, WETGAS_PROP_RHW, &q.rhw) == WETGAS_OK;
            if (!has_rhw && t >= -40.0)
                faults << "  state t=" << t << " p=" << p << " W=" << w_given << ": no RHW\n";
            bool readable = true;
            bool no_dew_point = false;
            for (const auto& r : reads) {
                const int rc = eval(WETGAS_PAIR_TDB_W, t, w_given, p, r.prop, r.out);
                if (r.prop == WETGAS_PROP_TDEW && rc == WETGAS_OUT_OF_RANGE &&
                    w_given <= ws_lowest) {
                    no_dew_point = true;
                    continue;
                }
                if (rc != WETGAS_OK) {
                    faults << "  state t=" << t << " p=" << p << " W=" << w_given
                           << ": property " << r.prop << " result " << rc << "\n";
                    readable = false;
                }
            }
            ++states;
            if (!readable) continue;

            bool all = true;
            for (const auto& in : inputs_of(q)) {
                if ((in.pair == WETGAS_PAIR_TDB_TDEW || dew_point_input(in.pair) >= 0) &&
                    no_dew_point) {
                    ++without_dew_point;
                    continue;
                }
                if (rhw_pair(in.pair) && !has_rhw) {
                    ++without_rhw;
                    continue;
                }
                double t2 = 0, p2 = 0, xw2 = 0;
                int rc = eval(in.pair, in.a, in.b, q.p, WETGAS_PROP_TDB, &t2);
                if (rc == WETGAS_OK) rc = eval(in.pair, in.a, in.b, q.p, WETGAS_PROP_P, &p2);
                if (rc == WETGAS_OK) rc = eval(in.pair, in.a, in.b, q.p, WETGAS_PROP_XW, &xw2);
                if (rc != WETGAS_OK) {
                    all = false;
                    switch (accepted_failure(in.pair, rc, q)) {
                        case accepted::undetermined: ++undetermined; continue;
                        case accepted::input_beyond_limit: ++beyond; continue;
                        case accepted::no: break;
                    }
                    char line[200];
                    std::snprintf(line, sizeof line,
                                  "  pair %2d: t=%g p=%g W=%.6g (xw=%.6g rh=%.6g): result %d\n",
                                  in.pair, q.t, q.p, q.w, q.xw, q.rh, rc);
                    faults << line;
                    continue;
                }
                const bool exact = exact_pair(in.pair);
                double t_allowed = exact ? exact_t_tol : t_tol;
                double xw_allowed = exact ? exact_xw_tol(q.xw) : xw_tol(q.xw);
                // Slope from an input a little lower (a higher wet bulb
                // could exceed the dry bulb of a saturated state).
                // A saturated state may report a dew point above its dry
                // bulb by rounding (up to 6e-10 K near 0 degC at high
                // pressure); the pairs given it are off by that much times
                // their slope.
                const double dew_point_error = std::max(0.0, q.tdew - q.t);
                // The dew point steps up: below it a saturated state would
                // be supersaturated, which the dew-point pairs refuse.
                for (const auto& searched :
                     {std::make_pair(wet_bulb_input(in.pair), exact ? 0.0 : twb_tol),
                      std::make_pair(dew_point_input(in.pair), dew_point_error)}) {
                    if (searched.first < 0 || searched.second == 0.0) continue;
                    const double step =
                        searched.first == wet_bulb_input(in.pair) ? -twb_probe : twb_probe;
                    const double a = searched.first == 0 ? in.a + step : in.a;
                    const double b = searched.first == 1 ? in.b + step : in.b;
                    double t3 = 0, xw3 = 0;
                    if (eval(in.pair, a, b, q.p, WETGAS_PROP_TDB, &t3) == WETGAS_OK &&
                        eval(in.pair, a, b, q.p, WETGAS_PROP_XW, &xw3) == WETGAS_OK) {
                        t_allowed += searched.second * std::fabs(t3 - t2) / twb_probe;
                        xw_allowed += searched.second * std::fabs(xw3 - xw2) / twb_probe;
                    }
                }
                const double dt = std::fabs(t2 - q.t), dxw = std::fabs(xw2 - q.xw);
                if (dt > t_allowed || dxw > xw_allowed ||
                    std::fabs(p2 - q.p) > p_rel_tol * q.p) {
                    if (near_triple_point(q.t) &&
                        second_state_with_same_inputs(in.pair, in.a, in.b, q.p, t2)) {
                        ++second_states;
                        continue;
                    }
                    // The entropy with the enthalpy or the wet bulb meets two
                    // states where it peaks short of saturation; the pair
                    // returns the lower dry bulb.
                    if (lower_of_two_states(in.pair) && t2 < q.t && inputs_given_back(in, q.p)) {
                        ++second_states;
                        continue;
                    }
                    // At the triple point and the boiling temperature such a
                    // pair may meet a second state with the same inputs.
                    if (flat_input(in.pair) >= 0 && dt > 1e-6 && inputs_given_back(in, q.p)) {
                        ++second_states;
                        continue;
                    }
                    if (entropy_flat(in.pair, q) && dt <= entropy_flat_tol &&
                        dxw <= entropy_flat_tol * q.xw + 1e-13 && inputs_given_back(in, q.p)) {
                        ++ill;
                        worst_t = std::max(worst_t, dt);
                        worst_xw = std::max(worst_xw, q.xw > 0 ? dxw / q.xw : 0.0);
                        continue;
                    }
                    if (flat_input(in.pair) >= 0 && inputs_given_back(in, q.p)) {
                        ++ill;
                        worst_t = std::max(worst_t, dt);
                        continue;
                    }
                    if (in.pair == WETGAS_PAIR_TWB_H || in.pair == WETGAS_PAIR_TWB_TDEW) {
                        const auto k = conditioning(in, q.p, t2, xw2);
                        if (dt <= t_allowed + 1e-13 * k.first &&
                            dxw <= xw_allowed + 1e-13 * k.second) {
                            ++ill;
                            worst_t = std::max(worst_t, dt);
                            worst_xw = std::max(worst_xw, q.xw > 0 ? dxw / q.xw : 0.0);
                            continue;
                        }
                    }
                    all = false;
                    char line[240];
                    std::snprintf(line, sizeof line,
                                  "  pair %2d: t=%g p=%g W=%.6g (xw=%.6g rh=%.6g): "
                                  "t %.17g (dt %.3g) xw %.17g (dxw %.3g)\n",
                                  in.pair, q.t, q.p, q.w, q.xw, q.rh, t2, dt, xw2, dxw);
                    faults << line;
                }
            }
            if (all) ++states_all_pairs;
        }
    }
    std::printf("p = %g bar: %d states, %d given back by all %d pairs; accepted: "
                "%d without a dew point in the range, %d below -40 degC for RHW, %d undetermined (dry air "
                "by two of W, PW, RH, RHW, AH), "
                "%d inputs a rounding error beyond their limit, %d second states with "
                "the same inputs, %d ill-conditioned (largest error %.3g K, %.3g of xw)\n",
                p, states, states_all_pairs, static_cast<int>(WETGAS_PAIR_COUNT), without_dew_point, without_rhw,
                undetermined, beyond, second_states, ill, worst_t, worst_xw);
    EXPECT_TRUE(faults.str().empty()) << "states not given back:\n" << faults.str();
    const class_bounds* limit = nullptr;
    for (const class_bounds& b : bounds)
        if (b.p == p) limit = &b;
    ASSERT_NE(limit, nullptr) << "no bounds for " << p << " bar";
    EXPECT_LE(without_dew_point, limit->without_dew_point);
    EXPECT_LE(without_rhw, limit->without_rhw);
    EXPECT_LE(undetermined, limit->undetermined);
    EXPECT_LE(beyond, limit->beyond);
    EXPECT_LE(second_states, limit->second_states);
    EXPECT_LE(ill, limit->ill);
}

INSTANTIATE_TEST_SUITE_P(Pressures, RoundTrip,
                         ::testing::Values(0.1, 0.5, 0.7, 1.01325, 2.0, 5.0, 10.0, 20.0, 35.0, 50.0));

}  // namespace
