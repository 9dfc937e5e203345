#include "chart/comfort.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hyx {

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

}  // namespace hyx
