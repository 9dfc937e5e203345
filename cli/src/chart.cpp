#include "chart.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "interface/catalog.hpp"
#include "process_cmd.hpp"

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

// The parts of a polyline inside [t0, t1] x [0, w1] (Liang and Barsky's
// clipping of each segment).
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
        bool visible = true;
        const double p[4] = {-dt, dt, -dw, dw};
        const double q[4] = {a.t - t0, t1 - a.t, a.w - 0.0, w1 - a.w};
        for (int k = 0; k < 4 && visible; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) visible = false;
            } else {
                const double u = q[k] / p[k];
                if (p[k] < 0)
                    u0 = std::max(u0, u);
                else
                    u1 = std::min(u1, u);
                if (u0 > u1) visible = false;
            }
        }
        if (!visible) {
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

chart_state parse_state(const std::string& written, std::size_t index, const chart_options& o) {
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
    const request r = state_spec_request(body, label, o.pressure, o.units);
    const std::string note = rh_above_one_note(r);
    const fixed_state f = fix(r);
    if (!f.ok()) throw std::invalid_argument(fmt::format("state {}: {}", label, f.error));
    chart_state s;
    s.label = label;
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

}  // namespace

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

chart_model build_chart(const chart_options& o) {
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

    chart_model m;
    m.options = o;
    m.frame = {70, 60, o.width - 70.0 - 90.0, o.height - 60.0 - 60.0};
    const double p_caller = hyx::to_caller(hyx::quantity::pressure, o.pressure.pa, units);
    m.title = fmt::format("Psychrometric chart at {} {}", fmt::format("{:.6g}", p_caller),
                          unit_of(property_code("P"), units));
    if (o.pressure.altitude)
        m.title += fmt::format(" (altitude {} {})", *o.pressure.altitude, units ? "ft" : "m");

    const sampler s{units, o.pressure.pa};
    const int tdb_rh = pair_code("TDB", "RH");
    const int tdb_w = pair_code("TDB", "W");
    const int w_twb = pair_code("W", "TWB");
    const int w_rh = pair_code("W", "RH");
    const int tdb_h = pair_code("TDB", "HM");
    const int rh_h = pair_code("RH", "HM");
    const int tdb_v = pair_code("TDB", "VM");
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
        add("humidity-ratio", w, number_label(w), {{left, w}, {o.t_max, w}});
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

    // Enthalpy and specific-volume lines: from saturation to dry air.
    struct family {
        const char* name;
        int prop;
        int at_rh;   // pair: relative humidity with the quantity
        int at_tdb;  // pair: dry bulb with the quantity
        int intervals;
    };
    const int hm = property_code("HM"), vm = property_code("VM");
    for (const family f :
         {family{"enthalpy", hm, rh_h, tdb_h, 14}, family{"volume", vm, rh_v, tdb_v, 25}}) {
        const auto lo = s.property(tdb_w, o.t_min, 0.0, f.prop);
        const auto hi = s.property(tdb_w, o.t_max, o.w_max, f.prop);
        if (!lo || !hi) continue;
        const double step = nice_step(*hi - *lo, f.intervals);
        for (double v : steps(*lo - (*hi - *lo), *hi, step)) {
            const auto wet = s.point(f.at_rh, 1.0, v);
            const auto dry = s.point(f.at_rh, 0.0, v);
            if (!wet || !dry) continue;
            std::vector<chart_point> line{*wet};
            for (int i = 1; i < 8; ++i)
                if (auto p = s.point(f.at_tdb, wet->t + (dry->t - wet->t) * i / 8, v))
                    line.push_back(*p);
            line.push_back(*dry);
            add(f.name, v, number_label(v), line);
        }
    }

    // The person's states and processes.
    for (std::size_t i = 0; i < o.states.size(); ++i) {
        chart_state st = parse_state(o.states[i], i, o);
        for (const auto& other : m.states)
            if (other.label == st.label)
                throw std::invalid_argument(fmt::format("two states are labelled {}", st.label));
        if (!st.note.empty()) m.warnings.push_back(st.note);
        if (!st.inside)
            m.warnings.push_back(
                fmt::format("state {} ({}) lies outside the chart", st.label, st.description));
        m.states.push_back(std::move(st));
    }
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
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            m.processes.push_back({chain[i], chain[i + 1]});
    }
    return m;
}

namespace {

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

// Angle in degrees of the segment a->b in picture coordinates, kept upright.
double angle(const chart_model& m, chart_point a, chart_point b) {
    const double dx = chart_x(m, b.t) - chart_x(m, a.t);
    const double dy = chart_y(m, b.w) - chart_y(m, a.w);
    double deg = std::atan2(dy, dx) * 180 / pi;
    if (deg > 90) deg -= 180;
    if (deg < -90) deg += 180;
    return deg;
}

std::string text(double x, double y, const std::string& s, const char* colour, double size,
                 const char* anchor = "middle", double rotate = 0) {
    std::string t = fmt::format(
        "<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"{}\" font-size=\"{}\" text-anchor=\"{}\"", x, y,
        colour, size, anchor);
    if (rotate != 0) t += fmt::format(" transform=\"rotate({:.1f} {:.1f} {:.1f})\"", rotate, x, y);
    return t + ">" + escape(s) + "</text>\n";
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
    svg += text(wx, wy, fmt::format("{}, {} dry air", quantity_words(w), unit_of(w, units)),
                "#222222", 14, "middle", -90);
    svg += text(f.left, 30, m.title, "#111111", 18, "start");

    // Labels along the curves, inside the plot.
    auto inside = [&](double x, double y) {
        return x >= f.left + 2 && x <= f.left + f.width - 2 && y >= f.top + 2 &&
               y <= f.top + f.height - 2;
    };
    svg += "<g paint-order=\"stroke\" stroke=\"#ffffff\" stroke-width=\"3\">\n";
    for (const auto& c : m.curves) {
        const auto& piece = c.pieces.front();
        const style& st = style_of(c.family);
        if (c.family == "rh" || c.family == "saturation") {
            // Where the curve crosses 85 % of the width, or its upper end.
            // Where the curve crosses 85 % of the width, or, for one that
            // leaves through the top first, a little below the top.
            const double t_at = o.t_min + 0.85 * (o.t_max - o.t_min);
            const double w_at = 0.92 * o.w_max;
            std::size_t i = 1;
            while (i + 1 < piece.size() && piece[i].t < t_at && piece[i].w < w_at) ++i;
            if (c.family == "saturation") {
                i = std::max<std::size_t>(1, i * 3 / 4);
            }
            const chart_point a = piece[i - 1], b = piece[i];
            const double x = chart_x(m, (a.t + b.t) / 2), y = chart_y(m, (a.w + b.w) / 2) - 4;
            if (inside(x, y)) svg += text(x, y, c.label, st.colour, 11, "middle", angle(m, a, b));
        } else if (c.family == "wet-bulb" || c.family == "enthalpy") {
            // At the upper (saturated) end: wet bulb below the line, enthalpy above.
            const chart_point a = piece.front(), b = piece[1];
            const double x = chart_x(m, a.t), y = chart_y(m, a.w);
            if (c.family == "enthalpy") {
                if (inside(x - 6, y - 6)) svg += text(x - 4, y - 5, c.label, st.colour, 10, "end");
            } else {
                const double r = angle(m, a, b);
                const double ux = std::cos(r * pi / 180), uy = std::sin(r * pi / 180);
                const double lx = x + ux * 10 - uy * 9, ly = y + uy * 10 + ux * 9;
                if (inside(lx, ly)) svg += text(lx, ly, c.label, st.colour, 10, "start", r);
            }
        } else if (c.family == "volume") {
            // Near the lower end, beside the line.
            // A little above the axis, clear of the dry-bulb scale: on the
            // segment that spans that height, walking up from the dry end.
            const double w_at = 0.06 * o.w_max;
            std::size_t j = piece.size() - 1;
            while (j > 1 && piece[j - 1].w < w_at) --j;
            const chart_point a = piece[j - 1], b = piece[j];
            const double k =
                a.w > b.w && w_at > b.w && w_at < a.w ? (w_at - b.w) / (a.w - b.w) : 0;
            const double x = chart_x(m, b.t + k * (a.t - b.t)) + 4,
                         y = chart_y(m, b.w + k * (a.w - b.w));
            if (inside(x, y)) svg += text(x, y, c.label, st.colour, 10, "start", angle(m, a, b));
        }
    }
    svg += "</g>\n";

    // Legend in the dry, cold corner above the saturation curve.
    struct entry {
        const char* family;
        std::string words;
    };
    const int rh = property_code("RH"), twb = property_code("TWB"), hm = property_code("HM"),
              vm = property_code("VM");
    const std::vector<entry> legend = {
        {"saturation", "saturation"},
        {"rh", fmt::format("{}, every 10%", quantity_words(rh))},
        {"wet-bulb", fmt::format("{}, {}", quantity_words(twb), unit_of(twb, units))},
        {"enthalpy", fmt::format("{}, {}", quantity_words(hm), unit_of(hm, units))},
        {"volume", fmt::format("{}, {}", quantity_words(vm), unit_of(vm, units))},
    };
    double ly = f.top + 20;
    const double lx = f.left + 14;
    svg += "<g>\n";
    for (const auto& e : legend) {
        const style& st = style_of(e.family);
        fmt::format_to(
            out,
            "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" "
            "stroke-width=\"{}\"{}/>\n",
            lx, ly - 4, lx + 28, ly - 4, st.colour, st.width,
            *st.dash ? fmt::format(" stroke-dasharray=\"{}\"", st.dash) : "");
        svg += text(lx + 36, ly, e.words, "#222222", 12, "start");
        ly += 18;
    }
    for (const auto& st : m.states) {
        svg +=
            text(lx, ly, fmt::format("{}: {}", st.label, st.description), "#111111", 12, "start");
        ly += 18;
    }
    svg += "</g>\n";

    // Processes as arrows, then the states as labelled points.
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
        const double x = chart_x(m, st.at.t), y = chart_y(m, st.at.w);
        fmt::format_to(
            out,
            "<circle class=\"state\" data-label=\"{}\" cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"4.5\" "
            "fill=\"#111111\"/>\n",
            escape(st.label), x, y);
        svg += "<g paint-order=\"stroke\" stroke=\"#ffffff\" stroke-width=\"3\">" +
               text(x + 7, y - 7, st.label, "#111111", 14, "start") + "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace wgcli
