// The humid-air state: dry-bulb temperature, total pressure and vapour mole
// fraction, fixed by one of its setters from two inputs, with every output
// property computed on demand from those three numbers.
// Internal units: K, Pa, kJ/kg, kJ/(kg K), m3/kg, kg/m3, Pa s, W/(m K), m2/s.
#pragma once

#include <optional>

#include "formulations/mixture.hpp"
#include "state/errors.hpp"

namespace hyx {

// Range of the state, both ends accepted.
constexpr double state_t_min = 173.15;     // K
constexpr double state_t_max = 645.15;     // K
constexpr double state_p_min = 0.0;        // Pa
constexpr double state_p_max = 5000000.0;  // Pa
// Relative humidity given as an input, in every pair that takes one: 0 to 2.
// Above 1 the state is supersaturated (over water, or over ice below the
// triple point), a mixture with more vapour than saturation, as a humidity
// ratio above saturation gives; 2 bounds the supersaturations that occur in
// air (over ice, up to about 1.7) and refuses a percentage written as a
// number (50 for 50 %).
constexpr double state_rh_max = 2.0;

// Named range checks: a failure with reason t_range ("wet_gas::t_range"),
// p_range, x_range or rh_range when the value lies outside its range or is
// NaN.
void t_range(double T);
void p_range(double p);
void x_range(double xw);
void rh_range(double rh);
// Humidity ratio: W >= 0, however large (failure w_range below 0). Very
// negative ratios would otherwise round, through the mass fractions, to a
// valid mole fraction (W = -1e16 to xw = 1).
void w_range(double W);

// The const accessors keep the dew point and the wet bulb they computed, for
// the T, p and xw they were computed from (PDEW, PWET and the wet bulb's own
// search read the dew point again), so one object is not for several
// threads at once; copies are independent.
// The record (T, p, xw and whether a setter has completed) is private: it
// changes only through fix(), which replaces it whole once a setter has
// completed, and it is read through the accessors, which refuse a state
// never fixed.
class wet_gas {
public:
    // The three numbers of a state, as a setter's searches produce them.
    struct values {
        double T;   // K
        double p;   // Pa
        double xw;  // mol/mol
    };

    // invalid_state("wet_gas") unless a setter has completed.
    void check_valid() const;

    // A setter: writes T, p and xw from its two inputs and the pressure
    // (internal units); failures are exceptions.
    using setter = void (wet_gas::*)(double, double, double);

    // Fixes the state with setter `set` from its inputs x and y, in the
    // setter's order, and the pressure p: refuses inputs that are not
    // finite, runs the setter on a fresh record and takes that record, valid,
    // once the setter has completed. On a failure the state is left as it
    // was (a state never fixed stays invalid). Which setter serves which
    // input pair is the interface's catalogue.
    void fix(setter set, double x, double y, double p);

    // The state with the given dry-bulb temperature, vapour mole fraction
    // and pressure, each range-checked before anything is written: a state
    // derived from another (a process's leaving air).
    void at_tdry_xw(double tdry, double xw, double p);

    void at_tdry_w(double tdry, double w, double p);
    void at_tdry_rh(double tdry, double rh, double p);
    void at_tdry_twet(double tdry, double twb, double p);
    void at_tdry_h(double tdry, double h, double p);
    void at_tdry_s(double tdry, double s, double p);
    void at_tdry_v(double tdry, double v, double p);
    void at_tdry_tdew(double tdry, double tdew, double p);
    void at_w_twet(double w, double twb, double p);
    void at_w_rh(double w, double rh, double p);
    void at_w_h(double w, double h, double p);
    void at_w_s(double w, double s, double p);
    void at_w_v(double w, double v, double p);
    void at_rh_twet(double rh, double twb, double p);
    void at_rh_h(double rh, double h, double p);
    void at_rh_s(double rh, double s, double p);
    void at_rh_v(double rh, double v, double p);
    // Setters of the pairs without the dry bulb, the humidity ratio or the
    // relative humidity alone (setters_general.cpp).
    void at_twet_tdew(double twb, double tdew, double p);
    void at_twet_h(double twb, double h, double p);
    void at_twet_v(double twb, double v, double p);
    void at_tdew_rh(double tdew, double rh, double p);
    void at_tdew_h(double tdew, double h, double p);
    void at_tdew_s(double tdew, double s, double p);
    void at_tdew_v(double tdew, double v, double p);
    void at_h_v(double h, double v, double p);
    void at_s_v(double s, double v, double p);
    void at_pw_tdry(double pw, double tdry, double p);
    void at_pw_twet(double pw, double twb, double p);
    void at_pw_rh(double pw, double rh, double p);
    void at_pw_h(double pw, double h, double p);
    void at_pw_s(double pw, double s, double p);
    void at_pw_v(double pw, double v, double p);
    void at_pw_ah(double pw, double ah, double p);
    void at_ah_tdry(double ah, double tdry, double p);
    void at_ah_w(double ah, double w, double p);
    void at_ah_tdew(double ah, double tdew, double p);
    void at_ah_rh(double ah, double rh, double p);
    void at_ah_twet(double ah, double twb, double p);
    void at_ah_h(double ah, double h, double p);
    void at_ah_s(double ah, double s, double p);
    void at_ah_v(double ah, double v, double p);
    // The relative humidity over liquid water with the dry bulb, the dew
    // point, the humidity ratio, the vapour partial pressure, the wet bulb,
    // the enthalpy, the entropy, the volume or the absolute humidity.
    void at_rhw_tdry(double rhw, double tdry, double p);
    void at_rhw_tdew(double rhw, double tdew, double p);
    void at_rhw_w(double rhw, double w, double p);
    void at_rhw_pw(double rhw, double pw, double p);
    void at_rhw_twet(double rhw, double twb, double p);
    void at_rhw_h(double rhw, double h, double p);
    void at_rhw_s(double rhw, double s, double p);
    void at_rhw_v(double rhw, double v, double p);
    void at_rhw_ah(double rhw, double ah, double p);
    // Enthalpy with entropy, and the wet bulb with entropy: of two states
    // with the same inputs, the one nearer saturation (the lower dry bulb).
    void at_h_s(double h, double s, double p);
    void at_twet_s(double twb, double s, double p);
    // The relative humidity with the relative humidity over liquid water:
    // below 273.16 K their ratio fixes the dry bulb.
    void at_rh_rhw(double rh, double rhw, double p);

    // The state's mixture, which keeps what it computes (its coefficients,
    // saturation and volumes) for every output that needs it. Throws as the
    // mixture's constructor does.
    const mixture& gas() const;

    // Accessors, in property-code order; internal units.
    double tdb() const;
    double twb() const;
    double tdew() const;
    double p() const;
    double pws() const;
    double pwet() const;
    double pdew() const;
    double xw() const;
    double xa() const;
    double mw() const;
    double ma() const;
    double w() const;
    double ws() const;
    double rh() const;
    double va() const;
    double vm() const;
    double vw() const;
    double vg() const;
    double ha() const;
    double hm() const;
    double hw() const;
    double hg() const;
    double sa() const;
    double sm() const;
    double sw() const;
    double sg() const;
    double cpa() const;
    double cpm() const;
    double cpw() const;
    double cpg() const;
    double mua() const;
    double mum() const;
    double muw() const;
    double mug() const;
    double ka() const;
    double km() const;
    double kw() const;
    double kg() const;
    double pra() const;
    double prm() const;
    double prw() const;
    double prg() const;
    double daw() const;
    double scm() const;
    double rho() const;
    double ds() const;
    // Appended outputs: partial pressure of the vapour (Pa), absolute
    // humidity (kg of water per m3), enthalpy, entropy and volume per kg of
    // humid air, compressibility factor of the mixture, relative humidity
    // over liquid water (supercooled below the triple point).
    double pw() const;
    double ah() const;
    double hmh() const;
    double smh() const;
    double vmh() const;
    double zm() const;
    double rhw() const;

private:
    // A dew point or wet bulb, K, with the state it belongs to; a setter
    // that moves T, p or xw leaves it behind without being told.
    struct kept_temperature {
        bool held = false;
        double t = 0, p = 0, x = 0;
        double value = 0;

        bool of(const wet_gas& s) const {
            return held && t == s.t_dry && p == s.p_total && x == s.x_water;
        }
        void keep(const wet_gas& s, double v) {
            held = true;
            t = s.t_dry;
            p = s.p_total;
            x = s.x_water;
            value = v;
        }
    };
    mutable kept_temperature dew_point_, wet_bulb_;
    mutable std::optional<mixture> gas_;  // of the record, once asked for

    bool valid = false;  // true once a setter has completed
    double t_dry = 0;    // K
    double p_total = 0;  // Pa
    double x_water = 0;  // mol/mol

    // The record of a setter that has computed all three values.
    void take(const values& v) {
        t_dry = v.T;
        p_total = v.p;
        x_water = v.xw;
    }

    // The tests build and read records directly through it.
    friend struct wet_gas_access;

public:
    // Viscosity (Pa s) and thermal conductivity (W/(m K)) of dry air at the
    // state's T and p, which every transport output of air and of the
    // mixture needs; kept, like the dew point, for the T and p they were
    // computed from. Throws as virial(T, p) does.
    void dry_air_transport(double& eta, double& lambda) const;

private:
    struct kept_air_transport {
        bool held = false;
        double t = 0, p = 0;
        double eta = 0, lambda = 0;
    };
    mutable kept_air_transport dry_air_;
    // The viscosity and the conductivity of saturated vapour at T, which
    // the mixture's transport outputs read again.
    struct kept_by_temperature {
        bool held = false;
        double t = 0, value = 0;
    };
    mutable kept_by_temperature vapour_viscosity_, vapour_conductivity_;
};

// Dew point (K) of a mixture: the root of Ws(T) - W at its
// pressure, converged to a few ulps. find_dew_point returns false when no
// temperature in the range saturates it: dry air, a frost point below
// 173.15 K, a pressure below every saturation pressure of the range, or
// pure vapour; dew_point and wet_gas::tdew then throw
// failure(no_water_vapour) for dry air and failure(water_range) otherwise.
bool find_dew_point(const mixture& m, double& td);
// Thermodynamic wet-bulb temperature (K) of a mixture: the first root of the
// adiabatic-saturation balance above its dew point, which it is given
// (173.15 K when the mixture has none in the range).
double wet_bulb(const mixture& m, double dew_point);
// ASHRAE approximation of the dew point, K; p in Pa, W in kg/kg.
double dew_point_estimate(double p, double W);

}  // namespace hyx
