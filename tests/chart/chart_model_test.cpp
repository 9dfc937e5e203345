// The chart model: enthalpy lines over the whole of tall charts, a range
// that grows to the marked states, no chart where no saturated air exists,
// and process numbers that are the states' own (the layout of its texts in
// chart_layout_test.cpp).
#include "chart/chart_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "interface/catalog.hpp"

namespace wetgas::core {
namespace {

// A marked state from a dry bulb (caller's unit) and a relative humidity.
chart_mark mark(const std::string& label, double t, double rh, int units = 0) {
    chart_mark m{label, {}, label};
    at_pair(m.state, WETGAS_PAIR_TDB_RH, temperature_in(t, units), rh, 101325.0);
    return m;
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
    // Every point placed is counted, the one outside the chart too; the
    // cells hold the others.
    EXPECT_EQ(m.points, 4);
    EXPECT_EQ(m.points_outside, 1);  // 80 degC lies beyond 50
    EXPECT_EQ(m.density_max, 2);
    int in_cells = 0;
    for (const auto& c : m.density) in_cells += c.count;
    EXPECT_EQ(in_cells, m.points - m.points_outside);
}

}  // namespace
}  // namespace wetgas::core
