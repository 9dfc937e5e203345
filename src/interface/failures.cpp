/*
 * Sorts failures into reasons and keeps the latest one for each thread. A constant table indexed
 * by the reason itself gives the result code and the sentence, and compile-time checks hold it to
 * the order of the enum. Inside a catch block, current_reason turns the exception into a reason;
 * report, in the header, stores it through the setters here and returns the code found in the
 * table. Reason and detail are written together, so both readers describe the same call until
 * something else on that thread records.
 */
#include "interface/failures.hpp"

#include <array>
#include <new>
#include <stdexcept>

#include "solvers/failure.hpp"
#include "wetgas.h"

namespace wetgas::core {

namespace {

// One row of the table below. Its first two members must hold the same number, the row's own
// index, which rows_in_order checks.
struct reason_row {
    reason why;
    int code;  // the same reason in enum wetgas_reason
    // The coarse code an export returns. Many reasons share one: a temperature and a pressure out
    // of range both give WETGAS_OUT_OF_RANGE, and only the recorded reason tells them apart.
    int result;
    // A string literal, so it lives as long as the program and is not to be freed.
    const char* text;
};

// In the order of the reasons, so that a reason is its own index.
constexpr std::array<reason_row, reason_count> reason_table = {{
    {WETGAS_REASON_NONE, WETGAS_REASON_NONE, WETGAS_OK, "no failure"},
    {WETGAS_REASON_NULL_POINTER, WETGAS_REASON_NULL_POINTER, WETGAS_INVALID_ARGUMENT,
     "a pointer argument is null"},
    {WETGAS_REASON_PAIR_CODE, WETGAS_REASON_PAIR_CODE, WETGAS_INVALID_ARGUMENT,
     "the input-pair code names no input pair"},
    {WETGAS_REASON_PROPERTY_CODE, WETGAS_REASON_PROPERTY_CODE, WETGAS_INVALID_ARGUMENT,
     "the property code names no property"},
    {WETGAS_REASON_PROPERTY_NAME, WETGAS_REASON_PROPERTY_NAME, WETGAS_INVALID_ARGUMENT,
     "the property name matches no property"},
    {WETGAS_REASON_CONSTANT_CODE, WETGAS_REASON_CONSTANT_CODE, WETGAS_INVALID_ARGUMENT,
     "the constant selector is outside 0 to 9"},
    {WETGAS_REASON_ARRAY_SIZE, WETGAS_REASON_ARRAY_SIZE, WETGAS_INVALID_ARGUMENT,
     "the batch has more elements than memory can be addressed for"},
    {WETGAS_REASON_PROCESS_CODE, WETGAS_REASON_PROCESS_CODE, WETGAS_INVALID_ARGUMENT,
     "the process code is outside 0 to 9"},
    {WETGAS_REASON_FLOW_KIND, WETGAS_REASON_FLOW_KIND, WETGAS_INVALID_ARGUMENT,
     "the flow kind is neither 0 (dry-air mass) nor 1 (volume)"},
    {WETGAS_REASON_NO_STREAMS, WETGAS_REASON_NO_STREAMS, WETGAS_INVALID_ARGUMENT,
     "a mix needs at least one stream"},
    {WETGAS_REASON_TEXT_SIZE, WETGAS_REASON_TEXT_SIZE, WETGAS_INVALID_ARGUMENT,
     "the buffer is too small for the text"},
    {WETGAS_REASON_NOT_FINITE, WETGAS_REASON_NOT_FINITE, WETGAS_OUT_OF_RANGE,
     "an input is not a finite number"},
    {WETGAS_REASON_T_RANGE, WETGAS_REASON_T_RANGE, WETGAS_OUT_OF_RANGE,
     "the dry-bulb temperature is outside 173.15 to 645.15 K"},
    {WETGAS_REASON_P_RANGE, WETGAS_REASON_P_RANGE, WETGAS_OUT_OF_RANGE,
     "the total pressure is outside 0 to 5 MPa"},
    {WETGAS_REASON_X_RANGE, WETGAS_REASON_X_RANGE, WETGAS_OUT_OF_RANGE,
     "the mole fraction of water vapour is outside 0 to 1"},
    {WETGAS_REASON_RH_RANGE, WETGAS_REASON_RH_RANGE, WETGAS_OUT_OF_RANGE,
     "the relative humidity is outside 0 to 2"},
    {WETGAS_REASON_W_RANGE, WETGAS_REASON_W_RANGE, WETGAS_OUT_OF_RANGE, "the humidity ratio is below 0"},
    {WETGAS_REASON_WATER_RANGE, WETGAS_REASON_WATER_RANGE, WETGAS_OUT_OF_RANGE,
     "the water properties are needed at a temperature outside 173.15 to 647.096 K"},
    {WETGAS_REASON_VIRIAL_T, WETGAS_REASON_VIRIAL_T, WETGAS_OUT_OF_RANGE,
     "the real-gas equation is needed at a temperature above 645.15 K"},
    {WETGAS_REASON_VIRIAL_P, WETGAS_REASON_VIRIAL_P, WETGAS_OUT_OF_RANGE,
     "the real-gas equation is needed at a pressure outside 0 to 5 MPa"},
    {WETGAS_REASON_NO_GAS_VOLUME, WETGAS_REASON_NO_GAS_VOLUME, WETGAS_OUT_OF_RANGE,
     "the real-gas equation has no gas-phase volume for this state"},
    {WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB, WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB, WETGAS_OUT_OF_RANGE,
     "the wet-bulb temperature is above the dry-bulb temperature"},
    {WETGAS_REASON_NO_STATE, WETGAS_REASON_NO_STATE, WETGAS_OUT_OF_RANGE,
     "no state within the range has the given values"},
    {WETGAS_REASON_NO_WET_BULB, WETGAS_REASON_NO_WET_BULB, WETGAS_OUT_OF_RANGE,
     "no wet-bulb temperature within 173.15 to 645.15 K balances the state"},
    {WETGAS_REASON_ALTITUDE_RANGE, WETGAS_REASON_ALTITUDE_RANGE, WETGAS_OUT_OF_RANGE,
     "the altitude is outside -500 to 10000 m"},
    {WETGAS_REASON_TOO_LARGE_FOR_UNIT, WETGAS_REASON_TOO_LARGE_FOR_UNIT, WETGAS_OUT_OF_RANGE,
     "the value is too large for the unit asked for"},
    {WETGAS_REASON_NO_FINITE_VALUE, WETGAS_REASON_NO_FINITE_VALUE, WETGAS_OUT_OF_RANGE,
     "the property has no finite value for this state"},
    {WETGAS_REASON_SEARCH_WITHOUT_ROOM, WETGAS_REASON_SEARCH_WITHOUT_ROOM, WETGAS_OUT_OF_RANGE,
     "a search had no room to start within its range"},
    {WETGAS_REASON_NOT_CONVERGED, WETGAS_REASON_NOT_CONVERGED, WETGAS_FAILURE,
     "an iteration did not converge within its evaluation limit"},
    {WETGAS_REASON_SEARCH_LIMIT, WETGAS_REASON_SEARCH_LIMIT, WETGAS_FAILURE,
     "a search reached the end of its allowed interval without a minimum"},
    {WETGAS_REASON_OUT_OF_MEMORY, WETGAS_REASON_OUT_OF_MEMORY, WETGAS_FAILURE, "memory ran out"},
    {WETGAS_REASON_INTERNAL, WETGAS_REASON_INTERNAL, WETGAS_FAILURE, "an internal fault of the library"},
    {WETGAS_REASON_NOT_APPLICABLE, WETGAS_REASON_NOT_APPLICABLE, WETGAS_NOT_APPLICABLE,
     "the quantity does not apply to this state"},
    {WETGAS_REASON_PROCESS_PARAMETER, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_OUT_OF_RANGE,
     "an effectiveness, factor, efficiency or flow lies outside its range"},
    {WETGAS_REASON_PROCESS_NO_FLOW, WETGAS_REASON_PROCESS_NO_FLOW, WETGAS_OUT_OF_RANGE,
     "the streams to mix carry no dry air"},
    {WETGAS_REASON_PROCESS_PRESSURE, WETGAS_REASON_PROCESS_PRESSURE, WETGAS_OUT_OF_RANGE,
     "the states of one process must be at one total pressure"},
    {WETGAS_REASON_PROCESS_SUPERSATURATED, WETGAS_REASON_PROCESS_SUPERSATURATED, WETGAS_OUT_OF_RANGE,
     "the leaving air would be supersaturated: water would condense as fog"},
    {WETGAS_REASON_PROCESS_NOT_BELOW_DEW_POINT, WETGAS_REASON_PROCESS_NOT_BELOW_DEW_POINT,
     WETGAS_OUT_OF_RANGE,
     "the coil surface is not below the dew point of the entering air, so no water condenses: "
     "that is sensible cooling"},
    {WETGAS_REASON_PROCESS_NO_APPARATUS_DEW_POINT, WETGAS_REASON_PROCESS_NO_APPARATUS_DEW_POINT,
     WETGAS_OUT_OF_RANGE,
     "the line from the entering through the leaving state never meets saturation: there is no "
     "apparatus dew point"},
    {WETGAS_REASON_PROCESS_NOT_COOLED, WETGAS_REASON_PROCESS_NOT_COOLED, WETGAS_OUT_OF_RANGE,
     "a cooling coil's leaving air must be colder than its entering air and no wetter"},
    {WETGAS_REASON_PROCESS_DRYING, WETGAS_REASON_PROCESS_DRYING, WETGAS_OUT_OF_RANGE,
     "a humidifier cannot lower the humidity ratio"},
    {WETGAS_REASON_PROCESS_NO_LEAVING_STATE, WETGAS_REASON_PROCESS_NO_LEAVING_STATE, WETGAS_OUT_OF_RANGE,
     "no temperature in range gives the leaving air its enthalpy"},
    {WETGAS_REASON_ARRAYS_OVERLAP, WETGAS_REASON_ARRAYS_OVERLAP, WETGAS_INVALID_ARGUMENT,
     "the batch's answers or codes would overwrite arrays it reads or writes"},
    {WETGAS_REASON_LIQUID_RANGE, WETGAS_REASON_LIQUID_RANGE, WETGAS_OUT_OF_RANGE,
     "a property of liquid water is needed below 233.15 K, below which water does not stay "
     "liquid"},
    {WETGAS_REASON_NO_WATER_VAPOUR, WETGAS_REASON_NO_WATER_VAPOUR, WETGAS_OUT_OF_RANGE,
     "the air holds no water vapour, so it has no dew point"},
    {WETGAS_REASON_DATUM_CODE, WETGAS_REASON_DATUM_CODE, WETGAS_INVALID_ARGUMENT,
     "the datum is neither 0 (the library's) nor 1 (ASHRAE's)"},
    {WETGAS_REASON_OUTPUT_CODE, WETGAS_REASON_OUTPUT_CODE, WETGAS_INVALID_ARGUMENT,
     "the process output code names no output of a process"},
    {WETGAS_REASON_CHART_REQUEST, WETGAS_REASON_CHART_REQUEST, WETGAS_INVALID_ARGUMENT,
     "the chart request is not JSON of the chart's schema, or a value in it is out of range"},
    {WETGAS_REASON_NO_CHART, WETGAS_REASON_NO_CHART, WETGAS_OUT_OF_RANGE,
     "no saturated air lies in the chart's range at its pressure"},
    {WETGAS_REASON_OPTIONS, WETGAS_REASON_OPTIONS, WETGAS_INVALID_ARGUMENT,
     "the process options hold a value other than those of enum wetgas_process_option"},
    {WETGAS_REASON_QUANTITY_CODE, WETGAS_REASON_QUANTITY_CODE, WETGAS_INVALID_ARGUMENT,
     "the quantity code names no quantity of enum wetgas_quantity"},
}};

// Runs at compile time over the whole table. The array's size is fixed at reason_count, so a row
// left out does not shorten it: the rows after the gap move up one place and the last is filled
// with zeros. Either way some row's number differs from its index, and the build stops.
constexpr bool rows_in_order() {
    for (int i = 0; i < reason_count; ++i) {
        const reason_row& row = reason_table[static_cast<std::size_t>(i)];
        // The null test catches a row written without its sentence, whose numbers could still be
        // right; it lets reason_text hand out its pointer unchecked.
        if (static_cast<int>(row.why) != i || row.code != i || row.text == nullptr) return false;
    }
    return true;
}
static_assert(rows_in_order(),
              "each reason sits at its own index, with the number of the public enum and its sentence");
// Ties the count to the last reason. To append one, raise reason_count, add its row at the end and
// name it here; raising the count alone fails both checks.
static_assert(static_cast<int>(WETGAS_REASON_QUANTITY_CODE) == reason_count - 1,
              "reason_count is one past the last reason");

// The single way into the table, and total: any value of the type gets a row, so neither caller
// needs a check of its own.
const reason_row& row_of(reason r) noexcept {
    const int i = static_cast<int>(r);
    // A number outside the enum, say -1 or reason_count itself, would index past the array; it is
    // answered with the row for an internal fault, hence WETGAS_FAILURE and that row's sentence.
    if (i < 0 || i >= reason_count) return reason_table[static_cast<std::size_t>(WETGAS_REASON_INTERNAL)];
    return reason_table[static_cast<std::size_t>(i)];
}

// One copy for each thread, so calls on different threads need no lock and do not overwrite each
// other's failure. A thread that has recorded nothing yet reads no failure and an empty detail.
thread_local reason thread_last_reason = WETGAS_REASON_NONE;
thread_local failure_detail thread_last_detail;

}  // namespace

int result_of(reason r) noexcept { return row_of(r).result; }

// The pointer stays valid for the whole run and is not null, even for a number outside the enum.
const char* reason_text(reason r) noexcept { return row_of(r).text; }

reason current_reason() noexcept {
    try {
        // Rethrows the exception the caller's catch block is handling, so that the handlers below
        // can sort it by type; one of them takes it, and nothing leaves this function. With no
        // exception being handled, this statement would end the program through std::terminate.
        throw;
    } catch (const failure& e) {
        // Caught by reference, so a class derived from failure lands here too and keeps the reason
        // it carries.
        return e.why();
    } catch (const std::bad_alloc&) {
        return WETGAS_REASON_OUT_OF_MEMORY;
    } catch (...) {
        // A dispatch code the boundary should have refused, or anything else
        // the library does not throw on purpose.
        return WETGAS_REASON_INTERNAL;
    }
}

// Reading does not clear the reason. eval_str_in_datum relies on this: it looks here after the
// evaluation to tell an unknown property name from a bad code.
reason last_reason() noexcept { return thread_last_reason; }

// Passes a fresh detail so that an earlier failure's input and limits do not linger beside the new
// reason: the input goes back to 0, the quantity to -1 and both limits to NaN.
void set_last_reason(reason r) noexcept { set_last_failure(r, failure_detail{}); }

// The only place that writes the two thread-local values. Keep it so, or a reason could end up
// beside the detail of another call.
void set_last_failure(reason r, const failure_detail& d) noexcept {
    thread_last_reason = r;
    // The detail is dropped on success whatever the caller passed. The reason above is stored as
    // given, without a range check; row_of deals with an odd number when it is looked up.
    thread_last_detail = r == WETGAS_REASON_NONE ? failure_detail{} : d;
}

// Refers to the calling thread's own object, not a snapshot: the next call that records on this
// thread changes what it shows, and it ends with the thread. Copy it to keep it.
const failure_detail& last_failure_detail() noexcept { return thread_last_detail; }

}  // namespace wetgas::core
