// The frame every exported function shares: the floating-point environment
// reset and the translation of exceptions into result codes.
#pragma once

#include <cstddef>
#include <cstring>

#include "interface/failures.hpp"
#include "platform/fp_environment.hpp"
#include "wetgas.h"

namespace wetgas::core {

// Writes the default floating-point environment of the calling thread
// (MXCSR 0x1F80 on x86-64; see platform/fp_environment.hpp) on entry and
// again on every way out, including an exception unwinding through the
// frame.
struct fp_guard {
    fp_guard() { platform::reset_fp_environment(); }
    ~fp_guard() { platform::reset_fp_environment(); }
    fp_guard(const fp_guard&) = delete;
    fp_guard& operator=(const fp_guard&) = delete;
};

// Result code of the exception being handled, its reason recorded as the
// calling thread's last; call only inside a catch block. The reasons and
// their codes are those of interface/failures.hpp.
inline int translate_current_exception() noexcept { return report(current_reason()); }

// Copies source and its NUL into the caller's buffer of `size` bytes when
// they fit, and reports the length in bytes either way (see wetgas.h);
// WETGAS_INVALID_ARGUMENT when they do not fit or text is null with a
// non-zero size. The first form does not touch the calling thread's reason
// (for the reason text itself); the second records it.
inline int copy_text_as_is(const char* source, char* text, std::size_t size,
                           std::size_t* length) noexcept {
    if (text == nullptr && size != 0) return WETGAS_INVALID_ARGUMENT;
    const std::size_t n = std::strlen(source);
    if (length != nullptr) *length = n;
    if (n >= size) return WETGAS_INVALID_ARGUMENT;
    std::memcpy(text, source, n + 1);
    return WETGAS_OK;
}

inline int copy_text(const char* source, char* text, std::size_t size,
                     std::size_t* length) noexcept {
    failure_detail d;
    if (text == nullptr && size != 0) {
        d.input = WETGAS_INPUT_POINTER;
        return report(WETGAS_REASON_NULL_POINTER, d);
    }
    const int result = copy_text_as_is(source, text, size, length);
    if (result == WETGAS_OK) return report(WETGAS_REASON_NONE);
    d.input = WETGAS_INPUT_TEXT;
    return report(WETGAS_REASON_TEXT_SIZE, d);
}

}  // namespace wetgas::core
