// Hosts recalculate on several threads at once: hammer the exports from
// many threads and check that every answer equals the single-threaded one.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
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
};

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
    answer r{0, -1.0};
    r.rc = wetgas_eval(c.pair, c.a, c.b, c.p, c.prop, c.units, &r.value);
    return r;
}

TEST(Concurrency, ManyThreadsGetTheSingleThreadedAnswers) {
    const std::vector<call> calls = workload();
    std::vector<answer> expected;
    for (const call& c : calls) expected.push_back(evaluate(c));

    constexpr int threads = 8;
    constexpr int rounds = 20;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the outer loop changes it while the thread runs.
        pool.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r) {
                for (std::size_t k = 0; k < calls.size(); ++k) {
                    // Each thread walks the list from its own offset.
                    const std::size_t i = (k + static_cast<std::size_t>(t) * 37) % calls.size();
                    answer got{0, -1.0};
                    const call& c = calls[i];
                    if (i % 3 == 0) {
                        const char* names[] = {"TDB", "P", "XW"};
                        got.rc = wetgas_eval_str(c.pair, c.a, c.b, c.p, names[i % 3 == 0 ? 0 : 1],
                                                 c.units, &got.value);
                        // The name asks for property 0 whatever c.prop is, so the reference is a
                        // call by code 0 and not expected[i].
                        answer e{0, -1.0};
                        e.rc = wetgas_eval(c.pair, c.a, c.b, c.p, 0, c.units, &e.value);
                        if (got.rc != e.rc || std::memcmp(&got.value, &e.value, sizeof(double)))
                            ++mismatches;
                        continue;
                    }
                    got = evaluate(c);
                    if (got.rc != expected[i].rc ||
                        std::memcmp(&got.value, &expected[i].value, sizeof(double)) != 0)
                        ++mismatches;
                }
            }
        });
    }
    for (auto& th : pool) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
