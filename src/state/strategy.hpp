// How two inputs and the pressure fix a state: a strategy is one of a few
// solve shapes (the vapour fraction directly, a root in the dry bulb at a
// fixed water content or relative humidity, a root in the vapour fraction at
// a fixed dry bulb, a root along the states that share one value) and the
// quantities it is given as data: a water content, the property another
// input gives, the phase a relative humidity is taken over. The interface's
// catalogue names the strategy of every input pair; the processes fix their
// states through the same strategies.
//
// A water-content quantity (the humidity ratio, the dew point, the vapour
// pressure) fixes the vapour fraction by itself, so one shape serves it
// with any other input: its row gives the function from the quantity to xw
// and the lowest dry bulb a search at that fraction starts from.
#pragma once

#include "formulations/caloric.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

// A quantity that fixes the vapour fraction at the pressure p (Pa) by itself.
struct water_content {
    // xw (mol/mol) of the quantity q, with its own range checks and
    // refusals.
    double (*vapour_fraction)(double q, double p);
    // The lowest dry bulb (K) a search at that xw starts from: the dew point
    // or near it, below which air is beyond saturation.
    double (*search_floor)(double q, double xw, double p);
};

// The humidity ratio W (kg/kg), the dew point TDEW (K), the vapour partial
// pressure PW (Pa).
double humidity_ratio_vapour_fraction(double W, double p);
double humidity_ratio_search_floor(double W, double xw, double p);
double dew_point_vapour_fraction(double tdew, double p);
double dew_point_search_floor(double tdew, double xw, double p);
double vapour_pressure_vapour_fraction(double pw, double p);
double vapour_pressure_search_floor(double pw, double xw, double p);

inline constexpr water_content humidity_ratio_content{humidity_ratio_vapour_fraction,
                                                      humidity_ratio_search_floor};
inline constexpr water_content dew_point_content{dew_point_vapour_fraction,
                                                 dew_point_search_floor};
inline constexpr water_content vapour_pressure_content{vapour_pressure_vapour_fraction,
                                                       vapour_pressure_search_floor};

// The phase a relative humidity is taken over: liquid water from the triple
// point up and ice below it (RH), or liquid water at every temperature,
// supercooled below the triple point (RHW).
enum class humidity_over { water_or_ice, liquid_water };

// How a property runs along a family of states, from its driest state to
// saturation: rising all the way, or rising and possibly passing a maximum
// (the entropy along an isenthalp and along a wet-bulb line).
enum class course { rising, may_peak };

// A start for a root in the dry bulb at a fixed humidity ratio: the
// estimate T (K) and the property's rise per kelvin there, from the
// humidity ratio W, the target and p; and the residual a minimum may keep
// and still be a root.
struct dry_bulb_start {
    double (*estimate)(double W, double target, double p, double& slope);
    double root_floor;
};

// The starts of the enthalpy, the entropy and the volume: the ideal-gas
// psychrometric forms.
double enthalpy_dry_bulb_estimate(double W, double h, double p, double& slope);
double entropy_dry_bulb_estimate(double W, double s, double p, double& slope);
double volume_dry_bulb_estimate(double W, double v, double p, double& slope);
inline constexpr dry_bulb_start enthalpy_start{enthalpy_dry_bulb_estimate, 1e-6};
inline constexpr dry_bulb_start entropy_start{entropy_dry_bulb_estimate, 1e-9};
inline constexpr dry_bulb_start volume_start{volume_dry_bulb_estimate, 1e-9};

struct strategy;
// A solve shape: the state from the two inputs a and b, in the strategy's
// order, and the pressure p, in internal units; failures are exceptions.
using solve_shape = state_values (*)(const strategy& how, double a, double b, double p);

struct strategy {
    solve_shape solve;
    const water_content* content = nullptr;  // the first input, a water content
    mixture_property property = nullptr;     // the property the second input gives
    mixture_property along = nullptr;        // the second property of a family
    humidity_over over = humidity_over::water_or_ice;
    course runs = course::rising;
    const dry_bulb_start* start = nullptr;
    // The scale of the rounding a residual at fixed RHW may keep at its
    // root, added to the given value's magnitude: 1 for an enthalpy or an
    // entropy, which may be 0, none for a volume or an absolute humidity.
    double scale_offset = 0;

    // The same strategy with one more of its data: rows of the catalogue
    // read strategy{shape}.given(content).of(property).
    constexpr strategy given(const water_content& c) const {
        strategy s = *this;
        s.content = &c;
        return s;
    }
    constexpr strategy of(mixture_property f, double offset = 0) const {
        strategy s = *this;
        s.property = f;
        s.scale_offset = offset;
        return s;
    }
    constexpr strategy searched_for(mixture_property f, course c = course::rising) const {
        strategy s = *this;
        s.along = f;
        s.runs = c;
        return s;
    }
    constexpr strategy running(course c) const {
        strategy s = *this;
        s.runs = c;
        return s;
    }
    constexpr strategy over_liquid_water() const {
        strategy s = *this;
        s.over = humidity_over::liquid_water;
        return s;
    }
    constexpr strategy from(const dry_bulb_start& f) const {
        strategy s = *this;
        s.start = &f;
        return s;
    }
};

// Fixes the state with strategy `how` from its inputs x and y and the
// pressure p: refuses inputs that are not finite, takes -0 as +0, and
// builds the state from the values the strategy solves for.
wet_gas fix_state(const strategy& how, double x, double y, double p);
// The same into state, which is replaced only once the strategy has
// solved: a failure leaves it as it was.
void fix_state(wet_gas& state, const strategy& how, double x, double y, double p);

// The solve shapes. Each takes its inputs in the order of its name.
namespace solve {
// At a given dry bulb: the vapour fraction of a water content; of a relative
// humidity; of air saturated at a dew point; the root of the wet-bulb
// balance; the root in xw of the enthalpy (bracketed from [0.5, 0.6]), the
// entropy (over every fraction), the volume (up to 2.5 ps/p) or another
// property that rises with xw (the absolute humidity).
state_values dry_bulb_content(const strategy& how, double T, double q, double p);
state_values dry_bulb_relative_humidity(const strategy& how, double T, double rh, double p);
state_values dry_bulb_dew_point(const strategy& how, double T, double tdew, double p);
state_values dry_bulb_vapour_fraction(const strategy& how, double T, double xw, double p);
state_values dry_bulb_wet_bulb(const strategy& how, double T, double twb, double p);
state_values dry_bulb_enthalpy(const strategy& how, double T, double h, double p);
state_values dry_bulb_entropy(const strategy& how, double T, double s, double p);
state_values dry_bulb_volume(const strategy& how, double T, double v, double p);
state_values dry_bulb_rising_property(const strategy& how, double T, double value, double p);
// At a fixed water content: a root in T of a property that rises with T,
// of the absolute humidity (which falls), of a relative humidity (which
// falls, but for its steps), of the wet-bulb balance.
state_values content_property(const strategy& how, double q, double value, double p);
state_values content_absolute_humidity(const strategy& how, double q, double ah, double p);
state_values content_relative_humidity(const strategy& how, double q, double rh, double p);
state_values content_wet_bulb(const strategy& how, double q, double twb, double p);
// At a fixed humidity ratio, by Newton and secant steps from an estimate,
// the restartable minimization where the gas volume is lost: a property,
// the wet bulb.
state_values humidity_ratio_property(const strategy& how, double W, double value, double p);
state_values humidity_ratio_wet_bulb(const strategy& how, double W, double twb, double p);
// At a fixed relative humidity (RH): a root in T of a property, of the
// wet-bulb balance, of the absolute humidity.
state_values relative_humidity_property(const strategy& how, double rh, double value, double p);
state_values relative_humidity_wet_bulb(const strategy& how, double rh, double twb, double p);
state_values relative_humidity_absolute_humidity(const strategy& how, double rh, double ah,
                                                 double p);
// At a fixed relative humidity over liquid water: a root in T of a property,
// of the wet-bulb balance.
state_values liquid_humidity_property(const strategy& how, double rhw, double value, double p);
state_values liquid_humidity_wet_bulb(const strategy& how, double rhw, double twb, double p);
// Along a family: the states of the first property's value (its root in T
// for each trial xw), or the wet-bulb line, searched in xw for the value of
// the strategy's property.
state_values along_first_property(const strategy& how, double first, double second, double p);
state_values along_wet_bulb_line(const strategy& how, double twb, double value, double p);
// The wet bulb with the enthalpy, linear along the line; the absolute
// humidity with the volume, W = AH VM; the two relative humidities, whose
// ratio below the triple point fixes the dry bulb.
state_values wet_bulb_enthalpy(const strategy& how, double twb, double h, double p);
state_values absolute_humidity_volume(const strategy& how, double ah, double v, double p);
state_values relative_humidities(const strategy& how, double rh, double rhw, double p);
}  // namespace solve

// The strategies the processes fix their states with: a dry bulb with a
// vapour fraction, and with a relative humidity.
inline constexpr strategy at_dry_bulb_and_vapour_fraction{solve::dry_bulb_vapour_fraction};
inline constexpr strategy at_dry_bulb_and_relative_humidity{solve::dry_bulb_relative_humidity};

}  // namespace wetgas::core
