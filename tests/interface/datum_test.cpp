// The calls in a datum, through the C interface: the library's datum gives
// the plain calls' bits; the ASHRAE datum moves exactly the enthalpies and
// entropies, by the reference states that wetgas_const gives, outputs and
// inputs alike (a state fixed from its own ASHRAE enthalpy or entropy is
// the state again); a datum out of range is refused with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "wetgas.h"

namespace {

constexpr double untouched = -12345.678;
constexpr double atm = 1.01325;
constexpr int ashrae = WETGAS_DATUM_ASHRAE;
constexpr int library = WETGAS_DATUM_LIBRARY;

double constant(int which, int units) {
    double v = untouched;
    EXPECT_EQ(wetgas_const(which, units, &v), WETGAS_OK);
    return v;
}

double value(int pair, double a, double b, double p, int prop, int units, int datum) {
    double v = untouched;
    EXPECT_EQ(wetgas_eval_datum(pair, a, b, p, prop, units, datum, &v), WETGAS_OK)
        << "pair " << pair << " prop " << prop;
    return v;
}

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

struct state_case {
    int pair;
    double a, b, p;
    int units;
};

// States across the range, in both unit systems, wet and dry, ice and
// liquid, low and high pressure.
const state_case states[] = {
    {WETGAS_PAIR_TDB_RH, 30, 0.5, atm, WETGAS_SI},
    {WETGAS_PAIR_TDB_RH, -20, 0.8, atm, WETGAS_SI},
    {WETGAS_PAIR_TDB_W, 0, 0, atm, WETGAS_SI},
    {WETGAS_PAIR_TDB_RH, 80, 0.9, 10.0, WETGAS_SI},
    {WETGAS_PAIR_TDB_RH, 86, 0.4, 14.696, WETGAS_IP},
    {WETGAS_PAIR_TDB_TWB, 20, 15, 12.0, WETGAS_IP},
};

// Which properties the datum moves, and the share of each reference state in
// the move: dry air once, the water W times or once, per kg of humid air.
struct move {
    int prop;
    int air, water;  // wetgas_const selectors, -1 for none
    bool water_per_w, per_humid_air;
};

const move moves[] = {
    {WETGAS_PROP_HA, WETGAS_CONST_H_AIR_0F, -1, false, false},
    {WETGAS_PROP_HM, WETGAS_CONST_H_AIR_0F, WETGAS_CONST_H_WATER_32F, true, false},
    {WETGAS_PROP_HW, -1, WETGAS_CONST_H_WATER_32F, false, false},
    {WETGAS_PROP_HG, -1, WETGAS_CONST_H_WATER_32F, false, false},
    {WETGAS_PROP_SA, WETGAS_CONST_S_AIR_0F, -1, false, false},
    {WETGAS_PROP_SM, WETGAS_CONST_S_AIR_0F, WETGAS_CONST_S_WATER_32F, true, false},
    {WETGAS_PROP_SW, -1, WETGAS_CONST_S_WATER_32F, false, false},
    {WETGAS_PROP_SG, -1, WETGAS_CONST_S_WATER_32F, false, false},
    {WETGAS_PROP_HMH, WETGAS_CONST_H_AIR_0F, WETGAS_CONST_H_WATER_32F, true, true},
    {WETGAS_PROP_SMH, WETGAS_CONST_S_AIR_0F, WETGAS_CONST_S_WATER_32F, true, true},
};

const move* move_of(int prop) {
    for (const move& m : moves)
        if (m.prop == prop) return &m;
    return nullptr;
}

TEST(Datum, LibraryDatumIsThePlainCallBitForBit) {
    for (const state_case& s : states) {
        for (int prop = 0; prop <= WETGAS_PROPERTY_COUNT; ++prop) {
            double plain = untouched, in_datum = untouched;
            const int rc = wetgas_eval(s.pair, s.a, s.b, s.p, prop, s.units, &plain);
            int reason = -1;
            wetgas_last_reason(&reason);
            EXPECT_EQ(wetgas_eval_datum(s.pair, s.a, s.b, s.p, prop, s.units, library, &in_datum),
                      rc);
            int reason_datum = -2;
            wetgas_last_reason(&reason_datum);
            EXPECT_EQ(reason_datum, reason);
            EXPECT_TRUE(same_bits(plain, in_datum)) << "prop " << prop;
        }
    }
    double plain[WETGAS_PROC_OUTPUTS], in_datum[WETGAS_PROC_OUTPUTS];
    ASSERT_EQ(wetgas_process(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_TWB, 27, 19.5, atm, 1.0,
                             WETGAS_FLOW_MASS, 10, 0.1, WETGAS_SI, plain),
              WETGAS_OK);
    ASSERT_EQ(wetgas_process_datum(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_TWB, 27, 19.5, atm,
                                   1.0, WETGAS_FLOW_MASS, 10, 0.1, WETGAS_SI, library, in_datum),
              WETGAS_OK);
    // The calls without options write the outputs before the fog outputs.
    for (int i = 0; i < WETGAS_PROC_FOG; ++i)
        EXPECT_TRUE(same_bits(plain[i], in_datum[i])) << "output " << i;
}

// Every property in the ASHRAE datum against the formula of wetgas_const's
// comment, with the reference states it gives; the others unmoved.
TEST(Datum, AshraeOutputsMoveByTheReferenceStates) {
    for (const state_case& s : states) {
        const double w = value(s.pair, s.a, s.b, s.p, WETGAS_PROP_W, s.units, library);
        for (int prop = 0; prop < WETGAS_PROPERTY_COUNT; ++prop) {
            double lib = untouched, ash = untouched;
            const int rc = wetgas_eval(s.pair, s.a, s.b, s.p, prop, s.units, &lib);
            ASSERT_EQ(wetgas_eval_datum(s.pair, s.a, s.b, s.p, prop, s.units, ashrae, &ash), rc);
            int moved = -1;
            ASSERT_EQ(wetgas_property_datum(prop, &moved), WETGAS_OK);
            const move* m = move_of(prop);
            EXPECT_EQ(moved, m != nullptr ? 1 : 0) << "prop " << prop;
            if (rc != WETGAS_OK) continue;
            if (m == nullptr) {
                EXPECT_TRUE(same_bits(lib, ash)) << "prop " << prop;
                continue;
            }
            const double air = m->air < 0 ? 0 : constant(m->air, s.units);
            const double water =
                m->water < 0 ? 0 : constant(m->water, s.units) * (m->water_per_w ? w : 1.0);
            const double expected = lib - (air + water) / (m->per_humid_air ? 1 + w : 1.0);
            EXPECT_EQ(ash, expected) << "prop " << prop << " at " << s.a << ", " << s.b;
        }
    }
    // Dry air at 0 degF and 101325 Pa has no enthalpy nor entropy in the
    // ASHRAE datum.
    const double p_ref = 101325.0 * 0.000145038;  // psi as the library converts it
    EXPECT_EQ(value(WETGAS_PAIR_TDB_W, 0, 0, p_ref, WETGAS_PROP_HA, WETGAS_IP, ashrae), 0);
    EXPECT_EQ(value(WETGAS_PAIR_TDB_W, 0, 0, p_ref, WETGAS_PROP_SA, WETGAS_IP, ashrae), 0);
}

// Every pair with an enthalpy or entropy input, fixed from the ASHRAE values
// of a state: the state again (the searches' tolerances, 1e-9 K and 1e-9 in
// the humidity ratio, and the datum's iteration on W).
TEST(Datum, AshraeInputsFixTheStateTheyCameFrom) {
    const state_case bases[] = {
        {WETGAS_PAIR_TDB_RH, 30, 0.5, atm, WETGAS_SI},
        {WETGAS_PAIR_TDB_RH, 5, 0.7, 3.0, WETGAS_SI},
        {WETGAS_PAIR_TDB_RH, 95, 0.3, 14.696, WETGAS_IP},
    };
    int tested = 0;
    for (const state_case& base : bases) {
        const double t = value(base.pair, base.a, base.b, base.p, WETGAS_PROP_TDB, base.units, library);
        const double w = value(base.pair, base.a, base.b, base.p, WETGAS_PROP_W, base.units, library);
        for (int pair = 0; pair < WETGAS_PAIR_COUNT; ++pair) {
            int qa = -1, qb = -1;
            ASSERT_EQ(wetgas_pair_inputs(pair, &qa, &qb), WETGAS_OK);
            int ma = 0, mb = 0;
            wetgas_property_datum(qa, &ma);
            wetgas_property_datum(qb, &mb);
            if (!ma && !mb) continue;
            const double a = value(base.pair, base.a, base.b, base.p, qa, base.units, ashrae);
            const double b = value(base.pair, base.a, base.b, base.p, qb, base.units, ashrae);
            double t2 = untouched, w2 = untouched;
            ASSERT_EQ(wetgas_eval_datum(pair, a, b, base.p, WETGAS_PROP_TDB, base.units, ashrae, &t2),
                      WETGAS_OK)
                << "pair " << pair;
            ASSERT_EQ(wetgas_eval_datum(pair, a, b, base.p, WETGAS_PROP_W, base.units, ashrae, &w2),
                      WETGAS_OK);
            EXPECT_NEAR(t2, t, 1e-6) << "pair " << pair;
            EXPECT_NEAR(w2, w, 1e-8 * (1 + w)) << "pair " << pair;
            // The same inputs taken in the library's datum are another state.
            double t_lib = untouched, w_lib = untouched;
            if (wetgas_eval(pair, a, b, base.p, WETGAS_PROP_TDB, base.units, &t_lib) == WETGAS_OK &&
                wetgas_eval(pair, a, b, base.p, WETGAS_PROP_W, base.units, &w_lib) == WETGAS_OK) {
                EXPECT_GT(std::max(std::fabs(t_lib - t), 1e3 * std::fabs(w_lib - w)), 1e-3)
                    << "pair " << pair;
            }
            ++tested;
        }
    }
    EXPECT_GT(tested, 0);
}

TEST(Datum, BatchGivesTheScalarCallsElements) {
    const std::vector<double> a = {30, 60, 40, -10, 400};
    const std::vector<double> b = {0.01, 0.02, 0.05, 0.001, 0.01};
    const std::vector<double> p = {atm, atm, 5.0, atm, atm};
    const std::vector<int> props = {WETGAS_PROP_HM, WETGAS_PROP_TDB, WETGAS_PROP_SMH, 99};
    const std::size_t n = a.size(), m = props.size();
    for (int datum : {library, ashrae}) {
        // TDB_H: the enthalpy given is in the datum too.
        std::vector<double> out(n * m, untouched);
        std::vector<int> codes(n * m, -1);
        ASSERT_EQ(wetgas_eval_batch_datum(WETGAS_PAIR_TDB_H, n, a.data(), b.data(), p.data(), m,
                                          props.data(), WETGAS_SI, datum, 1, out.data(),
                                          codes.data()),
                  WETGAS_OK);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < m; ++j) {
                double v = untouched;
                const int rc = wetgas_eval_datum(WETGAS_PAIR_TDB_H, a[i], b[i], p[i], props[j],
                                                 WETGAS_SI, datum, &v);
                EXPECT_EQ(codes[i * m + j], rc) << i << "," << j;
                EXPECT_TRUE(same_bits(out[i * m + j], v)) << i << "," << j;
            }
        }
    }
}

// Through a process: the leaving enthalpy is that of the leaving state in
// the datum, the change is leaving less entering, the water's enthalpy is
// moved as HW is, and the heat is the same in both datums; a steam
// enthalpy given in the datum gives the same leaving air.
TEST(Datum, ProcessesInTheAshraeDatum) {
    for (int units : {WETGAS_SI, WETGAS_IP}) {
        const double t_in = units ? 80.6 : 27, twb = units ? 67.1 : 19.5;
        const double adp = units ? 50 : 10, p = units ? 14.696 : atm;
        double lib[WETGAS_PROC_OUTPUTS], ash[WETGAS_PROC_OUTPUTS];
        ASSERT_EQ(wetgas_process_datum(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_TWB, t_in, twb, p,
                                       1.0, WETGAS_FLOW_MASS, adp, 0.1, units, library, lib),
                  WETGAS_OK);
        ASSERT_EQ(wetgas_process_datum(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_TWB, t_in, twb, p,
                                       1.0, WETGAS_FLOW_MASS, adp, 0.1, units, ashrae, ash),
                  WETGAS_OK);
        const double h_in = value(WETGAS_PAIR_TDB_TWB, t_in, twb, p, WETGAS_PROP_HM, units, ashrae);
        const double h_out = value(WETGAS_PAIR_TDB_W, ash[WETGAS_PROC_TDB], ash[WETGAS_PROC_W], p,
                                   WETGAS_PROP_HM, units, ashrae);
        EXPECT_NEAR(ash[WETGAS_PROC_HM], h_out, 1e-12 * (1 + std::fabs(h_out)));
        EXPECT_NEAR(ash[WETGAS_PROC_DH], h_out - h_in, 1e-9);
        EXPECT_EQ(ash[WETGAS_PROC_HEAT], lib[WETGAS_PROC_HEAT]);
        EXPECT_EQ(ash[WETGAS_PROC_KW], lib[WETGAS_PROC_KW]);
        EXPECT_EQ(ash[WETGAS_PROC_WATER_H],
                  lib[WETGAS_PROC_WATER_H] - constant(WETGAS_CONST_H_WATER_32F, units));

        const double h_steam_lib = units ? 1150 : 2676;
        double s_lib[WETGAS_PROC_OUTPUTS], s_ash[WETGAS_PROC_OUTPUTS];
        ASSERT_EQ(wetgas_process(WETGAS_PROCESS_STEAM_H, WETGAS_PAIR_TDB_RH, t_in, 0.2, p, 1.0,
                                 WETGAS_FLOW_MASS, h_steam_lib, 0.008, units, s_lib),
                  WETGAS_OK);
        ASSERT_EQ(wetgas_process_datum(
                      WETGAS_PROCESS_STEAM_H, WETGAS_PAIR_TDB_RH, t_in, 0.2, p, 1.0,
                      WETGAS_FLOW_MASS, h_steam_lib - constant(WETGAS_CONST_H_WATER_32F, units),
                      0.008, units, ashrae, s_ash),
                  WETGAS_OK);
        EXPECT_NEAR(s_ash[WETGAS_PROC_TDB], s_lib[WETGAS_PROC_TDB], 1e-12 * std::fabs(t_in));
        EXPECT_EQ(s_ash[WETGAS_PROC_W], s_lib[WETGAS_PROC_W]);
    }
    // The mix and the heat recovery move each side's enthalpy too.
    const int pairs[2] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
    const double ta[2] = {30, 10}, rb[2] = {0.5, 0.8}, flows[2] = {1, 2};
    double mix[WETGAS_PROC_OUTPUTS];
    ASSERT_EQ(wetgas_mix_datum(2, pairs, ta, rb, flows, WETGAS_FLOW_MASS, atm, WETGAS_SI, ashrae,
                               mix),
              WETGAS_OK);
    EXPECT_NEAR(mix[WETGAS_PROC_HM],
                value(WETGAS_PAIR_TDB_W, mix[WETGAS_PROC_TDB], mix[WETGAS_PROC_W], atm,
                      WETGAS_PROP_HM, WETGAS_SI, ashrae),
                1e-9);
    double sup[WETGAS_PROC_OUTPUTS], exh[WETGAS_PROC_OUTPUTS];
    ASSERT_EQ(wetgas_recovery_datum(WETGAS_PAIR_TDB_RH, 32, 0.5, 1, WETGAS_PAIR_TDB_RH, 24, 0.5, 1,
                                    WETGAS_FLOW_MASS, atm, 0.7, 0.6, WETGAS_SI, ashrae, sup, exh),
              WETGAS_OK);
    EXPECT_NEAR(exh[WETGAS_PROC_HM],
                value(WETGAS_PAIR_TDB_W, exh[WETGAS_PROC_TDB], exh[WETGAS_PROC_W], atm,
                      WETGAS_PROP_HM, WETGAS_SI, ashrae),
                1e-9);
}

// A datum out of range is refused before anything is computed: result 1,
// reason DATUM_CODE, the input named, nothing written; the batch writes no
// element even for a state that could be fixed.
TEST(Datum, DatumOutOfRangeIsRefusedWithNothingWritten) {
    double out[WETGAS_PROC_OUTPUTS];
    const double pattern = untouched;
    auto expect_refused = [&](int rc, const char* what) {
        EXPECT_EQ(rc, WETGAS_INVALID_ARGUMENT) << what;
        int reason = -1, input = -1, quantity = 0;
        size_t index = 9;
        double lo = 0, hi = 0;
        ASSERT_EQ(wetgas_last_failure(&reason, &input, &index, &quantity, &lo, &hi), WETGAS_OK);
        EXPECT_EQ(reason, WETGAS_REASON_DATUM_CODE) << what;
        EXPECT_EQ(input, WETGAS_INPUT_DATUM) << what;
        for (double v : out) ASSERT_EQ(v, pattern) << what;
    };
    for (int datum : {-1, 2, 1 << 30}) {
        std::fill(std::begin(out), std::end(out), pattern);
        expect_refused(wetgas_eval_datum(1, 30, 0.5, atm, WETGAS_PROP_HM, 0, datum, out), "eval");
        expect_refused(wetgas_eval_str_datum(1, 30, 0.5, atm, "HM", 0, datum, out), "eval_str");
        const double a = 30, b = 0.5, p = atm;
        const int prop = WETGAS_PROP_HM;
        int code = -7;
        expect_refused(wetgas_eval_batch_datum(1, 1, &a, &b, &p, 1, &prop, 0, datum, 1, out, &code),
                       "batch");
        EXPECT_EQ(code, -7);
        expect_refused(wetgas_process_datum(WETGAS_PROCESS_HEAT, 1, 30, 0.5, atm, 1, 0, 1, 0, 0,
                                            datum, out),
                       "process");
        expect_refused(wetgas_coil_datum(1, 30, 0.5, 1, 20, 0.6, atm, 1, 0, 0, datum, out), "coil");
        const int pr = 1;
        const double f = 1;
        expect_refused(wetgas_mix_datum(1, &pr, &a, &b, &f, 0, atm, 0, datum, out), "mix");
        double ex[WETGAS_PROC_OUTPUTS];
        expect_refused(wetgas_recovery_datum(1, 30, 0.5, 1, 1, 20, 0.5, 1, 0, atm, 0.5, 0.5, 0,
                                             datum, out, ex),
                       "recovery");
    }
    int moved = 7;
    EXPECT_EQ(wetgas_property_datum(WETGAS_PROPERTY_COUNT, &moved), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_property_datum(-1, &moved), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_property_datum(WETGAS_PROP_HM, nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(moved, 7);
}

}  // namespace
