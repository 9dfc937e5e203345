// The cache of recently fixed states. Hosts ask for many properties of one
// state in a row, each call naming the state again by its inputs; fixing a
// state may take a root search, reading a property of a fixed state is cheap.
//
// Each thread has its own cache, so concurrent callers share nothing mutable
// and need no lock; the cache changes no result, only the work done.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "state/wet_gas.hpp"

namespace wetgas::core {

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

    std::size_t size() const { return size_; }
    // States fixed by at_pair through this cache (for tests and benchmarks).
    std::uint64_t fixes() const { return fixes_; }
    // Empties the cache and zeroes the counter (tests and benchmarks only;
    // the C interface has no such operation).
    void reset();

private:
    // An ordered map of at most capacity + 1 entries without allocation:
    // the entries stay in the slots they were stored in, and order_ lists
    // the slots in the order of their keys, so a lookup is a binary search
    // and an insertion moves at most 100 bytes. Emptying sets the count to 0.
    struct entry {
        state_key key;
        wet_gas state;
    };
    static constexpr std::size_t slots = capacity + 1;
    static_assert(slots <= 256, "slot numbers are held in bytes");
    std::array<entry, slots> entries_{};
    std::array<std::uint8_t, slots> order_{};
    std::size_t size_ = 0;
    std::size_t last_ = slots;  // slot of the state returned last (slots: none)
    wet_gas scratch_;  // holds a state whose key is not stored
    std::uint64_t fixes_ = 0;
};

// The calling thread's cache.
state_cache& thread_state_cache();

}  // namespace wetgas::core
