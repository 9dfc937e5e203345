#include "chart.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "interface/catalog.hpp"
#include "output.hpp"
#include "process_cmd.hpp"
#include "processes/processes.hpp"

namespace wgcli {

namespace {

constexpr double pi = 3.14159265358979323846;

int pair_code(const char* a, const char* b) {
    for (int code = 0; code < hyx::pair_count; ++code) {
        const auto& p = hyx::pair_at(code);
        if (std::string(hyx::property_name(p.a)) == a && std::string(hyx::property_name(p.b)) == b)
            return code;
    }
    throw std::logic_error(fmt::format("no input pair {} with {}", a, b));
}

// Fixes states at the chart's pressure from inputs in the caller's units.
struct sampler {
    int units;
    double pa;
    datum_shift shift;  // of the datum the enthalpy lines are drawn in

    std::optional<hyx::wet_gas> fix(int pair, double a, double b) const {
        const auto& info = hyx::pair_at(pair);
        hyx::wet_gas s;
        try {
            hyx::at_pair(s, pair, hyx::from_caller(hyx::a_kind(info), a, units),
                         hyx::from_caller(hyx::b_kind(info), b, units), pa);
            return s;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    std::optional<chart_point> point(int pair, double a, double b) const {
        const auto s = fix(pair, a, b);
        if (!s) return std::nullopt;
        try {
            return chart_point{hyx::temperature_out(s->tdb(), units), s->w()};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // The state of pair (a, enthalpy h in the chart's datum): fixed at the
    // library's enthalpy, the water's part of the shift taken at the
    // humidity ratio a first fix finds.
    std::optional<chart_point> point_at_h(int pair, double a, double h) const {
        const int hm = WETGAS_PROP_HM;
        auto p = point(pair, a, from_datum(hm, h, 0.0, shift));
        if (p && shift.h_water != 0) p = point(pair, a, from_datum(hm, h, p->w, shift));
        return p;
    }

    std::optional<double> property(int pair, double a, double b, int prop) const {
        const auto s = fix(pair, a, b);
        if (!s) return std::nullopt;
        double v = 0;
        try {
            if (hyx::get_property(prop, units, *s, &v) != 0) return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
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

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string number_label(double v) { return fmt::format("{:g}", std::abs(v) < 1e-12 ? 0.0 : v); }

chart_state parse_state(const std::string& written, std::size_t index, const chart_options& o,
                        std::vector<hyx::wet_gas>& fixed) {
    std::string body = written;
    std::string label;
    const auto colon = written.find(':');
    if (colon != std::string::npos) {
        label = trim(written.substr(0, colon));
        body = written.substr(colon + 1);
    }
    if (label.empty())
        label = std::string(1, static_cast<char>('A' + index % 26)) +
                (index >= 26 ? std::to_string(index / 26) : "");
    request r = state_spec_request(body, label, o.pressure, o.units);
    r.datum = o.datum;
    const std::string note = rh_above_one_note(r);
    const fixed_state f = fix(r);
    if (!f.ok()) throw std::invalid_argument(fmt::format("state {}: {}", label, f.error));
    chart_state s;
    s.label = label;
    fixed.push_back(f.state);
    s.at = {hyx::temperature_out(f.state.tdb(), o.units), f.state.w()};
    s.description = fmt::format("{} {}, W {:.4g} {}", number_label(s.at.t),
                                unit_of(property_code("TDB"), o.units), f.state.w(),
                                unit_of(property_code("W"), o.units));
    try {
        s.description += fmt::format(", RH {:.0f}%", f.state.rh() * 100);
    } catch (const std::exception&) {
    }
    if (!note.empty()) s.note = fmt::format("state {}: {}", label, note);
    s.inside = s.at.t >= o.t_min && s.at.t <= o.t_max && s.at.w >= 0 && s.at.w <= o.w_max;
    return s;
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

struct style {
    const char* family;
    const char* colour;
    double width;
    const char* dash;
};

const style styles[] = {
    {"dry-bulb", "#b8b8b8", 0.8, ""},    {"humidity-ratio", "#b8b8b8", 0.8, ""},
    {"volume", "#d2691e", 1.2, ""},      {"enthalpy", "#2e8b57", 1.2, ""},
    {"wet-bulb", "#8a2be2", 1.0, "6,4"}, {"rh", "#1f5fbf", 1.3, ""},
    {"saturation", "#c0141e", 2.6, ""},
};

const style& style_of(const std::string& family) {
    for (const auto& s : styles)
        if (family == s.family) return s;
    return styles[0];
}

// Humidity ratio as shown on the axis and in process numbers: kg/kg, or
// g/kg (gr/lb: 7000 grains to the pound) when asked.
double w_shown(double w, int units, bool grams) { return grams ? w * (units ? 7000 : 1000) : w; }
const char* w_unit(int units, bool grams) {
    return grams ? (units ? "gr/lb" : "g/kg") : (units ? "lb/lb" : "kg/kg");
}

// The states of a polygon "tdb=..,rh=..;tdb=..,rh=..;..." (optionally
// "name:..."), or of a preset.
chart_region parse_region(const std::string& written, const chart_options& o) {
    std::string body = comfort_preset(written, o.units);
    chart_region r;
    if (!body.empty()) {
        r.name = written + " comfort";
    } else {
        body = written;
        const auto colon = written.find(':');
        if (colon != std::string::npos) {
            r.name = trim(written.substr(0, colon));
            body = written.substr(colon + 1);
        }
        if (r.name.empty()) r.name = "comfort";
    }
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t semi = body.find(';', start);
        if (semi == std::string::npos) semi = body.size();
        const std::string item = trim(body.substr(start, semi - start));
        start = semi + 1;
        if (item.empty()) continue;
        const std::string name = fmt::format("{} corner {}", r.name, r.corners.size() + 1);
        const request q = state_spec_request(item, name, o.pressure, o.units);
        const fixed_state f = fix(q);
        if (!f.ok()) throw std::invalid_argument(fmt::format("{}: {}", name, f.error));
        r.corners.push_back({hyx::temperature_out(f.state.tdb(), o.units), f.state.w()});
    }
    if (r.corners.size() < 3)
        throw std::invalid_argument(fmt::format(
            "the region '{}' has {} corners; a region takes three or more states separated by "
            "semicolons, or a preset (summer, winter)",
            written, r.corners.size()));
    return r;
}

// Points of a CSV: a header naming two input quantities (other columns are
// left alone), then a state per line.
std::vector<chart_point> parse_points(const chart_options& o, std::size_t& failed) {
    std::vector<chart_point> out;
    failed = 0;
    const std::string& text = o.points_csv;
    std::size_t pos = 0;
    auto next_line = [&](std::string& line) {
        if (pos >= text.size()) return false;
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = end + 1;
        return true;
    };
    auto fields = [](const std::string& line) {
        std::vector<std::string> f;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = line.find(',', start);
            f.push_back(trim(line.substr(start, comma == std::string::npos ? std::string::npos
                                                                           : comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return f;
    };
    std::string line;
    while (next_line(line) && trim(line).empty()) {
    }
    const auto header = fields(line);
    std::vector<std::pair<std::size_t, std::size_t>> columns;  // (column, input quantity)
    for (std::size_t i = 0; i < header.size(); ++i)
        if (const auto q = find_input(header[i])) columns.push_back({i, *q});
    if (columns.size() != 2)
        throw std::invalid_argument(fmt::format(
            "{}: the header '{}' names {} input quantities; the points take two columns of tdb, "
            "twb, tdew, rh, w, h, s, v",
            o.points_name, line, columns.size()));
    while (next_line(line)) {
        if (trim(line).empty()) continue;
        const auto f = fields(line);
        try {
            if (f.size() <= std::max(columns[0].first, columns[1].first))
                throw std::invalid_argument("short line");
            const request r =
                make_request(parse_given(columns[0].second, f[columns[0].first]),
                             parse_given(columns[1].second, f[columns[1].first]), o.pressure,
                             o.units);
            const fixed_state s = fix(r);
            if (!s.ok()) throw std::invalid_argument(s.error);
            out.push_back({hyx::temperature_out(s.state.tdb(), o.units), s.state.w()});
        } catch (const std::invalid_argument&) {
            ++failed;
        }
    }
    return out;
}

// A line of constant enthalpy or volume (property prop with pairs W with it
// and RH with it), from dry air up to saturation or the top of the chart:
// each point the state of that value at a humidity ratio.
// An enthalpy line is drawn in the sampler's datum: its value moved into
// the library's at each humidity ratio.
std::vector<chart_point> constant_line(const sampler& s, int w_pair, int rh_pair, double value,
                                       double w_top, bool enthalpy) {
    std::vector<chart_point> line;
    const auto wet = enthalpy ? s.point_at_h(rh_pair, 1.0, value) : s.point(rh_pair, 1.0, value);
    const double top = wet ? std::min(wet->w, w_top) : w_top;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double w = top * i / n;
        const auto st =
            s.fix(w_pair, w, enthalpy ? from_datum(WETGAS_PROP_HM, value, w, s.shift) : value);
        if (!st) continue;
        try {
            if (st->rh() > 1) break;
            line.push_back({hyx::temperature_out(st->tdb(), s.units), st->w()});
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

chart_options default_chart(int units) {
    chart_options o;
    o.units = units;
    o.pressure.pa = 101325.0;
    if (units) {
        o.t_min = 20;
        o.t_max = 120;
    } else {
        o.t_min = -10;
        o.t_max = 50;
    }
    o.w_max = 0.03;
    return o;
}

// Typical zones for people in light clothing at rest or office work: summer
// 23 to 26 °C, winter 20 to 23.5 °C, each between 30 % and 60 % relative
// humidity. They are a starting point, not a standard's zone.
std::string comfort_preset(const std::string& name, int units) {
    auto t = [units](double c) { return units ? c * 1.8 + 32 : c; };
    double lo = 0, hi = 0;
    if (name == "summer") {
        lo = 23;
        hi = 26;
    } else if (name == "winter") {
        lo = 20;
        hi = 23.5;
    } else {
        return "";
    }
    return fmt::format("tdb={0},rh=30%;tdb={1},rh=30%;tdb={1},rh=60%;tdb={0},rh=60%", t(lo),
                       t(hi));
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

chart_model build_chart(const chart_options& given) {
    chart_options o = given;
    const int units = o.units;
    const double t_lo = hyx::temperature_out(hyx::state_t_min, units);
    const double t_hi = hyx::temperature_out(hyx::state_t_max, units);
    const std::string t_unit = unit_of(property_code("TDB"), units);
    if (!(o.t_min < o.t_max))
        throw std::invalid_argument(fmt::format(
            "the dry-bulb range {} to {} {} is empty; the lowest must be below the highest",
            o.t_min, o.t_max, t_unit));
    if (o.t_min < t_lo - 1e-9 || o.t_max > t_hi)
        throw std::invalid_argument(
            fmt::format("the dry-bulb range {} to {} {} is outside {:g} to {:g} {}", o.t_min,
                        o.t_max, t_unit, t_lo, t_hi, t_unit));
    if (!(o.w_max > 0) || !(o.w_max <= 1))
        throw std::invalid_argument(fmt::format(
            "the top of the humidity-ratio axis, {}, must lie above 0 and at most 1", o.w_max));
    if (o.width < 300 || o.height < 200 || o.width > 10000 || o.height > 10000)
        throw std::invalid_argument(
            fmt::format("a chart of {} x {} px cannot be drawn; give 300 to 10000 by 200 to 10000",
                        o.width, o.height));

    // The person's states first: the range grows to take them in.
    std::vector<chart_state> states;
    std::vector<hyx::wet_gas> fixed;
    for (std::size_t i = 0; i < o.states.size(); ++i) {
        chart_state st = parse_state(o.states[i], i, o, fixed);
        for (const auto& other : states)
            if (other.label == st.label)
                throw std::invalid_argument(fmt::format("two states are labelled {}", st.label));
        states.push_back(std::move(st));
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
    m.frame = {70, 60, o.width - 70.0 - 90.0, o.height - 60.0 - 60.0};
    const double p_caller = hyx::to_caller(hyx::quantity::pressure, o.pressure.pa, units);
    m.title = fmt::format("Psychrometric chart at {} {}", fmt::format("{:.6g}", p_caller),
                          unit_of(property_code("P"), units));
    if (o.pressure.altitude)
        m.title += fmt::format(" (altitude {} {})", *o.pressure.altitude, units ? "ft" : "m");
    for (auto& st : states) {
        st.inside = st.at.t >= o.t_min && st.at.t <= o.t_max && st.at.w >= 0 && st.at.w <= o.w_max;
        if (!st.note.empty()) m.warnings.push_back(st.note);
        if (!st.inside)
            m.warnings.push_back(
                fmt::format("state {} ({}) lies outside the chart", st.label, st.description));
    }
    m.states = std::move(states);

    const sampler s{units, o.pressure.pa, shift_of(o.datum, units)};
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
            add("rh", rh, fmt::format("{}%", k * 10), line);
    }
    if (m.curves.empty() || m.curves.front().family != "saturation")
        throw std::invalid_argument(fmt::format(
            "no chart exists at {:.6g} {}: no saturated air lies between {:g} and {:g} {} at "
            "that pressure",
            p_caller, unit_of(property_code("P"), units), o.t_min, o.t_max, t_unit));

    // Dry-bulb lines from the axis up to saturation; humidity-ratio lines
    // from saturation (the dew point) to the right edge.
    const double t_step = nice_step(span, 12);
    for (double t : steps(o.t_min, o.t_max, t_step)) {
        double top = o.w_max;
        if (auto p = s.point(tdb_rh, t, 1.0)) top = std::min(top, p->w);
        add("dry-bulb", t, number_label(t), {{t, 0}, {t, top}});
    }
    const double w_step = nice_step(o.w_max, 10);
    for (double w : steps(w_step, o.w_max, w_step)) {
        double left = o.t_min;
        if (auto p = s.point(w_rh, w, 1.0)) left = std::max(left, p->t);
        add("humidity-ratio", w, number_label(w_shown(w, units, o.grams)),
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
    const int hm = property_code("HM"), vm = property_code("VM");
    for (const family f : {family{"enthalpy", hm, w_h, rh_h, 14},
                           family{"volume", vm, w_v, rh_v, 25}}) {
        auto lo = s.property(tdb_w, o.t_min, 0.0, f.prop);
        auto hi = s.property(tdb_w, o.t_max, o.w_max, f.prop);
        if (!lo || !hi) continue;
        const bool h = f.prop == hm;
        if (h) {
            lo = in_datum(hm, *lo, 0.0, s.shift);
            hi = in_datum(hm, *hi, o.w_max, s.shift);
        }
        const double step = nice_step(*hi - *lo, f.intervals);
        for (double v : steps(*lo, *hi, step)) {
            const auto line = constant_line(s, f.w_pair, f.rh_pair, v, o.w_max * 1.02, h);
            if (line.size() >= 2) add(f.name, v, number_label(v), line);
        }
    }

    // Processes: arrows between the marked states, with their numbers.
    for (const std::string& written : o.processes) {
        std::vector<std::size_t> chain;
        std::size_t start = 0;
        while (true) {
            const std::size_t arrow = written.find("->", start);
            const std::string name = trim(written.substr(
                start, arrow == std::string::npos ? std::string::npos : arrow - start));
            auto found = std::find_if(m.states.begin(), m.states.end(),
                                      [&](const chart_state& st) { return st.label == name; });
            if (found == m.states.end()) {
                std::string labels;
                for (const auto& st : m.states) labels += (labels.empty() ? "" : ", ") + st.label;
                throw std::invalid_argument(
                    fmt::format("process '{}': there is no state {}{}", written, name,
                                labels.empty() ? std::string(" (give states with --state)")
                                               : fmt::format(" (the states are {})", labels)));
            }
            chain.push_back(static_cast<std::size_t>(found - m.states.begin()));
            if (arrow == std::string::npos) break;
            start = arrow + 2;
        }
        if (chain.size() < 2)
            throw std::invalid_argument(
                fmt::format("process '{}' needs two states, as in A->B", written));
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            chart_process p;
            p.from = chain[i];
            p.to = chain[i + 1];
            const hyx::wet_gas& a = fixed[p.from];
            const hyx::wet_gas& b = fixed[p.to];
            p.dh = hyx::to_caller(hyx::quantity::energy, b.hm() - a.hm(), units);
            p.dw = b.w() - a.w();
            p.shr = b.p() == a.p() ? hyx::sensible_heat_ratio(a, b) : std::nan("");
            std::string first = fmt::format("{}→{}: Δh {:+.3g} {}", m.states[p.from].label,
                                            m.states[p.to].label, p.dh,
                                            unit_of(property_code("HM"), units));
            std::string second = fmt::format("ΔW {:+.3g} {}", w_shown(p.dw, units, true),
                                             w_unit(units, true));
            if (!std::isnan(p.shr)) second += fmt::format(", SHR {:.2f}", p.shr);
            p.text = {first, second};
            m.processes.push_back(std::move(p));
        }
    }

    // Comfort regions and the density of points.
    for (const auto& c : o.comfort) m.regions.push_back(parse_region(c, o));
    if (!o.points_csv.empty()) {
        std::size_t failed = 0;
        const auto pts = parse_points(o, failed);
        const int nx = 72, ny = 48;
        std::vector<int> grid(static_cast<std::size_t>(nx * ny), 0);
        std::size_t outside = 0;
        for (const auto& p : pts) {
            const int i = static_cast<int>(std::floor((p.t - o.t_min) / span * nx));
            const int j = static_cast<int>(std::floor(p.w / o.w_max * ny));
            if (i < 0 || i >= nx || j < 0 || j >= ny) {
                ++outside;
                continue;
            }
            ++grid[static_cast<std::size_t>(j * nx + i)];
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int c = grid[static_cast<std::size_t>(j * nx + i)];
                if (c == 0) continue;
                m.density.push_back({o.t_min + span * i / nx, o.t_min + span * (i + 1) / nx,
                                     o.w_max * j / ny, o.w_max * (j + 1) / ny, c});
                m.density_max = std::max(m.density_max, c);
            }
        m.points = static_cast<int>(pts.size());
        if (failed)
            m.warnings.push_back(fmt::format("{}: {} line{} could not be fixed and {} left out",
                                             o.points_name, failed, failed == 1 ? "" : "s",
                                             failed == 1 ? "is" : "are"));
        if (outside)
            m.warnings.push_back(fmt::format("{}: {} point{} outside the chart", o.points_name,
                                             outside, outside == 1 ? " lies" : "s lie"));
    }

    // The legend in the dry, cold corner above the saturation curve.
    {
        const int rh = property_code("RH"), twb = property_code("TWB");
        m.legend_lines = {
            "saturation",
            fmt::format("{}, every 10%", quantity_words(rh)),
            fmt::format("{}, {}", quantity_words(twb), unit_of(twb, units)),
            fmt::format("{}, {} ({})", quantity_words(hm), unit_of(hm, units),
                        o.datum == datum::ashrae
                            ? "ASHRAE datum: dry air 0 at 0 °F, water 0 at 32 °F"
                            : "dry air 0 at 0 °C, water 0 at 0.01 °C"),
            fmt::format("{}, {}", quantity_words(vm), unit_of(vm, units)),
        };
        for (const auto& st : m.states)
            m.legend_lines.push_back(fmt::format("{}: {}", st.label, st.description));
        if (m.points)
            m.legend_lines.push_back(fmt::format("{} points, darker where more", m.points));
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
        const auto ref = s.fix(tdb_rh, units ? 75.0 : 24.0, 0.5);
        if (room && ref) {
            // Directions at a room state (24 °C, 50 %): cooling with
            // dehumidification whose sensible share of the enthalpy change
            // is the ratio.
            m.protractor = {true, cx, cy, r, {}};
            const double dw = -0.001;
            const double h0 = ref->hm(), cp = ref->cpm();
            hyx::wet_gas drier = *ref;
            drier.fix(&hyx::wet_gas::at_tdry_w, ref->tdb(), ref->w() + dw, ref->p());
            const double latent = drier.hm() - h0;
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
        if (!pl.place(c))
            m.warnings.push_back(
                fmt::format("the label of state {} could not be placed clear of the others",
                            st.label));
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
            chart_label l = label({fmt::format("{:.1f}", ray.shr)}, pr.cx + ray.dx * (pr.r + 3),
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
        const style& st = style_of(c.family);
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

namespace {

std::string points(const chart_model& m, const std::vector<chart_point>& piece) {
    std::string out;
    for (const auto& p : piece)
        fmt::format_to(std::back_inserter(out), "{}{:.2f},{:.2f}", out.empty() ? "" : " ",
                       chart_x(m, p.t), chart_y(m, p.w));
    return out;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string text(double x, double y, const std::string& s, const char* colour, double size,
                 const char* anchor = "middle", double rotate = 0) {
    std::string t = fmt::format(
        "<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"{}\" font-size=\"{}\" text-anchor=\"{}\"", x, y,
        colour, size, anchor);
    if (rotate != 0) t += fmt::format(" transform=\"rotate({:.1f} {:.1f} {:.1f})\"", rotate, x, y);
    return t + ">" + escape(s) + "</text>\n";
}

std::string text_of(const chart_label& l) {
    std::string t = fmt::format(
        "<text class=\"label-{}\" x=\"{:.1f}\" y=\"{:.1f}\" fill=\"{}\" font-size=\"{}\" "
        "text-anchor=\"{}\"",
        l.role, l.x, l.y, l.colour, l.size, l.anchor);
    if (l.angle != 0)
        t += fmt::format(" transform=\"rotate({:.1f} {:.1f} {:.1f})\"", l.angle, l.x, l.y);
    t += ">";
    for (std::size_t i = 0; i < l.lines.size(); ++i)
        t += i == 0 ? escape(l.lines[i])
                    : fmt::format("<tspan x=\"{:.1f}\" dy=\"{:.1f}\">{}</tspan>", l.x,
                                  l.size * 1.2, escape(l.lines[i]));
    return t + "</text>\n";
}

}  // namespace

std::string render_svg(const chart_model& m) {
    const auto& o = m.options;
    const auto& f = m.frame;
    const int units = o.units;
    std::string svg;
    auto out = std::back_inserter(svg);
    fmt::format_to(
        out,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
        "viewBox=\"0 0 {0} {1}\" font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\">\n",
        o.width, o.height);
    fmt::format_to(out, "<title>{}</title>\n", escape(m.title));
    svg += "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    fmt::format_to(
        out,
        "<defs><clipPath id=\"plot\"><rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" "
        "height=\"{:.1f}\"/></clipPath>\n"
        "<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"9\" "
        "markerHeight=\"9\" orient=\"auto-start-reverse\"><path d=\"M0,0 L10,5 L0,10 z\" "
        "fill=\"#111111\"/></marker></defs>\n",
        f.left, f.top, f.width, f.height);

    // The density of points and the comfort regions under the curves.
    svg += "<g clip-path=\"url(#plot)\">\n";
    const double log_max = std::log1p(static_cast<double>(std::max(1, m.density_max)));
    for (const auto& c : m.density) {
        const double x0 = chart_x(m, c.t0), x1 = chart_x(m, c.t1);
        const double y0 = chart_y(m, c.w1), y1 = chart_y(m, c.w0);
        fmt::format_to(out,
                       "<rect class=\"density\" data-count=\"{}\" x=\"{:.2f}\" y=\"{:.2f}\" "
                       "width=\"{:.2f}\" height=\"{:.2f}\" fill=\"#e07b00\" "
                       "fill-opacity=\"{:.3f}\"/>\n",
                       c.count, x0, y0, x1 - x0, y1 - y0,
                       0.12 + 0.78 * std::log1p(static_cast<double>(c.count)) / log_max);
    }
    for (const auto& r : m.regions)
        fmt::format_to(out,
                       "<polygon class=\"region\" points=\"{}\" fill=\"#7cc47c\" "
                       "fill-opacity=\"0.3\" stroke=\"#2f6b2f\" stroke-width=\"1.2\"/>\n",
                       points(m, r.corners));
    svg += "</g>\n";

    // Curves, faint ones first.
    svg += "<g clip-path=\"url(#plot)\" fill=\"none\" stroke-linejoin=\"round\">\n";
    for (const auto& st : styles) {
        for (const auto& c : m.curves) {
            if (c.family != st.family) continue;
            for (const auto& piece : c.pieces) {
                fmt::format_to(out,
                               "<polyline class=\"{}\" data-value=\"{:.10g}\" stroke=\"{}\" "
                               "stroke-width=\"{}\"{} points=\"{}\"/>\n",
                               c.family, c.value, st.colour, st.width,
                               *st.dash ? fmt::format(" stroke-dasharray=\"{}\"", st.dash) : "",
                               points(m, piece));
            }
            // The enthalpy scale: each line carried on past saturation.
            if (c.family == "enthalpy") {
                const auto& piece = c.pieces.front();
                const chart_point wet = piece.back(), before = piece[piece.size() - 2];
                const double x = chart_x(m, wet.t), y = chart_y(m, wet.w);
                const double dx = x - chart_x(m, before.t), dy = y - chart_y(m, before.w);
                const double len = std::hypot(dx, dy);
                if (len > 0 && wet.w < o.w_max * 0.999)
                    fmt::format_to(out,
                                   "<line class=\"enthalpy-tick\" x1=\"{:.2f}\" y1=\"{:.2f}\" "
                                   "x2=\"{:.2f}\" y2=\"{:.2f}\" stroke=\"{}\" "
                                   "stroke-width=\"1\"/>\n",
                                   x, y, x + dx / len * 9, y + dy / len * 9, st.colour);
            }
        }
    }
    svg += "</g>\n";

    // Frame, axes and their scales: dry bulb below, humidity ratio on the right.
    fmt::format_to(
        out,
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"none\" "
        "stroke=\"#333333\" stroke-width=\"1\"/>\n",
        f.left, f.top, f.width, f.height);
    const int tdb = property_code("TDB");
    for (const auto& c : m.curves) {
        if (c.family == "dry-bulb") {
            const double x = chart_x(m, c.value);
            fmt::format_to(out,
                           "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" "
                           "stroke=\"#333333\"/>\n",
                           x, f.top + f.height, f.top + f.height + 5);
            svg += text(x, f.top + f.height + 18, c.label, "#222222", 12);
        } else if (c.family == "humidity-ratio") {
            const double y = chart_y(m, c.value);
            fmt::format_to(out,
                           "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" "
                           "stroke=\"#333333\"/>\n",
                           f.left + f.width, y, f.left + f.width + 5);
            svg += text(f.left + f.width + 8, y + 4, c.label, "#222222", 12, "start");
        }
    }
    svg += text(f.left + f.width / 2, f.top + f.height + 42,
                fmt::format("{}, {}", quantity_words(tdb), unit_of(tdb, units)), "#222222", 14);
    const int w = property_code("W");
    const double wx = f.left + f.width + 72, wy = f.top + f.height / 2;
    svg += text(wx, wy,
                fmt::format("{}, {} dry air", quantity_words(w),
                            o.grams ? (units ? "grains per lb" : "g per kg") : unit_of(w, units)),
                "#222222", 14, "middle", -90);
    svg += text(f.left, 30, m.title, "#111111", 18, "start");

    // The legend.
    fmt::format_to(out,
                   "<rect class=\"legend\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" "
                   "height=\"{:.1f}\" fill=\"#ffffff\" fill-opacity=\"0.85\"/>\n",
                   m.legend.x0, m.legend.y0, m.legend.x1 - m.legend.x0,
                   m.legend.y1 - m.legend.y0);
    const char* legend_families[] = {"saturation", "rh", "wet-bulb", "enthalpy", "volume"};
    double ly = m.legend.y0 + 14;
    const double lx = m.legend.x0 + 6;
    for (std::size_t i = 0; i < m.legend_lines.size(); ++i) {
        if (i < 5) {
            const style& st = style_of(legend_families[i]);
            fmt::format_to(
                out,
                "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" "
                "stroke-width=\"{}\"{}/>\n",
                lx, ly - 4, lx + 28, ly - 4, st.colour, st.width,
                *st.dash ? fmt::format(" stroke-dasharray=\"{}\"", st.dash) : "");
            svg += text(lx + 36, ly, m.legend_lines[i], "#222222", 12, "start");
        } else {
            svg += text(lx, ly, m.legend_lines[i], "#111111", 12, "start");
        }
        ly += 18;
    }

    // The protractor.
    if (m.protractor.shown) {
        const auto& pr = m.protractor;
        fmt::format_to(out,
                       "<g class=\"protractor\" stroke=\"#444444\" fill=\"none\">"
                       "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2\" fill=\"#444444\"/>\n",
                       pr.cx, pr.cy);
        for (const auto& ray : pr.rays)
            fmt::format_to(out,
                           "<line data-shr=\"{:.1f}\" x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
                           "y2=\"{:.2f}\" stroke-width=\"1\"/>\n",
                           ray.shr, pr.cx, pr.cy, pr.cx + ray.dx * pr.r, pr.cy + ray.dy * pr.r);
        svg += "</g>\n";
    }

    // Processes as arrows, then the states as points.
    for (const auto& p : m.processes) {
        const chart_point a = m.states[p.from].at, b = m.states[p.to].at;
        const double x1 = chart_x(m, a.t), y1 = chart_y(m, a.w);
        const double x2 = chart_x(m, b.t), y2 = chart_y(m, b.w);
        const double len = std::hypot(x2 - x1, y2 - y1);
        // Stop short of the target point so that the arrow head stays visible.
        const double k = len > 8 ? (len - 6) / len : 1;
        fmt::format_to(
            out,
            "<line class=\"process\" x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" y2=\"{:.2f}\" "
            "stroke=\"#111111\" stroke-width=\"2\" marker-end=\"url(#arrow)\"/>\n",
            x1, y1, x1 + (x2 - x1) * k, y1 + (y2 - y1) * k);
    }
    for (const auto& st : m.states) {
        if (!st.inside) continue;
        fmt::format_to(
            out,
            "<circle class=\"state\" data-label=\"{}\" cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"4.5\" "
            "fill=\"#111111\"/>\n",
            escape(st.label), chart_x(m, st.at.t), chart_y(m, st.at.w));
    }

    // Every label the model placed, with a white halo.
    svg += "<g paint-order=\"stroke\" stroke=\"#ffffff\" stroke-width=\"3\">\n";
    for (const auto& l : m.labels) svg += text_of(l);
    svg += "</g>\n</svg>\n";
    return svg;
}

std::string chart_json(const chart_model& m) {
    std::string j;
    auto out = std::back_inserter(j);
    auto num = [](double v) { return std::isfinite(v) ? exact_number(v) : std::string("null"); };
    auto pt = [&](const chart_point& p) { return fmt::format("[{}, {}]", num(p.t), num(p.w)); };
    auto box = [&](const chart_box& b) {
        return fmt::format("[{}, {}, {}, {}]", num(b.x0), num(b.y0), num(b.x1), num(b.y1));
    };
    const auto& o = m.options;
    fmt::format_to(out,
                   "{{\n  \"title\": {},\n  \"units\": \"{}\",\n  \"pressure_pa\": {},\n"
                   "  \"size\": [{}, {}],\n  \"frame\": [{}, {}, {}, {}],\n"
                   "  \"range\": {{\"t_min\": {}, \"t_max\": {}, \"w_max\": {}}},\n",
                   json_string(m.title), o.units ? "IP" : "SI", num(o.pressure.pa), o.width,
                   o.height, num(m.frame.left), num(m.frame.top), num(m.frame.width),
                   num(m.frame.height), num(o.t_min), num(o.t_max), num(o.w_max));
    j += "  \"curves\": [";
    for (std::size_t i = 0; i < m.curves.size(); ++i) {
        const auto& c = m.curves[i];
        fmt::format_to(out, "{}\n    {{\"family\": {}, \"value\": {}, \"label\": {}, \"pieces\": [",
                       i ? "," : "", json_string(c.family), num(c.value), json_string(c.label));
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            j += k ? ", [" : "[";
            for (std::size_t n = 0; n < c.pieces[k].size(); ++n)
                j += (n ? ", " : "") + pt(c.pieces[k][n]);
            j += "]";
        }
        j += "]}";
    }
    j += "\n  ],\n  \"states\": [";
    for (std::size_t i = 0; i < m.states.size(); ++i) {
        const auto& s = m.states[i];
        fmt::format_to(out, "{}\n    {{\"label\": {}, \"at\": {}, \"inside\": {}}}", i ? "," : "",
                       json_string(s.label), pt(s.at), s.inside ? "true" : "false");
    }
    j += "\n  ],\n  \"processes\": [";
    for (std::size_t i = 0; i < m.processes.size(); ++i) {
        const auto& p = m.processes[i];
        fmt::format_to(out, "{}\n    {{\"from\": {}, \"to\": {}, \"dh\": {}, \"dw\": {}, \"shr\": {}}}",
                       i ? "," : "", p.from, p.to, num(p.dh), num(p.dw), num(p.shr));
    }
    j += "\n  ],\n  \"labels\": [";
    for (std::size_t i = 0; i < m.labels.size(); ++i) {
        const auto& l = m.labels[i];
        std::string lines;
        for (const auto& s : l.lines) lines += (lines.empty() ? "" : ", ") + json_string(s);
        fmt::format_to(out,
                       "{}\n    {{\"role\": {}, \"lines\": [{}], \"x\": {}, \"y\": {}, \"angle\": "
                       "{}, \"size\": {}, \"anchor\": {}, \"colour\": {}, \"box\": {}}}",
                       i ? "," : "", json_string(l.role), lines, num(l.x), num(l.y),
                       num(l.angle), num(l.size), json_string(l.anchor), json_string(l.colour),
                       box(l.box));
    }
    j += "\n  ],\n  \"density\": [";
    for (std::size_t i = 0; i < m.density.size(); ++i) {
        const auto& c = m.density[i];
        fmt::format_to(out, "{}[{}, {}, {}, {}, {}]", i ? ", " : "", num(c.t0), num(c.t1),
                       num(c.w0), num(c.w1), c.count);
    }
    j += "],\n  \"regions\": [";
    for (std::size_t i = 0; i < m.regions.size(); ++i) {
        std::string corners;
        for (const auto& c : m.regions[i].corners) corners += (corners.empty() ? "" : ", ") + pt(c);
        fmt::format_to(out, "{}{{\"name\": {}, \"corners\": [{}]}}", i ? ", " : "",
                       json_string(m.regions[i].name), corners);
    }
    const auto& pr = m.protractor;
    fmt::format_to(out, "],\n  \"protractor\": {{\"shown\": {}, \"centre\": [{}, {}], \"r\": {}, \"rays\": [",
                   pr.shown ? "true" : "false", num(pr.cx), num(pr.cy), num(pr.r));
    for (std::size_t i = 0; i < pr.rays.size(); ++i)
        fmt::format_to(out, "{}{{\"shr\": {}, \"direction\": [{}, {}]}}", i ? ", " : "",
                       num(pr.rays[i].shr), num(pr.rays[i].dx), num(pr.rays[i].dy));
    j += "]}\n}\n";
    return j;
}

}  // namespace wgcli
