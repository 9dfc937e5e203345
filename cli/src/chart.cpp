/*
 * Turns chart options written as text into a psychrometric or Mollier chart. build_chart checks
 * them, gathers states, mixings, processes, regions, zones and points into one JSON request,
 * passes its dump to wetgas::chart and has read_chart_model unpack the answer into a chart_model.
 * render_svg and zone_hours_csv work from that model alone. States are parsed first because
 * mixings and processes look up their labels, and a mixing may add a label that an arrow then
 * names. When the library refuses a request by byte offset, item_at maps the offset back to the
 * zone or mixing, so the error can quote what was written.
 */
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

namespace wetgas_command {

namespace {

using json = nlohmann::json;

// Two indexes close in from the ends, so a text of blanks only gives an empty string. The casts
// matter: std::isspace is undefined for a negative char, which bytes of UTF-8 text can be.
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
    // Only the first colon splits label from inputs. A text that starts with a colon yields an
    // empty label and falls through to the automatic one.
    const auto colon = written.find(':');
    if (colon != std::string::npos) {
        label = trim(written.substr(0, colon));
        body = written.substr(colon + 1);
    }
    // The letter follows the state's position among all states, labelled or not: index 0 gives A,
    // 25 gives Z, 26 gives A1 and 52 gives A2. A clash with a label written by hand is caught in
    // build_chart, not here.
    if (label.empty())
        label = std::string(1, static_cast<char>('A' + index % 26)) +
                (index >= 26 ? std::to_string(index / 26) : "");
    request r = state_spec_request(body, label, o.pressure, o.units);
    r.datum = o.datum;
    const std::string remark = rh_above_one_note(r);
    const fixed_state f = fix(r);
    // Throwing before note is assigned means a remark is only handed back for a state that could
    // be fixed.
    if (!f.ok()) throw input_error(fmt::format("state {}: {}", label, f.error));
    note = remark.empty() ? "" : fmt::format("state {}: {}", label, remark);
    // The request carries the pair and its two inputs, not the results of fix, which serves here
    // as a check. The label is added for states only; region corners use state_json without one.
    json s = state_json(r);
    s["label"] = label;
    return s;
}

// Builds a region from a preset name or from "name: state; state; state". Each corner goes through
// the same state_spec_request and fix as a marked state, so corners accept the same ways of
// writing and use the chart's pressure, units and datum.
json parse_region(const std::string& written, const chart_options& o) {
    std::string body = comfort_preset(written, o.units);
    std::string name;
    // comfort_preset returns an empty string for a name it does not know, which is the test for
    // reading the text as corners written out by hand.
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
    // The bound is <= because start is set one past each separator: for "a;b" it runs 0, 2, 4 and
    // stops, 4 being above the size 3. A closing or doubled semicolon leaves an empty item, which
    // is skipped.
    while (start <= body.size()) {
        std::size_t semi = body.find(';', start);
        if (semi == std::string::npos) semi = body.size();
        const std::string item = trim(body.substr(start, semi - start));
        start = semi + 1;
        if (item.empty()) continue;
        // Numbered by the corners kept so far, so empty items between semicolons do not shift the
        // number shown in an error.
        const std::string corner = fmt::format("{} corner {}", name, corners.size() + 1);
        request q = state_spec_request(item, corner, o.pressure, o.units);
        q.datum = o.datum;
        const fixed_state f = fix(q);
        if (!f.ok()) throw input_error(fmt::format("{}: {}", corner, f.error));
        corners.push_back(state_json(q));
    }
    // Checked after the loop, on corners that were really read, so "a;;b" counts as two and is
    // refused.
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
    // Opened in binary mode so that the platform does not translate line ends before read_points
    // sees them.
    std::FILE* file = std::fopen(o.points_path.c_str(), "rb");
    if (!file)
        throw io_error(fmt::format("cannot open {}: {}", o.points_path, std::strerror(errno)));
    // Closes the file on each way out of the function, including the throws below.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> close(file, &std::fclose);
    batch_options reading;
    // The chart's own units, pressure and datum are handed to the reader, so points are worked out
    // under the same conditions as the chart they are drawn on.
    reading.units = o.units;
    reading.pressure = o.pressure;
    reading.datum = o.datum;
    reading.map = o.points_map;
    reading.delimiter = o.points_delimiter;
    state_points read;
    try {
        read = read_points(file, reading);
    } catch (const input_error& e) {
        // Puts the file's path in front of the reader's message. Exceptions of other types pass
        // through unchanged.
        throw input_error(fmt::format("{}: {}", o.points_path, e.text()));
    }
    json out = json::array();
    // tdb and w are parallel arrays: entry i of both makes one point, so they must stay equally
    // long.
    for (std::size_t i = 0; i < read.tdb.size(); ++i)
        out.push_back({{"pair", WETGAS_PAIR_TDB_W}, {"a", read.tdb[i]}, {"b", read.w[i]}});
    if (read.failed) {
        // One sentence serves two outcomes. With points left it becomes a note, such as "3 lines
        // of 100 gave no state and are left out"; with none left the same wording ends in "so
        // there is no point to draw" and is thrown.
        const std::string sentence = fmt::format(
            "{}: {} line{} of {} gave no state{} (the first, {})", o.points_path, read.failed,
            read.failed == 1 ? "" : "s", read.summary.rows,
            out.empty() ? ", so there is no point to draw"
                        : read.failed == 1 ? " and is left out" : " and are left out",
            read.first_failure);
        if (out.empty()) throw no_data_error(sentence);
        notes.push_back(sentence);
    }
    // Reached when no line failed and yet none gave a state, for instance a file without data
    // lines.
    if (out.empty())
        throw no_data_error(fmt::format("{}: the file holds no state to draw", o.points_path));
    for (const auto& w : batch_warnings(read.summary, reading))
        notes.push_back(fmt::format("{}: {}", o.points_path, w));
    return out;
}

// A number written in a zone or a mixing share: the whole text, or
// nothing; a share may end in %.
std::optional<double> number_in(const std::string& text, bool percent_allowed = false) {
    // Reads a number strictly: after trimming, strtod must use up the whole text, so "0.5x" gives
    // nothing. With percent_allowed "30%" becomes 30 * 0.01 = 0.3, while "0.3" stays as it is.
    std::string t = trim(text);
    double scale = 1;
    if (percent_allowed && !t.empty() && t.back() == '%') {
        t.pop_back();
        scale = 0.01;
    }
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would be mistaken for a failure.
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    // The isfinite test is needed because strtod also accepts words such as "inf" and "nan", which
    // JSON cannot carry as numbers.
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v * scale;
}

// The settings a zone is written with and the request's member each sets.
struct zone_setting {
    // The key before the equals sign in the zone's text, compared by parse_zone.
    const char* written;
    // The key in the JSON request. build_chart also compares it with the member that item_at
    // finds, to get from a refused value back to the words and unit below.
    const char* member;
    const char* words;          // for a value outside its range
    // Chosen by the chart's unit system, index 0 or 1. The leading space is part of the text
    // because the unit is appended directly to the number.
    const char* unit[2];        // SI, IP
};
// Used in both directions: parse_zone goes from written key to request member, build_chart from
// refused member to wording. A new setting needs an entry here and its key in the list of each
// kind that takes it in parse_zone; without the entry its value would be stored under an empty
// member name.
const zone_setting zone_settings[] = {
    {"clo", "clo", "the clothing insulation", {" clo", " clo"}},
    {"met", "met", "the metabolic rate", {" met", " met"}},
    {"v", "air_speed", "the air speed", {" m/s", " ft/min"}},
    {"pmv", "pmv_limit", "the PMV limit", {"", ""}},
    {"wmax", "w_limit", "the humidity-ratio limit", {" kg/kg", " lb/lb"}},
    {"tout", "t_outdoor", "the prevailing mean outdoor temperature", {" °C", " °F"}},
    {"accept", "acceptability", "the acceptability", {" %", " %"}},
    {"edition", "edition", "the thermal guidelines' edition", {"", ""}},
    {"name", "name", "the name", {"", ""}},
};

// A zone of the request from "comfort:clo=0.5,met=1.1", "adaptive:tout=20",
// "A1", "recommended:edition=2015".
json parse_zone(const std::string& written) {
    const auto colon = written.find(':');
    // Without a colon, substr receives npos as its length and takes the whole text, so a bare "A1"
    // is a kind with no settings.
    const std::string kind = trim(written.substr(0, colon));
    json z;
    // The settings this kind accepts. The list both checks each key and supplies the choices named
    // in the error.
    std::vector<std::string> keys;
    if (kind == "comfort") {
        z["kind"] = "comfort";
        keys = {"clo", "met", "v", "pmv", "wmax", "name"};
    } else if (kind == "adaptive") {
        z["kind"] = "adaptive";
        keys = {"tout", "accept", "name"};
    } else if (kind == "recommended" || kind == "A1" || kind == "A2" || kind == "A3" ||
               kind == "A4") {
        // The five envelopes share one kind in the request and differ only in the "envelope"
        // member.
        z["kind"] = "envelope";
        z["envelope"] = kind;
        keys = {"edition", "name"};
    } else {
        throw input_error(fmt::format(
            "zone '{}': no zone {}; choose comfort, adaptive, recommended, A1, A2, A3 or A4",
            shown_text(written), shown_text(kind)));
    }
    // No settings are invented here: whatever was not written stays out of the request. An
    // "adaptive" without tout therefore passes this function, and build_chart explains it if the
    // library refuses.
    if (colon == std::string::npos) return z;
    std::size_t start = colon + 1;
    // Walks the items between commas in the way parse_region walks semicolons, skipping empty
    // ones. A comma ends an item, so a zone's name cannot contain one. A setting given twice keeps
    // its last value.
    while (start <= written.size()) {
        std::size_t comma = written.find(',', start);
        if (comma == std::string::npos) comma = written.size();
        const std::string item = trim(written.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) continue;
        const auto eq = item.find('=');
        const std::string key = trim(item.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trim(item.substr(eq + 1));
        // Catches an item without an equals sign as well as a key of another kind, such as met in
        // an adaptive zone. After this test the key is known to be in keys.
        if (eq == std::string::npos || std::find(keys.begin(), keys.end(), key) == keys.end()) {
            std::string known;
            for (const auto& k : keys) known += (known.empty() ? "" : ", ") + k;
            throw input_error(fmt::format("zone '{}': '{}' is not one of its settings ({}=value)",
                                          shown_text(written), shown_text(item), known));
        }
        const char* member = "";
        for (const auto& s : zone_settings)
            if (key == s.written) member = s.member;
        if (key == "name") {
            z[member] = value;
        } else if (key == "wmax" && value == "none") {
            // null is sent on purpose and differs from leaving wmax out: the member is present and
            // says that no limit is wanted.
            z[member] = nullptr;
        } else {
            const auto v = number_in(value, key == "accept");
            if (!v)
                throw input_error(fmt::format("zone '{}': {}={} is not a number",
                                              shown_text(written), key, shown_text(value)));
            const bool whole = key == "accept" || key == "edition";
            // The acceptability is sent in percent however it was written: "80%" is read as 0.8
            // and becomes 80, "0.8" becomes 80 as well, and "80" is above 1 and stays 80.
            const double x = key == "accept" && *v <= 1 ? *v * 100 : *v;
            // The tolerance is for the trip through a share and back, since multiplying by 0.01
            // and then by 100 can leave the last binary digits off a whole number.
            if (whole && std::abs(x - std::round(x)) > 1e-9)
                throw input_error(fmt::format("zone '{}': {}={} is not a whole number",
                                              shown_text(written), key, shown_text(value)));
            // Stored as an integer so that it dumps as 80; a double would dump as 80.0.
            if (whole)
                z[member] = static_cast<long>(std::lround(x));
            else
                z[member] = x;
        }
    }
    return z;
}

// The item of the request's array `key` and its member that the byte
// offset of a refusal falls at: the request is its own dump, each value
// written as it dumps alone.
std::pair<std::size_t, std::string> item_at(const json& request, const char* key,
                                            std::size_t offset) {
    // Finds the item by measuring dumps rather than by parsing. This works only while the request
    // is unchanged since the dump that the library was given, because the offset counts bytes of
    // that text.
    const std::string text = request.dump();
    // Quotes inside a string value are dumped with a backslash, so this pattern cannot match
    // within a name or title that someone typed.
    const std::string head = std::string("\"") + key + "\":[";
    std::size_t at = text.find(head);
    // npos as the index means the offset does not fall in this array; build_chart then tries the
    // next one.
    if (at == std::string::npos) return {std::string::npos, ""};
    // From here on, at is the offset of the first byte of the current item.
    at += head.size();
    const json& items = request.at(key);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string item = items[i].dump();
        if (offset >= at && offset < at + item.size()) {
            if (items[i].is_object()) {
                // Steps over the opening brace, then over each key with its colon and each value
                // with its comma. For {"kind":"comfort","met":9.0} starting at 100, the first
                // value begins at 101 + 6 + 1 = 108 and the second at 108 + 9 + 1 + 5 + 1 = 124,
                // so offset 124 gives "met".
                std::size_t member = at + 1;
                for (const auto& [k, v] : items[i].items()) {
                    member += json(k).dump().size() + 1;
                    if (offset == member) return {i, k};
                    member += v.dump().size() + 1;
                }
            }
            // The offset is inside the item but not at the start of a value, so the item as a
            // whole is meant and the member stays empty.
            return {i, ""};
        }
        // The extra byte is the comma between items in the compact dump.
        at += item.size() + 1;
    }
    return {std::string::npos, ""};
}

// Why no chart exists, from saturated air at the coldest dry bulb of the
// range (it holds more water the warmer it is) and at the coldest state
// the library takes.
std::string no_chart_sentence(const chart_options& o, double t_min) {
    // Humidity ratio at 100 % relative humidity and the chart's pressure, or nothing when the
    // library finds no such state. The missing value is an answer in itself, which the sentences
    // below depend on.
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
    // Because saturated air holds more water the warmer it is, the cold end decides for the whole
    // range: if nothing fits there, nothing warmer fits either.
    const auto coldest = saturated_w(t_min);
    const auto coldest_possible = saturated_w(t_lowest);
    const std::string p_words = fmt::format("{:.6g} {}", o.pressure.value, unit_of(WETGAS_PROP_P, o.units));
    const std::string& t_unit = unit_of(WETGAS_PROP_TDB, o.units);
    const std::string& w_unit = unit_of(WETGAS_PROP_W, o.units);
    // Advice to lower --tmin is given only if it can help, that is if saturated air at the lowest
    // temperature the library takes has a ratio of at most 1, the highest top the axis may have.
    const bool lower_tmin = coldest_possible && *coldest_possible <= 1;
    if (!coldest)
        return fmt::format(
            "no chart exists at {}: no saturated air lies between {:g} and {:g} {} at that "
            "pressure{}",
            p_words, t_min, o.t_max, t_unit, lower_tmin ? "; a lower --tmin brings it in" : "");
    // The advice depends on how far off the axis the air is. With a top of 0.03, a coldest ratio
    // of 0.05 can be shown by raising --wmax. A ratio of 1.4 is beyond any permitted axis, so only
    // a colder range is suggested, and nothing if that would not help.
    return fmt::format(
        "no chart exists at {} in this range: saturated air holds {:.4g} {} or more between {:g} "
        "and {:g} {}, above the top of the humidity-ratio axis ({:g} {}){}",
        p_words, *coldest, w_unit, t_min, o.t_max, t_unit, o.w_max, w_unit,
        *coldest <= 1   ? "; a higher --wmax (up to 1) shows it"
        : lower_tmin ? "; a lower --tmin brings it in"
                     : "");
}

// JSON has no NaN, so a null stands for a missing number and becomes NaN here. Later code tests
// for it with std::isnan.
double number_of(const json& v) {
    return v.is_null() ? std::numeric_limits<double>::quiet_NaN() : v.get<double>();
}
// The array's order must match the order in which chart_point declares its members, because the
// braces fill them by position.
chart_point point_of(const json& v) {
    return {number_of(v.at(0)), number_of(v.at(1)), number_of(v.at(2))};
}
// The four numbers are two corners, not a corner and a size: render_svg takes the width as x1 - x0
// and the height as y1 - y0.
chart_box box_of(const json& v) {
    return {number_of(v.at(0)), number_of(v.at(1)), number_of(v.at(2)), number_of(v.at(3))};
}

// Returns a reference into m.styles, valid only while the model lives and its styles are not
// changed. The first style with the family's name wins.
const chart_style& style_of(const chart_model& m, const std::string& family) {
    for (const auto& s : m.styles)
        if (s.family == family) return s;
    // Static so that a reference to it may be returned: a family without a style is drawn as a
    // solid black line of width 1.
    static const chart_style none{"", "#000000", "", 1};
    return none;
}

}  // namespace

// Starting values for a chart in either unit system. build_chart also calls it to name a range in
// the "no chart" sentence when none was given.
chart_options default_chart(int units) {
    chart_options o;
    o.units = units;
    wetgas_pz(0, units, &o.pressure.value);  // the standard atmosphere at sea level
    if (units) {
        // A round range in °F rather than a conversion of the one below: -10 to 50 °C would be 14
        // to 122 °F.
        o.t_min = 20;
        o.t_max = 120;
    } else {
        o.t_min = -10;
        o.t_max = 50;
    }
    // The same number serves both systems, since kg/kg and lb/lb are the same mass ratio.
    o.w_max = 0.03;
    return o;
}

// Typical zones for people in light clothing at rest or office work: summer
// 23 to 26 °C, winter 20 to 23.5 °C, each between 30 % and 60 % relative
// humidity. They are a starting point, not a standard's zone.
std::string comfort_preset(const std::string& name, int units) {
    // The presets are held in °C and converted only for output: summer's 23 and 26 °C become 73.4
    // and 78.8 °F.
    auto t = [units](double c) { return units ? c * 1.8 + 32 : c; };
    double lo = 0, hi = 0;
    if (name == "summer") {
        lo = 23;
        hi = 26;
    } else if (name == "winter") {
        lo = 20;
        hi = 23.5;
    } else {
        // Means "not a preset" and is not an error; parse_region then reads the text as corners.
        return "";
    }
    // The corners run round the outline: along 30 % from cool to warm, up to 60 %, and back to
    // cool. Another order would make the polygon's sides cross. The text is in the form
    // parse_region splits at semicolons.
    return fmt::format("tdb={0},rh=30%;tdb={1},rh=30%;tdb={1},rh=60%;tdb={0},rh=60%", t(lo),
                       t(hi));
}

// Fixed text, not built from the code, so a change to the kinds or settings in parse_zone or
// zone_settings has to be repeated here.
std::string zone_help() {
    return "comfort[:clo=0.5,met=1.1,v=0.1,pmv=0.5,wmax=0.012|none,name=...] (ASHRAE 55 by "
           "PMV; v in m/s, ft/min with --ip, default 0.1 m/s or 20 ft/min), "
           "adaptive:tout=T[,accept=80|90] (ASHRAE 55 adaptive model, T the prevailing mean "
           "outdoor temperature), recommended, A1, A2, A3, A4[:edition=2021|2015] (the ASHRAE "
           "thermal guidelines' data-centre envelopes)";
}

// Maps a state to pixels as a constant plus one term each for dry bulb, humidity ratio and
// enthalpy, so the same code serves both layouts and only the coefficients differ. Dropping terms
// with a zero coefficient is essential, not a saving: number_of gives NaN for a null enthalpy, and
// 0 times NaN is NaN, which would spoil the whole sum.
std::pair<double, double> chart_pixel(const chart_model& m, const chart_point& p) {
    const auto& j = m.projection;
    // A term whose coefficient is 0 is left out: a point may have no
    // enthalpy where the layout needs none.
    auto term = [](double k, double v) { return k == 0 ? 0.0 : k * v; };
    return {j.x0 + term(j.xt, p.t) + term(j.xw, p.w) + term(j.xh, p.h),
            j.y0 + term(j.yt, p.t) + term(j.yw, p.w) + term(j.yh, p.h)};
}

// Linear across the frame: with a range of -10 to 50, a dry bulb of 20 lies at (20 + 10) / 60,
// half the frame's width. This function and the three after it use the frame and ranges and not
// m.projection, so they describe a layout with dry bulb across and humidity ratio up.
double chart_x(const chart_model& m, double t) {
    return m.left + (t - m.t_min) / (m.t_max - m.t_min) * m.frame_width;
}
// Pixel rows count downward, hence the 1 - w / w_max: a ratio of 0 lies on the bottom edge of the
// frame and w_max on the top edge.
double chart_y(const chart_model& m, double w) {
    return m.top + m.frame_height * (1 - w / m.w_max);
}
// The inverse of chart_x. A pixel left or right of the frame gives a temperature outside the
// range; nothing is clamped.
double chart_t(const chart_model& m, double x) {
    return m.t_min + (x - m.left) / m.frame_width * (m.t_max - m.t_min);
}
// The inverse of chart_y, likewise without clamping: a pixel below the frame gives a negative
// ratio.
double chart_w(const chart_model& m, double y) {
    return (1 - (y - m.top) / m.frame_height) * m.w_max;
}

// Unpacks the library's answer. Members are read with at(), which throws when one is missing, so a
// document of another shape stops here instead of leaving half a model. Many structs are filled by
// position, so the order in the braces must follow their declarations.
chart_model read_chart_model(const std::string& text) {
    const json j = json::parse(text);
    if (j.value("schema", std::string()) != "wetgas-chart-1")
        throw std::logic_error("chart model of another schema");  // a fault: no sentence
    chart_model m;
    // The JSON is kept as received beside the unpacked fields.
    m.text = text;
    m.units = j.at("units").get<std::string>() == "IP" ? 1 : 0;
    m.mollier = j.at("layout").get<std::string>() == "mollier";
    // Without paper the two sizes in mm keep their defaults; render_svg uses them only when the
    // width is above 0 and otherwise sizes the picture in pixels.
    if (!j.at("paper").is_null()) {
        m.paper_width_mm = number_of(j.at("paper").at("width_mm"));
        m.paper_height_mm = number_of(j.at("paper").at("height_mm"));
    }
    const json& pj = j.at("projection");
    m.projection = {number_of(pj.at("x0")), number_of(pj.at("xt")), number_of(pj.at("xw")),
                    number_of(pj.at("xh")), number_of(pj.at("y0")), number_of(pj.at("yt")),
                    number_of(pj.at("yw")), number_of(pj.at("yh"))};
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
        // A curve can consist of several separate pieces; render_svg draws each as its own
        // polyline, so no line joins them across a gap.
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
    // from and to are positions in m.states, which render_svg uses directly as indexes. The order
    // of states must therefore not be changed after reading.
    for (const json& p : j.at("processes"))
        m.processes.push_back({p.at("from").get<std::size_t>(), p.at("to").get<std::size_t>(),
                               number_of(p.at("dh")), number_of(p.at("dw")),
                               number_of(p.at("shr")), p.at("text")});
    // a, b and m are positions in m.states as well; a mixture that the request only labelled is
    // referred to by such an index too.
    for (const json& x : j.at("mixes"))
        m.mixes.push_back({x.at("a").get<std::size_t>(), x.at("b").get<std::size_t>(),
                           x.at("m").get<std::size_t>(), number_of(x.at("fraction_a"))});
    // Both lists have items of one shape and share this reading; the list's name decides at the
    // end of the loop body where the label goes.
    for (const char* list : {"labels", "margin_labels"})
        for (const json& l : j.at(list)) {
            chart_label label{l.at("role"), l.at("lines"), number_of(l.at("x")),
                              number_of(l.at("y")), number_of(l.at("angle")),
                              number_of(l.at("size")), l.at("anchor"), l.at("colour"),
                              box_of(l.at("box"))};
            // The anchor is the point a label refers to, apart from x and y where its text stands.
            // render_svg draws an axis tick only where at_x is not NaN.
            if (!l.at("at").is_null()) {
                label.at_x = number_of(l.at("at").at(0));
                label.at_y = number_of(l.at("at").at(1));
            }
            (std::string(list) == "labels" ? m.labels : m.margin_labels).push_back(std::move(label));
        }
    const json& scale = j.at("enthalpy_scale");
    m.enthalpy_scale.shown = scale.at("shown").get<bool>();
    m.enthalpy_scale.line = box_of(scale.at("line"));
    for (const json& t : scale.at("ticks"))
        m.enthalpy_scale.ticks.push_back({number_of(t.at("from").at(0)), number_of(t.at("from").at(1)),
                                          number_of(t.at("to").at(0)), number_of(t.at("to").at(1)),
                                          t.at("major").get<bool>()});
    for (const json& z : j.at("zones")) {
        chart_zone zone{z.at("name"), z.at("kind"), z.at("inputs"), z.at("source"), z.at("colour"),
                        {}, z.at("hours").at("total").get<std::size_t>(), {}};
        for (const json& c : z.at("corners")) zone.corners.push_back(point_of(c));
        for (const json& side : z.at("hours").at("sides"))
            zone.sides.push_back({side.at("side"), side.at("hours").get<std::size_t>(),
                                  number_of(side.at("fraction"))});
        m.zones.push_back(std::move(zone));
    }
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
    // Only entries 4 to 8 of a cell are used: the count of points, then the pixel corners of its
    // rectangle.
    for (const json& c : density.at("cells"))
        m.density.push_back({c.at(4).get<int>(), {number_of(c.at(5)), number_of(c.at(6)),
                                                  number_of(c.at(7)), number_of(c.at(8))}});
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
    for (const json& e : j.at("legend").at("entries"))
        m.legend_entries.push_back({e.at("swatch"), e.at("family"), e.at("colour"), box_of(e.at("box"))});
    // Positions in m.states, which build_chart turns into warnings by label.
    m.unlabelled = j.at("unlabelled").get<std::vector<std::size_t>>();
    m.layout_faults = j.at("layout_faults").get<std::vector<std::string>>();
    m.missing_labels = j.at("missing_labels").get<std::vector<std::string>>();
    m.title = j.at("title").get<std::string>();
    return m;
}

// Checks run from cheap to costly, the options' ranges first, then the texts, then the library
// call. What the person got wrong is thrown as input_error in their own words; a failure not
// recognised as theirs is passed on unchanged.
chart_model build_chart(const chart_options& o) {
    const int units = o.units;
    const wetgas::range t_range =
        wetgas::input_range(wetgas::property::tdb, units ? wetgas::units::ip : wetgas::units::si);
    const std::string& t_unit = unit_of(WETGAS_PROP_TDB, units);
    // Written as a negation so that NaN is refused too, since a comparison with NaN is false. The
    // limits of the humidity ratio below use the same form.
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
        // Covers labels by hand and automatic ones together: "B:..." followed by a state without a
        // label clashes, because the second state is given B.
        if (std::find(labels.begin(), labels.end(), label) != labels.end())
            throw input_error(fmt::format("two states are labelled {}", label));
        if (!note.empty()) warnings.push_back(note);
        labels.push_back(label);
        states.push_back(std::move(s));
    }
    // Builds the exception and returns it, leaving the throw to the caller. It reads labels by
    // reference, so the list of states shown includes mixtures named so far.
    auto no_state = [&](const std::string& written, const std::string& name) {
        std::string all;
        for (const auto& l : labels) all += (all.empty() ? "" : ", ") + l;
        return input_error(fmt::format("process '{}': there is no state {}{}", shown_text(written),
                                       shown_text(name),
                                       all.empty() ? std::string(" (give states with --state)")
                                                   : fmt::format(" (the states are {})", all)));
    };
    // Looks at labels as they stand at the time of the call, so a mixture becomes known once its
    // mixing has been read.
    auto known = [&](const std::string& name) {
        return std::find(labels.begin(), labels.end(), name) != labels.end();
    };
    // Mixings first, "A+B->M" or "A:30%+B->M": the second makes M, which the
    // arrows may then name.
    json mixes = json::array();
    // Runs parallel to mixes, one text for each item, so an index found by item_at serves both.
    std::vector<std::string> mix_texts;
    // Mixings are read in the order given. One that uses another's mixture as a stream must come
    // after it, or that name is not yet known.
    for (const std::string& written : o.processes) {
        const auto plus = written.find('+'), arrow = written.find("->");
        // A plus sign marks a mixing; the second loop below skips the same texts, so each process
        // is read by exactly one of the two.
        if (plus == std::string::npos) continue;
        const std::string left = arrow == std::string::npos ? "" : written.substr(0, arrow);
        const std::string m_name = arrow == std::string::npos ? "" : trim(written.substr(arrow + 2));
        // Refuses "A+B" (no arrow), "A->B+C" (plus after the arrow), "A+B->" (no mixture),
        // "A+B->M->N" (two arrows) and "A+B+C->M" (three streams).
        if (arrow == std::string::npos || plus > arrow || m_name.empty() ||
            m_name.find("->") != std::string::npos || left.find('+', plus + 1) != std::string::npos)
            throw input_error(fmt::format(
                "process '{}': a mixing takes two streams and their mixture, as in A+B->M or "
                "A:30%+B->M",
                shown_text(written)));
        std::string names[2] = {trim(left.substr(0, plus)), trim(left.substr(plus + 1))};
        std::optional<double> share[2];
        for (int k = 0; k < 2; ++k) {
            // The share follows the stream's name after a colon: "A:30%" leaves the name A and the
            // share 0.3. Shares of 0 and 100 % are refused, as either would leave one stream out.
            const auto c = names[k].find(':');
            if (c == std::string::npos) continue;
            share[k] = number_in(names[k].substr(c + 1), true);
            names[k] = trim(names[k].substr(0, c));
            if (!share[k] || !(*share[k] > 0 && *share[k] < 1))
                throw input_error(fmt::format(
                    "process '{}': the share of {} must lie between 0 and 100% of the dry air",
                    shown_text(written), shown_text(names[k])));
        }
        for (const auto& name : names)
            if (!known(name)) throw no_state(written, name);
        // Only checked when both shares are written. The tolerance is there because two decimal
        // shares that add up to 1 on paper need not do so exactly in binary.
        if (share[0] && share[1] && std::abs(*share[0] + *share[1] - 1) > 1e-9)
            throw input_error(fmt::format("process '{}': the shares of {} and {} add up to {:g}%, "
                                          "not 100%",
                                          shown_text(written), shown_text(names[0]),
                                          shown_text(names[1]), (*share[0] + *share[1]) * 100));
        json item = {{"a", names[0]}, {"b", names[1]}};
        // The request knows only the share of the first stream, so a share given for the second is
        // turned round: B:30% becomes a fraction_a of 0.7. With no share at all the member is left
        // out.
        if (share[0] || share[1]) item["fraction_a"] = share[0] ? *share[0] : 1 - *share[1];
        // Three cases: a mixture that is already a state is referred to by "m", with or without a
        // share; an unknown name with a share is made by the library and receives its label here;
        // an unknown name without a share leaves nothing to work it out from.
        if (known(m_name)) {
            item["m"] = m_name;
        } else if (share[0] || share[1]) {
            item["label"] = m_name;
            // Makes the new mixture available to later mixings and to the arrows read below.
            labels.push_back(m_name);
        } else {
            throw input_error(fmt::format(
                "process '{}': there is no state {}; give it with --state, or give a stream's "
                "share of the dry air (A:30%+B->M) to mix it",
                shown_text(written), shown_text(m_name)));
        }
        mixes.push_back(std::move(item));
        mix_texts.push_back(written);
    }
    json processes = json::array();
    for (const std::string& written : o.processes) {
        if (written.find('+') != std::string::npos) continue;
        json chain = json::array();
        std::size_t start = 0;
        // Splits a chain of any length, so "A->B->C" becomes three names in one process. A missing
        // name, as in "A->", is an empty string, which is not a known state and is refused as
        // such.
        while (true) {
            const std::size_t arrow = written.find("->", start);
            const std::string name = trim(written.substr(
                start, arrow == std::string::npos ? std::string::npos : arrow - start));
            if (!known(name)) throw no_state(written, name);
            chain.push_back(name);
            if (arrow == std::string::npos) break;
            start = arrow + 2;
        }
        // A text without an arrow is a single known state and ends here.
        if (chain.size() < 2)
            throw input_error(fmt::format("process '{}' needs two states, as in A->B",
                                          shown_text(written)));
        processes.push_back(std::move(chain));
    }
    json regions = json::array();
    for (const auto& c : o.comfort) regions.push_back(parse_region(c, o));
    json zones = json::array();
    // One item for each entry of o.zones in the same order; the error handling below uses a single
    // index for both.
    for (const auto& z : o.zones) zones.push_back(parse_zone(z));
    std::vector<std::string> point_notes;
    json points = json::array();
    if (!o.points_path.empty()) points = parse_points(o, point_notes);

    std::string title = fmt::format("{} at {:.6g} {}",
                                    o.mollier ? "Mollier h-x diagram" : "Psychrometric chart",
                                    o.pressure.value, unit_of(WETGAS_PROP_P, units));
    if (o.pressure.altitude)
        title += fmt::format(" (altitude {} {})", *o.pressure.altitude, units ? "ft" : "m");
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
        {"mixes", mixes},
        {"zones", zones},
        {"layout", o.mollier ? "mollier" : "psychrometric"},
        {"title", title},
    };
    // The ranges are sent only when they were given, so that otherwise the choice is left to the
    // library and not pinned to the defaults in o.
    if (o.t_min_given) request["t_min"] = o.t_min;
    if (o.t_max_given) request["t_max"] = o.t_max;
    if (o.w_max_given) request["w_max"] = o.w_max;
    if (!o.range.empty()) {
        if (o.range != "normal" && o.range != "low" && o.range != "high")
            throw input_error(fmt::format("no range '{}': choose normal, low or high",
                                          shown_text(o.range)));
        request["range"] = o.range;
    }
    if (!o.paper.empty()) {
        if (o.paper != "a4" && o.paper != "letter")
            throw input_error(fmt::format("no paper '{}': choose a4 or letter", shown_text(o.paper)));
        request["paper"] = o.paper;
        request["portrait"] = o.portrait;
        // Paper settles the picture's size, so the pixel size is taken out of the request again.
        request.erase("width");
        request.erase("height");
    }
    std::string text;
    try {
        // item_at dumps the request again to interpret the offset in a refusal, so nothing may
        // change the request between this line and the handler.
        text = wetgas::chart(request.dump());
    } catch (const wetgas::error& e) {
        if (e.reason() == wetgas::reason::chart_request) {
            // A zone's value outside its model's scope, or a mixture that is
            // none: said for the zone or process as written.
            const auto& f = e.failure();
            // index is the byte offset of the refused place in the request. Zones are tried first,
            // then mixes; an offset in neither falls through to the reason test below.
            const auto [zone, member] = item_at(request, "zones", f.index);
            if (zone != std::string::npos) {
                const std::string& written = o.zones[zone];
                for (const auto& st : zone_settings) {
                    // Goes back from the request's member to the setting as written, for its words
                    // and unit. An empty member matches nothing, so the loop ends without
                    // throwing.
                    if (member != st.member) continue;
                    const char* unit = st.unit[units ? 1 : 0];
                    std::string range;
                    // The finite limits choose the wording: both give a range, a lower one alone
                    // gives "must lie above", and neither leaves a fixed phrase for settings that
                    // take only certain values.
                    if (std::isfinite(f.lower) && std::isfinite(f.upper))
                        range = fmt::format(" is outside {:g} to {:g}{}", f.lower, f.upper, unit);
                    else if (std::isfinite(f.lower))
                        range = fmt::format(" must lie above {:g}{}", f.lower, unit);
                    else
                        range = member == "acceptability" ? " is neither 80 nor 90 %"
                                : member == "edition"     ? " is neither 2021 (5th) nor 2015 (4th)"
                                                          : " cannot be used";
                    // Read from zones, whose items are those of the request. The value need not be
                    // a number, a limit of null for instance; it is then shown as JSON and without
                    // a unit.
                    const json& v = zones[zone].at(member);
                    throw input_error(fmt::format(
                        "zone '{}': {} {}{}{}{}", shown_text(written), st.words,
                        v.is_number() ? fmt::format("{:g}", v.get<double>()) : v.dump(),
                        v.is_number() ? unit : "", range,
                        member == "air_speed" ? ", the scope of ASHRAE 55's comfort zone" : ""));
                }
                // Reached when the refusal points at the zone as a whole and not at one of its
                // values, so the cause is worked out from what the zone lacks or from the limit
                // that was reported.
                const json& z = zones[zone];
                if (z.at("kind") == "adaptive" && !z.contains("t_outdoor"))
                    throw input_error(fmt::format(
                        "zone '{}': the prevailing mean outdoor temperature is not given "
                        "(tout=...)",
                        shown_text(written)));
                if (z.at("kind") == "envelope" && std::isfinite(f.lower))
                    throw input_error(fmt::format(
                        "zone '{}': the thermal guidelines' envelopes hold up to 3050 m, {:.4g} {} "
                        "and above; the chart's pressure is lower",
                        shown_text(written), f.lower, unit_of(WETGAS_PROP_P, units)));
                throw input_error(fmt::format("zone '{}' cannot be drawn", shown_text(written)));
            }
            const auto [mix, mix_member] = item_at(request, "mixes", f.index);
            if (mix != std::string::npos) {
                const json& x = mixes[mix];
                // A mixing holds either "m", a state that existed, or "label", a mixture to be
                // made, as set when it was read.
                const std::string m_name = x.contains("m") ? x.at("m").get<std::string>()
                                                           : x.at("label").get<std::string>();
                // The ending tells three failures apart: a mixture to be made that the streams do
                // not give, a given state that does not fit the stated share, and a given state
                // that is not on the line between the streams.
                throw input_error(fmt::format(
                    "process '{}': {} is no mixture of {} and {}{}", shown_text(mix_texts[mix]),
                    shown_text(m_name), shown_text(x.at("a").get<std::string>()),
                    shown_text(x.at("b").get<std::string>()),
                    !x.contains("m") ? std::string(": the streams make no mixture (it would fog)")
                    : x.contains("fraction_a")
                        ? fmt::format(" with {:g}% of {}", x.at("fraction_a").get<double>() * 100,
                                      shown_text(x.at("a").get<std::string>()))
                        : std::string(": it lies off their mixing line")));
            }
        }
        if (e.reason() != wetgas::reason::no_chart) throw;  // checked above: a fault
        // Ranges that were not given were not sent either, so the sentence names the defaults for
        // the unit system in their place.
        const double t_min = o.t_min_given ? o.t_min : default_chart(units).t_min;
        chart_options shown = o;
        if (!o.t_max_given) shown.t_max = default_chart(units).t_max;
        if (!o.w_max_given) shown.w_max = default_chart(units).w_max;
        throw input_error(no_chart_sentence(shown, t_min));
    }
    chart_model m = read_chart_model(text);
    // Remarks on the states as written come first; those about the drawing and the points file are
    // appended below.
    m.warnings = std::move(warnings);
    // render_svg draws no point for a state outside the chart, so the warning is what tells the
    // person why it is absent.
    for (const auto& st : m.states)
        if (!st.inside)
            m.warnings.push_back(
                fmt::format("state {} ({}) lies outside the chart", st.label, st.description));
    for (std::size_t i : m.unlabelled)
        m.warnings.push_back(fmt::format(
            "the label of state {} could not be placed clear of the others", m.states[i].label));
    m.warnings.insert(m.warnings.end(), point_notes.begin(), point_notes.end());
    // What the layout left out for want of room (the states' are said
    // above), and any fault of it.
    for (const auto& f : m.layout_faults) m.warnings.push_back("layout: " + f);
    // rfind with position 0 tests only the beginning of the text. Entries for states are skipped
    // because the unlabelled list has already reported them.
    for (const auto& f : m.missing_labels)
        if (f.rfind("state ", 0) != 0) m.warnings.push_back("layout: " + f);
    const std::size_t failed = static_cast<std::size_t>(m.points_failed);
    if (failed)
        m.warnings.push_back(fmt::format("{}: {} point{} could not be fixed and {} left out",
                                         o.points_path, failed, failed == 1 ? "" : "s",
                                         failed == 1 ? "is" : "are"));
    // Unlike the failed ones, these points are valid states that lie beyond the ranges of the
    // axes.
    if (m.points_outside)
        m.warnings.push_back(fmt::format("{}: {} point{} outside the chart", o.points_path,
                                         m.points_outside,
                                         m.points_outside == 1 ? " lies" : "s lie"));
    return m;
}

namespace {

// Writes the "x,y x,y" list that SVG's points attribute takes, in pixels with two decimals. No
// points give an empty string.
std::string points(const chart_model& m, const std::vector<chart_point>& piece) {
    std::string out;
    for (const auto& p : piece) {
        const auto [x, y] = chart_pixel(m, p);
        fmt::format_to(std::back_inserter(out), "{}{:.2f},{:.2f}", out.empty() ? "" : " ", x, y);
    }
    return out;
}

// Works byte by byte, which leaves UTF-8 intact because the bytes of a multi-byte character are
// never one of the four replaced. The apostrophe is not replaced, so attributes holding such text
// must be written in double quotes.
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

// Further lines become tspans that return to the label's x and move down by 1.2 times the font
// size, so 12 px for a size of 10; without the repeated x they would go on where the line before
// ended.
std::string text_of(const chart_label& l) {
    std::string t = fmt::format(
        "<text class=\"label-{}\" x=\"{:.1f}\" y=\"{:.1f}\" fill=\"{}\" font-size=\"{}\" "
        "text-anchor=\"{}\"",
        l.role, l.x, l.y, l.colour, l.size, l.anchor);
    // Turns the text about its own position, so x and y keep their meaning for rotated labels.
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

// Draws from back to front, since SVG paints later elements over earlier ones: fills, curves,
// frame, legend, protractor, processes, states and finally texts. Moving a block changes what
// covers what.
std::string render_svg(const chart_model& m) {
    const struct {
        double left, top, width, height;
    } f{m.left, m.top, m.frame_width, m.frame_height};
    std::string svg;
    // Both this iterator and += append to the same string, so the two can be mixed and the order
    // of statements is the order in the picture.
    auto out = std::back_inserter(svg);
    // Printed, the picture fills its paper: its size in mm, its drawing in px.
    const std::string size =
        m.paper_width_mm > 0
            ? fmt::format("width=\"{:g}mm\" height=\"{:g}mm\"", m.paper_width_mm, m.paper_height_mm)
            : fmt::format("width=\"{}\" height=\"{}\"", m.width, m.height);
    fmt::format_to(
        out,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" {} viewBox=\"0 0 {} {}\" "
        "font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\">\n",
        size, m.width, m.height);
    fmt::format_to(out, "<title>{}</title>\n", escape(m.title));
    svg += "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // The ids "plot" and "arrow" are referred to by url(#...) further down. With refX at 9 of the
    // marker's 10 units, the arrow head's tip lies almost at the end of the line.
    fmt::format_to(
        out,
        "<defs><clipPath id=\"plot\"><rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" "
        "height=\"{:.1f}\"/></clipPath>\n"
        "<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"9\" "
        "markerHeight=\"9\" orient=\"auto-start-reverse\"><path d=\"M0,0 L10,5 L0,10 z\" "
        "fill=\"#111111\"/></marker></defs>\n",
        f.left, f.top, f.width, f.height);

    // The density of points, the zones and the regions under the curves.
    svg += "<g clip-path=\"url(#plot)\">\n";
    // At least log1p(1), so the division below never meets zero, even with an empty model.
    const double log_max = std::log1p(static_cast<double>(std::max(1, m.density_max)));
    // Opacity grows with the logarithm of the count so that sparse cells stay visible beside
    // crowded ones. With a maximum of 99, a count of 9 gives ln 10 / ln 100 = 0.5 and an opacity
    // of 0.12 + 0.39 = 0.51; the fullest cell reaches 0.90.
    for (const auto& c : m.density)
        fmt::format_to(out,
                       "<rect class=\"density\" data-count=\"{}\" x=\"{:.2f}\" y=\"{:.2f}\" "
                       "width=\"{:.2f}\" height=\"{:.2f}\" fill=\"#e07b00\" "
                       "fill-opacity=\"{:.3f}\"/>\n",
                       c.count, c.box.x0, c.box.y0, c.box.x1 - c.box.x0, c.box.y1 - c.box.y0,
                       0.12 + 0.78 * std::log1p(static_cast<double>(c.count)) / log_max);
    // A zone can have no outline to draw; it is left out here, yet its hours still appear in
    // zone_hours_csv.
    for (const auto& z : m.zones)
        if (!z.corners.empty())
            fmt::format_to(out,
                           "<polygon class=\"zone\" data-name=\"{}\" points=\"{}\" fill=\"{}\" "
                           "fill-opacity=\"0.12\" stroke=\"{}\" stroke-width=\"1.6\"/>\n",
                           escape(z.name), points(m, z.corners), z.colour, z.colour);
    for (const auto& r : m.regions)
        fmt::format_to(out,
                       "<polygon class=\"region\" points=\"{}\" fill=\"#7cc47c\" "
                       "fill-opacity=\"0.3\" stroke=\"#2f6b2f\" stroke-width=\"1.2\"/>\n",
                       points(m, r.corners));
    svg += "</g>\n";

    // Curves, faint ones first, and the enthalpy scale.
    svg += "<g clip-path=\"url(#plot)\" fill=\"none\" stroke-linejoin=\"round\">\n";
    // The order of m.styles decides which family lies on top, whatever the order of the curves. A
    // curve whose family has no style is not drawn.
    for (const auto& st : m.styles)
        for (const auto& c : m.curves) {
            if (c.family != st.family) continue;
            for (const auto& piece : c.pieces)
                fmt::format_to(out,
                               "<polyline class=\"{}\" data-value=\"{:.10g}\" stroke=\"{}\" "
                               "stroke-width=\"{}\"{} points=\"{}\"/>\n",
                               c.family, c.value, st.colour, st.width,
                               !st.dash.empty() ? fmt::format(" stroke-dasharray=\"{}\"", st.dash)
                                                : "",
                               points(m, piece));
        }
    const auto& scale = m.enthalpy_scale;
    const std::string& h_colour = style_of(m, "enthalpy").colour;
    if (scale.shown)
        fmt::format_to(out,
                       "<line class=\"enthalpy-scale\" x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
                       "y2=\"{:.2f}\" stroke=\"{}\" stroke-width=\"1\"/>\n",
                       scale.line.x0, scale.line.y0, scale.line.x1, scale.line.y1, h_colour);
    for (const auto& t : scale.ticks)
        fmt::format_to(out,
                       "<line class=\"enthalpy-tick\" x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
                       "y2=\"{:.2f}\" stroke=\"{}\" stroke-width=\"{}\"/>\n",
                       t.x1, t.y1, t.x2, t.y2, h_colour, t.major ? 0.9 : 0.6);
    svg += "</g>\n";

    // The frame, and a tick at each value of a scale, outward from the edge
    // it stands at.
    fmt::format_to(
        out,
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"none\" "
        "stroke=\"#333333\" stroke-width=\"1\"/>\n",
        f.left, f.top, f.width, f.height);
    for (const auto& l : m.margin_labels) {
        // Ticks are taken from the axis labels' anchors, so a value without a label has no tick,
        // and titles and other margin texts are passed over.
        if ((l.role != "axis-t" && l.role != "axis-w") || std::isnan(l.at_x)) continue;
        const double x = l.at_x, y = l.at_y;
        // The edge is recognised by the anchor lying within half a pixel of it. With the frame's
        // left at 60, an anchor at 60 gives a tick from 60 to 55. An anchor on neither side edge
        // gets a vertical tick, upward at the top and downward otherwise.
        const double dx = std::abs(x - f.left) < 0.5 ? -5 : std::abs(x - f.left - f.width) < 0.5 ? 5 : 0;
        const double dy = dx == 0 ? (std::abs(y - f.top) < 0.5 ? -5 : 5) : 0;
        fmt::format_to(out,
                       "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" "
                       "stroke=\"#333333\"/>\n",
                       x, y, x + dx, y + dy);
    }

    // The legend's swatches; its words are texts around the plot.
    for (const auto& e : m.legend_entries) {
        // Line swatches look up the family's style so that colour and dashes match the curves, but
        // are at least 1.2 wide to be recognisable. Filled ones carry their own colour. Other
        // kinds draw nothing.
        if (e.swatch == "line") {
            const chart_style& st = style_of(m, e.family);
            fmt::format_to(
                out,
                "<line class=\"legend-swatch\" x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" "
                "y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"{}\"{}/>\n",
                e.box.x0, e.box.y0, e.box.x1, e.box.y1, st.colour, std::max(1.2, st.width),
                !st.dash.empty() ? fmt::format(" stroke-dasharray=\"{}\"", st.dash) : "");
        } else if (e.swatch == "fill" || e.swatch == "density") {
            fmt::format_to(out,
                           "<rect class=\"legend-swatch\" x=\"{:.1f}\" y=\"{:.1f}\" "
                           "width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" "
                           "fill-opacity=\"{}\" stroke=\"{}\"/>\n",
                           e.box.x0, e.box.y0, e.box.x1 - e.box.x0, e.box.y1 - e.box.y0, e.colour,
                           e.swatch == "density" ? 0.6 : 0.2, e.colour);
        }
    }

    // The protractor.
    if (m.protractor.shown) {
        const auto& pr = m.protractor;
        fmt::format_to(out,
                       "<g class=\"protractor\" stroke=\"#444444\" fill=\"none\">"
                       "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2\" fill=\"#444444\"/>\n",
                       pr.cx, pr.cy);
        // The rays' directions are scaled by the radius and added without a change of sign, so
        // they are in pixel terms, with positive dy pointing down.
        for (const auto& ray : pr.rays)
            fmt::format_to(out,
                           "<line data-shr=\"{:.1f}\" x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
                           "y2=\"{:.2f}\" stroke-width=\"1\"/>\n",
                           ray.shr, pr.cx, pr.cy, pr.cx + ray.dx * pr.r, pr.cy + ray.dy * pr.r);
        svg += "</g>\n";
    }

    // Mixing lines, processes as arrows, then the states as points.
    for (const auto& x : m.mixes) {
        // Joins the two streams; the mixture's own point is drawn with the other states below.
        const auto [x1, y1] = chart_pixel(m, m.states[x.a].at);
        const auto [x2, y2] = chart_pixel(m, m.states[x.b].at);
        fmt::format_to(out,
                       "<line class=\"mix\" x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
                       "y2=\"{:.2f}\" stroke=\"#111111\" stroke-width=\"1.6\" "
                       "stroke-dasharray=\"7,3\"/>\n",
                       x1, y1, x2, y2);
    }
    for (const auto& p : m.processes) {
        const auto [x1, y1] = chart_pixel(m, m.states[p.from].at);
        const auto [x2, y2] = chart_pixel(m, m.states[p.to].at);
        // A line of 50 px is drawn to (50 - 6) / 50 = 0.88 of its length. Lines of 8 px or less
        // keep their full length, which also avoids dividing by zero when both states coincide.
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
        const auto [x, y] = chart_pixel(m, st.at);
        fmt::format_to(
            out,
            "<circle class=\"state\" data-label=\"{}\" cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"4.5\" "
            "fill=\"#111111\"/>\n",
            escape(st.label), x, y);
    }

    // Every text the model placed, with a white halo.
    svg += "<g paint-order=\"stroke\" stroke=\"#ffffff\" stroke-width=\"3\">\n";
    // Labels come after all shapes so that no curve crosses the words; the halo is painted beneath
    // the letters through paint-order.
    for (const auto& l : m.labels) svg += text_of(l);
    for (const auto& l : m.margin_labels) svg += text_of(l);
    svg += "</g>\n</svg>\n";
    return svg;
}

// One row for each side of each zone; a zone without sides gives none, and a model without zones
// gives the header alone. Names pass through csv_field because they are free text.
std::string zone_hours_csv(const chart_model& m) {
    std::string out = "zone,side,hours,fraction\n";
    for (const auto& z : m.zones)
        for (const auto& side : z.sides)
            fmt::format_to(std::back_inserter(out), "{},{},{},{}\n", csv_field(z.name), side.side,
                           side.hours, shown_number(std::isnan(side.fraction) ? 0.0 : side.fraction));
    return out;
}

}  // namespace wetgas_command
