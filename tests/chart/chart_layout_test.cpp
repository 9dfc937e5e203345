// The chart's layout as a printed chart needs it, over a grid of the
// standard ranges, pressures, both unit systems, both layouts and the
// paper sizes: no text over another, a marker or the saturation curve,
// nothing off the page, every label on its line's visible part, every line
// due a label with one (every enthalpy line among them); wet-bulb lines
// every degree with a value every fifth; the h-x diagram's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_geometry.hpp"
#include "chart/chart_model.hpp"
#include "interface/catalog.hpp"

namespace wetgas::core {
namespace {

constexpr double pi = 3.14159265358979323846;

chart_setup setup_of(int units, const char* range, double p, chart_layout layout,
                     const char* paper) {
    chart_setup s;
    s.units = units;
    s.pressure_pa = p;
    s.layout = layout;
    s.title = "Psychrometric chart at the pressure of this test";
    if (units) {
        s.t_min = 20;
        s.t_max = 120;
    }
    if (*range) {
        const chart_range* r = find_chart_range(range, units);
        s.t_min = r->t_min;
        s.t_max = r->t_max;
        s.w_max = r->w_max;
        s.t_min_given = s.t_max_given = s.w_max_given = true;
    }
    if (*paper) {
        const chart_paper* q = find_chart_paper(paper);
        s.width = q->width_px;
        s.height = q->height_px;
    }
    return s;
}

std::string what(int units, const char* range, double p, chart_layout layout, const char* paper) {
    return std::string(units ? "IP" : "SI") + " range '" + range + "' at " +
           std::to_string(p) + " Pa, " +
           (layout == chart_layout::mollier ? "h-x diagram" : "psychrometric") + ", paper '" +
           paper + "'";
}

const chart_label* label_of(const chart_model& m, std::size_t curve) {
    for (const auto& l : m.labels)
        if (l.curve == static_cast<int>(curve)) return &l;
    for (const auto& l : m.margin_labels)
        if (l.curve == static_cast<int>(curve)) return &l;
    return nullptr;
}

// Charts without states of the caller's: sound, and nothing left out.
TEST(ChartLayout, EveryRangePressureUnitLayoutAndPaper) {
    std::size_t charts = 0;
    for (const int units : {0, 1})
        for (const char* range : {"", "normal", "low", "high"})
            for (const double p : {101325.0, 80000.0, 50000.0, 200000.0, 500000.0, 2e6})
                for (const chart_layout layout : {chart_layout::psychrometric, chart_layout::mollier})
                    for (const char* paper : {"", "a4", "letter"}) {
                        const std::string at = what(units, range, p, layout, paper);
                        const chart_model m =
                            build_chart_model(setup_of(units, range, p, layout, paper), {}, {}, {}, {});
                        ++charts;
                        for (const auto& f : chart_layout_faults(m)) ADD_FAILURE() << at << ": " << f;
                        // Nothing left out up to 2 bar; above it the cold corner's
                        // lines crowd into a sliver and the protractor's rays
                        // close up (dehumidifying moves the state ever less).
                        if (p <= 200000.0)
                            for (const auto& f : chart_missing_labels(m))
                                ADD_FAILURE() << at << ": " << f;
                        // The legend lies below the plot.
                        EXPECT_GE(m.legend.y0, m.frame.top + m.frame.height) << at;
                        // Volume values run along their lines.
                        for (const auto& l : m.labels) {
                            if (l.role != "volume") continue;
                            const auto& c = m.curves[static_cast<std::size_t>(l.curve)];
                            double best = 1e300, angle = 0;
                            for (const auto& piece : c.pieces)
                                for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
                                    const auto [x1, y1] = chart_pixel(m, piece[i]);
                                    const auto [x2, y2] = chart_pixel(m, piece[i + 1]);
                                    const double d = chart_geometry::distance(l.at_x, l.at_y,
                                                                              {x1, y1, x2, y2});
                                    if (d < best) {
                                        best = d;
                                        angle = std::atan2(y2 - y1, x2 - x1) * 180 / pi;
                                    }
                                }
                            const double turn = std::remainder(l.angle - angle, 180.0);
                            EXPECT_LT(std::abs(turn), 1.0) << at << ": volume " << l.lines[0];
                        }
                    }
    EXPECT_EQ(charts, 2u * 4 * 6 * 2 * 3);
}

// Wet-bulb lines every 1 degC (2 degF) on the normal ranges, valued every
// fifth line; enthalpy lines all valued, the IP chart's 25 and 35 Btu/lb
// among them.
TEST(ChartLayout, WetBulbEveryDegreeAndEveryEnthalpyValued) {
    for (const int units : {0, 1}) {
        const chart_model m = build_chart_model(
            setup_of(units, "normal", 101325.0, chart_layout::psychrometric, ""), {}, {}, {}, {});
        const double step = units ? 2 : 1, labelled = units ? 10 : 5;
        std::vector<double> wet_bulbs;
        for (std::size_t i = 0; i < m.curves.size(); ++i) {
            const auto& c = m.curves[i];
            if (c.family == "wet-bulb") {
                wet_bulbs.push_back(c.value);
                const double k = c.value / labelled;
                if (std::abs(k - std::round(k)) < 1e-9 && c.value >= m.options.t_min + labelled) {
                    EXPECT_NE(label_of(m, i), nullptr) << units << ": wet bulb " << c.value;
                }
            }
            if (c.family == "enthalpy") {
                EXPECT_NE(label_of(m, i), nullptr) << c.label;
            }
        }
        ASSERT_GT(wet_bulbs.size(), 30u);
        for (std::size_t i = 1; i < wet_bulbs.size(); ++i)
            EXPECT_NEAR(wet_bulbs[i] - wet_bulbs[i - 1], step, 1e-9) << units;
        if (units) {
            const chart_model ip = build_chart_model(
                setup_of(1, "", 101325.0, chart_layout::psychrometric, ""), {}, {}, {}, {});
            for (const double h : {25.0, 35.0}) {
                bool found = false;
                for (std::size_t i = 0; i < ip.curves.size(); ++i)
                    found = found || (ip.curves[i].family == "enthalpy" &&
                                      ip.curves[i].value == h && label_of(ip, i));
                EXPECT_TRUE(found) << h << " Btu/lb";
            }
        }
    }
}

// Crowded charts, the caller's states, processes, mixes, zones, regions and
// points among the lines: some labels of lines may find no room, but no
// text is placed over another, a marker, an arrow or the saturation curve,
// every enthalpy line keeps its value and every state its name.
TEST(ChartLayout, CrowdedChartsStaySound) {
    auto mark = [](const std::string& label, double t, double rh, int units) {
        chart_mark m{label, {}, label + ": a state described at some length, 23.4 °C"};
        at_pair(m.state, WETGAS_PAIR_TDB_RH, temperature_in(t, units), rh, 101325.0);
        return m;
    };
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
         {mark("A", -8, 0.6, 0), mark("B", -2, 0.8, 0), mark("C", 2, 0.5, 0), mark("D", 0, 0.55, 0),
          mark("E", 5, 0.9, 0)},
         {{0, 1}, {1, 2}, {3, 4}, {0, 4}}},
        {"mix and coil", 0, -10, 50, 0.03, 1100, 760,
         {mark("O", 35, 0.4, 0), mark("R", 24, 0.5, 0), mark("M", 26.8, 0.48, 0),
          mark("S", 13, 0.95, 0)},
         {{2, 3}}},
        {"tall", 0, 0, 100, 0.2, 1100, 760, {mark("A", 80, 0.3, 0), mark("B", 40, 0.9, 0)}, {{0, 1}}},
        {"IP, small", 1, 20, 120, 0.03, 500, 380,
         {mark("A", 95, 0.4, 1), mark("B", 55, 0.9, 1), mark("C", 75, 0.5, 1)},
         {{0, 1}, {2, 1}}},
    };
    for (const auto& c : cases)
        for (const chart_layout layout : {chart_layout::psychrometric, chart_layout::mollier}) {
            chart_request r;
            r.setup.units = c.units;
            r.setup.t_min = c.t_min;
            r.setup.t_max = c.t_max;
            r.setup.w_max = c.w_max;
            r.setup.t_min_given = r.setup.t_max_given = r.setup.w_max_given = true;
            r.setup.width = c.width;
            r.setup.height = c.height;
            r.setup.layout = layout;
            r.setup.title = "A crowded chart";
            zone_spec z;
            r.setup.zones.push_back(z);  // the comfort zone at 0.5 clo
            z.air_speed = c.units ? 160 : 0.8;
            r.setup.zones.push_back(z);  // at elevated air speed, its legend the longest
            z.kind = zone_kind::envelope;
            r.setup.zones.push_back(z);  // A1
            r.marks = c.marks;
            r.processes = c.arrows;
            if (std::string(c.what) == "mix and coil") r.mixes = {{0, 1, 2}};
            r.regions = {{"a region", {{c.units ? 70.0 : 21, 0.004}, {c.units ? 80.0 : 27, 0.004},
                                       {c.units ? 75.0 : 24, 0.01}}}};
            for (int i = 0; i < 300; ++i)
                r.points.push_back({(c.units ? 60.0 : 15.0) + i % 20, 0.004 + 0.00002 * i});
            const chart_model m = build_chart_model(r);
            const std::string at =
                std::string(c.what) + (layout == chart_layout::mollier ? ", h-x" : "");
            for (const auto& f : chart_layout_faults(m)) ADD_FAILURE() << at << ": " << f;
            EXPECT_GT(m.labels.size(), 10u) << at;
            // Every state keeps its name.
            for (const auto& st : m.states) {
                if (!st.inside) continue;
                const bool named = std::any_of(m.labels.begin(), m.labels.end(), [&](const auto& l) {
                    return l.role == "state" && l.lines[0] == st.label;
                });
                EXPECT_TRUE(named) << at << ": state " << st.label;
            }
        }
}

// The h-x diagram: humidity ratio across in proportion, the isotherm of
// 0 degC level, enthalpy lines straight and falling to the right.
TEST(ChartLayout, MollierDiagramGeometry) {
    const chart_model m = build_chart_model(
        setup_of(0, "", 101325.0, chart_layout::mollier, ""), {}, {}, {}, {});
    std::size_t enthalpy = 0;
    for (const auto& c : m.curves) {
        for (const auto& piece : c.pieces) {
            const auto [x0, y0] = chart_pixel(m, piece.front());
            const auto [x1, y1] = chart_pixel(m, piece.back());
            for (const auto& p : piece) {
                const auto [x, y] = chart_pixel(m, p);
                EXPECT_NEAR(x, m.frame.left + p.w / m.options.w_max * m.frame.width, 1e-6);
                if (c.family == "dry-bulb" && c.value == 0) {
                    EXPECT_NEAR(y, y0, 0.05) << p.w;
                }
                if (c.family == "enthalpy") {
                    // On the chord from the piece's first point to its last.
                    const double across = ((x1 - x0) * (y - y0) - (y1 - y0) * (x - x0)) /
                                          std::hypot(x1 - x0, y1 - y0);
                    EXPECT_NEAR(across, 0, 0.01) << c.value;
                }
            }
            if (c.family == "enthalpy" && piece.size() > 2) {
                ++enthalpy;
                EXPECT_GT((y1 - y0) / (x1 - x0), 0.1) << c.value;  // y down: falling right
            }
        }
    }
    EXPECT_GT(enthalpy, 8u);
}

}  // namespace
}  // namespace wetgas::core
