// Many states at once, the library's batch call against the command's batch
// over the same states (dry-bulb temperature and humidity ratio, a pressure
// column, SI):
//   batch/library/<properties>/threads:<n>  wetgas_eval_batch on arrays;
//   batch/command/<properties>/threads:<n>  the wetgas command on a CSV file
//                                           of them, its output to /dev/null
//                                           (built with the command only).
// <properties> is "cheap" (HM, RH, VM: the physics costs about what printing
// the numbers does) or "wet_bulb" (TWB, HM, RH: the physics dominates);
// threads:0 means every core; the library's wet-bulb set runs on 1, 2, 4, 8
// and every core. items_per_second is states per second, in wall-clock
// time; a command run includes starting the program.
//   batch/long_line/<KiB>    the command on a header and one data line of
//                            that many KiB (a long text column);
//   batch/long_header/<KiB>  the command on a header of one unknown name that
//                            long, refused with its message.
// bytes_per_second of these stays the same from 64 KiB to 4 MiB when the
// time is linear in the length of the line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "wetgas.h"
#include "workload.hpp"

namespace {

// The workload has 1024 distinct states, so the rows repeat them: 19 full passes (19456 rows) and
// the first 544 states of a twentieth.
constexpr std::size_t rows = 20000;

struct columns {
    std::vector<double> a, b, p;
    std::string csv;
};

#ifdef WETGAS_COMMAND
// Writes text to a file of the system's temporary folder, once per name.
std::string file_of(const std::string& name, const std::string& text) {
    const char* folder = std::getenv("TMPDIR");
    const std::string path =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return "";
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written) return "";
    return path;
}

// Runs the command with the arguments, its output and messages discarded;
// its exit status.
int run_command(const std::string& arguments) {
    const std::string line =
        std::string("\"") + WETGAS_COMMAND + "\" " + arguments + " >/dev/null 2>&1";
    const int status = std::system(line.c_str());
    return status == -1 ? -1 : WEXITSTATUS(status);
}
#endif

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
            char line[96];
            std::snprintf(line, sizeof line, "%.17g,%.17g,%.17g\n", x.a, x.b, x.p);
            c.csv += line;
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
    const unsigned cores = std::thread::hardware_concurrency();
    state.counters["threads"] = threads > 0 ? threads : (cores == 0 ? 1 : cores);
}

#ifdef WETGAS_COMMAND
const char* property_list(int which) { return which == 0 ? "HM,RH,VM" : "TWB,HM,RH"; }

void command_batch(benchmark::State& state, int which, int threads) {
    static const std::string input = file_of("wetgas_batch_bench.csv", data().csv);
    if (input.empty()) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    std::string arguments = "batch -i \"" + input + "\" -o /dev/null --props " +
                            property_list(which);
    if (threads > 0) arguments += " --threads " + std::to_string(threads);
    for (auto _ : state) {
        if (run_command(arguments) != 0) {
            state.SkipWithError("the command did not compute every line");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(rows));
}

void long_line(benchmark::State& state, bool header) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 10;
    const std::string text = header ? "tdb," + std::string(bytes, 'x') + "\n30,0.5\n"
                                    : "tdb,rh,note\n30,0.5," + std::string(bytes, 'x') + "\n";
    const std::string input = file_of(
        std::string("wetgas_long_") + (header ? "header_" : "line_") + std::to_string(bytes), text);
    if (input.empty()) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    const std::string arguments = "batch -i \"" + input + "\" -o /dev/null --props HM --p 1.01325 " +
                                  "--max-line " + std::to_string(bytes + 64);
    for (auto _ : state) {
        // A header that names no input is refused (exit status 1).
        const int status = run_command(arguments);
        if (status != (header ? 1 : 0)) {
            state.SkipWithError(header ? "a header that names no input was taken"
                                       : "the long line was not computed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef WETGAS_COMMAND
    for (const bool header : {false, true})
        benchmark::RegisterBenchmark(header ? "batch/long_header" : "batch/long_line", long_line,
                                     header)
            ->RangeMultiplier(4)
            ->Range(64, 16384)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
#endif
    // The wet-bulb set on 2, 4 and 8 threads as well: how the call scales
    // with the threads (items_per_second over that of one thread, over the
    // threads, is its efficiency; `threads` is the count it used).
    for (const int which : {0, 1})
        for (const int threads : which == 0 ? std::vector<int>{1, 0} : std::vector<int>{1, 2, 4, 8, 0}) {
            const std::string tail = std::string(which == 0 ? "cheap" : "wet_bulb") +
                                     "/threads:" + std::to_string(threads);
            benchmark::RegisterBenchmark(("batch/library/" + tail).c_str(), library_batch, which,
                                         threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
#ifdef WETGAS_COMMAND
            benchmark::RegisterBenchmark(("batch/command/" + tail).c_str(), command_batch, which,
                                         threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
#endif
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
