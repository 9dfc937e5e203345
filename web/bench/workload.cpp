// The workload the browser's speed is judged by, timed with the same code
// natively and in WebAssembly under Node: the relative humidity from (T, W),
// the humidity ratio from (T, RH), the wet bulb and the dew point from
// (T, RH), and every property of a state, each call on a state not seen
// before (bench/workload.hpp's 1024 states, more than the cache holds).
// Prints one line per case: its name and the median time per call in ns
// over 7 runs. web/bench/node_bench.mjs times the same cases through the
// npm package.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "workload.hpp"

namespace {

volatile double sink = 0;

template <class F>
double median_ns(std::size_t calls, F&& run) {
    std::vector<double> times;
    for (int rep = 0; rep < 7; ++rep) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() /
                        static_cast<double>(calls));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    const auto states = bench::base_states();
    int props = 0;
    wetgas_property_count(&props);
    std::vector<double> w(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) w[i] = bench::property_of(states[i], WETGAS_PROP_W);
    const std::size_t rounds = 4;
    const std::size_t n = states.size() * rounds;

    const auto one = [&](int pair, int prop, bool by_w) {
        return median_ns(n, [&] {
            for (std::size_t r = 0; r < rounds; ++r)
                for (std::size_t i = 0; i < states.size(); ++i) {
                    double v = 0;
                    const auto& s = states[i];
                    wetgas_eval(pair, s.t, by_w ? w[i] : s.rh, s.p, prop, WETGAS_SI, &v);
                    sink = sink + v;
                }
        });
    };
    std::printf("rh_from_t_w %.1f\n", one(WETGAS_PAIR_TDB_W, WETGAS_PROP_RH, true));
    std::printf("w_from_t_rh %.1f\n", one(WETGAS_PAIR_TDB_RH, WETGAS_PROP_W, false));
    std::printf("wet_bulb %.1f\n", one(WETGAS_PAIR_TDB_RH, WETGAS_PROP_TWB, false));
    std::printf("dew_point %.1f\n", one(WETGAS_PAIR_TDB_RH, WETGAS_PROP_TDEW, false));
    std::printf("all_properties %.1f\n", median_ns(states.size(), [&] {
                    for (const auto& s : states)
                        for (int prop = 0; prop < props; ++prop) {
                            double v = 0;
                            wetgas_eval(WETGAS_PAIR_TDB_RH, s.t, s.rh, s.p, prop, WETGAS_SI, &v);
                            sink = sink + v;
                        }
                }));
    return 0;
}
