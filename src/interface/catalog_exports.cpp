// The catalogue exports: counts, names, descriptions and units of the
// properties and the inputs of the pairs, read from the catalogue's rows;
// and the reason of the calling thread's last failure, with its sentence.
// Nothing here allocates or throws; like every export, each resets the
// floating-point environment on entry and on the way out, so that every
// call leaves the calling thread in the same state.
#include "interface/catalog.hpp"
#include "interface/frame.hpp"
#include "wetgas.h"

using hyx::copy_text;
using hyx::reason;
using hyx::report;

namespace {

int count_of(int n, int* count) {
    if (count == nullptr) return report(reason::null_pointer);
    *count = n;
    return report(reason::none);
}

}  // namespace

extern "C" {

WETGAS_API int WETGAS_CALL wetgas_property_count(int* count) {
    hyx::fp_guard guard;
    return count_of(hyx::property_count, count);
}

WETGAS_API int WETGAS_CALL wetgas_pair_count(int* count) {
    hyx::fp_guard guard;
    return count_of(hyx::pair_count, count);
}

WETGAS_API int WETGAS_CALL wetgas_property_name(int prop, char* text, size_t size,
                                                size_t* length) {
    hyx::fp_guard guard;
    if (!hyx::is_property_code(prop)) return report(reason::property_code);
    return copy_text(hyx::property_name(prop), text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_property_description(int prop, char* text, size_t size,
                                                       size_t* length) {
    hyx::fp_guard guard;
    if (!hyx::is_property_code(prop)) return report(reason::property_code);
    return copy_text(hyx::property_at(prop).description, text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_property_unit(int prop, int units, char* text, size_t size,
                                                size_t* length) {
    hyx::fp_guard guard;
    if (!hyx::is_property_code(prop)) return report(reason::property_code);
    return copy_text(hyx::property_unit(prop, units), text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_pair_inputs(int pair, int* a, int* b) {
    hyx::fp_guard guard;
    if (!hyx::is_pair_code(pair)) return report(reason::pair_code);
    if (a == nullptr || b == nullptr) return report(reason::null_pointer);
    const hyx::pair_row& row = hyx::pair_at(pair);
    *a = row.a;
    *b = row.b;
    return report(reason::none);
}

// Neither of the two changes the reason it reports; they reset the
// floating-point environment like the others.
WETGAS_API int WETGAS_CALL wetgas_last_reason(int* reason_code) {
    hyx::fp_guard guard;
    if (reason_code == nullptr) return WETGAS_INVALID_ARGUMENT;
    *reason_code = static_cast<int>(hyx::last_reason());
    return WETGAS_OK;
}

WETGAS_API int WETGAS_CALL wetgas_reason_text(int reason_code, char* text, size_t size,
                                              size_t* length) {
    hyx::fp_guard guard;
    if (static_cast<unsigned>(reason_code) >= static_cast<unsigned>(hyx::reason_count))
        return WETGAS_INVALID_ARGUMENT;
    return hyx::copy_text_as_is(hyx::reason_text(static_cast<reason>(reason_code)), text, size,
                                length);
}

}  // extern "C"
