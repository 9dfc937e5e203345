// The body of the two altitude harnesses (wetgas_pz, wetgas_tz): arbitrary
// altitudes, unit flags and incoming MXCSR.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz_input.hpp"
#include "wetgas.h"

namespace fuzz {

using altitude_export = int (*)(double, int, double*);

// Calls fn twice on one decoded input, with a real output pointer and then with null, aborting on
// a broken rule; slowest belongs to the caller and times only the first call.
inline int fuzz_altitude(const std::uint8_t* data, std::size_t size, altitude_export fn,
                         const char* name, slowest_call& slowest) {
    input in(data, size);
    const double z = in.real();
    const int units = in.units();
    const unsigned int csr = in.hostile_mxcsr();
    const auto call = [&] {
        return format_call("%s(%.17g, %d, &out) with MXCSR 0x%X", name, z, units, csr);
    };

    double out = untouched();
    const auto start = slowest_call::clock::now();
    _mm_setcsr(csr);
    const int rc = fn(z, units, &out);
    check_call(rc, out, call);
    slowest.record(start, call);
    // check_call also lets 1 and 2 through, so this narrows the result.
    if (rc != 0 && rc != 4) fail("an altitude is either answered or out of range", call());

    // The first call left MXCSR at 0x1F80, or check_call would have aborted.
    _mm_setcsr(csr);
    const int rc_null = fn(z, units, nullptr);
    check_call(rc_null, untouched(), call);
    if (rc_null != 1) fail("null output pointer not reported as 1", call());
    return 0;
}

}  // namespace fuzz
