// The catalogue of the library: every property a state gives and every pair
// of inputs that fixes a state, each a row of one table. The property
// dispatcher, the strategy dispatch, the name lookup, the catalogue exports
// (and through them the front ends) and the reference page all read these
// rows; adding a property is a row here and its code in wetgas.h.
#pragma once

#include <cstddef>
#include <iterator>

#include "interface/units.hpp"
#include "formulations/caloric.hpp"
#include "state/strategy.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace wetgas::core {

struct property_row {
    int code;                             // WETGAS_PROP_...
    const char* name;                     // "TDB": the name wetgas_eval_str accepts
    const char* description;              // what it is, in words
    quantity kind;                        // its conversion and its unit
    double (wet_gas::*accessor)() const;  // its value in internal units
};

// The order in which a strategy takes a pair's two inputs.
enum class input_order : bool { as_given, exchanged };

struct pair_row {
    int code;           // WETGAS_PAIR_...
    const char* name;   // "TDB_TWB": the enumerator without its prefix
    int a;              // property code of the first input
    int b;              // property code of the second input
    strategy how;       // fixes the state from the two inputs and p
    input_order order;  // exchanged: the strategy takes (b, a)
};

// A row from the enumerator's own name: the name, the code and the
// enumerator cannot disagree.
#define WETGAS_PROPERTY_ROW(NAME, accessor, kind, description) \
    property_row { WETGAS_PROP_##NAME, #NAME, description, quantity::kind, &wet_gas::accessor }
#define WETGAS_PAIR_ROW(NAME, a, b, how, order)                                      \
    pair_row {                                                                       \
        WETGAS_PAIR_##NAME, #NAME, WETGAS_PROP_##a, WETGAS_PROP_##b, how, input_order::order \
    }

inline constexpr property_row property_table[] = {
    WETGAS_PROPERTY_ROW(TDB, tdb, temperature, "dry-bulb temperature"),
    WETGAS_PROPERTY_ROW(TWB, twb, temperature, "thermodynamic wet-bulb temperature"),
    WETGAS_PROPERTY_ROW(TDEW, tdew, temperature, "dew-point temperature"),
    WETGAS_PROPERTY_ROW(P, p, pressure, "total pressure"),
    WETGAS_PROPERTY_ROW(PWS, pws, pressure,
                        "saturation pressure of water vapour at the dry-bulb temperature"),
    WETGAS_PROPERTY_ROW(PWET, pwet, pressure, "saturation pressure at the wet-bulb temperature"),
    WETGAS_PROPERTY_ROW(PDEW, pdew, pressure, "saturation pressure at the dew-point temperature"),
    WETGAS_PROPERTY_ROW(XW, xw, none, "mole fraction of water vapour"),
    WETGAS_PROPERTY_ROW(XA, xa, none, "mole fraction of dry air"),
    WETGAS_PROPERTY_ROW(MW, mw, none, "mass fraction of water vapour"),
    WETGAS_PROPERTY_ROW(MA, ma, none, "mass fraction of dry air"),
    WETGAS_PROPERTY_ROW(W, w, mass_ratio, "humidity ratio"),
    WETGAS_PROPERTY_ROW(WS, ws, mass_ratio, "humidity ratio at saturation"),
    WETGAS_PROPERTY_ROW(RH, rh, none, "relative humidity (fraction)"),
    WETGAS_PROPERTY_ROW(VA, va, volume, "specific volume of dry air"),
    WETGAS_PROPERTY_ROW(VM, vm, volume, "specific volume of humid air per unit mass of dry air"),
    WETGAS_PROPERTY_ROW(VW, vw, volume, "specific volume of condensed water (ice below 273.16 K)"),
    WETGAS_PROPERTY_ROW(VG, vg, volume, "specific volume of saturated water vapour"),
    WETGAS_PROPERTY_ROW(HA, ha, energy, "enthalpy of dry air"),
    WETGAS_PROPERTY_ROW(HM, hm, energy, "enthalpy of humid air per unit mass of dry air"),
    WETGAS_PROPERTY_ROW(HW, hw, energy, "enthalpy of condensed water"),
    WETGAS_PROPERTY_ROW(HG, hg, energy, "enthalpy of saturated water vapour"),
    WETGAS_PROPERTY_ROW(SA, sa, energy_per_kelvin, "entropy of dry air"),
    WETGAS_PROPERTY_ROW(SM, sm, energy_per_kelvin, "entropy of humid air per unit mass of dry air"),
    WETGAS_PROPERTY_ROW(SW, sw, energy_per_kelvin, "entropy of condensed water"),
    WETGAS_PROPERTY_ROW(SG, sg, energy_per_kelvin, "entropy of saturated water vapour"),
    WETGAS_PROPERTY_ROW(CPA, cpa, energy_per_kelvin, "isobaric heat capacity of dry air"),
    WETGAS_PROPERTY_ROW(CPM, cpm, energy_per_kelvin, "heat capacity of humid air per unit mass of dry air"),
    WETGAS_PROPERTY_ROW(CPW, cpw, energy_per_kelvin, "heat capacity of liquid water"),
    WETGAS_PROPERTY_ROW(CPG, cpg, energy_per_kelvin, "heat capacity of saturated water vapour"),
    WETGAS_PROPERTY_ROW(MUA, mua, viscosity, "dynamic viscosity of dry air"),
    WETGAS_PROPERTY_ROW(MUM, mum, viscosity, "dynamic viscosity of humid air"),
    WETGAS_PROPERTY_ROW(MUW, muw, viscosity, "dynamic viscosity of liquid water"),
    WETGAS_PROPERTY_ROW(MUG, mug, viscosity, "dynamic viscosity of saturated water vapour"),
    WETGAS_PROPERTY_ROW(KA, ka, conductivity, "thermal conductivity of dry air"),
    WETGAS_PROPERTY_ROW(KM, km, conductivity, "thermal conductivity of humid air"),
    WETGAS_PROPERTY_ROW(KW, kw, conductivity, "thermal conductivity of liquid water"),
    WETGAS_PROPERTY_ROW(KG, kg, conductivity, "thermal conductivity of saturated water vapour"),
    WETGAS_PROPERTY_ROW(PRA, pra, none, "Prandtl number of dry air"),
    WETGAS_PROPERTY_ROW(PRM, prm, none, "Prandtl number of humid air"),
    WETGAS_PROPERTY_ROW(PRW, prw, none, "Prandtl number of liquid water"),
    WETGAS_PROPERTY_ROW(PRG, prg, none, "Prandtl number of saturated water vapour"),
    WETGAS_PROPERTY_ROW(DAW, daw, diffusivity, "diffusion coefficient of water vapour in air"),
    WETGAS_PROPERTY_ROW(SCM, scm, none, "Schmidt number of humid air"),
    WETGAS_PROPERTY_ROW(RHO, rho, density, "density of humid air (mass of humid air per volume)"),
    WETGAS_PROPERTY_ROW(DS, ds, none, "degree of saturation"),
    WETGAS_PROPERTY_ROW(PW, pw, pressure, "partial pressure of water vapour"),
    WETGAS_PROPERTY_ROW(AH, ah, density, "absolute humidity (mass of water vapour per volume)"),
    WETGAS_PROPERTY_ROW(HMH, hmh, energy, "enthalpy of humid air per unit mass of humid air"),
    WETGAS_PROPERTY_ROW(SMH, smh, energy_per_kelvin, "entropy of humid air per unit mass of humid air"),
    WETGAS_PROPERTY_ROW(VMH, vmh, volume, "specific volume of humid air per unit mass of humid air"),
    WETGAS_PROPERTY_ROW(ZM, zm, none, "compressibility factor of humid air"),
    WETGAS_PROPERTY_ROW(RHW, rhw, none, "relative humidity over liquid water (fraction)"),
};

// Enthalpy, entropy and volume given as inputs are the quantities HM, SM and
// VM, per unit mass of dry air. A water content (W, TDEW, PW) is one row of
// its shape with each other input; the rows that take the inputs exchanged
// give the strategy its own order.
inline constexpr pair_row pair_table[] = {
    WETGAS_PAIR_ROW(TDB_TWB, TDB, TWB, strategy{solve::dry_bulb_wet_bulb}, as_given),
    WETGAS_PAIR_ROW(TDB_RH, TDB, RH, strategy{solve::dry_bulb_relative_humidity}, as_given),
    WETGAS_PAIR_ROW(TDB_W, TDB, W, strategy{solve::dry_bulb_content}.given(humidity_ratio_content),
                    as_given),
    WETGAS_PAIR_ROW(TDB_H, TDB, HM, strategy{solve::dry_bulb_enthalpy}, as_given),
    WETGAS_PAIR_ROW(TDB_S, TDB, SM, strategy{solve::dry_bulb_entropy}, as_given),
    WETGAS_PAIR_ROW(TDB_V, TDB, VM, strategy{solve::dry_bulb_volume}, as_given),
    WETGAS_PAIR_ROW(TDB_TDEW, TDB, TDEW, strategy{solve::dry_bulb_dew_point}, as_given),
    WETGAS_PAIR_ROW(W_TWB, W, TWB, strategy{solve::humidity_ratio_wet_bulb}, as_given),
    WETGAS_PAIR_ROW(W_TDB, W, TDB, strategy{solve::dry_bulb_content}.given(humidity_ratio_content),
                    exchanged),
    WETGAS_PAIR_ROW(W_RH, W, RH,
                    strategy{solve::content_relative_humidity}.given(humidity_ratio_content),
                    as_given),
    WETGAS_PAIR_ROW(W_H, W, HM,
                    strategy{solve::humidity_ratio_property}.of(mixture_enthalpy).from(enthalpy_start),
                    as_given),
    WETGAS_PAIR_ROW(W_S, W, SM,
                    strategy{solve::humidity_ratio_property}.of(mixture_entropy).from(entropy_start),
                    as_given),
    WETGAS_PAIR_ROW(W_V, W, VM,
                    strategy{solve::humidity_ratio_property}.of(mixture_volume).from(volume_start),
                    as_given),
    WETGAS_PAIR_ROW(RH_TWB, RH, TWB, strategy{solve::relative_humidity_wet_bulb}, as_given),
    WETGAS_PAIR_ROW(RH_TDB, RH, TDB, strategy{solve::dry_bulb_relative_humidity}, exchanged),
    WETGAS_PAIR_ROW(RH_W, RH, W,
                    strategy{solve::content_relative_humidity}.given(humidity_ratio_content),
                    exchanged),
    WETGAS_PAIR_ROW(RH_H, RH, HM, strategy{solve::relative_humidity_property}.of(mixture_enthalpy),
                    as_given),
    WETGAS_PAIR_ROW(RH_S, RH, SM, strategy{solve::relative_humidity_property}.of(mixture_entropy),
                    as_given),
    WETGAS_PAIR_ROW(RH_V, RH, VM, strategy{solve::relative_humidity_property}.of(mixture_volume),
                    as_given),
    WETGAS_PAIR_ROW(TWB_TDEW, TWB, TDEW, strategy{solve::content_wet_bulb}.given(dew_point_content),
                    exchanged),
    WETGAS_PAIR_ROW(TWB_H, TWB, HM, strategy{solve::wet_bulb_enthalpy}, as_given),
    WETGAS_PAIR_ROW(TWB_V, TWB, VM, strategy{solve::along_wet_bulb_line}.of(mixture_volume),
                    as_given),
    WETGAS_PAIR_ROW(TDEW_RH, TDEW, RH,
                    strategy{solve::content_relative_humidity}.given(dew_point_content), as_given),
    WETGAS_PAIR_ROW(TDEW_H, TDEW, HM,
                    strategy{solve::content_property}.given(dew_point_content).of(mixture_enthalpy),
                    as_given),
    WETGAS_PAIR_ROW(TDEW_S, TDEW, SM,
                    strategy{solve::content_property}.given(dew_point_content).of(mixture_entropy),
                    as_given),
    WETGAS_PAIR_ROW(TDEW_V, TDEW, VM,
                    strategy{solve::content_property}.given(dew_point_content).of(mixture_volume),
                    as_given),
    WETGAS_PAIR_ROW(H_V, HM, VM,
                    strategy{solve::along_first_property}.of(mixture_enthalpy).searched_for(mixture_volume),
                    as_given),
    WETGAS_PAIR_ROW(S_V, SM, VM,
                    strategy{solve::along_first_property}.of(mixture_entropy).searched_for(mixture_volume),
                    as_given),
    WETGAS_PAIR_ROW(PW_TDB, PW, TDB, strategy{solve::dry_bulb_content}.given(vapour_pressure_content),
                    exchanged),
    WETGAS_PAIR_ROW(PW_TWB, PW, TWB, strategy{solve::content_wet_bulb}.given(vapour_pressure_content),
                    as_given),
    WETGAS_PAIR_ROW(PW_RH, PW, RH,
                    strategy{solve::content_relative_humidity}.given(vapour_pressure_content),
                    as_given),
    WETGAS_PAIR_ROW(PW_H, PW, HM,
                    strategy{solve::content_property}.given(vapour_pressure_content).of(mixture_enthalpy),
                    as_given),
    WETGAS_PAIR_ROW(PW_S, PW, SM,
                    strategy{solve::content_property}.given(vapour_pressure_content).of(mixture_entropy),
                    as_given),
    WETGAS_PAIR_ROW(PW_V, PW, VM,
                    strategy{solve::content_property}.given(vapour_pressure_content).of(mixture_volume),
                    as_given),
    WETGAS_PAIR_ROW(PW_AH, PW, AH,
                    strategy{solve::content_absolute_humidity}.given(vapour_pressure_content),
                    as_given),
    WETGAS_PAIR_ROW(AH_TDB, AH, TDB,
                    strategy{solve::dry_bulb_rising_property}.of(mixture_absolute_humidity),
                    exchanged),
    WETGAS_PAIR_ROW(AH_W, AH, W,
                    strategy{solve::content_absolute_humidity}.given(humidity_ratio_content),
                    exchanged),
    WETGAS_PAIR_ROW(AH_TDEW, AH, TDEW,
                    strategy{solve::content_absolute_humidity}.given(dew_point_content), exchanged),
    WETGAS_PAIR_ROW(AH_RH, AH, RH, strategy{solve::relative_humidity_absolute_humidity}, exchanged),
    WETGAS_PAIR_ROW(AH_TWB, AH, TWB,
                    strategy{solve::along_wet_bulb_line}.of(mixture_absolute_humidity), exchanged),
    WETGAS_PAIR_ROW(AH_H, AH, HM,
                    strategy{solve::along_first_property}.of(mixture_enthalpy).searched_for(
                        mixture_absolute_humidity),
                    exchanged),
    WETGAS_PAIR_ROW(AH_S, AH, SM,
                    strategy{solve::along_first_property}.of(mixture_entropy).searched_for(
                        mixture_absolute_humidity),
                    exchanged),
    WETGAS_PAIR_ROW(AH_V, AH, VM, strategy{solve::absolute_humidity_volume}, as_given),
    WETGAS_PAIR_ROW(RHW_TDB, RHW, TDB,
                    strategy{solve::dry_bulb_relative_humidity}.over_liquid_water(), exchanged),
    WETGAS_PAIR_ROW(RHW_TDEW, RHW, TDEW,
                    strategy{solve::content_relative_humidity}.given(dew_point_content).over_liquid_water(),
                    exchanged),
    WETGAS_PAIR_ROW(RHW_W, RHW, W,
                    strategy{solve::content_relative_humidity}.given(humidity_ratio_content).over_liquid_water(),
                    exchanged),
    WETGAS_PAIR_ROW(RHW_PW, RHW, PW,
                    strategy{solve::content_relative_humidity}.given(vapour_pressure_content).over_liquid_water(),
                    exchanged),
    WETGAS_PAIR_ROW(RHW_TWB, RHW, TWB, strategy{solve::liquid_humidity_wet_bulb}, as_given),
    WETGAS_PAIR_ROW(RHW_H, RHW, HM, strategy{solve::liquid_humidity_property}.of(mixture_enthalpy, 1.0),
                    as_given),
    WETGAS_PAIR_ROW(RHW_S, RHW, SM, strategy{solve::liquid_humidity_property}.of(mixture_entropy, 1.0),
                    as_given),
    WETGAS_PAIR_ROW(RHW_V, RHW, VM, strategy{solve::liquid_humidity_property}.of(mixture_volume),
                    as_given),
    WETGAS_PAIR_ROW(RHW_AH, RHW, AH,
                    strategy{solve::liquid_humidity_property}.of(mixture_absolute_humidity),
                    as_given),
    WETGAS_PAIR_ROW(H_S, HM, SM,
                    strategy{solve::along_first_property}.of(mixture_enthalpy).searched_for(
                        mixture_entropy, course::may_peak),
                    as_given),
    WETGAS_PAIR_ROW(TWB_S, TWB, SM,
                    strategy{solve::along_wet_bulb_line}.of(mixture_entropy).running(course::may_peak),
                    as_given),
    WETGAS_PAIR_ROW(RH_RHW, RH, RHW, strategy{solve::relative_humidities}, as_given),
};

#undef WETGAS_PROPERTY_ROW
#undef WETGAS_PAIR_ROW

inline constexpr int property_count = static_cast<int>(std::size(property_table));
inline constexpr int pair_count = static_cast<int>(std::size(pair_table));

// Whether code n names a row: codes are compared as unsigned numbers, so a
// negative code is refused like one past the end.
constexpr bool is_property_code(int n) { return static_cast<unsigned>(n) < property_count; }
constexpr bool is_pair_code(int n) { return static_cast<unsigned>(n) < pair_count; }

// Rows by code; n must be a valid code.
constexpr const property_row& property_at(int n) {
    return property_table[static_cast<std::size_t>(n)];
}
constexpr const pair_row& pair_at(int n) { return pair_table[static_cast<std::size_t>(n)]; }

inline const char* property_name(int n) { return property_at(n).name; }
// Unit of property n in a unit system.
inline const char* property_unit(int n, int units) { return unit_text(property_at(n).kind, units); }
// Kinds of a pair's inputs: those of the properties they are.
constexpr quantity a_kind(const pair_row& r) { return property_at(r.a).kind; }
constexpr quantity b_kind(const pair_row& r) { return property_at(r.b).kind; }

// Fixes state from pair code `pair` and its inputs in internal units through
// the pair's strategy; std::invalid_argument for an unknown code (a fault of
// the library: the exports refuse such codes; the state is left as it was).
void at_pair(wet_gas& state, int pair, double a, double b, double p);

// Evaluates property prop of state and stores it, converted, through out;
// returns 0, or 1 (out untouched) when prop is not a property code. Accessor
// exceptions propagate.
int get_property(int prop, int units, const wet_gas& state, double* out);

}  // namespace wetgas::core
