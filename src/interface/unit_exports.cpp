// The exports of units and hints: the calls' own conversions between the
// caller's units and the internal ones, and the hint for an input value
// that reads as another unit. Nothing here touches a state; like every
// export, each resets the floating-point environment on entry and on the
// way out.
#include <cmath>
#include <string>

#include "interface/catalog.hpp"
#include "interface/frame.hpp"
#include "interface/hints.hpp"
#include "interface/input_ranges.hpp"
#include "interface/process_calls.hpp"
#include "interface/units.hpp"
#include "wetgas.h"

using wetgas::core::reason;
using wetgas::core::report;

namespace {

// The input a refusal concerns, with no quantity of its own.
wetgas::core::failure_detail input_of(int input) { return wetgas::core::input_detail(input, -1, WETGAS_SI); }

// A conversion of property prop's quantity: its refusals, then the value.
template <class Convert>
int convert(int prop, int units, double value, double* out, Convert f) {
    // Declared first, so it is destroyed last: the checks, the conversion and the report in each
    // return expression all run before the guard restores anything.
    wetgas::core::fp_guard guard;
    // The order of the checks decides which refusal the caller sees: a bad property code together
    // with a null pointer is reported as the property code. This check also has to precede
    // property_at(prop) below.
    if (!wetgas::core::is_property_code(prop)) return report(WETGAS_REASON_PROPERTY_CODE, input_of(WETGAS_INPUT_PROPERTY));
    if (out == nullptr) return report(WETGAS_REASON_NULL_POINTER, input_of(WETGAS_INPUT_POINTER));
    if (!std::isfinite(value)) return report(WETGAS_REASON_NOT_FINITE, input_of(WETGAS_INPUT_A));
    const double converted = f(wetgas::core::property_at(prop).kind, value, units);
    // A finite value can still overflow in the conversion: with a factor of 1000, 1e306 would
    // become 1e309, beyond the largest double of about 1.8e308, and turn infinite. *out is written
    // only after this check, so a refused call leaves it as it was.
    if (!std::isfinite(converted)) return report(WETGAS_REASON_TOO_LARGE_FOR_UNIT, input_of(WETGAS_INPUT_A));
    *out = converted;
    return report(WETGAS_REASON_NONE);
}

// A conversion of a quantity of enum wetgas_quantity: its refusals, then
// the value.
template <class Convert>
int convert_quantity(int q, int units, double value, double* out, Convert f) {
    wetgas::core::fp_guard guard;
    // Valid codes run from 0 to call_quantity_count - 1. The check comes before the cast below, so
    // f receives only values in that range.
    if (q < 0 || q >= wetgas::core::call_quantity_count)
        return report(WETGAS_REASON_QUANTITY_CODE, input_of(WETGAS_INPUT_QUANTITY));
    if (out == nullptr) return report(WETGAS_REASON_NULL_POINTER, input_of(WETGAS_INPUT_POINTER));
    if (!std::isfinite(value)) return report(WETGAS_REASON_NOT_FINITE, input_of(WETGAS_INPUT_A));
    // The cast selects the overloads of from_caller and to_caller for call_quantity; convert
    // reaches those for the quantity kind of a property instead.
    const double converted = f(static_cast<wetgas::core::call_quantity>(q), value, units);
    if (!std::isfinite(converted)) return report(WETGAS_REASON_TOO_LARGE_FOR_UNIT, input_of(WETGAS_INPUT_A));
    *out = converted;
    return report(WETGAS_REASON_NONE);
}

// The arguments of the two hint calls, checked.
int hint_refusal(int quantity) {
    // Besides the property codes, -1 is let through, the same value input_of passes when there is
    // no quantity.
    if (quantity != -1 && !wetgas::core::is_property_code(quantity))
        return report(WETGAS_REASON_PROPERTY_CODE, input_of(WETGAS_INPUT_PROPERTY));
    // Success is returned without a report, since the hint call still has work to do and takes its
    // final result from copy_text.
    return WETGAS_OK;
}

}  // namespace

extern "C" {

WETGAS_API int WETGAS_CALL wetgas_to_internal(int prop, int units, double value, double* internal) {
    return convert(prop, units, value, internal,
                   [](wetgas::core::quantity q, double v, int u) { return wetgas::core::from_caller(q, v, u); });
}

WETGAS_API int WETGAS_CALL wetgas_from_internal(int prop, int units, double internal, double* value) {
    return convert(prop, units, internal, value,
                   [](wetgas::core::quantity q, double v, int u) { return wetgas::core::to_caller(q, v, u); });
}

WETGAS_API int WETGAS_CALL wetgas_input_hint(int quantity, int units, double value, double lower,
                                             double upper, char* text, size_t size,
                                             size_t* length) {
    wetgas::core::fp_guard guard;
    if (const int refused = hint_refusal(quantity); refused != WETGAS_OK) return refused;
    // Building the std::string can throw, for instance when memory runs out, and no exception may
    // cross the C boundary; the handler turns it into a return code.
    try {
        // hint_for takes the limits before the value, while this call takes the value first. All
        // three are doubles, so a swap would compile without complaint.
        const wetgas::core::unit_hint h = wetgas::core::hint_for(quantity, lower, upper, value, units);
        const std::string sentence = wetgas::core::hint_text(h, quantity, value, units);
        return wetgas::core::copy_text(sentence.c_str(), text, size, length);
    } catch (...) {
        return wetgas::core::translate_current_exception();
    }
}

WETGAS_API int WETGAS_CALL wetgas_input_hint_unit(int quantity, int units, double value,
                                                  double lower, double upper, double* meant,
                                                  char* unit, size_t size, size_t* length) {
    wetgas::core::fp_guard guard;
    if (const int refused = hint_refusal(quantity); refused != WETGAS_OK) return refused;
    // Checked before the unit text is copied, so this refusal leaves every output untouched.
    if (meant == nullptr) return report(WETGAS_REASON_NULL_POINTER, input_of(WETGAS_INPUT_POINTER));
    const wetgas::core::unit_hint h = wetgas::core::hint_for(quantity, lower, upper, value, units);
    const int copied = wetgas::core::copy_text(h.unit != nullptr ? h.unit : "", unit, size, length);
    // A null h.unit means no hint: the text is then empty and *meant is the value itself, so 25
    // comes back as 25. If the copy does not succeed, *meant keeps its old content.
    if (copied == WETGAS_OK) *meant = h.unit != nullptr ? h.meant : value;
    return copied;
}

WETGAS_API int WETGAS_CALL wetgas_quantity_to_internal(int quantity, int units, double value,
                                                       double* internal) {
    return convert_quantity(quantity, units, value, internal,
                            [](wetgas::core::call_quantity q, double v, int u) { return wetgas::core::from_caller(q, v, u); });
}

WETGAS_API int WETGAS_CALL wetgas_quantity_from_internal(int quantity, int units,
                                                         double internal, double* value) {
    return convert_quantity(quantity, units, internal, value,
                            [](wetgas::core::call_quantity q, double v, int u) { return wetgas::core::to_caller(q, v, u); });
}

WETGAS_API int WETGAS_CALL wetgas_quantity_unit(int quantity, int units, char* text, size_t size,
                                                size_t* length) {
    wetgas::core::fp_guard guard;
    // Unlike the hint calls, -1 is refused here.
    if (quantity < 0 || quantity >= wetgas::core::call_quantity_count)
        return report(WETGAS_REASON_QUANTITY_CODE, input_of(WETGAS_INPUT_QUANTITY));
    return wetgas::core::copy_text(wetgas::core::unit_text(static_cast<wetgas::core::call_quantity>(quantity), units), text,
                           size, length);
}

WETGAS_API int WETGAS_CALL wetgas_process_parameters(int process, int* x, int* y) {
    wetgas::core::fp_guard guard;
    // The test relies on these two being the lowest and highest process codes; a code added above
    // WETGAS_PROCESS_FAN is refused until the bound is moved.
    if (process < WETGAS_PROCESS_HEAT_TO_TDB || process > WETGAS_PROCESS_FAN)
        return report(WETGAS_REASON_PROCESS_CODE, input_of(WETGAS_INPUT_PROCESS));
    // Both pointers are tested before either is written, so a refusal never leaves just one of
    // them filled.
    if (x == nullptr || y == nullptr)
        return report(WETGAS_REASON_NULL_POINTER, input_of(WETGAS_INPUT_POINTER));
    const wetgas::core::process_parameter_quantities q = wetgas::core::process_parameter_quantities_of(process);
    *x = q.x;
    *y = q.y;
    return report(WETGAS_REASON_NONE);
}

}  // extern "C"
