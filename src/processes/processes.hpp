// Processes of air-conditioning equipment, built on the humid-air state:
// adiabatic mixing, sensible heating and cooling, cooling and dehumidifying
// coils, steam and spray humidifiers, evaporative coolers, fans and
// heat-recovery devices.
//
// Everything is per kilogram of dry air, which passes through unchanged;
// flows, where given, are dry-air mass flows in kg/s. Internal units: K, Pa,
// kJ/kg, kg/kg. All states of one process share one total pressure.
//
// Every leaving state that has no free heat term (a mix, a humidifier, the
// return side of a heat exchanger) is fixed from its humidity ratio and its
// enthalpy by a search that runs to adjacent doubles in temperature or
// vapour mole fraction, so that the mass and energy balances recomputed from
// the states' own properties close to rounding.
//
// Leaving air that would hold more water than saturation allows is refused
// (supersaturated), or, where the caller asks for fog, leaves saturated with
// the rest of its water as drops: liquid water at and above the triple point,
// ice below it, at the air's temperature. The drops' enthalpy is part of the
// leaving air's, so the same balances close with them.
#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "solvers/failure.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

// The parameters a process holds to a range, named as the process knows
// them; the caller's layer knows which of its arguments each one is.
enum class process_parameter : int {
    none = 0,
    flow,                    // dry-air flow of a stream, kg/s
    leaving_temperature,     // K
    heat,                    // kJ/kg of dry air
    apparatus_dew_point,     // K, or the coil surface
    bypass_factor,
    contact_factor,
    steam_temperature,       // K
    steam_enthalpy,          // kJ/kg
    leaving_humidity_ratio,  // kg/kg, of a humidifier
    effectiveness,           // of an evaporative cooler
    leaving_humidity,        // relative humidity, of a spray
    pressure_rise,           // Pa, of a fan
    efficiency,              // of a fan
    sensible_effectiveness,  // of a heat recovery
    latent_effectiveness,    // of a heat recovery
};

// A parameter outside its range: which, the stream it belongs to (in the
// order the process was given its streams), and the range it was held to,
// both ends as the check took them (an end that is excluded, such as a
// bypass factor's 1, is given all the same); NaN without a parameter.
struct parameter_fault {
    process_parameter which = process_parameter::none;
    std::size_t stream = 0;
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = std::numeric_limits<double>::quiet_NaN();
};

// A process that cannot be carried out throws the library's failure with
// its reason: one of WETGAS_REASON_PROCESS_PARAMETER to
// WETGAS_REASON_PROCESS_NO_LEAVING_STATE, or the state's own. One that
// concerns a parameter held to a range (an effectiveness, factor or flow
// outside its range, a humidifier asked to dry the air, a temperature
// outside the state's range) is a parameter_failure, which names the
// parameter and the range.
class parameter_failure : public failure {
public:
    parameter_failure(wetgas::core::reason why, const parameter_fault& fault);
    parameter_fault parameter;
};

// What to do with leaving air beyond saturation.
enum class beyond_saturation {
    refuse,  // fails with WETGAS_REASON_PROCESS_SUPERSATURATED
    fog,     // saturated air carrying the rest of its water as drops
};

// Air flowing through equipment: its state and its dry-air mass flow (kg/s;
// 0 when only the per-kilogram results are wanted).
struct air_stream {
    wet_gas state;
    double dry_air = 0;
};

// Dry-air mass flow (kg/s) of a volume flow (m3/s) of air in state s.
double dry_air_of_volume(const wet_gas& s, double volume_flow);

// The outcome of a process on one stream. Heats and water amounts are per
// kilogram of dry air; a quantity that does not apply is NaN.
//
// The leaving air is the gas `leaving` and the drops it carries, `fog`
// kilograms per kilogram of dry air (0 unless fog was allowed and formed).
// Water: entering W + water = leaving W + fog. Energy: entering h + heat +
// water x water_enthalpy = leaving_enthalpy().
struct process_result {
    wet_gas leaving;
    double dry_air = 0;  // kg/s, that of the entering air
    double heat = 0;     // kJ/kg added to the air and its water (negative: removed)
    double water = 0;    // kg/kg added to the air (negative: condensate removed)
    double water_enthalpy;     // kJ/kg of the water added or removed; NaN without water
    // The sensible share of the air's enthalpy change, for the processes
    // that put a heat load on the air (heaters and coolers, coils, steam,
    // fans, heat recovery); NaN for mixing and adiabatic saturation, where
    // none acts, and when the enthalpy does not change.
    double sensible_ratio;
    double apparatus_dew_point;  // K, coils only
    double bypass_factor;        // coils only
    double fog = 0;        // kg/kg of dry air, water carried as drops
    double fog_enthalpy;   // kJ/kg of the drops; NaN without drops
    process_result();
    // kJ/kg of dry air: the gas's enthalpy and the drops'.
    double leaving_enthalpy() const;
};

// Adiabatic mixing of two or more streams at one pressure. The leaving
// stream carries the sum of the dry-air flows.
process_result mix(const std::vector<air_stream>& streams,
                   beyond_saturation b = beyond_saturation::refuse);

// Sensible heating or cooling to a leaving dry-bulb temperature (K), at the
// entering humidity ratio. Cooling below the dew point is refused
// (supersaturated: a coil that drains its condensate is coil_by_bypass), or
// makes fog.
process_result heat_to_temperature(const air_stream& in, double t_leaving,
                                   beyond_saturation b = beyond_saturation::refuse);
// Sensible heating (q > 0) or cooling by q kJ per kg of dry air.
process_result heat_by(const air_stream& in, double q,
                       beyond_saturation b = beyond_saturation::refuse);

// A cooling and dehumidifying coil, as the mixture of the air that passes it
// untouched (the bypass factor) with air brought to saturation at the
// apparatus dew point (K). The condensate leaves at the apparatus dew point.
process_result coil_by_bypass(const air_stream& in, double apparatus_dew_point,
                              double bypass_factor,
                              beyond_saturation b = beyond_saturation::refuse);
// The same given the coil surface temperature (K) and the contact factor,
// which is one less the bypass factor.
process_result coil_by_contact(const air_stream& in, double surface_temperature,
                               double contact_factor,
                               beyond_saturation b = beyond_saturation::refuse);
// A coil whose leaving state is known: the apparatus dew point is where the
// line from the entering through the leaving state (in humidity ratio and
// enthalpy) meets saturation beyond the leaving state.
process_result coil_to_state(const air_stream& in, const wet_gas& leaving);

// Saturated steam at temperature T (K, within the water range), or steam
// of enthalpy h (kJ/kg), added until the air holds w_leaving kg of water
// per kg of dry air: as vapour, or with fog as vapour and drops. Water
// sprayed by an atomiser and carried by the air is the same process with
// the water's enthalpy.
process_result steam_by_temperature(const air_stream& in, double steam_temperature,
                                    double w_leaving,
                                    beyond_saturation b = beyond_saturation::refuse);
process_result steam_by_enthalpy(const air_stream& in, double steam_enthalpy, double w_leaving,
                                 beyond_saturation b = beyond_saturation::refuse);

// Adiabatic saturation by recirculated water at the wet-bulb temperature: a
// direct evaporative cooler or a spray humidifier, given its effectiveness
// (the share of the wet-bulb depression it removes, 0..1), or its leaving
// relative humidity (between the entering one and 1).
process_result evaporative_by_effectiveness(const air_stream& in, double effectiveness);
process_result evaporative_to_humidity(const air_stream& in, double rh_leaving);

// A fan: total pressure rise dp (Pa) with total efficiency eta (0 < eta <= 1);
// all of its shaft work, dp v / eta, ends as heat in the air. The leaving
// state is taken at the entering pressure (dp is small beside it). Heat
// makes no fog.
process_result fan(const air_stream& in, double dp, double efficiency);

// A heat-recovery device between supply and exhaust air, with sensible and
// latent effectivenesses (0..1) on the smaller of the two dry-air flows
// (equal flows when both are zero). The supply side's result comes first;
// the exhaust side's leaving state closes the balances. Either side may
// leave beyond saturation (the exhaust of a winter exchanger condenses).
struct recovery_result {
    process_result supply, exhaust;
};
recovery_result heat_recovery(const air_stream& supply, const air_stream& exhaust,
                              double sensible_effectiveness, double latent_effectiveness,
                              beyond_saturation b = beyond_saturation::refuse);

// The sensible share of the enthalpy change from a to b: the change at the
// entering humidity ratio over the whole change; NaN when h does not change.
double sensible_heat_ratio(const wet_gas& a, const wet_gas& b);

// The state at pressure p (Pa) with vapour mole fraction xw and enthalpy h
// (kJ/kg), its temperature found to adjacent doubles.
wet_gas state_of_enthalpy(double xw, double h, double p);

}  // namespace wetgas::core
