// wetgas_eval_str with arbitrary byte strings as property names. The call
// must behave as wetgas_eval with the code the name stands for, called in
// the default environment.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.hpp"
#include "interface/names.hpp"
#include "interface/state_cache.hpp"
#include "wetgas.h"

namespace {
fuzz::slowest_call slowest("fuzz_eval_str");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    const int pair = in.code(WETGAS_PAIR_COUNT);
    const double a = in.real();
    const double b = in.real();
    const double p = in.real();
    const int units = in.units();
    const unsigned int csr = in.hostile_mxcsr();
    const std::string name = in.rest_as_text();
    const auto call = [&] {
        return fuzz::format_call("wetgas_eval_str(%d, %.17g, %.17g, %.17g, <%zu bytes>, %d) with MXCSR 0x%X",
                                 pair, a, b, p, name.size(), units, csr);
    };

    double out = fuzz::untouched();
    const auto start = fuzz::slowest_call::clock::now();
    _mm_setcsr(csr);
    const int rc = wetgas_eval_str(pair, a, b, p, name.c_str(), units, &out);
    fuzz::check_call(rc, out, call);
    slowest.record(start, call);

    // The same property by its code, the state fixed again in the default
    // environment rather than taken from the cache the hostile call filled.
    const int code = wetgas::core::property_code_of(wetgas::core::trim_name(name.c_str()));
    wetgas::core::thread_state_cache().reset();
    double by_code = fuzz::untouched();
    const int rc_code = wetgas_eval(pair, a, b, p, code, units, &by_code);
    if (rc_code != rc) fuzz::fail("result differs from wetgas_eval with the name's code", call());
    if (!fuzz::same_answer(out, by_code)) fuzz::fail("answer differs from wetgas_eval", call());

    _mm_setcsr(csr);
    const int rc_null = wetgas_eval_str(pair, a, b, p, name.c_str(), units, nullptr);
    fuzz::check_call(rc_null, fuzz::untouched(), call);
    if (rc_null != 1) fuzz::fail("null output pointer not reported as 1", call());

    double kept = fuzz::untouched();
    _mm_setcsr(csr);
    const int rc_no_name = wetgas_eval_str(pair, a, b, p, nullptr, units, &kept);
    fuzz::check_call(rc_no_name, kept, call);
    if (rc_no_name != 1) fuzz::fail("null name not reported as 1", call());
    return 0;
}
