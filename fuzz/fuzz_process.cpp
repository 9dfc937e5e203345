// The process exports (wetgas_process, wetgas_coil, wetgas_mix and
// wetgas_recovery) with arbitrary codes, states, flows, parameters, unit
// flags and incoming MXCSR values. After each call: a documented result code
// and its reason, the default environment, both output arrays untouched on
// a failure and, on success, every output finite but those that may not
// apply (NaN) and no leaving air supersaturated (fog is refused); and the
// same call in the default environment gives the same
// code and bits (the processes fix their states afresh on every call).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fuzz_input.hpp"
#include "wetgas.h"

namespace {

fuzz::slowest_call slowest("fuzz_process");

constexpr int n_out = WETGAS_PROC_OUTPUTS;

// The outputs that may be NaN on success: the sensible heat ratio where the
// enthalpy stays or the process has none, the enthalpy of water where none
// moves, the apparatus dew point and bypass factor but on a coil; the fog
// outputs of a call without the fog option, and the enthalpy of the drops
// where none form.
bool may_be_nan(int k, bool fog, const double* values) {
    if (k == WETGAS_PROC_FOG || k == WETGAS_PROC_FOG_FLOW) return !fog;
    if (k == WETGAS_PROC_FOG_H) return !fog || values[WETGAS_PROC_FOG] == 0;
    return k == WETGAS_PROC_SHR || k == WETGAS_PROC_WATER_H || k == WETGAS_PROC_ADP ||
           k == WETGAS_PROC_BYPASS;
}

// How a call was made: the calls without options write the outputs before
// the fog outputs, those with options every output.
struct call_kind {
    bool with_options = false;
    int options = WETGAS_OPTION_NONE;
    int written() const { return with_options ? n_out : WETGAS_PROC_FOG; }
    bool fog() const { return with_options && options == WETGAS_OPTION_FOG; }
};

struct outcome {
    int rc = -1;
    double out[n_out];
    double exhaust[n_out];
    outcome() {
        for (int k = 0; k < n_out; ++k) out[k] = exhaust[k] = fuzz::untouched();
    }
};

// A leaving relative humidity this far above 1 is still saturation: the
// wet bulb that ends an adiabatic saturation is found to its search's
// tolerance.
constexpr double saturation_slack = 1e-7;

[[noreturn]] void fail(const char* what, const std::string& call, const outcome& r) {
    std::fprintf(stderr, "result %d; outputs:", r.rc);
    for (int k = 0; k < n_out; ++k) std::fprintf(stderr, " %.17g", r.out[k]);
    std::fprintf(stderr, "\nsecond array:");
    for (int k = 0; k < n_out; ++k) std::fprintf(stderr, " %.17g", r.exhaust[k]);
    std::fprintf(stderr, "\n");
    fuzz::fail(what, call);
}

void check(const outcome& r, bool two_sides, const call_kind& kind, const std::string& call) {
    const unsigned int csr = _mm_getcsr();
    if (csr != 0x1F80u) fail("MXCSR after the call is not 0x1F80", call, r);
    if (r.rc != 0 && r.rc != 1 && r.rc != 2 && r.rc != 4) fail("result code outside 0, 1, 2, 4", call, r);
    if (const char* what = fuzz::broken_reason(r.rc)) fail(what, call, r);
    // Unknown option bits are refused as an argument, before anything is
    // computed (another argument's refusal may come first).
    if (kind.with_options && kind.options != WETGAS_OPTION_NONE &&
        kind.options != WETGAS_OPTION_FOG && r.rc != 1)
        fail("unknown option bits not refused as an argument", call, r);
    for (int side = 0; side < 2; ++side) {
        const double* values = side == 0 ? r.out : r.exhaust;
        for (int k = 0; k < n_out; ++k) {
            const double v = values[k];
            if (r.rc != 0 || (side == 1 && !two_sides) || k >= kind.written()) {
                if (!fuzz::same_bits(v, fuzz::untouched()))
                    fail(r.rc != 0 ? "output written on failure"
                     : k >= kind.written() ? "an output written beyond those of the call"
                                           : "a second array written",
                     call, r);
            } else if (!std::isfinite(v) && !(may_be_nan(k, kind.fog(), values) && std::isnan(v))) {
                fail("an output of a successful call is infinite, or NaN where it applies", call,
                     r);
            } else if (k == WETGAS_PROC_RH && !(v <= 1 + saturation_slack)) {
                fail("leaving air supersaturated on success", call, r);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    // 0 to 3: the calls without options; 4 to 7: the same with options, of
    // which the next byte picks none, fog or an unknown bit.
    const int which = in.byte() % 8;
    call_kind kind;
    if (which >= 4) {
        kind.with_options = true;
        const int pick = in.byte() % 3;
        kind.options = pick == 0 ? WETGAS_OPTION_NONE : pick == 1 ? WETGAS_OPTION_FOG : 1 << 5;
    }
    const int options = kind.options;
    const int datum = WETGAS_DATUM_LIBRARY;
    const int units = in.units();
    const unsigned int csr = in.hostile_mxcsr();
    const int flow_kind = in.code(2);
    const double p = in.real();

    std::function<int(double*, double*)> run;
    std::string text;
    bool two_sides = false;
    // Kept alive for the calls: the mix reads them.
    std::vector<int> pairs;
    std::vector<double> a, b, flows;
    switch (which % 4) {
        case 0: {
            const int process = in.code(WETGAS_PROCESS_FAN + 1);
            const int pair = in.code(WETGAS_PAIR_COUNT);
            const double x1 = in.real(), x2 = in.real(), flow = in.real();
            const double x = in.real(), y = in.real();
            run = [=](double* o, double*) {
                return kind.with_options
                           ? wetgas_process_opt(process, pair, x1, x2, p, flow, flow_kind, x, y,
                                                units, datum, options, o)
                           : wetgas_process(process, pair, x1, x2, p, flow, flow_kind, x, y,
                                            units, o);
            };
            text = fuzz::format_call("wetgas_process(%d, %d, %.17g, %.17g, %.17g, %.17g, %d, %.17g, %.17g, %d)",
                                     process, pair, x1, x2, p, flow, flow_kind, x, y, units);
            break;
        }
        case 1: {
            const int pair = in.code(WETGAS_PAIR_COUNT);
            const double x1 = in.real(), x2 = in.real();
            const int pair_out = in.code(WETGAS_PAIR_COUNT);
            const double y1 = in.real(), y2 = in.real(), flow = in.real();
            run = [=](double* o, double*) {
                return kind.with_options
                           ? wetgas_coil_opt(pair, x1, x2, pair_out, y1, y2, p, flow, flow_kind,
                                             units, datum, options, o)
                           : wetgas_coil(pair, x1, x2, pair_out, y1, y2, p, flow, flow_kind, units,
                                         o);
            };
            text = fuzz::format_call("wetgas_coil(%d, %.17g, %.17g, %d, %.17g, %.17g, %.17g, %.17g, %d, %d)",
                                     pair, x1, x2, pair_out, y1, y2, p, flow, flow_kind, units);
            break;
        }
        case 2: {
            const std::size_t n = in.byte() % 5;
            for (std::size_t i = 0; i < n; ++i) {
                pairs.push_back(in.code(WETGAS_PAIR_COUNT));
                a.push_back(in.real());
                b.push_back(in.real());
                flows.push_back(in.real());
            }
            run = [&, n](double* o, double*) {
                return kind.with_options
                           ? wetgas_mix_opt(n, pairs.data(), a.data(), b.data(), flows.data(),
                                            flow_kind, p, units, datum, options, o)
                           : wetgas_mix(n, pairs.data(), a.data(), b.data(), flows.data(),
                                        flow_kind, p, units, o);
            };
            text = fuzz::format_call("wetgas_mix(%zu streams, %d, %.17g, %d)", n, flow_kind, p, units);
            for (std::size_t i = 0; i < n; ++i)
                text += fuzz::format_call("; stream %zu: %d, %.17g, %.17g, %.17g", i, pairs[i], a[i],
                                          b[i], flows[i]);
            break;
        }
        default: {
            const int pair = in.code(WETGAS_PAIR_COUNT);
            const double x1 = in.real(), x2 = in.real(), flow = in.real();
            const int pair_e = in.code(WETGAS_PAIR_COUNT);
            const double y1 = in.real(), y2 = in.real(), flow_e = in.real();
            const double sensible = in.real(), latent = in.real();
            run = [=](double* o, double* e) {
                return kind.with_options
                           ? wetgas_recovery_opt(pair, x1, x2, flow, pair_e, y1, y2, flow_e,
                                                 flow_kind, p, sensible, latent, units, datum,
                                                 options, o, e)
                           : wetgas_recovery(pair, x1, x2, flow, pair_e, y1, y2, flow_e, flow_kind,
                                             p, sensible, latent, units, o, e);
            };
            text = fuzz::format_call("wetgas_recovery(%d, %.17g, %.17g, %.17g, %d, %.17g, %.17g, %.17g, %d, %.17g, %.17g, %.17g, %d)",
                                     pair, x1, x2, flow, pair_e, y1, y2, flow_e, flow_kind, p,
                                     sensible, latent, units);
            two_sides = true;
            break;
        }
    }

    outcome hostile;
    const auto start = fuzz::slowest_call::clock::now();
    _mm_setcsr(csr);
    hostile.rc = run(hostile.out, hostile.exhaust);
    if (kind.with_options) text += fuzz::format_call(" through the call with options %d", options);
    const std::string call = text + fuzz::format_call(" with MXCSR 0x%X", csr);
    check(hostile, two_sides, kind, call);
    slowest.record(start, [&]() -> const std::string& { return call; });

    outcome plain;
    plain.rc = run(plain.out, plain.exhaust);
    check(plain, two_sides, kind, text);
    if (plain.rc != hostile.rc) fail("result differs with the default MXCSR", call, plain);
    for (int k = 0; k < n_out; ++k) {
        if (!fuzz::same_bits(plain.out[k], hostile.out[k]) ||
            !fuzz::same_bits(plain.exhaust[k], hostile.exhaust[k]))
            fail("outputs differ with the default MXCSR", call, plain);
    }

    // No output array: refused before anything else.
    _mm_setcsr(csr);
    const int rc_null = run(nullptr, two_sides ? plain.exhaust : nullptr);
    int reason = -1;
    if (_mm_getcsr() != 0x1F80u) fuzz::fail("MXCSR after a call without output is not 0x1F80", call);
    wetgas_last_reason(&reason);
    if (rc_null != 1 || reason != WETGAS_REASON_NULL_POINTER)
        fuzz::fail("a null output array not refused as a null pointer", call);
    return 0;
}
