// Benchmarks of the library on one thread:
//   new_state/<pair>/<property>  a state fixed from a new pair of inputs on
//                                every call, and one property read from it;
//   property/<name>              one property of a fixed state (no cache);
//   all_properties/<pair>        every property of a new state
//                                through wetgas_eval: one fix, then cache hits;
//   cached/eval, cached/eval_str the same cached property by code and by name;
//   cache/hit                    the lookup of a held state in a full cache;
//   libm/exp, libm/log, libm/pow the price of one call of the mathematical
//                                functions the formulations spend most on;
//   saturation/independent,      one saturation iteration, the next call free
//   saturation/chained           to start at once, or waiting for its result.
// The counter fixes_per_call shows how many states each call fixed: 1 for
// the new-state benchmarks, 0 for the cached ones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "formulations/mixture.hpp"
#include "interface/state_cache.hpp"
#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "wetgas.h"
#include "workload.hpp"

namespace {

const std::vector<bench::base_state>& states() {
    static const std::vector<bench::base_state> s = bench::base_states();
    return s;
}

void report_fixes(benchmark::State& state, std::uint64_t fixes_before) {
    const std::uint64_t fixes = hyx::thread_state_cache().fixes() - fixes_before;
    state.counters["fixes_per_call"] =
        benchmark::Counter(static_cast<double>(fixes) / static_cast<double>(state.iterations()));
}

// A new state on every call: the inputs cycle through more states than the
// cache holds. A call that fails stops the benchmark with its code.
void new_state(benchmark::State& state, int pair, int prop) {
    const std::vector<bench::inputs> in = bench::pair_workload(pair, states());
    hyx::thread_state_cache().reset();
    const std::uint64_t before = hyx::thread_state_cache().fixes();
    std::size_t i = 0;
    for (auto _ : state) {
        const bench::inputs& x = in[i];
        double out = 0.0;
        const int rc = wetgas_eval(pair, x.a, x.b, x.p, prop, WETGAS_SI, &out);
        if (rc != WETGAS_OK) {
            state.SkipWithError(("result " + std::to_string(rc)).c_str());
            break;
        }
        benchmark::DoNotOptimize(out);
        if (++i == in.size()) i = 0;
    }
    report_fixes(state, before);
}

// One property of a fixed state, read through the evaluation path without
// the export's frame: the cost of the accessor and the unit conversion. Each call reads a fresh
// copy of the state, which has not kept a dew point or wet bulb, so TDEW,
// TWB, PDEW and PWET run their searches every time.
void property(benchmark::State& state, int prop) {
    hyx::wet_gas fixed;
    if (hyx::fix({WETGAS_PAIR_TDB_W, 298.15, 0.01, 101325.0}, fixed) != hyx::reason::none) {
        state.SkipWithError("the state of the benchmark cannot be fixed");
        return;
    }
    for (auto _ : state) {
        const hyx::wet_gas gas = fixed;
        double out = 0.0;
        benchmark::DoNotOptimize(hyx::read(gas, prop, WETGAS_SI, &out));
        benchmark::DoNotOptimize(out);
    }
}

// Every property of a new state through wetgas_eval, as a spreadsheet row
// asks for them: the first call fixes the state, the others find it.
void all_properties(benchmark::State& state, int pair) {
    const std::vector<bench::inputs> in = bench::pair_workload(pair, states());
    hyx::thread_state_cache().reset();
    const std::uint64_t before = hyx::thread_state_cache().fixes();
    std::size_t i = 0;
    for (auto _ : state) {
        const bench::inputs& x = in[i];
        for (int prop = 0; prop < hyx::property_count; ++prop) {
            double out = 0.0;
            const int rc = wetgas_eval(pair, x.a, x.b, x.p, prop, WETGAS_SI, &out);
            if (rc != WETGAS_OK) {
                state.SkipWithError(("result " + std::to_string(rc)).c_str());
                return;
            }
            benchmark::DoNotOptimize(out);
        }
        if (++i == in.size()) i = 0;
    }
    report_fixes(state, before);
}

// The same property of one cached state, by code or by name.
void cached_eval(benchmark::State& state, int prop) {
    hyx::thread_state_cache().reset();
    double out = 0.0;
    wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, prop, WETGAS_SI, &out);
    const std::uint64_t before = hyx::thread_state_cache().fixes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, prop, WETGAS_SI, &out));
        benchmark::DoNotOptimize(out);
    }
    report_fixes(state, before);
}

void cached_eval_str(benchmark::State& state, const char* name) {
    hyx::thread_state_cache().reset();
    double out = 0.0;
    wetgas_eval_str(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, name, WETGAS_SI, &out);
    const std::uint64_t before = hyx::thread_state_cache().fixes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            wetgas_eval_str(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, name, WETGAS_SI, &out));
        benchmark::DoNotOptimize(out);
    }
    report_fixes(state, before);
}

// The lookup alone: a cache holding 100 states (its size just before it is
// emptied) asked for each of them in turn.
void cache_hit(benchmark::State& state) {
    hyx::state_cache cache;
    std::vector<hyx::state_key> keys;
    for (const bench::base_state& s : states()) {
        if (keys.size() == hyx::state_cache::capacity) break;
        keys.push_back({WETGAS_PAIR_TDB_RH, s.t + 273.15, s.rh, s.p * 1e5});
        cache.obtain(keys.back());
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&cache.obtain(keys[i]));
        if (++i == keys.size()) i = 0;
    }
    state.counters["fixes_per_call"] = benchmark::Counter(
        static_cast<double>(cache.fixes() - keys.size()) / static_cast<double>(state.iterations()));
}

// One call of exp, log or pow on arguments of the size the formulations
// pass (exponents of a few tens, logarithms of pressures and ratios, powers
// of reduced temperatures and of 10); independent calls, as most are.
void libm_price(benchmark::State& state, int which) {
    bench::sequence seq(7);
    std::vector<double> x(1024), y(1024);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = which == 0 ? seq.uniform(-20.0, 20.0) : seq.uniform(0.01, 100.0);
        y[i] = seq.uniform(-3.0, 3.0);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        double r;
        if (which == 0) r = std::exp(x[i]);
        else if (which == 1) r = std::log(x[i]);
        else r = std::pow(x[i], y[i]);
        benchmark::DoNotOptimize(r);
        if (++i == x.size()) i = 0;
    }
}

// The saturation iteration (enhancement factor, saturation composition) at
// the temperatures and pressures of the workload states. Independent: each
// call's temperature is known in advance, so the processor may begin the
// next call while the last one's passes still run. Chained: the next
// temperature depends on the last result (plus 0 times it), as in a search,
// where each trial point follows from the values before it. The difference
// is the time the calls spend waiting on their own dependency chains.
void saturation(benchmark::State& state, bool chained) {
    std::vector<double> t, p;
    for (const bench::base_state& s : states()) {
        t.push_back(s.t + 273.15);
        p.push_back(s.p * 1e5);
    }
    std::size_t i = 0;
    double carry = 0.0;
    for (auto _ : state) {
        const double ws = hyx::mixture(chained ? t[i] + 0.0 * carry : t[i], p[i]).saturation().ws;
        benchmark::DoNotOptimize(ws);
        carry = ws;
        if (++i == t.size()) i = 0;
    }
}

// Registers every benchmark; names follow the file comment.
int register_all() {
    for (int pair = 0; pair < hyx::pair_count; ++pair) {
        const int prop = bench::pair_output(pair);
        const std::string name = "new_state/" + std::to_string(pair) + ":" +
                                 bench::pair_label(pair) + "/" + hyx::property_name(prop);
        benchmark::RegisterBenchmark(name.c_str(), new_state, pair, prop)->Unit(benchmark::kNanosecond);
    }
    // Further properties of a new (dry-bulb temperature, humidity ratio) state.
    for (int prop : {WETGAS_PROP_TWB, WETGAS_PROP_TDEW, WETGAS_PROP_HM, WETGAS_PROP_MUM,
                     WETGAS_PROP_KM}) {
        const std::string name = std::string("new_state/2:TDB,W/") + hyx::property_name(prop);
        benchmark::RegisterBenchmark(name.c_str(), new_state, WETGAS_PAIR_TDB_W, prop)
            ->Unit(benchmark::kNanosecond);
    }
    for (int prop = 0; prop < hyx::property_count; ++prop) {
        const std::string name = std::string("property/") + hyx::property_name(prop);
        benchmark::RegisterBenchmark(name.c_str(), property, prop)->Unit(benchmark::kNanosecond);
    }
    for (int pair : {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_W}) {
        const std::string name = "all_properties/" + std::to_string(pair) + ":" + bench::pair_label(pair);
        benchmark::RegisterBenchmark(name.c_str(), all_properties, pair)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("cached/eval/HM", cached_eval, WETGAS_PROP_HM);
    benchmark::RegisterBenchmark("cached/eval_str/HM", cached_eval_str, "HM");
    benchmark::RegisterBenchmark("cached/eval/TDB", cached_eval, WETGAS_PROP_TDB);
    benchmark::RegisterBenchmark("cached/eval_str/TDB", cached_eval_str, "TDB");
    benchmark::RegisterBenchmark("cache/hit", cache_hit);
    benchmark::RegisterBenchmark("libm/exp", libm_price, 0);
    benchmark::RegisterBenchmark("libm/log", libm_price, 1);
    benchmark::RegisterBenchmark("libm/pow", libm_price, 2);
    benchmark::RegisterBenchmark("saturation/independent", saturation, false);
    benchmark::RegisterBenchmark("saturation/chained", saturation, true);
    return 0;
}

const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
