// The zones of the standards: the data-centre envelopes' corners where the
// guidelines' limits meet, the comfort zone's edges where the vote reaches
// its limit, the adaptive band, where states lie against each zone, the
// hours of a series, and the inputs each zone's model refuses.
#include "chart/zones.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/chart_model.hpp"
#include "chart/comfort.hpp"
#include "formulations/atmosphere.hpp"
#include "interface/catalog.hpp"

namespace wetgas::core {
namespace {

constexpr double atm = 101325.0;

wet_gas state(int pair, double a, double b, double p = atm) {
    wet_gas s;
    at_pair(s, pair, a, b, p);
    return s;
}

zone_spec envelope(const char* name, int edition = 2021) {
    zone_spec z;
    z.kind = zone_kind::envelope;
    z.envelope = name;
    z.edition = edition;
    return z;
}

zone_spec comfort(double clo, double met = 1.1, double v = 0.1) {
    zone_spec z;
    z.kind = zone_kind::comfort;
    z.clo = clo;
    z.met = met;
    z.air_speed = v;
    return z;
}

zone_spec adaptive(double t_outdoor, int acceptability = 80) {
    zone_spec z;
    z.kind = zone_kind::adaptive;
    z.t_outdoor = t_outdoor;
    z.acceptability = acceptability;
    return z;
}

// The envelopes of ASHRAE TC 9.9, Thermal Guidelines for Data Processing
// Environments, 4th (2015) and 5th (2021) editions, Table 2.1: each corner
// of the outline is a state given by the two limits that meet there (dry
// bulb, dew point, relative humidity), fixed by the library's own pair of
// those inputs. The outline finds them by bisection to the doubles' last
// bits; the pairs solve to 1e-9 K: 1e-6 K and 1e-9 in W.
TEST(Zones, EnvelopeCornersAreWhereTheGuidelinesLimitsMeet) {
    struct corner {
        int pair;
        double a, b;  // degC, or fraction for RH
    };
    struct row {
        const char* name;
        int edition;
        std::vector<corner> corners;
    };
    auto allowable = [](double t0, double t1, double dew_hi, double rh_hi) {
        return std::vector<corner>{
            {WETGAS_PAIR_TDB_TDEW, t0, -12}, {WETGAS_PAIR_TDEW_RH, -12, 0.08},
            {WETGAS_PAIR_TDB_RH, t1, 0.08},  {WETGAS_PAIR_TDB_TDEW, t1, dew_hi},
            {WETGAS_PAIR_TDEW_RH, dew_hi, rh_hi}, {WETGAS_PAIR_TDB_RH, t0, rh_hi}};
    };
    auto recommended = [](double rh_hi) {
        return std::vector<corner>{{WETGAS_PAIR_TDB_TDEW, 18, -9}, {WETGAS_PAIR_TDB_TDEW, 27, -9},
                                   {WETGAS_PAIR_TDB_TDEW, 27, 15}, {WETGAS_PAIR_TDEW_RH, 15, rh_hi},
                                   {WETGAS_PAIR_TDB_RH, 18, rh_hi}};
    };
    const row rows[] = {
        {"recommended", 2015, recommended(0.60)}, {"recommended", 2021, recommended(0.70)},
        {"A1", 2021, allowable(15, 32, 17, 0.80)}, {"A2", 2021, allowable(10, 35, 21, 0.80)},
        {"A3", 2021, allowable(5, 40, 24, 0.85)},  {"A4", 2021, allowable(5, 45, 24, 0.90)},
        {"A1", 2015, allowable(15, 32, 17, 0.80)}, {"A4", 2015, allowable(5, 45, 24, 0.90)},
    };
    for (const row& r : rows) {
        const zone z(envelope(r.name, r.edition), atm, 0);
        const auto outline = z.outline();
        ASSERT_FALSE(outline.empty()) << r.name;
        for (const corner& c : r.corners) {
            auto in_k = [](double t) { return t + 273.15; };
            const wet_gas s = c.pair == WETGAS_PAIR_TDEW_RH ? state(c.pair, in_k(c.a), c.b)
                              : c.pair == WETGAS_PAIR_TDB_RH ? state(c.pair, in_k(c.a), c.b)
                                                             : state(c.pair, in_k(c.a), in_k(c.b));
            const double t = s.tdb() - 273.15;
            bool found = false;
            for (const auto& [ot, ow] : outline)
                found = found || (std::abs(ot - t) < 1e-6 && std::abs(ow - s.w()) < 1e-9);
            EXPECT_TRUE(found) << r.name << " " << r.edition << ": no corner at " << t
                               << " degC, W " << s.w();
        }
        EXPECT_NE(z.source().find(r.edition == 2015 ? "4th edition (2015)" : "5th edition (2021)"),
                  std::string::npos);
    }
}

// Above 900 m the highest dry bulb of A1 falls by 1 K per 300 m, above
// 1800 m that of the recommended envelope; the guidelines stop at 3050 m.
TEST(Zones, EnvelopesDerateWithAltitude) {
    const double p2000 = pz(2000);
    auto hottest = [&](const char* name) {
        double t = -1e300;
        for (const auto& [ot, ow] : zone(envelope(name), p2000, 0).outline()) t = std::max(t, ot);
        return t;
    };
    EXPECT_NEAR(hottest("A1"), 32 - 1100.0 / 300, 1e-6);  // the altitude found to 1e-9 m
    EXPECT_NEAR(hottest("A4"), 45 - 1100.0 / 125, 1e-6);
    EXPECT_NEAR(hottest("recommended"), 27 - 200.0 / 300, 1e-6);
    EXPECT_THROW(zone(envelope("A1"), pz(3100), 0), std::invalid_argument);
}

// The comfort zone's edges are where the vote of ASHRAE 55's inputs (the
// relative air speed of the activity) reaches -0.5 and +0.5, its top at the
// humidity-ratio limit; the vote itself is checked against ISO 7730 in
// comfort_test.cpp.
TEST(Zones, ComfortZoneEdgesAreWhereTheVoteReachesItsLimit) {
    for (const double clo : {0.5, 1.0}) {
        const zone z(comfort(clo), atm, 0);
        const auto outline = z.outline();
        ASSERT_GT(outline.size(), 20u) << clo;
        std::size_t on_edges = 0;
        for (const auto& [t, w] : outline) {
            if (w == 0 || std::abs(w - 0.012) < 1e-12) continue;  // the bottom and the top
            const double pa = mole_fraction_of_humidity_ratio(w) * atm;
            const double vote = predicted_mean_vote(
                {t, t, ashrae55_relative_air_speed(0.1, 1.1), pa, 1.1, clo});
            EXPECT_NEAR(std::abs(vote), 0.5, 1e-9) << clo << " at " << t << " degC, W " << w;
            ++on_edges;
        }
        EXPECT_GT(on_edges, 20u) << clo;
    }
}

// Above 0.2 m/s (ASHRAE 55-2020, 5.3.3) the edges are where the vote of
// the conditions cooled by the air speed's cooling effect, at still air,
// reaches -0.5 and +0.5: the cooling effect at each point of the outline
// from the two-node model (checked in comfort_test.cpp), the vote of the
// cooled air with the relative air speed of still air and the activity, and
// the dynamic clothing at 1.5 met. In IP units the air speed in ft/min; at
// 2000 m the SET at that pressure. The legend states the range of the
// cooling effect along the outline, which lies on the warm side of the
// zone at still air.
TEST(Zones, ElevatedAirSpeedEdgesAreWhereTheCooledVoteReachesItsLimit) {
    constexpr double none = std::numeric_limits<double>::infinity();
    struct row {
        double clo, met, v;  // v in m/s, or ft/min in IP units
        int units;
        double p, w_limit;
    };
    const row rows[] = {
        {0.5, 1.1, 0.8, 0, atm, 0.012},
        {1.0, 1.5, 1.5, 0, atm, 0.012},
        {0.5, 1.1, 160, 1, atm, 0.012},
        {0.6, 1.2, 0.4, 0, pz(2000), 0.012},
        {0.5, 1.0, 2.0, 0, atm, none},  // up to saturation
    };
    for (const row& r : rows) {
        zone_spec spec = comfort(r.clo, r.met, r.v);
        spec.w_limit = r.w_limit;
        const zone z(spec, r.p, r.units);
        const double v = r.units ? r.v * 0.00508 : r.v;
        const double clo = ashrae55_dynamic_clothing(r.clo, r.met);
        const auto outline = z.outline();
        ASSERT_GT(outline.size(), 20u) << r.v;
        std::size_t on_edges = 0;
        double ce_lo = 1e300, ce_hi = -1e300;
        for (const auto& [shown, w] : outline) {
            const double t = r.units ? (shown - 32) / 1.8 : shown;  // degC
            const double pa = mole_fraction_of_humidity_ratio(w) * r.p;
            const double ce = cooling_effect({t, t, v, pa, r.met, clo, r.p});
            ce_lo = std::min(ce_lo, ce);
            ce_hi = std::max(ce_hi, ce);
            const double w_top = std::min(r.w_limit, state(WETGAS_PAIR_TDB_RH, t + 273.15, 1.0, r.p).w());
            if (w == 0 || std::abs(w - w_top) < 1e-12) continue;  // the bottom and the top
            const double vote = predicted_mean_vote(
                {t - ce, t - ce, ashrae55_relative_air_speed(still_air, r.met), pa, r.met, clo});
            EXPECT_NEAR(std::abs(vote), 0.5, 1e-8) << r.v << " at " << t << " degC, W " << w;
            ++on_edges;
        }
        EXPECT_GT(on_edges, 20u) << r.v;
        const double k = r.units ? 1.8 : 1;
        EXPECT_NEAR(z.cooling_effect().first, ce_lo * k, 1e-9) << r.v;
        EXPECT_NEAR(z.cooling_effect().second, ce_hi * k, 1e-9) << r.v;
        EXPECT_GT(ce_lo, 0.5) << r.v;
        EXPECT_NE(z.inputs().find("with occupant control, cooling effect "), std::string::npos)
            << z.inputs();
        EXPECT_NE(z.source().find("elevated air speed (SET"), std::string::npos);
        // Warmer than the zone at still air, at its driest.
        zone_spec still_spec = spec;
        still_spec.air_speed = r.units ? 20 : 0.1;
        const auto still = zone(still_spec, r.p, r.units).outline();
        EXPECT_GT(outline.front().first, still.front().first) << r.v;
    }
    // Up to 0.2 m/s it is the vote at the air speed itself, with no cooling effect.
    EXPECT_TRUE(std::isnan(zone(comfort(0.5, 1.1, 0.2), atm, 0).cooling_effect().first));
}

// Against the zone at elevated air speed a state lies where the vote of
// its cooled conditions puts it: over a grid of dry bulbs and humidities,
// the cold ones among them (decided without the cooling effect's search).
TEST(Zones, StatesLieWhereTheirCooledVotePutsThem) {
    const double k = 273.15, v = 0.8, met = 1.1, clo = 0.5;
    const zone z(comfort(clo, met, v), atm, 0);
    for (double t = 12; t <= 36; t += 1.5) {
        for (const double rh : {0.2, 0.5, 0.8}) {
            const wet_gas s = state(WETGAS_PAIR_TDB_RH, t + k, rh);
            const double pa = mole_fraction_of_humidity_ratio(s.w()) * atm;
            const double ce = cooling_effect({t, t, v, pa, met, clo});
            const double vote = predicted_mean_vote(
                {t - ce, t - ce, ashrae55_relative_air_speed(still_air, met), pa, met, clo});
            const zone_side side = z.side_of(s);
            const bool humid = s.w() > 0.012;
            const zone_side expected =
                vote < -0.5  ? (humid ? zone_side::too_cold_and_humid : zone_side::too_cold)
                : vote > 0.5 ? (humid ? zone_side::too_hot_and_humid : zone_side::too_hot)
                             : (humid ? zone_side::too_humid : zone_side::inside);
            EXPECT_EQ(side, expected) << t << " degC, RH " << rh << ": " << zone_side_name(side);
        }
    }
}

// Where states lie: inside, or outside on one side or two, for an
// envelope, the comfort zone and the adaptive zone.
TEST(Zones, StatesLieInsideOrOutsideOnTheirSide) {
    using side = zone_side;
    const double k = 273.15;
    zone_spec iso_row = comfort(0.5, 1.2, 0.04);
    iso_row.w_limit = std::numeric_limits<double>::infinity();  // the vote alone
    struct probe {
        zone_spec spec;
        int pair;
        double a, b;
        side expected;
    };
    const probe probes[] = {
        {envelope("A1"), WETGAS_PAIR_TDB_RH, 25 + k, 0.5, side::inside},
        {envelope("A1"), WETGAS_PAIR_TDB_RH, 35 + k, 0.3, side::too_hot},
        {envelope("A1"), WETGAS_PAIR_TDB_RH, 10 + k, 0.5, side::too_cold},
        {envelope("A1"), WETGAS_PAIR_TDB_TDEW, 25 + k, 20 + k, side::too_humid},
        {envelope("A1"), WETGAS_PAIR_TDB_RH, 25 + k, 0.05, side::too_dry},
        {envelope("A1"), WETGAS_PAIR_TDB_TDEW, 35 + k, 20 + k, side::too_hot_and_humid},
        {envelope("A1"), WETGAS_PAIR_TDB_RH, 35 + k, 0.03, side::too_hot_and_dry},
        {envelope("A1"), WETGAS_PAIR_TDB_TDEW, 10 + k, -20 + k, side::too_cold_and_dry},
        {envelope("A1"), WETGAS_PAIR_TDB_RH, 12 + k, 0.95, side::too_cold_and_humid},
        {envelope("A1"), WETGAS_PAIR_TDB_W, 25 + k, 0.0, side::too_dry},  // dry air
        {comfort(0.5), WETGAS_PAIR_TDB_RH, 26.5 + k, 0.5, side::inside},
        {comfort(0.5), WETGAS_PAIR_TDB_RH, 22 + k, 0.5, side::too_cold},
        {comfort(0.5), WETGAS_PAIR_TDB_RH, 30 + k, 0.3, side::too_hot},
        {comfort(0.5), WETGAS_PAIR_TDB_RH, 26 + k, 0.7, side::too_humid},
        {comfort(0.5), WETGAS_PAIR_TDB_RH, 30 + k, 0.7, side::too_hot_and_humid},
        // ISO 7730's Table D.1 at 0.5 clo and 1.2 met, relative air speed
        // 0.1 m/s (0.04 m/s and ASHRAE's 0.3 (met - 1)): -0.75 at 22 degC
        // and +0.77 at 27 degC, both at 60 % (no humidity limit).
        {iso_row, WETGAS_PAIR_TDB_RH, 22 + k, 0.6, side::too_cold},
        {iso_row, WETGAS_PAIR_TDB_RH, 27 + k, 0.6, side::too_hot},
        {adaptive(20), WETGAS_PAIR_TDB_RH, 25 + k, 0.9, side::inside},
        {adaptive(20), WETGAS_PAIR_TDB_RH, 20 + k, 0.5, side::too_cold},
        {adaptive(20), WETGAS_PAIR_TDB_RH, 28 + k, 0.2, side::too_hot},
        {adaptive(20, 90), WETGAS_PAIR_TDB_RH, 27 + k, 0.5, side::too_hot},
    };
    for (const probe& p : probes) {
        const zone z(p.spec, atm, 0);
        EXPECT_EQ(z.side_of(state(p.pair, p.a, p.b)), p.expected)
            << z.name() << " at " << p.a << ", " << p.b << ": "
            << zone_side_name(z.side_of(state(p.pair, p.a, p.b)));
    }
}

// The adaptive band (ASHRAE 55-2020, 5.4.2): 0.31 t_pma(out) + 17.8 degC,
// 3.5 K either side for 80 % and 2.5 K for 90 %, here at the ends of its
// range of outdoor temperatures; in IP units at 50 degF (10 degC). No
// humidity limit: the band reaches saturation.
TEST(Zones, AdaptiveBandFollowsTheOutdoorTemperature) {
    struct row {
        double t_out;
        int acceptability, units;
        double lo, hi;
    };
    const row rows[] = {
        {10, 80, 0, 17.4, 24.4},       {10, 90, 0, 18.4, 23.4},
        {33.5, 80, 0, 24.685, 31.685}, {33.5, 90, 0, 25.685, 30.685},
        {50, 80, 1, 63.32, 75.92},
    };
    for (const row& r : rows) {
        const auto outline = zone(adaptive(r.t_out, r.acceptability), atm, r.units).outline();
        ASSERT_FALSE(outline.empty());
        double lo = 1e300, hi = -1e300, top = 0;
        for (const auto& [t, w] : outline) {
            lo = std::min(lo, t);
            hi = std::max(hi, t);
            top = std::max(top, w);
        }
        EXPECT_NEAR(lo, r.lo, 1e-9) << r.t_out;
        EXPECT_NEAR(hi, r.hi, 1e-9) << r.t_out;
        const double t_hi_k = r.units ? (r.hi + 459.67) / 1.8 : r.hi + 273.15;
        EXPECT_NEAR(top, state(WETGAS_PAIR_TDB_RH, t_hi_k, 1.0).w(), 1e-12) << r.t_out;
    }
}

// Inputs outside a model's scope are refused with a sentence that names
// the input and its range.
TEST(Zones, InputsOutsideTheModelsScopeAreRefused) {
    zone_spec no_outdoor = adaptive(std::nan(""));
    zone_spec wrong_edition = envelope("A1", 2011);
    struct row {
        zone_spec spec;
        const char* words;
    };
    const row rows[] = {
        {comfort(0.5, 0.8), "metabolic rate 0.8 met is outside 1 to 2 met"},
        {comfort(2.0), "clothing insulation 2 clo is outside 0 to 1.5 clo"},
        {comfort(0.5, 1.1, 2.5), "air speed 2.5 m/s is outside 0 to 2 m/s, the comfort zone's scope"},
        {comfort(0.5, 1.1, -0.1), "air speed -0.1 m/s is outside 0 to 2 m/s"},
        {adaptive(5), "prevailing mean outdoor temperature 5 °C must lie between 10 °C and 33.5 °C"},
        {no_outdoor, "is not given"},
        {adaptive(20, 85), "acceptability 85 % is neither 80 nor 90 %"},
        {envelope("B"), "no envelope 'B': choose recommended, A1, A2, A3 or A4"},
        {wrong_edition, "edition 2011 is neither 2015 (4th) nor 2021 (5th)"},
    };
    for (const row& r : rows) {
        try {
            zone z(r.spec, atm, 0);
            ADD_FAILURE() << "accepted; expected: " << r.words;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(r.words), std::string::npos) << e.what();
        }
    }
}

// A series of states counted against the zones of a chart: each state an
// hour, on exactly one side of each zone.
TEST(Zones, HoursOfASeriesOnEachSide) {
    chart_setup s;
    s.zones = {envelope("A1"), adaptive(20)};
    // 3 inside A1, 2 too hot, 1 too cold and dry, 1 too humid (A1);
    // against the adaptive band (20.5 to 27.5 degC): 4 inside, 2 too hot,
    // 1 too cold.
    const std::vector<chart_point> points{
        {25, 0.008}, {22, 0.008}, {26, 0.010}, {35, 0.010},
        {33, 0.006}, {10, 0.0005}, {24, 0.015},
    };
    const chart_model m = build_chart_model({s, {}, {}, {}, {}, points});
    ASSERT_EQ(m.zones.size(), 2u);
    const auto& a1 = m.zones[0].hours;
    EXPECT_EQ(a1.total, 7u);
    EXPECT_EQ(a1.count[static_cast<int>(zone_side::inside)], 3u);
    EXPECT_EQ(a1.count[static_cast<int>(zone_side::too_hot)], 2u);
    EXPECT_EQ(a1.count[static_cast<int>(zone_side::too_cold_and_dry)], 1u);
    EXPECT_EQ(a1.count[static_cast<int>(zone_side::too_humid)], 1u);
    const auto& band = m.zones[1].hours;
    EXPECT_EQ(band.count[static_cast<int>(zone_side::inside)], 4u);
    EXPECT_EQ(band.count[static_cast<int>(zone_side::too_hot)], 2u);
    EXPECT_EQ(band.count[static_cast<int>(zone_side::too_cold)], 1u);
    // The legend says so.
    bool stated = false;
    for (const auto& line : m.legend_lines)
        stated = stated || line.find("of 7 h inside 42.9%, too hot 28.6%") != std::string::npos;
    EXPECT_TRUE(stated);
}

}  // namespace
}  // namespace wetgas::core
