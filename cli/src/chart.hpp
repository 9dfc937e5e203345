// The psychrometric chart: dry-bulb temperature across, humidity ratio up,
// at one pressure, or the h-x diagram of Mollier. The library computes it
// (wetgas_chart): every curve is a run of states it fixes, every text is
// placed with its outline, the zones of the standards come with the hours
// of the points, and the whole model comes back as JSON text of one schema
// (docs/chart.md). The command reads what the person wrote into a request,
// reads the model back for its own SVG renderer, and writes the library's
// text as it is for --model.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inputs.hpp"

namespace wetgas_command {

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
    // Of the enthalpy lines and states.
    wetgas_command::datum datum = wetgas_command::datum::library;
    // Zones of the standards: "comfort:clo=0.5", "adaptive:tout=20",
    // "A1", "recommended:edition=2015" (zone_help says what they take).
    std::vector<std::string> zones;
    bool mollier = false;  // the h-x diagram instead of the psychrometric chart
    // A standard range ("normal", "low", "high"), the ranges given above
    // changing it; empty for none.
    std::string range;
    // Printed on paper: "a4" or "letter", landscape unless portrait; the
    // picture's size is the paper's.
    std::string paper;
    bool portrait = false;
};

// What --zone takes, for the help and the docs.
std::string zone_help();

// Default ranges of a unit system.
chart_options default_chart(int units);

// The states of the comfort presets, for the help and the docs.
std::string comfort_preset(const std::string& name, int units);

// The model as the library gives it, read back: chart coordinates are the
// caller's (dry bulb, humidity ratio), picture coordinates px with y down.
struct chart_point {
    double t = 0, w = 0, h = 0;  // h: enthalpy in the chart's datum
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
    // A scale's value: the tick on the frame it stands at (NaN otherwise).
    double at_x = std::numeric_limits<double>::quiet_NaN();
    double at_y = std::numeric_limits<double>::quiet_NaN();
};
// Picture coordinates of chart points: x = x0 + xt t + xw w + xh h, and y.
struct chart_projection {
    double x0 = 0, xt = 0, xw = 0, xh = 0, y0 = 0, yt = 0, yw = 0, yh = 0;
};
struct chart_tick {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool major = false;
};
struct chart_scale {
    bool shown = false;
    chart_box line;
    std::vector<chart_tick> ticks;
};
struct chart_mix {
    std::size_t a = 0, b = 0, m = 0;
    double fraction_a = 0;
};
struct chart_zone_side {
    std::string side;
    std::size_t hours = 0;
    double fraction = 0;  // NaN without points
};
struct chart_zone {
    std::string name, kind, inputs, source, colour;
    std::vector<chart_point> corners;
    std::size_t hours = 0;  // the points counted against it
    std::vector<chart_zone_side> sides;
};
struct chart_legend_entry {
    std::string swatch, family, colour;
    chart_box box;
};
struct chart_region {
    std::string name;
    std::vector<chart_point> corners;
};
struct chart_cell {
    int count = 0;
    chart_box box;  // in the picture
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
    bool mollier = false;
    double pressure = 0;  // bar or psi
    bool grams = false;
    int width = 0, height = 0;
    double paper_width_mm = 0, paper_height_mm = 0;  // 0 without paper
    chart_projection projection;
    double t_min = 0, t_max = 0, w_max = 0;  // as drawn, after growing
    double left = 0, top = 0, frame_width = 0, frame_height = 0;
    std::vector<chart_style> styles;  // faint families first
    std::vector<chart_curve> curves;
    std::vector<chart_state> states;
    std::vector<chart_process> processes;
    std::vector<chart_mix> mixes;
    std::vector<chart_label> labels;         // inside the plot
    std::vector<chart_label> margin_labels;  // around it: title, scales, legend, protractor
    chart_scale enthalpy_scale;
    std::vector<chart_region> regions;
    std::vector<chart_zone> zones;
    std::vector<chart_cell> density;
    int density_max = 0, points = 0, points_outside = 0, points_failed = 0;
    chart_protractor protractor;
    chart_box legend;
    std::vector<std::string> legend_lines;  // the first five name the curve families
    std::vector<chart_legend_entry> legend_entries;
    std::vector<std::size_t> unlabelled;    // states whose label found no clear place
    // Where the layout does not hold, and what it left out for want of room.
    std::vector<std::string> layout_faults, missing_labels;
    // The command's own: the title and the sentences for standard error.
    std::string title;
    std::vector<std::string> warnings;
};

// Picture coordinates of a chart point, in the model's layout.
std::pair<double, double> chart_pixel(const chart_model& m, const chart_point& p);
// Picture coordinates of a point and back, in the psychrometric layout.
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

// The hours of the points against each zone as CSV: a row a zone and side
// (inside, too cold, ...), with the hours and their share of the points.
std::string zone_hours_csv(const chart_model& model);

// Renders an SVG file to a PNG of the given size: with rsvg-convert (Debian
// package librsvg2-bin) where it is found, else with headless Chromium;
// renderer "rsvg" or "chromium" insists on one. Throws io_error saying what
// failed (no renderer, no picture).
void render_png(const std::string& svg_path, const std::string& png_path, int width, int height,
                const std::string& renderer = "auto");

// Renders an SVG file to PDF with rsvg-convert, a page of the SVG's size
// (its paper's with --page). Throws io_error saying what failed.
void render_pdf(const std::string& svg_path, const std::string& pdf_path);

}  // namespace wetgas_command
