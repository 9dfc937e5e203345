// The psychrometric chart: dry-bulb temperature across, humidity ratio up,
// at one pressure. Every curve is a run of states fixed with the library:
// saturation, relative humidity every 10 %, wet-bulb, enthalpy and
// specific-volume lines, plus the person's own states and processes, a
// density of many points, comfort regions and a sensible-heat-ratio
// protractor.
//
// The chart is a model and a renderer: build_chart computes every curve,
// label (with its box, placed so that no two overlap and none covers an
// arrow), region and process as plain data without any I/O; render_svg draws
// that model, and chart_json writes it for other renderers.
#pragma once

#include <string>
#include <vector>

#include "inputs.hpp"

namespace wgcli {

struct chart_options {
    int units = 0;
    pressure_input pressure;
    double t_min = 0, t_max = 0;  // dry-bulb range, caller's unit
    double w_max = 0;             // top of the humidity-ratio axis, kg/kg (lb/lb)
    // A range that was not given grows to take in the marked states.
    bool t_min_given = false, t_max_given = false, w_max_given = false;
    int width = 1100, height = 760;      // picture size, px
    std::vector<std::string> states;     // "tdb=30,rh=40%" or "B:tdb=30,rh=40%"
    std::vector<std::string> processes;  // "A->B" or "A->B->C"
    bool grams = false;                  // humidity ratio in g/kg (gr/lb) on the axis
    bool protractor = true;              // the sensible-heat-ratio protractor
    // Comfort regions: "summer", "winter", or a polygon of three or more
    // states separated by semicolons, optionally named: "office:tdb=...;...".
    std::vector<std::string> comfort;
    std::string points_csv;  // the text of a CSV of states, drawn as a density
    std::string points_name;  // where it came from, for messages
    wgcli::datum datum = wgcli::datum::library;  // of the enthalpy lines and states
};

// Default ranges of a unit system.
chart_options default_chart(int units);

// The states of the comfort presets, for the help and the docs.
std::string comfort_preset(const std::string& name, int units);

struct chart_point {
    double t;  // dry-bulb temperature, caller's unit
    double w;  // humidity ratio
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
    std::string description;  // the inputs, for the legend
    bool inside = true;
    std::string note;  // a remark on how it was given, for standard error
};

// A process drawn as an arrow between two marked states, with its numbers.
struct chart_process {
    std::size_t from, to;  // indexes into states
    double dh = 0;         // enthalpy change, caller's unit
    double dw = 0;         // humidity-ratio change
    double shr = 0;        // sensible heat ratio; NaN when the enthalpy stays
    std::vector<std::string> text;  // its label, one entry a line
};

// Where the plot lies in the picture, px.
struct chart_frame {
    double left, top, width, height;
};

// An axis-aligned box in picture px (y down).
struct chart_box {
    double x0, y0, x1, y1;
};
bool overlaps(const chart_box& a, const chart_box& b);
// Whether the segment from (x1, y1) to (x2, y2) passes through the box.
bool crosses(const chart_box& b, double x1, double y1, double x2, double y2);

// A placed label: its lines, anchor point (px), rotation (degrees, about
// the anchor), text anchor ("start", "middle", "end"), size (px), colour,
// what it labels ("rh", "enthalpy", "state", "process", ...), and the box
// it covers.
struct chart_label {
    std::vector<std::string> lines;
    double x = 0, y = 0, angle = 0, size = 10;
    std::string anchor = "start";
    std::string colour = "#111111";
    std::string role;
    chart_box box{};
};

// A cell of the density of points: its range in chart coordinates and how
// many points fell in it.
struct chart_cell {
    double t0, t1, w0, w1;
    int count;
};

struct chart_region {
    std::string name;
    std::vector<chart_point> corners;
};

// The protractor: a centre and radius (px) and a ray per sensible heat
// ratio, in the direction a process of that ratio takes on this chart.
struct chart_protractor {
    bool shown = false;
    double cx = 0, cy = 0, r = 0;
    struct ray {
        double shr, dx, dy;  // unit direction in px
    };
    std::vector<ray> rays;
};

struct chart_model {
    chart_options options;
    chart_frame frame;
    std::string title;
    std::vector<chart_curve> curves;
    std::vector<chart_state> states;
    std::vector<chart_process> processes;
    std::vector<chart_label> labels;  // every label inside the plot
    std::vector<chart_cell> density;
    int density_max = 0, points = 0;
    std::vector<chart_region> regions;
    chart_protractor protractor;
    chart_box legend{};
    std::vector<std::string> legend_lines;
    std::vector<std::string> warnings;  // states outside the chart, points left out
};

// Computes the chart. Throws std::invalid_argument with a sentence for
// unusable ranges, states, processes, regions or points, and for a pressure
// at which no saturated air lies in the range (no chart exists there).
chart_model build_chart(const chart_options& options);

// Picture coordinates of a point and back.
double chart_x(const chart_model& m, double t);
double chart_y(const chart_model& m, double w);
double chart_t(const chart_model& m, double x);
double chart_w(const chart_model& m, double y);

std::string render_svg(const chart_model& model);
// The model as JSON: curves, states, processes, labels with their boxes,
// density, regions and protractor, for a renderer of its own.
std::string chart_json(const chart_model& model);

// Renders an SVG file to a PNG of the given size: with rsvg-convert (Debian
// package librsvg2-bin) where it is found, else with headless Chromium;
// renderer "rsvg" or "chromium" insists on one. Throws std::runtime_error
// saying what failed (no renderer, no picture).
void render_png(const std::string& svg_path, const std::string& png_path, int width, int height,
                const std::string& renderer = "auto");

}  // namespace wgcli
