// The batch export: m properties of each of n states of one input pair.
//
// Every element gets exactly the code and the value that wetgas_eval would
// give it: the same evaluation path (interface/evaluate.hpp) and the same
// table of reasons. What differs is
// the work done: a state is fixed once for all m properties, on a record
// local to the row instead of the calling thread's cache, and rows may be
// spread over several threads. Rows are split into contiguous chunks, one
// per thread; a thread writes only the outputs and codes of its own rows and
// reads nothing another thread writes, so no lock is needed.
//
// The reason the call leaves for the calling thread is that of the first
// element, in the order of out, whose code is not 0: each chunk keeps the
// first failure among its rows and the calling thread takes the earliest.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <thread>
#include <vector>

#include "interface/catalog.hpp"
#include "interface/datum.hpp"
#include "interface/input_ranges.hpp"
#include "interface/evaluate.hpp"
#include "interface/frame.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace wetgas::core {
namespace {

// Below this many rows per thread, starting one more thread costs more than
// it saves (a thread start is tens of microseconds, a direct state a few).
constexpr std::size_t min_rows_per_thread = 64;

struct batch_job {
    int pair;
    const double* a;
    const double* b;
    const double* p;
    std::size_t m;
    const int* props;
    int units;
    datum_shift shift;  // of the datum enthalpies and entropies are in
    double* out;
    int* codes;
};

// The reason of the first failed element of a run of rows, taken in the
// order of out (none while every element has succeeded).
struct first_failure {
    reason why = WETGAS_REASON_NONE;
    std::size_t element = 0;  // i*m + j
    bool of_state = false;    // the state could not be fixed (else: a property)

    void note(reason r, std::size_t at, bool state) {
        if (why != WETGAS_REASON_NONE) return;
        why = r;
        element = at;
        of_state = state;
    }
};

// One row: fix the state, then read every property of it. The order of the
// steps is that of wetgas_eval, so a state that cannot be fixed gives its
// code to every property (a bad property code included), and a bad property
// code is only noticed on a state that could be fixed.
void evaluate_row(const batch_job& job, std::size_t i, first_failure& first) noexcept {
    const std::size_t m = job.m;
    double* out = job.out + i * m;
    int* codes = job.codes + i * m;

    wet_gas state;
    reason fixed = WETGAS_REASON_NONE;
    const wet_gas* s = nullptr;
    try {
        s = fix_in_datum(
            job.pair, job.a[i], job.b[i], pressure_from_caller(job.p[i], job.units), job.units,
            job.shift,
            [&state](const pair_inputs&, const state_key& key, reason& why) -> const wet_gas* {
                why = fix_requested(key, state);
                return why == WETGAS_REASON_NONE ? &state : nullptr;
            },
            fixed);
    } catch (...) {
        fixed = current_reason();
        s = nullptr;
    }
    if (s == nullptr) {
        const int code = result_of(fixed);
        for (std::size_t j = 0; j < m; ++j) codes[j] = code;
        first.note(fixed, i * m, true);
        return;
    }
    for (std::size_t j = 0; j < m; ++j) {
        const reason why = read_in_datum(*s, job.props[j], job.units, job.shift, out + j);
        codes[j] = result_of(why);
        if (why != WETGAS_REASON_NONE) first.note(why, i * m + j, false);
    }
}

// Rows [begin, end) on the calling thread, in the library's floating-point
// environment; `first` receives the first failure among them.
void evaluate_rows(const batch_job& job, std::size_t begin, std::size_t end,
                   first_failure& first) noexcept {
    fp_guard guard;
    for (std::size_t i = begin; i < end; ++i) evaluate_row(job, i, first);
}

// Number of threads for n rows when the caller asked for `requested`.
std::size_t thread_count(int requested, std::size_t n) {
    std::size_t wanted = 1;
    if (requested == 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        wanted = cores == 0 ? 1 : cores;
    } else if (requested > 0) {
        wanted = static_cast<std::size_t>(requested);
    }
    // A negative count is read as 1: the calling thread only.
    const std::size_t useful = (n + min_rows_per_thread - 1) / min_rows_per_thread;
    if (wanted > useful) wanted = useful;
    return wanted == 0 ? 1 : wanted;
}

// The first failure of the whole call.
first_failure run(const batch_job& job, std::size_t n, int requested) noexcept {
    const std::size_t k = thread_count(requested, n);
    first_failure here;
    if (k == 1) {
        evaluate_rows(job, 0, n, here);
        return here;
    }
    // Chunk c covers rows [c*n/k, (c+1)*n/k): sizes differ by at most one.
    auto bound = [n, k](std::size_t c) {
        return static_cast<std::size_t>(static_cast<unsigned long long>(c) * n / k);
    };
    std::vector<std::thread> workers;
    // One record per chunk, so that no two threads write the same one.
    std::vector<first_failure> firsts;
    try {
        workers.reserve(k - 1);
        firsts.resize(k);
    } catch (...) {
        evaluate_rows(job, 0, n, here);
        return here;
    }
    // Chunks 1..k-1 go to new threads; a chunk whose thread cannot be
    // started is done here instead, so the result never depends on it.
    std::size_t c = 1;
    for (; c < k; ++c) {
        try {
            workers.emplace_back(evaluate_rows, std::cref(job), bound(c), bound(c + 1),
                                 std::ref(firsts[c]));
        } catch (...) {
            break;
        }
    }
    evaluate_rows(job, 0, bound(1), firsts[0]);
    for (; c < k; ++c) evaluate_rows(job, bound(c), bound(c + 1), firsts[c]);
    // join cannot fail on a joinable thread other than this one.
    for (std::thread& t : workers) t.join();
    // Chunks lie in the order of the rows: the first chunk with a failure
    // holds the earliest one.
    for (const first_failure& f : firsts)
        if (f.why != WETGAS_REASON_NONE) return f;
    return here;
}

// Byte range [first, last) of an array; a range that would run past the
// end of the address space ends there.
struct byte_range {
    std::uintptr_t first, last;
};

byte_range range_of(const void* array, std::size_t bytes) {
    const auto first = reinterpret_cast<std::uintptr_t>(array);
    const std::uintptr_t top = std::numeric_limits<std::uintptr_t>::max();
    return {first, bytes > top - first ? top : first + bytes};
}

bool overlap(byte_range x, byte_range y) { return x.first < y.last && y.first < x.last; }

// True when an array the call writes shares memory with one it reads, or
// with the other one it writes: an answer or a code written over an input,
// a property code, or another answer that is read or written later would
// change what the call gives. The one overlap that changes nothing is out
// being a, b or p itself with m = 1: each row reads its own inputs once,
// before its one answer replaces the first of them.
bool arrays_alias(const batch_job& job, std::size_t n) {
    const std::size_t cells = n * job.m;
    const byte_range out = range_of(job.out, cells * sizeof(double));
    const byte_range codes = range_of(job.codes, cells * sizeof(int));
    const byte_range props = range_of(job.props, job.m * sizeof(int));
    if (overlap(out, codes) || overlap(out, props) || overlap(codes, props)) return true;
    for (const double* input : {job.a, job.b, job.p}) {
        const byte_range in = range_of(input, n * sizeof(double));
        if (overlap(codes, in)) return true;
        if (overlap(out, in) && !(job.m == 1 && out.first == in.first)) return true;
    }
    return false;
}

// What the first failure concerns: the inputs of its row, or its property.
failure_detail detail_of(const first_failure& f, const batch_job& job) {
    if (!f.of_state) return input_detail(WETGAS_INPUT_PROPERTY, -1, job.units, f.element);
    const std::size_t i = f.element / job.m;
    return state_failure_detail(f.why, job.pair, job.a[i], job.b[i], job.p[i], job.units,
                                f.element);
}

int eval_batch(int pair, size_t n, const double* a, const double* b, const double* p, size_t m,
               const int* props, int units, int datum, int threads, double* out, int* codes) {
    fp_guard guard;
    if (!is_pair_code(pair)) return report(WETGAS_REASON_PAIR_CODE, input_detail(WETGAS_INPUT_PAIR, -1, units));
    if (!is_datum_code(datum))
        return report(WETGAS_REASON_DATUM_CODE, input_detail(WETGAS_INPUT_DATUM, -1, units));
    if (n == 0 || m == 0) return report(WETGAS_REASON_NONE);
    if (a == nullptr || b == nullptr || p == nullptr || props == nullptr || out == nullptr ||
        codes == nullptr) {
        return report(WETGAS_REASON_NULL_POINTER, input_detail(WETGAS_INPUT_POINTER, -1, units));
    }
    // No arrays of n*m elements can exist when their size in bytes overflows.
    if (m > std::numeric_limits<std::size_t>::max() / sizeof(double) / n)
        return report(WETGAS_REASON_ARRAY_SIZE);

    const batch_job job{pair, a, b, p, m, props, units, shift_of(datum, units), out, codes};
    if (arrays_alias(job, n))
        return report(WETGAS_REASON_ARRAYS_OVERLAP, input_detail(WETGAS_INPUT_POINTER, -1, units));
    const first_failure first = run(job, n, threads);
    if (first.why == WETGAS_REASON_NONE) {
        set_last_reason(WETGAS_REASON_NONE);
    } else {
        set_last_failure(first.why, detail_of(first, job));
    }
    return WETGAS_OK;
}

}  // namespace
}  // namespace wetgas::core

extern "C" {

WETGAS_API int WETGAS_CALL wetgas_eval_batch(int pair, size_t n, const double* a,
                                             const double* b, const double* p, size_t m,
                                             const int* props, int units, int threads,
                                             double* out, int* codes) {
    return wetgas::core::eval_batch(pair, n, a, b, p, m, props, units, WETGAS_DATUM_LIBRARY, threads, out,
                           codes);
}

WETGAS_API int WETGAS_CALL wetgas_eval_batch_datum(int pair, size_t n, const double* a,
                                                   const double* b, const double* p, size_t m,
                                                   const int* props, int units, int datum,
                                                   int threads, double* out, int* codes) {
    return wetgas::core::eval_batch(pair, n, a, b, p, m, props, units, datum, threads, out, codes);
}

}  // extern "C"
