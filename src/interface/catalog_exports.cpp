// The catalogue exports: counts, names, descriptions and units of the
// properties and the inputs of the pairs, read from the catalogue's rows.
// Nothing here allocates or throws; like every export, each resets the
// floating-point environment on entry and on the way out, so that every
// call leaves the calling thread in the same state.
#include <cstring>

#include "interface/catalog.hpp"
#include "interface/frame.hpp"
#include "wetgas.h"

namespace {

// Copies text and its NUL into the caller's buffer when they fit; the
// length is reported either way (see wetgas.h).
int copy_text(const char* source, char* text, std::size_t size, std::size_t* length) {
    if (text == nullptr && size != 0) return WETGAS_INVALID_ARGUMENT;
    const std::size_t n = std::strlen(source);
    if (length != nullptr) *length = n;
    if (n >= size) return WETGAS_INVALID_ARGUMENT;
    std::memcpy(text, source, n + 1);
    return WETGAS_OK;
}

int count_of(int n, int* count) {
    if (count == nullptr) return WETGAS_INVALID_ARGUMENT;
    *count = n;
    return WETGAS_OK;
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
    if (!hyx::is_property_code(prop)) return WETGAS_INVALID_ARGUMENT;
    return copy_text(hyx::property_name(prop), text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_property_description(int prop, char* text, size_t size,
                                                       size_t* length) {
    hyx::fp_guard guard;
    if (!hyx::is_property_code(prop)) return WETGAS_INVALID_ARGUMENT;
    return copy_text(hyx::property_at(prop).description, text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_property_unit(int prop, int units, char* text, size_t size,
                                                size_t* length) {
    hyx::fp_guard guard;
    if (!hyx::is_property_code(prop)) return WETGAS_INVALID_ARGUMENT;
    return copy_text(hyx::property_unit(prop, units), text, size, length);
}

WETGAS_API int WETGAS_CALL wetgas_pair_inputs(int pair, int* a, int* b) {
    hyx::fp_guard guard;
    if (!hyx::is_pair_code(pair) || a == nullptr || b == nullptr) return WETGAS_INVALID_ARGUMENT;
    const hyx::pair_row& row = hyx::pair_at(pair);
    *a = row.a;
    *b = row.b;
    return WETGAS_OK;
}

}  // extern "C"
