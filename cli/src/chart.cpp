#include "chart.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <cmath>
#include <stdexcept>

#include "batch.hpp"
#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "datum.hpp"
#include "output.hpp"
#include "process_cmd.hpp"

namespace wgcli {

namespace {

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string number_label(double v) { return fmt::format("{:g}", std::abs(v) < 1e-12 ? 0.0 : v); }

// A marked state from "tdb=30,rh=40%" or "B:tdb=30,rh=40%"; note is set
// when the way it was given deserves a remark.
hyx::chart_mark parse_state(const std::string& written, std::size_t index, const chart_options& o,
                            std::string& note) {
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
    const std::string remark = rh_above_one_note(r);
    const fixed_state f = fix(r);
    if (!f.ok()) throw input_error(fmt::format("state {}: {}", label, f.error));
    hyx::chart_mark s{label, f.state, {}};
    const double t = hyx::temperature_out(f.state.tdb(), o.units);
    s.description = fmt::format("{} {}, W {:.4g} {}", number_label(t),
                                unit_of(property_code("TDB"), o.units), f.state.w(),
                                unit_of(property_code("W"), o.units));
    try {
        s.description += fmt::format(", RH {:.0f}%", f.state.rh() * 100);
    } catch (const std::exception&) {
    }
    note = remark.empty() ? "" : fmt::format("state {}: {}", label, remark);
    return s;
}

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
        if (!f.ok()) throw input_error(fmt::format("{}: {}", name, f.error));
        r.corners.push_back({hyx::temperature_out(f.state.tdb(), o.units), f.state.w()});
    }
    if (r.corners.size() < 3)
        throw input_error(fmt::format(
            "the region '{}' has {} corners; a region takes three or more states separated by "
            "semicolons, or a preset (summer, winter)",
            written, r.corners.size()));
    return r;
}

// Points of a CSV file: a header naming two input quantities (other
// columns are left alone), then a state per line, read as a batch reads
// its input (quotes, delimiters, line ends, the longest line).
std::vector<chart_point> parse_points(const chart_options& o, std::size_t& failed) {
    std::vector<chart_point> out;
    failed = 0;
    std::FILE* file = std::fopen(o.points_path.c_str(), "rb");
    if (!file)
        throw io_error(fmt::format("cannot open {}: {}", o.points_path, std::strerror(errno)));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> close(file, &std::fclose);
    csv_reader input(file, default_max_line);
    std::string header;
    try {
        header = input.header();
        std::string_view record;
        // Blank lines before the header are skipped.
        while (header.find_first_not_of(" \t") == std::string::npos && input.next(record)) {
            header = std::string(record);
            input.pop();
            if (!header.empty() && header.back() == '\r') header.pop_back();
        }
        std::vector<std::string> fields;
        split_csv(header, fields, input.delimiter());
        std::vector<std::pair<std::size_t, std::size_t>> columns;  // (column, input quantity)
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (const auto q = find_input(trim(fields[i]))) columns.push_back({i, *q});
        if (columns.size() != 2)
            throw input_error(fmt::format(
                "the header '{}' names {} input quantities; the points take two columns of tdb, "
                "twb, tdew, rh, w, h, s, v",
                shown_text(header), columns.size()));
        const std::size_t needed = std::max(columns[0].first, columns[1].first);
        while (input.next(record)) {
            std::string_view line = record;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
            if (!blank && split_csv(line, fields, input.delimiter()) == record_shape::whole &&
                fields.size() > needed) {
                try {
                    const request r =
                        make_request(parse_given(columns[0].second, fields[columns[0].first]),
                                     parse_given(columns[1].second, fields[columns[1].first]),
                                     o.pressure, o.units);
                    const fixed_state s = fix(r);
                    if (s.ok())
                        out.push_back(
                            {hyx::temperature_out(s.state.tdb(), o.units), s.state.w()});
                    else
                        ++failed;
                } catch (const input_error&) {
                    ++failed;
                }
            } else if (!blank) {
                ++failed;
            }
            input.pop();
        }
    } catch (const input_error& e) {
        throw input_error(fmt::format("{}: {}", o.points_path, e.text()));
    }
    return out;
}

// A line of constant enthalpy or volume (property prop with pairs W with it
// and RH with it), from dry air up to saturation or the top of the chart:
// each point the state of that value at a humidity ratio.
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

chart_model build_chart(const chart_options& o) {
    const int units = o.units;
    const double t_lo = hyx::temperature_out(hyx::state_t_min, units);
    const double t_hi = hyx::temperature_out(hyx::state_t_max, units);
    const std::string t_unit = unit_of(property_code("TDB"), units);
    if (!(o.t_min < o.t_max))
        throw input_error(fmt::format(
            "the dry-bulb range {} to {} {} is empty; the lowest must be below the highest",
            o.t_min, o.t_max, t_unit));
    if (o.t_min < t_lo - 1e-9 || o.t_max > t_hi)
        throw input_error(
            fmt::format("the dry-bulb range {} to {} {} is outside {:g} to {:g} {}", o.t_min,
                        o.t_max, t_unit, t_lo, t_hi, t_unit));
    if (!(o.w_max > 0) || !(o.w_max <= 1))
        throw input_error(fmt::format(
            "the top of the humidity-ratio axis, {}, must lie above 0 and at most 1", o.w_max));
    if (o.width < 300 || o.height < 200 || o.width > 10000 || o.height > 10000)
        throw input_error(
            fmt::format("a chart of {} x {} px cannot be drawn; give 300 to 10000 by 200 to 10000",
                        o.width, o.height));

    std::vector<std::string> warnings;
    std::vector<hyx::chart_mark> marks;
    for (std::size_t i = 0; i < o.states.size(); ++i) {
        std::string note;
        hyx::chart_mark mark = parse_state(o.states[i], i, o, note);
        for (const auto& other : marks)
            if (other.label == mark.label)
                throw input_error(fmt::format("two states are labelled {}", mark.label));
        if (!note.empty()) warnings.push_back(note);
        marks.push_back(std::move(mark));
    }
    std::vector<std::pair<std::size_t, std::size_t>> arrows;
    for (const std::string& written : o.processes) {
        std::vector<std::size_t> chain;
        std::size_t start = 0;
        while (true) {
            const std::size_t arrow = written.find("->", start);
            const std::string name = trim(written.substr(
                start, arrow == std::string::npos ? std::string::npos : arrow - start));
            auto found = std::find_if(marks.begin(), marks.end(),
                                      [&](const hyx::chart_mark& st) { return st.label == name; });
            if (found == marks.end()) {
                std::string labels;
                for (const auto& st : marks) labels += (labels.empty() ? "" : ", ") + st.label;
                throw input_error(
                    fmt::format("process '{}': there is no state {}{}", written, name,
                                labels.empty() ? std::string(" (give states with --state)")
                                               : fmt::format(" (the states are {})", labels)));
            }
            chain.push_back(static_cast<std::size_t>(found - marks.begin()));
            if (arrow == std::string::npos) break;
            start = arrow + 2;
        }
        if (chain.size() < 2)
            throw input_error(
                fmt::format("process '{}' needs two states, as in A->B", written));
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) arrows.push_back({chain[i], chain[i + 1]});
    }
    std::vector<hyx::chart_region> regions;
    for (const auto& c : o.comfort) regions.push_back(parse_region(c, o));
    std::size_t failed = 0;
    std::vector<chart_point> points;
    if (!o.points_path.empty()) points = parse_points(o, failed);

    hyx::chart_setup setup;
    setup.units = units;
    setup.pressure_pa = o.pressure.pa;
    setup.t_min = o.t_min;
    setup.t_max = o.t_max;
    setup.w_max = o.w_max;
    setup.t_min_given = o.t_min_given;
    setup.t_max_given = o.t_max_given;
    setup.w_max_given = o.w_max_given;
    setup.width = o.width;
    setup.height = o.height;
    setup.grams = o.grams;
    setup.protractor = o.protractor;
    const datum_shift shift = shift_of(o.datum, units);
    setup.h_air = shift.h_air;
    setup.h_water = shift.h_water;
    setup.enthalpy_datum = o.datum == datum::ashrae
                               ? "ASHRAE datum: dry air 0 at 0 °F, water 0 at 32 °F"
                               : "dry air 0 at 0 °C, water 0 at 0.01 °C";
    chart_model m;
    const double p_caller = hyx::to_caller(hyx::quantity::pressure, o.pressure.pa, units);
    try {
        static_cast<hyx::chart_model&>(m) =
            hyx::build_chart_model(setup, marks, arrows, regions, points);
    } catch (const hyx::no_chart&) {
        // Saturated air holds more water the warmer it is: the coldest
        // saturated state of the range says whether there is saturated air
        // at all, or only above the top of the axis; the coldest state the
        // library takes, whether a lower --tmin would bring it in.
        const auto saturated_w = [&](double t) -> std::optional<double> {
            hyx::wet_gas s;
            if (hyx::fix(hyx::request_key(WETGAS_PAIR_TDB_RH, t, 1.0, o.pressure.pa, units), s) !=
                hyx::reason::none)
                return std::nullopt;
            return s.w();
        };
        const auto coldest = saturated_w(o.t_min);
        const auto coldest_possible = saturated_w(t_lo);
        const std::string p_words =
            fmt::format("{:.6g} {}", p_caller, unit_of(property_code("P"), units));
        const std::string w_unit = unit_of(property_code("W"), units);
        if (!coldest)
            throw input_error(fmt::format(
                "no chart exists at {}: no saturated air lies between {:g} and {:g} {} at that "
                "pressure{}",
                p_words, o.t_min, o.t_max, t_unit,
                coldest_possible && *coldest_possible <= 1 ? "; a lower --tmin brings it in"
                                                           : ""));
        throw input_error(fmt::format(
            "no chart exists at {} in this range: saturated air holds {:.4g} {} or more between "
            "{:g} and {:g} {}, above the top of the humidity-ratio axis ({:g} {}){}",
            p_words, *coldest, w_unit, o.t_min, o.t_max, t_unit, o.w_max, w_unit,
            *coldest <= 1 ? "; a higher --wmax (up to 1) shows it"
            : coldest_possible && *coldest_possible <= 1 ? "; a lower --tmin brings it in"
                                                         : ""));
    }
    m.pressure = o.pressure;
    m.title = fmt::format("Psychrometric chart at {} {}", fmt::format("{:.6g}", p_caller),
                          unit_of(property_code("P"), units));
    if (o.pressure.altitude)
        m.title += fmt::format(" (altitude {} {})", *o.pressure.altitude, units ? "ft" : "m");
    m.warnings = std::move(warnings);
    for (const auto& st : m.states)
        if (!st.inside)
            m.warnings.push_back(
                fmt::format("state {} ({}) lies outside the chart", st.label, st.description));
    for (std::size_t i : m.unlabelled)
        m.warnings.push_back(fmt::format(
            "the label of state {} could not be placed clear of the others", m.states[i].label));
    if (failed)
        m.warnings.push_back(fmt::format("{}: {} line{} could not be fixed and {} left out",
                                         o.points_path, failed, failed == 1 ? "" : "s",
                                         failed == 1 ? "is" : "are"));
    if (m.points_outside)
        m.warnings.push_back(fmt::format("{}: {} point{} outside the chart", o.points_path,
                                         m.points_outside,
                                         m.points_outside == 1 ? " lies" : "s lie"));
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
    for (const auto& st : hyx::chart_styles) {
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
            const hyx::chart_style& st = hyx::chart_style_of(legend_families[i]);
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
                   json_string(m.title), o.units ? "IP" : "SI", num(o.pressure_pa), o.width,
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
