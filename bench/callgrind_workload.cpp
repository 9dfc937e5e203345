// A fixed workload for instruction counting under callgrind: each target is
// a fixed number of calls on the benchmark states, bracketed by callgrind
// client requests that zero the counters before it and dump them after it
// under the target's name (outside valgrind the requests do nothing). The
// instruction count does not drift with the load of the machine, so two
// builds can be compared call for call.
//
// Prints one line per target: name, number of calls.
#include <valgrind/callgrind.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "wetgas.h"
#include "workload.hpp"

namespace {

struct target {
    const char* name;
    int pair;
    int prop;         // -1: every property of each state
    std::size_t calls;  // states fixed (every call a new state)
    bool cached;      // the same state every time: cache hits
};

const target targets[] = {
    {"rh_from_tdb_w", WETGAS_PAIR_TDB_W, WETGAS_PROP_RH, 1000, false},
    {"w_from_tdb_rh", WETGAS_PAIR_TDB_RH, WETGAS_PROP_W, 1000, false},
    {"w_from_tdb_twb", WETGAS_PAIR_TDB_TWB, WETGAS_PROP_W, 100, false},
    {"w_from_tdb_tdew", WETGAS_PAIR_TDB_TDEW, WETGAS_PROP_W, 100, false},
    {"w_from_tdb_hm", WETGAS_PAIR_TDB_H, WETGAS_PROP_W, 100, false},
    {"w_from_tdb_sm", WETGAS_PAIR_TDB_S, WETGAS_PROP_W, 100, false},
    {"w_from_tdb_vm", WETGAS_PAIR_TDB_V, WETGAS_PROP_W, 100, false},
    {"w_from_ah_tdb", WETGAS_PAIR_AH_TDB, WETGAS_PROP_W, 100, false},
    {"tdb_from_w_rh", WETGAS_PAIR_W_RH, WETGAS_PROP_TDB, 100, false},
    {"tdb_from_tdew_rh", WETGAS_PAIR_TDEW_RH, WETGAS_PROP_TDB, 100, false},
    {"tdb_from_ah_rh", WETGAS_PAIR_AH_RH, WETGAS_PROP_TDB, 100, false},
    {"tdb_from_rh_hm", WETGAS_PAIR_RH_H, WETGAS_PROP_TDB, 100, false},
    {"tdb_from_rh_vm", WETGAS_PAIR_RH_V, WETGAS_PROP_TDB, 100, false},
    {"tdb_from_w_hm", WETGAS_PAIR_W_H, WETGAS_PROP_TDB, 200, false},
    {"tdb_from_w_twb", WETGAS_PAIR_W_TWB, WETGAS_PROP_TDB, 200, false},
    {"tdb_from_rh_twb", WETGAS_PAIR_RH_TWB, WETGAS_PROP_TDB, 100, false},
    {"twb_from_tdb_w", WETGAS_PAIR_TDB_W, WETGAS_PROP_TWB, 200, false},
    {"tdew_from_tdb_w", WETGAS_PAIR_TDB_W, WETGAS_PROP_TDEW, 200, false},
    {"hm_from_tdb_w", WETGAS_PAIR_TDB_W, WETGAS_PROP_HM, 1000, false},
    {"mum_from_tdb_w", WETGAS_PAIR_TDB_W, WETGAS_PROP_MUM, 1000, false},
    {"km_from_tdb_w", WETGAS_PAIR_TDB_W, WETGAS_PROP_KM, 1000, false},
    {"all_properties_tdb_w", WETGAS_PAIR_TDB_W, -1, 100, false},
    {"cache_hit_tdb", WETGAS_PAIR_TDB_W, WETGAS_PROP_TDB, 1000, true},
};

// Kept out of line so that the calls are the same code in every build.
__attribute__((noinline)) double run(const target& t, const std::vector<bench::inputs>& in,
                                     int properties) {
    double sum = 0.0;
    for (std::size_t i = 0; i < t.calls; ++i) {
        const bench::inputs& x = t.cached ? in[0] : in[i % in.size()];
        double out = 0.0;
        if (t.prop < 0) {
            for (int prop = 0; prop < properties; ++prop) {
                if (wetgas_eval(t.pair, x.a, x.b, x.p, prop, WETGAS_SI, &out) == WETGAS_OK) sum += out;
            }
        } else if (wetgas_eval(t.pair, x.a, x.b, x.p, t.prop, WETGAS_SI, &out) == WETGAS_OK) {
            sum += out;
        }
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const std::vector<bench::base_state> states = bench::base_states();
    const int properties = bench::property_count();
    std::map<int, std::vector<bench::inputs>> workloads;  // by pair, made once
    for (const target& t : targets) {
        if (!only.empty() && only != t.name) continue;
        auto found = workloads.find(t.pair);
        if (found == workloads.end())
            found = workloads.emplace(t.pair, bench::pair_workload(t.pair, states)).first;
        const std::vector<bench::inputs>& in = found->second;
        bench::flush_state_cache();
        if (t.cached) {
            double out = 0.0;
            wetgas_eval(t.pair, in[0].a, in[0].b, in[0].p, t.prop, WETGAS_SI, &out);
        }
        CALLGRIND_ZERO_STATS;
        const double sum = run(t, in, properties);
        CALLGRIND_DUMP_STATS_AT(t.name);
        std::printf("%s %zu %.17g\n", t.name, t.calls, sum);
    }
    return 0;
}
