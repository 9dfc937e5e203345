// The C++ interface of wetgas.hpp against the C calls it wraps: the same
// bits, failures as wetgas::error with the record of wetgas_last_failure
// (or as an empty optional where asked), the catalogue, the batch over
// vectors, the processes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "wetgas.hpp"

namespace {

namespace wg = wetgas;
// One standard atmosphere in bar, the pressure unit of the SI calls; the IP case below gives psi
// instead.
constexpr double atm = 1.01325;

// Compares representations, not values: 0.0 and -0.0 differ here, and a NaN equals a NaN of the
// same bits, the reverse of == in both respects.
bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

TEST(CppApi, StateGivesTheCCallsBits) {
    struct state_case {
        wg::pair pair;
        double a, b, p;
        wg::units units;
        wg::datum datum;
    };
    // The cases change pair, unit system and datum together. The last fixes its state from an
    // enthalpy, so there the ASHRAE datum applies to an input as well as to the outputs.
    const state_case cases[] = {
        {wg::pair::tdb_rh, 30, 0.5, atm, wg::units::si, wg::datum::library},
        {wg::pair::tdb_twb, 86, 70, 14.696, wg::units::ip, wg::datum::ashrae},
        {wg::pair::w_h, 0.01, 50, 2.0, wg::units::si, wg::datum::ashrae},
    };
    for (const state_case& c : cases) {
        const wg::state s(c.pair, c.a, c.b, c.p, c.units, c.datum);
        EXPECT_EQ(s.pair(), c.pair);
        EXPECT_EQ(s.units(), c.units);
        EXPECT_EQ(s.datum(), c.datum);
        for (int prop = 0; prop < WETGAS_PROPERTY_COUNT; ++prop) {
            double expected = 0;
            const int rc = wetgas_eval_datum(static_cast<int>(c.pair), c.a, c.b, c.p, prop,
                                             static_cast<int>(c.units), static_cast<int>(c.datum),
                                             &expected);
            // The C return code decides what the wrapper owes: a value exactly where rc is
            // WETGAS_OK, an empty optional elsewhere. `expected` means something only in the first
            // case, so the bits are compared inside the `if`.
            const std::optional<double> got = s.try_get(static_cast<wg::property>(prop));
            ASSERT_EQ(got.has_value(), rc == WETGAS_OK) << prop;
            if (got) {
                EXPECT_TRUE(same_bits(*got, expected)) << prop;
                // get() throws where try_get() comes back empty, so it is called once a value is
                // known to exist.
                EXPECT_TRUE(same_bits(s.get(static_cast<wg::property>(prop)), expected)) << prop;
            }
        }
    }
}

TEST(CppApi, FailuresCarryTheRecord) {
    try {
        wg::state hot(wg::pair::tdb_rh, 400, 0.5, atm);
        // FAIL() returns from the test, so the handler below runs only if the constructor threw.
        FAIL() << "a state at 400 degC was made";
    } catch (const wg::error& e) {
        EXPECT_EQ(e.result(), wg::result::out_of_range);
        EXPECT_EQ(e.reason(), wg::reason::t_range);
        EXPECT_STREQ(e.what(), "the dry-bulb temperature is outside 173.15 to 645.15 K");
        EXPECT_EQ(e.failure().input, wg::input::a);
        EXPECT_EQ(e.failure().quantity, wg::property::tdb);
        // The message speaks in kelvin, but the record's limits are in the units of the call:
        // 173.15 - 273.15 = -100 and 645.15 - 273.15 = 372 degC.
        EXPECT_EQ(e.failure().lower, -100);
        EXPECT_EQ(e.failure().upper, 372);
    }
    wg::failure_info why;
    // make() reports through the optional and `why` instead of throwing. The humidity is a
    // fraction whose accepted upper limit is 2, so 3 is refused as input b.
    EXPECT_FALSE(wg::state::make(wg::pair::tdb_rh, 30, 3, atm, wg::units::si,
                                 wg::datum::library, &why));
    EXPECT_EQ(why.reason, wg::reason::rh_range);
    EXPECT_EQ(why.input, wg::input::b);
    EXPECT_EQ(why.upper, 2);
    EXPECT_TRUE(wg::state::make(wg::pair::tdb_rh, 30, 0.5, atm));

    // A property that fails on a state that exists: the state is made, the
    // property throws, and try_get tells why.
    const wg::state s(wg::pair::tdb_rh, 30, 0.5, atm, wg::units::si,
                      static_cast<wg::datum>(WETGAS_DATUM_LIBRARY));
    EXPECT_THROW(s.get(static_cast<wg::property>(WETGAS_PROPERTY_COUNT)), wg::error);
    // `why` still holds the humidity failure from above, so these checks also show that a new
    // failure replaces the old record. The code names no property, hence the empty quantity.
    EXPECT_FALSE(s.try_get(static_cast<wg::property>(WETGAS_PROPERTY_COUNT), &why));
    EXPECT_EQ(why.result, wg::result::invalid_argument);
    EXPECT_EQ(why.input, wg::input::property);
    EXPECT_FALSE(why.quantity.has_value());
    try {
        wg::state(wg::pair::tdb_rh, 30, 0.5, atm, wg::units::si, static_cast<wg::datum>(7));
        FAIL() << "datum 7 was taken";
    } catch (const wg::error& e) {
        EXPECT_EQ(e.reason(), wg::reason::datum_code);
        EXPECT_EQ(e.failure().input, wg::input::datum);
    }
}

TEST(CppApi, Catalogue) {
    EXPECT_EQ(wg::property_count(), WETGAS_PROPERTY_COUNT);
    EXPECT_EQ(wg::pair_count(), WETGAS_PAIR_COUNT);
    EXPECT_EQ(wg::process_output_count(), WETGAS_PROC_OUTPUTS);
    EXPECT_EQ(wg::name(wg::property::hm), "HM");
    EXPECT_EQ(wg::description(wg::property::tdew), "dew-point temperature");
    // The text is UTF-8: a middle dot, then a degree sign. The literal is split before F because F
    // is a hex digit and would otherwise be read as part of the \xB0 escape.
    EXPECT_EQ(wg::unit(wg::property::sm, wg::units::ip), "Btu/(lb\xC2\xB7\xC2\xB0" "F)");
    EXPECT_EQ(wg::name(wg::process_output::shr), "SHR");
    EXPECT_EQ(wg::unit(wg::process_output::dry_air, wg::units::ip), "lb/h");
    EXPECT_EQ(wg::description(wg::process_output::adp), "apparatus dew point");
    // Case and surrounding blanks are ignored, but a blank inside the name, as in "H M" below, is
    // not.
    EXPECT_EQ(wg::property_named(" hm\t"), wg::property::hm);
    EXPECT_EQ(wg::property_named("Tdew"), wg::property::tdew);
    EXPECT_EQ(wg::property_named("19"), std::nullopt);  // names only, not codes
    EXPECT_EQ(wg::property_named("H M"), std::nullopt);
    EXPECT_EQ(wg::inputs(wg::pair::w_h), std::make_pair(wg::property::w, wg::property::hm));
    // The upper limit of 372 degC in degF: 372 * 1.8 + 32 = 701.6.
    EXPECT_EQ(wg::input_range(wg::property::tdb, wg::units::ip).upper, 701.6);
    EXPECT_TRUE(std::isinf(wg::input_range(wg::property::w).upper));
    EXPECT_TRUE(wg::moves_with_datum(wg::property::smh));
    EXPECT_FALSE(wg::moves_with_datum(wg::property::w));
    EXPECT_EQ(wg::constant_value(wg::constant::t_max, wg::units::si), 372);
    EXPECT_NEAR(wg::pressure_at_altitude(0), atm, 1e-9);
    EXPECT_THROW(wg::pressure_at_altitude(20000), wg::error);
    EXPECT_THROW(wg::name(static_cast<wg::property>(-1)), wg::error);
    EXPECT_THROW(wg::inputs(static_cast<wg::pair>(WETGAS_PAIR_COUNT)), wg::error);
}

// The lookups, conversions and hints over the C calls.
TEST(CppApi, WordsConversionsAndHints) {
    // property_of is wider than property_named: it also takes descriptive words and decimal codes,
    // so "19" is found here and refused there.
    EXPECT_EQ(wg::property_of("Dew point"), wg::property::tdew);
    EXPECT_EQ(wg::property_of("19"), wg::property::hm);
    EXPECT_EQ(wg::property_of("enthalpie"), std::nullopt);
    // A misspelt word is not resolved by property_of; the near match has to be asked for
    // separately, and may itself be empty.
    EXPECT_EQ(wg::nearest_property("enthalpie"), wg::property::hm);
    EXPECT_EQ(wg::nearest_property("zzzz"), std::nullopt);
    // Exact equality holds because the psi figure is 101325 * 0.000145038, the factor the library
    // converts with.
    EXPECT_EQ(wg::to_internal(wg::property::p, 14.69597535, wg::units::ip), 101325.0);
    EXPECT_EQ(wg::from_internal(wg::property::tdb, 293.15), 20.0);
    EXPECT_THROW(wg::from_internal(wg::property::tdb, std::nan("")), wg::error);
    try {
        const wg::state s(wg::pair::tdb_rh, 30.0, 50.0, 1.01325);
        FAIL() << "a relative humidity of 50 was accepted";
    } catch (const wg::error& e) {
        // The hint needs the failure record and the value as typed: 50 read as a percentage is 50
        // / 100 = 0.5.
        const wg::input_hint_info h = wg::input_hint(e.failure(), 50.0);
        EXPECT_EQ(h.text, "for 50 % write 0.5");
        EXPECT_EQ(h.unit, "%");
        EXPECT_EQ(h.meant, 0.5);
    }
    // A record without a failure gives no text and hands the value back unchanged.
    const wg::input_hint_info none = wg::input_hint(wg::failure_info{}, 50.0);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(none.meant, 50.0);
}

TEST(CppApi, BatchOverVectors) {
    const std::vector<double> a = {20, 30, 400}, b = {0.3, 0.5, 0.5}, p = {atm, 2.0, atm};
    const std::vector<wg::property> props = {wg::property::hm, wg::property::twb};
    for (wg::datum d : {wg::datum::library, wg::datum::ashrae}) {
        // Three states by two properties give six values, addressed as (state, property). The
        // state at 400 degC fails in its own elements, as a code and a NaN, and does not throw or
        // disturb its neighbours.
        const wg::batch_result r = wg::eval_batch(wg::pair::tdb_rh, a, b, p, props, {wg::units::si, d, 1});
        ASSERT_EQ(r.values.size(), 6u);
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t j = 0; j < props.size(); ++j) {
                const auto s = wg::state::make(wg::pair::tdb_rh, a[i], b[i], p[i], wg::units::si, d);
                EXPECT_EQ(r.ok(i, j), s.has_value()) << i;
                if (s) {
                    EXPECT_TRUE(same_bits(r.value(i, j), s->get(props[j])));
                } else {
                    EXPECT_EQ(r.code(i, j), wg::result::out_of_range);
                    EXPECT_TRUE(std::isnan(r.value(i, j)));
                }
            }
        }
    }
    // Vectors of unequal length are reported as std::invalid_argument, whereas a bad datum, below,
    // refuses the whole batch with wg::error.
    EXPECT_THROW(wg::eval_batch(wg::pair::tdb_rh, a, {1.0}, p, props), std::invalid_argument);
    try {
        wg::eval_batch(wg::pair::tdb_rh, a, b, p, props, {wg::units::si, static_cast<wg::datum>(2), 1});
        FAIL() << "datum 2 was taken";
    } catch (const wg::error& e) {
        EXPECT_EQ(e.reason(), wg::reason::datum_code);
    }
}

TEST(CppApi, ProcessesGiveTheCCallsBits) {
    const wg::state in(wg::pair::tdb_twb, 27, 19.5, atm);
    // run() takes the flow last, after the two process parameters; the C call below takes it
    // before them.
    const wg::process_result coil_adp = wg::run(wg::process::coil_adp, in, 10, 0.1, 1.0);
    double expected[WETGAS_PROC_OUTPUTS];
    ASSERT_EQ(wetgas_process_opt(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_TWB, 27, 19.5, atm,
                                 1.0, WETGAS_FLOW_MASS, 10, 0.1, WETGAS_SI, WETGAS_DATUM_LIBRARY,
                                 WETGAS_OPTION_NONE, expected),
              WETGAS_OK);
    // The C call with options is the reference because the calls without them do not write the fog
    // outputs, and this loop compares all outputs.
    for (int i = 0; i < WETGAS_PROC_OUTPUTS; ++i)
        EXPECT_TRUE(same_bits(coil_adp[static_cast<wg::process_output>(i)], expected[i])) << i;

    const wg::state out(wg::pair::tdb_twb, 13, 12.5, atm);
    const wg::process_result coil = wg::coil(in, out, 1.0);
    // Heat taken from the air counts as negative.
    EXPECT_LT(coil[wg::process_output::kw], 0);
    EXPECT_THROW(wg::run(wg::process::evaporative, in, 2.0), wg::error);

    // Each state carries its own pressure, while a coil has a single one, so states that disagree
    // must be refused.
    const wg::state other_pressure(wg::pair::tdb_twb, 13, 12.5, 2.0);
    try {
        wg::coil(in, other_pressure);
        FAIL() << "states at two pressures were taken";
    } catch (const wg::error& e) {
        EXPECT_EQ(e.reason(), wg::reason::process_pressure);
        EXPECT_EQ(e.result(), wg::result::out_of_range);
    }
    const wg::process_result mixed =
        wg::mix({{in, 1.0}, {wg::state(wg::pair::tdb_rh, 10, 0.8, atm), 1.0}});
    // With equal flows at 27 and 10 degC the mixture must lie between the two; these are bounds,
    // not an expected value.
    EXPECT_GT(mixed[wg::process_output::tdb], 10);
    EXPECT_LT(mixed[wg::process_output::tdb], 27);
    EXPECT_THROW(wg::mix({}), wg::error);
    const auto rec = wg::recovery({wg::state(wg::pair::tdb_rh, 32, 0.5, atm), 1.0},
                                  {wg::state(wg::pair::tdb_rh, 24, 0.5, atm), 1.0}, 0.7, 0.6);
    // The first result is the supply side, cooled from 32 towards 24 degC, and the second is the
    // exhaust, warmed by it.
    EXPECT_LT(rec.first[wg::process_output::tdb], 32);
    EXPECT_GT(rec.second[wg::process_output::tdb], 24);
}

}  // namespace

namespace {

TEST(CppApi, ChartAsJson) {
    const std::string m = wetgas::chart(R"({"states": [{"pair": "TDB_RH", "a": 30, "b": 0.5}]})");
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(m.rfind("{\"schema\":\"wetgas-chart-1\"", 0), 0u);
    EXPECT_EQ(m.back(), '}');
    try {
        wetgas::chart(R"({"pressure": 0})");
        FAIL() << "a chart at zero pressure";
    } catch (const wetgas::error& e) {
        EXPECT_EQ(e.reason(), wetgas::reason::no_chart);
    }
    try {
        wetgas::chart("{\"width\": 10}");
        FAIL() << "a chart 10 px wide";
    } catch (const wetgas::error& e) {
        EXPECT_EQ(e.reason(), wetgas::reason::chart_request);
        // For a refused request the index is the offset of the offending value in the text: in
        // {"width": 10} the digit 1 is at offset 10, counted from 0. That the width is also 10 is
        // a coincidence.
        EXPECT_EQ(e.failure().index, 10u);
    }
}

}  // namespace
