// The failure of a computation of the library: a value left the domain of a
// formulation, of the state or of a property, and the reason says which.
// Decisions are made on the reason, never on the text; the text names the
// operation that was left, for a person reading a test or a debugger.
//
// The reasons are the library's whole list, including those that arise at
// the C boundary (a bad argument) or in the solvers (an iteration that did
// not converge); the boundary turns each into its result code through one
// table (interface/failures.hpp). The numbers are those of the public
// enum wetgas_reason and never change.
#pragma once

#include <stdexcept>

namespace hyx {

enum class reason : int {
    none = 0,
    // Arguments refused at the boundary (result 1).
    null_pointer = 1,
    pair_code = 2,
    property_code = 3,
    property_name = 4,
    constant_code = 5,
    array_size = 6,  // n*m elements of a batch overflow the size type
    process_code = 7,
    flow_kind = 8,
    no_streams = 9,
    text_size = 10,
    // Values outside a range, and states that do not exist (result 4).
    not_finite = 11,     // an input is NaN or infinite
    t_range = 12,        // dry-bulb temperature outside 173.15..645.15 K
    p_range = 13,        // total pressure outside 0..5e6 Pa
    x_range = 14,        // vapour mole fraction outside 0..1
    rh_range = 15,       // relative humidity outside 0..2
    w_range = 16,        // humidity ratio below 0
    water_range = 17,    // water properties at T outside 173.15..647.096 K
    virial_t = 18,       // real-gas equation at T above 645.15 K
    virial_p = 19,       // real-gas equation at p outside 0..5e6 Pa
    no_gas_volume = 20,  // the virial equation has no gas-phase volume
    wet_bulb_above_dry_bulb = 21,
    no_state = 22,             // no state in the range has the given values
    no_wet_bulb = 23,          // no wet bulb balances the state in the range
    altitude_range = 24,       // altitude outside -500..10000 m
    too_large_for_unit = 25,   // finite value that overflows the caller's unit
    no_finite_value = 26,      // the property is not finite for the state
    search_without_room = 27,  // a minimization had no room to start
    // Failures of the computation itself (result 2).
    not_converged = 28,  // an iteration ran out of evaluations
    search_limit = 29,   // a minimum at the end of the allowed distance
    out_of_memory = 30,
    internal = 31,  // a fault of the library
    // Reserved (result 3): nothing raises it.
    not_applicable = 32,
    // Processes on the state that cannot be carried out (result 4), in the
    // order of processes/processes.hpp's process_failure, the first for its 1.
    process_parameter = 33,
    process_no_flow = 34,
    process_pressure = 35,
    process_supersaturated = 36,
    process_not_below_dew_point = 37,
    process_no_apparatus_dew_point = 38,
    process_not_cooled = 39,
    process_drying = 40,
    process_no_leaving_state = 41,
    // A batch whose output arrays overlap its inputs or each other (result 1).
    arrays_overlap = 42,
    // A liquid-water property below the temperatures its correlation covers
    // (result 4).
    liquid_range = 43,
    // The dew point (and the saturation pressure at it) of dry air, which
    // holds no water vapour to condense (result 4).
    no_water_vapour = 44,
    // Codes refused at the boundary (result 1): a datum, a process output.
    datum_code = 45,
    output_code = 46,
    // A chart request that cannot be read (result 1), a chart range at whose
    // pressure no saturated air lies (result 4).
    chart_request = 47,
    no_chart = 48,
    // Process options outside those the library knows (result 1).
    options = 49,
};

// Number of reasons: one past the last.
constexpr int reason_count = 50;

// A std::domain_error, so that the callers that treat any domain error as
// "no such state" keep doing so whatever the reason.
class failure : public std::domain_error {
public:
    // `where`: the operation or range that was left ("wet_gas::t_range").
    failure(hyx::reason why, const char* where) : std::domain_error(where), why_(why) {}
    hyx::reason why() const noexcept { return why_; }

private:
    hyx::reason why_;
};

}  // namespace hyx
