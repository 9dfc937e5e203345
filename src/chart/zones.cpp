#include "chart/zones.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "chart/comfort.hpp"
#include "formulations/atmosphere.hpp"
#include "interface/units.hpp"
#include "platform/number_text.hpp"
#include "solvers/brent_solver.hpp"
#include "state/strategy.hpp"

namespace wetgas::core {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double kelvin = 273.15;

// The limits of the thermal guidelines' envelopes for equipment in
// operation: ASHRAE TC 9.9, Thermal Guidelines for Data Processing
// Environments, 4th edition (2015) and 5th edition (2021), Table 2.1 of
// each. The lower moisture limit of the allowable classes is "-12 degC dew
// point and 8 % RH", the upper one "17 degC dew point and 80 % RH" for A1
// (both limits of a pair hold). The highest dry bulb falls by 1 K per 300 m
// above 900 m for A1 and A2, per 175 m for A3, per 125 m for A4, and per
// 300 m above 1800 m for the recommended envelope. The 5th edition raised
// the recommended envelope's highest RH from 60 % to 70 % (for data centres
// with low levels of gaseous pollutants); the allowable classes are
// unchanged.
const envelope_limits envelopes[] = {
    {2015, "recommended", 18, 27, -9, nan, 15, 0.60, 1800, 300},
    {2015, "A1", 15, 32, -12, 0.08, 17, 0.80, 900, 300},
    {2015, "A2", 10, 35, -12, 0.08, 21, 0.80, 900, 300},
    {2015, "A3", 5, 40, -12, 0.08, 24, 0.85, 900, 175},
    {2015, "A4", 5, 45, -12, 0.08, 24, 0.90, 900, 125},
    {2021, "recommended", 18, 27, -9, nan, 15, 0.70, 1800, 300},
    {2021, "A1", 15, 32, -12, 0.08, 17, 0.80, 900, 300},
    {2021, "A2", 10, 35, -12, 0.08, 21, 0.80, 900, 300},
    {2021, "A3", 5, 40, -12, 0.08, 24, 0.85, 900, 175},
    {2021, "A4", 5, 45, -12, 0.08, 24, 0.90, 900, 125},
};

const char* edition_words(int edition) {
    return edition == 2015 ? "4th edition (2015)" : "5th edition (2021)";
}

std::string num(double v) { return platform::general_text(std::abs(v) < 1e-12 ? 0.0 : v, 4); }

// A temperature in K as the caller reads it, with its unit.
std::string degrees(double T, int units) {
    return num(temperature_out(T, units)) + (units ? " °F" : " °C");
}
// A temperature difference in K as the caller reads it.
std::string kelvins(double dT, int units) { return num(units ? dT * 1.8 : dT) + (units ? " °F" : " K"); }

// The altitude of the standard atmosphere at pressure p, m; -500 m at and
// above its pressure there, infinity below the pressure at 10 km.
double altitude_of(double p) {
    if (p >= pz(atmosphere_z_min)) return atmosphere_z_min;
    if (p < pz(atmosphere_z_max)) return inf;
    double lo = atmosphere_z_min, hi = atmosphere_z_max;
    for (int i = 0; i < 200 && hi - lo > 1e-9; ++i) {
        const double mid = (lo + hi) / 2;
        (pz(mid) > p ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The root of f, increasing in x, between lo and hi, to the doubles' last
// bits; NaN where f does not change sign there.
template <class F>
double increasing_root(F f, double lo, double hi) {
    double flo = f(lo), fhi = f(hi);
    if (!(flo <= 0 && fhi >= 0)) return nan;
    if (flo == 0) return lo;
    for (int i = 0; i < 200; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        const double fm = f(mid);
        if (fm == 0) return mid;
        (fm < 0 ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

// A callable as the solvers take a function.
template <class F>
struct function_of final : univariate_function<double, double> {
    explicit function_of(F f) : f(std::move(f)) {}
    double operator()(const double& x) const override { return f(x); }
    F f;
};

}  // namespace

const char* zone_side_name(zone_side side) {
    static const char* const names[zone_side_count] = {
        "inside",          "too cold",           "too hot",
        "too dry",         "too humid",          "too cold and dry",
        "too cold and humid", "too hot and dry", "too hot and humid",
    };
    const int i = static_cast<int>(side);
    return i >= 0 && i < zone_side_count ? names[i] : "";
}

const envelope_limits* find_envelope(const std::string& name, int edition) {
    for (const auto& e : envelopes)
        if (e.edition == edition && name == e.name) return &e;
    return nullptr;
}

zone::zone(const zone_spec& spec, double pressure_pa, int units)
    : zone(spec, pressure_pa, units, true) {}

void zone::check(const zone_spec& spec, double pressure_pa, int units) {
    zone(spec, pressure_pa, units, false);
}

zone::zone(const zone_spec& spec, double pressure_pa, int units, bool whole)
    : spec_(spec), p_(pressure_pa), units_(units) {
    const std::string t_unit = units ? "°F" : "°C";
    switch (spec.kind) {
    case zone_kind::comfort: {
        // The air speed in m/s, and back, as wetgas_quantity_to_internal and
        // _from_internal convert it.
        const double v = from_caller(call_quantity::air_speed, spec.air_speed, units);
        const std::string v_unit = std::string(" ") + unit_text(call_quantity::air_speed, units);
        const std::string v_words = num(spec.air_speed) + v_unit;
        if (!(spec.met >= comfort_met_min && spec.met <= comfort_met_max))
            throw zone_input_error("the metabolic rate " + num(spec.met) +
                                       " met is outside 1 to 2 met, the comfort zone's scope",
                                   "met", comfort_met_min, comfort_met_max);
        if (!(spec.clo >= comfort_clo_min && spec.clo <= comfort_clo_max))
            throw zone_input_error("the clothing insulation " + num(spec.clo) +
                                       " clo is outside 0 to 1.5 clo, the comfort zone's scope",
                                   "clo", comfort_clo_min, comfort_clo_max);
        const double v_max = comfort_elevated_air_speed_max;
        const double v_max_shown = to_caller(call_quantity::air_speed, v_max, units);
        if (!(v >= 0 && v <= v_max * (1 + 1e-12)))
            throw zone_input_error("the air speed " + v_words + " is outside 0 to " +
                                       num(v_max_shown) + v_unit +
                                       ", the comfort zone's scope",
                                   "air_speed", 0, v_max_shown);
        if (!(spec.pmv_limit > 0 && spec.pmv_limit <= 3))
            throw zone_input_error("the PMV limit " + num(spec.pmv_limit) + " is outside 0 to 3",
                                   "pmv_limit", 0, 3);
        if (!(spec.w_limit > 0))
            throw zone_input_error("the humidity-ratio limit " + num(spec.w_limit) +
                                       " of the comfort zone must lie above 0",
                                   "w_limit", 0, inf);
        // Up to 0.2 m/s the vote at the air speed; above it the vote at
        // still air of the conditions cooled by the air speed's cooling
        // effect (ASHRAE 55-2020, 5.3.3), the activity's own movement added
        // to either as the relative air speed.
        const bool elevated = v > comfort_air_speed_max * (1 + 1e-12);
        v_elevated_ = elevated ? v : 0;
        vr_ = ashrae55_relative_air_speed(elevated ? still_air : v, spec.met);
        clo_dynamic_ = ashrae55_dynamic_clothing(spec.clo, spec.met);
        name_ = spec.name.empty() ? "comfort " + num(spec.clo) + " clo" +
                                        (elevated ? ", " + v_words : std::string())
                                  : spec.name;
        inputs_ = "PMV " + num(-spec.pmv_limit) + " to +" + num(spec.pmv_limit) + ", " +
                  num(spec.clo) + " clo, " + num(spec.met) + " met, air " + v_words;
        if (elevated && whole) {
            outline_ = outline_k();
            double lo = inf, hi = -inf;
            for (const auto& [T, w] : outline_) {
                try {
                    const double ce = cooling_effect_at(T, w);
                    lo = std::min(lo, ce);
                    hi = std::max(hi, ce);
                } catch (const std::domain_error&) {
                }
            }
            if (lo <= hi) {
                const double k = units ? 1.8 : 1.0;
                cooling_effect_ = {lo * k, hi * k};
                // To a tenth of a kelvin (or degF), as the standard gives SET.
                auto tenth = [](double x) { return num(std::round(x * 10) / 10); };
                inputs_ += " with occupant control, cooling effect " +
                           (tenth(lo * k) == tenth(hi * k) ? std::string()
                                                           : tenth(lo * k) + " to ") +
                           tenth(hi * k) + (units ? " °F" : " K") + " (SET)";
            }
            for (auto& [T, w] : outline_) T = temperature_out(T, units);
        }
        inputs_ += ", mean radiant temperature = dry bulb";
        if (std::isfinite(spec.w_limit))
            inputs_ += ", W ≤ " + num(spec.w_limit) + (units ? " lb/lb" : " kg/kg");
        source_ = elevated ? "ASHRAE Standard 55-2020, elevated air speed (SET, Gagge et al. "
                             "1986) with PMV (ISO 7730)"
                           : "ASHRAE Standard 55-2020, PMV method (ISO 7730)";
        break;
    }
    case zone_kind::adaptive: {
        const double t_out = std::isfinite(spec.t_outdoor)
                                 ? temperature_in(spec.t_outdoor, units) - kelvin
                                 : nan;  // degC
        if (!(t_out >= adaptive_outdoor_min - 1e-9 && t_out <= adaptive_outdoor_max + 1e-9))
            throw zone_input_error(
                "the prevailing mean outdoor temperature " +
                (std::isfinite(spec.t_outdoor) ? num(spec.t_outdoor) + " " + t_unit
                                               : std::string("is not given; it")) +
                " must lie between " + degrees(adaptive_outdoor_min + kelvin, units) + " and " +
                    degrees(adaptive_outdoor_max + kelvin, units) + ", the adaptive model's scope",
                "t_outdoor", temperature_out(adaptive_outdoor_min + kelvin, units),
                temperature_out(adaptive_outdoor_max + kelvin, units));
        if (spec.acceptability != 80 && spec.acceptability != 90)
            throw zone_input_error("the acceptability " + std::to_string(spec.acceptability) +
                                       " % is neither 80 nor 90 %",
                                   "acceptability", nan, nan);
        const double tc = adaptive_comfort_temperature(t_out) + kelvin;
        const double half = adaptive_half_width(spec.acceptability);
        t_lo_ = tc - half;
        t_hi_ = tc + half;
        name_ = spec.name.empty() ? "adaptive " + std::to_string(spec.acceptability) + " %"
                                  : spec.name;
        inputs_ = "prevailing mean outdoor " + num(spec.t_outdoor) + " " + t_unit + ", " +
                  degrees(t_lo_, units) + " to " + degrees(t_hi_, units) +
                  " operative (" + kelvins(half, units) + " about " + degrees(tc, units) + ")";
        source_ = "ASHRAE Standard 55-2020, adaptive model (5.4)";
        break;
    }
    case zone_kind::envelope: {
        envelope_ = find_envelope(spec.envelope, spec.edition);
        if (!envelope_) {
            if (spec.edition != 2015 && spec.edition != 2021)
                throw zone_input_error("the thermal guidelines' edition " +
                                           std::to_string(spec.edition) +
                                           " is neither 2015 (4th) nor 2021 (5th)",
                                       "edition", nan, nan);
            throw zone_input_error("no envelope '" + spec.envelope +
                                       "': choose recommended, A1, A2, A3 or A4",
                                   "envelope", nan, nan);
        }
        const double z = altitude_of(p_);
        if (!(z <= envelope_altitude_max))
            throw zone_input_error("the thermal guidelines' envelopes hold up to 3050 m, " +
                                       num(pz(envelope_altitude_max) / 1000) +
                                       " kPa; the chart's pressure is lower",
                                   "pressure", to_caller(quantity::pressure, pz(envelope_altitude_max), units),
                                   inf);
        const double derate =
            z > envelope_->derate_above ? (z - envelope_->derate_above) / envelope_->derate_m : 0;
        t_lo_ = envelope_->t_min + kelvin;
        t_hi_ = envelope_->t_max - derate + kelvin;
        w_dew_min_ = w_saturated(envelope_->dew_min + kelvin);
        w_dew_max_ = w_saturated(envelope_->dew_max + kelvin);
        const std::string e = spec.envelope;
        name_ = spec.name.empty() ? (e == "recommended" ? "recommended" : "class " + e) +
                                        " (" + std::to_string(spec.edition) + ")"
                                  : spec.name;
        auto percent = [](double f) { return num(f * 100) + " %"; };
        inputs_ = degrees(t_lo_, units) + " to " + degrees(t_hi_, units);
        if (derate > 0) inputs_ += " (derated for " + num(std::round(z)) + " m)";
        inputs_ += ", dew point " + degrees(envelope_->dew_min + kelvin, units);
        if (!std::isnan(envelope_->rh_min)) inputs_ += " and " + percent(envelope_->rh_min);
        inputs_ += " to " + degrees(envelope_->dew_max + kelvin, units) + " and " +
                   percent(envelope_->rh_max) + " RH";
        source_ = std::string("ASHRAE TC 9.9 Thermal Guidelines, ") + edition_words(spec.edition);
        break;
    }
    default:
        throw std::invalid_argument("no such zone kind");
    }
}

double zone::w_saturated(double T) const {
    try {
        const wet_gas s = fix_state(at_dry_bulb_and_relative_humidity, T, 1.0, p_);
        return std::min(s.w(), 1.0);
    } catch (const std::exception&) {
        return 1.0;  // no saturated air at T (above the boiling temperature): any W
    }
}

double zone::w_at_rh(double T, double rh) const {
    try {
        const wet_gas s = fix_state(at_dry_bulb_and_relative_humidity, T, rh, p_);
        return std::min(s.w(), 1.0);
    } catch (const std::exception&) {
        return 1.0;
    }
}

double zone::cooling_effect_at(double T, double w) const {
    const double pa = mole_fraction_of_humidity_ratio(w) * p_;
    const double t = T - kelvin;
    return wetgas::core::cooling_effect({t, t, v_elevated_, pa, spec_.met, clo_dynamic_, p_});
}

// The vote of the air at T and w, cooled first by the cooling effect of an
// elevated air speed: the vapour's partial pressure is the air's own.
double zone::pmv_at(double T, double w) const {
    const double pa = mole_fraction_of_humidity_ratio(w) * p_;
    double t = T - kelvin;
    if (v_elevated_ > 0) t -= cooling_effect_at(T, w);
    return predicted_mean_vote({t, t, vr_, pa, spec_.met, clo_dynamic_});
}

// Where the vote at still air (or at the air speed itself, up to 0.2 m/s)
// reaches `vote` at a humidity ratio, the warmth rising with the dry bulb.
// Searched from -20 to 60 degC, beyond the model's scope on either side.
double zone::still_edge(double w, double vote) const {
    const double pa = mole_fraction_of_humidity_ratio(w) * p_;
    return increasing_root(
        [&](double T) {
            return predicted_mean_vote({T - kelvin, T - kelvin, vr_, pa, spec_.met, clo_dynamic_}) -
                   vote;
        },
        kelvin - 20, kelvin + 60);
}

// At elevated air speed the edge is the dry bulb T whose cooled
// temperature, T less the cooling effect there, is the still-air edge: a
// root of T - CE(T) - t_still, which rises with T (the cooling effect
// changes by far less than a kelvin per kelvin), found by Brent's method
// from the first estimate t_still + CE(t_still).
double zone::elevated_edge(double w, double vote) const {
    const double t_still = still_edge(w, vote);
    if (std::isnan(t_still)) return nan;
    try {
        function_of h([&](double T) { return T - cooling_effect_at(T, w) - t_still; });
        const double first = t_still + cooling_effect_at(t_still, w);
        double a = first - 0.25, b = first + 0.25, fa = h(a), fb = h(b);
        for (double step = 0.5; fa > 0 && step < 64; step *= 2) fa = h(a -= step);
        for (double step = 0.5; fb < 0 && step < 64; step *= 2) fb = h(b += step);
        if (!(fa <= 0 && fb >= 0)) return nan;
        // To 1e-9 K at 300 K: the cooling effect is itself solved to some
        // 3e-10 K, so that a finer edge would only follow its rounding.
        brent_solver solver(h, 0.0, 1e-9 / 300);
        const search_result edge = solver.solve(a, b, fa, fb);
        return edge.found() ? edge.x : nan;
    } catch (const std::domain_error&) {  // the model's
        return nan;
    }
}

// The comfort zone's dry-bulb limits at a humidity ratio: where the vote
// reaches -limit and +limit.
double zone::t_low(double w) const {
    if (spec_.kind != zone_kind::comfort) return t_lo_;
    try {
        return v_elevated_ > 0 ? elevated_edge(w, -spec_.pmv_limit)
                               : still_edge(w, -spec_.pmv_limit);
    } catch (const std::domain_error&) {
        return nan;
    }
}

double zone::t_high(double w) const {
    if (spec_.kind != zone_kind::comfort) return t_hi_;
    try {
        return v_elevated_ > 0 ? elevated_edge(w, spec_.pmv_limit)
                               : still_edge(w, spec_.pmv_limit);
    } catch (const std::domain_error&) {
        return nan;
    }
}

// The lowest and highest humidity ratio of the zone at a dry bulb, and
// which limit gives it (0 dew point or the zone's own, 1 relative humidity,
// 2 saturation).
double zone::w_low(double T, int* which) const {
    double w = 0;
    int by = 0;
    if (envelope_) {
        w = w_dew_min_;
        if (!std::isnan(envelope_->rh_min)) {
            const double by_rh = w_at_rh(T, envelope_->rh_min);
            if (by_rh > w) w = by_rh, by = 1;
        }
    }
    if (which) *which = by;
    return w;
}

double zone::w_high(double T, int* which) const {
    double w = w_saturated(T);
    int by = 2;
    if (spec_.kind == zone_kind::comfort && spec_.w_limit < w) w = spec_.w_limit, by = 0;
    if (envelope_) {
        if (w_dew_max_ < w) w = w_dew_max_, by = 0;
        const double by_rh = w_at_rh(T, envelope_->rh_max);
        if (by_rh < w) w = by_rh, by = 1;
    }
    if (which) *which = by;
    return w;
}

int zone::temperature_side(const wet_gas& s) const {
    if (spec_.kind == zone_kind::comfort) {
        if (v_elevated_ > 0) {
            // Air too cold at still air stays too cold where the air speed
            // cools (its SET below that of still air, a cooling effect of 0
            // or more): two SETs instead of the cooling effect's search.
            const double t = s.tdb() - kelvin;
            const double pa = mole_fraction_of_humidity_ratio(s.w()) * p_;
            if (predicted_mean_vote({t, t, vr_, pa, spec_.met, clo_dynamic_}) < -spec_.pmv_limit) {
                set_inputs in{t, t, v_elevated_, pa, spec_.met, clo_dynamic_, p_};
                const double moving = standard_effective_temperature(in);
                in.v = still_air;
                if (moving <= standard_effective_temperature(in)) return -1;
            }
        }
        const double pmv = pmv_at(s.tdb(), s.w());
        return pmv < -spec_.pmv_limit ? -1 : pmv > spec_.pmv_limit ? 1 : 0;
    }
    return s.tdb() < t_lo_ ? -1 : s.tdb() > t_hi_ ? 1 : 0;
}

int zone::moisture_side(const wet_gas& s) const {
    if (spec_.kind == zone_kind::comfort) return s.w() > spec_.w_limit ? 1 : 0;
    if (!envelope_) return 0;
    const double w = s.w();
    if (w > w_dew_max_) return 1;
    if (w < w_dew_min_) return -1;
    const double rh = s.rh();
    if (rh > envelope_->rh_max) return 1;
    if (!std::isnan(envelope_->rh_min) && rh < envelope_->rh_min) return -1;
    return 0;
}

zone_side zone::side_of(const wet_gas& state) const {
    int t = 0;
    try {
        t = temperature_side(state);
    } catch (const std::domain_error&) {
        // The heat balance has no answer this far from comfort: the vote's
        // sign is that of the dry bulb against the zone's middle.
        t = state.tdb() < (t_low(state.w()) + t_high(state.w())) / 2 ? -1 : 1;
    }
    const int m = moisture_side(state);
    static const zone_side table[3][3] = {
        // dry, neither, humid
        {zone_side::too_cold_and_dry, zone_side::too_cold, zone_side::too_cold_and_humid},
        {zone_side::too_dry, zone_side::inside, zone_side::too_humid},
        {zone_side::too_hot_and_dry, zone_side::too_hot, zone_side::too_hot_and_humid},
    };
    return table[t + 1][m + 1];
}

std::vector<std::pair<double, double>> zone::outline() const {
    if (!outline_.empty()) return outline_;
    std::vector<std::pair<double, double>> shown = outline_k();
    for (auto& [T, w] : shown) T = temperature_out(T, units_);
    return shown;
}

std::vector<std::pair<double, double>> zone::outline_k() const {
    using point = std::pair<double, double>;  // K, kg/kg
    // The corner where an edge of dry bulb t_edge(w) meets the limit
    // bound(T): the root of w - bound(t_edge(w)).
    // At elevated air speed each edge is a costly search, and Brent's
    // method finds the corner in a few of them where bisection takes some
    // fifty (the humidity-ratio limit makes g straight there); the corner
    // is then put on the limit itself, as bisection to the last bits puts
    // it, so that the limit's line starts from it.
    auto corner = [&](auto t_edge, auto bound) -> point {
        auto g = [&](double w) { return w - bound(t_edge(w)); };
        const double g0 = g(0);
        double w = 0;
        if (g0 >= 0) {
            w = 0;
        } else if (v_elevated_ > 0) {
            const function_of f(g);
            const double g1 = f(1.0);
            w = nan;
            if (g1 >= 0) {
                brent_solver solver(f, 0.0, 1e-12);
                const search_result at = solver.solve(0.0, 1.0, g0, g1);
                if (at.found()) w = bound(t_edge(at.x));
            }
        } else {
            w = increasing_root(g, 0.0, 1.0);
        }
        return {std::isnan(w) ? nan : t_edge(w), w};
    };
    auto lo = [&](double T) { return w_low(T); };
    auto hi = [&](double T) { return w_high(T); };
    auto left = [&](double w) { return t_low(w); };
    auto right = [&](double w) { return t_high(w); };
    const point bl = corner(left, lo), br = corner(right, lo);
    const point tr = corner(right, hi), tl = corner(left, hi);
    for (const point& c : {bl, br, tr, tl})
        if (!std::isfinite(c.first) || !std::isfinite(c.second)) return {};
    if (!(bl.first < br.first && tl.first < tr.first && bl.second < tl.second &&
          br.second < tr.second))
        return {};

    std::vector<point> out;
    auto add = [&](point p) {
        if (out.empty() || out.back() != p) out.push_back(p);
    };
    // Along a moisture limit from T0 to T1, with the dry bulbs at which one
    // limit gives way to another found to the last bits.
    auto along = [&](double T0, double T1, bool upper) {
        auto at = [&](double T, int* which) { return upper ? w_high(T, which) : w_low(T, which); };
        // Level but for the envelopes' relative humidities and saturation.
        const int n = upper || envelope_ ? 64 : 1;
        double prev_T = T0;
        int prev_by = 0;
        add({T0, at(T0, &prev_by)});
        for (int i = 1; i <= n; ++i) {
            const double T = i == n ? T1 : T0 + (T1 - T0) * i / n;
            int by = 0;
            const double w = at(T, &by);
            if (by != prev_by) {
                double a = prev_T, b = T;
                for (int k = 0; k < 200; ++k) {
                    const double mid = a + (b - a) / 2;
                    if (mid == a || mid == b) break;
                    int which = 0;
                    at(mid, &which);
                    (which == prev_by ? a : b) = mid;
                }
                add({b, at(b, nullptr)});
            }
            add({T, w});
            prev_T = T;
            prev_by = by;
        }
    };
    // Along a temperature limit from w0 to w1: straight unless the vote sets it.
    auto edge = [&](double w0, double w1, bool upper) {
        const int n = spec_.kind == zone_kind::comfort ? 24 : 1;
        for (int i = 1; i < n; ++i) {
            const double w = w0 + (w1 - w0) * i / n;
            add({upper ? t_high(w) : t_low(w), w});
        }
    };
    along(bl.first, br.first, false);
    edge(br.second, tr.second, true);
    add(tr);
    along(tr.first, tl.first, true);
    edge(tl.second, bl.second, false);
    return out;
}

}  // namespace wetgas::core
