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
//   batch/long_line/<KiB>    a header and one data line of that many KiB
//                            (a long text column), computed and written;
//   batch/long_header/<KiB>  a header of one unknown name that long,
//                            refused with its message.
// bytes_per_second of these stays the same from 64 KiB to 4 MiB when the
// time is linear in the length of the line.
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

constexpr std::size_t rows = 20000;

struct columns {
    std::vector<double> a, b, p;
    std::string csv;
};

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
    o.threads = threads > 0 ? static_cast<unsigned>(threads)
                            : std::max(1u, std::thread::hardware_concurrency());
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (!sink) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) {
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
        if (s.failed != 0 || s.rows != rows) {
            state.SkipWithError("the command did not compute every line");
            break;
        }
    }
    std::fclose(sink);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(rows));
}

// Runs the command's batch on text, to /dev/null; false (with the error
// set) when it failed and was not meant to.
bool run_on_text(benchmark::State& state, const std::string& text, wgcli::batch_options& o,
                 std::FILE* sink, bool refused) {
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (!in) {
        state.SkipWithError("cannot read the CSV text as a stream");
        return false;
    }
    bool ok = true;
    try {
        wgcli::run_batch(in, sink, o);
        if (refused) {
            state.SkipWithError("a header that names no input was taken");
            ok = false;
        }
    } catch (const wgcli::input_error& e) {
        if (!refused) {
            state.SkipWithError(e.text().c_str());
            ok = false;
        }
    }
    std::fclose(in);
    return ok;
}

void long_line(benchmark::State& state, bool header) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 10;
    const std::string text = header ? "tdb," + std::string(bytes, 'x') + "\n30,0.5\n"
                                    : "tdb,rh,note\n30,0.5," + std::string(bytes, 'x') + "\n";
    wgcli::batch_options o;
    o.properties = {WETGAS_PROP_HM};
    o.pressure.value = 1.01325;
    o.max_line = bytes + 64;
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (!sink) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state)
        if (!run_on_text(state, text, o, sink, header)) break;
    std::fclose(sink);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    for (const bool header : {false, true})
        benchmark::RegisterBenchmark(header ? "batch/long_header" : "batch/long_line", long_line,
                                     header)
            ->RangeMultiplier(4)
            ->Range(64, 16384)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const int which : {0, 1})
        for (const int threads : {1, 0}) {
            const std::string tail = std::string(which == 0 ? "cheap" : "wet_bulb") +
                                     "/threads:" + std::to_string(threads);
            benchmark::RegisterBenchmark(("batch/library/" + tail).c_str(), library_batch, which,
                                         threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("batch/command/" + tail).c_str(), command_batch, which,
                                         threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
