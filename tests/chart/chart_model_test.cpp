// The chart model: labels clear of each other and of the arrows, enthalpy
// lines over the whole of tall charts, a range that grows to the marked
// states, no chart where no saturated air exists, and process numbers that
// are the states' own.
#include "chart/chart_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "interface/catalog.hpp"

namespace hyx {
namespace {

// A marked state from a dry bulb (caller's unit) and a relative humidity.
chart_mark mark(const std::string& label, double t, double rh, int units = 0) {
    chart_mark m{label, {}, label};
    at_pair(m.state, WETGAS_PAIR_TDB_RH, temperature_in(t, units), rh, 101325.0);
    return m;
}

void expect_clear_labels(const chart_model& m, const std::string& what) {
    for (std::size_t i = 0; i < m.labels.size(); ++i)
        for (std::size_t j = i + 1; j < m.labels.size(); ++j)
            EXPECT_FALSE(overlaps(m.labels[i].box, m.labels[j].box))
                << what << ": '" << m.labels[i].lines[0] << "' (" << m.labels[i].role
                << ") overlaps '" << m.labels[j].lines[0] << "' (" << m.labels[j].role << ")";
    for (const auto& p : m.processes) {
        const auto a = m.states[p.from].at, b = m.states[p.to].at;
        for (const auto& l : m.labels)
            EXPECT_FALSE(crosses(l.box, chart_x(m, a.t), chart_y(m, a.w), chart_x(m, b.t),
                                 chart_y(m, b.w)))
                << what << ": '" << l.lines[0] << "' (" << l.role << ") lies on the arrow "
                << m.states[p.from].label << "->" << m.states[p.to].label;
    }
    for (const auto& st : m.states) {
        if (!st.inside) continue;
        const bool labelled = std::any_of(m.labels.begin(), m.labels.end(), [&](const auto& l) {
            return l.role == "state" && l.lines[0] == st.label;
        });
        EXPECT_TRUE(labelled) << what << ": state " << st.label;
    }
}

// A comfort zone's corners at 30 % and 60 % between two dry bulbs.
chart_region zone(double t0, double t1, int units) {
    chart_region r{"comfort", {}};
    for (const auto& [t, rh] : {std::pair{t0, 0.3}, {t1, 0.3}, {t1, 0.6}, {t0, 0.6}}) {
        const chart_mark c = mark("", t, rh, units);
        r.corners.push_back({temperature_out(c.state.tdb(), units), c.state.w()});
    }
    return r;
}

// Crowded charts: states and processes in the cold corner where the wet-bulb
// and volume labels meet, the textbook mix and coil, a tall chart, IP units
// on a small picture.
TEST(ChartModel, LabelsOverlapNeitherEachOtherNorTheArrows) {
    struct crowded {
        const char* what;
        int units;
        double t_min, t_max, w_max;
        int width, height;
        std::vector<chart_mark> marks;
        std::vector<std::pair<std::size_t, std::size_t>> arrows;
    };
    const crowded cases[] = {
        {"cold corner", 0, -10, 50, 0.03, 1100, 760,
         {mark("A", -8, 0.6), mark("B", -2, 0.8), mark("C", 2, 0.5), mark("D", 0, 0.55),
          mark("E", 5, 0.9)},
         {{0, 1}, {1, 2}, {3, 4}, {0, 4}}},
        {"mix and coil", 0, -10, 50, 0.03, 1100, 760,
         {mark("O", 35, 0.4), mark("R", 24, 0.5), mark("M", 26.8, 0.48), mark("S", 13, 0.95)},
         {{0, 2}, {1, 2}, {2, 3}}},
        {"tall", 0, 0, 100, 0.2, 1100, 760, {mark("A", 80, 0.3), mark("B", 40, 0.9)}, {{0, 1}}},
        {"IP, small", 1, 20, 120, 0.03, 500, 380,
         {mark("A", 95, 0.4, 1), mark("B", 55, 0.9, 1), mark("C", 75, 0.5, 1)},
         {{0, 1}, {2, 1}}},
    };
    for (const auto& c : cases) {
        chart_setup s;
        s.units = c.units;
        s.t_min = c.t_min;
        s.t_max = c.t_max;
        s.w_max = c.w_max;
        s.t_min_given = s.t_max_given = s.w_max_given = true;
        s.width = c.width;
        s.height = c.height;
        const double lo = c.units ? 73.4 : 23, hi = c.units ? 78.8 : 26;
        const chart_model m =
            build_chart_model(s, c.marks, c.arrows, {zone(lo, hi, c.units)}, {});
        EXPECT_GT(m.labels.size(), 10u) << c.what;
        expect_clear_labels(m, c.what);
    }
}

// Enthalpy lines over the whole of tall charts, up to the top; the range
// grows to take in the marked states unless it was given; a pressure with
// no chart is refused.
TEST(ChartModel, EnthalpyLinesFillTheRangeThatGrowsToTheStates) {
    for (const auto& [t_min, t_max, w_max] :
         {std::tuple{0.0, 100.0, 0.2}, {-50.0, 200.0, 0.5}}) {
        chart_setup s;
        s.t_min = t_min;
        s.t_max = t_max;
        s.w_max = w_max;
        const chart_model m = build_chart_model(s, {}, {}, {}, {});
        double highest = 0;
        std::size_t lines = 0;
        for (const auto& c : m.curves)
            if (c.family == "enthalpy") {
                ++lines;
                for (const auto& piece : c.pieces)
                    for (const auto& p : piece) highest = std::max(highest, p.w);
            }
        EXPECT_GE(lines, 6u) << t_max;
        EXPECT_GT(highest, 0.95 * w_max) << t_max;  // lines reach the top
    }
    chart_mark hot{"A", {}, "A"};
    at_pair(hot.state, WETGAS_PAIR_TDB_W, 343.15, 0.05, 101325.0);
    const std::vector<chart_mark> marks{hot, mark("B", -20, 0.5)};
    chart_setup s;
    const chart_model grown = build_chart_model(s, marks, {}, {}, {});
    EXPECT_LE(grown.options.t_min, -22);
    EXPECT_GE(grown.options.t_max, 72);
    EXPECT_GE(grown.options.w_max, 0.054);
    for (const auto& st : grown.states) EXPECT_TRUE(st.inside) << st.label;
    s.t_max_given = true;
    const chart_model kept = build_chart_model(s, marks, {}, {}, {});
    EXPECT_EQ(kept.options.t_max, 50);
    EXPECT_FALSE(kept.states[0].inside);
    s.pressure_pa = 0;
    EXPECT_THROW(build_chart_model(s, {}, {}, {}, {}), no_chart);
}

// Process numbers are the states' own: dh and dW from the library, the
// sensible heat ratio of the process library; the density counts points.
TEST(ChartModel, ProcessesAndPointsCarryTheirNumbers) {
    chart_mark a{"A", {}, "A"}, b{"B", {}, "B"};
    at_pair(a.state, WETGAS_PAIR_TDB_TWB, 300.15, 292.65, 101325.0);
    at_pair(b.state, WETGAS_PAIR_TDB_TWB, 286.15, 285.65, 101325.0);
    const std::vector<chart_point> points{{20, 0.008}, {20.1, 0.0081}, {45, 0.001}, {80, 0.01}};
    const chart_model m = build_chart_model({}, {a, b}, {{0, 1}}, {}, points);
    ASSERT_EQ(m.processes.size(), 1u);
    const auto& p = m.processes[0];
    EXPECT_DOUBLE_EQ(p.dh, b.state.hm() - a.state.hm());
    EXPECT_DOUBLE_EQ(p.dw, b.state.w() - a.state.w());
    EXPECT_NEAR(p.shr, 0.71, 0.01);
    EXPECT_NE(p.text[0].find("Δh -20.2 kJ/kg"), std::string::npos) << p.text[0];
    EXPECT_NE(p.text[1].find("ΔW -2.3 g/kg, SHR 0.71"), std::string::npos) << p.text[1];
    EXPECT_EQ(m.points, 4);
    EXPECT_EQ(m.points_outside, 1);  // 80 degC lies beyond 50
    EXPECT_EQ(m.density_max, 2);
}

}  // namespace
}  // namespace hyx
