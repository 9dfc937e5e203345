// The chart model for the WebAssembly module: states given by input pairs
// as wetgas_eval takes them are fixed through the library's evaluation path,
// the chart is built by the library, and the model is handed to JavaScript
// as one JSON text. Built into the wasm module only (web/CMakeLists.txt);
// the rest of the module is the C interface of wetgas.h.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/chart_model.hpp"
#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "interface/failures.hpp"
#include "platform/number_text.hpp"
#include "wetgas.h"

namespace {

class json_writer {
public:
    std::string out;

    void text(const std::string& s) {
        out += '"';
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (u < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", u);
                out += esc;
            } else {
                out += c;
            }
        }
        out += '"';
    }
    // A number as the shortest text that reads back to the same double;
    // null for NaN and infinities, which JSON has no word for.
    void number(double v) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        char buf[32];
        for (int digits = 15; digits <= 17; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, v);
            if (std::strtod(buf, nullptr) == v) break;
        }
        out += buf;
    }
    void key(const char* k) {
        comma();
        text(k);
        out += ':';
        fresh = true;
    }
    void open(char c) {
        comma();
        out += c;
        fresh = true;
    }
    void close(char c) {
        out += c;
        fresh = false;
    }
    void value(double v) {
        comma();
        number(v);
    }
    void value(const std::string& s) {
        comma();
        text(s);
    }
    void field(const char* k, double v) {
        key(k);
        value(v);
    }
    void field(const char* k, const std::string& s) {
        key(k);
        value(s);
    }
    void field(const char* k, bool b) {
        key(k);
        comma();
        out += b ? "true" : "false";
    }
    void box(const char* k, const hyx::chart_box& b) {
        key(k);
        open('[');
        value(b.x0);
        value(b.y0);
        value(b.x1);
        value(b.y1);
        close(']');
    }
    void lines(const char* k, const std::vector<std::string>& v) {
        key(k);
        open('[');
        for (const auto& s : v) value(s);
        close(']');
    }

private:
    bool fresh = true;
    void comma() {
        if (!fresh) out += ',';
        fresh = false;
    }
};

std::string model_json(const hyx::chart_model& m) {
    json_writer j;
    j.open('{');
    j.key("options");
    j.open('{');
    j.field("units", static_cast<double>(m.options.units));
    j.field("pressure_pa", m.options.pressure_pa);
    j.field("t_min", m.options.t_min);
    j.field("t_max", m.options.t_max);
    j.field("w_max", m.options.w_max);
    j.field("width", static_cast<double>(m.options.width));
    j.field("height", static_cast<double>(m.options.height));
    j.field("grams", m.options.grams);
    j.field("w_unit", std::string(hyx::chart_w_unit(m.options.units, m.options.grams)));
    j.field("enthalpy_datum", m.options.enthalpy_datum);
    j.close('}');
    j.key("frame");
    j.open('{');
    j.field("left", m.frame.left);
    j.field("top", m.frame.top);
    j.field("width", m.frame.width);
    j.field("height", m.frame.height);
    j.close('}');
    j.key("styles");
    j.open('[');
    for (const auto& s : hyx::chart_styles) {
        j.open('{');
        j.field("family", std::string(s.family));
        j.field("colour", std::string(s.colour));
        j.field("width", s.width);
        j.field("dash", std::string(s.dash));
        j.close('}');
    }
    j.close(']');
    j.key("curves");
    j.open('[');
    for (const auto& c : m.curves) {
        j.open('{');
        j.field("family", c.family);
        j.field("value", c.value);
        j.field("label", c.label);
        j.key("pieces");
        j.open('[');
        for (const auto& piece : c.pieces) {
            // Each piece as a flat run t0, w0, t1, w1, ...
            j.open('[');
            for (const auto& p : piece) {
                j.value(p.t);
                j.value(p.w);
            }
            j.close(']');
        }
        j.close(']');
        j.close('}');
    }
    j.close(']');
    j.key("states");
    j.open('[');
    for (const auto& s : m.states) {
        j.open('{');
        j.field("label", s.label);
        j.field("t", s.at.t);
        j.field("w", s.at.w);
        j.field("description", s.description);
        j.field("inside", s.inside);
        j.close('}');
    }
    j.close(']');
    j.key("processes");
    j.open('[');
    for (const auto& p : m.processes) {
        j.open('{');
        j.field("from", static_cast<double>(p.from));
        j.field("to", static_cast<double>(p.to));
        j.field("dh", p.dh);
        j.field("dw", p.dw);
        j.field("shr", p.shr);
        j.lines("text", p.text);
        j.close('}');
    }
    j.close(']');
    // The labels inside the plot, then the texts around it (title, scales,
    // axis names, legend, protractor).
    for (const auto* list : {&m.labels, &m.margin_labels}) {
        j.key(list == &m.labels ? "labels" : "margin_labels");
        j.open('[');
        for (const auto& l : *list) {
            j.open('{');
            j.lines("lines", l.lines);
            j.field("x", l.x);
            j.field("y", l.y);
            j.field("angle", l.angle);
            j.field("size", l.size);
            j.field("anchor", l.anchor);
            j.field("colour", l.colour);
            j.field("role", l.role);
            j.box("box", l.box);
            j.close('}');
        }
        j.close(']');
    }
    j.key("enthalpy_scale");
    j.open('{');
    j.field("shown", m.enthalpy_scale.shown);
    j.box("line", m.enthalpy_scale.line);
    j.key("ticks");
    j.open('[');
    for (const auto& t : m.enthalpy_scale.ticks) {
        j.open('[');
        j.value(t.x1);
        j.value(t.y1);
        j.value(t.x2);
        j.value(t.y2);
        j.value(t.major ? 1.0 : 0.0);
        j.close(']');
    }
    j.close(']');
    j.close('}');
    j.key("legend_entries");
    j.open('[');
    for (const auto& e : m.legend_entries) {
        j.open('{');
        j.field("swatch", e.swatch);
        j.field("family", e.family);
        j.field("colour", e.colour);
        j.box("box", e.box);
        j.close('}');
    }
    j.close(']');
    j.key("protractor");
    j.open('{');
    j.field("shown", m.protractor.shown);
    j.field("cx", m.protractor.cx);
    j.field("cy", m.protractor.cy);
    j.field("r", m.protractor.r);
    j.key("rays");
    j.open('[');
    for (const auto& r : m.protractor.rays) {
        j.open('[');
        j.value(r.shr);
        j.value(r.dx);
        j.value(r.dy);
        j.close(']');
    }
    j.close(']');
    j.close('}');
    j.box("legend", m.legend);
    j.lines("legend_lines", m.legend_lines);
    j.close('}');
    return j.out;
}

// "30 °C, W 0.0106 kg/kg, RH 40%": a state as the legend names it.
std::string describe(const hyx::wet_gas& state, int units) {
    double t = 0, w = 0, rh = 0;
    std::string d;
    if (hyx::read(state, WETGAS_PROP_TDB, units, &t) == hyx::reason::none)
        d += hyx::platform::general_text(t, 6) + " " + hyx::property_unit(WETGAS_PROP_TDB, units);
    if (hyx::read(state, WETGAS_PROP_W, units, &w) == hyx::reason::none)
        d += ", W " + hyx::platform::general_text(w, 4) + " " + hyx::property_unit(WETGAS_PROP_W, units);
    if (hyx::read(state, WETGAS_PROP_RH, units, &rh) == hyx::reason::none)
        d += ", RH " + hyx::platform::fixed_text(rh * 100, 0) + "%";
    return d;
}

// What is wrong with a chart setup the model refused.
std::string setup_words(double t_min, double t_max, double w_max, int width, int height) {
    if (!(t_min < t_max))
        return "the dry-bulb range is empty: its lowest temperature must be below its highest";
    if (!(w_max > 0) || !(w_max <= 1))
        return "the top of the humidity-ratio axis must lie above 0 and at most 1";
    if (width < 300 || height < 200 || width > 10000 || height > 10000)
        return "a chart of " + std::to_string(width) + " x " + std::to_string(height) +
               " px cannot be drawn; give 300 to 10000 by 200 to 10000";
    return "the dry-bulb range lies outside the temperatures the library covers";
}

// The JSON text handed out: malloc'ed, freed by wetgas_web_free.
char* hand_out(const std::string& s) {
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (p) std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

std::string error_json(const std::string& message, long state) {
    json_writer j;
    j.open('{');
    j.field("error", message);
    j.field("state", static_cast<double>(state));
    j.close('}');
    return j.out;
}

}  // namespace

extern "C" {

// The chart at total pressure p (caller's unit) over dry bulbs t_min..t_max
// and humidity ratios 0..w_max (caller's units); `given` tells which of the
// three were chosen (bits 1, 2, 4: the others grow to take in the states).
// The states are n: state i by pair pairs[i] with inputs a[i], b[i], labelled
// by the i-th line of `labels`; the processes are m arrows from
// from_to[2k] to from_to[2k+1]. On WETGAS_OK *json is the model; on failure
// it is {"error": words, "state": index of the state at fault or -1}; the
// calling thread's last reason is that of the failure, except for a range,
// size or process list the chart refuses (WETGAS_INVALID_ARGUMENT, the
// words only). Either text is released with
// wetgas_web_free; *json is null only when memory ran out.
int wetgas_web_chart(int units, double p, double t_min, double t_max, double w_max, int given,
                     int width, int height, int grams, int n, const int* pairs, const double* a,
                     const double* b, const char* labels, int m, const int* from_to,
                     char** json) {
    if (!json) return hyx::report(hyx::reason::null_pointer);
    *json = nullptr;
    try {
        if (n < 0 || m < 0 || (n > 0 && (!pairs || !a || !b || !labels)) || (m > 0 && !from_to)) {
            *json = hand_out(error_json("a list of states or processes is missing", -1));
            return hyx::report(hyx::reason::null_pointer);
        }
        if (!std::isfinite(p)) {
            *json = hand_out(error_json("the pressure is not a number", -1));
            return hyx::report(hyx::reason::not_finite);
        }
        hyx::chart_setup setup;
        setup.units = units ? 1 : 0;
        setup.pressure_pa = hyx::pressure_from_caller(p, setup.units);
        setup.t_min = t_min;
        setup.t_max = t_max;
        setup.w_max = w_max;
        setup.t_min_given = given & 1;
        setup.t_max_given = given & 2;
        setup.w_max_given = given & 4;
        setup.width = width;
        setup.height = height;
        setup.grams = grams != 0;
        if (setup.units)
            setup.enthalpy_datum = "dry air 0 at 32 °F (0 °C), water 0 at 32.018 °F (0.01 °C)";
        setup.title = "Psychrometric chart at " + hyx::platform::general_text(p, 6) + " " +
                      hyx::property_unit(WETGAS_PROP_P, setup.units);

        std::vector<hyx::chart_mark> marks;
        const char* cursor = labels;
        for (int i = 0; i < n; ++i) {
            const char* end = std::strchr(cursor, '\n');
            std::string label = end ? std::string(cursor, end) : std::string(cursor);
            cursor = end ? end + 1 : cursor + std::strlen(cursor);
            if (pairs[i] < 0 || pairs[i] >= WETGAS_PAIR_COUNT) {
                *json = hand_out(error_json("unknown input pair", i));
                return hyx::report(hyx::reason::pair_code);
            }
            hyx::wet_gas state;
            const hyx::reason r =
                hyx::fix(hyx::request_key(pairs[i], a[i], b[i], setup.pressure_pa, setup.units),
                         state);
            if (r != hyx::reason::none) {
                *json = hand_out(error_json(hyx::reason_text(r), i));
                return hyx::report(r);
            }
            marks.push_back({label, state, describe(state, setup.units)});
        }
        std::vector<std::pair<std::size_t, std::size_t>> arrows;
        for (int k = 0; k < m; ++k) {
            const int from = from_to[2 * k], to = from_to[2 * k + 1];
            if (from < 0 || from >= n || to < 0 || to >= n || from == to) {
                *json = hand_out(error_json("a process joins states that are not listed", -1));
                return hyx::report(hyx::reason::null_pointer);
            }
            arrows.push_back({static_cast<std::size_t>(from), static_cast<std::size_t>(to)});
        }
        const hyx::chart_model model = hyx::build_chart_model(setup, marks, arrows, {}, {});
        *json = hand_out(model_json(model));
        return hyx::report(*json ? hyx::reason::none : hyx::reason::out_of_memory);
    } catch (const hyx::no_chart&) {
        *json = hand_out(error_json("no saturated air lies in the chart's range at this pressure", -1));
        return hyx::report(hyx::reason::no_state);
    } catch (const std::invalid_argument& e) {
        // The chart's range or size, refused by the model: the words say
        // which; no reason of the library's list names it.
        *json = hand_out(error_json(setup_words(t_min, t_max, w_max, width, height), -1));
        return WETGAS_INVALID_ARGUMENT;
    } catch (...) {
        const hyx::reason r = hyx::current_reason();
        *json = hand_out(error_json(hyx::reason_text(r), -1));
        return hyx::report(r);
    }
}

void wetgas_web_free(char* json) { std::free(json); }

}  // extern "C"
