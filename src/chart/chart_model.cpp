#include "chart/chart_model.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "chart/chart_geometry.hpp"
#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "platform/number_text.hpp"
#include "processes/processes.hpp"

namespace wetgas::core {

namespace g = chart_geometry;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

int pair_code(const char* a, const char* b) {
    for (int code = 0; code < pair_count; ++code) {
        const auto& p = pair_at(code);
        if (std::string(property_name(p.a)) == a && std::string(property_name(p.b)) == b)
            return code;
    }
    throw std::logic_error(std::string("no input pair ") + a + " with " + b);
}

// Fixes states at the chart's pressure from inputs in the caller's units.
struct sampler {
    int units;
    double pa;
    double h_air = 0, h_water = 0;  // the datum the enthalpy lines are drawn in

    // The library's enthalpy of a shown one at humidity ratio w, and back.
    double library_h(double h, double w) const { return h + h_air + w * h_water; }
    double shown_h(double h, double w) const { return h - h_air - w * h_water; }

    // Through the library's evaluation path; a state it refuses is none.
    std::optional<wet_gas> fix(int pair, double a, double b) const {
        wet_gas s;
        if (wetgas::core::fix_requested(request_key(pair, a, b, pa, units), s) != WETGAS_REASON_NONE) return std::nullopt;
        return s;
    }

    // A state as a chart point: dry bulb, humidity ratio and the enthalpy in
    // the chart's datum.
    std::optional<chart_point> of(const wet_gas& s) const {
        chart_point at{};
        if (read(s, WETGAS_PROP_TDB, units, &at.t) != WETGAS_REASON_NONE ||
            read(s, WETGAS_PROP_W, units, &at.w) != WETGAS_REASON_NONE ||
            read(s, WETGAS_PROP_HM, units, &at.h) != WETGAS_REASON_NONE)
            return std::nullopt;
        at.h = shown_h(at.h, at.w);
        return at;
    }

    std::optional<chart_point> point(int pair, double a, double b) const {
        const auto s = fix(pair, a, b);
        if (!s) return std::nullopt;
        return of(*s);
    }

    // The state of pair (a, enthalpy h in the chart's datum): fixed at the
    // library's enthalpy, the water's part of the shift taken at the
    // humidity ratio a first fix finds.
    std::optional<chart_point> point_at_h(int pair, double a, double h) const {
        auto p = point(pair, a, library_h(h, 0.0));
        if (p && h_water != 0) p = point(pair, a, library_h(h, p->w));
        return p;
    }

    std::optional<double> property(int pair, double a, double b, int prop) const {
        const auto s = fix(pair, a, b);
        if (!s) return std::nullopt;
        double v = 0;
        if (read(*s, prop, units, &v) != WETGAS_REASON_NONE) return std::nullopt;
        return v;
    }
};

// The input pairs the chart fixes its states by.
struct pairs {
    int tdb_rh = pair_code("TDB", "RH");
    int tdb_w = pair_code("TDB", "W");
    int w_twb = pair_code("W", "TWB");
    int w_rh = pair_code("W", "RH");
    int w_h = pair_code("W", "HM");
    int rh_h = pair_code("RH", "HM");
    int w_v = pair_code("W", "VM");
    int rh_v = pair_code("RH", "VM");
};

// The part [u0, u1] of the segment from (x, y) by (dx, dy) that lies inside
// the box (Liang and Barsky); false when none does.
bool clip_segment(double x, double y, double dx, double dy, const chart_box& b, double& u0,
                  double& u1) {
    u0 = 0;
    u1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x - b.x0, b.x1 - x, y - b.y0, b.y1 - y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
        } else {
            const double u = q[k] / p[k];
            if (p[k] < 0)
                u0 = std::max(u0, u);
            else
                u1 = std::min(u1, u);
            if (u0 > u1) return false;
        }
    }
    return true;
}

chart_point between(const chart_point& a, const chart_point& b, double u) {
    return {a.t + u * (b.t - a.t), a.w + u * (b.w - a.w), a.h + u * (b.h - a.h)};
}

chart_box frame_box(const chart_model& m) {
    return {m.frame.left, m.frame.top, m.frame.left + m.frame.width, m.frame.top + m.frame.height};
}

// The parts of a polyline that lie inside the plot, cut where they leave it.
std::vector<std::vector<chart_point>> clip(const chart_model& m,
                                           const std::vector<chart_point>& line) {
    std::vector<std::vector<chart_point>> pieces;
    std::vector<chart_point> current;
    // A line on the plot's edge (the grid line of the highest dry bulb)
    // stays, whatever the rounding of its projection.
    const double slack = 1e-6;
    chart_box f = frame_box(m);
    f = {f.x0 - slack, f.y0 - slack, f.x1 + slack, f.y1 + slack};
    auto flush = [&] {
        if (current.size() >= 2) pieces.push_back(current);
        current.clear();
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const chart_point a = line[i], b = line[i + 1];
        const auto [xa, ya] = chart_pixel(m, a);
        const auto [xb, yb] = chart_pixel(m, b);
        double u0 = 0, u1 = 1;
        if (!clip_segment(xa, ya, xb - xa, yb - ya, f, u0, u1)) {
            flush();
            continue;
        }
        if (current.empty()) current.push_back(between(a, b, u0));
        current.push_back(between(a, b, u1));
        if (u1 < 1) flush();
    }
    flush();
    return pieces;
}

// Evenly spaced values, multiples of step, within [lo, hi].
std::vector<double> steps(double lo, double hi, double step) {
    std::vector<double> out;
    for (double k = std::ceil(lo / step - 1e-9); k * step <= hi + 1e-9 * step; k += 1)
        out.push_back(k * step);
    return out;
}

// A round step giving roughly n intervals over span.
double nice_step(double span, int n) {
    const double raw = span / n;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= f * mag) return f * mag;
    return 10 * mag;
}

// A step of 1, 2 or 5 times a power of ten giving at most n intervals:
// temperatures, whose labels fall on every fifth line.
double whole_step(double span, int n) {
    const double raw = span / n;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (raw <= f * mag * (1 + 1e-12)) return f * mag;
    return 10 * mag;
}

bool multiple_of(double v, double step) {
    const double k = v / step;
    return std::abs(k - std::round(k)) < 1e-6;
}

// Numbers for labels without the locale: %g-style with `precision`
// significant digits (a sign always when plus), or `decimals` fixed.
std::string number(double v, int precision, bool plus = false) {
    std::string s = platform::general_text(v, precision);
    return plus && v >= 0 ? "+" + s : s;
}
std::string fixed(double v, int decimals) { return platform::fixed_text(v, decimals); }
std::string number_label(double v) { return number(std::abs(v) < 1e-12 ? 0.0 : v, 6); }

// A property's description without its parenthetical remark.
std::string words(int prop) {
    std::string d = property_at(prop).description;
    const auto paren = d.find(" (");
    if (paren != std::string::npos) d.erase(paren);
    return d;
}

chart_label label(const std::vector<std::string>& lines, double x, double y, double size,
                  const char* colour, const char* role, const char* anchor);

// A label of one line; built out of line at every call, which keeps the
// code small (the WebAssembly module's size).
chart_label label(const std::string& line, double x, double y, double size, const char* colour,
                  const char* role, const char* anchor = "start", double rotate = 0) {
    chart_label l;
    l.lines.push_back(line);
    l.x = x;
    l.y = y;
    l.size = size;
    l.colour = colour;
    l.role = role;
    l.anchor = anchor;
    l.angle = rotate;
    return l;
}

chart_label label(const std::vector<std::string>& lines, double x, double y, double size,
                  const char* colour, const char* role, const char* anchor) {
    chart_label l = label(std::string(), x, y, size, colour, role, anchor);
    l.lines = lines;
    return l;
}

// A polyline in px with its length along it, for labels along curves.
struct px_line {
    std::vector<std::pair<double, double>> p;
    std::vector<double> s;  // length from the start, px

    px_line(const chart_model& m, const std::vector<chart_point>& piece) {
        for (const auto& c : piece) {
            const auto xy = chart_pixel(m, c);
            s.push_back(p.empty() ? 0.0
                                  : s.back() + std::hypot(xy.first - p.back().first,
                                                          xy.second - p.back().second));
            p.push_back(xy);
        }
    }
    double length() const { return s.empty() ? 0 : s.back(); }
    // The point at length d and the direction of the line there (unit).
    std::tuple<double, double, double, double> at(double d) const {
        std::size_t i = 1;
        while (i + 1 < p.size() && s[i] < d) ++i;
        const double seg = std::max(1e-12, s[i] - s[i - 1]);
        const double k = std::clamp((d - s[i - 1]) / seg, 0.0, 1.0);
        const double dx = p[i].first - p[i - 1].first, dy = p[i].second - p[i - 1].second;
        const double len = std::max(1e-12, std::hypot(dx, dy));
        return {p[i - 1].first + k * dx, p[i - 1].second + k * dy, dx / len, dy / len};
    }
};

// Whether a curve's longest visible piece is long enough to carry its label
// along it (size px), clear of its ends.
bool room_for_label(const chart_model& m, const chart_curve& c, double size, double times = 1) {
    double longest = 0;
    for (const auto& piece : c.pieces) longest = std::max(longest, px_line(m, piece).length());
    return longest >= times * g::text_width(c.label, size) + 16;
}

// Degrees of a direction in the picture, kept upright.
double upright(double dx, double dy) {
    double deg = std::atan2(dy, dx) * 180 / pi;
    if (deg > 90) deg -= 180;
    if (deg < -90) deg += 180;
    return deg;
}

// A curve's label along its line at the point of it at length d: rotated
// with the line (kept upright), its baseline `off` px from the line across
// it (positive: below the line as the text reads; a third of the size
// centres the text on the line), standing at that point of the curve.
chart_label along_line(const chart_curve& c, int curve, const px_line& line, double d, double off,
                       double size, const char* anchor) {
    const auto [x, y, ux, uy] = line.at(d);
    const double r = upright(ux, uy);
    const double cos_r = std::cos(r * pi / 180), sin_r = std::sin(r * pi / 180);
    chart_label l;
    l.lines = {c.label};
    l.x = x - sin_r * off;
    l.y = y + cos_r * off;
    l.size = size;
    l.colour = chart_style_of(c.family).colour;
    l.role = c.family;
    l.anchor = anchor;
    l.angle = r;
    l.curve = curve;
    l.at_x = x;
    l.at_y = y;
    return l;
}

// Places labels: each is tried at its candidate places in turn and kept at
// the first where its outline lies inside its bounds (the plot, or the page
// for the texts around it), clear of every text placed before it, the state
// markers, the arrows and mixing lines, the saturation curve, the enthalpy
// scale and the blocks kept for other things.
struct placer {
    chart_model& m;
    chart_box plot, page;
    std::vector<g::quad> placed;
    std::vector<chart_box> markers;
    std::vector<chart_box> margin_blocks;  // kept from the texts around the plot
    std::vector<g::segment> lines;         // no text may cross them
    std::vector<g::segment> arrows;        // nor come within 3 px of these

    bool free(const chart_label& l, bool margin) const {
        const g::quad q = label_outline(l);
        chart_box bounds = margin ? page : plot;
        bounds = {bounds.x0 + 1, bounds.y0 + 1, bounds.x1 - 1, bounds.y1 - 1};
        if (!g::inside(q, bounds)) return false;
        for (const auto& o : placed)
            if (g::overlap(o, q)) return false;
        for (const auto& b : markers)
            if (g::overlap(g::quad_of(b), q)) return false;
        if (margin)
            for (const auto& b : margin_blocks)
                if (g::overlap(g::quad_of(b), q)) return false;
        for (const auto& s : lines)
            if (g::crosses(q, s)) return false;
        if (!arrows.empty()) {
            const g::quad w = grown(q, 3);  // the arrow heads' reach
            for (const auto& s : arrows)
                if (g::crosses(w, s)) return false;
        }
        return true;
    }

    static g::quad grown(const g::quad& q, double by) {
        g::quad out = q;
        // Each corner moved out along both of its edges.
        for (int i = 0; i < 4; ++i) {
            const auto& prev = q[(i + 3) % 4];
            const auto& next = q[(i + 1) % 4];
            const auto& c = q[i];
            auto unit = [](double dx, double dy) {
                const double l = std::max(1e-12, std::hypot(dx, dy));
                return std::pair{dx / l, dy / l};
            };
            const auto a = unit(c.first - next.first, c.second - next.second);
            const auto b = unit(c.first - prev.first, c.second - prev.second);
            out[i] = {c.first + (a.first + b.first) * by, c.second + (a.second + b.second) * by};
        }
        return out;
    }

    bool place_one(chart_label candidate, bool margin = false) {
        std::vector<chart_label> one;
        one.push_back(std::move(candidate));
        return place(std::move(one), margin);
    }

    // The first candidate that is free, placed; false when none is.
    bool place(std::vector<chart_label> candidates, bool margin = false) {
        for (auto& c : candidates) {
            if (!free(c, margin)) continue;
            const g::quad q = label_outline(c);
            c.box = g::bounds_of(q);
            placed.push_back(q);
            (margin ? m.margin_labels : m.labels).push_back(std::move(c));
            return true;
        }
        return false;
    }
};

// A line of constant enthalpy or volume (property prop with pairs W with it
// and RH with it), from dry air up to saturation or the top of the chart:
// each point the state of that value at a humidity ratio. An enthalpy line
// is drawn in the sampler's datum: its value moved into the library's at
// each humidity ratio. `saturated` is set when it ends at saturation.
std::vector<chart_point> constant_line(const sampler& s, int w_pair, int rh_pair, double value,
                                       double w_top, bool enthalpy, bool* saturated = nullptr) {
    std::vector<chart_point> line;
    const auto wet = enthalpy ? s.point_at_h(rh_pair, 1.0, value) : s.point(rh_pair, 1.0, value);
    const double top = wet ? std::min(wet->w, w_top) : w_top;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double w = top * i / n;
        const auto st = s.fix(w_pair, w, enthalpy ? s.library_h(value, w) : value);
        if (!st) continue;
        try {
            if (st->rh() > 1) break;
        } catch (const std::exception&) {
            break;
        }
        if (auto p = s.of(*st)) line.push_back(*p);
    }
    const bool ends_wet = wet && wet->w <= w_top;
    if (ends_wet && (line.empty() || line.back().w < wet->w)) line.push_back(*wet);
    if (saturated) *saturated = ends_wet;
    return line;
}

// A process's numbers as its label shows them: "A→B: Δh -20.2 kJ/kg" and
// "ΔW -2.3 g/kg, SHR 0.71" (no ratio where the enthalpy stays).
std::vector<std::string> process_words(const wet_gas& a, const wet_gas& b, const std::string& from,
                                       const std::string& to, int units, double h_water) {
    const double dw = b.w() - a.w();
    const double dh = to_caller(quantity::energy, b.hm() - a.hm(), units) - dw * h_water;
    const double shr = b.p() == a.p() ? sensible_heat_ratio(a, b) : std::nan("");
    std::string second = "ΔW " + number(chart_w_shown(dw, units, true), 3, true) + " " +
                         chart_w_unit(units, true);
    if (!std::isnan(shr)) second += ", SHR " + fixed(shr, 2);
    return {from + "→" + to + ": Δh " + number(dh, 3, true) + " " +
                property_unit(WETGAS_PROP_HM, units),
            second};
}

// A mixing line's words: "OA 30% + RA 70% → MA", the shares of the dry air.
std::vector<std::string> mix_words(const std::vector<chart_mark>& marks,
                                   const std::vector<chart_state>& states,
                                   const chart_mix_request& x) {
    const double share = mix_fraction(marks[x.a].state, marks[x.b].state, marks[x.m].state, nullptr);
    const double pa = std::round(share * 1000) / 10;
    return {states[x.a].label + " " + number(pa, 3) + "% + " + states[x.b].label + " " +
            number(100 - pa, 3) + "% → " + states[x.m].label};
}

// Colours of the zones, one after another, and of drawn regions.
const char* const zone_colours[] = {"#1b7837", "#b35806", "#5e3c99", "#0571b0", "#c51b7d",
                                    "#01665e", "#8c510a", "#4d4d4d"};
const char* const region_colour = "#2f6b2f";

}  // namespace

const chart_style chart_styles[7] = {
    {"dry-bulb", "#b8b8b8", 0.8, ""},    {"humidity-ratio", "#b8b8b8", 0.8, ""},
    {"volume", "#d2691e", 1.0, ""},      {"enthalpy", "#2e8b57", 1.1, ""},
    {"wet-bulb", "#8a2be2", 1.0, "4,3"}, {"rh", "#1f5fbf", 1.2, ""},
    {"saturation", "#c0141e", 2.4, ""},
};

const chart_style& chart_style_of(const std::string& family) {
    for (const auto& s : chart_styles)
        if (family == s.family) return s;
    return chart_styles[0];
}

double chart_w_shown(double w, int units, bool grams) { return grams ? w * (units ? 7000 : 1000) : w; }
const char* chart_w_unit(int units, bool grams) {
    return grams ? (units ? "gr/lb" : "g/kg") : (units ? "lb/lb" : "kg/kg");
}

const chart_range* find_chart_range(const std::string& name, int units) {
    static const chart_range ranges[] = {
        {"normal", 0, 0, 50, 0.03},    {"low", 0, -40, 10, 0.008},  {"high", 0, 10, 120, 0.1},
        {"normal", 1, 32, 120, 0.03},  {"low", 1, -40, 50, 0.008},  {"high", 1, 50, 250, 0.1},
    };
    for (const auto& r : ranges)
        if (r.units == (units ? 1 : 0) && name == r.name) return &r;
    return nullptr;
}

const chart_paper* find_chart_paper(const std::string& name) {
    // 96 px to the inch: A4 297 x 210 mm, letter 11 x 8.5 in.
    static const chart_paper papers[] = {
        {"a4", 297, 210, 1123, 794},
        {"letter", 279.4, 215.9, 1056, 816},
    };
    for (const auto& p : papers)
        if (name == p.name) return &p;
    return nullptr;
}

bool overlaps(const chart_box& a, const chart_box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool crosses(const chart_box& b, double x1, double y1, double x2, double y2) {
    double u0 = 0, u1 = 1;
    return clip_segment(x1, y1, x2 - x1, y2 - y1, b, u0, u1);
}

std::array<std::pair<double, double>, 4> label_outline(const chart_label& l) {
    double w = 0;
    for (const auto& line : l.lines) w = std::max(w, g::text_width(line, l.size));
    const double x0 = l.anchor == "start" ? 0 : l.anchor == "end" ? -w : -w / 2;
    const double n = static_cast<double>(std::max<std::size_t>(1, l.lines.size()));
    const double top = -g::ascent * l.size - g::halo;
    const double bottom = (n - 1) * g::line_pitch * l.size + g::descent * l.size + g::halo;
    const double left = x0 - g::halo, right = x0 + w + g::halo;
    const double c = std::cos(l.angle * pi / 180), s = std::sin(l.angle * pi / 180);
    auto at = [&](double px, double py) {
        return std::pair{l.x + px * c - py * s, l.y + px * s + py * c};
    };
    return {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
}

std::pair<double, double> chart_pixel(const chart_model& m, const chart_point& p) {
    const auto& j = m.projection;
    // A term whose coefficient is 0 is left out: a point may have no
    // enthalpy where the layout does not need one.
    auto term = [](double k, double v) { return k == 0 ? 0.0 : k * v; };
    return {j.x0 + term(j.xt, p.t) + term(j.xw, p.w) + term(j.xh, p.h),
            j.y0 + term(j.yt, p.t) + term(j.yw, p.w) + term(j.yh, p.h)};
}

double chart_x(const chart_model& m, double t) {
    return m.frame.left +
           (t - m.options.t_min) / (m.options.t_max - m.options.t_min) * m.frame.width;
}
double chart_y(const chart_model& m, double w) {
    return m.frame.top + m.frame.height * (1 - w / m.options.w_max);
}
double chart_t(const chart_model& m, double x) {
    return m.options.t_min +
           (x - m.frame.left) / m.frame.width * (m.options.t_max - m.options.t_min);
}
double chart_w(const chart_model& m, double y) {
    return (1 - (y - m.frame.top) / m.frame.height) * m.options.w_max;
}

double mix_fraction(const wet_gas& a, const wet_gas& b, const wet_gas& m, double* off) {
    // Dry air mixes by mass: the mixture's humidity ratio and enthalpy are
    // the means of the streams' weighted by their dry air.
    const double dw = a.w() - b.w(), dh = a.hm() - b.hm();
    const double by_w = dw != 0 ? (m.w() - b.w()) / dw : nan;
    const double by_h = dh != 0 ? (m.hm() - b.hm()) / dh : nan;
    // Where the streams' humidity ratios differ by less than 1e-5 (or their
    // enthalpies by less than 0.1 kJ/kg) that share is mostly rounding.
    const bool w_tells = std::abs(dw) > 1e-5, h_tells = std::abs(dh) > 0.1;  // kJ/kg
    double x = w_tells ? by_w : h_tells ? by_h : nan;
    double gap = w_tells && h_tells ? std::abs(by_w - by_h) : 0;
    if (std::isnan(x)) gap = 1;  // a and b are one state: no line
    // A mixture lies between its streams.
    if (x < 0) gap = std::max(gap, -x);
    if (x > 1) gap = std::max(gap, x - 1);
    if (off) *off = gap;
    return x;
}

chart_model build_chart_model(const chart_setup& setup, const std::vector<chart_mark>& marks,
                              const std::vector<std::pair<std::size_t, std::size_t>>& arrows,
                              const std::vector<chart_region>& regions,
                              const std::vector<chart_point>& points) {
    chart_request r;
    r.setup = setup;
    r.marks = marks;
    r.processes = arrows;
    r.regions = regions;
    r.points = points;
    return build_chart_model(r);
}

namespace {

// The text sizes of the chart, px.
constexpr double title_size = 17, axis_size = 12, axis_name_size = 13, legend_size = 11;
constexpr double legend_pitch = 15;  // px from one legend line to the next

// One entry of the legend before it is laid out.
struct legend_item {
    chart_legend_entry entry;
    std::string text;
    std::string colour = "#222222";
};

// The words of an entry broken into lines no wider than width px at the
// legend's size.
std::vector<std::string> wrap(const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        const std::string word = text.substr(i, j - i);
        std::string tried = line;
        if (!tried.empty()) tried += ' ';
        tried += word;
        if (!line.empty() && g::text_width(tried, legend_size) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = tried;
        }
        i = j + 1;
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

// The legend laid out in columns: for each entry its column, its first row
// and its lines.
struct legend_layout {
    int columns = 1;
    double column_width = 0;
    int rows = 0;
    struct placed {
        int column, row;
        std::vector<std::string> lines;
    };
    std::vector<placed> at;
};

constexpr double swatch_width = 30;

legend_layout lay_out_legend(const std::vector<legend_item>& items, double width, int columns) {
    legend_layout l;
    l.columns = columns;
    l.column_width = width / columns;
    std::vector<std::vector<std::string>> wrapped;
    int total = 0;
    for (const auto& it : items) {
        const double indent = it.entry.swatch == "text" ? 0 : swatch_width + 6;
        wrapped.push_back(wrap(it.text, l.column_width - indent - 12));
        total += static_cast<int>(wrapped.back().size());
    }
    const int target = (total + columns - 1) / columns;
    int column = 0, row = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int n = static_cast<int>(wrapped[i].size());
        if (row > 0 && row + n > target && column + 1 < columns) {
            ++column;
            row = 0;
        }
        l.at.push_back({column, row, wrapped[i]});
        row += n;
        l.rows = std::max(l.rows, row);
    }
    return l;
}

}  // namespace

chart_model build_chart_model(const chart_request& request) {
    const std::vector<chart_mark>& marks = request.marks;
    chart_setup o = request.setup;
    const int units = o.units;
    const double t_lo = temperature_out(state_t_min, units);
    const double t_hi = temperature_out(state_t_max, units);
    if (!(o.t_min < o.t_max) || o.t_min < t_lo - 1e-9 || o.t_max > t_hi || !(o.w_max > 0) ||
        !(o.w_max <= 1) || o.width < 300 || o.height < 200 || o.width > 10000 ||
        o.height > 10000)
        throw std::invalid_argument("chart setup");
    for (const auto& [from, to] : request.processes)
        if (from >= marks.size() || to >= marks.size()) throw std::invalid_argument("chart arrow");
    for (const auto& x : request.mixes) {
        if (x.a >= marks.size() || x.b >= marks.size() || x.m >= marks.size())
            throw std::invalid_argument("chart mix");
        double off = 0;
        mix_fraction(marks[x.a].state, marks[x.b].state, marks[x.m].state, &off);
        if (!(off <= mix_off_line_max)) throw std::invalid_argument("chart mix off its line");
    }
    const bool mollier = o.layout == chart_layout::mollier;

    std::vector<chart_state> states;
    states.reserve(marks.size());
    for (const auto& mark : marks)
        states.push_back({mark.label, {temperature_out(mark.state.tdb(), units), mark.state.w()},
                          mark.description, true});
    if (!o.w_max_given) {
        // A humidity-ratio axis not given ends a little above saturation at
        // the highest dry bulb where that lies below it (at high pressure):
        // at a round value.
        wet_gas hot;
        if (wetgas::core::fix_requested(request_key(pair_code("TDB", "RH"), o.t_max, 1.0, o.pressure_pa, units), hot) ==
            WETGAS_REASON_NONE) {
            const double top = hot.w() * 1.05;
            const double step = nice_step(top, 8);
            if (top < o.w_max) o.w_max = std::min(o.w_max, std::ceil(top / step) * step);
        }
    }
    {
        const double t_step = nice_step(o.t_max - o.t_min, 12);
        const double t_margin = units ? 4.0 : 2.0;
        for (const auto& st : states) {
            if (!o.t_min_given && st.at.t - t_margin < o.t_min)
                o.t_min = std::max(t_lo, std::floor((st.at.t - t_margin) / t_step) * t_step);
            if (!o.t_max_given && st.at.t + t_margin > o.t_max)
                o.t_max = std::min(t_hi, std::ceil((st.at.t + t_margin) / t_step) * t_step);
            if (!o.w_max_given && st.at.w * 1.08 > o.w_max)
                o.w_max = std::min(1.0, std::ceil(st.at.w * 1.08 / 0.005) * 0.005);
        }
    }

    chart_model m;
    m.options = o;
    const sampler s{units, o.pressure_pa, o.h_air, o.h_water};
    const pairs pr;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (auto p = s.of(marks[i].state)) states[i].at = *p;

    // The zones, which the legend states with their hours.
    for (std::size_t i = 0; i < o.zones.size(); ++i) {
        const zone z(o.zones[i], o.pressure_pa, units);
        chart_zone cz;
        cz.name = z.name();
        cz.kind = o.zones[i].kind == zone_kind::comfort    ? "comfort"
                  : o.zones[i].kind == zone_kind::adaptive ? "adaptive"
                                                           : "envelope";
        cz.inputs = z.inputs();
        cz.source = z.source();
        cz.colour = zone_colours[i % std::size(zone_colours)];
        cz.cooling_effect = z.cooling_effect();
        for (const auto& [t, w] : z.outline())
            if (auto p = s.point(pr.tdb_w, t, w)) cz.corners.push_back(*p);
        // Each point of the series an hour: fixed again at the chart's
        // pressure from its dry bulb and humidity ratio.
        for (const auto& p : request.points) {
            const auto st = s.fix(pr.tdb_w, p.t, p.w);
            if (!st) continue;
            ++cz.hours.total;
            ++cz.hours.count[static_cast<std::size_t>(z.side_of(*st))];
        }
        m.zones.push_back(std::move(cz));
    }

    // --- the legend's entries --------------------------------------------
    const int hm = WETGAS_PROP_HM, vm = WETGAS_PROP_VM;
    const double span = o.t_max - o.t_min;
    const double twb_step = whole_step(span, 70);
    const char* t_unit = property_unit(WETGAS_PROP_TDB, units);
    std::vector<legend_item> items;
    auto line_item = [&](const char* family, std::string text) {
        legend_item it;
        it.entry = {"line", family, chart_style_of(family).colour, {}};
        it.text = std::move(text);
        items.push_back(std::move(it));
    };
    line_item("saturation", "saturation");
    line_item("rh", words(WETGAS_PROP_RH) + ", every 10%");
    line_item("wet-bulb", words(WETGAS_PROP_TWB) + ", " + t_unit + ", every " +
                              number_label(twb_step) + " " + t_unit);
    line_item("enthalpy", words(hm) + ", " + property_unit(hm, units) + " (" + o.enthalpy_datum +
                              ")");
    line_item("volume", words(vm) + ", " + property_unit(vm, units));
    for (const auto& st : states) {
        legend_item it;
        it.entry = {"text", "", "", {}};
        it.text = st.label + ": " + st.description;
        it.colour = "#111111";
        items.push_back(std::move(it));
    }
    // The processes' and mixes' numbers, which a crowded chart may have no
    // room for beside their arrows.
    for (const auto& [from, to] : request.processes) {
        legend_item it;
        it.entry = {"text", "", "", {}};
        const auto words = process_words(marks[from].state, marks[to].state, states[from].label,
                                         states[to].label, units, o.h_water);
        it.text = words[0] + ", " + words[1];
        it.colour = "#111111";
        items.push_back(std::move(it));
    }
    for (const auto& x : request.mixes) {
        legend_item it;
        it.entry = {"text", "", "", {}};
        it.text = "mixing " + mix_words(marks, states, x)[0] + " (shares of the dry air)";
        it.colour = "#111111";
        items.push_back(std::move(it));
    }
    for (const auto& z : m.zones) {
        legend_item it;
        it.entry = {"fill", "", z.colour, {}};
        it.text = z.name + ": " + z.inputs + " (" + z.source + ")";
        if (z.hours.total) {
            it.text += "; of " + std::to_string(z.hours.total) + " h";
            for (int k = 0; k < zone_side_count; ++k) {
                const std::size_t n = z.hours.count[static_cast<std::size_t>(k)];
                if (n == 0 && k != 0) continue;
                it.text += std::string(k ? ", " : " ") + zone_side_name(static_cast<zone_side>(k)) +
                           " " +
                           fixed(100.0 * static_cast<double>(n) /
                                     static_cast<double>(z.hours.total),
                                 1) +
                           "%";
            }
        }
        items.push_back(std::move(it));
    }
    for (const auto& r : request.regions) {
        legend_item it;
        it.entry = {"fill", "", region_colour, {}};
        it.text = r.name;
        items.push_back(std::move(it));
    }
    if (!request.points.empty()) {
        legend_item it;
        it.entry = {"density", "", "#e07b00", {}};
        it.text = std::to_string(request.points.size()) + " points, darker where more";
        items.push_back(std::move(it));
    }
    for (const auto& it : items) m.legend_lines.push_back(it.text);

    // --- the page: title, plot, axes, legend -----------------------------
    const double W = o.width, H = o.height;
    m.projection = {};
    const double margin = 10;
    const bool protractor = o.protractor;
    // The protractor's fan: its rays point down and to the left (cooling
    // takes the dry bulb down and dehumidifying the humidity ratio).
    const double pr_r = 80, pr_w = protractor ? pr_r + 64 : 0, pr_h = protractor ? pr_r + 22 : 0;
    const double legend_width = W - 2 * margin - (protractor ? pr_w + 16 : 0);
    legend_layout legend;
    {
        // As few rows as the columns allow, columns at least 230 px wide.
        const int most = std::max(1, static_cast<int>(legend_width / 230));
        for (int c = 1; c <= most; ++c) {
            legend_layout l = lay_out_legend(items, legend_width, c);
            if (c == 1 || l.rows < legend.rows) legend = std::move(l);
        }
    }
    // The plot keeps at least half the page: a legend taller than the rest
    // leaves its last entries out.
    const double title_h = o.title.empty() ? 14 : 40;
    const double top_room = mollier ? 8 : 18;        // enthalpy values above the plot
    const double axis_h = 46;                        // the scale and name below the plot
    const double legend_room = std::max(0.0, H * 0.5 - title_h - top_room - axis_h - 8);
    int rows_kept = legend.rows;
    while (rows_kept > 0 && rows_kept * legend_pitch + 8 > legend_room) --rows_kept;
    double legend_h = std::max(rows_kept * legend_pitch + 8, pr_h);
    if (legend_h > legend_room) legend_h = rows_kept * legend_pitch + 8;
    const bool protractor_fits = protractor && pr_h <= legend_h + 1e-9;

    // Margins for the scales: the humidity-ratio values right of the plot
    // (psychrometric) or the temperatures left of it (h-x diagram).
    const double w_factor = chart_w_shown(1.0, units, o.grams);
    double left = 12 + 28, right = 12;
    {
        // Room for the widest value of the side scale, and the axis name.
        if (mollier) {
            left = 10 + axis_name_size + 8 + g::text_width("−100", axis_size) + 8;
            right = 10 + g::text_width("−100", 10) + 6;
        } else {
            // The widest value of the scale at its finest step.
            double values = 0;
            const double step = nice_step(o.w_max * w_factor, 10) / w_factor;
            for (double w : steps(step, o.w_max, step))
                values = std::max(values, g::text_width(number_label(chart_w_shown(w, units, o.grams)),
                                                        axis_size));
            right = 8 + values + 10 + axis_name_size + 8;
            left = 10 + g::text_width("−100", 10) + 6;
        }
    }
    const double top = title_h + top_room;
    const double plot_h = H - top - axis_h - legend_h - 8;
    m.frame = {left, top, W - left - right, plot_h};
    const chart_box plot = frame_box(m);
    const chart_box legend_box{margin, plot.y1 + axis_h, W - margin, H - 4};

    // The projection.
    const auto& f = m.frame;
    double v_min = 0, v_max = 0;
    if (mollier) {
        // The ordinate h - skew W, skew the enthalpy of the vapour at 0 degC
        // (32 degF) per unit of humidity ratio there, so that the isotherm
        // of 0 degC runs level; from the dry air's enthalpy at the lowest
        // dry bulb to that at the highest.
        const double t0 = units ? 32.0 : 0.0;
        const auto sat0 = s.point(pr.tdb_rh, t0, 1.0);
        const double dw = sat0 ? std::min(0.001, sat0->w / 2) : 0.0;
        const auto a = s.point(pr.tdb_w, t0, 0.0), b = s.point(pr.tdb_w, t0, dw);
        const auto lo = s.point(pr.tdb_w, o.t_min, 0.0), hi = s.point(pr.tdb_w, o.t_max, 0.0);
        if (!a || !b || !lo || !hi || !(dw > 0)) throw no_chart();
        m.projection.skew = (b->h - a->h) / dw;
        v_min = lo->h;
        v_max = hi->h;
        const double dv = v_max - v_min;
        m.projection.xw = f.width / o.w_max;
        m.projection.x0 = f.left;
        m.projection.yh = -f.height / dv;
        m.projection.yw = f.height * m.projection.skew / dv;
        m.projection.y0 = f.top + f.height + f.height * v_min / dv;
    } else {
        m.projection.xt = f.width / span;
        m.projection.x0 = f.left - o.t_min * m.projection.xt;
        m.projection.yw = -f.height / o.w_max;
        m.projection.y0 = f.top + f.height;
    }
    auto pixel = [&](const chart_point& p) { return chart_pixel(m, p); };
    auto in_plot = [&](const chart_point& p) {
        const auto [x, y] = pixel(p);
        return x >= plot.x0 - 1e-9 && x <= plot.x1 + 1e-9 && y >= plot.y0 - 1e-9 &&
               y <= plot.y1 + 1e-9;
    };
    for (auto& st : states) st.inside = in_plot(st.at);
    m.states = std::move(states);

    // Curves: each a run of states, cut to the plot.
    auto add = [&](const std::string& family, double value, std::string text,
                   const std::vector<chart_point>& line) -> int {
        auto pieces = clip(m, line);
        // A sliver in a corner of the plot shows no line: left out, but for
        // saturation, which says that there is a chart at all.
        double length = 0;
        for (const auto& piece : pieces) length += px_line(m, piece).length();
        if (pieces.empty() || (length < 4 && family != "saturation")) return -1;
        m.curves.push_back({family, value, std::move(text), std::move(pieces)});
        return static_cast<int>(m.curves.size()) - 1;
    };

    // Saturation and relative humidity: humidity ratio along the dry bulb.
    // The h-x diagram's plot reaches a little beyond the dry bulbs of its
    // range at W > 0 (its isotherms rise to the right): those are sampled
    // too.
    const int samples = 240;
    const double t_end = mollier ? std::min(t_hi, o.t_max + span * 0.25) : o.t_max;
    for (int k = 10; k >= 1; --k) {
        const double rh = k / 10.0;
        std::vector<chart_point> line;
        for (int i = 0; i <= samples; ++i) {
            const double t = o.t_min + (t_end - o.t_min) * i / samples;
            if (auto p = s.point(pr.tdb_rh, t, rh)) line.push_back(*p);
        }
        if (k == 10)
            add("saturation", 1.0, "saturation", line);
        else
            add("rh", rh, std::to_string(k * 10) + "%", line);
    }
    if (m.curves.empty() || m.curves.front().family != "saturation") throw no_chart();
    std::vector<g::segment> saturation;
    for (const auto& piece : m.curves.front().pieces)
        for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
            const auto [x1, y1] = pixel(piece[i]);
            const auto [x2, y2] = pixel(piece[i + 1]);
            saturation.push_back({x1, y1, x2, y2});
        }

    // Dry-bulb lines from dry air up to saturation; humidity-ratio lines
    // from saturation (the dew point) to the warm edge. Their step keeps
    // the scale's values apart.
    double t_step = nice_step(span, 12);
    {
        const double widest = g::text_width("−100", axis_size) + 8;
        const double room = mollier ? f.height / (axis_size * 1.6) : f.width / widest;
        while (span / t_step > room) t_step = nice_step(span, static_cast<int>(span / t_step) / 2);
    }
    for (double t : steps(o.t_min, o.t_max, t_step)) {
        std::vector<chart_point> line;
        const auto sat = s.point(pr.tdb_rh, t, 1.0);
        const double top_w = std::min(sat ? sat->w : 1.0, o.w_max * 1.02);
        const int n = mollier ? 8 : 1;
        for (int i = 0; i <= n; ++i)
            if (auto p = s.point(pr.tdb_w, t, top_w * i / n)) line.push_back(*p);
        add("dry-bulb", t, number_label(t), line);
    }
    double w_step = nice_step(o.w_max * w_factor, 10) / w_factor;
    {
        const double room = mollier ? f.width / (g::text_width("0.000", axis_size) + 10)
                                    : f.height / (axis_size * 1.6);
        while (o.w_max / w_step > room)
            w_step = nice_step(o.w_max * w_factor, static_cast<int>(o.w_max / w_step) / 2) /
                     w_factor;
    }
    for (double w : steps(w_step, o.w_max, w_step)) {
        double dew = o.t_min;
        if (auto p = s.point(pr.w_rh, w, 1.0)) dew = std::max(dew, p->t);
        std::vector<chart_point> line;
        for (double t : {dew, t_end})
            if (auto p = s.point(pr.tdb_w, t, w)) line.push_back(*p);
        add("humidity-ratio", w, number_label(chart_w_shown(w, units, o.grams)), line);
    }

    // Wet-bulb lines: from saturation at the wet bulb down to dry air, each
    // point the state of that wet bulb at a humidity ratio in between.
    for (double twb : steps(o.t_min - span / 2, t_end, twb_step)) {
        const auto wet = s.point(pr.tdb_rh, twb, 1.0);
        if (!wet) continue;
        const double top_w = std::min(wet->w, o.w_max * 1.05);
        std::vector<chart_point> line;
        if (top_w == wet->w) line.push_back(*wet);
        for (int i = 1; i <= 8; ++i)
            if (auto p = s.point(pr.w_twb, top_w * (8 - i) / 8, twb)) line.push_back(*p);
        if (line.size() < 2) continue;
        add("wet-bulb", twb, number_label(twb), line);
    }

    // Enthalpy and specific-volume lines over the whole range of the chart:
    // from the lowest value (cold dry air) to the highest (the hot top).
    struct family {
        const char* name;
        int prop, w_pair, rh_pair, intervals;
    };
    std::vector<bool> enthalpy_wet;  // by curve: the line ends at saturation in the plot
    double h_step = 0;
    for (const family fam : {family{"enthalpy", hm, pr.w_h, pr.rh_h, 14},
                             family{"volume", vm, pr.w_v, pr.rh_v, 25}}) {
        const bool h = fam.prop == hm;
        std::optional<double> lo, hi;
        if (h && mollier) {
            // From the dry cold corner to the humid top corner of the plot.
            lo = v_min;
            hi = v_max + m.projection.skew * o.w_max;
        } else if (h) {
            const auto a = s.point(pr.tdb_w, o.t_min, 0.0);
            const auto b = s.point(pr.tdb_w, o.t_max, o.w_max);
            if (a) lo = a->h;
            if (b) hi = b->h;
        } else {
            lo = s.property(pr.tdb_w, o.t_min, 0.0, fam.prop);
            hi = s.property(pr.tdb_w, t_end, o.w_max, fam.prop);
        }
        if (!lo || !hi) continue;
        const double step = nice_step(*hi - *lo, fam.intervals);
        if (h) h_step = step;
        for (double v : steps(*lo, *hi, step)) {
            bool wet = false;
            const auto line = constant_line(s, fam.w_pair, fam.rh_pair, v, o.w_max * 1.02, h, &wet);
            if (line.size() < 2) continue;
            const int at = add(fam.name, v, number_label(v), line);
            if (at < 0) continue;
            if (enthalpy_wet.size() < m.curves.size()) enthalpy_wet.resize(m.curves.size(), false);
            // The line ends at saturation inside the plot: its last piece
            // ends where the line does.
            const auto& last = m.curves[static_cast<std::size_t>(at)].pieces.back().back();
            enthalpy_wet[static_cast<std::size_t>(at)] =
                h && wet && std::abs(last.w - line.back().w) <= 1e-12 * std::max(1.0, last.w) &&
                in_plot(line.back());
        }
    }
    enthalpy_wet.resize(m.curves.size(), false);

    // Processes: arrows between the marked states, with their numbers.
    for (const auto& [from, to] : request.processes) {
        chart_process p;
        p.from = from;
        p.to = to;
        const wet_gas& a = marks[from].state;
        const wet_gas& b = marks[to].state;
        p.dw = b.w() - a.w();
        p.dh = to_caller(quantity::energy, b.hm() - a.hm(), units) - p.dw * o.h_water;
        p.shr = b.p() == a.p() ? sensible_heat_ratio(a, b) : std::nan("");
        p.text = process_words(a, b, m.states[from].label, m.states[to].label, units, o.h_water);
        m.processes.push_back(std::move(p));
    }
    // Mixing lines: the share of each stream's dry air.
    for (const auto& x : request.mixes) {
        chart_mix mx;
        mx.a = x.a;
        mx.b = x.b;
        mx.m = x.m;
        mx.fraction_a = mix_fraction(marks[x.a].state, marks[x.b].state, marks[x.m].state, nullptr);
        mx.text = mix_words(marks, m.states, x);
        m.mixes.push_back(std::move(mx));
    }

    // Regions drawn by the caller and the density of points.
    m.regions = request.regions;
    for (auto& r : m.regions)
        for (auto& c : r.corners)
            if (std::isnan(c.h))
                if (auto p = s.point(pr.tdb_w, c.t, c.w)) c.h = p->h;
    if (!request.points.empty()) {
        const int nx = 72, ny = 48;
        std::vector<int> grid(static_cast<std::size_t>(nx * ny), 0);
        for (chart_point p : request.points) {
            if (mollier && std::isnan(p.h))
                if (auto q = s.point(pr.tdb_w, p.t, p.w)) p.h = q->h;
            int i = 0, j = 0;
            if (mollier) {
                const auto [x, y] = pixel(p);
                i = static_cast<int>(std::floor((x - f.left) / f.width * nx));
                j = static_cast<int>(std::floor((f.top + f.height - y) / f.height * ny));
                if (std::isnan(p.h)) i = -1;
            } else {
                i = static_cast<int>(std::floor((p.t - o.t_min) / span * nx));
                j = static_cast<int>(std::floor(p.w / o.w_max * ny));
            }
            if (i < 0 || i >= nx || j < 0 || j >= ny) {
                ++m.points_outside;
                continue;
            }
            ++grid[static_cast<std::size_t>(j) * nx + static_cast<std::size_t>(i)];
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int c = grid[static_cast<std::size_t>(j) * nx + static_cast<std::size_t>(i)];
                if (c == 0) continue;
                const chart_box box{f.left + f.width * i / nx, f.top + f.height * (ny - j - 1) / ny,
                                    f.left + f.width * (i + 1) / nx, f.top + f.height * (ny - j) / ny};
                if (mollier)
                    m.density.push_back({nan, nan, o.w_max * i / nx, o.w_max * (i + 1) / nx, c, box});
                else
                    m.density.push_back({o.t_min + span * i / nx, o.t_min + span * (i + 1) / nx,
                                         o.w_max * j / ny, o.w_max * (j + 1) / ny, c, box});
                m.density_max = std::max(m.density_max, c);
            }
        m.points = static_cast<int>(request.points.size());
    }

    // --- placing the texts -----------------------------------------------
    placer pl{m, plot, {0, 0, W, H}, {}, {}, {}, {}, {}};
    pl.lines = saturation;
    pl.margin_blocks.push_back({plot.x0 + 0.5, plot.y0 + 0.5, plot.x1 - 0.5, plot.y1 - 0.5});
    for (const auto& p : m.processes) {
        const auto [x1, y1] = pixel(m.states[p.from].at);
        const auto [x2, y2] = pixel(m.states[p.to].at);
        pl.arrows.push_back({x1, y1, x2, y2});
    }
    for (const auto& x : m.mixes) {
        const auto [x1, y1] = pixel(m.states[x.a].at);
        const auto [x2, y2] = pixel(m.states[x.b].at);
        pl.arrows.push_back({x1, y1, x2, y2});
    }
    for (const auto& st : m.states)
        if (st.inside) {
            const auto [x, y] = pixel(st.at);
            pl.markers.push_back({x - 6, y - 6, x + 6, y + 6});
        }
    auto unplaced = [&](const chart_curve& c) { m.unplaced.push_back(c.family + " " + c.label); };

    // The title and the names of the axes.
    if (!o.title.empty()) {
        double size = title_size;
        while (size > 9 && g::text_width(o.title, size) > W - 2 * margin) size -= 1;
        pl.place_one(label(o.title, margin + 2, 8 + size, size, "#111111", "title"), true);
    }
    {
        const std::string t_name = words(WETGAS_PROP_TDB) + ", " + t_unit;
        const std::string w_name =
            words(WETGAS_PROP_W) + ", " +
            (o.grams ? (units ? "grains per lb" : "g per kg") : chart_w_unit(units, false)) +
            " dry air";
        const double below = plot.y1 + 38;
        if (mollier) {
            pl.place_one(label(w_name, plot.x0 + f.width / 2, below, axis_name_size, "#222222",
                            "axis-name", "middle"),
                     true);
            pl.place_one(label(t_name, 10 + axis_name_size * g::ascent, plot.y0 + f.height / 2,
                            axis_name_size, "#222222", "axis-name", "middle", -90),
                     true);
        } else {
            pl.place_one(label(t_name, plot.x0 + f.width / 2, below, axis_name_size, "#222222",
                            "axis-name", "middle"),
                     true);
            pl.place_one(label(w_name, W - 10 - axis_name_size * g::descent - 2,
                            plot.y0 + f.height / 2, axis_name_size, "#222222", "axis-name",
                            "middle", -90),
                     true);
        }
    }
    // The scales of the axes.
    for (std::size_t i = 0; i < m.curves.size(); ++i) {
        const auto& c = m.curves[i];
        if (c.family != "dry-bulb" && c.family != "humidity-ratio") continue;
        // Each value at the tick where its line meets the axis: the dry
        // bulb below the plot (psychrometric) or left of it (h-x diagram),
        // the humidity ratio right of it or below.
        const bool t = c.family == "dry-bulb";
        double x = 0, y = 0;
        chart_label l;
        if (t && !mollier) {
            x = chart_x(m, c.value);
            y = plot.y1;
            l = label(c.label, x, y + 17, axis_size, "#222222", "axis-t", "middle");
        } else if (t) {
            x = plot.x0;
            y = pixel(c.pieces.front().front()).second;
            l = label(c.label, x - 6, y + axis_size * 0.35, axis_size, "#222222", "axis-t", "end");
        } else if (!mollier) {
            x = plot.x1;
            y = chart_y(m, c.value);
            l = label(c.label, x + 8, y + axis_size * 0.35, axis_size, "#222222", "axis-w");
        } else {
            x = plot.x0 + m.projection.xw * c.value;
            y = plot.y1;
            l = label(c.label, x, y + 17, axis_size, "#222222", "axis-w", "middle");
        }
        l.curve = static_cast<int>(i);
        l.at_x = x;
        l.at_y = y;
        if (!pl.place({l}, true)) unplaced(c);
    }
    // The humidity ratios above saturation at the highest dry bulb have no
    // line but their value on the scale.
    for (double w : steps(w_step, o.w_max, w_step)) {
        const bool drawn = std::any_of(m.curves.begin(), m.curves.end(), [&](const chart_curve& c) {
            return c.family == "humidity-ratio" && std::abs(c.value - w) <= 1e-12;
        });
        if (drawn) continue;
        const std::string text = number_label(chart_w_shown(w, units, o.grams));
        chart_label l = mollier ? label(text, plot.x0 + m.projection.xw * w, plot.y1 + 17, axis_size,
                                        "#222222", "axis-w", "middle")
                                : label(text, plot.x1 + 8, chart_y(m, w) + axis_size * 0.35,
                                        axis_size, "#222222", "axis-w");
        l.at_x = mollier ? plot.x0 + m.projection.xw * w : plot.x1;
        l.at_y = mollier ? plot.y1 : chart_y(m, w);
        if (!pl.place({l}, true)) m.unplaced.push_back("humidity-ratio " + text);
    }

    // The legend: entries in columns, their words as texts around the plot.
    {
        const double col_w = legend.column_width;
        m.legend = {legend_box.x0, legend_box.y0, legend_box.x0 + legend_width,
                    legend_box.y0 + rows_kept * legend_pitch + 6};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& at = legend.at[i];
            if (at.row + static_cast<int>(at.lines.size()) > rows_kept) {
                ++m.legend_left_out;
                continue;
            }
            const double x = legend_box.x0 + at.column * col_w;
            const double y = legend_box.y0 + 4 + at.row * legend_pitch;
            chart_legend_entry e = items[i].entry;
            const bool swatch = e.swatch != "text";
            if (e.swatch == "line")
                e.box = {x, y + legend_pitch / 2, x + swatch_width, y + legend_pitch / 2};
            else if (swatch)
                e.box = {x + 4, y + 3, x + swatch_width - 4, y + legend_pitch - 3};
            m.legend_entries.push_back(e);
            const double tx = x + (swatch ? swatch_width + 6 : 0);
            for (std::size_t k = 0; k < at.lines.size(); ++k) {
                const double row = static_cast<double>(k) + 0.72;
                chart_label l = label(at.lines[k], tx, y + legend_pitch * row, legend_size,
                                      items[i].colour.c_str(), "legend");
                if (!pl.place_one(l, true)) m.unplaced.push_back("legend " + at.lines[k]);
            }
        }
        pl.margin_blocks.push_back(m.legend);
    }

    // The protractor in the legend's corner: a ray per sensible heat ratio
    // in the direction a cooling process of that ratio takes on this chart,
    // at a room state (24 degC, 50 %; 75 degF in IP units). The latent
    // part is that of taking out dw at the room's dry bulb; the direction
    // hardly depends on the size of dw (h is nearly linear in W at a fixed
    // dry bulb), but dw must stay within the room air's own water: 0.0093
    // kg/kg at 1 atm, below 0.001 from about 9.7 bar up, some 0.0002 at
    // 50 bar.
    if (protractor_fits) {
        const double t_room = units ? 75.0 : 24.0;
        const auto ref = s.fix(pr.tdb_rh, t_room, 0.5);
        const double dw = ref ? -std::min(0.001, ref->w() / 2) : 0.0;
        const auto drier = ref ? s.fix(pr.tdb_w, t_room, ref->w() + dw) : std::nullopt;
        const auto ref_at = ref ? s.of(*ref) : std::nullopt;
        if (ref && drier && ref_at) {
            const double cx = W - margin - 30, cy = legend_box.y0 + 6;
            m.protractor = {true, cx, cy, pr_r, {}};
            const double latent = drier->hm() - ref->hm(), cp = ref->cpm();
            const auto [rx, ry] = pixel(*ref_at);
            for (double shr : {1.0, 0.8, 0.6, 0.5, 0.4, 0.3}) {
                const double total = shr >= 1 ? 0.0 : latent / (1 - shr);
                const double dT = shr >= 1 ? -1.0 : shr * total / cp;  // K
                const double t_ray = temperature_out(ref->tdb() + dT, units);
                auto end = s.point(pr.tdb_w, t_ray, ref->w() + (shr >= 1 ? 0 : dw));
                if (!end) continue;
                // The humidity ratio as given, not read back through the
                // state: a ray of ratio 1 runs exactly level.
                end->w = ref_at->w + (shr >= 1 ? 0 : dw);
                const auto [ex, ey] = pixel(*end);
                const double len = std::hypot(ex - rx, ey - ry);
                if (len > 0) m.protractor.rays.push_back({shr, (ex - rx) / len, (ey - ry) / len});
            }
            auto& pt = m.protractor;
            // Its rays are lines no text crosses.
            for (const auto& ray : pt.rays)
                pl.lines.push_back({pt.cx, pt.cy, pt.cx + ray.dx * pt.r, pt.cy + ray.dy * pt.r});
            if (!pl.place_one(label("SHR", pt.cx + 6, pt.cy + 4, 10, "#444444", "protractor"), true))
                m.unplaced.emplace_back("protractor SHR");
            // Each ray's value at its end, or further along it where the
            // one before takes that place.
            for (const auto& ray : pt.rays) {
                std::vector<chart_label> cand;
                const std::string value = fixed(ray.shr, 1);
                // Further out by a label's width each time: rays close
                // together (a chart tall in W) take their values in turn.
                for (double more : {4.0, 26.0, 48.0, 70.0}) {
                    const double d = pt.r + more;
                    const char* anchor = ray.dx < -0.3 ? "end" : "middle";
                    const double dy = ray.dx < -0.3 ? 3.5 : 9 * g::ascent;
                    cand.push_back(label(value, pt.cx + ray.dx * d, pt.cy + ray.dy * d + dy, 9,
                                         "#444444", "protractor", anchor));
                }
                // Beside its end, or beside it further in.
                for (double k : {1.0, 0.85, 0.7, 0.55, 0.4})
                    for (const auto& [dx, anchor] : {std::pair{-5.0, "end"}, {5.0, "start"}})
                        cand.push_back(label(value, pt.cx + ray.dx * pt.r * k + dx,
                                             pt.cy + ray.dy * pt.r * k + 3.5, 9, "#444444",
                                             "protractor", anchor));
                if (!pl.place(cand, true)) m.unplaced.push_back("protractor " + fixed(ray.shr, 1));
            }
            double x0 = pt.cx, y1 = pt.cy;
            for (const auto& ray : pt.rays) {
                x0 = std::min(x0, pt.cx + ray.dx * pt.r);
                y1 = std::max(y1, pt.cy + ray.dy * pt.r);
            }
            pl.margin_blocks.push_back({x0 - 1, pt.cy - 3, pt.cx + 3, y1 + 1});
        }
    }

    // The enthalpy scale: each line carried on past saturation to a straight
    // line, ticks on it between the lines, the values beyond it. The scale
    // runs parallel to the chord of saturation over the lines that reach it,
    // on its far side from the unsaturated air.
    struct wet_end {
        std::size_t curve;
        double x, y, ux, uy;  // saturation point and the line's direction on past it
    };
    std::vector<wet_end> ends;
    for (std::size_t i = 0; i < m.curves.size(); ++i) {
        if (m.curves[i].family != "enthalpy" || !enthalpy_wet[i]) continue;
        // The direction from a few samples back: the last step to the
        // saturated point is short, and its direction rounding.
        const auto& piece = m.curves[i].pieces.back();
        const auto [x, y] = pixel(piece.back());
        const auto [bx, by] = pixel(piece[piece.size() >= 5 ? piece.size() - 5 : 0]);
        const double len = std::hypot(x - bx, y - by);
        if (len > 0) ends.push_back({i, x, y, (x - bx) / len, (y - by) / len});
    }
    std::vector<std::size_t> edge_labelled;  // enthalpy lines labelled at the frame
    if (ends.size() >= 2) {
        const auto& a = ends.front();
        const auto& b = ends.back();
        double lx = b.x - a.x, ly = b.y - a.y;
        const double len = std::hypot(lx, ly);
        lx /= len;
        ly /= len;
        // The normal on the side the lines go on to.
        double nx = -ly, ny = lx;
        if (nx * a.ux + ny * a.uy < 0) nx = -nx, ny = -ny;
        double reach = 0;  // the farthest saturation point beyond the chord
        for (const auto& e : ends) reach = std::max(reach, (e.x - a.x) * nx + (e.y - a.y) * ny);
        const double gap = 22;
        const double ox = a.x + nx * (reach + gap), oy = a.y + ny * (reach + gap);
        // Where a line from (x, y) along (ux, uy) meets the scale line.
        auto meet = [&](double x, double y, double ux, double uy, double& px, double& py) {
            const double along = ux * nx + uy * ny;
            if (along < 0.2) return false;
            const double d = ((ox - x) * nx + (oy - y) * ny) / along;
            px = x + ux * d;
            py = y + uy * d;
            return true;
        };
        // The scale keeps clear of the plot's edges by the room its values
        // take beyond it.
        const double room = 10 + g::text_width("−100", 10);
        const chart_box keep{plot.x0 + room, plot.y0 + room * 0.6, plot.x1 - room,
                             plot.y1 - room * 0.6};
        auto kept = [&](double x, double y) {
            return x >= keep.x0 && x <= keep.x1 && y >= keep.y0 && y <= keep.y1;
        };
        double s_lo = 1e300, s_hi = -1e300;  // the scale's extent along it
        for (const auto& e : ends) {
            double px = 0, py = 0;
            if (!meet(e.x, e.y, e.ux, e.uy, px, py) || !kept(px, py)) {
                edge_labelled.push_back(e.curve);
                continue;
            }
            const double k = (px - ox) * lx + (py - oy) * ly;
            s_lo = std::min(s_lo, k);
            s_hi = std::max(s_hi, k);
            const chart_curve& c = m.curves[e.curve];
            m.enthalpy_scale.ticks.push_back({c.value, e.x, e.y, px + e.ux * 6, py + e.uy * 6, true});
            // Its value beyond the tick, level as the ASHRAE charts print it.
            const double tx = px + e.ux * 9, ty = py + e.uy * 9;
            std::vector<chart_label> cand;
            for (double more : {0.0, 3.0, 6.0}) {
                const double x = tx + e.ux * more, y = ty + e.uy * more;
                const char* anchor = e.ux < -0.3 ? "end" : e.ux > 0.3 ? "start" : "middle";
                const double dy = e.uy > 0.3 ? 10 * g::ascent : e.uy < -0.3 ? 0 : 10 * 0.35;
                chart_label l = label(c.label, x, y + dy, 10, chart_style_of("enthalpy").colour,
                                      "enthalpy", anchor);
                l.curve = static_cast<int>(e.curve);
                l.at_x = e.x;
                l.at_y = e.y;
                cand.push_back(l);
            }
            if (!pl.place(cand)) unplaced(c);
        }
        if (s_lo < s_hi) {
            m.enthalpy_scale.shown = true;
            m.enthalpy_scale.line = {ox + lx * s_lo, oy + ly * s_lo, ox + lx * s_hi, oy + ly * s_hi};
            pl.lines.push_back({m.enthalpy_scale.line.x0, m.enthalpy_scale.line.y0,
                                m.enthalpy_scale.line.x1, m.enthalpy_scale.line.y1});
            for (const auto& t : m.enthalpy_scale.ticks) pl.lines.push_back({t.x1, t.y1, t.x2, t.y2});
            // Minor ticks: every tenth of the lines' step, longer at the half.
            const double lo_v = m.enthalpy_scale.ticks.front().value;
            const double hi_v = m.enthalpy_scale.ticks.back().value;
            const double minor = h_step / 10;
            for (double v : steps(std::min(lo_v, hi_v) - h_step, std::max(lo_v, hi_v) + h_step, minor)) {
                if (multiple_of(v, h_step)) continue;
                const auto wet = s.point_at_h(pr.rh_h, 1.0, v);
                if (!wet || !in_plot(*wet)) continue;
                const auto drier = s.point_at_h(pr.w_h, wet->w * 0.9, v);
                if (!drier) continue;
                const auto [x, y] = pixel(*wet);
                const auto [bx, by] = pixel(*drier);
                const double d = std::hypot(x - bx, y - by);
                if (!(d > 0)) continue;
                double px = 0, py = 0;
                if (!meet(x, y, (x - bx) / d, (y - by) / d, px, py)) continue;
                const double k = (px - ox) * lx + (py - oy) * ly;
                if (k < s_lo - 1e-9 || k > s_hi + 1e-9) continue;
                const double tick = multiple_of(v, h_step / 2) ? 5 : 3;
                m.enthalpy_scale.ticks.push_back(
                    {v, px, py, px + (x - bx) / d * tick, py + (y - by) / d * tick, false});
            }
        }
    } else {
        for (const auto& e : ends) edge_labelled.push_back(e.curve);
    }
    // Lines that leave the plot before they reach the scale: their value
    // where they (or their part past saturation) cross the plot's edge, on
    // the far side of it.
    for (std::size_t i = 0; i < m.curves.size(); ++i) {
        const auto& c = m.curves[i];
        if (c.family != "enthalpy") continue;
        const bool wet_end_labelled =
            std::find_if(m.labels.begin(), m.labels.end(), [&](const chart_label& l) {
                return l.curve == static_cast<int>(i);
            }) != m.labels.end();
        if (wet_end_labelled) continue;
        // The end of the line toward the wet side: the highest humidity ratio.
        const auto& piece = c.pieces.back();
        const std::size_t back = piece.size() >= 5 ? 4 : piece.size() - 1;
        chart_point end = piece.back(), before = piece[piece.size() - 1 - back];
        if (piece.front().w > end.w) end = piece.front(), before = piece[back];
        auto [x, y] = pixel(end);
        const auto [bx, by] = pixel(before);
        double ux = x - bx, uy = y - by;
        const double len = std::hypot(ux, uy);
        if (!(len > 0)) continue;
        ux /= len;
        uy /= len;
        const bool carried = std::find(edge_labelled.begin(), edge_labelled.end(), i) !=
                             edge_labelled.end();
        const double wet_x = x, wet_y = y;
        if (carried) {
            // Carried on past saturation to the edge, drawn as a tick.
            const double dx = ux > 0 ? (plot.x1 - x) / ux : ux < 0 ? (plot.x0 - x) / ux : 1e300;
            const double dy = uy > 0 ? (plot.y1 - y) / uy : uy < 0 ? (plot.y0 - y) / uy : 1e300;
            const double d = std::min(dx, dy);
            m.enthalpy_scale.ticks.push_back({c.value, x, y, x + ux * d, y + uy * d, true});
            pl.lines.push_back({x, y, x + ux * d, y + uy * d});
            x += ux * d;
            y += uy * d;
        }
        // The edge it leaves by: the nearest, the one it heads for at a corner.
        const double to_top = uy < 0 ? y - plot.y0 : 1e300, to_bottom = uy > 0 ? plot.y1 - y : 1e300;
        const double to_left = ux < 0 ? x - plot.x0 : 1e300, to_right = ux > 0 ? plot.x1 - x : 1e300;
        const double nearest = std::min({to_top, to_bottom, to_left, to_right});
        if (nearest > 0.5) {
            unplaced(c);
            continue;
        }
        chart_label l;
        const double gap = 4;
        if (to_top == nearest)
            l = label(c.label, x, plot.y0 - gap - 10 * g::descent, 10,
                      chart_style_of("enthalpy").colour, "enthalpy", "middle");
        else if (to_bottom == nearest)
            l = label(c.label, x, plot.y1 + gap + 10 * g::ascent, 10,
                      chart_style_of("enthalpy").colour, "enthalpy", "middle");
        else if (to_left == nearest)
            l = label(c.label, plot.x0 - gap, y + 3.5, 10, chart_style_of("enthalpy").colour,
                      "enthalpy", "end");
        else
            l = label(c.label, plot.x1 + gap, y + 3.5, 10, chart_style_of("enthalpy").colour,
                      "enthalpy", "start");
        l.curve = static_cast<int>(i);
        l.at_x = x;
        l.at_y = y;
        std::vector<chart_label> cand{l};
        for (double shift : {6.0, -6.0, 12.0, -12.0}) {
            chart_label moved = l;
            if (l.anchor == std::string("middle"))
                moved.x += shift;
            else
                moved.y += shift;
            cand.push_back(moved);
        }
        if (pl.place(cand, true)) continue;
        // Inside the plot beside its tick past saturation, where no line
        // but the ticks runs.
        std::vector<chart_label> inner;
        if (carried)
            for (double back : {14.0, 26.0, 38.0})
                for (double side : {1.0, -1.0}) {
                    const double px = x - ux * back - uy * side * 8;
                    const double py = y - uy * back + ux * side * 8;
                    chart_label near = label(c.label, px, py + 3.5, 10,
                                             chart_style_of("enthalpy").colour, "enthalpy",
                                             side * -uy >= 0 ? "start" : "end");
                    near.curve = static_cast<int>(i);
                    near.at_x = wet_x;
                    near.at_y = wet_y;
                    inner.push_back(near);
                }
        if (!pl.place(inner)) unplaced(c);
    }

    // States, then the numbers of processes and mixes.
    for (const auto& st : m.states) {
        if (!st.inside) continue;
        const auto [x, y] = pixel(st.at);
        std::vector<chart_label> c;
        for (double d : {8.0, 16.0, 28.0})
            for (const auto& [dx, dy, anchor] :
                 {std::tuple{d, -d, "start"}, {-d, -d, "end"}, {d, d + 10, "start"},
                  {-d, d + 10, "end"}, {d + 2, 5.0, "start"}, {-d - 2, 5.0, "end"},
                  {0.0, -d - 2, "middle"}, {0.0, d + 14, "middle"}})
                c.push_back(label(st.label, x + dx, y + dy, 14, "#111111", "state", anchor));
        if (!pl.place(c)) m.unlabelled.push_back(static_cast<std::size_t>(&st - m.states.data()));
    }
    auto along_segment = [&](std::pair<double, double> a, std::pair<double, double> b,
                             const std::vector<std::string>& text, double size,
                             const char* role) {
        const auto [x1, y1] = a;
        const auto [x2, y2] = b;
        const double len = std::max(1e-9, std::hypot(x2 - x1, y2 - y1));
        const double nx = -(y2 - y1) / len, ny = (x2 - x1) / len;
        std::vector<chart_label> c;
        for (double k : {0.5, 0.35, 0.65, 0.2, 0.8})
            for (double side : {1.0, -1.0})
                for (double d : {10.0, 22.0, 40.0, 60.0}) {
                    const double x = x1 + (x2 - x1) * k + side * nx * d;
                    const double y = y1 + (y2 - y1) * k + side * ny * d;
                    const char* anchor = side * nx >= 0 ? "start" : "end";
                    c.push_back(label(text, x, y + 4, size, "#111111", role, anchor));
                }
        return pl.place(c);
    };
    // The numbers beside the arrow; where they find no room, its name
    // alone (the legend lists the numbers).
    for (const auto& p : m.processes) {
        const auto a = pixel(m.states[p.from].at), b = pixel(m.states[p.to].at);
        if (!along_segment(a, b, p.text, 11, "process") &&
            !along_segment(a, b, {m.states[p.from].label + "→" + m.states[p.to].label}, 10,
                           "process"))
            m.unplaced.push_back("process " + p.text[0]);
    }
    for (const auto& x : m.mixes) {
        const auto a = pixel(m.states[x.a].at), b = pixel(m.states[x.b].at);
        if (!along_segment(a, b, x.text, 11, "mix") &&
            !along_segment(a, b, {"mixing " + m.states[x.m].label}, 10, "mix"))
            m.unplaced.push_back("mix " + x.text[0]);
    }

    // Zones' and regions' names inside them.
    auto name_inside = [&](const std::vector<chart_point>& corners, const std::string& name,
                           const char* colour, const char* role) {
        if (corners.empty()) return;
        double tx = 0, ty = 0;
        for (const auto& c : corners) {
            const auto [x, y] = pixel(c);
            tx += x;
            ty += y;
        }
        tx /= static_cast<double>(corners.size());
        ty /= static_cast<double>(corners.size());
        std::vector<chart_label> cand;
        for (double dy : {4.0, -12.0, 20.0, -28.0, 36.0, -44.0, 52.0})
            for (double dx : {0.0, -30.0, 30.0})
                cand.push_back(label(name, tx + dx, ty + dy, 10, colour, role, "middle"));
        // Beside its corners, outside it where its inside is taken.
        for (const auto& c : corners) {
            const auto [x, y] = pixel(c);
            for (const auto& [dx, dy, anchor] :
                 {std::tuple{0.0, -6.0, "middle"}, {0.0, 14.0, "middle"}, {-6.0, 4.0, "end"},
                  {6.0, 4.0, "start"}})
                cand.push_back(label(name, x + dx, y + dy, 10, colour, role, anchor));
        }
        if (!pl.place(cand)) m.unplaced.push_back(std::string(role) + " " + name);
    };
    for (const auto& z : m.zones) name_inside(z.corners, z.name, z.colour.c_str(), "zone");
    for (const auto& r : m.regions) name_inside(r.corners, r.name, region_colour, "region");

    // Wet-bulb values every fifth line, just below saturation along the line.
    const double twb_label_step = 5 * twb_step;
    for (std::size_t i = 0; i < m.curves.size(); ++i) {
        const auto& c = m.curves[i];
        if (c.family != "wet-bulb" || !multiple_of(c.value, twb_label_step) ||
            !room_for_label(m, c, 10, 2))
            continue;
        const px_line line(m, c.pieces.front());
        std::vector<chart_label> cand;
        for (double d : {10.0, 18.0, 30.0, 46.0, 66.0, 90.0, 120.0}) {
            if (d > line.length() - 4) break;
            // Beside the line: the baseline off it by the ink's half.
            for (double off : {-3.0, 3.0 + 10 * g::ascent})
                cand.push_back(along_line(c, static_cast<int>(i), line, d, off, 10, "start"));
        }
        if (!pl.place(cand)) unplaced(c);
    }
    // Relative humidity and volume values on their lines, the line broken
    // under them by the halo; the saturation curve named beside itself.
    for (std::size_t i = 0; i < m.curves.size(); ++i) {
        const auto& c = m.curves[i];
        if (c.family != "rh" && c.family != "volume" && c.family != "saturation") continue;
        if (!room_for_label(m, c, 11)) continue;
        std::vector<chart_label> cand;
        for (const auto& piece : c.pieces) {
            const px_line line(m, piece);
            std::vector<double> along;
            if (c.family == "volume") {
                // Near the dry end, walking up the line.
                for (double k = 0.08; k < 0.96; k += 0.04) along.push_back(k);
            } else {
                for (double k : {0.85, 0.75, 0.65, 0.92, 0.55, 0.45, 0.35, 0.25, 0.15, 0.97,
                                 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1})
                    along.push_back(k);
            }
            const int curve = static_cast<int>(i);
            if (c.family == "saturation") {
                // Beside itself, on either side, smaller where it must.
                for (double k : along)
                    for (double size : {11.0, 9.0})
                        for (double off : {-3.5, 3.5 + size * g::ascent})
                            cand.push_back(
                                along_line(c, curve, line, k * line.length(), off, size, "middle"));
                continue;
            }
            // Centred on the line (the halo breaks the line under it), then
            // beside it on either side where its own line is taken.
            const double size = c.family == "rh" ? 11 : 10;
            for (double k : along)
                cand.push_back(
                    along_line(c, curve, line, k * line.length(), size * 0.33, size, "middle"));
            for (double k : along)
                for (double off : {-3.0, 3.0 + size * g::ascent})
                    cand.push_back(along_line(c, curve, line, k * line.length(), off, size, "middle"));
        }
        // The saturation curve is itself a line no text may cross: the
        // relative humidity's labels keep off it too. A volume line with
        // little of it in the plot goes without where it has no room.
        if (!pl.place(cand) && (c.family != "volume" || room_for_label(m, c, 11, 3))) unplaced(c);
    }
    return m;
}

namespace {

bool labelled(const chart_model& m, std::size_t curve) {
    auto of = [&](const chart_label& l) { return l.curve == static_cast<int>(curve); };
    return std::any_of(m.labels.begin(), m.labels.end(), of) ||
           std::any_of(m.margin_labels.begin(), m.margin_labels.end(), of);
}

}  // namespace

std::vector<std::string> chart_missing_labels(const chart_model& m) {
    std::vector<std::string> missing;
    // The step of the wet-bulb lines, from the two closest.
    double twb_step = 0;
    double last = std::nan("");
    for (const auto& c : m.curves)
        if (c.family == "wet-bulb") {
            if (!std::isnan(last) && c.value > last && (twb_step == 0 || c.value - last < twb_step))
                twb_step = c.value - last;
            last = c.value;
        }
    for (std::size_t i = 0; i < m.curves.size(); ++i) {
        const auto& c = m.curves[i];
        // Lines labelled along themselves are due one where they are long
        // enough to carry it.
        const bool due = c.family == "enthalpy" || (c.family == "rh" && room_for_label(m, c, 11)) ||
                         (c.family == "volume" && room_for_label(m, c, 11, 3)) ||
                         (c.family == "wet-bulb" && twb_step > 0 &&
                          multiple_of(c.value, 5 * twb_step) && room_for_label(m, c, 10, 2));
        if (due && !labelled(m, i)) missing.push_back(c.family + " " + c.label + " has no label");
    }
    for (const auto& u : m.unplaced) missing.push_back(u + " found no place");
    for (std::size_t i : m.unlabelled) missing.push_back("state " + m.states[i].label + " has no label");
    if (m.legend_left_out)
        missing.push_back(std::to_string(m.legend_left_out) + " legend entries found no room");
    return missing;
}

std::vector<std::string> chart_layout_faults(const chart_model& m) {
    std::vector<std::string> faults;
    const chart_box plot = frame_box(m);
    const chart_box page{0, 0, static_cast<double>(m.options.width),
                         static_cast<double>(m.options.height)};
    struct text {
        const chart_label* l;
        g::quad q;
        bool margin;
    };
    std::vector<text> all;
    for (const auto& l : m.labels) all.push_back({&l, label_outline(l), false});
    for (const auto& l : m.margin_labels) all.push_back({&l, label_outline(l), true});
    auto name = [](const chart_label& l) {
        return "'" + (l.lines.empty() ? std::string() : l.lines[0]) + "' (" + l.role + ")";
    };
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (g::overlap(all[i].q, all[j].q))
                faults.push_back(name(*all[i].l) + " overlaps " + name(*all[j].l));
    const chart_box inner{plot.x0 + 0.5, plot.y0 + 0.5, plot.x1 - 0.5, plot.y1 - 0.5};
    for (const auto& t : all) {
        if (!g::inside(t.q, t.margin ? page : plot))
            faults.push_back(name(*t.l) + (t.margin ? " leaves the page" : " leaves the plot"));
        if (t.margin && g::overlap(t.q, g::quad_of(inner)))
            faults.push_back(name(*t.l) + " lies on the plot");
        for (const auto& st : m.states) {
            if (!st.inside) continue;
            const auto [x, y] = chart_pixel(m, st.at);
            if (g::overlap(t.q, g::quad_of({x - 5, y - 5, x + 5, y + 5})))
                faults.push_back(name(*t.l) + " covers the marker of state " + st.label);
        }
        // The arrows of processes and the mixing lines.
        auto crossed = [&](std::size_t a, std::size_t b, const char* what) {
            const auto [x1, y1] = chart_pixel(m, m.states[a].at);
            const auto [x2, y2] = chart_pixel(m, m.states[b].at);
            if (g::crosses(t.q, {x1, y1, x2, y2}))
                faults.push_back(name(*t.l) + " lies on the " + what + " " + m.states[a].label +
                                 "-" + m.states[b].label);
        };
        for (const auto& p : m.processes) crossed(p.from, p.to, "arrow");
        for (const auto& x : m.mixes) crossed(x.a, x.b, "mixing line");
        if (!m.curves.empty() && m.curves.front().family == "saturation")
            for (const auto& piece : m.curves.front().pieces)
                for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
                    const auto [x1, y1] = chart_pixel(m, piece[i]);
                    const auto [x2, y2] = chart_pixel(m, piece[i + 1]);
                    if (g::crosses(t.q, {x1, y1, x2, y2})) {
                        faults.push_back(name(*t.l) + " crosses the saturation curve");
                        i = piece.size();
                    }
                }
        // A curve's label stands at a point of its visible part, and near it.
        const chart_label& l = *t.l;
        if (l.curve >= 0 && !std::isnan(l.at_x) && !t.margin) {
            const auto& c = m.curves[static_cast<std::size_t>(l.curve)];
            double nearest = 1e300;
            for (const auto& piece : c.pieces)
                for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
                    const auto [x1, y1] = chart_pixel(m, piece[i]);
                    const auto [x2, y2] = chart_pixel(m, piece[i + 1]);
                    nearest = std::min(nearest, g::distance(l.at_x, l.at_y, {x1, y1, x2, y2}));
                }
            if (nearest > 0.5)
                faults.push_back(name(l) + " stands " + fixed(nearest, 1) +
                                 " px away from its line");
            const chart_box b = g::bounds_of(t.q);
            const double reach = std::hypot(std::max({b.x0 - l.at_x, l.at_x - b.x1, 0.0}),
                                            std::max({b.y0 - l.at_y, l.at_y - b.y1, 0.0}));
            if (reach > 24 && l.role != "enthalpy")
                faults.push_back(name(l) + " lies " + fixed(reach, 1) + " px from its line");
        }
    }
    // Every enthalpy line has its value: on the scale, or where it leaves
    // the plot.
    for (std::size_t i = 0; i < m.curves.size(); ++i)
        if (m.curves[i].family == "enthalpy" && !labelled(m, i))
            faults.push_back("enthalpy " + m.curves[i].label + " has no label");
    return faults;
}

}  // namespace wetgas::core
