// The states the benchmarks and the instruction-count run evaluate: ordinary
// air, T from 263 to 318 K, relative humidity 0.1 to 0.9 and pressure 0.9 to
// 1.1 bar, drawn from a fixed sequence so that every run sees the same ones.
// For each input pair the two inputs are the outputs of that state through
// the dry-bulb temperature and relative humidity (SI units), so a setter is
// asked for a state that exists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "wetgas.h"

namespace bench {

// More states than the cache holds, so that a state comes round again only
// after the cache has been emptied: every call fixes a new state.
constexpr std::size_t state_count = 1024;

struct inputs {
    double a;  // first input, SI
    double b;  // second input, SI
    double p;  // bar
};

// splitmix64: a fixed, portable sequence (the standard distributions are not
// the same on every standard library).
class sequence {
public:
    explicit sequence(std::uint64_t seed) : s_(seed) {}
    // Uniform on [lo, hi).
    double uniform(double lo, double hi) {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return lo + (hi - lo) * static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t s_;
};

struct base_state {
    double t;   // degC
    double rh;  // fraction
    double p;   // bar
};

inline std::vector<base_state> base_states(std::size_t n = state_count) {
    sequence seq(20240611);
    std::vector<base_state> states(n);
    for (auto& s : states) {
        s.t = seq.uniform(263.0, 318.0) - 273.15;
        s.rh = seq.uniform(0.1, 0.9);
        s.p = seq.uniform(0.9, 1.1);
    }
    return states;
}

// A property of the base state s, SI units; throws when it cannot be
// evaluated (no state of the workload should fail).
inline double property_of(const base_state& s, int prop) {
    if (prop == WETGAS_PROP_TDB) return s.t;
    if (prop == WETGAS_PROP_RH) return s.rh;
    double value = 0.0;
    if (wetgas_eval(WETGAS_PAIR_TDB_RH, s.t, s.rh, s.p, prop, WETGAS_SI, &value) != WETGAS_OK)
        throw std::runtime_error("workload state cannot be evaluated");
    return value;
}

// Inputs of pair code `pair` for every base state. RH with RHW fixes a
// state only below 0.01 degC, where the two differ: its inputs are those of
// the base states below that (about a fifth of them, still more than the
// cache holds), each in turn as often as it takes to give as many.
// The property codes of a pair's two inputs, from the library's catalogue.
struct pair_inputs {
    int a, b;
};
inline pair_inputs inputs_of(int pair) {
    pair_inputs in{-1, -1};
    if (wetgas_pair_inputs(pair, &in.a, &in.b) != WETGAS_OK)
        throw std::runtime_error("no such pair in the catalogue");
    return in;
}

// The name of a property, from the library's catalogue.
inline std::string property_name(int prop) {
    char text[WETGAS_TEXT_SIZE];
    if (wetgas_property_name(prop, text, sizeof text, nullptr) != WETGAS_OK)
        throw std::runtime_error("no such property in the catalogue");
    return text;
}

// The number of properties of the catalogue.
inline int property_count() {
    int n = 0;
    if (wetgas_property_count(&n) != WETGAS_OK) throw std::runtime_error("no property count");
    return n;
}

inline int pair_count() {
    int n = 0;
    if (wetgas_pair_count(&n) != WETGAS_OK) throw std::runtime_error("no pair count");
    return n;
}

inline std::vector<inputs> pair_workload(int pair, const std::vector<base_state>& states) {
    // The pair's two inputs are properties of the state.
    const pair_inputs q = inputs_of(pair);
    const int a_prop = q.a;
    const int b_prop = q.b;
    std::vector<base_state> fixed;
    for (const base_state& s : states)
        if (pair != WETGAS_PAIR_RH_RHW || s.t < 0.01) fixed.push_back(s);
    if (fixed.empty()) throw std::runtime_error("no workload state has the pair's inputs");
    std::vector<inputs> out;
    out.reserve(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        const base_state& s = fixed[i % fixed.size()];
        out.push_back({property_of(s, a_prop), property_of(s, b_prop), s.p});
    }
    return out;
}

// The property each pair benchmark reads: one the pair does not give, the
// first of TDB, W and RH that is not one of its inputs.
inline int pair_output(int pair) {
    const pair_inputs row = inputs_of(pair);
    for (int prop : {WETGAS_PROP_TDB, WETGAS_PROP_W, WETGAS_PROP_RH}) {
        if (row.a != prop && row.b != prop) return prop;
    }
    return WETGAS_PROP_TDB;  // no pair has all three as inputs
}

// "TDB,TWB": the names of a pair's inputs.
inline std::string pair_label(int pair) {
    const pair_inputs row = inputs_of(pair);
    return property_name(row.a) + "," + property_name(row.b);
}

// Empties the calling thread's cache of fixed states as far as a caller can.
// It holds 100 states and empties itself when a lookup finds it over full:
// 102 distinct states of a direct pair leave it holding the last one alone,
// so that what follows fixes each of its states anew.
inline void flush_state_cache() {
    double out = 0.0;
    for (int i = 0; i < 102; ++i)
        wetgas_eval(WETGAS_PAIR_TDB_RH, -50.0 + 0.25 * i, 0.0, 1.0, WETGAS_PROP_TDB, WETGAS_SI,
                    &out);
}

}  // namespace bench
