// A caller's floating-point environment as the tests set and read it around
// a call of the library. On x86-64 it is the MXCSR register itself; on other
// processors the part of the environment that <cfenv> reaches (the rounding
// mode and the sticky flags), so the same tests run there.
#pragma once

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

namespace caller_fp {

#if defined(__x86_64__) || defined(_M_X64)

// Round toward zero with flush-to-zero and denormals-are-zero, exceptions
// masked: a setting that would change results if it reached the library.
constexpr unsigned int hostile = 0x1F80u | 0x6000u | 0x8000u | 0x0040u;

// Enters the environment given as an MXCSR value.
inline void enter(unsigned int mxcsr) { _mm_setcsr(mxcsr); }

// Whether the environment now is the library's default; read first thing
// after the call, before any arithmetic of the test sets a flag.
inline bool is_default() { return _mm_getcsr() == 0x1F80u; }

inline void leave() { _mm_setcsr(0x1F80u); }

#else

constexpr unsigned int hostile = 0;

// The portable part of any hostile setting: round toward zero, and the
// inexact and underflow flags raised. The MXCSR value is for x86-64 only.
inline void enter(unsigned int /*mxcsr*/) {
    std::fesetround(FE_TOWARDZERO);
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
}

inline bool is_default() {
    return std::fegetround() == FE_TONEAREST && std::fetestexcept(FE_ALL_EXCEPT) == 0;
}

inline void leave() { std::fesetenv(FE_DFL_ENV); }

#endif

}  // namespace caller_fp
