// The floating-point environment the library's arithmetic is written for,
// and the one write that restores it. Everything that depends on the
// processor's floating-point unit is here.
//
// x86-64: the SSE control and status register MXCSR at 0x1F80: all six
// exceptions masked, round to nearest, flush-to-zero and denormals-are-zero
// off, sticky flags cleared. The doubles are computed in SSE2 registers, so
// this one register decides every result; the x87 control word is not used
// and not touched.
//
// Any other processor (64-bit ARM, WebAssembly, ...): the C library's
// default environment, FE_DFL_ENV, which is round to nearest with
// exceptions untrapped and flags cleared, and no flush-to-zero.
//
// The environment belongs to the calling thread.
#pragma once

#if defined(__x86_64__) || defined(_M_X64)
#define WETGAS_FP_MXCSR 1
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

namespace wetgas::core::platform {

#if defined(WETGAS_FP_MXCSR)

constexpr unsigned int default_mxcsr = 0x1F80;

inline void reset_fp_environment() noexcept { _mm_setcsr(default_mxcsr); }

#else

inline void reset_fp_environment() noexcept { std::fesetenv(FE_DFL_ENV); }

#endif

}  // namespace wetgas::core::platform
