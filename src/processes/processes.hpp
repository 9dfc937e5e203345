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
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "state/wet_gas.hpp"

namespace hyx {

// Why a process could not be carried out. The message of a process_error is
// the short name in the comment; process_sentence gives the words.
enum class process_failure : int {
    parameter_range = 1,     // "process::parameter": an effectiveness, factor or flow outside its range
    no_flow = 2,             // "process::no_flow": streams to mix carry no dry air
    pressure_mismatch = 3,   // "process::pressure": states at different total pressures
    supersaturated = 4,      // "process::supersaturated": the leaving air would hold liquid (fog)
    no_dew_point_crossing = 5,  // "process::not_below_dew_point": a wet coil whose surface is not below the air's dew point
    no_apparatus_dew_point = 6, // "process::no_apparatus_dew_point": the coil line never meets saturation
    not_cooled = 7,          // "process::not_cooled": a coil's leaving air warmer or wetter than its entering air
    drying = 8,              // "process::drying": a humidifier asked to lower the humidity ratio
    no_leaving_state = 9,    // "process::no_leaving_state": no temperature in range gives the leaving enthalpy
};

// A process failure; a std::domain_error, so the C interface reports it as
// a value outside its valid range.
class process_error : public std::domain_error {
public:
    explicit process_error(process_failure why);
    process_failure reason;
};

// What went wrong, in words, for people.
const char* process_sentence(process_failure why);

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
struct process_result {
    wet_gas leaving;
    double dry_air = 0;  // kg/s, that of the entering air
    double heat = 0;     // kJ/kg added to the air and its water (negative: removed)
    double water = 0;    // kg/kg added to the air (negative: condensate removed)
    double water_enthalpy;     // kJ/kg of the water added or removed; NaN without water
    double sensible_ratio;     // sensible share of the air's enthalpy change; NaN when none
    double apparatus_dew_point;  // K, coils only
    double bypass_factor;        // coils only
    process_result();
};

// Adiabatic mixing of two or more streams at one pressure. The leaving
// stream carries the sum of the dry-air flows.
process_result mix(const std::vector<air_stream>& streams);

// Sensible heating or cooling to a leaving dry-bulb temperature (K), at the
// entering humidity ratio. Cooling below the dew point is refused
// (supersaturated): that is a coil.
process_result heat_to_temperature(const air_stream& in, double t_leaving);
// Sensible heating (q > 0) or cooling by q kJ per kg of dry air.
process_result heat_by(const air_stream& in, double q);

// A cooling and dehumidifying coil, as the mixture of the air that passes it
// untouched (the bypass factor) with air brought to saturation at the
// apparatus dew point (K). The condensate leaves at the apparatus dew point.
process_result coil_by_bypass(const air_stream& in, double apparatus_dew_point,
                              double bypass_factor);
// The same given the coil surface temperature (K) and the contact factor,
// which is one less the bypass factor.
process_result coil_by_contact(const air_stream& in, double surface_temperature,
                               double contact_factor);
// A coil whose leaving state is known: the apparatus dew point is where the
// line from the entering through the leaving state (in humidity ratio and
// enthalpy) meets saturation beyond the leaving state.
process_result coil_to_state(const air_stream& in, const wet_gas& leaving);

// Saturated steam at temperature T (K), or steam of enthalpy h (kJ/kg),
// added until the humidity ratio is w_leaving (kg/kg).
process_result steam_by_temperature(const air_stream& in, double steam_temperature,
                                    double w_leaving);
process_result steam_by_enthalpy(const air_stream& in, double steam_enthalpy, double w_leaving);

// Adiabatic saturation by recirculated water at the wet-bulb temperature: a
// direct evaporative cooler or a spray humidifier, given its effectiveness
// (the share of the wet-bulb depression it removes, 0..1), or its leaving
// relative humidity (between the entering one and 1).
process_result evaporative_by_effectiveness(const air_stream& in, double effectiveness);
process_result evaporative_to_humidity(const air_stream& in, double rh_leaving);

// A fan: total pressure rise dp (Pa) with total efficiency eta (0 < eta <= 1);
// all of its shaft work, dp v / eta, ends as heat in the air. The leaving
// state is taken at the entering pressure (dp is small beside it).
process_result fan(const air_stream& in, double dp, double efficiency);

// A heat-recovery device between supply and exhaust air, with sensible and
// latent effectivenesses (0..1) on the smaller of the two dry-air flows
// (equal flows when both are zero). The supply side's result comes first;
// the exhaust side's leaving state closes the balances.
struct recovery_result {
    process_result supply, exhaust;
};
recovery_result heat_recovery(const air_stream& supply, const air_stream& exhaust,
                              double sensible_effectiveness, double latent_effectiveness);

// The sensible share of the enthalpy change from a to b: the change at the
// entering humidity ratio over the whole change; NaN when h does not change.
double sensible_heat_ratio(const wet_gas& a, const wet_gas& b);

// The state at pressure p (Pa) with vapour mole fraction xw and enthalpy h
// (kJ/kg), its temperature found to adjacent doubles.
wet_gas state_of_enthalpy(double xw, double h, double p);

}  // namespace hyx
