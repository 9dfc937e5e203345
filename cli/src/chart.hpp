// The psychrometric chart: dry-bulb temperature across, humidity ratio up,
// at one pressure. The library computes it (wetgas_chart): every curve is a
// run of states it fixes, every label is placed with its box, and the whole
// model comes back as JSON text of one schema (docs/chart.md). The command
// reads what the person wrote into a request, reads the model back for its
// own SVG renderer, and writes the library's text as it is for --model.
#pragma once

#include <optional>
#include <string>
#include <utility>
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
    std::string points_path;  // a CSV file of states, drawn as a density
    // How the points' file is read, as a batch reads its input: columns
    // named as inputs (--map) and the delimiter.
    std::vector<std::pair<std::string, std::string>> points_map;
    std::optional<char> points_delimiter;
    wgcli::datum datum = wgcli::datum::library;  // of the enthalpy lines and states
};

// Default ranges of a unit system.
chart_options default_chart(int units);

// The states of the comfort presets, for the help and the docs.
std::string comfort_preset(const std::string& name, int units);

// The model as the library gives it, read back: chart coordinates are the
// caller's (dry bulb, humidity ratio), picture coordinates px with y down.
struct chart_point {
    double t = 0, w = 0;
};
struct chart_box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
struct chart_style {
    std::string family, colour, dash;
    double width = 1;
};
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
struct chart_process {
    std::size_t from = 0, to = 0;
    double dh = 0, dw = 0, shr = 0;  // shr NaN where the enthalpy does not change
    std::vector<std::string> text;
};
struct chart_label {
    std::string role;
    std::vector<std::string> lines;
    double x = 0, y = 0, angle = 0, size = 12;
    std::string anchor, colour;
    chart_box box;
};
struct chart_region {
    std::string name;
    std::vector<chart_point> corners;
};
struct chart_cell {
    double t0 = 0, t1 = 0, w0 = 0, w1 = 0;
    int count = 0;
};
struct chart_ray {
    double shr = 0, dx = 0, dy = 0;
};
struct chart_protractor {
    bool shown = false;
    double cx = 0, cy = 0, r = 0;
    std::vector<chart_ray> rays;
};

struct chart_model {
    std::string text;  // the model as the library gave it
    int units = 0;
    double pressure = 0;  // bar or psi
    bool grams = false;
    int width = 0, height = 0;
    double t_min = 0, t_max = 0, w_max = 0;  // as drawn, after growing
    double left = 0, top = 0, frame_width = 0, frame_height = 0;
    std::vector<chart_style> styles;  // faint families first
    std::vector<chart_curve> curves;
    std::vector<chart_state> states;
    std::vector<chart_process> processes;
    std::vector<chart_label> labels;
    std::vector<chart_region> regions;
    std::vector<chart_cell> density;
    int density_max = 0, points = 0, points_outside = 0, points_failed = 0;
    chart_protractor protractor;
    chart_box legend;
    std::vector<std::string> legend_lines;  // the first five name the curve families
    std::vector<std::size_t> unlabelled;    // states whose label found no clear place
    // The command's own: the title and the sentences for standard error.
    std::string title;
    std::vector<std::string> warnings;
};

// Picture coordinates of a chart point and back.
double chart_x(const chart_model& m, double t);
double chart_y(const chart_model& m, double w);
double chart_t(const chart_model& m, double x);
double chart_w(const chart_model& m, double y);

// Computes the chart through the library. Throws input_error with a
// sentence for unusable ranges, states, processes, regions or points, and
// for a pressure at which no saturated air lies in the range (no chart
// exists there); io_error when the points file cannot be read.
chart_model build_chart(const chart_options& options);

// Reads the library's model text (schema wetgas-chart-1).
chart_model read_chart_model(const std::string& text);

std::string render_svg(const chart_model& model);

// Renders an SVG file to a PNG of the given size: with rsvg-convert (Debian
// package librsvg2-bin) where it is found, else with headless Chromium;
// renderer "rsvg" or "chromium" insists on one. Throws io_error saying what
// failed (no renderer, no picture).
void render_png(const std::string& svg_path, const std::string& png_path, int width, int height,
                const std::string& renderer = "auto");

}  // namespace wgcli
