// Hosts recalculate on several threads at once: hammer the exports from
// many threads and check that every answer, and the reason each thread
// reads after it, equals the single-threaded one.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "wetgas.h"

namespace {

// Runs one fixed list of calls on the main thread, then on eight threads at once, and counts the
// answers that differ in result code or in any bit of the value. The list and the single-threaded
// answers are complete before the first thread starts and are only read from then on, so in the
// test itself the atomic counter is the one object the threads write in common. It is read after
// they are joined.
struct call {
    int pair;
    double a, b, p;
    int prop;
    int units;
};

struct answer {
    int rc;
    double value;
    int reason;
};

int last_reason() {
    int r = -1;
    wetgas_last_reason(&r);
    return r;
}

std::vector<call> workload() {
    std::vector<call> calls;
    const int props[] = {0, 3, 7, 8, 11, 13, 19, 1, 31, WETGAS_PROPERTY_COUNT};
    // More distinct states than the cache holds, so it also empties itself.
    for (int i = 0; i < 160; ++i) {
        // Units alternate with i, so t is -20 degC for i = 0 and -19.5 degF for i = 1. With ten
        // codes per state and the two refused calls below, the list has 1602 entries.
        const double t = -20.0 + 0.5 * i;
        const double w = 0.0005 * (i % 9);
        for (int prop : props) calls.push_back({2, t, w, 1.01325, prop, i % 2});
    }
    calls.push_back({2, 500.0, 0.01, 1.0, 0, 0});
    calls.push_back({WETGAS_PAIR_COUNT, 20.0, 0.01, 1.0, 0, 0});
    return calls;
}

answer evaluate(const call& c) {
    answer r{0, -1.0, -1};
    r.rc = wetgas_eval(c.pair, c.a, c.b, c.p, c.prop, c.units, &r.value);
    r.reason = last_reason();
    return r;
}

// The same call with the property named by text: its name from the
// catalogue, or its code in decimal digits where the catalogue has none.
answer evaluate_by_name(const call& c) {
    char name[WETGAS_TEXT_SIZE];
    if (wetgas_property_name(c.prop, name, sizeof name, nullptr) != WETGAS_OK)
        std::snprintf(name, sizeof name, "%d", c.prop);
    answer r{0, -1.0, -1};
    r.rc = wetgas_eval_str(c.pair, c.a, c.b, c.p, name, c.units, &r.value);
    r.reason = last_reason();
    return r;
}

bool same(const answer& x, const answer& y) {
    return x.rc == y.rc && x.reason == y.reason &&
           std::memcmp(&x.value, &y.value, sizeof(double)) == 0;
}

// Eight threads, each walking the n calls `rounds` times from its own
// offset (thread t starts at t * stride); same(i, k, r) makes call i (the
// k-th of round r) and says whether it gave the single-threaded answer.
// Returns the number of calls that did not.
template <class Same>
int mismatches_on_eight_threads(std::size_t n, int rounds, std::size_t stride, Same same) {
    std::atomic<int> mismatches{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < 8; ++t) {
        pool.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r) {
                for (std::size_t k = 0; k < n; ++k) {
                    const std::size_t i = (k + static_cast<std::size_t>(t) * stride) % n;
                    if (!same(i, k, r)) ++mismatches;
                }
            }
        });
    }
    for (auto& th : pool) th.join();
    return mismatches.load();
}

TEST(Concurrency, ManyThreadsGetTheSingleThreadedAnswers) {
    const std::vector<call> calls = workload();
    std::vector<answer> expected;
    for (const call& c : calls) expected.push_back(evaluate(c));

    // Every third call names its property by text.
    EXPECT_EQ(mismatches_on_eight_threads(calls.size(), 20, 37,
                                          [&](std::size_t i, std::size_t k, int r) {
                                              const answer got =
                                                  (k + r) % 3 == 0 ? evaluate_by_name(calls[i])
                                                                   : evaluate(calls[i]);
                                              return same(got, expected[i]);
                                          }),
              0);
}

// The processes from several threads at once, answers and refusals, against
// the single-threaded ones bit for bit.
TEST(Concurrency, ProcessesFromManyThreads) {
    using outputs = std::array<double, 2 * WETGAS_PROC_OUTPUTS>;  // supply, then exhaust
    struct process_answer {
        int rc = -1;
        int reason = -1;
        outputs out{};
    };
    const int pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_TWB};
    const double a[] = {30, 12}, b[] = {0.4, 9}, f[] = {1.0, 2.0};
    std::vector<std::function<int(double*)>> calls;
    for (int i = 0; i < 6; ++i) {
        const double t = 18.0 + 3.0 * i, rh = 0.3 + 0.1 * i;
        calls.push_back([=](double* o) {
            return wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, 1, t, rh, 1.01325, 1, 0, t + 8, 0, 0, o);
        });
        calls.push_back([=](double* o) {
            return wetgas_process(WETGAS_PROCESS_COIL_ADP, 1, t + 6, 0.45, 1.01325, 2, 1, 10, 0.2, i % 2, o);
        });
        calls.push_back([=](double* o) {
            return wetgas_process(WETGAS_PROCESS_SPRAY_RH, 1, t + 10, 0.2, 1.01325, 1, 0, 0.5 + 0.05 * i, 0, 0, o);
        });
        calls.push_back([=](double* o) {
            return wetgas_coil(1, 27 + i, 0.5, 0, 13, 12.5, 1.01325, 1, 0, 0, o);
        });
        calls.push_back([=](double* o) {
            return wetgas_recovery(1, -5 + i, 0.8, 1, 1, 22, 0.4, 0.9, 0, 1.01325, 0.7, 0.5, 0, o,
                                   o + WETGAS_PROC_OUTPUTS);
        });
        calls.push_back([=](double* o) { return wetgas_mix(2, pairs, a, b, f, 0, 1.01325, 0, o); });
        // Refused: a humidifier asked to dry the air, fog.
        calls.push_back([=](double* o) {
            return wetgas_process(WETGAS_PROCESS_STEAM_T, 2, t, 0.01, 1.01325, 1, 0, 100, 0.005, 0, o);
        });
        calls.push_back([=](double* o) {
            return wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, 1, t, 0.9, 1.01325, 1, 0, t - 10, 0, 0, o);
        });
    }
    auto run = [](const std::function<int(double*)>& c) {
        process_answer r;
        r.out.fill(-12345.678);
        r.rc = c(r.out.data());
        r.reason = last_reason();
        return r;
    };
    std::vector<process_answer> expected;
    for (const auto& c : calls) expected.push_back(run(c));

    EXPECT_EQ(mismatches_on_eight_threads(calls.size(), 10, 5,
                                          [&](std::size_t i, std::size_t, int) {
                                              const process_answer got = run(calls[i]);
                                              return got.rc == expected[i].rc &&
                                                     got.reason == expected[i].reason &&
                                                     std::memcmp(got.out.data(),
                                                                 expected[i].out.data(),
                                                                 sizeof(outputs)) == 0;
                                          }),
              0);
    int refused = 0;
    for (const process_answer& e : expected) refused += e.rc != WETGAS_OK;
    EXPECT_EQ(refused, 12) << "each of the six rounds of calls has its two refusals";
}

}  // namespace
