// The batch call against the scalar call: the same code and the same bits for
// every element, whatever the number of threads, and nothing written where
// the code is not 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "caller_fp_environment.hpp"
#include "interface/names.hpp"
#include "interface/state_cache.hpp"
#include "interface/catalog.hpp"
#include "wetgas.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A value no computation produces, to see which outputs were written.
double sentinel() {
    const std::uint64_t bits = 0x7ff4dead0000beefULL;  // a signalling NaN payload
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t bits_of(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

struct batch_input {
    int pair = WETGAS_PAIR_TDB_W;
    int units = WETGAS_SI;
    std::vector<double> a, b, p;
    std::vector<int> props;

    void add(double x, double y, double pressure) {
        a.push_back(x);
        b.push_back(y);
        p.push_back(pressure);
    }
};

struct batch_output {
    int rc = -1;
    std::vector<double> out;
    std::vector<int> codes;
};

batch_output run_batch(const batch_input& in, int threads) {
    batch_output r;
    const std::size_t n = in.a.size(), m = in.props.size();
    r.out.assign(n * m, sentinel());
    r.codes.assign(n * m, -7);
    r.rc = wetgas_eval_batch(in.pair, n, in.a.data(), in.b.data(), in.p.data(), m,
                             in.props.data(), in.units, threads, r.out.data(), r.codes.data());
    return r;
}

// Every property code of the catalogue.
std::vector<int> all_properties() {
    int count = 0;
    EXPECT_EQ(wetgas_property_count(&count), WETGAS_OK);
    std::vector<int> props;
    for (int j = 0; j < count; ++j) props.push_back(j);
    return props;
}

// What the scalar call gives for every element, laid out as the batch call
// lays out its answers.
batch_output scalar_answers(const batch_input& in) {
    batch_output r;
    r.rc = WETGAS_OK;
    for (std::size_t i = 0; i < in.a.size(); ++i) {
        for (int prop : in.props) {
            double x = sentinel();
            r.codes.push_back(wetgas_eval(in.pair, in.a[i], in.b[i], in.p[i], prop, in.units, &x));
            r.out.push_back(x);
        }
    }
    return r;
}

// Every element equals the expected one: its code, and its bits (where the
// code is not 0 both hold the sentinel). Returns the number of elements that
// succeeded.
std::size_t expect_same(const batch_input& in, const batch_output& got,
                        const batch_output& want) {
    EXPECT_EQ(got.rc, WETGAS_OK);
    const std::size_t m = in.props.size();
    std::size_t ok = 0;
    for (std::size_t k = 0; k < want.codes.size(); ++k) {
        const std::size_t i = k / m;
        SCOPED_TRACE(::testing::Message() << "pair " << in.pair << " row " << i << " (a "
                                          << in.a[i] << ", b " << in.b[i] << ", p " << in.p[i]
                                          << ") prop " << in.props[k % m]);
        EXPECT_EQ(got.codes[k], want.codes[k]);
        EXPECT_EQ(bits_of(got.out[k]), bits_of(want.out[k]));
        if (want.codes[k] == WETGAS_OK) ++ok;
    }
    return ok;
}

std::size_t expect_matches_scalar(const batch_input& in, const batch_output& got) {
    return expect_same(in, got, scalar_answers(in));
}

// States of every kind, given by dry-bulb temperature and humidity ratio at
// one of a few pressures, in the caller's units: dry, humid, saturated and
// near the ends of the range.
batch_input tdb_w_grid(int units) {
    batch_input in;
    in.units = units;
    const double pressures_bar[] = {1.01325, 0.5, 3.0};
    for (double t : {-60.0, -10.0, 0.0, 15.0, 25.0, 40.0, 80.0, 150.0}) {
        for (double w : {0.0, 0.0005, 0.004, 0.012, 0.03}) {
            for (double pb : pressures_bar) {
                if (units == WETGAS_SI) {
                    in.add(t, w, pb);
                } else {
                    in.add(t * 1.8 + 32.0, w, pb * 14.5038);
                }
            }
        }
    }
    return in;
}

// Inputs for `pair` built from states of the grid above: each input is the
// scalar call's value of the matching property, so every pair describes real
// states. States where one of those properties fails are left out.
batch_input inputs_for_pair(int pair, int units) {
    // The pair's inputs are properties of the state, named in the pair table.
    const wetgas::core::pair_row& row = wetgas::core::pair_at(pair);
    const int props_of_pair[2] = {row.a, row.b};
    const batch_input grid = tdb_w_grid(units);
    batch_input in;
    in.pair = pair;
    in.units = units;
    for (std::size_t i = 0; i < grid.a.size(); ++i) {
        double x = 0, y = 0;
        const int ca = wetgas_eval(WETGAS_PAIR_TDB_W, grid.a[i], grid.b[i], grid.p[i],
                                   props_of_pair[0], units, &x);
        const int cb = wetgas_eval(WETGAS_PAIR_TDB_W, grid.a[i], grid.b[i], grid.p[i],
                                   props_of_pair[1], units, &y);
        if (ca == WETGAS_OK && cb == WETGAS_OK) in.add(x, y, grid.p[i]);
    }
    // Rows that fail, among the good ones: out of range, NaN, a relative
    // humidity given as a percentage, a negative pressure.
    in.add(1000.0, 0.5, 1.01325);
    in.add(nan, 0.5, 1.01325);
    in.add(20.0, nan, 1.01325);
    in.add(20.0, 50.0, 1.01325);
    in.add(20.0, 0.01, -1.0);
    in.add(20.0, 0.01, nan);
    return in;
}

TEST(Batch, AgreesWithScalarCallBitForBitOnEveryPairAndThreadCount) {
    int pairs = 0;
    ASSERT_EQ(wetgas_pair_count(&pairs), WETGAS_OK);
    for (int units : {WETGAS_SI, WETGAS_IP}) {
        for (int pair = 0; pair < pairs; ++pair) {
            batch_input in = inputs_for_pair(pair, units);
            in.props = all_properties();
            const batch_output want = scalar_answers(in);
            // One thread and a split among three (the other counts, every core
            // among them, are compared on one pair below).
            for (int threads : {1, 3}) {
                SCOPED_TRACE(::testing::Message() << "units " << units << " threads " << threads);
                const std::size_t ok = expect_same(in, run_batch(in, threads), want);
                // Every pair fixes real states; a pair that fixes none would
                // compare failures only.
                EXPECT_GT(ok, in.a.size()) << "pair " << pair;
            }
        }
    }
}

// Enough rows that 3 threads and all cores really split the work, with bad
// rows in every chunk.
TEST(Batch, ThreadedChunksMatchSingleThread) {
    batch_input in;
    for (int i = 0; i < 5000; ++i) {
        const double t = -40.0 + 0.03 * i;
        const double w = (i % 13 == 0) ? -0.01 : 0.0001 * (i % 200);
        in.add(t, w, 0.8 + 0.0001 * i);
    }
    in.props = {WETGAS_PROP_W, WETGAS_PROP_HM, WETGAS_PROP_RH, WETGAS_PROP_TWB, WETGAS_PROP_XW};
    const batch_output one = run_batch(in, 1);
    ASSERT_EQ(one.rc, WETGAS_OK);
    expect_matches_scalar(in, one);
    for (int threads : {2, 3, 0, 64, 100000, -5}) {
        const batch_output many = run_batch(in, threads);
        EXPECT_EQ(many.rc, WETGAS_OK);
        EXPECT_EQ(many.codes, one.codes) << "threads " << threads;
        EXPECT_EQ(0, std::memcmp(many.out.data(), one.out.data(), one.out.size() * sizeof(double)))
            << "threads " << threads;
    }
}

// The batch call fixes states on records of its own: the calling thread's
// cache, which wetgas_eval uses, is neither read nor filled.
TEST(Batch, LeavesTheStateCacheAlone) {
    wetgas::core::state_cache& cache = wetgas::core::thread_state_cache();
    cache.reset();
    batch_input in = tdb_w_grid(WETGAS_SI);
    in.props = {WETGAS_PROP_HM, WETGAS_PROP_RH};
    EXPECT_EQ(run_batch(in, 1).rc, WETGAS_OK);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.fixes(), 0u);
}

TEST(Batch, BadPropertyCodesAreReportedPerElementAfterTheState) {
    batch_input in;
    in.add(25.0, 0.01, 1.01325);  // a state that is fixed
    in.add(400.0, 0.01, 1.01325); // above the highest temperature
    in.props = {WETGAS_PROP_XW, WETGAS_PROPERTY_COUNT, -1, WETGAS_PROPERTY_COUNT + 1000,
                WETGAS_PROP_TDB};
    const batch_output r = run_batch(in, 1);
    ASSERT_EQ(r.rc, WETGAS_OK);
    const std::vector<int> expected = {WETGAS_OK,           WETGAS_INVALID_ARGUMENT,
                                       WETGAS_INVALID_ARGUMENT, WETGAS_INVALID_ARGUMENT,
                                       WETGAS_OK,           WETGAS_OUT_OF_RANGE,
                                       WETGAS_OUT_OF_RANGE, WETGAS_OUT_OF_RANGE,
                                       WETGAS_OUT_OF_RANGE, WETGAS_OUT_OF_RANGE};
    EXPECT_EQ(r.codes, expected);
    EXPECT_EQ(r.out[4], 25.0);
    expect_matches_scalar(in, r);
}

TEST(Batch, CallErrorsWriteNothing) {
    batch_input in;
    in.add(25.0, 0.01, 1.01325);
    in.add(30.0, 0.02, 1.01325);
    in.props = {WETGAS_PROP_TDB, WETGAS_PROP_XW};
    const std::size_t n = 2, m = 2;
    std::vector<double> out(n * m, sentinel());
    std::vector<int> codes(n * m, -7);
    auto untouched = [&] {
        for (double x : out) EXPECT_EQ(bits_of(x), bits_of(sentinel()));
        for (int c : codes) EXPECT_EQ(c, -7);
    };
    const double* a = in.a.data();
    const double* b = in.b.data();
    const double* p = in.p.data();
    const int* props = in.props.data();

    for (int pair : {int{WETGAS_PAIR_COUNT}, -1, 1 << 30}) {
        EXPECT_EQ(wetgas_eval_batch(pair, n, a, b, p, m, props, 0, 1, out.data(), codes.data()),
                  WETGAS_INVALID_ARGUMENT);
    }
    EXPECT_EQ(wetgas_eval_batch(2, n, nullptr, b, p, m, props, 0, 1, out.data(), codes.data()), 1);
    EXPECT_EQ(wetgas_eval_batch(2, n, a, nullptr, p, m, props, 0, 1, out.data(), codes.data()), 1);
    EXPECT_EQ(wetgas_eval_batch(2, n, a, b, nullptr, m, props, 0, 1, out.data(), codes.data()), 1);
    EXPECT_EQ(wetgas_eval_batch(2, n, a, b, p, m, nullptr, 0, 1, out.data(), codes.data()), 1);
    EXPECT_EQ(wetgas_eval_batch(2, n, a, b, p, m, props, 0, 1, nullptr, codes.data()), 1);
    EXPECT_EQ(wetgas_eval_batch(2, n, a, b, p, m, props, 0, 1, out.data(), nullptr), 1);
    // n * m overflows: no such arrays can exist.
    const std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
    EXPECT_EQ(wetgas_eval_batch(2, huge, a, b, p, 3, props, 0, 1, out.data(), codes.data()), 1);
    untouched();

    // Nothing to do: null pointers are allowed, a bad pair is still refused.
    EXPECT_EQ(wetgas_eval_batch(2, 0, nullptr, nullptr, nullptr, m, props, 0, 0, nullptr, nullptr),
              WETGAS_OK);
    EXPECT_EQ(wetgas_eval_batch(2, n, a, b, p, 0, nullptr, 0, 0, nullptr, nullptr), WETGAS_OK);
    EXPECT_EQ(wetgas_eval_batch(WETGAS_PAIR_COUNT, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, nullptr,
                                nullptr),
              WETGAS_INVALID_ARGUMENT);
}

// Arrays written by the call over arrays it reads: refused with 1 and
// nothing written, whatever the overlap; only out being a, b or p itself
// with one property is an update in place.
TEST(Batch, OverlappingArraysAreRefusedUntouched) {
    const std::size_t n = 3, m = 2;
    // One block of memory holds every array, so that any two can overlap.
    std::vector<double> block(64, sentinel());
    std::vector<int> ints(64, -7);
    const double inputs[3][3] = {{25.0, 0.01, 1.01325}, {30.0, 0.02, 1.01325}, {35.0, 0.0, 1.0}};
    auto fill = [&](double* a, double* b, double* p, int* props) {
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = inputs[i][0];
            b[i] = inputs[i][1];
            p[i] = inputs[i][2];
        }
        props[0] = WETGAS_PROP_TDB;
        props[1] = WETGAS_PROP_XW;
    };
    struct layout {
        const char* why;
        std::size_t a, b, p, out;   // offsets in block
        std::size_t props, codes;   // offsets in ints, or in block (as ints) when set below
        bool codes_in_block;
    } cases[] = {
        {"out is a", 0, 8, 16, 0, 0, 8, false},
        {"out starts inside b", 0, 8, 16, 10, 0, 8, false},
        {"out ends inside p", 0, 8, 16, 12, 0, 8, false},
        {"out covers a and b", 0, 3, 16, 0, 0, 8, false},
        {"codes over a", 0, 8, 16, 32, 0, 0, true},
        {"props inside out", 0, 8, 16, 32, 0, 16, false},
        {"codes overlap props", 0, 8, 16, 32, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::fill(block.begin(), block.end(), sentinel());
        std::fill(ints.begin(), ints.end(), -7);
        double* a = block.data() + c.a;
        double* b = block.data() + c.b;
        double* p = block.data() + c.p;
        double* out = block.data() + c.out;
        int* props = ints.data() + c.props;
        int* codes = c.codes_in_block ? reinterpret_cast<int*>(block.data() + c.a) + 1
                                      : ints.data() + c.codes;
        if (std::string(c.why) == "props inside out")
            props = reinterpret_cast<int*>(block.data() + c.out + 1);
        fill(a, b, p, props);
        const std::vector<double> before_block = block;
        const std::vector<int> before_ints = ints;
        EXPECT_EQ(wetgas_eval_batch(WETGAS_PAIR_TDB_W, n, a, b, p, m, props, 0, 1, out, codes),
                  WETGAS_INVALID_ARGUMENT);
        EXPECT_EQ(std::memcmp(block.data(), before_block.data(), block.size() * sizeof(double)),
                  0);
        EXPECT_EQ(ints, before_ints);
    }

    // One property: out may be a, b or p itself, and gives what separate
    // arrays give.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        std::vector<double> a = {25.0, 30.0, 35.0}, b = {0.01, 0.02, 0.0}, p = {1.01325, 1.01325, 1.0};
        const int prop = WETGAS_PROP_HM;
        std::vector<double> expected(n, sentinel());
        std::vector<int> codes(n, -7), expected_codes(n, -7);
        ASSERT_EQ(wetgas_eval_batch(WETGAS_PAIR_TDB_W, n, a.data(), b.data(), p.data(), 1, &prop,
                                    0, 1, expected.data(), expected_codes.data()),
                  WETGAS_OK);
        double* out = which == 0 ? a.data() : which == 1 ? b.data() : p.data();
        ASSERT_EQ(wetgas_eval_batch(WETGAS_PAIR_TDB_W, n, a.data(), b.data(), p.data(), 1, &prop,
                                    0, 1, out, codes.data()),
                  WETGAS_OK);
        EXPECT_EQ(codes, expected_codes);
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(bits_of(out[i]), bits_of(expected[i]));
        // Shifted by one row it would overwrite the next row's input.
        EXPECT_EQ(wetgas_eval_batch(WETGAS_PAIR_TDB_W, n - 1, a.data(), b.data(), p.data(), 1,
                                    &prop, 0, 1, out + 1, codes.data()),
                  WETGAS_INVALID_ARGUMENT);
    }
}

TEST(Batch, LeavesTheCallerInTheDefaultFloatingPointEnvironment) {
    batch_input in = tdb_w_grid(WETGAS_SI);
    in.props = all_properties();
    const batch_output plain = run_batch(in, 3);
    // Round toward zero with flush-to-zero and denormals-are-zero: none of
    // it may reach the results, on the caller's thread or on the workers.
    caller_fp::enter(0xFFC0u);
    const batch_output odd = run_batch(in, 3);
    const bool left_default = caller_fp::is_default();
    caller_fp::leave();
    EXPECT_TRUE(left_default);
    EXPECT_EQ(odd.codes, plain.codes);
    EXPECT_EQ(0, std::memcmp(odd.out.data(), plain.out.data(), plain.out.size() * sizeof(double)));
}

}  // namespace
