// Thermal comfort of people indoors, the models the comfort zones of the
// chart are drawn from: the predicted mean vote of Fanger's heat balance
// (ISO 7730:2005, Annex D; ASHRAE Standard 55-2020, Normative Appendix B)
// and the adaptive model of ASHRAE Standard 55-2020, Section 5.4.
//
// SI throughout: temperatures in degC, air speed in m/s, the vapour's
// partial pressure in Pa. Free functions of plain doubles, no state.
#pragma once

namespace wetgas::core {

// Inputs of the heat balance of a person.
struct pmv_inputs {
    double ta;        // air temperature, degC
    double tr;        // mean radiant temperature, degC
    double vr;        // relative air speed, m/s
    double pa;        // partial pressure of water vapour in the air, Pa
    double met;       // metabolic rate, met (58.15 W/m2)
    double clo;       // clothing insulation, clo (0.155 m2 K/W)
    double work = 0;  // external work, met
};

// Predicted mean vote: the balance of the heat a body at this activity
// makes and loses, scaled to the seven-point thermal sensation scale
// (-3 cold to +3 hot). The published algorithm as it stands, its absolute
// temperatures taken with 273 as printed, so that the standards' tables
// are met to their last digit. Throws std::domain_error where the
// clothing's surface temperature does not converge (inputs far outside the
// model's range).
double predicted_mean_vote(const pmv_inputs& in);

// Predicted percentage of dissatisfied (%) for a predicted mean vote.
double predicted_percentage_dissatisfied(double pmv);

// What ASHRAE Standard 55-2020 takes as the heat balance's inputs at an
// activity: the relative air speed, air speed plus 0.3 (met - 1) m/s above
// 1 met, and the dynamic clothing insulation, clo (0.6 + 0.4 / met) above
// 1.2 met (Section 5.3.2 and Normative Appendix B).
double ashrae55_relative_air_speed(double air_speed, double met);
double ashrae55_dynamic_clothing(double clo, double met);

// The scope of the PMV comfort zone in ASHRAE Standard 55-2020 (Section
// 5.3): 1.0 to 2.0 met, 0 to 1.5 clo, air speeds up to 2 m/s. Up to 0.2 m/s
// the vote is taken at the air speed itself; above it the standard takes
// the cooling effect of the elevated air speed from the SET model (below)
// and the vote of the cooled conditions at still air.
constexpr double comfort_met_min = 1.0, comfort_met_max = 2.0;
constexpr double comfort_clo_min = 0.0, comfort_clo_max = 1.5;
constexpr double comfort_air_speed_max = 0.2;           // m/s, the vote alone
constexpr double comfort_elevated_air_speed_max = 2.0;  // m/s, with the cooling effect

// Inputs of the two-node model of a person.
struct set_inputs {
    double ta;             // air temperature, degC
    double tr;             // mean radiant temperature, degC
    double v;              // air speed, m/s (taken as at least still_air)
    double pa;             // partial pressure of water vapour in the air, Pa
    double met;            // metabolic rate, met (58.2 W/m2)
    double clo;            // clothing insulation, clo
    double p = 101325.0;   // total (barometric) pressure, Pa
    double work = 0;       // external work, met
};

// The still air of the two-node model and of ASHRAE 55's cooling effect.
constexpr double still_air = 0.1;  // m/s

// Standard Effective Temperature, degC: the temperature of the standard
// environment (still air, the mean radiant temperature equal to it, 50 %
// relative humidity, the clothing standard for the activity) in which a
// person has the skin temperature, skin wettedness and heat loss from the
// skin that an hour in the given environment leaves. The two-node model of
// Gagge, Fobelets and Berglund (1986), as ASHRAE Standard 55-2020,
// Normative Appendix D computes it: sixty one-minute steps of the core and
// skin heat balances under the body's regulation (sweating, skin blood
// flow, shivering), then the standard environment solved for. Throws
// std::domain_error where the model has no answer (inputs far outside
// human exposure).
double standard_effective_temperature(const set_inputs& in);

// The cooling effect of the air speed, K (ASHRAE Standard 55-2020, 5.3.3
// and Normative Appendix D): the amount by which the air and mean radiant
// temperatures, lowered together at still air, give the SET of the given
// environment; the vapour's partial pressure held. 0 at still air and below
// it. Throws std::domain_error where no such amount is found within 30 K.
double cooling_effect(const set_inputs& in);

// The adaptive model of ASHRAE Standard 55-2020, Section 5.4, for
// occupant-controlled naturally conditioned spaces: the comfort operative
// temperature 0.31 t_pma,out + 17.8 degC, acceptable within 3.5 K of it for
// 80 % of occupants and 2.5 K for 90 %, at prevailing mean outdoor
// temperatures of 10 to 33.5 degC.
constexpr double adaptive_outdoor_min = 10.0, adaptive_outdoor_max = 33.5;  // degC
double adaptive_comfort_temperature(double t_outdoor);  // degC
double adaptive_half_width(int acceptability);           // K, for 80 or 90 (%)

}  // namespace wetgas::core
