// The psychrometric chart: dry-bulb temperature across, humidity ratio up,
// at one pressure. Every curve is a run of states fixed with the library:
// saturation, relative humidity every 10 %, wet-bulb, enthalpy and
// specific-volume lines, plus the person's own states and processes, a
// density of many points, comfort regions and a sensible-heat-ratio
// protractor.
//
// The chart is a model and a renderer: the library's build_chart_model
// computes every curve, label (with its box, placed so that no two overlap
// and none covers an arrow), region and process as plain data without any
// I/O; build_chart here reads what the person wrote into it, render_svg
// draws the model, and chart_json writes it for other renderers.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_model.hpp"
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
    wgcli::datum datum = wgcli::datum::library;  // of the enthalpy lines and states
};

// Default ranges of a unit system.
chart_options default_chart(int units);

// The states of the comfort presets, for the help and the docs.
std::string comfort_preset(const std::string& name, int units);

// The model is the library's (chart/chart_model.hpp); the command adds the
// title and the sentences for standard error.
using hyx::chart_box;
using hyx::chart_cell;
using hyx::chart_curve;
using hyx::chart_frame;
using hyx::chart_label;
using hyx::chart_point;
using hyx::chart_process;
using hyx::chart_protractor;
using hyx::chart_region;
using hyx::chart_state;
using hyx::chart_t;
using hyx::chart_w;
using hyx::chart_x;
using hyx::chart_y;
using hyx::crosses;
using hyx::overlaps;

struct chart_model : hyx::chart_model {
    std::string title;
    pressure_input pressure;            // as given, with its altitude
    std::vector<std::string> warnings;  // states outside the chart, points left out
};

// Computes the chart. Throws input_error with a sentence for
// unusable ranges, states, processes, regions or points, and for a pressure
// at which no saturated air lies in the range (no chart exists there).
chart_model build_chart(const chart_options& options);

std::string render_svg(const chart_model& model);
// The model as JSON: curves, states, processes, labels with their boxes,
// density, regions and protractor, for a renderer of its own.
std::string chart_json(const chart_model& model);

// Renders an SVG file to a PNG of the given size: with rsvg-convert (Debian
// package librsvg2-bin) where it is found, else with headless Chromium;
// renderer "rsvg" or "chromium" insists on one. Throws io_error
// saying what failed (no renderer, no picture).
void render_png(const std::string& svg_path, const std::string& png_path, int width, int height,
                const std::string& renderer = "auto");

}  // namespace wgcli
