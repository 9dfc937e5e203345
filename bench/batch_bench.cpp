// Many states at once, the library's batch call against the command's batch
// over the same states (dry-bulb temperature and humidity ratio, a pressure
// column, SI):
//   batch/library/<properties>/threads:<n>  wetgas_eval_batch on arrays;
//   batch/command/<properties>/threads:<n>  the command's CSV pipeline, from
//                                           CSV text in memory to /dev/null.
// <properties> is "cheap" (HM, RH, VM: the physics costs about what printing
// the numbers does) or "wet_bulb" (TWB, HM, RH: the physics dominates);
// threads:0 means every core. items_per_second is states per second, in
// wall-clock time.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "batch.hpp"
#include "wetgas.h"
#include "workload.hpp"

namespace {

// The workload has 1024 distinct states, so the rows repeat them: 19 full passes (19456 rows) and
// the first 544 states of a twentieth.
constexpr std::size_t rows = 20000;

// The same rows in two forms: row i is a[i], b[i], p[i] for the library and data line i of csv,
// after the header, for the command.
struct columns {
    std::vector<double> a, b, p;
    std::string csv;
};

// Built on the first call and kept until exit. Both benchmarks call it before their timing loop,
// so the building is not measured.
const columns& data() {
    static const columns c = [] {
        const std::vector<bench::inputs> in =
            bench::pair_workload(WETGAS_PAIR_TDB_W, bench::base_states());
        columns c;
        c.csv = "tdb,w,p\n";
        for (std::size_t i = 0; i < rows; ++i) {
            const bench::inputs& x = in[i % in.size()];
            c.a.push_back(x.a);
            c.b.push_back(x.b);
            c.p.push_back(x.p);
            // With no precision given, fmt prints the shortest text that reads back as the same
            // double, so the text loses nothing against the arrays.
            c.csv += fmt::format("{},{},{}\n", x.a, x.b, x.p);
        }
        return c;
    }();
    return c;
}

const std::vector<int>& property_set(int which) {
    static const std::vector<int> cheap = {WETGAS_PROP_HM, WETGAS_PROP_RH, WETGAS_PROP_VM};
    static const std::vector<int> wet_bulb = {WETGAS_PROP_TWB, WETGAS_PROP_HM, WETGAS_PROP_RH};
    return which == 0 ? cheap : wet_bulb;
}

void library_batch(benchmark::State& state, int which, int threads) {
    const columns& c = data();
    const std::vector<int>& props = property_set(which);
    // One slot per row and property, 20000 * 3 = 60000, allocated once so that the loop does not
    // time the allocation.
    std::vector<double> out(rows * props.size());
    std::vector<int> codes(rows * props.size());
    for (auto _ : state) {
        const int rc = wetgas_eval_batch(WETGAS_PAIR_TDB_W, rows, c.a.data(), c.b.data(),
                                         c.p.data(), props.size(), props.data(), WETGAS_SI,
                                         threads, out.data(), codes.data());
        if (rc != WETGAS_OK) {
            state.SkipWithError(("result " + std::to_string(rc)).c_str());
            break;
        }
        // A call can return WETGAS_OK while single results carry their own code, so each code is
        // checked. The scan is part of the measured time.
        for (const int code : codes)
            if (code != WETGAS_OK) {
                state.SkipWithError(("a state gave result " + std::to_string(code)).c_str());
                return;
            }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(rows));
}

void command_batch(benchmark::State& state, int which, int threads) {
    const columns& c = data();
    wgcli::batch_options o;
    o.properties = property_set(which);
    // run_batch turns 0 threads into 1, so "every core" has to be resolved here.
    // hardware_concurrency may itself return 0 when the count is unknown, hence the floor of 1.
    o.threads = threads > 0 ? static_cast<unsigned>(threads)
                            : std::max(1u, std::thread::hardware_concurrency());
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (!sink) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) {
        // run_batch reads its input to the end, so each iteration opens a fresh stream. Mode "rb"
        // only reads, so the const_cast never leads to a write into the shared text.
        std::FILE* in = fmemopen(const_cast<char*>(c.csv.data()), c.csv.size(), "rb");
        if (!in) {
            state.SkipWithError("cannot read the CSV text as a stream");
            break;
        }
        wgcli::batch_summary s;
        try {
            s = wgcli::run_batch(in, sink, o);
        } catch (const std::exception& e) {
            std::fclose(in);
            state.SkipWithError(e.what());
            break;
        }
        std::fclose(in);
        // rows leaves out the header and blank lines, so a full run gives exactly 20000. failed
        // also counts lines where only a property could not be computed.
        if (s.failed != 0 || s.rows != rows) {
            state.SkipWithError("the command did not compute every line");
            break;
        }
    }
    std::fclose(sink);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(rows));
}

}  // namespace

int main(int argc, char** argv) {
    for (const int which : {0, 1})
        for (const int threads : {1, 0}) {
            const std::string tail = std::string(which == 0 ? "cheap" : "wet_bulb") +
                                     "/threads:" + std::to_string(threads);
            // Wall-clock time is needed because the work may run on other threads, whose CPU time
            // the benchmark thread's own clock does not include.
            benchmark::RegisterBenchmark(("batch/library/" + tail).c_str(), library_batch, which,
                                         threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("batch/command/" + tail).c_str(), command_batch, which,
                                         threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    // Initialize removes the flags it recognizes from argv, so whatever the next check finds is
    // unknown and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
