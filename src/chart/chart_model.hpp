// The psychrometric chart as plain data, at one pressure, in one of two
// layouts: the psychrometric chart of ASHRAE (dry-bulb temperature across,
// humidity ratio up) or the h-x diagram of Mollier (humidity ratio across,
// enthalpy up along oblique lines, so that the isotherms of the dry air run
// nearly level). Every curve is a run of states fixed with the library
// (saturation, relative humidity every 10 %, wet-bulb, enthalpy and
// specific-volume lines, the grid), with the marked states, the processes
// and mixing lines between them, the zones of the standards (ASHRAE 55
// comfort and adaptive zones, the thermal guidelines' data-centre
// envelopes) with the hours of a series of states in and around each,
// drawn regions, a density of many points and a sensible-heat-ratio
// protractor. Every text, inside the plot and around it (scales, axis
// names, title, legend), is placed with its outline so that none overlaps
// another, a marker, an arrow or the saturation curve, and none leaves the
// page; chart_layout_faults says where that does not hold. No I/O and
// nothing of a platform: a renderer (SVG in the command, a browser through
// WebAssembly) draws what is here.
//
// Chart coordinates are the caller's: dry bulb in degC or degF, humidity
// ratio in kg/kg (lb/lb), enthalpy in the chart's datum in kJ/kg (Btu/lb).
// Picture coordinates are px, y down; the projection turns the first into
// the second.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chart/zones.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

struct chart_point {
    double t;  // dry-bulb temperature, caller's unit
    double w;  // humidity ratio
    // Enthalpy in the chart's datum, caller's unit: with w, where the point
    // lies on the h-x diagram. Every point of the model has it.
    double h = std::numeric_limits<double>::quiet_NaN();
};

enum class chart_layout : int {
    psychrometric = 0,  // dry bulb across, humidity ratio up (ASHRAE)
    mollier = 1,        // humidity ratio across, enthalpy up and oblique (h-x diagram)
};

// The standard ranges of a chart in a unit system, after those of the
// ASHRAE charts: "normal" 0 to 50 degC (32 to 120 degF), "low" -40 to
// 10 degC (-40 to 50 degF), "high" 10 to 120 degC (50 to 250 degF).
struct chart_range {
    const char* name;
    int units;
    double t_min, t_max, w_max;
};
// The range of that name in the unit system, or null.
const chart_range* find_chart_range(const std::string& name, int units);

// Paper sizes a chart is printed on, landscape; its picture is the page at
// 96 px to the inch (A4 1123 x 794 px, US letter 1056 x 816 px).
struct chart_paper {
    const char* name;
    double width_mm, height_mm;
    int width_px, height_px;
};
// The paper of that name ("a4", "letter"), or null.
const chart_paper* find_chart_paper(const std::string& name);

// What to draw and where.
struct chart_setup {
    int units = 0;
    double pressure_pa = 101325.0;
    double t_min = -10, t_max = 50;  // dry-bulb range, caller's unit
    double w_max = 0.03;             // top of the humidity-ratio axis
    // A range that was not given grows to take in the marked states.
    bool t_min_given = false, t_max_given = false, w_max_given = false;
    int width = 1100, height = 760;  // picture, px
    // The size of the page the picture is printed on, mm, for a renderer
    // that writes physical units (0: none, the picture is px only).
    double paper_width_mm = 0, paper_height_mm = 0;
    std::string title;  // above the plot; none when empty
    chart_layout layout = chart_layout::psychrometric;
    // Zones of the standards, drawn and counted against the points.
    std::vector<zone_spec> zones;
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
// A label of a curve names it (index into curves) and the point of its
// visible part it stands at (px); a scale's value, the tick on the frame.
struct chart_label {
    std::vector<std::string> lines;
    double x = 0, y = 0, angle = 0, size = 10;
    std::string anchor = "start";
    std::string colour = "#111111";
    std::string role;
    chart_box box{};
    int curve = -1;
    double at_x = std::numeric_limits<double>::quiet_NaN();
    double at_y = std::numeric_limits<double>::quiet_NaN();
};
// The four corners of the rotated rectangle a label's text fills, px.
std::array<std::pair<double, double>, 4> label_outline(const chart_label& l);

// A cell of the density of points: its range, how many fell in it, and
// where it lies in the picture. The psychrometric layout bins in dry bulb
// and humidity ratio (t0 .. w1); the h-x diagram bins in the picture (its
// cells are level in humidity ratio and oblique in enthalpy; t0 and t1 are
// NaN there).
struct chart_cell {
    double t0, t1, w0, w1;
    int count;
    chart_box box{};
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

// Picture coordinates of chart coordinates: x = x0 + xt t + xw w + xh h,
// y = y0 + yt t + yw w + yh h (px). The psychrometric layout takes t and w,
// the h-x diagram w and h - skew w, the enthalpy less that of the vapour at
// 0 degC, so that the isotherm of 0 degC (32 degF) is level.
struct chart_projection {
    double x0 = 0, xt = 0, xw = 0, xh = 0;
    double y0 = 0, yt = 0, yw = 0, yh = 0;
    double skew = 0;  // the h-x diagram's enthalpy per unit humidity ratio
};

// A zone of a standard as drawn: its name, kind ("comfort", "adaptive",
// "envelope"), the inputs and source the legend states, its colour, its
// outline, the hours of the points against it, and for the comfort zone at
// elevated air speed the least and greatest cooling effect along its
// outline (K or degF; NaN otherwise).
struct chart_zone {
    std::string name, kind, inputs, source, colour;
    std::vector<chart_point> corners;
    zone_hours hours;
    std::pair<double, double> cooling_effect{std::numeric_limits<double>::quiet_NaN(),
                                             std::numeric_limits<double>::quiet_NaN()};
};

// A mixing line: streams a and b mix to m (indexes into states); the share
// of the dry air that comes from a, and the label's text.
struct chart_mix {
    std::size_t a = 0, b = 0, m = 0;
    double fraction_a = 0;
    std::vector<std::string> text;
};

// The enthalpy scale: each enthalpy line carried on past saturation to a
// straight scale line with ticks between them, as the ASHRAE charts draw
// it. Segments in px; major ticks are the lines' own carried-on parts.
struct chart_scale {
    bool shown = false;
    chart_box line{};  // from (x0, y0) to (x1, y1)
    struct tick {
        double value;
        double x1, y1, x2, y2;
        bool major;
    };
    std::vector<tick> ticks;
};

// An entry of the legend: a swatch of a curve family's line ("line", its
// family), of a zone's or region's fill ("fill", its colour), of the
// density ("density") or none ("text"); its box in px. Its words are
// margin labels of role "legend".
struct chart_legend_entry {
    std::string swatch, family, colour;
    chart_box box{};
};

struct chart_model {
    chart_setup options;  // as drawn: the ranges after growing
    chart_frame frame;
    chart_projection projection;
    std::vector<chart_curve> curves;
    std::vector<chart_state> states;
    std::vector<chart_process> processes;
    std::vector<chart_mix> mixes;
    std::vector<chart_label> labels;  // every label inside the plot
    // Every text outside the plot: title, the scales and names of the axes,
    // enthalpy values where their lines leave the plot, the legend.
    std::vector<chart_label> margin_labels;
    chart_scale enthalpy_scale;
    // The density: its cells, the largest count of one, the points placed
    // (those outside the chart among them) and those outside it, in no cell.
    std::vector<chart_cell> density;
    int density_max = 0, points = 0, points_outside = 0;
    std::vector<chart_region> regions;
    std::vector<chart_zone> zones;
    chart_protractor protractor;
    // The legend, below the plot: its box, its entries, and its words one
    // entry a line (the first five name the curve families).
    chart_box legend{};
    std::vector<chart_legend_entry> legend_entries;
    std::vector<std::string> legend_lines;
    std::size_t legend_left_out = 0;       // entries that found no room
    std::vector<std::size_t> unlabelled;   // states whose label found no clear place
    std::vector<std::string> unplaced;     // other labels that found none: "enthalpy 25"
};

// A mixing line to draw: streams a and b (indexes into the marks) and their
// mixture m.
struct chart_mix_request {
    std::size_t a, b, m;
};

// Everything a chart is made of.
struct chart_request {
    chart_setup setup;
    std::vector<chart_mark> marks;
    std::vector<std::pair<std::size_t, std::size_t>> processes;
    std::vector<chart_mix_request> mixes;
    std::vector<chart_region> regions;
    std::vector<chart_point> points;
};

// No saturated air lies in the range at the chart's pressure: there is no
// chart (a pressure of 0, say).
class no_chart : public std::domain_error {
public:
    no_chart() : std::domain_error("chart::no_saturation") {}
};

// Computes the chart. The setup must be sound (t_min < t_max within the
// state's range, 0 < w_max <= 1, 300..10000 by 200..10000 px;
// std::invalid_argument otherwise, and with a sentence for a zone whose
// inputs lie outside its model's scope); processes are pairs of indexes
// into marks, mixes triples of them whose mixture lies on the line of its
// streams (mix_fraction). Throws no_chart where no chart exists.
chart_model build_chart_model(const chart_request& request);
chart_model build_chart_model(const chart_setup& setup, const std::vector<chart_mark>& marks,
                              const std::vector<std::pair<std::size_t, std::size_t>>& processes,
                              const std::vector<chart_region>& regions,
                              const std::vector<chart_point>& points);

// The share of the dry air that comes from a when a and b mix to m: from
// the humidity ratios, or the enthalpies where those are nearly equal.
// off is how far m lies from the mixing line of a and b, as the difference
// of the shares the humidity ratio and the enthalpy give (0 when only one
// differs enough to tell), or how far the share lies outside 0 to 1; a
// mixture lies on the line within 0.02, room for states given to three or
// four digits.
double mix_fraction(const wet_gas& a, const wet_gas& b, const wet_gas& m, double* off);
constexpr double mix_off_line_max = 0.02;

// Where a chart point lies in the picture (px), in the model's layout.
std::pair<double, double> chart_pixel(const chart_model& m, const chart_point& p);

// Picture coordinates of a point and back, in the psychrometric layout
// (dry bulb across, humidity ratio up).
double chart_x(const chart_model& m, double t);
double chart_y(const chart_model& m, double w);
double chart_t(const chart_model& m, double x);
double chart_w(const chart_model& m, double y);

// How a model was asked for, for its JSON text: the datum of its enthalpy
// (WETGAS_DATUM_LIBRARY or WETGAS_DATUM_ASHRAE), the pressure in the
// caller's unit, the altitude it came from where one was given, and the
// points that could not be fixed.
struct chart_json_context {
    int datum = 0;
    double pressure = 0;
    bool altitude_given = false;
    double altitude = 0;
    std::size_t points_failed = 0;
};
// The model as JSON text of the schema docs/chart.md gives (wetgas-chart-1),
// the text wetgas_chart copies out.
std::string chart_model_json(const chart_model& m, const chart_json_context& context);

// Where the layout does not hold: a text overlapping another, a state's
// marker, an arrow, a mixing line or the saturation curve, a text outside
// the page (outside the plot
// for the labels of curves), a curve's label away from its curve's visible
// part, an enthalpy line without its value. One sentence a fault; none for
// a sound chart, however crowded.
std::vector<std::string> chart_layout_faults(const chart_model& m);
// What the layout left out for want of room: a line due a label without one
// (every enthalpy line, relative-humidity line and every fifth wet-bulb
// line, volume lines, where enough of them shows to carry it), a state,
// process or legend entry without its place. None on a chart of the
// standard ranges at a page's size without the caller's own states.
std::vector<std::string> chart_missing_labels(const chart_model& m);

// Humidity ratio as the axis and the process numbers show it: kg/kg, or
// g/kg (gr/lb, 7000 grains to the pound) when grams; and its unit.
double chart_w_shown(double w, int units, bool grams);
const char* chart_w_unit(int units, bool grams);

}  // namespace wetgas::core
