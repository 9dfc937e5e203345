// The psychrometric chart: dry-bulb temperature across, humidity ratio up,
// at one pressure. Every curve is a run of states fixed with the library:
// saturation, relative humidity every 10 %, wet-bulb, enthalpy and
// specific-volume lines, plus the person's own states and processes.
#pragma once

#include <string>
#include <vector>

#include "inputs.hpp"

namespace wgcli {

struct chart_options {
    int units = 0;
    pressure_input pressure;
    double t_min = 0, t_max = 0;         // dry-bulb range, caller's unit
    double w_max = 0;                    // top of the humidity-ratio axis, kg/kg (lb/lb)
    int width = 1100, height = 760;      // picture size, px
    std::vector<std::string> states;     // "tdb=30,rh=40%" or "B:tdb=30,rh=40%"
    std::vector<std::string> processes;  // "A->B" or "A->B->C"
};

// Default ranges of a unit system.
chart_options default_chart(int units);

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

struct chart_process {
    std::size_t from, to;  // indexes into states
};

// Where the plot lies in the picture, px.
struct chart_frame {
    double left, top, width, height;
};

struct chart_model {
    chart_options options;
    chart_frame frame;
    std::string title;
    std::vector<chart_curve> curves;
    std::vector<chart_state> states;
    std::vector<chart_process> processes;
    std::vector<std::string> warnings;  // states outside the chart
};

// Computes the chart. Throws std::invalid_argument with a sentence for
// unusable ranges, states or processes.
chart_model build_chart(const chart_options& options);

// Picture coordinates of a point and back.
double chart_x(const chart_model& m, double t);
double chart_y(const chart_model& m, double w);
double chart_t(const chart_model& m, double x);
double chart_w(const chart_model& m, double y);

std::string render_svg(const chart_model& model);

// Renders an SVG file to a PNG of the given size with a headless browser.
// Throws std::runtime_error saying what failed (no browser, no picture).
void render_png(const std::string& svg_path, const std::string& png_path, int width, int height);

}  // namespace wgcli
