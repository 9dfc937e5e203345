// Benchmarks of the library on one thread, through its C interface as a
// caller uses it:
//   new_state/<pair>/<property>  a state fixed from a new pair of inputs on
//                                every call, and one property read from it;
//   all_properties/<pair>        every property of a new state
//                                through wetgas_eval: one fix, then cache hits;
//   cached/eval, cached/eval_str the same cached property by code and by name;
//   libm/exp, libm/log, libm/pow the price of one call of the mathematical
//                                functions the formulations spend most on;
//   saturation/independent,      the humidity ratio at saturation of a new
//   saturation/chained           state of a dry bulb and RH 1, the next call
//                                free to start at once, or waiting for its
//                                result.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "wetgas.h"
#include "workload.hpp"

namespace {

const std::vector<bench::base_state>& states() {
    static const std::vector<bench::base_state> s = bench::base_states();
    return s;
}

// A new state on every call: the inputs cycle through more states than the
// cache holds. A call that fails stops the benchmark with its code.
void new_state(benchmark::State& state, int pair, int prop) {
    const std::vector<bench::inputs> in = bench::pair_workload(pair, states());
    bench::flush_state_cache();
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
}

// Every property of a new state through wetgas_eval, as a spreadsheet row
// asks for them: the first call fixes the state, the others find it.
void all_properties(benchmark::State& state, int pair) {
    const std::vector<bench::inputs> in = bench::pair_workload(pair, states());
    const int properties = bench::property_count();
    bench::flush_state_cache();
    std::size_t i = 0;
    for (auto _ : state) {
        const bench::inputs& x = in[i];
        for (int prop = 0; prop < properties; ++prop) {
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
}

// The same property of one cached state, by code or by name.
void cached_eval(benchmark::State& state, int prop) {
    double out = 0.0;
    wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, prop, WETGAS_SI, &out);
    for (auto _ : state) {
        benchmark::DoNotOptimize(wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, prop, WETGAS_SI, &out));
        benchmark::DoNotOptimize(out);
    }
}

void cached_eval_str(benchmark::State& state, const char* name) {
    double out = 0.0;
    wetgas_eval_str(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, name, WETGAS_SI, &out);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            wetgas_eval_str(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, name, WETGAS_SI, &out));
        benchmark::DoNotOptimize(out);
    }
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
// the temperatures and pressures of the workload states: the humidity ratio
// of air saturated there, a new state on every call. Independent: each
// call's temperature is known in advance, so the processor may begin the
// next call while the last one's passes still run. Chained: the next
// temperature depends on the last result (plus 0 times it), as in a search,
// where each trial point follows from the values before it. The difference
// is the time the calls spend waiting on their own dependency chains.
void saturation(benchmark::State& state, bool chained) {
    bench::flush_state_cache();
    std::size_t i = 0;
    double carry = 0.0;
    for (auto _ : state) {
        const bench::base_state& s = states()[i];
        double ws = 0.0;
        if (wetgas_eval(WETGAS_PAIR_TDB_RH, chained ? s.t + 0.0 * carry : s.t, 1.0, s.p,
                        WETGAS_PROP_W, WETGAS_SI, &ws) != WETGAS_OK) {
            state.SkipWithError("a saturated state cannot be fixed");
            break;
        }
        benchmark::DoNotOptimize(ws);
        carry = ws;
        if (++i == states().size()) i = 0;
    }
}

// Registers every benchmark; names follow the file comment.
int register_all() {
    for (int pair = 0; pair < bench::pair_count(); ++pair) {
        const int prop = bench::pair_output(pair);
        const std::string name = "new_state/" + std::to_string(pair) + ":" +
                                 bench::pair_label(pair) + "/" + bench::property_name(prop);
        benchmark::RegisterBenchmark(name.c_str(), new_state, pair, prop)->Unit(benchmark::kNanosecond);
    }
    // Further properties of a new (dry-bulb temperature, humidity ratio) state.
    for (int prop : {WETGAS_PROP_TWB, WETGAS_PROP_TDEW, WETGAS_PROP_HM, WETGAS_PROP_MUM,
                     WETGAS_PROP_KM}) {
        const std::string name = std::string("new_state/2:TDB,W/") + bench::property_name(prop);
        benchmark::RegisterBenchmark(name.c_str(), new_state, WETGAS_PAIR_TDB_W, prop)
            ->Unit(benchmark::kNanosecond);
    }
    for (int pair : {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_W}) {
        const std::string name = "all_properties/" + std::to_string(pair) + ":" + bench::pair_label(pair);
        benchmark::RegisterBenchmark(name.c_str(), all_properties, pair)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("cached/eval/HM", cached_eval, WETGAS_PROP_HM);
    benchmark::RegisterBenchmark("cached/eval_str/HM", cached_eval_str, "HM");
    benchmark::RegisterBenchmark("cached/eval/TDB", cached_eval, WETGAS_PROP_TDB);
    benchmark::RegisterBenchmark("cached/eval_str/TDB", cached_eval_str, "TDB");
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
