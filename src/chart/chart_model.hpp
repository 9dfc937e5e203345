// The psychrometric chart as plain data: dry-bulb temperature across,
// humidity ratio up, at one pressure. Every curve is a run of states fixed
// with the library (saturation, relative humidity every 10 %, wet-bulb,
// enthalpy and specific-volume lines, the grid), with the marked states and
// the processes between them, comfort regions, a density of many points and
// a sensible-heat-ratio protractor; every label is placed with its box so
// that none overlaps another, an arrow, a marker, the legend or the
// protractor. No I/O and nothing of a platform: a renderer (SVG in the
// command, a browser through WebAssembly) draws what is here.
//
// Chart coordinates are the caller's: dry bulb in degC or degF, humidity
// ratio in kg/kg (lb/lb). Picture coordinates are px, y down.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "state/wet_gas.hpp"

namespace hyx {

struct chart_point {
    double t;  // dry-bulb temperature, caller's unit
    double w;  // humidity ratio
};

// What to draw and where.
struct chart_setup {
    int units = 0;
    double pressure_pa = 101325.0;
    double t_min = -10, t_max = 50;  // dry-bulb range, caller's unit
    double w_max = 0.03;             // top of the humidity-ratio axis
    // A range that was not given grows to take in the marked states.
    bool t_min_given = false, t_max_given = false, w_max_given = false;
    int width = 1100, height = 760;  // picture, px
    bool grams = false;              // humidity ratio in g/kg (gr/lb) on the axis
    bool protractor = true;
    // The datum the enthalpy lines and process numbers are given in: an
    // enthalpy h of the library's shows as h - h_air - W h_water (caller's
    // units), and the words that name it in the legend.
    double h_air = 0, h_water = 0;
    std::string enthalpy_datum = "dry air 0 at 0 °C, water 0 at 0.01 °C";
};

// A marked state: its label, the state, and the words for the legend.
struct chart_mark {
    std::string label;
    wet_gas state;
    std::string description;
};

// One drawn line: a family ("saturation", "rh", "wet-bulb", "enthalpy",
// "volume", "dry-bulb", "humidity-ratio"), the value it stands for in the
// caller's unit (rh as a fraction), its label, and the pieces of it that
// lie inside the chart.
struct chart_curve {
    std::string family;
    double value = 0;
    std::string label;
    std::vector<std::vector<chart_point>> pieces;
};

struct chart_state {
    std::string label;
    chart_point at;
    std::string description;
    bool inside = true;
};

// An arrow between two marked states, with its numbers.
struct chart_process {
    std::size_t from = 0, to = 0;   // indexes into states
    double dh = 0;                  // enthalpy change, caller's unit
    double dw = 0;                  // humidity-ratio change
    double shr = 0;                 // sensible heat ratio; NaN when the enthalpy stays
    std::vector<std::string> text;  // its label, one entry a line
};

// Where the plot lies in the picture, px.
struct chart_frame {
    double left, top, width, height;
};

// An axis-aligned box in picture px.
struct chart_box {
    double x0, y0, x1, y1;
};
bool overlaps(const chart_box& a, const chart_box& b);
// Whether the segment from (x1, y1) to (x2, y2) passes through the box.
bool crosses(const chart_box& b, double x1, double y1, double x2, double y2);

// A placed label: its lines, anchor point (px), rotation (degrees, about
// the anchor), text anchor ("start", "middle", "end"), size (px), colour,
// what it labels ("rh", "enthalpy", "state", "process", ...), and its box.
struct chart_label {
    std::vector<std::string> lines;
    double x = 0, y = 0, angle = 0, size = 10;
    std::string anchor = "start";
    std::string colour = "#111111";
    std::string role;
    chart_box box{};
};

// A cell of the density of points: its range and how many fell in it.
struct chart_cell {
    double t0, t1, w0, w1;
    int count;
};

struct chart_region {
    std::string name;
    std::vector<chart_point> corners;
};

// The protractor: centre and radius (px) and a ray per sensible heat ratio
// in the direction a cooling process of that ratio takes on this chart.
struct chart_protractor {
    bool shown = false;
    double cx = 0, cy = 0, r = 0;
    struct ray {
        double shr, dx, dy;  // unit direction in px
    };
    std::vector<ray> rays;
};

// How a family of curves is drawn: colour, stroke width, dash pattern.
struct chart_style {
    const char* family;
    const char* colour;
    double width;
    const char* dash;
};
// Faint families first, the order to draw them in.
extern const chart_style chart_styles[7];
const chart_style& chart_style_of(const std::string& family);

struct chart_model {
    chart_setup options;  // as drawn: the ranges after growing
    chart_frame frame;
    std::vector<chart_curve> curves;
    std::vector<chart_state> states;
    std::vector<chart_process> processes;
    std::vector<chart_label> labels;  // every label inside the plot
    std::vector<chart_cell> density;
    int density_max = 0, points = 0, points_outside = 0;
    std::vector<chart_region> regions;
    chart_protractor protractor;
    chart_box legend{};
    std::vector<std::string> legend_lines;  // the first five name the curve families
    std::vector<std::size_t> unlabelled;    // states whose label found no clear place
};

// No saturated air lies in the range at the chart's pressure: there is no
// chart (a pressure of 0, say).
class no_chart : public std::domain_error {
public:
    no_chart() : std::domain_error("chart::no_saturation") {}
};

// Computes the chart. The setup must be sound (t_min < t_max within the
// state's range, 0 < w_max <= 1, 300..10000 by 200..10000 px;
// std::invalid_argument otherwise); processes are pairs of indexes into
// marks. Throws no_chart where no chart exists.
chart_model build_chart_model(const chart_setup& setup, const std::vector<chart_mark>& marks,
                              const std::vector<std::pair<std::size_t, std::size_t>>& processes,
                              const std::vector<chart_region>& regions,
                              const std::vector<chart_point>& points);

// Picture coordinates of a point and back.
double chart_x(const chart_model& m, double t);
double chart_y(const chart_model& m, double w);
double chart_t(const chart_model& m, double x);
double chart_w(const chart_model& m, double y);

// Humidity ratio as the axis and the process numbers show it: kg/kg, or
// g/kg (gr/lb, 7000 grains to the pound) when grams; and its unit.
double chart_w_shown(double w, int units, bool grams);
const char* chart_w_unit(int units, bool grams);

}  // namespace hyx
