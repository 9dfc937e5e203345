// wetgas_tz with arbitrary altitudes, unit flags and incoming MXCSR.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.hpp"
#include "wetgas.h"

namespace {
// Lives for the whole process, so the maximum covers every input run.
fuzz::slowest_call slowest("fuzz_tz");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    const double z = in.real();
    const int units = in.units();
    const unsigned int csr = in.hostile_mxcsr();
    const auto call = [&] {
        return fuzz::format_call("wetgas_tz(%.17g, %d, &out) with MXCSR 0x%X", z, units, csr);
    };

    // A known starting value, since the header promises that a failed call leaves *out as it was.
    double out = fuzz::untouched();
    const auto start = fuzz::slowest_call::clock::now();
    _mm_setcsr(csr);
    const int rc = wetgas_tz(z, units, &out);
    fuzz::check_call(rc, out, call);
    slowest.record(start, call);
    // Code 2, for instance, fails here: no altitude may end in an internal failure.
    if (rc != 0 && rc != 4) fuzz::fail("an altitude is either answered or out of range", call());

    // Loaded again so the null call starts from the same MXCSR, whatever ran in between.
    _mm_setcsr(csr);
    const int rc_null = wetgas_tz(z, units, nullptr);
    fuzz::check_call(rc_null, fuzz::untouched(), call);
    // Null takes precedence over range: even 20000 m must give 1 here, not 4.
    if (rc_null != 1) fuzz::fail("null output pointer not reported as 1", call());
    return 0;
}
