// The lookup of the state cache against a plain search: a full cache of
// keys inserted out of order, many equal in pair, first or second input, each
// found again (no new fix) and giving back the state fixed for it, whatever
// the order of the lookups; a key between stored ones is not found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "interface/catalog.hpp"
#include "interface/state_cache.hpp"

namespace {

// Keys of pair 2 (K, kg/kg, Pa) and pair 1 (K, fraction, Pa) on a small grid,
// so that the comparison goes past equal pairs, equal a and equal b.
std::vector<wetgas::core::state_key> grid_keys() {
    std::vector<wetgas::core::state_key> keys;
    for (int pair : {1, 2}) {
        for (double t : {263.15, 283.15, 293.15, 303.15, 313.15}) {
            for (double b : {0.001, 0.002, 0.004, 0.008, 0.5}) {
                for (double p : {90000.0, 101325.0}) keys.push_back({pair, t, b, p});
            }
        }
    }
    return keys;  // 100 keys
}

// A fixed shuffle (the same on every platform).
void shuffle(std::vector<wetgas::core::state_key>& keys, std::uint32_t seed) {
    for (std::size_t i = keys.size(); i > 1; --i) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(keys[i - 1], keys[seed % i]);
    }
}

bool same_state(const wetgas::core::wet_gas& x, const wetgas::core::wet_gas& y) {
    return x.tdb() == y.tdb() && x.p() == y.p() && x.xw() == y.xw();
}

TEST(StateCacheOrder, EveryStoredKeyIsFoundWithItsOwnState) {
    std::vector<wetgas::core::state_key> keys = grid_keys();
    ASSERT_EQ(keys.size(), wetgas::core::state_cache::capacity);
    shuffle(keys, 12345u);
    wetgas::core::state_cache cache;
    for (const wetgas::core::state_key& k : keys) cache.obtain(k);
    ASSERT_EQ(cache.size(), keys.size());
    ASSERT_EQ(cache.fixes(), keys.size());

    for (std::uint32_t round = 0; round < 3; ++round) {
        shuffle(keys, 777u + round);
        for (const wetgas::core::state_key& k : keys) {
            wetgas::core::wet_gas direct;
            at_pair(direct, k.pair, k.a, k.b, k.p);
            EXPECT_TRUE(same_state(cache.obtain(k), direct))
                << "pair " << k.pair << " a " << k.a << " b " << k.b << " p " << k.p;
        }
        EXPECT_EQ(cache.fixes(), keys.size()) << "a stored key was fixed again";
    }
}

TEST(StateCacheOrder, KeysBetweenStoredOnesAreNew) {
    wetgas::core::state_cache cache;
    cache.obtain({2, 293.15, 0.001, 101325.0});
    cache.obtain({2, 293.15, 0.004, 101325.0});
    cache.obtain({2, 293.15, 0.004, 90000.0});
    const wetgas::core::wet_gas& between = cache.obtain({2, 293.15, 0.002, 101325.0});
    EXPECT_EQ(cache.fixes(), 4u);
    wetgas::core::wet_gas direct;
    at_pair(direct, 2, 293.15, 0.002, 101325.0);
    EXPECT_TRUE(same_state(between, direct));
    // The first three are still found after the insertion between them.
    cache.obtain({2, 293.15, 0.001, 101325.0});
    cache.obtain({2, 293.15, 0.004, 101325.0});
    cache.obtain({2, 293.15, 0.004, 90000.0});
    EXPECT_EQ(cache.fixes(), 4u);
}

}  // namespace
