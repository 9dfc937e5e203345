// Result bits of two builds of the library compared in units in the last
// place, over a large random set of states of every input pair: the check
// of a change that may move results by rounding only.
//
//   ulp_dump inputs N SEED FILE     states of every pair, from N random base states
//   ulp_dump eval INPUTS FILE       every property of each, with its result code
//   ulp_dump compare INPUTS OLD NEW [REF] [--ulps K]
//
// `inputs` fixes N base states (dry bulb, relative humidity and pressure
// drawn over the library's range, the ordinary room and weather states
// drawn more often) and writes, for every pair, the inputs that the base
// state's own outputs give it. The file is made once, by one build, so that
// both builds are asked the same questions. `eval` answers them through
// wetgas_eval_batch (which answers as wetgas_eval does). `compare` prints,
// per property, how many values moved and the largest move, and fails when
// a result code changed or a value moved by more than K ulps (4 unless
// given; temperatures counted in kelvin) from OLD while lying more than K
// ulps from REF too: REF is the reference whose iterations all run to their
// fixed point, which a value of OLD that stopped short of convergence is
// allowed to move to. The column "ref ulps" is the largest distance of NEW
// from REF.
//
// Only the public C interface is used, so the program builds against any
// version of the library (bench/ulp_check.sh builds and runs it).
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "wetgas.h"

namespace {

struct state_inputs {
    std::int32_t pair;
    double a, b, p;
};

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "ulp_dump: %s\n", what.c_str());
    std::exit(2);
}

template <class T>
void write_all(const std::string& path, const std::vector<T>& v) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) die("cannot write " + path);
    const std::uint64_t n = v.size();
    if (std::fwrite(&n, sizeof n, 1, f) != 1 ||
        (n != 0 && std::fwrite(v.data(), sizeof(T), n, f) != n) || std::fclose(f) != 0)
        die("cannot write " + path);
}

template <class T>
std::vector<T> read_all(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) die("cannot read " + path);
    std::uint64_t n = 0;
    if (std::fread(&n, sizeof n, 1, f) != 1) die("cannot read " + path);
    std::vector<T> v(n);
    if (n != 0 && std::fread(v.data(), sizeof(T), n, f) != n) die("short file " + path);
    std::fclose(f);
    return v;
}

int property_count() {
    int n = 0;
    if (wetgas_property_count(&n) != WETGAS_OK) die("no property count");
    return n;
}

int pair_count() {
    int n = 0;
    if (wetgas_pair_count(&n) != WETGAS_OK) die("no pair count");
    return n;
}

// N base states in SI units (degC, kg/kg, bar): dry bulbs from -90 to
// 250 degC or, half the time, -40 to 60; pressures from 0.05 to 50 bar
// (logarithmically) or, two times in three, 0.8 to 1.1 bar; relative
// humidities uniform, with saturated and dry air among them.
std::vector<state_inputs> make_inputs(long n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int props = property_count();
    const int pairs = pair_count();
    std::vector<double> tdb(n), rh(n), p(n);
    for (long i = 0; i < n; ++i) {
        tdb[i] = u(rng) < 0.5 ? -90.0 + 340.0 * u(rng) : -40.0 + 100.0 * u(rng);
        p[i] = u(rng) < 1.0 / 3.0 ? 0.05 * std::pow(1000.0, u(rng)) : 0.8 + 0.3 * u(rng);
        const double r = u(rng);
        rh[i] = r < 0.05 ? 1.0 : r < 0.07 ? 0.0 : u(rng);
    }
    std::vector<int> all(props);
    for (int k = 0; k < props; ++k) all[k] = k;
    std::vector<double> out(static_cast<std::size_t>(n) * props);
    std::vector<int> codes(out.size());
    if (wetgas_eval_batch(WETGAS_PAIR_TDB_RH, n, tdb.data(), rh.data(), p.data(), props,
                          all.data(), WETGAS_SI, 0, out.data(), codes.data()) != 0)
        die("the base states could not be evaluated");
    std::vector<state_inputs> in;
    for (long i = 0; i < n; ++i) {
        const std::size_t row = static_cast<std::size_t>(i) * props;
        for (int pair = 0; pair < pairs; ++pair) {
            int qa = 0, qb = 0;
            if (wetgas_pair_inputs(pair, &qa, &qb) != WETGAS_OK) die("no inputs of a pair");
            if (codes[row + qa] != WETGAS_OK || codes[row + qb] != WETGAS_OK) continue;
            in.push_back({pair, out[row + qa], out[row + qb], p[i]});
        }
    }
    return in;
}

struct answer {
    std::int32_t code;
    double value;
};

// Every property of every state, pair by pair through the batch call.
std::vector<answer> evaluate(const std::vector<state_inputs>& in) {
    const int props = property_count();
    std::vector<int> all(props);
    for (int k = 0; k < props; ++k) all[k] = k;
    std::vector<answer> res(in.size() * props);
    for (int pair = 0; pair < pair_count(); ++pair) {
        std::vector<std::size_t> rows;
        std::vector<double> a, b, p;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (in[i].pair != pair) continue;
            rows.push_back(i);
            a.push_back(in[i].a);
            b.push_back(in[i].b);
            p.push_back(in[i].p);
        }
        if (rows.empty()) continue;
        std::vector<double> out(rows.size() * props, std::nan(""));
        std::vector<int> codes(out.size());
        if (wetgas_eval_batch(pair, rows.size(), a.data(), b.data(), p.data(), props, all.data(),
                              WETGAS_SI, 0, out.data(), codes.data()) != 0)
            die("a batch was refused");
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int k = 0; k < props; ++k) {
                const std::size_t j = r * props + k;
                res[rows[r] * props + k] = {codes[j], codes[j] == WETGAS_OK ? out[j] : 0.0};
            }
    }
    return res;
}

// Distance in ulps: the doubles mapped to integers in their order.
std::int64_t ordered(double x) {
    std::int64_t i = 0;
    std::memcpy(&i, &x, sizeof x);
    return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
}

std::uint64_t ulps(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y) ? 0 : UINT64_MAX;
    const std::int64_t a = ordered(x), b = ordered(y);
    return a > b ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
                 : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

// Temperatures come in degrees Celsius, which the library forms from its
// kelvin by one subtraction: their ulps are counted in kelvin, where a
// temperature near 0 degC is not given more digits than it has.
bool in_celsius(int k) {
    char text[WETGAS_TEXT_SIZE];
    return wetgas_property_unit(k, WETGAS_SI, text, sizeof text, nullptr) == WETGAS_OK &&
           std::strcmp(text, "\u00b0C") == 0;
}

std::string property_name(int k) {
    char text[WETGAS_TEXT_SIZE];
    return wetgas_property_name(k, text, sizeof text, nullptr) == WETGAS_OK ? text : "?";
}

int compare(const std::string& inputs, const std::string& old_path, const std::string& new_path,
            const std::string& ref_path, std::uint64_t allowed) {
    const std::vector<state_inputs> in = read_all<state_inputs>(inputs);
    const std::vector<answer> old_v = read_all<answer>(old_path);
    const std::vector<answer> new_v = read_all<answer>(new_path);
    std::vector<answer> ref_v;
    if (!ref_path.empty()) ref_v = read_all<answer>(ref_path);
    const int props = property_count();
    if (old_v.size() != in.size() * props || new_v.size() != old_v.size() ||
        (!ref_v.empty() && ref_v.size() != old_v.size()))
        die("the files do not belong together");
    long bad = 0, moved_all = 0;
    std::printf("%-6s %10s %10s %12s %14s %12s %14s\n", "prop", "values", "moved", "max ulps",
                "max |change|", "ref ulps", "beyond, to ref");
    for (int k = 0; k < props; ++k) {
        const double offset = in_celsius(k) ? 273.15 : 0.0;
        const auto ulps_of = [offset](double x, double y) { return ulps(x + offset, y + offset); };
        long values = 0, moved = 0, beyond = 0;
        std::uint64_t max_ulps = 0, max_ref = 0;
        double max_change = 0.0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            const std::size_t j = i * props + k;
            const answer& o = old_v[j];
            const answer& n = new_v[j];
            if (o.code != n.code) {
                if (bad++ < 20)
                    std::printf("code %s pair %d (%.17g, %.17g, %.17g): %d -> %d\n",
                                property_name(k).c_str(), in[i].pair, in[i].a, in[i].b, in[i].p,
                                o.code, n.code);
                continue;
            }
            if (o.code != WETGAS_OK) continue;
            ++values;
            if (!ref_v.empty() && ref_v[j].code == n.code)
                max_ref = std::max(max_ref, ulps_of(ref_v[j].value, n.value));
            const std::uint64_t d = o.value == n.value ? 0 : std::max<std::uint64_t>(ulps_of(o.value, n.value), 1);
            if (d == 0) continue;
            ++moved;
            max_ulps = std::max(max_ulps, d);
            max_change = std::max(max_change, std::fabs(n.value - o.value));
            if (d <= allowed) continue;
            const std::uint64_t r =
                ref_v.empty() || ref_v[j].code != n.code ? UINT64_MAX : ulps_of(ref_v[j].value, n.value);
            if (r <= allowed) {
                ++beyond;
                continue;
            }
            if (bad++ < 20)
                std::printf("value %s pair %d (%.17g, %.17g, %.17g): %.17g -> %.17g (%" PRIu64
                            " ulps, %" PRIu64 " from ref)\n",
                            property_name(k).c_str(), in[i].pair, in[i].a, in[i].b, in[i].p,
                            o.value, n.value, d, r);
        }
        moved_all += moved;
        std::printf("%-6s %10ld %10ld %12" PRIu64 " %14.3g %12" PRIu64 " %14ld\n",
                    property_name(k).c_str(), values, moved, max_ulps, max_change, max_ref, beyond);
    }
    std::printf("%zu states, %ld values moved, %ld beyond %" PRIu64 " ulps of both\n", in.size(),
                moved_all, bad, allowed);
    return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "inputs") {
        write_all(args[3], make_inputs(std::stol(args[1]), static_cast<unsigned>(std::stoul(args[2]))));
        return 0;
    }
    if (args.size() == 3 && args[0] == "eval") {
        write_all(args[2], evaluate(read_all<state_inputs>(args[1])));
        return 0;
    }
    if (args.size() >= 4 && args[0] == "compare") {
        std::vector<std::string> files;
        std::uint64_t allowed = 4;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--ulps" && i + 1 < args.size()) {
                allowed = std::stoull(args[++i]);
            } else {
                files.push_back(args[i]);
            }
        }
        if (files.size() == 3 || files.size() == 4)
            return compare(files[0], files[1], files[2], files.size() == 4 ? files[3] : "", allowed);
    }
    std::fprintf(stderr,
                 "usage: ulp_dump inputs N SEED FILE | eval INPUTS FILE |"
                 " compare INPUTS OLD NEW [REF] [--ulps K]\n");
    return 2;
}
