#include "processes/processes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "formulations/condensed_water.hpp"
#include "formulations/saturation_pressure.hpp"
#include "state/strategy.hpp"

namespace wetgas::core {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A leaving relative humidity this far above 1 is still taken as
// saturation: the wet bulb that ends an adiabatic saturation is itself found
// to the wet-bulb search's tolerance.
constexpr double saturation_slack = 1e-7;

[[noreturn]] void fail(reason why) { throw failure(why, "process"); }

void require(bool ok, reason why) {
    if (!ok) fail(why);
}

// Holds parameter `which` to lower <= v <= upper (a NaN fails), or to the
// range with the ends the process excludes, given by `ok`: a failure names
// the parameter and the range as the check took it.
void require_parameter(bool ok, process_parameter which, double lower, double upper,
                       std::size_t stream = 0,
                       reason why = WETGAS_REASON_PROCESS_PARAMETER) {
    if (!ok) throw parameter_failure(why, {which, stream, lower, upper});
}
void require_within(double v, process_parameter which, double lower, double upper) {
    require_parameter(v >= lower && v <= upper, which, lower, upper);
}

// A temperature parameter within the state's range, or the state's own
// failure naming the parameter.
void require_state_temperature(double T, process_parameter which) {
    if (!(T >= state_t_min && T <= state_t_max))  // as t_range: a NaN fails
        throw parameter_failure(WETGAS_REASON_T_RANGE, {which, 0, state_t_min, state_t_max});
}

// A root of f in [lo, hi], where f(lo) and f(hi) have opposite signs (or one
// is zero), narrowed until the ends are adjacent doubles: regula falsi with
// the Illinois halving, and a bisection whenever the bracket shrinks too
// slowly. Returns the end with the smaller |f|.
template <class F>
double exact_root(F&& f, double lo, double hi, double flo, double fhi) {
    // Exact zeros at the ends are taken first, so the secant step below starts from two values of
    // opposite sign and its divisor is not zero.
    if (flo == 0) return lo;
    if (fhi == 0) return hi;
    // Remembers which end moved last: -1 for lo, 1 for hi, 0 before the first step.
    int side = 0;
    // Every third pass bisects, so 400 passes hold 133 halvings. A bracket 1 K wide near 300 K,
    // where doubles lie 2^-44 apart, needs about 44.
    for (int pass = 0; pass < 400; ++pass) {
        const double mid_point = lo + (hi - lo) / 2;
        if (!(mid_point > lo && mid_point < hi)) break;  // adjacent doubles
        double x = (pass % 3 == 2) ? mid_point : lo - flo * (hi - lo) / (fhi - flo);
        // Rounding can put the secant point on an end or outside the bracket, which would stall
        // the search. The negated test also catches NaN.
        if (!(x > lo && x < hi)) x = mid_point;
        const double fx = f(x);
        if (fx == 0) return x;
        if ((fx < 0) == (flo < 0)) {
            lo = x;
            flo = fx;
            // The same end moved twice running, so the stored value of the other end is halved.
            // That pulls the next secant point towards the end that is stuck; the sign, on which
            // the bracketing rests, stays the same.
            if (side == -1) fhi /= 2;
            side = -1;
        } else {
            hi = x;
            fhi = fx;
            if (side == 1) flo /= 2;
            side = 1;
        }
    }
    return std::fabs(flo) <= std::fabs(fhi) ? lo : hi;
}

// The state s at another temperature or vapour mole fraction, same pressure.
wet_gas at_t_x(double T, double xw, double p) {
    return fix_state(at_dry_bulb_and_vapour_fraction, T, xw, p);
}

wet_gas saturated_at(double T, double p) {
    return fix_state(at_dry_bulb_and_relative_humidity, T, 1.0, p);
}

bool is_gas(const wet_gas& s) { return s.rh() <= 1 + saturation_slack; }

void require_gas(const wet_gas& s) { require(is_gas(s), WETGAS_REASON_PROCESS_SUPERSATURATED); }

void require_fraction(double v, process_parameter which) { require_within(v, which, 0, 1); }

void require_flow(const air_stream& in, std::size_t stream = 0) {
    in.state.check_valid();
    require_parameter(in.dry_air >= 0 && std::isfinite(in.dry_air), process_parameter::flow, 0,
                      HUGE_VAL, stream);
}

// The leaving air: gas, and the drops it carries.
struct leaving_air {
    wet_gas gas;
    double fog = 0;       // kg/kg of dry air
    double fog_h = nan;   // kJ/kg of the drops
    double enthalpy() const { return fog > 0 ? gas.hm() + fog * fog_h : gas.hm(); }
    double water() const { return gas.w() + fog; }
};

// Saturated air at T carrying the water of w (kg/kg) beyond saturation as
// drops at T: ice below the triple point, liquid at and above it.
leaving_air fogged_at(double T, double w, double p) {
    leaving_air a{saturated_at(T, p)};
    a.fog = std::max(0.0, w - a.gas.w());
    if (a.fog > 0) a.fog_h = condensed_enthalpy(T);
    return a;
}

// Fog of total water w (kg/kg) and enthalpy h (kJ/kg of dry air, the drops'
// included): saturated air at the temperature where its enthalpy and that of
// the water it cannot hold, as drops, add up to h. The sum rises with the
// temperature on either side of the triple point, where the drops turn from
// ice to liquid and take up their heat of melting: an h within that step
// leaves the air at the triple point with drops part ice and part liquid,
// their enthalpy per kilogram between the two.
leaving_air fog_of(double w, double h, double p) {
    const double xw = mole_fraction_of_humidity_ratio(w);
    auto f = [&](double T) { return fogged_at(T, w, p).enthalpy() - h; };
    // Above the dew point of all the water as vapour the sum is that of a
    // gas at saturation or short of it, above h; the dew point is found to
    // its search's tolerance, and a step beyond it keeps it on that side.
    const double t_dew = std::min(at_t_x(state_t_max, xw, p).tdew() + 1e-6, state_t_max);
    const double lo = state_t_min;
    const double f_lo = f(lo), f_dew = f(t_dew);
    require(f_lo <= 0 && f_dew >= 0, WETGAS_REASON_PROCESS_NO_LEAVING_STATE);
    const double t3 = triple_point_temperature;
    if (t_dew <= t3) return fogged_at(exact_root(f, lo, t_dew, f_lo, f_dew), w, p);
    leaving_air at_t3 = fogged_at(t3, w, p);
    const double f_liquid = at_t3.enthalpy() - h;
    if (f_liquid < 0) return fogged_at(exact_root(f, t3, t_dew, f_liquid, f_dew), w, p);
    // At or below the triple point: all ice below it, unless h lies within
    // the step (or the ice's side of it is rounding away from h).
    const double below = std::nextafter(t3, 0.0);
    const double f_below = f(below);
    if (f_below > 0) return fogged_at(exact_root(f, lo, below, f_lo, f_below), w, p);
    at_t3.fog_h = (h - at_t3.gas.hm()) / at_t3.fog;
    return at_t3;
}

// The gas at pressure p with vapour mole fraction xw and enthalpy h, if a
// temperature in the state's range gives it.
std::optional<wet_gas> gas_of_enthalpy(double xw, double h, double p) {
    auto f = [&](double T) { return at_t_x(T, xw, p).hm() - h; };
    const double lo = state_t_min, hi = state_t_max;
    const double f_lo = f(lo), f_hi = f(hi);
    if (!(f_lo <= 0 && f_hi >= 0)) return std::nullopt;
    return at_t_x(exact_root(f, lo, hi, f_lo, f_hi), xw, p);
}

// The air leaving with total water w (kg/kg; xw, its vapour mole fraction
// were it all vapour) and enthalpy h (kJ/kg of dry air): a gas when one
// holds it, else refused or fog. A gas within the slack of saturation is
// taken as it is in either case, so that a process that makes no fog gives
// the same bits whether fog was allowed or not.
leaving_air leaving_of(double xw, double w, double h, double p, beyond_saturation b) {
    if (b == beyond_saturation::refuse) {
        const wet_gas gas = state_of_enthalpy(xw, h, p);
        require_gas(gas);
        return {gas};
    }
    const std::optional<wet_gas> gas = gas_of_enthalpy(xw, h, p);
    if (gas && is_gas(*gas)) return {*gas};
    return fog_of(w, h, p);
}

// The air at temperature T with vapour mole fraction xw, were it all
// vapour: a gas, or refused, or fog.
leaving_air leaving_at(double T, double xw, double p, beyond_saturation b) {
    const wet_gas gas = at_t_x(T, xw, p);
    if (b == beyond_saturation::refuse) require_gas(gas);
    if (is_gas(gas)) return {gas};
    return fogged_at(T, gas.w(), p);
}

// The sensible share of the change from a to air at temperature t_b with
// enthalpy h_b: the change at a's humidity ratio over the whole change.
double sensible_share(const wet_gas& a, double t_b, double h_b) {
    const double dh = h_b - a.hm();
    if (dh == 0) return nan;
    const wet_gas at_b_temperature = at_t_x(t_b, a.xw(), a.p());
    return (at_b_temperature.hm() - a.hm()) / dh;
}

process_result result_of(const air_stream& in, const leaving_air& leaving) {
    process_result r;
    r.leaving = leaving.gas;
    r.fog = leaving.fog;
    r.fog_enthalpy = leaving.fog_h;
    r.dry_air = in.dry_air;
    r.heat = leaving.enthalpy() - in.state.hm();
    r.water = leaving.water() - in.state.w();
    r.sensible_ratio = sensible_share(in.state, leaving.gas.tdb(), leaving.enthalpy());
    return r;
}
process_result result_of(const air_stream& in, const wet_gas& leaving) {
    return result_of(in, leaving_air{leaving});
}

// The vapour mole fraction, at temperature T, of the air on the adiabatic
// line h = h1 + (W - W1) hw, hw the enthalpy of the water that evaporates.
double on_adiabatic_line(const wet_gas& in, double hw, double T) {
    const double h1 = in.hm(), w1 = in.w(), p = in.p();
    auto f = [&](double xw) {
        const wet_gas s = at_t_x(T, xw, p);
        return s.hm() - h1 - (s.w() - w1) * hw;
    };
    // Up to a little beyond saturation at T, where the line ends for an
    // effectiveness of 1.
    const double ws = at_t_x(T, 0, p).ws();
    const double x_lo = in.xw();
    const double x_hi = std::min(1.0, 1.05 * ws / (molar_mass_ratio + ws) + 1e-6);
    const double f_lo = f(x_lo), f_hi = f(x_hi);
    require(f_lo <= 0 && f_hi >= 0, WETGAS_REASON_PROCESS_NO_LEAVING_STATE);
    return exact_root(f, x_lo, x_hi, f_lo, f_hi);
}

}  // namespace

parameter_failure::parameter_failure(wetgas::core::reason why, const parameter_fault& fault)
    : failure(why, "process parameter"), parameter(fault) {}

process_result::process_result()
    : water_enthalpy(nan),
      sensible_ratio(nan),
      apparatus_dew_point(nan),
      bypass_factor(nan),
      fog_enthalpy(nan) {}

double process_result::leaving_enthalpy() const {
    return fog > 0 ? leaving.hm() + fog * fog_enthalpy : leaving.hm();
}

// vm is the volume per kilogram of dry air: 1 m3/s at 0.85 m3/kg carries 1.18 kg/s.
double dry_air_of_volume(const wet_gas& s, double volume_flow) { return volume_flow / s.vm(); }

double sensible_heat_ratio(const wet_gas& a, const wet_gas& b) {
    return sensible_share(a, b.tdb(), b.hm());
}

wet_gas state_of_enthalpy(double xw, double h, double p) {
    auto f = [&](double T) { return at_t_x(T, xw, p).hm() - h; };
    const double lo = state_t_min, hi = state_t_max;
    const double f_lo = f(lo), f_hi = f(hi);
    require(f_lo <= 0 && f_hi >= 0, WETGAS_REASON_PROCESS_NO_LEAVING_STATE);
    return at_t_x(exact_root(f, lo, hi, f_lo, f_hi), xw, p);
}

process_result mix(const std::vector<air_stream>& streams, beyond_saturation b) {
    require(!streams.empty(), WETGAS_REASON_PROCESS_NO_FLOW);
    const double p = streams.front().state.p();
    double largest = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const air_stream& s = streams[i];
        require_flow(s, i);
        require(s.state.p() == p, WETGAS_REASON_PROCESS_PRESSURE);
        largest = std::max(largest, s.dry_air);
    }
    require(largest > 0, WETGAS_REASON_PROCESS_NO_FLOW);
    // The sums are taken with the flows scaled by a power of two near the
    // largest, which is exact, so that flows near the end of the doubles
    // weigh the streams as small ones do; a total flow beyond the doubles is
    // refused.
    int exponent = 0;
    std::frexp(largest, &exponent);  // largest = f 2^exponent, 0.5 <= f < 1
    const int scale = 1 - exponent;
    double m = 0, mw = 0, mh = 0;
    for (const auto& s : streams) {
        const double weight = std::ldexp(s.dry_air, scale);
        m += weight;
        mw += weight * s.state.w();
        mh += weight * s.state.hm();
    }
    const double w = mw / m, h = mh / m;
    const double total = std::ldexp(m, -scale);
    require(std::isfinite(total), WETGAS_REASON_PROCESS_PARAMETER);
    process_result r = result_of(streams.front(), leaving_of(mole_fraction_of_humidity_ratio(w), w, h, p, b));
    r.dry_air = total;
    r.heat = 0;
    r.water = 0;
    // Mixing puts no load on the air: the line between the streams is no
    // condition line.
    r.sensible_ratio = nan;
    return r;
}

process_result heat_to_temperature(const air_stream& in, double t_leaving,
                                   beyond_saturation b) {
    require_flow(in);
    // A temperature that is no number is refused as the state refuses one.
    if (!std::isfinite(t_leaving))
        throw parameter_failure(WETGAS_REASON_NOT_FINITE, {process_parameter::leaving_temperature, 0,
                                                     state_t_min, state_t_max});
    require_state_temperature(t_leaving, process_parameter::leaving_temperature);
    const wet_gas& s = in.state;
    process_result r = result_of(in, leaving_at(t_leaving, s.xw(), s.p(), b));
    r.water = 0;
    return r;
}

process_result heat_by(const air_stream& in, double q, beyond_saturation b) {
    require_flow(in);
    require_parameter(std::isfinite(q), process_parameter::heat, -HUGE_VAL, HUGE_VAL);
    const wet_gas& s = in.state;
    process_result r = result_of(in, leaving_of(s.xw(), s.w(), s.hm() + q, s.p(), b));
    r.water = 0;
    return r;
}

process_result coil_by_bypass(const air_stream& in, double apparatus_dew_point,
                              double bypass_factor, beyond_saturation b) {
    require_flow(in);
    require_parameter(bypass_factor >= 0 && bypass_factor < 1, process_parameter::bypass_factor,
                      0, 1);
    const wet_gas& s = in.state;
    require_state_temperature(apparatus_dew_point, process_parameter::apparatus_dew_point);
    const wet_gas adp = saturated_at(apparatus_dew_point, s.p());
    // Condensate needs a surface colder than the air's dew point.
    require(adp.xw() < s.xw(), WETGAS_REASON_PROCESS_NOT_BELOW_DEW_POINT);
    const double w = bypass_factor * s.w() + (1 - bypass_factor) * adp.w();
    const double h = bypass_factor * s.hm() + (1 - bypass_factor) * adp.hm();
    // The mixture of the two lies on the chord between them, which the
    // saturation curve, rising ever more steeply with the enthalpy, may pass
    // below: air that leaves the chord above saturation is fog.
    process_result r =
        result_of(in, leaving_of(mole_fraction_of_humidity_ratio(w), w, h, s.p(), b));
    r.water_enthalpy = condensed_enthalpy(apparatus_dew_point);
    r.heat = r.leaving_enthalpy() - s.hm() - r.water * r.water_enthalpy;
    r.apparatus_dew_point = apparatus_dew_point;
    r.bypass_factor = bypass_factor;
    return r;
}

process_result coil_by_contact(const air_stream& in, double surface_temperature,
                               double contact_factor, beyond_saturation b) {
    require_parameter(contact_factor > 0 && contact_factor <= 1, process_parameter::contact_factor,
                      0, 1);
    return coil_by_bypass(in, surface_temperature, 1 - contact_factor, b);
}

process_result coil_to_state(const air_stream& in, const wet_gas& leaving) {
    require_flow(in);
    const wet_gas& s = in.state;
    require(leaving.p() == s.p(), WETGAS_REASON_PROCESS_PRESSURE);
    require(leaving.tdb() < s.tdb() && leaving.xw() <= s.xw(), WETGAS_REASON_PROCESS_NOT_COOLED);
    require_gas(leaving);
    const double h1 = s.hm(), w1 = s.w(), h2 = leaving.hm(), w2 = leaving.w();
    // Saturation at T against the line through 1 and 2 in (W, h).
    auto f = [&](double T) {
        const wet_gas sat = fix_state(at_dry_bulb_and_relative_humidity, T, 1.0, s.p());
        return (sat.hm() - h1) * (w2 - w1) - (sat.w() - w1) * (h2 - h1);
    };
    double hi = std::min(leaving.tdew(), leaving.tdb());
    double adp_t = hi;
    // Saturated leaving air is its own apparatus dew point, and the line of
    // a dry coil (W2 = W1) meets saturation at the dew point; there f is
    // zero but for rounding, of either sign.
    double f_hi = f(hi);
    const wet_gas sat_hi = fix_state(at_dry_bulb_and_relative_humidity, hi, 1.0, s.p());
    const double scale = std::fabs((sat_hi.hm() - h1) * (w2 - w1)) +
                         std::fabs((sat_hi.w() - w1) * (h2 - h1));
    // A dry coil (W unchanged but for the rounding of W through the mole
    // fraction) has its apparatus dew point at the dew point: there both
    // terms of f are rounding, and so is the scale they would be tested on.
    const bool dry = std::fabs(w2 - w1) <= 1e-12 * std::fabs(w1);
    if (!dry && leaving.rh() < 1 - saturation_slack && std::fabs(f_hi) > 1e-9 * scale) {
        // Walk down from the leaving dew point to the first crossing.
        bool found = false;
        for (double lo = hi - 1; !found; lo -= 1) {
            lo = std::max(lo, state_t_min);
            const double f_lo = f(lo);
            if ((f_lo < 0) != (f_hi < 0) || f_lo == 0) {
                adp_t = exact_root(f, lo, hi, f_lo, f_hi);
                found = true;
            } else if (lo == state_t_min) {
                fail(WETGAS_REASON_PROCESS_NO_APPARATUS_DEW_POINT);
            }
            hi = lo;
            f_hi = f_lo;
        }
    }
    const wet_gas adp = fix_state(at_dry_bulb_and_relative_humidity, adp_t, 1.0, s.p());
    process_result r = result_of(in, leaving);
    r.water_enthalpy = r.water < 0 ? condensed_enthalpy(adp_t) : nan;
    r.heat = h2 - h1 - (r.water < 0 ? r.water * r.water_enthalpy : 0.0);
    r.apparatus_dew_point = adp_t;
    r.bypass_factor = (h2 - adp.hm()) / (h1 - adp.hm());
    return r;
}

process_result steam_by_enthalpy(const air_stream& in, double steam_enthalpy, double w_leaving,
                                 beyond_saturation b) {
    require_flow(in);
    require_parameter(std::isfinite(steam_enthalpy), process_parameter::steam_enthalpy, -HUGE_VAL,
                      HUGE_VAL);
    const wet_gas& s = in.state;
    require_parameter(w_leaving >= s.w(), process_parameter::leaving_humidity_ratio, s.w(),
                      HUGE_VAL, 0, std::isnan(w_leaving) ? WETGAS_REASON_PROCESS_PARAMETER
                                                         : WETGAS_REASON_PROCESS_DRYING);
    const double h = s.hm() + (w_leaving - s.w()) * steam_enthalpy;
    const double xw = mole_fraction_of_humidity_ratio(w_leaving);
    x_range(xw);
    process_result r = result_of(in, leaving_of(xw, w_leaving, h, s.p(), b));
    r.heat = 0;
    r.water_enthalpy = steam_enthalpy;
    return r;
}

process_result steam_by_temperature(const air_stream& in, double steam_temperature,
                                    double w_leaving, beyond_saturation b) {
    require_within(steam_temperature, process_parameter::steam_temperature, water_t_min,
                   water_t_max);
    return steam_by_enthalpy(in, saturated_vapour_enthalpy(steam_temperature), w_leaving, b);
}

process_result evaporative_by_effectiveness(const air_stream& in, double effectiveness) {
    require_flow(in);
    require_fraction(effectiveness, process_parameter::effectiveness);
    const wet_gas& s = in.state;
    const double twb = s.twb();
    const double hw = condensed_enthalpy(twb);
    const double T = s.tdb() - effectiveness * (s.tdb() - twb);
    const wet_gas leaving =
        effectiveness == 0 ? s : at_t_x(T, on_adiabatic_line(s, hw, T), s.p());
    require_gas(leaving);
    process_result r = result_of(in, leaving);
    r.heat = 0;
    r.water_enthalpy = hw;
    // Adiabatic saturation: the water comes at the wet bulb, and no load
    // acts (the small change of enthalpy is the water's own).
    r.sensible_ratio = nan;
    return r;
}

process_result evaporative_to_humidity(const air_stream& in, double rh_leaving) {
    require_flow(in);
    const wet_gas& s = in.state;
    const double rh1 = s.rh();
    require_parameter(rh_leaving >= rh1 && rh_leaving <= 1, process_parameter::leaving_humidity,
                      rh1, 1);
    const double twb = s.twb();
    const double hw = condensed_enthalpy(twb);
    auto state_at = [&](double T) {
        return at_t_x(T, on_adiabatic_line(s, hw, T), s.p());
    };
    auto f = [&](double T) { return state_at(T).rh() - rh_leaving; };
    double lo = twb, hi = s.tdb();
    const double f_lo = f(lo), f_hi = rh1 - rh_leaving;
    const double T = f_lo < 0 ? lo : exact_root(f, lo, hi, f_lo, f_hi);
    const wet_gas leaving = rh_leaving == rh1 ? s : state_at(T);
    process_result r = result_of(in, leaving);
    r.heat = 0;
    r.water_enthalpy = hw;
    r.sensible_ratio = nan;  // adiabatic saturation, as above
    return r;
}

process_result fan(const air_stream& in, double dp, double efficiency) {
    require_flow(in);
    require_parameter(dp >= 0 && std::isfinite(dp), process_parameter::pressure_rise, 0,
                      HUGE_VAL);
    require_parameter(efficiency > 0 && efficiency <= 1, process_parameter::efficiency, 0, 1);
    // Pa m3/kg = J/kg.
    return heat_by(in, dp * in.state.vm() / efficiency / 1000.0);
}

recovery_result heat_recovery(const air_stream& supply, const air_stream& exhaust,
                              double sensible_effectiveness, double latent_effectiveness,
                              beyond_saturation b) {
    require_flow(supply, 0);
    require_flow(exhaust, 1);
    require_fraction(sensible_effectiveness, process_parameter::sensible_effectiveness);
    require_fraction(latent_effectiveness, process_parameter::latent_effectiveness);
    const wet_gas& s = supply.state;
    const wet_gas& e = exhaust.state;
    require(s.p() == e.p(), WETGAS_REASON_PROCESS_PRESSURE);
    const bool per_kg = supply.dry_air == 0 && exhaust.dry_air == 0;
    require(per_kg || (supply.dry_air > 0 && exhaust.dry_air > 0), WETGAS_REASON_PROCESS_NO_FLOW);
    const double m_min = std::min(supply.dry_air, exhaust.dry_air);
    const double share = per_kg ? 1.0 : m_min / supply.dry_air;  // of the supply flow
    const double ratio = per_kg ? 1.0 : supply.dry_air / exhaust.dry_air;
    const double T = s.tdb() + sensible_effectiveness * share * (e.tdb() - s.tdb());
    const double w = s.w() + latent_effectiveness * share * (e.w() - s.w());
    const leaving_air leaving_s = leaving_at(T, mole_fraction_of_humidity_ratio(w), s.p(), b);
    const double dh = leaving_s.enthalpy() - s.hm(), dw = leaving_s.water() - s.w();
    const double we = e.w() - ratio * dw;
    require(we >= 0, WETGAS_REASON_PROCESS_NO_LEAVING_STATE);
    const leaving_air leaving_e =
        leaving_of(mole_fraction_of_humidity_ratio(we), we, e.hm() - ratio * dh, e.p(), b);
    recovery_result r{result_of(supply, leaving_s), result_of(exhaust, leaving_e)};
    return r;
}

}  // namespace wetgas::core
