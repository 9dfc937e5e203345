// The humid-air state: dry-bulb temperature, total pressure and vapour mole
// fraction, fixed by a strategy from two inputs (state/strategy.hpp), with
// every output property computed on demand from those three numbers.
// Internal units: K, Pa, kJ/kg, kJ/(kg K), m3/kg, kg/m3, Pa s, W/(m K), m2/s.
#pragma once

#include <optional>

#include "formulations/mixture.hpp"
#include "solvers/failure.hpp"

namespace wetgas::core {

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

// Named range checks: a failure with reason t_range, p_range, x_range or
// rh_range when the value lies outside its range or is NaN.
void t_range(double T);
void p_range(double p);
void x_range(double xw);
void rh_range(double rh);
// Humidity ratio: W >= 0, however large (failure w_range below 0). Very
// negative ratios would otherwise round, through the mass fractions, to a
// valid mole fraction (W = -1e16 to xw = 1).
void w_range(double W);

// The three numbers that fix a state, as a strategy solves for them
// (state/strategy.hpp).
struct state_values {
    double T;   // K
    double p;   // Pa
    double xw;  // mol/mol
};

// A humid-air state: its dry bulb, pressure and vapour fraction, and the
// outputs it has computed from them. A state is a value: it is built whole
// from the values a strategy solved for, never changed, and replaced whole by
// assignment. The outputs it keeps (its mixture's coefficients, saturation
// and volumes, the dew point, the wet bulb, dry air's transport properties)
// make one object not for several threads at once; copies are independent.
class wet_gas {
public:
    // No state: every accessor refuses (a fault of the caller inside the
    // library, reason internal).
    wet_gas() = default;
    // The state of the values, which the strategy has range-checked.
    explicit wet_gas(const state_values& v) : t_dry(v.T), p_total(v.p), x_water(v.xw), valid(true) {}
    // Replaces this state whole by the state of the values: what it had
    // computed goes with it. The same as assigning wet_gas(v), without the
    // copy.
    void replace(const state_values& v) {
        t_dry = v.T;
        p_total = v.p;
        x_water = v.xw;
        valid = true;
        gas_.reset();
        dew_point_held_ = wet_bulb_held_ = false;
        dry_air_held_ = vapour_viscosity_held_ = vapour_conductivity_held_ = false;
    }

    // A failure with reason internal unless the object holds a state.
    void check_valid() const;

    // The state's mixture, which keeps what it computes for every output
    // that needs it. Throws as the mixture's constructor does.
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
    double t_dry = 0;    // K
    double p_total = 0;  // Pa
    double x_water = 0;  // mol/mol
    bool valid = false;  // false: no state

    mutable std::optional<mixture> gas_;  // once asked for
    // The dew point and the wet bulb once computed (NaN: no dew point in the
    // range).
    mutable bool dew_point_held_ = false, wet_bulb_held_ = false;
    mutable double dew_point_ = 0, wet_bulb_ = 0;  // K
    double dew_point_or_nan() const;

public:
    // Viscosity (Pa s) and thermal conductivity (W/(m K)) of dry air at the
    // state's T and p, which every transport output of air and of the
    // mixture needs; kept, like the dew point. Throws as the mixture's
    // constructor does.
    void dry_air_transport(double& eta, double& lambda) const;

private:
    mutable bool dry_air_held_ = false;
    mutable double dry_air_eta_ = 0, dry_air_lambda_ = 0;
    // The viscosity and the conductivity of saturated vapour at T, which
    // the mixture's transport outputs read again.
    mutable bool vapour_viscosity_held_ = false, vapour_conductivity_held_ = false;
    mutable double vapour_viscosity_ = 0, vapour_conductivity_ = 0;
};

// Dew point (K) of a mixture: the root of Ws(T) - W at its
// pressure, converged to a few ulps. find_dew_point returns false when no
// temperature in the range saturates it: dry air, a frost point below
// 173.15 K, a pressure below every saturation pressure of the range, or
// pure vapour; wet_gas::tdew then throws failure(no_water_vapour) for dry
// air and failure(water_range) otherwise.
bool find_dew_point(const mixture& m, double& td);
// Thermodynamic wet-bulb temperature (K) of a mixture: the first root of the
// adiabatic-saturation balance above its dew point, which it is given
// (173.15 K when the mixture has none in the range).
double wet_bulb(const mixture& m, double dew_point);
// ASHRAE approximation of the dew point, K; p in Pa, W in kg/kg.
double dew_point_estimate(double p, double W);

}  // namespace wetgas::core
