// wetgas_eval with arbitrary pair codes, inputs, pressures, property codes,
// unit flags and incoming MXCSR values. For each state every property is
// read, so every accessor sees every state the fuzzer reaches: once with the
// state fixed afresh under the hostile environment, once with it fixed
// afresh in the default one, and once more from the state cache; the three
// must agree bit for bit.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.hpp"
#include "interface/state_cache.hpp"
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

    constexpr int reads = WETGAS_PROPERTY_COUNT + 1;  // every property and one more code
    const auto prop_of = [&](int k) { return k < WETGAS_PROPERTY_COUNT ? k : extra_prop; };
    int rc[reads];
    double out[reads];
    // The state is fixed by the first call of each pass; the cache is
    // emptied first, so that the hostile pass fixes it under that
    // environment and the default pass fixes it again.
    wetgas::core::thread_state_cache().reset();
    for (int k = 0; k < reads; ++k) {
        const int prop = prop_of(k);
        const auto call = [&] {
            return fuzz::format_call("wetgas_eval(%d, %.17g, %.17g, %.17g, %d, %d, &out) with MXCSR 0x%X",
                                     pair, a, b, p, prop, units, csr);
        };
        out[k] = fuzz::untouched();
        const auto start = fuzz::slowest_call::clock::now();
        _mm_setcsr(csr);
        rc[k] = wetgas_eval(pair, a, b, p, prop, units, &out[k]);
        fuzz::check_call(rc[k], out[k], call);
        slowest.record(start, call);
    }
    for (const bool fresh : {true, false}) {
        if (fresh) wetgas::core::thread_state_cache().reset();
        for (int k = 0; k < reads; ++k) {
            const int prop = prop_of(k);
            const auto call = [&] {
                return fuzz::format_call("wetgas_eval(%d, %.17g, %.17g, %.17g, %d, %d, &out), MXCSR 0x%X against 0x1F80%s",
                                         pair, a, b, p, prop, units, csr, fresh ? "" : " and the cached state");
            };
            // The answer depends neither on the caller's floating-point
            // environment nor on whether the state came from the cache.
            double again = fuzz::untouched();
            const int rc2 = wetgas_eval(pair, a, b, p, prop, units, &again);
            fuzz::check_call(rc2, again, call);
            if (rc2 != rc[k]) fuzz::fail("result differs", call());
            if (!fuzz::same_bits(out[k], again)) fuzz::fail("answer differs", call());
        }
    }

    const auto null_call = [&] {
        return fuzz::format_call("wetgas_eval(%d, %.17g, %.17g, %.17g, %d, %d, NULL)", pair, a, b, p,
                                 extra_prop, units);
    };
    _mm_setcsr(csr);
    const int rc_null = wetgas_eval(pair, a, b, p, extra_prop, units, nullptr);
    fuzz::check_call(rc_null, fuzz::untouched(), null_call);
    if (rc_null != 1) fuzz::fail("null output pointer not reported as 1", null_call());
    return 0;
}
