// wetgas_const with arbitrary selectors, unit flags and incoming MXCSR.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.hpp"
#include "wetgas.h"

// Calls wetgas_const on one decoded selector, once with an output and once with null, each time
// from the same incoming MXCSR.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    const int which = in.code(WETGAS_CONST_COUNT);
    const int units = in.units();
    const unsigned int csr = in.hostile_mxcsr();
    const auto call = [&] {
        return fuzz::format_call("wetgas_const(%d, %d, &out) with MXCSR 0x%X", which, units, csr);
    };

    double out = fuzz::untouched();
    _mm_setcsr(csr);
    const int rc = wetgas_const(which, units, &out);
    fuzz::check_call(rc, out, call);
    // code() mostly yields -2 to WETGAS_CONST_COUNT + 1, so both sides of this equivalence are
    // exercised.
    if ((rc == 0) != (which >= 0 && which < WETGAS_CONST_COUNT)) fuzz::fail("selector accepted or refused wrongly", call());

    _mm_setcsr(csr);
    const int rc_null = wetgas_const(which, units, nullptr);
    fuzz::check_call(rc_null, fuzz::untouched(), call);
    // Result 1 is required even when the selector is bad too.
    if (rc_null != 1) fuzz::fail("null output pointer not reported as 1", call());
    return 0;
}
