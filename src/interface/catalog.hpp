// The catalogue of the library: every property a state gives and every pair
// of inputs that fixes a state, each a row of one table. The property
// dispatcher, the setter dispatch, the name lookup, the catalogue exports
// (and through them the front ends) and the reference page all read these
// rows; adding a property is a row here and its code in wetgas.h.
#pragma once

#include <cstddef>
#include <iterator>

#include "interface/units.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace hyx {

struct property_row {
    int code;                             // WETGAS_PROP_...
    const char* name;                     // "TDB": the name wetgas_eval_str accepts
    const char* description;              // what it is, in words
    quantity kind;                        // its conversion and its unit
    double (wet_gas::*accessor)() const;  // its value in internal units
};

// The order in which a setter takes a pair's two inputs.
enum class setter_order : bool { as_given, exchanged };

struct pair_row {
    int code;              // WETGAS_PAIR_...
    const char* name;      // "TDB_TWB": the enumerator without its prefix
    int a;                 // property code of the first input
    int b;                 // property code of the second input
    wet_gas::setter set;   // fixes the state from the two inputs and p
    setter_order order;    // exchanged: set(b, a, p)
};

// A row from the enumerator's own name: the name, the code and the
// enumerator cannot disagree.
#define WETGAS_PROPERTY_ROW(NAME, accessor, kind, description) \
    property_row { WETGAS_PROP_##NAME, #NAME, description, quantity::kind, &wet_gas::accessor }
#define WETGAS_PAIR_ROW(NAME, a, b, setter, order)                                   \
    pair_row {                                                                       \
        WETGAS_PAIR_##NAME, #NAME, WETGAS_PROP_##a, WETGAS_PROP_##b, &wet_gas::setter, \
            setter_order::order                                                      \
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
    WETGAS_PROPERTY_ROW(SA, sa, entropy, "entropy of dry air"),
    WETGAS_PROPERTY_ROW(SM, sm, entropy, "entropy of humid air per unit mass of dry air"),
    WETGAS_PROPERTY_ROW(SW, sw, entropy, "entropy of condensed water"),
    WETGAS_PROPERTY_ROW(SG, sg, entropy, "entropy of saturated water vapour"),
    WETGAS_PROPERTY_ROW(CPA, cpa, entropy, "isobaric heat capacity of dry air"),
    WETGAS_PROPERTY_ROW(CPM, cpm, entropy, "heat capacity of humid air per unit mass of dry air"),
    WETGAS_PROPERTY_ROW(CPW, cpw, entropy, "heat capacity of liquid water"),
    WETGAS_PROPERTY_ROW(CPG, cpg, entropy, "heat capacity of saturated water vapour"),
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
    WETGAS_PROPERTY_ROW(SMH, smh, entropy, "entropy of humid air per unit mass of humid air"),
    WETGAS_PROPERTY_ROW(VMH, vmh, volume, "specific volume of humid air per unit mass of humid air"),
    WETGAS_PROPERTY_ROW(ZM, zm, none, "compressibility factor of humid air"),
    WETGAS_PROPERTY_ROW(RHW, rhw, none, "relative humidity over liquid water (fraction)"),
};

// Enthalpy, entropy and volume given as inputs are the quantities HM, SM and
// VM, per unit mass of dry air; the three pairs that are another pair with
// the inputs exchanged share its setter.
inline constexpr pair_row pair_table[] = {
    WETGAS_PAIR_ROW(TDB_TWB, TDB, TWB, at_tdry_twet, as_given),
    WETGAS_PAIR_ROW(TDB_RH, TDB, RH, at_tdry_rh, as_given),
    WETGAS_PAIR_ROW(TDB_W, TDB, W, at_tdry_w, as_given),
    WETGAS_PAIR_ROW(TDB_H, TDB, HM, at_tdry_h, as_given),
    WETGAS_PAIR_ROW(TDB_S, TDB, SM, at_tdry_s, as_given),
    WETGAS_PAIR_ROW(TDB_V, TDB, VM, at_tdry_v, as_given),
    WETGAS_PAIR_ROW(TDB_TDEW, TDB, TDEW, at_tdry_tdew, as_given),
    WETGAS_PAIR_ROW(W_TWB, W, TWB, at_w_twet, as_given),
    WETGAS_PAIR_ROW(W_TDB, W, TDB, at_tdry_w, exchanged),
    WETGAS_PAIR_ROW(W_RH, W, RH, at_w_rh, as_given),
    WETGAS_PAIR_ROW(W_H, W, HM, at_w_h, as_given),
    WETGAS_PAIR_ROW(W_S, W, SM, at_w_s, as_given),
    WETGAS_PAIR_ROW(W_V, W, VM, at_w_v, as_given),
    WETGAS_PAIR_ROW(RH_TWB, RH, TWB, at_rh_twet, as_given),
    WETGAS_PAIR_ROW(RH_TDB, RH, TDB, at_tdry_rh, exchanged),
    WETGAS_PAIR_ROW(RH_W, RH, W, at_w_rh, exchanged),
    WETGAS_PAIR_ROW(RH_H, RH, HM, at_rh_h, as_given),
    WETGAS_PAIR_ROW(RH_S, RH, SM, at_rh_s, as_given),
    WETGAS_PAIR_ROW(RH_V, RH, VM, at_rh_v, as_given),
    WETGAS_PAIR_ROW(TWB_TDEW, TWB, TDEW, at_twet_tdew, as_given),
    WETGAS_PAIR_ROW(TWB_H, TWB, HM, at_twet_h, as_given),
    WETGAS_PAIR_ROW(TWB_V, TWB, VM, at_twet_v, as_given),
    WETGAS_PAIR_ROW(TDEW_RH, TDEW, RH, at_tdew_rh, as_given),
    WETGAS_PAIR_ROW(TDEW_H, TDEW, HM, at_tdew_h, as_given),
    WETGAS_PAIR_ROW(TDEW_S, TDEW, SM, at_tdew_s, as_given),
    WETGAS_PAIR_ROW(TDEW_V, TDEW, VM, at_tdew_v, as_given),
    WETGAS_PAIR_ROW(H_V, HM, VM, at_h_v, as_given),
    WETGAS_PAIR_ROW(S_V, SM, VM, at_s_v, as_given),
    WETGAS_PAIR_ROW(PW_TDB, PW, TDB, at_pw_tdry, as_given),
    WETGAS_PAIR_ROW(PW_TWB, PW, TWB, at_pw_twet, as_given),
    WETGAS_PAIR_ROW(PW_RH, PW, RH, at_pw_rh, as_given),
    WETGAS_PAIR_ROW(PW_H, PW, HM, at_pw_h, as_given),
    WETGAS_PAIR_ROW(PW_S, PW, SM, at_pw_s, as_given),
    WETGAS_PAIR_ROW(PW_V, PW, VM, at_pw_v, as_given),
    WETGAS_PAIR_ROW(PW_AH, PW, AH, at_pw_ah, as_given),
    WETGAS_PAIR_ROW(AH_TDB, AH, TDB, at_ah_tdry, as_given),
    WETGAS_PAIR_ROW(AH_W, AH, W, at_ah_w, as_given),
    WETGAS_PAIR_ROW(AH_TDEW, AH, TDEW, at_ah_tdew, as_given),
    WETGAS_PAIR_ROW(AH_RH, AH, RH, at_ah_rh, as_given),
    WETGAS_PAIR_ROW(AH_TWB, AH, TWB, at_ah_twet, as_given),
    WETGAS_PAIR_ROW(AH_H, AH, HM, at_ah_h, as_given),
    WETGAS_PAIR_ROW(AH_S, AH, SM, at_ah_s, as_given),
    WETGAS_PAIR_ROW(AH_V, AH, VM, at_ah_v, as_given),
    WETGAS_PAIR_ROW(RHW_TDB, RHW, TDB, at_rhw_tdry, as_given),
    WETGAS_PAIR_ROW(RHW_TDEW, RHW, TDEW, at_rhw_tdew, as_given),
    WETGAS_PAIR_ROW(RHW_W, RHW, W, at_rhw_w, as_given),
    WETGAS_PAIR_ROW(RHW_PW, RHW, PW, at_rhw_pw, as_given),
    WETGAS_PAIR_ROW(RHW_TWB, RHW, TWB, at_rhw_twet, as_given),
    WETGAS_PAIR_ROW(RHW_H, RHW, HM, at_rhw_h, as_given),
    WETGAS_PAIR_ROW(RHW_S, RHW, SM, at_rhw_s, as_given),
    WETGAS_PAIR_ROW(RHW_V, RHW, VM, at_rhw_v, as_given),
    WETGAS_PAIR_ROW(RHW_AH, RHW, AH, at_rhw_ah, as_given),
    WETGAS_PAIR_ROW(H_S, HM, SM, at_h_s, as_given),
    WETGAS_PAIR_ROW(TWB_S, TWB, SM, at_twet_s, as_given),
    WETGAS_PAIR_ROW(RH_RHW, RH, RHW, at_rh_rhw, as_given),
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
// the pair's setter; std::invalid_argument for an unknown code (a fault of
// the library: the exports refuse such codes; the state is left as it was).
void at_pair(wet_gas& state, int pair, double a, double b, double p);

// Evaluates property prop of state and stores it, converted, through out;
// returns 0, or 1 (out untouched) when prop is not a property code. Accessor
// exceptions propagate.
int get_property(int prop, int units, const wet_gas& state, double* out);

}  // namespace hyx
