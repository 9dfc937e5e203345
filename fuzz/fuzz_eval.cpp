// wetgas_eval with arbitrary pair codes, inputs, pressures, property codes,
// unit flags and incoming MXCSR values. For each state every property is
// read, so every accessor sees every state the fuzzer reaches.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.hpp"
#include "wetgas.h"

namespace {
fuzz::slowest_call slowest("fuzz_eval");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    const int pair = in.code(WETGAS_PAIR_COUNT);
    const double a = in.real();
    const double b = in.real();
    const double p = in.real();
    const int extra_prop = in.code(WETGAS_PROPERTY_COUNT);
    const int units = in.units();
    const unsigned int csr = in.hostile_mxcsr();

    for (int k = 0; k <= WETGAS_PROPERTY_COUNT; ++k) {
        const int prop = k < WETGAS_PROPERTY_COUNT ? k : extra_prop;
        const auto call = [&] {
            return fuzz::format_call("wetgas_eval(%d, %.17g, %.17g, %.17g, %d, %d, &out) with MXCSR 0x%X",
                                     pair, a, b, p, prop, units, csr);
        };
        double out = fuzz::untouched();
        const auto start = fuzz::slowest_call::clock::now();
        _mm_setcsr(csr);
        const int rc = wetgas_eval(pair, a, b, p, prop, units, &out);
        fuzz::check_call(rc, out, call);
        slowest.record(start, call);

        // The answer does not depend on the caller's floating-point
        // environment (nor on whether the state came from the cache).
        double again = fuzz::untouched();
        const int rc2 = wetgas_eval(pair, a, b, p, prop, units, &again);
        fuzz::check_call(rc2, again, call);
        if (rc2 != rc) fuzz::fail("result differs with the default MXCSR", call());
        if (!fuzz::same_bits(out, again)) fuzz::fail("answer differs with the default MXCSR", call());
    }

    const auto null_call = [&] {
        return fuzz::format_call("wetgas_eval(%d, %.17g, %.17g, %.17g, %d, %d, NULL)", pair, a, b, p,
                                 extra_prop, units);
    };
    _mm_setcsr(csr);
    const int rc = wetgas_eval(pair, a, b, p, extra_prop, units, nullptr);
    fuzz::check_call(rc, fuzz::untouched(), null_call);
    if (rc != 1) fuzz::fail("null output pointer not reported as 1", null_call());
    return 0;
}
