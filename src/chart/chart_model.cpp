#include "chart/chart_model.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "platform/number_text.hpp"
#include "processes/processes.hpp"

namespace hyx {

namespace {

constexpr double pi = 3.14159265358979323846;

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
        if (hyx::fix(request_key(pair, a, b, pa, units), s) != reason::none) return std::nullopt;
        return s;
    }

    std::optional<chart_point> point(int pair, double a, double b) const {
        const auto s = fix(pair, a, b);
        if (!s) return std::nullopt;
        chart_point at{};
        if (read(*s, WETGAS_PROP_TDB, units, &at.t) != reason::none ||
            read(*s, WETGAS_PROP_W, units, &at.w) != reason::none)
            return std::nullopt;
        return at;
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
        if (read(*s, prop, units, &v) != reason::none) return std::nullopt;
        return v;
    }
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

// The parts of a polyline inside [t0, t1] x [0, w1].
std::vector<std::vector<chart_point>> clip(const std::vector<chart_point>& line, double t0,
                                           double t1, double w1) {
    std::vector<std::vector<chart_point>> pieces;
    std::vector<chart_point> current;
    auto flush = [&] {
        if (current.size() >= 2) pieces.push_back(current);
        current.clear();
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const chart_point a = line[i], b = line[i + 1];
        const double dt = b.t - a.t, dw = b.w - a.w;
        double u0 = 0, u1 = 1;
        if (!clip_segment(a.t, a.w, dt, dw, {t0, 0.0, t1, w1}, u0, u1)) {
            flush();
            continue;
        }
        const chart_point c{a.t + u0 * dt, a.w + u0 * dw};
        const chart_point d{a.t + u1 * dt, a.w + u1 * dw};
        if (current.empty()) current.push_back(c);
        current.push_back(d);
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

// Width of a line of text in px: DejaVu Sans averages a little under 0.6 em
// a character in digits and lower case; 0.62 keeps the boxes on the safe
// side.
double text_width(const std::string& s, double size) {
    std::size_t chars = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;  // count code points, not bytes
    return 0.62 * size * static_cast<double>(chars);
}

// The box of a label: its lines laid out from the anchor, rotated about it.
chart_box box_of(const chart_label& l) {
    double w = 0;
    for (const auto& line : l.lines) w = std::max(w, text_width(line, l.size));
    const double h = l.size * 1.2 * static_cast<double>(l.lines.size());
    double x0 = l.anchor == "start" ? 0 : l.anchor == "end" ? -w : -w / 2;
    // Text sits on its baseline: the first line's ascent is above y.
    const double y0 = -l.size * 0.95, y1 = y0 + h + l.size * 0.1;
    const double c = std::cos(l.angle * pi / 180), s = std::sin(l.angle * pi / 180);
    chart_box b{1e300, 1e300, -1e300, -1e300};
    for (double px : {x0 - 1, x0 + w + 1})
        for (double py : {y0 - 1, y1 + 1}) {
            const double x = l.x + px * c - py * s, y = l.y + px * s + py * c;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    return b;
}

// Angle in degrees of the segment a->b in picture coordinates, kept upright.
double angle(const chart_model& m, chart_point a, chart_point b) {
    const double dx = chart_x(m, b.t) - chart_x(m, a.t);
    const double dy = chart_y(m, b.w) - chart_y(m, a.w);
    double deg = std::atan2(dy, dx) * 180 / pi;
    if (deg > 90) deg -= 180;
    if (deg < -90) deg += 180;
    return deg;
}

// Places labels: each is tried at its candidate positions in turn and kept
// at the first where its box lies inside the plot, clear of every label
// placed before it, of the arrows, the state markers, the legend and the
// protractor.
struct placer {
    chart_model& m;
    std::vector<chart_box> blocks;  // markers, legend, protractor
    struct segment {
        double x1, y1, x2, y2;
    };
    std::vector<segment> arrows;

    bool free(const chart_box& b) const {
        const auto& f = m.frame;
        if (b.x0 < f.left + 1 || b.x1 > f.left + f.width - 1 || b.y0 < f.top + 1 ||
            b.y1 > f.top + f.height - 1)
            return false;
        for (const auto& l : m.labels)
            if (overlaps(l.box, b)) return false;
        for (const auto& o : blocks)
            if (overlaps(o, b)) return false;
        // The arrows with their heads and the width of their stroke.
        const chart_box wide{b.x0 - 3, b.y0 - 3, b.x1 + 3, b.y1 + 3};
        for (const auto& s : arrows)
            if (crosses(wide, s.x1, s.y1, s.x2, s.y2)) return false;
        return true;
    }

    // The first candidate that is free, placed; false when none is.
    bool place(std::vector<chart_label> candidates) {
        for (auto& c : candidates) {
            c.box = box_of(c);
            if (free(c.box)) {
                m.labels.push_back(std::move(c));
                return true;
            }
        }
        return false;
    }
};

chart_label label(std::vector<std::string> lines, double x, double y, double size,
                  const char* colour, const std::string& role, const char* anchor = "start",
                  double rotate = 0) {
    chart_label l;
    l.lines = std::move(lines);
    l.x = x;
    l.y = y;
    l.size = size;
    l.colour = colour;
    l.role = role;
    l.anchor = anchor;
    l.angle = rotate;
    return l;
}

}  // namespace

const chart_style chart_styles[7] = {
    {"dry-bulb", "#b8b8b8", 0.8, ""},    {"humidity-ratio", "#b8b8b8", 0.8, ""},
    {"volume", "#d2691e", 1.2, ""},      {"enthalpy", "#2e8b57", 1.2, ""},
    {"wet-bulb", "#8a2be2", 1.0, "6,4"}, {"rh", "#1f5fbf", 1.3, ""},
    {"saturation", "#c0141e", 2.6, ""},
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

namespace {

// A line of constant enthalpy or volume (property prop with pairs W with it
// and RH with it), from dry air up to saturation or the top of the chart:
// each point the state of that value at a humidity ratio.
// An enthalpy line is drawn in the sampler's datum: its value moved into the
// library's at each humidity ratio.
std::vector<chart_point> constant_line(const sampler& s, int w_pair, int rh_pair, double value,
                                       double w_top, bool enthalpy) {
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
            line.push_back({temperature_out(st->tdb(), s.units), st->w()});
        } catch (const std::exception&) {
            break;
        }
    }
    if (wet && wet->w <= w_top && (line.empty() || line.back().w < wet->w)) line.push_back(*wet);
    return line;
}

}  // namespace

bool overlaps(const chart_box& a, const chart_box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool crosses(const chart_box& b, double x1, double y1, double x2, double y2) {
    double u0 = 0, u1 = 1;
    return clip_segment(x1, y1, x2 - x1, y2 - y1, b, u0, u1);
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

chart_model build_chart_model(const chart_setup& setup, const std::vector<chart_mark>& marks,
                              const std::vector<std::pair<std::size_t, std::size_t>>& arrows,
                              const std::vector<chart_region>& regions,
                              const std::vector<chart_point>& points) {
    chart_setup o = setup;
    const int units = o.units;
    const double t_lo = temperature_out(state_t_min, units);
    const double t_hi = temperature_out(state_t_max, units);
    if (!(o.t_min < o.t_max) || o.t_min < t_lo - 1e-9 || o.t_max > t_hi || !(o.w_max > 0) ||
        !(o.w_max <= 1) || o.width < 300 || o.height < 200 || o.width > 10000 ||
        o.height > 10000)
        throw std::invalid_argument("chart setup");
    for (const auto& [from, to] : arrows)
        if (from >= marks.size() || to >= marks.size()) throw std::invalid_argument("chart arrow");

    std::vector<chart_state> states;
    states.reserve(marks.size());
    for (const auto& mark : marks)
        states.push_back({mark.label, {temperature_out(mark.state.tdb(), units), mark.state.w()},
                          mark.description, true});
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
    m.frame = {70, 60, o.width - 70.0 - 90.0, o.height - 60.0 - 60.0};
    for (auto& st : states)
        st.inside = st.at.t >= o.t_min && st.at.t <= o.t_max && st.at.w >= 0 && st.at.w <= o.w_max;
    m.states = std::move(states);

    const sampler s{units, o.pressure_pa, o.h_air, o.h_water};
    const int tdb_rh = pair_code("TDB", "RH");
    const int tdb_w = pair_code("TDB", "W");
    const int w_twb = pair_code("W", "TWB");
    const int w_rh = pair_code("W", "RH");
    const int w_h = pair_code("W", "HM");
    const int rh_h = pair_code("RH", "HM");
    const int w_v = pair_code("W", "VM");
    const int rh_v = pair_code("RH", "VM");
    const double span = o.t_max - o.t_min;
    auto add = [&](const std::string& family, double value, std::string label,
                   const std::vector<chart_point>& line) {
        auto pieces = clip(line, o.t_min, o.t_max, o.w_max);
        if (pieces.empty()) return;
        m.curves.push_back({family, value, std::move(label), std::move(pieces)});
    };

    // Saturation and relative humidity: humidity ratio along the dry bulb.
    const int samples = 240;
    for (int k = 10; k >= 1; --k) {
        const double rh = k / 10.0;
        std::vector<chart_point> line;
        for (int i = 0; i <= samples; ++i) {
            const double t = o.t_min + span * i / samples;
            if (auto p = s.point(tdb_rh, t, rh)) line.push_back(*p);
        }
        if (k == 10)
            add("saturation", 1.0, "saturation", line);
        else
            add("rh", rh, std::to_string(k * 10) + "%", line);
    }
    if (m.curves.empty() || m.curves.front().family != "saturation") throw no_chart();

    // Dry-bulb lines from the axis up to saturation; humidity-ratio lines
    // from saturation (the dew point) to the right edge.
    const double t_step = nice_step(span, 12);
    for (double t : steps(o.t_min, o.t_max, t_step)) {
        double top = o.w_max;
        if (auto p = s.point(tdb_rh, t, 1.0)) top = std::min(top, p->w);
        add("dry-bulb", t, number_label(t), {{t, 0}, {t, top}});
    }
    // Round steps in the unit the axis is labelled in.
    const double w_factor = chart_w_shown(1.0, units, o.grams);
    const double w_step = nice_step(o.w_max * w_factor, 10) / w_factor;
    for (double w : steps(w_step, o.w_max, w_step)) {
        double left = o.t_min;
        if (auto p = s.point(w_rh, w, 1.0)) left = std::max(left, p->t);
        add("humidity-ratio", w, number_label(chart_w_shown(w, units, o.grams)),
            {{left, w}, {o.t_max, w}});
    }

    // Wet-bulb lines: from saturation at the wet bulb down to dry air, each
    // point the state of that wet bulb at a humidity ratio in between.
    const double twb_step = nice_step(span, 12);
    for (double twb : steps(o.t_min - span / 2, o.t_max, twb_step)) {
        const auto wet = s.point(tdb_rh, twb, 1.0);
        if (!wet) continue;
        std::vector<chart_point> line{*wet};
        for (int i = 1; i <= 8; ++i)
            if (auto p = s.point(w_twb, wet->w * (8 - i) / 8, twb)) line.push_back(*p);
        if (line.size() < 3) continue;
        add("wet-bulb", twb, number_label(twb), line);
    }

    // Enthalpy and specific-volume lines over the whole range of the chart:
    // from the lowest value (cold dry air) to the highest (the hot top).
    struct family {
        const char* name;
        int prop, w_pair, rh_pair, intervals;
    };
    const int hm = WETGAS_PROP_HM, vm = WETGAS_PROP_VM;
    for (const family f : {family{"enthalpy", hm, w_h, rh_h, 14},
                           family{"volume", vm, w_v, rh_v, 25}}) {
        auto lo = s.property(tdb_w, o.t_min, 0.0, f.prop);
        auto hi = s.property(tdb_w, o.t_max, o.w_max, f.prop);
        if (!lo || !hi) continue;
        const bool h = f.prop == hm;
        if (h) {
            lo = s.shown_h(*lo, 0.0);
            hi = s.shown_h(*hi, o.w_max);
        }
        const double step = nice_step(*hi - *lo, f.intervals);
        for (double v : steps(*lo, *hi, step)) {
            const auto line = constant_line(s, f.w_pair, f.rh_pair, v, o.w_max * 1.02, h);
            if (line.size() >= 2) add(f.name, v, number_label(v), line);
        }
    }

    // Processes: arrows between the marked states, with their numbers.
    for (const auto& [from, to] : arrows) {
        chart_process p;
        p.from = from;
        p.to = to;
        const wet_gas& a = marks[from].state;
        const wet_gas& b = marks[to].state;
        p.dw = b.w() - a.w();
        p.dh = to_caller(quantity::energy, b.hm() - a.hm(), units) - p.dw * o.h_water;
        p.shr = b.p() == a.p() ? sensible_heat_ratio(a, b) : std::nan("");
        std::string second = "ΔW " + number(chart_w_shown(p.dw, units, true), 3, true) + " " +
                             chart_w_unit(units, true);
        if (!std::isnan(p.shr)) second += ", SHR " + fixed(p.shr, 2);
        p.text = {m.states[from].label + "→" + m.states[to].label + ": Δh " +
                      number(p.dh, 3, true) + " " + property_unit(WETGAS_PROP_HM, units),
                  second};
        m.processes.push_back(std::move(p));
    }

    // Comfort regions and the density of points.
    m.regions = regions;
    if (!points.empty()) {
        const int nx = 72, ny = 48;
        std::vector<int> grid(static_cast<std::size_t>(nx * ny), 0);
        for (const auto& p : points) {
            const int i = static_cast<int>(std::floor((p.t - o.t_min) / span * nx));
            const int j = static_cast<int>(std::floor(p.w / o.w_max * ny));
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
                m.density.push_back({o.t_min + span * i / nx, o.t_min + span * (i + 1) / nx,
                                     o.w_max * j / ny, o.w_max * (j + 1) / ny, c});
                m.density_max = std::max(m.density_max, c);
            }
        m.points = static_cast<int>(points.size());
    }

    // The legend in the dry, cold corner above the saturation curve.
    {
        m.legend_lines = {
            "saturation",
            words(WETGAS_PROP_RH) + ", every 10%",
            words(WETGAS_PROP_TWB) + ", " + property_unit(WETGAS_PROP_TWB, units),
            words(hm) + ", " + property_unit(hm, units) + " (" + o.enthalpy_datum + ")",
            words(vm) + ", " + property_unit(vm, units),
        };
        for (const auto& st : m.states) m.legend_lines.push_back(st.label + ": " + st.description);
        if (m.points)
            m.legend_lines.push_back(std::to_string(m.points) + " points, darker where more");
        double w = 0;
        for (std::size_t i = 0; i < m.legend_lines.size(); ++i)
            w = std::max(w, (i < 5 ? 36 : 0) + text_width(m.legend_lines[i], 12));
        m.legend = {m.frame.left + 8, m.frame.top + 6, m.frame.left + 20 + w,
                    m.frame.top + 12 + 18.0 * static_cast<double>(m.legend_lines.size())};
    }

    // The protractor below the legend, where the air would be supersaturated
    // (nothing else is drawn there); left out when there is no room.
    placer pl{m, {m.legend}, {}};
    if (o.protractor) {
        const double r = std::min(110.0, m.frame.height / 4);
        const double cx = m.legend.x0 + r + 40, cy = m.legend.y1 + 24;
        const chart_box area{cx - r - 34, cy - 14, cx + 40, cy + r * 0.8 + 16};
        // Its lower right corner, the warmest and driest point of it, must
        // lie above saturation.
        const double t_corner = chart_t(m, area.x1), w_corner = chart_w(m, area.y1);
        const auto sat = s.point(tdb_rh, t_corner, 1.0);
        const bool room = area.y1 < m.frame.top + m.frame.height &&
                          area.x1 < m.frame.left + m.frame.width && sat && sat->w < w_corner;
        // Directions at a room state (24 °C, 50 %): cooling with
        // dehumidification whose sensible share of the enthalpy change is
        // the ratio. The latent part is that of taking out dw at the room's
        // dry bulb. The direction hardly depends on the size of dw (h is
        // nearly linear in W at a fixed dry bulb), but dw must stay within
        // the room air's own water: 0.0093 kg/kg at 1 atm, below 0.001 from
        // about 9.7 bar up, some 0.0002 at 50 bar.
        const double t_room = units ? 75.0 : 24.0;
        const auto ref = s.fix(tdb_rh, t_room, 0.5);
        const double dw = ref ? -std::min(0.001, ref->w() / 2) : 0.0;
        const auto drier = ref ? s.fix(tdb_w, t_room, ref->w() + dw) : std::nullopt;
        if (room && ref && drier) {
            m.protractor = {true, cx, cy, r, {}};
            const double h0 = ref->hm(), cp = ref->cpm();
            const double latent = drier->hm() - h0;
            for (double shr : {1.0, 0.8, 0.6, 0.5, 0.4, 0.3}) {
                const double total = shr >= 1 ? 0.0 : latent / (1 - shr);
                const double dT = shr >= 1 ? -1.0 : shr * total / cp;  // K
                const double dw_ray = shr >= 1 ? 0.0 : dw;
                const double px = dT * (units ? 1.8 : 1.0) / span * m.frame.width;
                const double py = -dw_ray / o.w_max * m.frame.height;
                const double len = std::hypot(px, py);
                m.protractor.rays.push_back({shr, px / len, py / len});
            }
            pl.blocks.push_back(area);
        }
    }

    // Labels, most important first: states, processes, the protractor's,
    // the regions', then the curves'.
    for (const auto& p : m.processes) {
        const auto& a = m.states[p.from].at;
        const auto& b = m.states[p.to].at;
        pl.arrows.push_back({chart_x(m, a.t), chart_y(m, a.w), chart_x(m, b.t), chart_y(m, b.w)});
    }
    for (const auto& st : m.states)
        if (st.inside) {
            const double x = chart_x(m, st.at.t), y = chart_y(m, st.at.w);
            pl.blocks.push_back({x - 6, y - 6, x + 6, y + 6});
        }
    for (const auto& st : m.states) {
        if (!st.inside) continue;
        const double x = chart_x(m, st.at.t), y = chart_y(m, st.at.w);
        std::vector<chart_label> c;
        for (double d : {8.0, 16.0, 28.0})
            for (const auto& [dx, dy, anchor] :
                 {std::tuple{d, -d, "start"}, {-d, -d, "end"}, {d, d + 10, "start"},
                  {-d, d + 10, "end"}, {d + 2, 5.0, "start"}, {-d - 2, 5.0, "end"},
                  {0.0, -d - 2, "middle"}, {0.0, d + 14, "middle"}})
                c.push_back(label({st.label}, x + dx, y + dy, 14, "#111111", "state", anchor));
        if (!pl.place(c)) m.unlabelled.push_back(static_cast<std::size_t>(&st - m.states.data()));
    }
    for (const auto& p : m.processes) {
        const auto& a = m.states[p.from].at;
        const auto& b = m.states[p.to].at;
        const double x1 = chart_x(m, a.t), y1 = chart_y(m, a.w);
        const double x2 = chart_x(m, b.t), y2 = chart_y(m, b.w);
        const double len = std::max(1e-9, std::hypot(x2 - x1, y2 - y1));
        const double nx = -(y2 - y1) / len, ny = (x2 - x1) / len;
        std::vector<chart_label> c;
        for (double k : {0.5, 0.35, 0.65, 0.2, 0.8})
            for (double side : {1.0, -1.0})
                for (double d : {10.0, 22.0, 40.0}) {
                    const double x = x1 + (x2 - x1) * k + side * nx * d;
                    const double y = y1 + (y2 - y1) * k + side * ny * d;
                    const char* anchor = side * nx >= 0 ? "start" : "end";
                    c.push_back(label(p.text, x, y + 4, 11, "#111111", "process", anchor));
                }
        pl.place(c);
    }
    if (m.protractor.shown) {
        // Its labels at the ends of the rays; a label that would touch the
        // one before it is left out (the ray stays).
        auto& pr = m.protractor;
        pl.blocks.erase(pl.blocks.begin() + 1);  // the area kept for it, after the legend
        const chart_box area{pr.cx - pr.r - 34, pr.cy - 14, pr.cx + 40, pr.cy + pr.r * 0.8 + 16};
        std::vector<chart_label> own;
        auto clear = [&](const chart_box& b) {
            for (const auto& l : own)
                if (overlaps(l.box, b)) return false;
            return true;
        };
        chart_label t = label({"SHR"}, pr.cx + 8, pr.cy + 4, 10, "#444444", "protractor");
        t.box = box_of(t);
        own.push_back(t);
        for (const auto& ray : pr.rays) {
            chart_label l = label({fixed(ray.shr, 1)}, pr.cx + ray.dx * (pr.r + 3),
                                  pr.cy + ray.dy * (pr.r + 3) + 4, 9, "#444444", "protractor",
                                  "end");
            l.box = box_of(l);
            if (clear(l.box)) own.push_back(l);
        }
        bool fits = true;
        for (const auto& l : own) fits = fits && pl.free(l.box);
        if (fits) {
            for (auto& l : own) m.labels.push_back(l);
            pl.blocks.push_back(area);
        } else {
            pr.shown = false;
        }
    }
    for (const auto& r : m.regions) {
        double tx = 0, tw = 0;
        for (const auto& c : r.corners) {
            tx += c.t;
            tw += c.w;
        }
        tx /= static_cast<double>(r.corners.size());
        tw /= static_cast<double>(r.corners.size());
        const double x = chart_x(m, tx), y = chart_y(m, tw);
        std::vector<chart_label> cand;
        for (double dy : {4.0, -12.0, 20.0, -28.0, 36.0, -44.0, 52.0})
            for (double dx : {0.0, -30.0, 30.0})
                cand.push_back(label({r.name}, x + dx, y + dy, 10, "#2f6b2f", "region", "middle"));
        pl.place(cand);
    }
    for (const auto& c : m.curves) {
        const chart_style& st = chart_style_of(c.family);
        const auto& piece = c.pieces.front();
        std::vector<chart_label> cand;
        if (c.family == "rh" || c.family == "saturation") {
            for (double k : {0.85, 0.75, 0.65, 0.92, 0.55, 0.45, 0.35, 0.25}) {
                const std::size_t i = std::max<std::size_t>(
                    1, std::min(piece.size() - 1,
                                static_cast<std::size_t>(k * static_cast<double>(piece.size()))));
                const chart_point a = piece[i - 1], b = piece[i];
                const double x = chart_x(m, (a.t + b.t) / 2), y = chart_y(m, (a.w + b.w) / 2) - 4;
                cand.push_back(label({c.label}, x, y, 11, st.colour, c.family, "middle",
                                     angle(m, a, b)));
            }
        } else if (c.family == "enthalpy") {
            // On the scale along the saturation edge: at the end of a tick
            // that carries the line on past saturation; where the line runs
            // out of the top instead, just inside the top.
            const chart_point wet = piece.back(), before = piece[piece.size() - 2];
            const double x = chart_x(m, wet.t), y = chart_y(m, wet.w);
            const double dx = x - chart_x(m, before.t), dy = y - chart_y(m, before.w);
            const double len = std::max(1e-9, std::hypot(dx, dy));
            for (double d : {12.0, 20.0})
                cand.push_back(label({c.label}, x + dx / len * d, y + dy / len * d + 3, 10,
                                     st.colour, c.family, "end"));
            cand.push_back(label({c.label}, x - 3, y + 14, 10, st.colour, c.family, "end"));
        } else if (c.family == "wet-bulb") {
            const chart_point a = piece.front(), b = piece[1];
            const double x = chart_x(m, a.t), y = chart_y(m, a.w);
            const double r = angle(m, a, b);
            const double ux = std::cos(r * pi / 180), uy = std::sin(r * pi / 180);
            for (double along : {10.0, 30.0, 60.0})
                cand.push_back(label({c.label}, x + ux * along - uy * 9, y + uy * along + ux * 9,
                                     10, st.colour, c.family, "start", r));
        } else if (c.family == "volume") {
            // A little above the axis, clear of the dry-bulb scale, walking
            // up the line when that place is taken.
            for (double share : {0.06, 0.14, 0.22, 0.3}) {
                const double w_at = share * o.w_max;
                std::size_t j = 1;
                while (j + 1 < piece.size() && piece[j].w < w_at) ++j;
                const chart_point a = piece[j - 1], b = piece[j];
                const double k = b.w > a.w ? std::clamp((w_at - a.w) / (b.w - a.w), 0.0, 1.0) : 0;
                const double x = chart_x(m, a.t + k * (b.t - a.t)) + 4,
                             y = chart_y(m, a.w + k * (b.w - a.w));
                cand.push_back(label({c.label}, x, y, 10, st.colour, c.family, "start",
                                     angle(m, a, b)));
            }
        }
        if (!cand.empty()) pl.place(cand);
    }
    return m;
}

}  // namespace hyx
