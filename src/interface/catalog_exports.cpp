// The catalogue exports: counts, names, descriptions and units of the
// properties and the inputs of the pairs, read from the catalogue's rows;
// the property a person's name or word stands for; and the reason of the
// calling thread's last failure, with its sentence. Only the two lookups of
// a name allocate (the copy of the text they read), and they catch what
// that throws; like every export, each resets the floating-point
// environment on entry and on the way out, so that every call leaves the
// calling thread in the same state.
#include <cstdint>

#include "interface/catalog.hpp"
#include "interface/datum.hpp"
#include "interface/frame.hpp"
#include "interface/input_ranges.hpp"
#include "interface/names.hpp"
#include "interface/process_calls.hpp"
#include "wetgas.h"

using wetgas::core::copy_text;
using wetgas::core::reason;
using wetgas::core::report;

namespace {

// The detail of a refused code or pointer.
wetgas::core::failure_detail code_input(int input) {
    // Only the input is set, to say which argument was refused; the other fields keep what
    // failure_detail gives a new object.
    wetgas::core::failure_detail d;
    d.input = input;
    return d;
}

// Shared body of the count exports: the caller's pointer is tested before it is written through,
// and success goes through report as failure does, so the export can return this result directly.
int count_of(int n, int* count) {
    if (count == nullptr) return report(WETGAS_REASON_NULL_POINTER, code_input(WETGAS_INPUT_POINTER));
    *count = n;
    return report(WETGAS_REASON_NONE);
}

// One comparison covers both ends of the range: a negative n wraps to a large unsigned number (-1
// becomes 4294967295) and so fails the same test as a code that is too high.
bool is_output_code(int n) { return static_cast<std::uint32_t>(n) < WETGAS_PROC_OUTPUTS; }

// The property a text names: a name or code as wetgas_eval_str reads it,
// then a common word; -1 for none, digits_out_of_range for a code in digits
// that is no property's.
constexpr int digits_out_of_range = -2;
// The order decides which reading wins: a text that property_code_of understands never reaches the
// common words. A non-negative code is still checked against the catalogue, because a text in
// digits can give a number that no property has; that returns -2 and the words are not tried. The
// callers hand in a non-null text and catch what this throws.
int looked_up(const char* text) {
    const int code = wetgas::core::property_code_of(wetgas::core::trim_name(text));
    if (code >= 0) return wetgas::core::is_property_code(code) ? code : digits_out_of_range;
    return wetgas::core::property_of_words(wetgas::core::words_of(text));
}

// Indexes the table without a range check, so n must have passed is_output_code first; a negative
// n would turn into a huge index in the cast.
const wetgas::core::process_output_info& output_at(int n) {
    return wetgas::core::process_output_table[static_cast<std::size_t>(n)];
}

}  // namespace

extern "C" {

WETGAS_API int WETGAS_CALL wetgas_property_count(int* count) {
    // The guard has to be a named local declared first: it then lives until the return expression
    // has been evaluated, so the work and the report both happen between its two resets. An
    // unnamed temporary would end on this line.
    wetgas::core::fp_guard guard;
    return count_of(wetgas::core::property_count, count);
}

WETGAS_API int WETGAS_CALL wetgas_pair_count(int* count) {
    wetgas::core::fp_guard guard;
    return count_of(wetgas::core::pair_count, count);
}

WETGAS_API int WETGAS_CALL wetgas_property_name(int prop, char* text, size_t size,
                                                size_t* length) {
    wetgas::core::fp_guard guard;
    // The code is tested before the catalogue is read with it. The caller's text, size and length
    // are not examined here but handed to copy_text, whose result becomes the export's.
    if (!wetgas::core::is_property_code(prop)) return report(WETGAS_REASON_PROPERTY_CODE, code_input(WETGAS_INPUT_PROPERTY));
    return copy_text(wetgas::core::property_name(prop), text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_property_description(int prop, char* text, size_t size,
                                                       size_t* length) {
    wetgas::core::fp_guard guard;
    if (!wetgas::core::is_property_code(prop)) return report(WETGAS_REASON_PROPERTY_CODE, code_input(WETGAS_INPUT_PROPERTY));
    return copy_text(wetgas::core::property_at(prop).description, text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_property_unit(int prop, int units, char* text, size_t size,
                                                size_t* length) {
    wetgas::core::fp_guard guard;
    if (!wetgas::core::is_property_code(prop)) return report(WETGAS_REASON_PROPERTY_CODE, code_input(WETGAS_INPUT_PROPERTY));
    // units goes on to property_unit as the caller gave it; only the property code is refused
    // here.
    return copy_text(wetgas::core::property_unit(prop, units), text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_pair_inputs(int pair, int* a, int* b) {
    wetgas::core::fp_guard guard;
    // The pair code is tested before the pointers, so a call with both wrong is reported as a
    // wrong pair code.
    if (!wetgas::core::is_pair_code(pair)) return report(WETGAS_REASON_PAIR_CODE, code_input(WETGAS_INPUT_PAIR));
    // Both pointers are tested before either is written, so a refused call leaves the caller's a
    // and b as they were.
    if (a == nullptr || b == nullptr) return report(WETGAS_REASON_NULL_POINTER, code_input(WETGAS_INPUT_POINTER));
    // The row holds the property codes of the pair's first and second input, in the order in which
    // a request gives their values.
    const wetgas::core::pair_row& row = wetgas::core::pair_at(pair);
    *a = row.a;
    *b = row.b;
    return report(WETGAS_REASON_NONE);
}

WETGAS_API int WETGAS_CALL wetgas_property_lookup(const char* text, int* prop) {
    wetgas::core::fp_guard guard;
    if (text == nullptr || prop == nullptr) return report(WETGAS_REASON_NULL_POINTER, code_input(WETGAS_INPUT_POINTER));
    // Callers come through a C interface, so an exception must not leave the function; the handler
    // turns it into a returned result instead.
    try {
        const int code = looked_up(text);
        // This test has to precede the next one, since digits_out_of_range is negative too. A
        // number that is no property's gives -2 and is reported as a wrong code; an unknown word
        // gives -1 and is reported as a wrong name. In both cases prop is not written.
        if (code == digits_out_of_range) return report(WETGAS_REASON_PROPERTY_CODE, code_input(WETGAS_INPUT_PROPERTY));
        if (code < 0) return report(WETGAS_REASON_PROPERTY_NAME, code_input(WETGAS_INPUT_PROPERTY));
        *prop = code;
        return report(WETGAS_REASON_NONE);
    } catch (...) {
        return wetgas::core::translate_current_exception();
    }
}

WETGAS_API int WETGAS_CALL wetgas_property_nearest(const char* text, int* prop) {
    wetgas::core::fp_guard guard;
    if (text == nullptr || prop == nullptr) return report(WETGAS_REASON_NULL_POINTER, code_input(WETGAS_INPUT_POINTER));
    try {
        int code = looked_up(text);
        // Both negative results lead here, so unlike wetgas_property_lookup this export does not
        // report a number outside the catalogue as a wrong code: it too is handed to
        // nearest_property. An exact match is kept and never replaced by a near one.
        if (code < 0) code = wetgas::core::nearest_property(text);
        // Still negative means that nearest_property found nothing to offer either; prop keeps the
        // caller's value.
        if (code < 0) return report(WETGAS_REASON_PROPERTY_NAME, code_input(WETGAS_INPUT_PROPERTY));
        *prop = code;
        return report(WETGAS_REASON_NONE);
    } catch (...) {
        return wetgas::core::translate_current_exception();
    }
}

// Answers 1 for a property whose value depends on the chosen datum and 0 for the others, from the
// same datum_moves that the conversions in datum.cpp consult, so the answer and the conversions
// agree.
WETGAS_API int WETGAS_CALL wetgas_property_datum(int prop, int* moves) {
    wetgas::core::fp_guard guard;
    if (!wetgas::core::is_property_code(prop)) return report(WETGAS_REASON_PROPERTY_CODE, code_input(WETGAS_INPUT_PROPERTY));
    if (moves == nullptr) return report(WETGAS_REASON_NULL_POINTER, code_input(WETGAS_INPUT_POINTER));
    *moves = wetgas::core::datum_moves(prop) ? 1 : 0;
    return report(WETGAS_REASON_NONE);
}

WETGAS_API int WETGAS_CALL wetgas_input_range(int prop, int units, double* lower,
                                              double* upper) {
    wetgas::core::fp_guard guard;
    if (!wetgas::core::is_property_code(prop)) return report(WETGAS_REASON_PROPERTY_CODE, code_input(WETGAS_INPUT_PROPERTY));
    if (lower == nullptr || upper == nullptr) return report(WETGAS_REASON_NULL_POINTER, code_input(WETGAS_INPUT_POINTER));
    // Both limits come from a single call with the same units, and are written only after every
    // check has passed, so the caller gets a matching pair or nothing.
    const wetgas::core::input_range r = wetgas::core::input_range_of(prop, units);
    *lower = r.lower;
    *upper = r.upper;
    return report(WETGAS_REASON_NONE);
}

WETGAS_API int WETGAS_CALL wetgas_process_output_count(int* count) {
    wetgas::core::fp_guard guard;
    return count_of(WETGAS_PROC_OUTPUTS, count);
}

WETGAS_API int WETGAS_CALL wetgas_process_output_name(int output, char* text, size_t size,
                                                      size_t* length) {
    wetgas::core::fp_guard guard;
    // This check is what makes output_at below permissible, as that function does none of its own.
    if (!is_output_code(output)) return report(WETGAS_REASON_OUTPUT_CODE, code_input(WETGAS_INPUT_OUTPUT));
    return copy_text(output_at(output).name, text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_process_output_description(int output, char* text,
                                                             size_t size, size_t* length) {
    wetgas::core::fp_guard guard;
    if (!is_output_code(output)) return report(WETGAS_REASON_OUTPUT_CODE, code_input(WETGAS_INPUT_OUTPUT));
    return copy_text(output_at(output).words, text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_process_output_unit(int output, int units, char* text,
                                                      size_t size, size_t* length) {
    wetgas::core::fp_guard guard;
    if (!is_output_code(output)) return report(WETGAS_REASON_OUTPUT_CODE, code_input(WETGAS_INPUT_OUTPUT));
    const wetgas::core::process_output_info& info = output_at(output);
    // Any non-zero units selects the IP text, not just 1; no value of units is refused here.
    return copy_text(units != 0 ? info.ip_unit : info.si_unit, text, size, length);
}

// None of the three changes the record it reports; they reset the
// floating-point environment like the others.
WETGAS_API int WETGAS_CALL wetgas_last_reason(int* reason_code) {
    wetgas::core::fp_guard guard;
    // Returned directly rather than through report: the caller is asking about an earlier failure,
    // and reporting this null pointer would put a new one in its place.
    if (reason_code == nullptr) return WETGAS_INVALID_ARGUMENT;
    *reason_code = static_cast<int>(wetgas::core::last_reason());
    return WETGAS_OK;
}

WETGAS_API int WETGAS_CALL wetgas_last_failure(int* reason_code, int* input, size_t* index,
                                               int* quantity, double* lower, double* upper) {
    wetgas::core::fp_guard guard;
    // All six pointers are required, even if the caller wants only one field, and they are tested
    // together before the first write so that no partial answer is left behind.
    if (reason_code == nullptr || input == nullptr || index == nullptr || quantity == nullptr ||
        lower == nullptr || upper == nullptr)
        return WETGAS_INVALID_ARGUMENT;
    // The reference is to the kept record itself, not a copy, so nothing between here and the last
    // read may report. Fields that the failing call did not set, such as the index after a refused
    // code, hold their initial values.
    const wetgas::core::failure_detail& d = wetgas::core::last_failure_detail();
    *reason_code = static_cast<int>(wetgas::core::last_reason());
    *input = d.input;
    *index = d.index;
    *quantity = d.quantity;
    *lower = d.lower;
    *upper = d.upper;
    return WETGAS_OK;
}

WETGAS_API int WETGAS_CALL wetgas_reason_text(int reason_code, char* text, size_t size,
                                              size_t* length) {
    wetgas::core::fp_guard guard;
    // As in is_output_code, the unsigned comparison also refuses negative codes. The refusal is
    // returned without a report, to leave the last failure in place.
    if (static_cast<unsigned>(reason_code) >= static_cast<unsigned>(wetgas::core::reason_count))
        return WETGAS_INVALID_ARGUMENT;
    // Uses copy_text_as_is where the catalogue exports use copy_text; whatever copies the sentence
    // must leave the last failure unchanged.
    return wetgas::core::copy_text_as_is(wetgas::core::reason_text(static_cast<reason>(reason_code)), text, size,
                                length);
}

}  // extern "C"
