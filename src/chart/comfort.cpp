#include "chart/comfort.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "solvers/brent_solver.hpp"

namespace wetgas::core {

namespace {

constexpr double met_w = 58.15;   // W/m2 per met
constexpr double clo_r = 0.155;   // m2 K/W per clo
// The heat balance takes absolute temperatures as t + 273, as printed.
constexpr double kelvin_printed = 273.0;
// The clothing's surface temperature is iterated to this change of
// tcl / 100 K, at most this many times (ISO 7730:2005, Annex D).
constexpr double tcl_tolerance = 0.00015;
constexpr int tcl_iterations = 150;

}  // namespace

// Fanger's heat balance as ISO 7730:2005, Annex D (and ASHRAE 55-2020,
// Normative Appendix B) give it: the clothing's surface temperature from
// the balance of conduction through the clothing with radiation and
// convection at its surface, then the imbalance of the body's heat with
// the thermal sensation's slope at this activity.
double predicted_mean_vote(const pmv_inputs& in) {
    const double icl = clo_r * in.clo;                   // m2 K/W
    const double m = in.met * met_w;                     // W/m2
    const double mw = m - in.work * met_w;               // heat made inside the body
    const double fcl = icl <= 0.078 ? 1.0 + 1.29 * icl : 1.05 + 0.645 * icl;  // clothing area factor
    const double hcf = 12.1 * std::sqrt(in.vr);          // forced convection, W/(m2 K)
    const double taa = in.ta + kelvin_printed;
    const double tra = in.tr + kelvin_printed;
    const double tcla = taa + (35.5 - in.ta) / (3.5 * icl + 0.1);  // first estimate

    const double p1 = icl * fcl, p2 = p1 * 3.96, p3 = p1 * 100, p4 = p1 * taa;
    const double p5 = 308.7 - 0.028 * mw + p2 * std::pow(tra / 100, 4);
    double xn = tcla / 100, xf = tcla / 50, hc = hcf;
    int n = 0;
    do {
        xf = (xf + xn) / 2;
        const double hcn = 2.38 * std::pow(std::abs(100 * xf - taa), 0.25);  // natural convection
        hc = std::max(hcf, hcn);
        xn = (p5 + p4 * hc - p2 * std::pow(xf, 4)) / (100 + p3 * hc);
        if (++n > tcl_iterations || !std::isfinite(xn))
            throw std::domain_error("comfort::no_clothing_temperature");
    } while (std::abs(xn - xf) > tcl_tolerance);
    const double tcl = 100 * xn - kelvin_printed;

    const double skin_diffusion = 3.05e-3 * (5733 - 6.99 * mw - in.pa);
    const double sweating = mw > met_w ? 0.42 * (mw - met_w) : 0.0;
    const double latent_respiration = 1.7e-5 * m * (5867 - in.pa);
    const double dry_respiration = 0.0014 * m * (34 - in.ta);
    const double radiation = 3.96 * fcl * (std::pow(xn, 4) - std::pow(tra / 100, 4));
    const double convection = fcl * hc * (tcl - in.ta);
    const double slope = 0.303 * std::exp(-0.036 * m) + 0.028;
    return slope * (mw - skin_diffusion - sweating - latent_respiration - dry_respiration -
                    radiation - convection);
}

namespace {

// The two-node model's constants (Gagge, Fobelets and Berglund 1986; ASHRAE
// Standard 55-2020, Normative Appendix D), with their units.
constexpr double set_met_w = 58.2;        // W/m2 per met, as the model takes it
constexpr double body_mass = 69.9;        // kg
constexpr double body_area = 1.8258;      // m2, DuBois area
constexpr double stefan_boltzmann = 5.6697e-8;  // W/(m2 K4)
constexpr double radiating_share = 0.72;  // effective radiating area over DuBois area
constexpr double body_heat = 0.97;        // W h/(kg K), specific heat of the body
constexpr double sweat_gain = 170;        // g/(m2 h K) of the body's warm signal
constexpr double dilation_gain = 120;     // L/(m2 h K) of the core's warm signal
constexpr double constriction_gain = 0.5; // 1/K of the skin's cold signal
constexpr double shiver_gain = 19.4;      // W/(m2 K2) of the skin and core cold signals
constexpr double t_skin_set = 33.7, t_core_set = 36.8, t_body_set = 36.49;  // degC, neutral
constexpr double blood_flow_set = 6.3;    // L/(m2 h), neutral skin blood flow
constexpr double blood_flow_min = 0.5, blood_flow_max = 90;  // L/(m2 h)
constexpr double sweat_max = 500;         // g/(m2 h)
constexpr double latent_sweat = 0.68;     // W h/g, heat of evaporating sweat
constexpr double diffusion_wettedness = 0.06;  // wettedness of the skin without sweat
constexpr double lewis_at_atm = 2.2;      // K/Torr, Lewis ratio at 1 atm
constexpr double permeation_index = 0.45; // of clothing, and of the standard clothing
constexpr double clothing_area_gain = 0.15;  // per clo, the clothing area factor
constexpr double standard_area_gain = 0.25;  // per clo, that of the standard clothing
constexpr double torr = 101325.0 / 760;   // Pa
constexpr int minutes = 60;               // of exposure
constexpr double set_tolerance = 1e-10;   // K, iterations of the clothing and the SET

// Saturation pressure of water at t (degC) over the skin and in the
// standard environment, Torr, as the model takes it.
double p_sat_torr(double t) { return std::exp(18.6686 - 4030.183 / (t + 235)); }

}  // namespace

// The model's equations in its own order: within each minute the clothing's
// surface temperature from the balance of its conduction with radiation and
// convection at its surface (converged here to 1e-10 K, and the standard
// environment's temperature likewise; the appendix stops both at 0.01 K,
// which moves SET by less than 0.0003 K from 10 to 40 degC), the heat
// flows, the skin and core temperatures one minute on, then the regulation
// for the next minute. The temperatures' signals drive the skin's blood
// flow (dilation from the core, constriction from the skin), sweating (from
// the mean body temperature, sharpened by the skin's) and shivering.
double standard_effective_temperature(const set_inputs& in) {
    const double v = std::max(in.v, still_air);
    const double pa = in.pa / torr;
    const double atm = in.p / 101325.0;
    const double rcl = 0.155 * in.clo;  // m2 K/W
    const double facl = 1 + clothing_area_gain * in.clo;
    const double lr = lewis_at_atm / atm;
    const double rm = in.met * set_met_w, wme = in.work * set_met_w;  // W/m2
    // The wettedness the skin can reach (nude or clothed) and the clothing's
    // permeation index.
    const double wcrit = in.clo <= 0 ? 0.38 * std::pow(v, -0.29) : 0.59 * std::pow(v, -0.08);
    const double icl = in.clo <= 0 ? 1.0 : permeation_index;
    const double chc = std::max(3.0 * std::pow(atm, 0.53), 8.6 * std::pow(v * atm, 0.53));

    double t_skin = t_skin_set, t_core = t_core_set, blood_flow = blood_flow_set;
    double alpha = 0.1;  // the skin's share of the body's mass
    double esk = 0.1 * in.met;  // W/m2, evaporation from the skin, as the model starts it
    double m = rm;
    double chr = 4.7, ctc = chr + chc, ra = 1 / (facl * ctc);
    double top = (chr * in.tr + chc * in.ta) / ctc;
    double tcl = top + (t_skin - top) / (ctc * (ra + rcl));
    double dry = 0, pwet = 0;
    for (int minute = 0; minute < minutes; ++minute) {
        for (int i = 0;; ++i) {
            const double tk = (tcl + in.tr) / 2 + 273.15;
            chr = 4 * stefan_boltzmann * tk * tk * tk * radiating_share;
            ctc = chr + chc;
            ra = 1 / (facl * ctc);
            top = (chr * in.tr + chc * in.ta) / ctc;
            const double next = (ra * t_skin + rcl * top) / (ra + rcl);
            const bool done = std::abs(next - tcl) <= set_tolerance;
            tcl = next;
            if (done) break;
            if (i > 200 || !std::isfinite(tcl))
                throw std::domain_error("comfort::no_clothing_temperature");
        }
        dry = (t_skin - top) / (ra + rcl);
        const double core_to_skin = (t_core - t_skin) * (5.28 + 1.163 * blood_flow);
        const double eres = 0.0023 * m * (44 - pa);
        const double cres = 0.0014 * m * (34 - in.ta);
        const double core_store = m - core_to_skin - eres - cres - wme;
        const double skin_store = core_to_skin - dry - esk;
        t_skin += skin_store * body_area / (body_heat * alpha * body_mass * 60);
        t_core += core_store * body_area / (body_heat * (1 - alpha) * body_mass * 60);
        const double t_body = alpha * t_skin + (1 - alpha) * t_core;

        const double skin_signal = t_skin - t_skin_set;
        const double warm_skin = std::max(skin_signal, 0.0), cold_skin = std::max(-skin_signal, 0.0);
        const double core_signal = t_core - t_core_set;
        const double warm_core = std::max(core_signal, 0.0), cold_core = std::max(-core_signal, 0.0);
        const double warm_body = std::max(t_body - t_body_set, 0.0);
        blood_flow = (blood_flow_set + dilation_gain * warm_core) / (1 + constriction_gain * cold_skin);
        blood_flow = std::clamp(blood_flow, blood_flow_min, blood_flow_max);
        const double sweat = std::min(sweat_gain * warm_body * std::exp(warm_skin / 10.7), sweat_max);
        double ersw = latent_sweat * sweat;
        const double rea = 1 / (lr * facl * chc);
        const double recl = rcl / (lr * icl);
        const double emax = (p_sat_torr(t_skin) - pa) / (rea + recl);
        double edif = 0;
        if (emax > 0) {
            double prsw = ersw / emax;
            pwet = diffusion_wettedness + (1 - diffusion_wettedness) * prsw;
            edif = pwet * emax - ersw;
            if (pwet > wcrit) {
                pwet = wcrit;
                prsw = wcrit / (1 - diffusion_wettedness);
                ersw = prsw * emax;
                edif = diffusion_wettedness * (1 - prsw) * emax;
            }
        } else {
            // The air holds more vapour than the skin: nothing evaporates.
            ersw = 0;
            pwet = wcrit;
        }
        esk = ersw + edif;
        m = rm + shiver_gain * cold_skin * cold_core;
        alpha = 0.0417737 + 0.7451833 / (blood_flow + 0.585417);
        if (!std::isfinite(t_skin) || !std::isfinite(t_core))
            throw std::domain_error("comfort::no_body_temperature");
    }

    // The standard environment: its convection for the activity, the
    // standard clothing's insulation, area and permeation, and the same
    // radiation.
    const double hsk = dry + esk;  // W/m2 from the skin
    const double met_net = in.met - in.work;
    const double chcs = in.met < 0.85 ? 3.0 : std::max(3.0, 5.66 * std::pow(in.met - 0.85, 0.39));
    const double ctcs = chcs + chr;
    const double clos = 1.52 / (met_net + 0.6944) - 0.1835;  // clo
    const double rcls = 0.155 * clos;
    const double facls = 1 + standard_area_gain * clos;
    const double fcls = 1 / (1 + 0.155 * facls * ctcs * clos);
    const double icls = permeation_index * chcs / ctcs * (1 - fcls) /
                        (chcs / ctcs - fcls * permeation_index);
    const double ras = 1 / (facls * ctcs), reas = 1 / (lr * facls * chcs);
    const double recls = rcls / (lr * icls);
    const double hds = 1 / (ras + rcls), hes = 1 / (reas + recls);
    const double pssk = p_sat_torr(t_skin);
    // The skin's loss in the standard environment at temperature x, at 50 %
    // relative humidity, equals hsk: f below rises with x and is convex (the
    // vapour pressure is), so Newton's steps from the dry estimate meet the
    // root, from its warm side after the first.
    double x = t_skin - hsk / hds;
    for (int i = 0;; ++i) {
        const double ps = p_sat_torr(x);
        const double f = hsk - hds * (t_skin - x) - pwet * hes * (pssk - 0.5 * ps);
        const double slope = hds + pwet * hes * 0.5 * ps * 4030.183 / ((x + 235) * (x + 235));
        const double step = f / slope;
        x -= step;
        if (std::abs(step) <= set_tolerance) break;
        if (i > 100 || !std::isfinite(x)) throw std::domain_error("comfort::no_set");
    }
    return x;
}

namespace {

// SET at still air with both temperatures lowered by ce, less the SET to
// meet: falling as ce grows.
struct still_air_set final : univariate_function<double, double> {
    set_inputs still;
    double target;
    double operator()(const double& ce) const override {
        set_inputs s = still;
        s.ta -= ce;
        s.tr -= ce;
        return standard_effective_temperature(s) - target;
    }
};

}  // namespace

double cooling_effect(const set_inputs& in) {
    if (!(in.v > still_air)) return 0;
    still_air_set f;
    f.still = in;
    f.still.v = still_air;
    f.target = standard_effective_temperature(in);
    // A cooling effect of 0 leaves the SET of still air above the target
    // (the air speed cools); the amount is bracketed from there, in steps
    // growing to 30 K. Where air hotter than the skin makes the air speed
    // warm, the cooling effect is negative.
    double lo = 0, f_lo = f(0.0);
    const double direction = f_lo > 0 ? 1 : -1;
    double hi = lo, f_hi = f_lo;
    for (double step = 0.5; f_lo * f_hi > 0; step *= 2) {
        if (std::abs(hi) >= 30) throw std::domain_error("comfort::no_cooling_effect");
        lo = hi;
        f_lo = f_hi;
        hi = direction * std::min(std::abs(hi) + step, 30.0);
        f_hi = f(hi);
    }
    if (f_lo == 0) return lo;
    // Out of evaluations, Brent's method fails as a std::domain_error too
    // (wetgas::core::failure).
    brent_solver solver(f, 0.0, set_tolerance);
    return solver.solve(lo, hi, f_lo, f_hi).value();
}

double predicted_percentage_dissatisfied(double pmv) {
    return 100 - 95 * std::exp(-0.03353 * std::pow(pmv, 4) - 0.2179 * pmv * pmv);
}

double ashrae55_relative_air_speed(double air_speed, double met) {
    return met > 1 ? air_speed + 0.3 * (met - 1) : air_speed;
}

double ashrae55_dynamic_clothing(double clo, double met) {
    return met > 1.2 ? clo * (0.6 + 0.4 / met) : clo;
}

double adaptive_comfort_temperature(double t_outdoor) { return 0.31 * t_outdoor + 17.8; }

double adaptive_half_width(int acceptability) {
    if (acceptability == 80) return 3.5;
    if (acceptability == 90) return 2.5;
    throw std::invalid_argument("comfort::acceptability");
}

}  // namespace wetgas::core
