// wetgas_eval_batch with a few states and properties: every element must be
// what wetgas_eval gives for it, elements that fail are left untouched, and
// the call as a whole is refused (1, nothing written) only for a bad pair
// code or a null array.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.hpp"
#include "wetgas.h"

// Runs one small batch under the incoming MXCSR, then replays its elements one at a time through
// wetgas_eval and compares code, value and reason. The batch's own MXCSR and reason are read
// before the replay, because the later calls leave their own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    const int pair = in.code(WETGAS_PAIR_COUNT);
    // Zero states or zero properties are possible, and such an empty batch must still return 0
    // when the pair code is valid.
    const std::size_t n = in.byte() % 7;
    const std::size_t m = in.byte() % 6;
    const int units = in.units();
    // Ranges from -1 to 3, so a negative and a zero thread count are passed as well.
    const int threads = static_cast<int>(in.byte() % 5) - 1;
    std::vector<double> a(n), b(n), p(n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = in.real();
        b[i] = in.real();
        p[i] = in.real();
    }
    std::vector<int> props(m);
    for (std::size_t j = 0; j < m; ++j) props[j] = in.code(WETGAS_PROPERTY_COUNT);
    const unsigned int csr = in.hostile_mxcsr();

    const auto call = [&] {
        return fuzz::format_call("wetgas_eval_batch(%d, %zu, ..., %zu, ..., %d, %d, ...) with MXCSR 0x%X",
                                 pair, n, m, units, threads, csr);
    };
    std::vector<double> out(n * m, fuzz::untouched());
    // -7 lies outside the result codes 0 to 4, so an element still holding it was not written.
    std::vector<int> codes(n * m, -7);
    _mm_setcsr(csr);
    const int rc = wetgas_eval_batch(pair, n, a.data(), b.data(), p.data(), m, props.data(), units,
                                     threads, out.data(), codes.data());
    if (_mm_getcsr() != 0x1F80u) fuzz::fail("MXCSR after the batch call is not 0x1F80", call());
    // The reason the batch leaves: that of its first failed element, in the
    // order of out, which wetgas_eval of that element gives again.
    int batch_reason = -1;
    wetgas_last_reason(&batch_reason);
    bool first_failure_seen = false;
    // The cast turns a negative code into a huge one, -1 into 4294967295, so a single comparison
    // catches both ends.
    const bool bad_pair = static_cast<std::uint32_t>(pair) >= WETGAS_PAIR_COUNT;
    if (rc != (bad_pair ? 1 : 0)) fuzz::fail("batch refused or accepted wrongly", call());
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            // Properties vary fastest: with m = 5, state 2 and property 3 land at 2 * 5 + 3 = 13.
            const std::size_t k = i * m + j;
            if (bad_pair) {
                if (codes[k] != -7 || !fuzz::same_bits(out[k], fuzz::untouched()))
                    fuzz::fail("refused batch wrote an element", call());
                continue;
            }
            const auto element = [&] {
                return call() + fuzz::format_call(": element %zu (%.17g, %.17g, %.17g, prop %d)", k,
                                                  a[i], b[i], p[i], props[j]);
            };
            // broken() reads MXCSR as it is now, not as the batch left it, so a complaint about it
            // is ignored here.
            const char* what = fuzz::broken(codes[k], out[k]);
            if (what != nullptr && std::string(what).find("MXCSR") == std::string::npos)
                fuzz::fail(what, element());
            double one = fuzz::untouched();
            const int rc_one = wetgas_eval(pair, a[i], b[i], p[i], props[j], units, &one);
            if (rc_one != codes[k]) fuzz::fail("element code differs from wetgas_eval", element());
            if (!fuzz::same_answer(one, out[k])) fuzz::fail("element differs from wetgas_eval", element());
            // Only the first failure in order of k is compared, and its reason is read before the
            // next wetgas_eval replaces it.
            if (rc_one != 0 && !first_failure_seen) {
                first_failure_seen = true;
                int reason = -1;
                wetgas_last_reason(&reason);
                if (reason != batch_reason)
                    fuzz::fail("batch reason is not that of its first failed element", element());
            }
        }
    }
    if (bad_pair && batch_reason != WETGAS_REASON_PAIR_CODE)
        fuzz::fail("refused batch left another reason than its pair code", call());
    // This covers the empty batch too, where the loops never run.
    if (!bad_pair && !first_failure_seen && batch_reason != WETGAS_REASON_NONE)
        fuzz::fail("batch without a failed element left a reason", call());
    return 0;
}
