// The state cache, observed through its fix counter: one fix serves many
// properties, failures are not stored, the cache empties above 100 entries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "interface/state_cache.hpp"
#include "wetgas.h"

namespace {

// Exercises the calling thread's state cache from outside, by evaluating through the C call and
// then reading the cache's fix and entry counters. The cache outlives a single test, so it is
// reset before each one; the expected counts are therefore totals since the start of that test.
// The helper discards the computed value and returns only the result code, since these tests are
// about what was stored, not about the numbers.
class StateCache : public ::testing::Test {
protected:
    void SetUp() override { cache().reset(); }
    static wetgas::core::state_cache& cache() { return wetgas::core::thread_state_cache(); }
    static int eval(double t, double w, int prop = WETGAS_PROP_XW, int units = 0,
                    double p = 1.01325) {
        double out = 0;
        return wetgas_eval(WETGAS_PAIR_TDB_W, t, w, p, prop, units, &out);
    }
};

TEST_F(StateCache, OneFixServesEveryProperty) {
    for (int prop = 0; prop < WETGAS_PROPERTY_COUNT; ++prop) eval(20.0, 0.01, prop);
    EXPECT_EQ(cache().fixes(), 1u);
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(StateCache, UnitSystemsShareBitIdenticalKeys) {
    // 25 C and 77 F are both 298.15 K; 1.01325 bar and 14.696 psi differ.
    ASSERT_EQ(eval(25.0, 0.01, WETGAS_PROP_XW, 0, 0.0), 0);
    // (77 - 32) / 1.8 is 25, and the pressure argument 0.0 is the same number in either system, so
    // this call must hit.
    ASSERT_EQ(eval(77.0, 0.01, WETGAS_PROP_XW, 1, 0.0), 0);
    EXPECT_EQ(cache().fixes(), 1u);
    ASSERT_EQ(eval(25.0, 0.01, WETGAS_PROP_XW, 0, 1.01325), 0);
    ASSERT_EQ(eval(77.0, 0.01, WETGAS_PROP_XW, 1, 14.696), 0);
    // One fix from the zero-pressure calls, then one each for the bar and the psi pressure.
    EXPECT_EQ(cache().fixes(), 3u);
}

TEST_F(StateCache, PairsTwoAndEightAreDifferentKeys) {
    double out = 0;
    ASSERT_EQ(wetgas_eval(2, 20.0, 0.01, 1.01325, 7, 0, &out), 0);
    // The same physical state with its inputs swapped; the pair code is part of the key, so it is
    // fixed anew.
    ASSERT_EQ(wetgas_eval(8, 0.01, 20.0, 1.01325, 7, 0, &out), 0);
    EXPECT_EQ(cache().fixes(), 2u);
}

TEST_F(StateCache, FailuresAreNotStoredAndBadPropertiesAre) {
    EXPECT_EQ(eval(500.0, 0.01), 4);
    EXPECT_EQ(eval(500.0, 0.01), 4);
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(cache().fixes(), 2u) << "a failed state is fixed again on every call";
    EXPECT_EQ(eval(20.0, 0.01, WETGAS_PROPERTY_COUNT), 1);
    EXPECT_EQ(eval(20.0, 0.01, -1), 1);
    EXPECT_EQ(cache().size(), 1u) << "the state is stored although the property failed";
    // Two failed fixes and one successful; the call with property -1 found the state stored by the
    // call before it.
    EXPECT_EQ(cache().fixes(), 3u);
}

TEST_F(StateCache, BadPairAndNullOutputDoNotTouchTheCache) {
    for (int i = 0; i < 101; ++i) ASSERT_EQ(eval(10.0 + i * 0.1, 0.01), 0);
    ASSERT_EQ(cache().size(), 101u);
    double out = 0;
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_COUNT, 20.0, 0.01, 1.01325, 0, 0, &out), 1);
    EXPECT_EQ(wetgas_eval(2, 20.0, 0.01, 1.01325, 0, 0, nullptr), 1);
    EXPECT_EQ(cache().size(), 101u) << "not even the capacity clear may run";
}

TEST_F(StateCache, EmptiesAboveOneHundredEntries) {
    for (int i = 0; i < 100; ++i) ASSERT_EQ(eval(10.0 + i * 0.1, 0.01), 0);
    EXPECT_EQ(cache().size(), 100u);
    ASSERT_EQ(eval(10.0, 0.01), 0);  // held: a hit, 100 entries is not above capacity
    EXPECT_EQ(cache().fixes(), 100u);
    ASSERT_EQ(eval(50.0, 0.01), 0);  // the 101st state
    EXPECT_EQ(cache().size(), 101u);
    // The size is tested before the lookup, so even a held key is lost once 101 entries are
    // present. The fixes come to 100 + 1 + 1 = 102.
    ASSERT_EQ(eval(10.0, 0.01), 0);  // held, but the cache is emptied first
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_EQ(cache().fixes(), 102u);
}

TEST_F(StateCache, OutOfRangeCallOnAFullCacheLeavesItEmpty) {
    for (int i = 0; i < 101; ++i) ASSERT_EQ(eval(10.0 + i * 0.1, 0.01), 0);
    // The emptying comes before the fix, and the failed fix then stores nothing.
    EXPECT_EQ(eval(500.0, 0.01), 4);
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(StateCache, SignedZerosAreOneKey) {
    ASSERT_EQ(eval(20.0, 0.0), 0);
    // The two zeros differ in their bits but compare equal, so the key has to be compared by
    // value.
    ASSERT_EQ(eval(20.0, -0.0), 0);
    EXPECT_EQ(cache().fixes(), 1u);
}

}  // namespace
