// The cache of recently fixed states. Hosts ask for many properties of one
// state in a row, each call naming the state again by its inputs; fixing a
// state may take a root search, reading a property of a fixed state is cheap.
//
// Each thread has its own cache, so concurrent callers share nothing mutable
// and need no lock; the cache changes no result, only the work done.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "state/wet_gas.hpp"

namespace hyx {

struct state_key {
    int pair;  // input-pair code as the caller gave it
    double a;  // first input, internal units
    double b;  // second input, internal units
    double p;  // Pa
};

// Lexicographic on (pair, a, b, p) with the ordinary less-than of doubles.
struct state_key_less {
    bool operator()(const state_key& x, const state_key& y) const {
        if (x.pair != y.pair) return x.pair < y.pair;
        if (x.a < y.a) return true;
        if (y.a < x.a) return false;
        if (x.b < y.b) return true;
        if (y.b < x.b) return false;
        return x.p < y.p;
    }
};

class state_cache {
public:
    // More than this many entries at the start of a lookup empty the cache.
    static constexpr std::size_t capacity = 100;

    // The state for key k, fixed with at_pair and stored when absent. The
    // reference stays valid until the next call on the same cache. A state
    // that cannot be fixed is not stored (the exception propagates); nor is
    // one whose key holds a NaN, which would compare equal to every key.
    const wet_gas& obtain(const state_key& k);

    std::size_t size() const { return entries_.size(); }
    // States fixed by at_pair through this cache (for tests and benchmarks).
    std::uint64_t fixes() const { return fixes_; }
    // Empties the cache and zeroes the counter (tests and benchmarks only;
    // the C interface has no such operation).
    void reset();

private:
    std::map<state_key, wet_gas, state_key_less> entries_;
    wet_gas scratch_;  // holds a state whose key is not stored
    std::uint64_t fixes_ = 0;
};

// The calling thread's cache.
state_cache& thread_state_cache();

}  // namespace hyx
