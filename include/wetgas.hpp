// wetgas for C++: the C interface of wetgas.h as C++17 types, header only.
//
// Every call goes through the C functions of wetgas.h, so the answers are
// theirs to the last bit; this header adds enum classes for the codes, a
// state as a value, failures as exceptions (or, where the caller asks, as
// an empty std::optional with the failure beside it), the batch over
// contiguous arrays, the processes and the catalogue. Link with the wetgas
// library as for the C header (find_package(wetgas): wetgas::wetgas or
// wetgas::wetgas_static).
//
//     #include <wetgas.hpp>
//
//     wetgas::state air(wetgas::pair::tdb_rh, 30.0, 0.5, 1.01325);
//     double h = air.get(wetgas::property::hm);              // kJ/kg
//     std::string unit = wetgas::unit(wetgas::property::hm); // "kJ/kg"
//
// A failure throws wetgas::error, which carries the result code, the reason
// (enum class reason, with its sentence as what()) and the input it
// concerns with that input's range:
//
//     try {
//         wetgas::state hot(wetgas::pair::tdb_rh, 400.0, 0.5, 1.01325);
//     } catch (const wetgas::error& e) {
//         // e.failure().input == wetgas::input::a, e.failure().upper == 372
//     }
#ifndef WETGAS_HPP
#define WETGAS_HPP

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wetgas.h"

#if !defined(__cplusplus) || (__cplusplus < 201703L && !(defined(_MSVC_LANG) && _MSVC_LANG >= 201703L))
#error "wetgas.hpp needs C++17"
#endif

namespace wetgas {

// BEGIN enumerations generated from wetgas.h by tools/gen_bindings.py
enum class result : int {
    ok = WETGAS_OK,                          // success; the answer was stored through out
    invalid_argument = WETGAS_INVALID_ARGUMENT, // null out, pair/property/selector code out of range, unknown name, text buffer too short
    failure = WETGAS_FAILURE,                // an iteration did not converge, or any other internal failure
    not_applicable = WETGAS_NOT_APPLICABLE,  // reserved: nothing returns it today
    out_of_range = WETGAS_OUT_OF_RANGE,      // an input or an intermediate quantity left its valid range
};

enum class units : int {
    si = WETGAS_SI,
    ip = WETGAS_IP,
};

enum class pair : int {
    tdb_twb = WETGAS_PAIR_TDB_TWB,           // dry-bulb temperature, wet-bulb temperature
    tdb_rh = WETGAS_PAIR_TDB_RH,             // dry-bulb temperature, relative humidity
    tdb_w = WETGAS_PAIR_TDB_W,               // dry-bulb temperature, humidity ratio
    tdb_h = WETGAS_PAIR_TDB_H,               // dry-bulb temperature, enthalpy per mass of dry air
    tdb_s = WETGAS_PAIR_TDB_S,               // dry-bulb temperature, entropy per mass of dry air
    tdb_v = WETGAS_PAIR_TDB_V,               // dry-bulb temperature, specific volume per mass of dry air
    tdb_tdew = WETGAS_PAIR_TDB_TDEW,         // dry-bulb temperature, dew-point temperature
    w_twb = WETGAS_PAIR_W_TWB,               // humidity ratio, wet-bulb temperature
    w_tdb = WETGAS_PAIR_W_TDB,               // humidity ratio, dry-bulb temperature
    w_rh = WETGAS_PAIR_W_RH,                 // humidity ratio, relative humidity
    w_h = WETGAS_PAIR_W_H,                   // humidity ratio, enthalpy
    w_s = WETGAS_PAIR_W_S,                   // humidity ratio, entropy
    w_v = WETGAS_PAIR_W_V,                   // humidity ratio, specific volume
    rh_twb = WETGAS_PAIR_RH_TWB,             // relative humidity, wet-bulb temperature
    rh_tdb = WETGAS_PAIR_RH_TDB,             // relative humidity, dry-bulb temperature
    rh_w = WETGAS_PAIR_RH_W,                 // relative humidity, humidity ratio
    rh_h = WETGAS_PAIR_RH_H,                 // relative humidity, enthalpy
    rh_s = WETGAS_PAIR_RH_S,                 // relative humidity, entropy
    rh_v = WETGAS_PAIR_RH_V,                 // relative humidity, specific volume
    twb_tdew = WETGAS_PAIR_TWB_TDEW,         // wet-bulb temperature, dew-point temperature
    twb_h = WETGAS_PAIR_TWB_H,               // wet-bulb temperature, enthalpy
    twb_v = WETGAS_PAIR_TWB_V,               // wet-bulb temperature, specific volume
    tdew_rh = WETGAS_PAIR_TDEW_RH,           // dew-point temperature, relative humidity
    tdew_h = WETGAS_PAIR_TDEW_H,             // dew-point temperature, enthalpy
    tdew_s = WETGAS_PAIR_TDEW_S,             // dew-point temperature, entropy
    tdew_v = WETGAS_PAIR_TDEW_V,             // dew-point temperature, specific volume
    h_v = WETGAS_PAIR_H_V,                   // enthalpy, specific volume
    s_v = WETGAS_PAIR_S_V,                   // entropy, specific volume
    pw_tdb = WETGAS_PAIR_PW_TDB,             // vapour partial pressure, dry-bulb temperature
    pw_twb = WETGAS_PAIR_PW_TWB,             // vapour partial pressure, wet-bulb temperature
    pw_rh = WETGAS_PAIR_PW_RH,               // vapour partial pressure, relative humidity
    pw_h = WETGAS_PAIR_PW_H,                 // vapour partial pressure, enthalpy
    pw_s = WETGAS_PAIR_PW_S,                 // vapour partial pressure, entropy
    pw_v = WETGAS_PAIR_PW_V,                 // vapour partial pressure, specific volume
    pw_ah = WETGAS_PAIR_PW_AH,               // vapour partial pressure, absolute humidity
    ah_tdb = WETGAS_PAIR_AH_TDB,             // absolute humidity, dry-bulb temperature
    ah_w = WETGAS_PAIR_AH_W,                 // absolute humidity, humidity ratio
    ah_tdew = WETGAS_PAIR_AH_TDEW,           // absolute humidity, dew-point temperature
    ah_rh = WETGAS_PAIR_AH_RH,               // absolute humidity, relative humidity
    ah_twb = WETGAS_PAIR_AH_TWB,             // absolute humidity, wet-bulb temperature
    ah_h = WETGAS_PAIR_AH_H,                 // absolute humidity, enthalpy
    ah_s = WETGAS_PAIR_AH_S,                 // absolute humidity, entropy
    ah_v = WETGAS_PAIR_AH_V,                 // absolute humidity, specific volume
    rhw_tdb = WETGAS_PAIR_RHW_TDB,           // relative humidity over liquid water, dry-bulb temperature
    rhw_tdew = WETGAS_PAIR_RHW_TDEW,         // relative humidity over liquid water, dew-point temperature
    rhw_w = WETGAS_PAIR_RHW_W,               // relative humidity over liquid water, humidity ratio
    rhw_pw = WETGAS_PAIR_RHW_PW,             // relative humidity over liquid water, vapour partial pressure
    rhw_twb = WETGAS_PAIR_RHW_TWB,           // relative humidity over liquid water, wet-bulb temperature
    rhw_h = WETGAS_PAIR_RHW_H,               // relative humidity over liquid water, enthalpy
    rhw_s = WETGAS_PAIR_RHW_S,               // relative humidity over liquid water, entropy
    rhw_v = WETGAS_PAIR_RHW_V,               // relative humidity over liquid water, specific volume
    rhw_ah = WETGAS_PAIR_RHW_AH,             // relative humidity over liquid water, absolute humidity
    h_s = WETGAS_PAIR_H_S,                   // enthalpy, entropy
    twb_s = WETGAS_PAIR_TWB_S,               // wet-bulb temperature, entropy
    rh_rhw = WETGAS_PAIR_RH_RHW,             // relative humidity, relative humidity over liquid water
};

enum class property : int {
    tdb = WETGAS_PROP_TDB,                   // dry-bulb temperature
    twb = WETGAS_PROP_TWB,                   // thermodynamic wet-bulb temperature
    tdew = WETGAS_PROP_TDEW,                 // dew-point temperature
    p = WETGAS_PROP_P,                       // total pressure
    pws = WETGAS_PROP_PWS,                   // saturation pressure of water vapour at the dry-bulb temperature
    pwet = WETGAS_PROP_PWET,                 // saturation pressure at the wet-bulb temperature
    pdew = WETGAS_PROP_PDEW,                 // saturation pressure at the dew-point temperature
    xw = WETGAS_PROP_XW,                     // mole fraction of water vapour
    xa = WETGAS_PROP_XA,                     // mole fraction of dry air
    mw = WETGAS_PROP_MW,                     // mass fraction of water vapour
    ma = WETGAS_PROP_MA,                     // mass fraction of dry air
    w = WETGAS_PROP_W,                       // humidity ratio
    ws = WETGAS_PROP_WS,                     // humidity ratio at saturation
    rh = WETGAS_PROP_RH,                     // relative humidity (fraction)
    va = WETGAS_PROP_VA,                     // specific volume of dry air
    vm = WETGAS_PROP_VM,                     // specific volume of humid air per unit mass of dry air
    vw = WETGAS_PROP_VW,                     // specific volume of condensed water (ice below 273.16 K)
    vg = WETGAS_PROP_VG,                     // specific volume of saturated water vapour
    ha = WETGAS_PROP_HA,                     // enthalpy of dry air
    hm = WETGAS_PROP_HM,                     // enthalpy of humid air per unit mass of dry air
    hw = WETGAS_PROP_HW,                     // enthalpy of condensed water
    hg = WETGAS_PROP_HG,                     // enthalpy of saturated water vapour
    sa = WETGAS_PROP_SA,                     // entropy of dry air
    sm = WETGAS_PROP_SM,                     // entropy of humid air per unit mass of dry air
    sw = WETGAS_PROP_SW,                     // entropy of condensed water
    sg = WETGAS_PROP_SG,                     // entropy of saturated water vapour
    cpa = WETGAS_PROP_CPA,                   // isobaric heat capacity of dry air
    cpm = WETGAS_PROP_CPM,                   // heat capacity of humid air per unit mass of dry air
    cpw = WETGAS_PROP_CPW,                   // heat capacity of liquid water
    cpg = WETGAS_PROP_CPG,                   // heat capacity of saturated water vapour
    mua = WETGAS_PROP_MUA,                   // dynamic viscosity of dry air
    mum = WETGAS_PROP_MUM,                   // dynamic viscosity of humid air
    muw = WETGAS_PROP_MUW,                   // dynamic viscosity of liquid water
    mug = WETGAS_PROP_MUG,                   // dynamic viscosity of saturated water vapour
    ka = WETGAS_PROP_KA,                     // thermal conductivity of dry air
    km = WETGAS_PROP_KM,                     // thermal conductivity of humid air
    kw = WETGAS_PROP_KW,                     // thermal conductivity of liquid water
    kg = WETGAS_PROP_KG,                     // thermal conductivity of saturated water vapour
    pra = WETGAS_PROP_PRA,                   // Prandtl number of dry air
    prm = WETGAS_PROP_PRM,                   // Prandtl number of humid air
    prw = WETGAS_PROP_PRW,                   // Prandtl number of liquid water
    prg = WETGAS_PROP_PRG,                   // Prandtl number of saturated water vapour
    daw = WETGAS_PROP_DAW,                   // diffusion coefficient of water vapour in air
    scm = WETGAS_PROP_SCM,                   // Schmidt number of humid air
    rho = WETGAS_PROP_RHO,                   // density of humid air (mass of humid air per volume)
    ds = WETGAS_PROP_DS,                     // degree of saturation
    pw = WETGAS_PROP_PW,                     // partial pressure of water vapour
    ah = WETGAS_PROP_AH,                     // absolute humidity (mass of water vapour per volume)
    hmh = WETGAS_PROP_HMH,                   // enthalpy of humid air per unit mass of humid air
    smh = WETGAS_PROP_SMH,                   // entropy of humid air per unit mass of humid air
    vmh = WETGAS_PROP_VMH,                   // specific volume of humid air per unit mass of humid air
    zm = WETGAS_PROP_ZM,                     // compressibility factor of humid air
    rhw = WETGAS_PROP_RHW,                   // relative humidity over liquid water (fraction)
};

enum class constant : int {
    molar_mass_water = WETGAS_CONST_MOLAR_MASS_WATER, // kg/kmol (lb/lbmol)
    molar_mass_air = WETGAS_CONST_MOLAR_MASS_AIR, // kg/kmol (lb/lbmol)
    t_min = WETGAS_CONST_T_MIN,              // lowest dry-bulb temperature accepted, degC or degF
    t_max = WETGAS_CONST_T_MAX,              // highest dry-bulb temperature accepted, degC or degF
    p_min = WETGAS_CONST_P_MIN,              // lowest pressure accepted, bar or psi
    p_max = WETGAS_CONST_P_MAX,              // highest pressure accepted, bar or psi
    h_air_0f = WETGAS_CONST_H_AIR_0F,        // enthalpy of dry air at 0 degF and 101325 Pa, kJ/kg or Btu/lb
    h_water_32f = WETGAS_CONST_H_WATER_32F,  // enthalpy of liquid water at 32 degF, kJ/kg or Btu/lb
    s_air_0f = WETGAS_CONST_S_AIR_0F,        // entropy of dry air at 0 degF and 101325 Pa, kJ/(kg K) or Btu/(lb degF)
    s_water_32f = WETGAS_CONST_S_WATER_32F,  // entropy of liquid water at 32 degF, kJ/(kg K) or Btu/(lb degF)
};

enum class reason : int {
    none = WETGAS_REASON_NONE,               // the call succeeded [0]
    null_pointer = WETGAS_REASON_NULL_POINTER, // a pointer argument is null [1]
    pair_code = WETGAS_REASON_PAIR_CODE,     // pair code outside 0..WETGAS_PAIR_COUNT-1 [1]
    property_code = WETGAS_REASON_PROPERTY_CODE, // property code not below WETGAS_PROPERTY_COUNT [1]
    property_name = WETGAS_REASON_PROPERTY_NAME, // property name that matches no property [1]
    constant_code = WETGAS_REASON_CONSTANT_CODE, // wetgas_const selector outside 0..9 [1]
    array_size = WETGAS_REASON_ARRAY_SIZE,   // batch of n*m elements beyond the size type [1]
    process_code = WETGAS_REASON_PROCESS_CODE, // process code outside enum wetgas_process [1]
    flow_kind = WETGAS_REASON_FLOW_KIND,     // flow kind other than mass (0) or volume (1) [1]
    no_streams = WETGAS_REASON_NO_STREAMS,   // a mix of no streams [1]
    text_size = WETGAS_REASON_TEXT_SIZE,     // a text buffer too small for the text [1]
    not_finite = WETGAS_REASON_NOT_FINITE,   // an input or the pressure is NaN or infinite [4]
    t_range = WETGAS_REASON_T_RANGE,         // dry-bulb temperature outside 173.15..645.15 K [4]
    p_range = WETGAS_REASON_P_RANGE,         // total pressure outside 0..5 MPa [4]
    x_range = WETGAS_REASON_X_RANGE,         // mole fraction of water vapour outside 0..1 [4]
    rh_range = WETGAS_REASON_RH_RANGE,       // relative humidity outside 0..2 [4]
    w_range = WETGAS_REASON_W_RANGE,         // a negative humidity ratio [4]
    water_range = WETGAS_REASON_WATER_RANGE, // water properties needed outside 173.15..647.096 K [4]
    virial_t = WETGAS_REASON_VIRIAL_T,       // real-gas equation needed above 645.15 K [4]
    virial_p = WETGAS_REASON_VIRIAL_P,       // real-gas equation needed outside 0..5 MPa [4]
    no_gas_volume = WETGAS_REASON_NO_GAS_VOLUME, // the real-gas equation has no gas volume here [4]
    wet_bulb_above_dry_bulb = WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB, // a wet bulb above the dry bulb [4]
    no_state = WETGAS_REASON_NO_STATE,       // no state in the range has the given values [4]
    no_wet_bulb = WETGAS_REASON_NO_WET_BULB, // no wet bulb in the range balances the state [4]
    altitude_range = WETGAS_REASON_ALTITUDE_RANGE, // altitude outside -500..10000 m [4]
    too_large_for_unit = WETGAS_REASON_TOO_LARGE_FOR_UNIT, // a finite value beyond the caller's unit [4]
    no_finite_value = WETGAS_REASON_NO_FINITE_VALUE, // the property is not finite for the state [4]
    search_without_room = WETGAS_REASON_SEARCH_WITHOUT_ROOM, // a search had no room to start in its range [4]
    not_converged = WETGAS_REASON_NOT_CONVERGED, // an iteration ran out of evaluations [2]
    search_limit = WETGAS_REASON_SEARCH_LIMIT, // a search ended at its limit without a minimum [2]
    out_of_memory = WETGAS_REASON_OUT_OF_MEMORY, // memory ran out [2]
    internal = WETGAS_REASON_INTERNAL,       // a fault of the library itself [2]
    not_applicable = WETGAS_REASON_NOT_APPLICABLE, // reserved, nothing gives it [3]
    process_parameter = WETGAS_REASON_PROCESS_PARAMETER, // an effectiveness, factor or flow out of range [4]
    process_no_flow = WETGAS_REASON_PROCESS_NO_FLOW, // streams to mix carry no dry air [4]
    process_pressure = WETGAS_REASON_PROCESS_PRESSURE, // states of one process at different pressures [4]
    process_supersaturated = WETGAS_REASON_PROCESS_SUPERSATURATED, // the leaving air would hold liquid water [4]
    process_not_below_dew_point = WETGAS_REASON_PROCESS_NOT_BELOW_DEW_POINT, // a wet coil not below the dew point [4]
    process_no_apparatus_dew_point = WETGAS_REASON_PROCESS_NO_APPARATUS_DEW_POINT, // the coil line never meets saturation [4]
    process_not_cooled = WETGAS_REASON_PROCESS_NOT_COOLED, // a coil's leaving air not colder, or wetter [4]
    process_drying = WETGAS_REASON_PROCESS_DRYING, // a humidifier asked to dry the air [4]
    process_no_leaving_state = WETGAS_REASON_PROCESS_NO_LEAVING_STATE, // no temperature gives the leaving enthalpy [4]
    arrays_overlap = WETGAS_REASON_ARRAYS_OVERLAP, // batch output arrays overlap others [1]
    liquid_range = WETGAS_REASON_LIQUID_RANGE, // liquid-water property below 233.15 K [4]
    no_water_vapour = WETGAS_REASON_NO_WATER_VAPOUR, // dry air: no water vapour, so no dew point [4]
    datum_code = WETGAS_REASON_DATUM_CODE,   // datum other than those of enum wetgas_datum [1]
    output_code = WETGAS_REASON_OUTPUT_CODE, // process output code outside 0..WETGAS_PROC_OUTPUTS-1 [1]
    chart_request = WETGAS_REASON_CHART_REQUEST, // a chart request that cannot be read or used [1]
    no_chart = WETGAS_REASON_NO_CHART,       // no saturated air in the chart's range [4]
    options = WETGAS_REASON_OPTIONS,         // process options outside enum wetgas_process_option [1]
    quantity_code = WETGAS_REASON_QUANTITY_CODE, // quantity code outside enum wetgas_quantity [1]
};

enum class flow : int {
    mass = WETGAS_FLOW_MASS,                 // dry air by mass: kg/s (IP: lb/h)
    volume = WETGAS_FLOW_VOLUME,             // humid air by volume at its state: m3/s (IP: ft3/min, cfm)
};

enum class process : int {
    heat_to_tdb = WETGAS_PROCESS_HEAT_TO_TDB, // sensible heating or cooling; x: leaving dry-bulb temperature
    heat = WETGAS_PROCESS_HEAT,              // x: heat added per mass of dry air, kJ/kg (Btu/lb); negative cools
    heat_flow = WETGAS_PROCESS_HEAT_FLOW,    // x: heat flow added, kW (Btu/h); needs a flow
    coil_adp = WETGAS_PROCESS_COIL_ADP,      // cooling coil; x: apparatus dew point, y: bypass factor 0..1
    coil_surface = WETGAS_PROCESS_COIL_SURFACE, // cooling coil; x: surface temperature, y: contact factor 0..1
    steam_t = WETGAS_PROCESS_STEAM_T,        // saturated steam; x: its temperature, y: leaving humidity ratio
    steam_h = WETGAS_PROCESS_STEAM_H,        // steam; x: its enthalpy, kJ/kg (Btu/lb), y: leaving humidity ratio
    evaporative = WETGAS_PROCESS_EVAPORATIVE, // direct evaporative cooler or spray; x: effectiveness 0..1
    spray_rh = WETGAS_PROCESS_SPRAY_RH,      // adiabatic spray; x: leaving relative humidity
    fan = WETGAS_PROCESS_FAN,                // x: total pressure rise, bar (psi), y: total efficiency 0..1
};

enum class process_output : int {
    tdb = WETGAS_PROC_TDB,                   // leaving dry-bulb temperature
    w = WETGAS_PROC_W,                       // leaving humidity ratio
    hm = WETGAS_PROC_HM,                     // leaving enthalpy per mass of dry air
    rh = WETGAS_PROC_RH,                     // leaving relative humidity
    dh = WETGAS_PROC_DH,                     // leaving less entering enthalpy (mix: less the first stream's)
    dw = WETGAS_PROC_DW,                     // leaving less entering humidity ratio (mix: as DH)
    heat = WETGAS_PROC_HEAT,                 // heat added per mass of dry air
    shr = WETGAS_PROC_SHR,                   // sensible heat ratio of the load (see below); NaN for a mix or an adiabatic saturation
    water = WETGAS_PROC_WATER,               // water added per mass of dry air (negative: condensate)
    water_h = WETGAS_PROC_WATER_H,           // enthalpy of that water: steam, spray or condensate
    adp = WETGAS_PROC_ADP,                   // apparatus dew point (coils)
    bypass = WETGAS_PROC_BYPASS,             // bypass factor (coils)
    dry_air = WETGAS_PROC_DRY_AIR,           // dry-air mass flow, kg/s (lb/h)
    water_flow = WETGAS_PROC_WATER_FLOW,     // water flow added, kg/s (lb/h)
    kw = WETGAS_PROC_KW,                     // heat flow, kW, in either unit system
    btuh = WETGAS_PROC_BTUH,                 // heat flow, Btu/h, in either unit system
    tons = WETGAS_PROC_TONS,                 // heat flow, tons of refrigeration (12000 Btu/h)
    m3s_in = WETGAS_PROC_M3S_IN,             // entering volume flow, m3/s (mix: of all streams)
    m3h_in = WETGAS_PROC_M3H_IN,             // entering volume flow, m3/h
    cfm_in = WETGAS_PROC_CFM_IN,             // entering volume flow, ft3/min
    m3s = WETGAS_PROC_M3S,                   // leaving volume flow, m3/s
    m3h = WETGAS_PROC_M3H,                   // leaving volume flow, m3/h
    cfm = WETGAS_PROC_CFM,                   // leaving volume flow, ft3/min
    fog = WETGAS_PROC_FOG,                   // water the leaving air carries as drops, per mass of dry air
    fog_h = WETGAS_PROC_FOG_H,               // enthalpy of the drops per mass of water; NaN without drops
    fog_flow = WETGAS_PROC_FOG_FLOW,         // flow of the drops, kg/s (lb/h)
};

enum class datum : int {
    library = WETGAS_DATUM_LIBRARY,          // dry air zero at 0 degC and 101325 Pa, liquid water zero at 0.01 degC
    ashrae = WETGAS_DATUM_ASHRAE,            // dry air zero at 0 degF and 101325 Pa, liquid water zero at 32 degF
};

enum class process_option : int {
    none = WETGAS_OPTION_NONE,               // leaving air beyond saturation is refused
    fog = WETGAS_OPTION_FOG,                 // leaving air beyond saturation leaves as fog
};

enum class input : int {
    none = WETGAS_INPUT_NONE,                // none alone: the state the inputs give together, or the call
    pair = WETGAS_INPUT_PAIR,                // the input-pair code (pair_out, pair_e, pairs[i])
    a = WETGAS_INPUT_A,                      // the first input of the pair (a_out, a_e, a[i])
    b = WETGAS_INPUT_B,                      // the second input of the pair (b_out, b_e, b[i])
    p = WETGAS_INPUT_P,                      // the total pressure (p[i] of a batch)
    property = WETGAS_INPUT_PROPERTY,        // the property code or name (props[j] of a batch)
    datum = WETGAS_INPUT_DATUM,              // the datum
    z = WETGAS_INPUT_Z,                      // the altitude
    process = WETGAS_INPUT_PROCESS,          // the process code
    x = WETGAS_INPUT_X,                      // the process parameter x
    y = WETGAS_INPUT_Y,                      // the process parameter y
    flow = WETGAS_INPUT_FLOW,                // a flow (flow, flow_e, flows[i])
    flow_kind = WETGAS_INPUT_FLOW_KIND,      // the flow kind
    sensible = WETGAS_INPUT_SENSIBLE,        // the sensible effectiveness of a heat recovery
    latent = WETGAS_INPUT_LATENT,            // the latent effectiveness of a heat recovery
    pointer = WETGAS_INPUT_POINTER,          // a pointer argument (null, or arrays that overlap)
    text = WETGAS_INPUT_TEXT,                // a text buffer too small, or a request text
    output = WETGAS_INPUT_OUTPUT,            // the process output code of the catalogue
    options = WETGAS_INPUT_OPTIONS,          // the options of a process
    quantity = WETGAS_INPUT_QUANTITY,        // the quantity code of a conversion (enum wetgas_quantity)
};

enum class quantity : int {
    altitude = WETGAS_QUANTITY_ALTITUDE,     // z of wetgas_pz and wetgas_tz, a chart's altitude: m (ft); m
    mass_flow = WETGAS_QUANTITY_MASS_FLOW,   // a flow of WETGAS_FLOW_MASS, of dry air: kg/s (lb/h); kg/s
    volume_flow = WETGAS_QUANTITY_VOLUME_FLOW, // a flow of WETGAS_FLOW_VOLUME: m3/s (cfm); m3/s
    heat_flow = WETGAS_QUANTITY_HEAT_FLOW,   // x of WETGAS_PROCESS_HEAT_FLOW: kW (Btu/h); kW
    air_speed = WETGAS_QUANTITY_AIR_SPEED,   // air_speed of a chart's comfort zone: m/s (ft/min); m/s
    temperature = WETGAS_QUANTITY_TEMPERATURE, // a temperature x of a process: degC (degF); K
    energy = WETGAS_QUANTITY_ENERGY,         // a heat or a steam enthalpy x of a process: kJ/kg (Btu/lb); kJ/kg
    pressure = WETGAS_QUANTITY_PRESSURE,     // the pressure rise x of a fan: bar (psi); Pa
    humidity_ratio = WETGAS_QUANTITY_HUMIDITY_RATIO, // the leaving humidity ratio y of a humidifier: kg/kg (lb/lb), as given
    fraction = WETGAS_QUANTITY_FRACTION,     // a factor, effectiveness, efficiency or relative humidity: 1, as given
};

// END enumerations generated from wetgas.h

// What a failure concerns (wetgas_last_failure): the result code, the
// reason, the input with the stream or batch element, the property whose
// value and unit the input takes, and its range in the caller's units (NaN
// ends: none).
struct failure_info {
    wetgas::result result = result::ok;
    wetgas::reason reason = reason::none;
    wetgas::input input = input::none;
    std::size_t index = 0;
    std::optional<wetgas::property> quantity;
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = std::numeric_limits<double>::quiet_NaN();
};

// The sentence of a reason: "the dry-bulb temperature is outside 173.15 to
// 645.15 K".
inline std::string reason_text(reason r) {
    char text[WETGAS_TEXT_SIZE];
    if (wetgas_reason_text(static_cast<int>(r), text, sizeof text, nullptr) != WETGAS_OK)
        return "reason " + std::to_string(static_cast<int>(r));
    return text;
}

// A failure of the library, thrown by every call of this header that does
// not return an optional.
class error : public std::runtime_error {
public:
    explicit error(const failure_info& f) : std::runtime_error(reason_text(f.reason)), failure_(f) {}
    wetgas::result result() const noexcept { return failure_.result; }
    wetgas::reason reason() const noexcept { return failure_.reason; }
    const failure_info& failure() const noexcept { return failure_; }

private:
    failure_info failure_;
};

namespace detail {

// The calling thread's last failure, with the result code rc of the call.
inline failure_info last_failure(int rc) noexcept {
    failure_info f;
    int why = 0, in = 0, quantity = -1;
    std::size_t index = 0;
    double lower = f.lower, upper = f.upper;
    f.result = static_cast<result>(rc);
    if (wetgas_last_failure(&why, &in, &index, &quantity, &lower, &upper) == WETGAS_OK) {
        f.reason = static_cast<reason>(why);
        f.input = static_cast<input>(in);
        f.index = index;
        if (quantity >= 0) f.quantity = static_cast<property>(quantity);
        f.lower = lower;
        f.upper = upper;
    }
    return f;
}

// Throws the calling thread's last failure unless rc is WETGAS_OK.
inline void check(int rc) {
    if (rc != WETGAS_OK) throw error(last_failure(rc));
}

template <class E>
constexpr int code(E e) noexcept {
    return static_cast<int>(e);
}

// A text of the catalogue: call(text, size, length).
template <class Call>
std::string text(Call&& call) {
    char small[WETGAS_TEXT_SIZE];
    std::size_t length = 0;
    const int rc = call(small, sizeof small, &length);
    if (rc == WETGAS_OK) return std::string(small, length);
    if (length < sizeof small) check(rc);
    // Longer than the documented size: the length it needs is known.
    std::string big(length + 1, '\0');
    check(call(&big[0], big.size(), &length));
    big.resize(length);
    return big;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// The catalogue.

// Numbers of the loaded library's codes (it may be newer than this header).
inline int property_count() {
    int n = 0;
    detail::check(wetgas_property_count(&n));
    return n;
}
inline int pair_count() {
    int n = 0;
    detail::check(wetgas_pair_count(&n));
    return n;
}
inline int process_output_count() {
    int n = 0;
    detail::check(wetgas_process_output_count(&n));
    return n;
}

// "HM", and the name of a process output: "SHR".
inline std::string name(property p) {
    return detail::text([p](char* t, std::size_t n, std::size_t* l) {
        return wetgas_property_name(detail::code(p), t, n, l);
    });
}
inline std::string name(process_output o) {
    return detail::text([o](char* t, std::size_t n, std::size_t* l) {
        return wetgas_process_output_name(detail::code(o), t, n, l);
    });
}

// "enthalpy of humid air per unit mass of dry air".
inline std::string description(property p) {
    return detail::text([p](char* t, std::size_t n, std::size_t* l) {
        return wetgas_property_description(detail::code(p), t, n, l);
    });
}
inline std::string description(process_output o) {
    return detail::text([o](char* t, std::size_t n, std::size_t* l) {
        return wetgas_process_output_description(detail::code(o), t, n, l);
    });
}

// The unit in UTF-8: "kJ/kg", "°F", "1" for a fraction.
inline std::string unit(property p, units u = units::si) {
    return detail::text([p, u](char* t, std::size_t n, std::size_t* l) {
        return wetgas_property_unit(detail::code(p), detail::code(u), t, n, l);
    });
}
inline std::string unit(process_output o, units u = units::si) {
    return detail::text([o, u](char* t, std::size_t n, std::size_t* l) {
        return wetgas_process_output_unit(detail::code(o), detail::code(u), t, n, l);
    });
}

// The property of a name as wetgas_eval_str takes it ("hm", " RH "), if any.
inline std::optional<property> property_named(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n' || text[b] == '\r')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\n' ||
                     text[e - 1] == '\r'))
        --e;
    const std::string_view wanted = text.substr(b, e - b);
    const int n = property_count();
    for (int code = 0; code < n; ++code) {
        const std::string candidate = name(static_cast<property>(code));
        if (candidate.size() != wanted.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < wanted.size() && same; ++i) {
            char c = wanted[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            same = c == candidate[i];
        }
        if (same) return static_cast<property>(code);
    }
    return std::nullopt;
}

// The two quantities a pair takes, as the properties whose values and units
// they are: pair::w_h gives {property::w, property::hm}.
inline std::pair<property, property> inputs(pair p) {
    int a = 0, b = 0;
    detail::check(wetgas_pair_inputs(detail::code(p), &a, &b));
    return {static_cast<property>(a), static_cast<property>(b)};
}

// The range a property is held to as an input, both ends accepted; an end
// that is not checked is infinite.
struct range {
    double lower, upper;
};
inline range input_range(property p, units u = units::si) {
    range r{0, 0};
    detail::check(wetgas_input_range(detail::code(p), detail::code(u), &r.lower, &r.upper));
    return r;
}

// Whether the datum moves the property (the enthalpies and entropies).
inline bool moves_with_datum(property p) {
    int moves = 0;
    detail::check(wetgas_property_datum(detail::code(p), &moves));
    return moves != 0;
}

// Molar masses, the limits of the range, the ASHRAE reference states.
inline double constant_value(constant c, units u = units::si) {
    double v = 0;
    detail::check(wetgas_const(detail::code(c), detail::code(u), &v));
    return v;
}

// The standard atmosphere at altitude z (m or ft): pressure and temperature.
inline double pressure_at_altitude(double z, units u = units::si) {
    double v = 0;
    detail::check(wetgas_pz(z, detail::code(u), &v));
    return v;
}
inline double temperature_at_altitude(double z, units u = units::si) {
    double v = 0;
    detail::check(wetgas_tz(z, detail::code(u), &v));
    return v;
}

// ---------------------------------------------------------------------------
// A state of humid air: an input pair with its two values at a total
// pressure, in a unit system and a datum of enthalpy and entropy. The state
// is fixed when it is made (a state that cannot be fixed throws, or gives
// no value of state::make); its properties are computed on request, through
// the calling thread's cache of recent states.
class state {
public:
    state(wetgas::pair p, double a, double b, double pressure, wetgas::units u = units::si,
          wetgas::datum d = datum::library)
        : pair_(p), a_(a), b_(b), p_(pressure), units_(u), datum_(d) {
        get(property::tdb);
    }

    // The state, or no value with the failure through why.
    static std::optional<state> make(wetgas::pair p, double a, double b, double pressure,
                                     wetgas::units u = units::si,
                                     wetgas::datum d = datum::library,
                                     failure_info* why = nullptr) noexcept {
        state s(p, a, b, pressure, u, d, unchecked{});
        if (!s.try_get(property::tdb, why)) return std::nullopt;
        return s;
    }

    // Property prop in the state's units and datum; throws wetgas::error.
    double get(property prop) const {
        double v = 0;
        detail::check(wetgas_eval_datum(detail::code(pair_), a_, b_, p_, detail::code(prop),
                                        detail::code(units_), detail::code(datum_), &v));
        return v;
    }

    // The same without an exception: no value, with the failure through why.
    std::optional<double> try_get(property prop, failure_info* why = nullptr) const noexcept {
        double v = 0;
        const int rc = wetgas_eval_datum(detail::code(pair_), a_, b_, p_, detail::code(prop),
                                         detail::code(units_), detail::code(datum_), &v);
        if (rc == WETGAS_OK) return v;
        if (why != nullptr) *why = detail::last_failure(rc);
        return std::nullopt;
    }

    wetgas::pair pair() const noexcept { return pair_; }
    double a() const noexcept { return a_; }
    double b() const noexcept { return b_; }
    double pressure() const noexcept { return p_; }
    wetgas::units units() const noexcept { return units_; }
    wetgas::datum datum() const noexcept { return datum_; }

private:
    struct unchecked {};
    state(wetgas::pair p, double a, double b, double pressure, wetgas::units u, wetgas::datum d,
          unchecked) noexcept
        : pair_(p), a_(a), b_(b), p_(pressure), units_(u), datum_(d) {}

    wetgas::pair pair_;
    double a_, b_, p_;
    wetgas::units units_;
    wetgas::datum datum_;
};

// ---------------------------------------------------------------------------
// The batch: m properties of each of n states of one pair, state i given by
// a[i], b[i] at p[i]. The answers are those of state::get, element by
// element; each element has its own result code.
struct batch_options {
    wetgas::units units = units::si;
    wetgas::datum datum = datum::library;
    int threads = 0;  // 0 every core, 1 the calling thread, k at most k
};

struct batch_result {
    std::size_t n = 0, m = 0;
    std::vector<double> values;  // n*m, row by row; NaN where the code is not ok
    std::vector<int> codes;      // n*m codes of enum wetgas_result

    double value(std::size_t i, std::size_t j) const { return values.at(i * m + j); }
    wetgas::result code(std::size_t i, std::size_t j) const {
        return static_cast<wetgas::result>(codes.at(i * m + j));
    }
    bool ok(std::size_t i, std::size_t j) const { return code(i, j) == result::ok; }
};

// Into the caller's arrays: out and codes of n*m elements each (see
// wetgas_eval_batch_datum for the arrays that may overlap). Throws when the
// call is refused (nothing written then).
inline void eval_batch(pair p, const double* a, const double* b, const double* pressure,
                       std::size_t n, const property* props, std::size_t m, double* out,
                       int* codes, const batch_options& o = {}) {
    std::vector<int> prop_codes(m);
    for (std::size_t j = 0; j < m; ++j) prop_codes[j] = detail::code(props[j]);
    detail::check(wetgas_eval_batch_datum(detail::code(p), n, a, b, pressure, m,
                                          prop_codes.data(), detail::code(o.units),
                                          detail::code(o.datum), o.threads, out, codes));
}

// Over vectors of equal length; throws std::invalid_argument when they
// differ.
inline batch_result eval_batch(pair p, const std::vector<double>& a, const std::vector<double>& b,
                               const std::vector<double>& pressure,
                               const std::vector<property>& props, const batch_options& o = {}) {
    if (b.size() != a.size() || pressure.size() != a.size())
        throw std::invalid_argument("wetgas::eval_batch: a, b and pressure differ in length");
    batch_result r;
    r.n = a.size();
    r.m = props.size();
    r.values.assign(r.n * r.m, std::numeric_limits<double>::quiet_NaN());
    r.codes.assign(r.n * r.m, WETGAS_OK);
    eval_batch(p, a.data(), b.data(), pressure.data(), r.n, props.data(), r.m, r.values.data(),
               r.codes.data(), o);
    return r;
}

// ---------------------------------------------------------------------------
// Processes: the entering air as a state, with a flow (0: per mass of dry
// air); every state of one call at the state's pressure, units and datum.
// Leaving air beyond saturation is refused (reason process_supersaturated)
// unless the options allow fog (see wetgas_process_opt): then it leaves
// saturated, carrying drops, process_output::fog of them.
struct process_result {
    std::array<double, WETGAS_PROC_OUTPUTS> values{};  // NaN: does not apply
    double operator[](process_output o) const { return values.at(static_cast<std::size_t>(o)); }
};

struct stream {
    wetgas::state state;
    double flow;
};

namespace detail {

// The states of one process call must share pressure, units and datum.
inline void require_alike(const state& first, const state& other) {
    if (other.pressure() != first.pressure() || other.units() != first.units() ||
        other.datum() != first.datum()) {
        failure_info f;
        f.result = result::out_of_range;
        f.reason = reason::process_pressure;
        throw error(f);
    }
}

}  // namespace detail

// A process of enum class process, with its parameters x and y (see enum
// wetgas_process for what they are).
inline process_result run(process kind, const state& in, double x, double y = 0,
                          double flow = 0, wetgas::flow flow_kind = flow::mass,
                          process_option options = process_option::none) {
    process_result r;
    detail::check(wetgas_process_opt(detail::code(kind), detail::code(in.pair()), in.a(), in.b(),
                                     in.pressure(), flow, detail::code(flow_kind), x, y,
                                     detail::code(in.units()), detail::code(in.datum()),
                                     detail::code(options), r.values.data()));
    return r;
}

// A cooling coil that leaves the air at a given state.
inline process_result coil(const state& in, const state& out, double flow = 0,
                           wetgas::flow flow_kind = flow::mass,
                           process_option options = process_option::none) {
    detail::require_alike(in, out);
    process_result r;
    detail::check(wetgas_coil_opt(detail::code(in.pair()), in.a(), in.b(),
                                  detail::code(out.pair()), out.a(), out.b(), in.pressure(), flow,
                                  detail::code(flow_kind), detail::code(in.units()),
                                  detail::code(in.datum()), detail::code(options),
                                  r.values.data()));
    return r;
}

// Adiabatic mixing of streams, each weighted by its flow.
inline process_result mix(const std::vector<stream>& streams, wetgas::flow flow_kind = flow::mass,
                          process_option options = process_option::none) {
    std::vector<int> pairs;
    std::vector<double> a, b, flows;
    for (const stream& s : streams) {
        detail::require_alike(streams.front().state, s.state);
        pairs.push_back(detail::code(s.state.pair()));
        a.push_back(s.state.a());
        b.push_back(s.state.b());
        flows.push_back(s.flow);
    }
    const state* first = streams.empty() ? nullptr : &streams.front().state;
    process_result r;
    detail::check(wetgas_mix_opt(streams.size(), pairs.data(), a.data(), b.data(), flows.data(),
                                 detail::code(flow_kind), first ? first->pressure() : 0.0,
                                 first ? detail::code(first->units()) : WETGAS_SI,
                                 first ? detail::code(first->datum()) : WETGAS_DATUM_LIBRARY,
                                 detail::code(options), r.values.data()));
    return r;
}

// A heat-recovery device between supply and exhaust air: the supply side
// first, the exhaust side second.
inline std::pair<process_result, process_result> recovery(
    const stream& supply, const stream& exhaust, double sensible, double latent,
    wetgas::flow flow_kind = flow::mass, process_option options = process_option::none) {
    detail::require_alike(supply.state, exhaust.state);
    const state& s = supply.state;
    const state& e = exhaust.state;
    std::pair<process_result, process_result> r;
    detail::check(wetgas_recovery_opt(
        detail::code(s.pair()), s.a(), s.b(), supply.flow, detail::code(e.pair()), e.a(), e.b(),
        exhaust.flow, detail::code(flow_kind), s.pressure(), sensible, latent,
        detail::code(s.units()), detail::code(s.datum()), detail::code(options),
        r.first.values.data(), r.second.values.data()));
    return r;
}

// ---------------------------------------------------------------------------
// The psychrometric chart as data: a request in JSON text, the model out as
// JSON text (docs/chart.md gives both schemas).
inline std::string chart(const std::string& request) {
    std::size_t length = 0;
    // Asked for its length first: refused with the reason text_size then.
    const int rc = wetgas_chart(request.c_str(), nullptr, 0, &length);
    const failure_info f = detail::last_failure(rc);
    if (f.reason != reason::text_size) throw error(f);
    std::string text(length + 1, '\0');
    detail::check(wetgas_chart(request.c_str(), &text[0], text.size(), &length));
    text.resize(length);
    return text;
}

// ---------------------------------------------------------------------------
// For programs that take values from people: the calls' own unit
// conversions, the properties by common words, and hints for a value given
// in another unit.

// A value of property p's quantity in the caller's units to the internal
// unit (K, Pa, kJ/kg, ...), as the calls take an input, and back, as they
// give an answer.
inline double to_internal(property p, double value, units u = units::si) {
    double v = 0;
    detail::check(wetgas_to_internal(detail::code(p), detail::code(u), value, &v));
    return v;
}
inline double from_internal(property p, double internal, units u = units::si) {
    double v = 0;
    detail::check(wetgas_from_internal(detail::code(p), detail::code(u), internal, &v));
    return v;
}

// The same for the other quantities the calls take (enum class quantity:
// an altitude, a flow, a heat flow, an air speed, a process's parameter),
// and the unit of each: "ft", "lb/h", "cfm", "ft/min".
inline double to_internal(quantity q, double value, units u = units::si) {
    double v = 0;
    detail::check(wetgas_quantity_to_internal(detail::code(q), detail::code(u), value, &v));
    return v;
}
inline double from_internal(quantity q, double internal, units u = units::si) {
    double v = 0;
    detail::check(wetgas_quantity_from_internal(detail::code(q), detail::code(u), internal, &v));
    return v;
}
inline std::string unit(quantity q, units u = units::si) {
    return detail::text([q, u](char* t, std::size_t n, std::size_t* l) {
        return wetgas_quantity_unit(detail::code(q), detail::code(u), t, n, l);
    });
}

// The quantities of a process's parameters x and y; no y where the process
// takes none.
struct process_parameters_info {
    quantity x;
    std::optional<quantity> y;
};
inline process_parameters_info process_parameters(process kind) {
    int x = -1, y = -1;
    detail::check(wetgas_process_parameters(detail::code(kind), &x, &y));
    return {static_cast<quantity>(x), y < 0 ? std::nullopt : std::optional<quantity>(static_cast<quantity>(y))};
}

// The property a name, code or common word stands for ("enthalpy" is
// property::hm), if any.
inline std::optional<property> property_of(const std::string& text) {
    int code = -1;
    if (wetgas_property_lookup(text.c_str(), &code) != WETGAS_OK) return std::nullopt;
    return static_cast<property>(code);
}

// The property to suggest for a text that names none ("enthalpie": hm), if
// one is near enough.
inline std::optional<property> nearest_property(const std::string& text) {
    int code = -1;
    if (wetgas_property_nearest(text.c_str(), &code) != WETGAS_OK) return std::nullopt;
    return static_cast<property>(code);
}

// The hint for a value refused as an input: the sentence ("101325 looks
// like Pa: 1.01325 bar"), the unit it reads in ("Pa", "%" for a
// percentage) and the value it stands for in the caller's unit; the texts
// are empty when there is none.
struct input_hint_info {
    std::string text;
    std::string unit;
    double meant = 0;
};
inline input_hint_info input_hint(const failure_info& f, double value, units u = units::si) {
    const int q = f.quantity ? detail::code(*f.quantity) : -1;
    const int us = detail::code(u);
    input_hint_info h;
    h.text = detail::text([&](char* t, std::size_t n, std::size_t* len) {
        return wetgas_input_hint(q, us, value, f.lower, f.upper, t, n, len);
    });
    h.unit = detail::text([&](char* t, std::size_t n, std::size_t* len) {
        return wetgas_input_hint_unit(q, us, value, f.lower, f.upper, &h.meant, t, n, len);
    });
    return h;
}

}  // namespace wetgas

#endif  // WETGAS_HPP
