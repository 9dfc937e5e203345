#include "chart.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "batch.hpp"
#include "output.hpp"
#include "process_cmd.hpp"

namespace wgcli {

namespace {

using json = nlohmann::json;

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A state of the request: its pair by code, its inputs in the request's
// units, as wetgas_eval takes them.
json state_json(const request& r) { return {{"pair", r.pair}, {"a", r.a.value}, {"b", r.b.value}}; }

// A marked state from "tdb=30,rh=40%" or "B:tdb=30,rh=40%", fixed here so
// that one that cannot be fixed is explained in the person's words; note is
// set when the way it was given deserves a remark.
json parse_state(const std::string& written, std::size_t index, const chart_options& o,
                 std::string& label, std::string& note) {
    std::string body = written;
    label.clear();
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
    note = remark.empty() ? "" : fmt::format("state {}: {}", label, remark);
    json s = state_json(r);
    s["label"] = label;
    return s;
}

json parse_region(const std::string& written, const chart_options& o) {
    std::string body = comfort_preset(written, o.units);
    std::string name;
    if (!body.empty()) {
        name = written + " comfort";
    } else {
        body = written;
        const auto colon = written.find(':');
        if (colon != std::string::npos) {
            name = trim(written.substr(0, colon));
            body = written.substr(colon + 1);
        }
        if (name.empty()) name = "comfort";
    }
    json corners = json::array();
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t semi = body.find(';', start);
        if (semi == std::string::npos) semi = body.size();
        const std::string item = trim(body.substr(start, semi - start));
        start = semi + 1;
        if (item.empty()) continue;
        const std::string corner = fmt::format("{} corner {}", name, corners.size() + 1);
        request q = state_spec_request(item, corner, o.pressure, o.units);
        q.datum = o.datum;
        const fixed_state f = fix(q);
        if (!f.ok()) throw input_error(fmt::format("{}: {}", corner, f.error));
        corners.push_back(state_json(q));
    }
    if (corners.size() < 3)
        throw input_error(fmt::format(
            "the region '{}' has {} corners; a region takes three or more states separated by "
            "semicolons, or a preset (summer, winter)",
            shown_text(written), corners.size()));
    return {{"name", name}, {"corners", corners}};
}

// Points of a CSV file, read as a batch reads its input (the batch's header
// rules, units, --map, delimiters, quotes, line ends, the longest line),
// each given to the library by its dry bulb and humidity ratio; what the
// reading has to say (lines without a state, with the first one's reason,
// supersaturated lines, rh over ice) goes to `notes`. A file that gives no
// state at all is refused.
json parse_points(const chart_options& o, std::vector<std::string>& notes) {
    std::FILE* file = std::fopen(o.points_path.c_str(), "rb");
    if (!file)
        throw io_error(fmt::format("cannot open {}: {}", o.points_path, std::strerror(errno)));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> close(file, &std::fclose);
    batch_options reading;
    reading.units = o.units;
    reading.pressure = o.pressure;
    reading.datum = o.datum;
    reading.map = o.points_map;
    reading.delimiter = o.points_delimiter;
    state_points read;
    try {
        read = read_points(file, reading);
    } catch (const input_error& e) {
        throw input_error(fmt::format("{}: {}", o.points_path, e.text()));
    }
    json out = json::array();
    for (std::size_t i = 0; i < read.tdb.size(); ++i)
        out.push_back({{"pair", WETGAS_PAIR_TDB_W}, {"a", read.tdb[i]}, {"b", read.w[i]}});
    if (read.failed) {
        const std::string sentence = fmt::format(
            "{}: {} line{} of {} gave no state{} (the first, {})", o.points_path, read.failed,
            read.failed == 1 ? "" : "s", read.summary.rows,
            out.empty() ? ", so there is no point to draw"
                        : read.failed == 1 ? " and is left out" : " and are left out",
            read.first_failure);
        if (out.empty()) throw no_data_error(sentence);
        notes.push_back(sentence);
    }
    if (out.empty())
        throw no_data_error(fmt::format("{}: the file holds no state to draw", o.points_path));
    for (const auto& w : batch_warnings(read.summary, reading))
        notes.push_back(fmt::format("{}: {}", o.points_path, w));
    return out;
}

// Why no chart exists, from saturated air at the coldest dry bulb of the
// range (it holds more water the warmer it is) and at the coldest state
// the library takes.
std::string no_chart_sentence(const chart_options& o, double t_min) {
    const auto saturated_w = [&](double t) -> std::optional<double> {
        double w = 0;
        if (wetgas_eval(WETGAS_PAIR_TDB_RH, t, 1.0, o.pressure.value, WETGAS_PROP_W, o.units,
                        &w) != WETGAS_OK)
            return std::nullopt;
        return w;
    };
    const double t_lowest =
        wetgas::input_range(wetgas::property::tdb, o.units ? wetgas::units::ip : wetgas::units::si)
            .lower;
    const auto coldest = saturated_w(t_min);
    const auto coldest_possible = saturated_w(t_lowest);
    const std::string p_words = fmt::format("{:.6g} {}", o.pressure.value, unit_of(WETGAS_PROP_P, o.units));
    const std::string& t_unit = unit_of(WETGAS_PROP_TDB, o.units);
    const std::string& w_unit = unit_of(WETGAS_PROP_W, o.units);
    const bool lower_tmin = coldest_possible && *coldest_possible <= 1;
    if (!coldest)
        return fmt::format(
            "no chart exists at {}: no saturated air lies between {:g} and {:g} {} at that "
            "pressure{}",
            p_words, t_min, o.t_max, t_unit, lower_tmin ? "; a lower --tmin brings it in" : "");
    return fmt::format(
        "no chart exists at {} in this range: saturated air holds {:.4g} {} or more between {:g} "
        "and {:g} {}, above the top of the humidity-ratio axis ({:g} {}){}",
        p_words, *coldest, w_unit, t_min, o.t_max, t_unit, o.w_max, w_unit,
        *coldest <= 1   ? "; a higher --wmax (up to 1) shows it"
        : lower_tmin ? "; a lower --tmin brings it in"
                     : "");
}

double number_of(const json& v) {
    return v.is_null() ? std::numeric_limits<double>::quiet_NaN() : v.get<double>();
}
chart_point point_of(const json& v) { return {number_of(v.at(0)), number_of(v.at(1))}; }
chart_box box_of(const json& v) {
    return {number_of(v.at(0)), number_of(v.at(1)), number_of(v.at(2)), number_of(v.at(3))};
}

const chart_style& style_of(const chart_model& m, const std::string& family) {
    for (const auto& s : m.styles)
        if (s.family == family) return s;
    static const chart_style none{"", "#000000", "", 1};
    return none;
}

}  // namespace

chart_options default_chart(int units) {
    chart_options o;
    o.units = units;
    wetgas_pz(0, units, &o.pressure.value);  // the standard atmosphere at sea level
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
    return m.left + (t - m.t_min) / (m.t_max - m.t_min) * m.frame_width;
}
double chart_y(const chart_model& m, double w) {
    return m.top + m.frame_height * (1 - w / m.w_max);
}
double chart_t(const chart_model& m, double x) {
    return m.t_min + (x - m.left) / m.frame_width * (m.t_max - m.t_min);
}
double chart_w(const chart_model& m, double y) {
    return (1 - (y - m.top) / m.frame_height) * m.w_max;
}

chart_model read_chart_model(const std::string& text) {
    const json j = json::parse(text);
    if (j.value("schema", std::string()) != "wetgas-chart-1")
        throw std::logic_error("chart model of another schema");  // a fault: no sentence
    chart_model m;
    m.text = text;
    m.units = j.at("units").get<std::string>() == "IP" ? 1 : 0;
    m.pressure = number_of(j.at("pressure"));
    m.grams = j.at("grams").get<bool>();
    m.width = j.at("size").at("width").get<int>();
    m.height = j.at("size").at("height").get<int>();
    const json& range = j.at("range");
    m.t_min = number_of(range.at("t_min"));
    m.t_max = number_of(range.at("t_max"));
    m.w_max = number_of(range.at("w_max"));
    const json& frame = j.at("frame");
    m.left = number_of(frame.at("left"));
    m.top = number_of(frame.at("top"));
    m.frame_width = number_of(frame.at("width"));
    m.frame_height = number_of(frame.at("height"));
    for (const json& s : j.at("styles"))
        m.styles.push_back({s.at("family"), s.at("colour"), s.at("dash"), number_of(s.at("width"))});
    for (const json& c : j.at("curves")) {
        chart_curve curve{c.at("family"), number_of(c.at("value")), c.at("label"), {}};
        for (const json& piece : c.at("pieces")) {
            std::vector<chart_point> points;
            for (const json& p : piece) points.push_back(point_of(p));
            curve.pieces.push_back(std::move(points));
        }
        m.curves.push_back(std::move(curve));
    }
    for (const json& s : j.at("states"))
        m.states.push_back({s.at("label"), point_of(s.at("at")), s.at("description"),
                            s.at("inside").get<bool>()});
    for (const json& p : j.at("processes"))
        m.processes.push_back({p.at("from").get<std::size_t>(), p.at("to").get<std::size_t>(),
                               number_of(p.at("dh")), number_of(p.at("dw")),
                               number_of(p.at("shr")), p.at("text")});
    for (const json& l : j.at("labels"))
        m.labels.push_back({l.at("role"), l.at("lines"), number_of(l.at("x")), number_of(l.at("y")),
                            number_of(l.at("angle")), number_of(l.at("size")), l.at("anchor"),
                            l.at("colour"), box_of(l.at("box"))});
    for (const json& r : j.at("regions")) {
        chart_region region{r.at("name"), {}};
        for (const json& c : r.at("corners")) region.corners.push_back(point_of(c));
        m.regions.push_back(std::move(region));
    }
    const json& density = j.at("density");
    m.points = density.at("points").get<int>();
    m.points_outside = density.at("outside").get<int>();
    m.points_failed = density.at("failed").get<int>();
    m.density_max = density.at("max").get<int>();
    for (const json& c : density.at("cells"))
        m.density.push_back({number_of(c.at(0)), number_of(c.at(1)), number_of(c.at(2)),
                             number_of(c.at(3)), c.at(4).get<int>()});
    const json& pr = j.at("protractor");
    m.protractor.shown = pr.at("shown").get<bool>();
    m.protractor.cx = number_of(pr.at("centre").at(0));
    m.protractor.cy = number_of(pr.at("centre").at(1));
    m.protractor.r = number_of(pr.at("r"));
    for (const json& ray : pr.at("rays"))
        m.protractor.rays.push_back({number_of(ray.at("shr")), number_of(ray.at("direction").at(0)),
                                     number_of(ray.at("direction").at(1))});
    m.legend = box_of(j.at("legend").at("box"));
    m.legend_lines = j.at("legend").at("lines").get<std::vector<std::string>>();
    m.unlabelled = j.at("unlabelled").get<std::vector<std::size_t>>();
    return m;
}

chart_model build_chart(const chart_options& o) {
    const int units = o.units;
    const wetgas::range t_range =
        wetgas::input_range(wetgas::property::tdb, units ? wetgas::units::ip : wetgas::units::si);
    const std::string& t_unit = unit_of(WETGAS_PROP_TDB, units);
    if (!(o.t_min < o.t_max))
        throw input_error(fmt::format(
            "the dry-bulb range {} to {} {} is empty; the lowest must be below the highest",
            o.t_min, o.t_max, t_unit));
    if (o.t_min < t_range.lower || o.t_max > t_range.upper)
        throw input_error(fmt::format("the dry-bulb range {} to {} {} is outside {:g} to {:g} {}",
                                      o.t_min, o.t_max, t_unit, t_range.lower, t_range.upper,
                                      t_unit));
    if (!(o.w_max > 0) || !(o.w_max <= 1))
        throw input_error(fmt::format(
            "the top of the humidity-ratio axis, {}, must lie above 0 and at most 1", o.w_max));
    if (o.width < 300 || o.height < 200 || o.width > 10000 || o.height > 10000)
        throw input_error(
            fmt::format("a chart of {} x {} px cannot be drawn; give 300 to 10000 by 200 to 10000",
                        o.width, o.height));

    std::vector<std::string> warnings;
    json states = json::array();
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < o.states.size(); ++i) {
        std::string label, note;
        json s = parse_state(o.states[i], i, o, label, note);
        if (std::find(labels.begin(), labels.end(), label) != labels.end())
            throw input_error(fmt::format("two states are labelled {}", label));
        if (!note.empty()) warnings.push_back(note);
        labels.push_back(label);
        states.push_back(std::move(s));
    }
    json processes = json::array();
    for (const std::string& written : o.processes) {
        json chain = json::array();
        std::size_t start = 0;
        while (true) {
            const std::size_t arrow = written.find("->", start);
            const std::string name = trim(written.substr(
                start, arrow == std::string::npos ? std::string::npos : arrow - start));
            if (std::find(labels.begin(), labels.end(), name) == labels.end()) {
                std::string all;
                for (const auto& l : labels) all += (all.empty() ? "" : ", ") + l;
                throw input_error(
                    fmt::format("process '{}': there is no state {}{}", shown_text(written),
                                shown_text(name),
                                all.empty() ? std::string(" (give states with --state)")
                                            : fmt::format(" (the states are {})", all)));
            }
            chain.push_back(name);
            if (arrow == std::string::npos) break;
            start = arrow + 2;
        }
        if (chain.size() < 2)
            throw input_error(fmt::format("process '{}' needs two states, as in A->B",
                                          shown_text(written)));
        processes.push_back(std::move(chain));
    }
    json regions = json::array();
    for (const auto& c : o.comfort) regions.push_back(parse_region(c, o));
    std::vector<std::string> point_notes;
    json points = json::array();
    if (!o.points_path.empty()) points = parse_points(o, point_notes);

    json request = {
        {"units", units ? "IP" : "SI"},
        {"datum", o.datum == datum::ashrae ? "ashrae" : "library"},
        {"pressure", o.pressure.value},
        {"width", o.width},
        {"height", o.height},
        {"grams", o.grams},
        {"protractor", o.protractor},
        {"states", states},
        {"processes", processes},
        {"regions", regions},
        {"points", points},
    };
    if (o.t_min_given) request["t_min"] = o.t_min;
    if (o.t_max_given) request["t_max"] = o.t_max;
    if (o.w_max_given) request["w_max"] = o.w_max;
    std::string text;
    try {
        text = wetgas::chart(request.dump());
    } catch (const wetgas::error& e) {
        if (e.reason() != wetgas::reason::no_chart) throw;  // checked above: a fault
        const double t_min = o.t_min_given ? o.t_min : default_chart(units).t_min;
        chart_options shown = o;
        if (!o.t_max_given) shown.t_max = default_chart(units).t_max;
        if (!o.w_max_given) shown.w_max = default_chart(units).w_max;
        throw input_error(no_chart_sentence(shown, t_min));
    }
    chart_model m = read_chart_model(text);
    const double p = o.pressure.value;
    m.title = fmt::format("Psychrometric chart at {:.6g} {}", p, unit_of(WETGAS_PROP_P, units));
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
    m.warnings.insert(m.warnings.end(), point_notes.begin(), point_notes.end());
    const std::size_t failed = static_cast<std::size_t>(m.points_failed);
    if (failed)
        m.warnings.push_back(fmt::format("{}: {} point{} could not be fixed and {} left out",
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
    const int units = m.units;
    const struct {
        double left, top, width, height;
    } f{m.left, m.top, m.frame_width, m.frame_height};
    std::string svg;
    auto out = std::back_inserter(svg);
    fmt::format_to(
        out,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
        "viewBox=\"0 0 {0} {1}\" font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\">\n",
        m.width, m.height);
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
    for (const auto& st : m.styles) {
        for (const auto& c : m.curves) {
            if (c.family != st.family) continue;
            for (const auto& piece : c.pieces) {
                fmt::format_to(out,
                               "<polyline class=\"{}\" data-value=\"{:.10g}\" stroke=\"{}\" "
                               "stroke-width=\"{}\"{} points=\"{}\"/>\n",
                               c.family, c.value, st.colour, st.width,
                               !st.dash.empty() ? fmt::format(" stroke-dasharray=\"{}\"", st.dash)
                                                : "",
                               points(m, piece));
            }
            // The enthalpy scale: each line carried on past saturation.
            if (c.family == "enthalpy") {
                const auto& piece = c.pieces.front();
                const chart_point wet = piece.back(), before = piece[piece.size() - 2];
                const double x = chart_x(m, wet.t), y = chart_y(m, wet.w);
                const double dx = x - chart_x(m, before.t), dy = y - chart_y(m, before.w);
                const double len = std::hypot(dx, dy);
                if (len > 0 && wet.w < m.w_max * 0.999)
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
    const int tdb = WETGAS_PROP_TDB;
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
    const int w = WETGAS_PROP_W;
    const double wx = f.left + f.width + 72, wy = f.top + f.height / 2;
    svg += text(wx, wy,
                fmt::format("{}, {} dry air", quantity_words(w),
                            m.grams ? (units ? "grains per lb" : "g per kg") : unit_of(w, units)),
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
            const chart_style& st = style_of(m, legend_families[i]);
            fmt::format_to(
                out,
                "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" "
                "stroke-width=\"{}\"{}/>\n",
                lx, ly - 4, lx + 28, ly - 4, st.colour, st.width,
                !st.dash.empty() ? fmt::format(" stroke-dasharray=\"{}\"", st.dash) : "");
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


}  // namespace wgcli
