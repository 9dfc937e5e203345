// The chart as data at the C boundary: wetgas_chart reads a request (JSON
// text), builds the chart model and writes it as JSON text in the one
// schema that docs/chart.md describes. The request is read here, with its
// states fixed through the evaluation path in the request's units and
// datum; nothing else of the chart leaves the library.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_model.hpp"
#include "formulations/atmosphere.hpp"
#include "processes/processes.hpp"
#include "interface/catalog.hpp"
#include "interface/datum.hpp"
#include "interface/evaluate.hpp"
#include "interface/frame.hpp"
#include "interface/input_ranges.hpp"
#include "interface/units.hpp"
#include "platform/number_text.hpp"
#include "wetgas.h"

namespace wetgas::core {
namespace {

// ---------------------------------------------------------------------------
// JSON in: a small reader of RFC 8259 text into values that remember where
// they began, so that a refusal can name the place.

struct json {
    // Null is the default kind, so the word null needs no further setting in the reader. Just the
    // field that matches the kind carries meaning; flag, value, str, items and members otherwise
    // keep their defaults.
    enum kind_t { null, boolean, number, text, array, object } kind = null;
    bool flag = false;
    double value = 0;
    std::string str;
    std::vector<json> items;
    // Members stay in the order of the text and duplicates are kept, so a loop over them meets
    // each one as written, which lets read_request and zone_of check every name.
    std::vector<std::pair<std::string, json>> members;
    std::size_t offset = 0;  // byte offset of the value in the request

    // A linear search that returns the first member of that name. The pointer leads into this
    // value, so it is good just as long as the value lives unmoved. A value that is not an object
    // has no members and gives nullptr.
    const json* find(const char* key) const {
        for (const auto& m : members)
            if (m.first == key) return &m.second;
        return nullptr;
    }
};

// A request that cannot be used, at a byte offset; a value outside the
// range it takes gives that range (NaN where it is no range).
struct bad_request {
    // Counted from the first byte of the request; wetgas_chart hands it on as the index of the
    // failure detail.
    std::size_t offset;
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = std::numeric_limits<double>::quiet_NaN();
};

// Reads by recursive descent over one index: value() calls itself for nested values, and each
// failure leaves by a bad_request at the current index. The values own copies of their strings, so
// the result does not depend on the text after document() returns, but the text must live until
// then.
class json_reader {
public:
    // The length comes from strlen, so the pointer must not be null; wetgas_chart checks that
    // before it makes a reader.
    explicit json_reader(const char* text) : s_(text), n_(std::strlen(text)) {}

    // Exactly one value, with white space allowed around it. Anything after it is refused at its
    // own offset, so "{} x" fails at offset 3.
    json document() {
        json v = value(0);
        space();
        if (i_ != n_) fail();
        return v;
    }

private:
    // Bounds the recursion, and so the stack a deeply nested request can use. The outermost value
    // has depth 0: 64 arrays inside one another may hold a number in the innermost, while 65 may
    // not.
    static constexpr int max_depth = 64;
    const char* s_;
    // The index stays at or below n_. The subtractions n_ - i_ in take() and hex4() rely on this,
    // as an unsigned difference would wrap to a huge length.
    std::size_t n_, i_ = 0;

    // Names the place where i_ stands now, so a caller that has already read past the fault must
    // move i_ back first.
    [[noreturn]] void fail() const { throw bad_request{i_}; }

    void space() {
        while (i_ < n_ && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }

    // Advances just on a full match, so a failed try costs nothing and the next word can be tried.
    // It does not look at what follows: of "truex" it takes "true", and the x is then refused by
    // whoever expects a comma, a bracket or the end.
    bool take(const char* word) {
        const std::size_t k = std::strlen(word);
        if (n_ - i_ < k || std::strncmp(s_ + i_, word, k) != 0) return false;
        i_ += k;
        return true;
    }

    // Chooses the kind by the first character and leaves i_ just behind the value. White space
    // after the value is left to the caller.
    json value(int depth) {
        if (depth > max_depth) fail();
        space();
        if (i_ >= n_) fail();
        json v;
        // Taken after the white space, so a refusal points at the first character of the value and
        // not at the gap before it.
        v.offset = i_;
        const char c = s_[i_];
        if (c == '{') {
            v.kind = json::object;
            ++i_;
            space();
            // The empty object is settled before the loop because the loop insists on a key. That
            // is also why {"a":1,} is refused: after the comma a quote must follow.
            if (i_ < n_ && s_[i_] == '}') {
                ++i_;
                return v;
            }
            while (true) {
                space();
                if (i_ >= n_ || s_[i_] != '"') fail();
                std::string key = string();
                space();
                if (i_ >= n_ || s_[i_] != ':') fail();
                ++i_;
                // std::move is just a cast here; the key is moved from inside emplace_back, after
                // the nested value has been read. If that read throws, nothing is added.
                v.members.emplace_back(std::move(key), value(depth + 1));
                space();
                if (i_ < n_ && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < n_ && s_[i_] == '}') {
                    ++i_;
                    return v;
                }
                fail();
            }
        }
        if (c == '[') {
            v.kind = json::array;
            ++i_;
            space();
            // The empty array is settled here because the loop demands a value. After a comma, as
            // in [1,], the closing bracket falls through to number() and is refused there.
            if (i_ < n_ && s_[i_] == ']') {
                ++i_;
                return v;
            }
            while (true) {
                v.items.push_back(value(depth + 1));
                space();
                if (i_ < n_ && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < n_ && s_[i_] == ']') {
                    ++i_;
                    return v;
                }
                fail();
            }
        }
        if (c == '"') {
            v.kind = json::text;
            v.str = string();
            return v;
        }
        if (take("true")) {
            v.kind = json::boolean;
            v.flag = true;
            return v;
        }
        if (take("false")) {
            v.kind = json::boolean;
            return v;
        }
        if (take("null")) return v;
        // Whatever matched nothing above is tried as a number, so a stray character is refused by
        // number() at the start of the value.
        v.kind = json::number;
        v.value = number();
        return v;
    }

    // The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    double number() {
        // Kept so that a fault of the whole number is reported where it begins, and so that the
        // text can be converted in one go once its form is known to be right.
        const std::size_t start = i_;
        // Skips a run of digits and tells whether there was at least one, which the grammar
        // demands after the point and in the exponent.
        auto digits = [&] {
            const std::size_t from = i_;
            while (i_ < n_ && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            return i_ > from;
        };
        if (i_ < n_ && s_[i_] == '-') ++i_;
        // A leading zero stands alone: of "012" just the 0 is taken, and the caller then refuses
        // the 1 because it expects a comma, a bracket or the end.
        if (i_ < n_ && s_[i_] == '0') {
            ++i_;
        } else if (!digits()) {
            i_ = start;
            fail();
        }
        if (i_ < n_ && s_[i_] == '.') {
            ++i_;
            // Reported where the digit should be: "1." at the start of a text fails at offset 2.
            if (!digits()) fail();
        }
        if (i_ < n_ && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < n_ && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!digits()) fail();
        }
        double out = 0;
        // The conversion sees text whose form has been checked already. A number too large for a
        // double, such as 1e999, is refused here at its first character, so a number from the
        // request is finite everywhere later on.
        if (!platform::read_number(s_ + start, s_ + i_, out) || !std::isfinite(out)) {
            i_ = start;
            fail();
        }
        return out;
    }

    // Takes exactly four hex digits of either case, the highest first: "00e9" gives 0xE9. The
    // length is tested once up front, so the loop can read without a bound check.
    unsigned hex4() {
        if (n_ - i_ < 4) fail();
        unsigned u = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[i_++];
            u <<= 4;
            if (h >= '0' && h <= '9') u |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') u |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') u |= static_cast<unsigned>(h - 'A' + 10);
            else fail();
        }
        return u;
    }

    // Appends one code point as one to four bytes, by its size. U+00E9 gives C3 A9: 0xE9 >> 6 is
    // 3, added to C0, and the low six bits 0x29 are added to 80. string() has ruled out lone
    // surrogates before it calls this.
    static void utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Must be called with i_ on the opening quote, which both callers have checked. It ends behind
    // the closing quote and returns the text with its escapes resolved; bytes beyond ASCII are
    // copied as they stand.
    std::string string() {
        ++i_;  // the opening quote
        std::string out;
        while (true) {
            // The text ended before the closing quote.
            if (i_ >= n_) fail();
            const char c = s_[i_++];
            if (c == '"') return out;
            // JSON wants control characters escaped. The cast matters where char is signed:
            // without it, bytes from 0x80 up would be negative and be refused as well. The step
            // back makes the offset name the character itself.
            if (static_cast<unsigned char>(c) < 0x20) {
                --i_;
                fail();
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= n_) fail();
            const char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = hex4();
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        if (!take("\\u")) fail();
                        const unsigned low = hex4();
                        if (low < 0xDC00 || low >= 0xE000) fail();
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        // A low half with no high half before it stands for no character.
                        fail();
                    }
                    utf8(out, cp);
                    break;
                }
                // An unknown escape is reported at the letter behind the backslash, hence the step
                // back.
                default: --i_; fail();
            }
        }
    }
};

// ---------------------------------------------------------------------------
// The request.

[[noreturn]] void refuse(const json& at) { throw bad_request{at.offset}; }

// A state of the request failed: its reason, with the input and the index
// of the state (the states first, then the corners of the regions).
struct bad_state {
    // Together with the detail this is reported unchanged by wetgas_chart, so it must already be
    // in the caller's terms when thrown.
    reason why;
    failure_detail detail;
};

// A range the request asked for that the library cannot give: pressure,
// altitude.
struct bad_range {
    // The detail carries the input and its limits in the request's units; wetgas_chart passes both
    // on as they are.
    reason why;
    failure_detail detail;
};

// No conversion between kinds: "25" in quotes is refused, not read as 25.
double number_of(const json& v) {
    if (v.kind != json::number) refuse(v);
    return v.value;
}

// Takes just true or false; 0 and 1 are numbers and are refused.
bool flag_of(const json& v) {
    if (v.kind != json::boolean) refuse(v);
    return v.flag;
}

// Both bounds are included. The range is tested as a double before the cast, because casting a
// double that int cannot hold is undefined. With an upper bound of -1, as for an index into an
// empty list, every number is refused.
int whole_of(const json& v, double lo, double hi) {
    const double x = number_of(v);
    if (!(x >= lo && x <= hi) || x != std::floor(x)) refuse(v);
    return static_cast<int>(x);
}

// A pair by its name ("TDB_RH") or its code.
int pair_of(const json& v) {
    // A code must be a whole number from 0 to pair_count - 1, so pair_at can be indexed with the
    // result.
    if (v.kind == json::number) {
        const int code = whole_of(v, 0, pair_count - 1);
        return code;
    }
    if (v.kind != json::text) refuse(v);
    // Names must match exactly, case included; a name that matches none is refused at its value.
    for (int code = 0; code < pair_count; ++code)
        if (v.str == pair_at(code).name) return code;
    refuse(v);
}

struct given_state {
    int pair;
    // As the request gave them, in its units and datum. They are converted just before the state
    // is fixed, and failure details quote these values.
    double a, b;
    std::string label;
};

// Reads the form of a state without computing anything. The members may come in any order; an
// unknown one is refused, so a misspelt name does not pass unnoticed. The label may be missing and
// is then empty.
given_state state_of(const json& v) {
    if (v.kind != json::object) refuse(v);
    given_state g{0, 0, 0, {}};
    // Separate flags record what was given, since 0 is a proper value for a, b and the pair code
    // and cannot stand for "missing".
    bool pair = false, a = false, b = false;
    for (const auto& [key, value] : v.members) {
        if (key == "pair") {
            g.pair = pair_of(value);
            pair = true;
        } else if (key == "a") {
            g.a = number_of(value);
            a = true;
        } else if (key == "b") {
            g.b = number_of(value);
            b = true;
        } else if (key == "label") {
            if (value.kind != json::text) refuse(value);
            g.label = value.str;
        } else {
            refuse(value);
        }
    }
    // A missing member has no place of its own, so the refusal points at the state.
    if (!pair || !a || !b) refuse(v);
    return g;
}

// The words follow the unit system just for the library's own datum; the ASHRAE text is the same
// for SI and IP. Nonzero units means IP.
const char* enthalpy_datum_words(int datum, int units) {
    if (datum == WETGAS_DATUM_ASHRAE) return "ASHRAE datum: dry air 0 at 0 °F, water 0 at 32 °F";
    return units ? "dry air 0 at 32 °F, water 0 at 32.018 °F"
                 : "dry air 0 at 0 °C, water 0 at 0.01 °C";
}

struct export_request {
    chart_setup setup;
    int datum = WETGAS_DATUM_LIBRARY;
    // Kept beside setup.pressure_pa, which is the same pressure in Pa: this one is for checks,
    // failure details and the output, the other for computing.
    double pressure = 0;  // caller's unit
    bool altitude_given = false;
    double altitude = 0;
    // Arrows and mixes refer to these by index. Marks are just appended, at the end, so an index
    // once given out stays right.
    std::vector<chart_mark> marks;
    std::vector<std::pair<std::size_t, std::size_t>> arrows;
    std::vector<chart_mix_request> mixes;
    std::vector<chart_region> regions;
    std::vector<chart_point> points;
    // Points that could not be fixed; they are absent from the list above, so this count is the
    // one trace of them.
    std::size_t points_failed = 0;
};

// A zone of the request: {"kind": "comfort", "clo": 0.5, ...}, its inputs
// checked against the zone model's scope at the chart's pressure.
zone_spec zone_of(const json& v, double pressure_pa, int units) {
    if (v.kind != json::object) refuse(v);
    zone_spec z;
    // The kind is looked up before the loop because it decides which other members are allowed and
    // which defaults hold, and it may stand anywhere in the object.
    const json* kind = v.find("kind");
    if (!kind || kind->kind != json::text) refuse(kind ? *kind : v);
    if (kind->str == "comfort") {
        z.kind = zone_kind::comfort;
        // The default is set before the members are read, so a given air_speed replaces it. It
        // depends on the units because the value is in the caller's.
        z.air_speed = units ? 20 : 0.1;  // ft/min, m/s
    } else if (kind->str == "adaptive") {
        z.kind = zone_kind::adaptive;
    } else if (kind->str == "envelope") {
        z.kind = zone_kind::envelope;
    } else {
        refuse(*kind);
    }
    for (const auto& [key, value] : v.members) {
        // Each name counts just for its own kind: "clo" in an adaptive zone reaches the last
        // branch and is refused like an unknown member.
        const bool comfort = z.kind == zone_kind::comfort;
        if (key == "kind") continue;
        if (key == "name") {
            if (value.kind != json::text) refuse(value);
            z.name = value.str;
        } else if (comfort && key == "clo") {
            z.clo = number_of(value);
        } else if (comfort && key == "met") {
            z.met = number_of(value);
        } else if (comfort && key == "air_speed") {
            z.air_speed = number_of(value);
        } else if (comfort && key == "pmv_limit") {
            z.pmv_limit = number_of(value);
        } else if (comfort && key == "w_limit") {
            // null: no limit of the humidity ratio
            z.w_limit = value.kind == json::null ? std::numeric_limits<double>::infinity()
                                                 : number_of(value);
        } else if (z.kind == zone_kind::adaptive && key == "t_outdoor") {
            z.t_outdoor = number_of(value);
        } else if (z.kind == zone_kind::adaptive && key == "acceptability") {
            z.acceptability = whole_of(value, 0, 100);
        } else if (z.kind == zone_kind::envelope && key == "envelope") {
            if (value.kind != json::text) refuse(value);
            z.envelope = value.str;
        } else if (z.kind == zone_kind::envelope && key == "edition") {
            z.edition = whole_of(value, 0, 9999);
        } else {
            refuse(value);
        }
    }
    // Refused at the value outside the model's scope (at the zone where that
    // is the chart's pressure or a member left to its default), with the
    // range it takes.
    try {
        // Run after the loop, when every member has its final value, so that defaults are checked
        // along with the given ones.
        zone::check(z, pressure_pa, units);
    } catch (const zone_input_error& e) {
        // The error names the input; a member of that name gives the exact place in the request,
        // otherwise the zone's start is used.
        const json* at = v.find(e.input);
        throw bad_request{at ? at->offset : v.offset, e.lower, e.upper};
    }
    return z;
}

// "30 °C, W 0.0106 kg/kg, RH 40%": a state as the legend names it.
std::string describe(const wet_gas& state, int units) {
    // A property that cannot be read is left out of the text and does not make the description
    // fail.
    double t = 0, w = 0, rh = 0;
    std::string d;
    if (read(state, WETGAS_PROP_TDB, units, &t) == WETGAS_REASON_NONE)
        d += platform::general_text(t, 6) + " " + property_unit(WETGAS_PROP_TDB, units);
    if (read(state, WETGAS_PROP_W, units, &w) == WETGAS_REASON_NONE)
        d += ", W " + platform::general_text(w, 4) + " " + property_unit(WETGAS_PROP_W, units);
    if (read(state, WETGAS_PROP_RH, units, &rh) == WETGAS_REASON_NONE)
        d += ", RH " + platform::fixed_text(rh * 100, 0) + "%";
    return d;
}

// Letters first, then letters with a number: 0 gives A, 25 gives Z, 26 gives A1 and 52 gives A2.
std::string default_label(std::size_t i) {
    return std::string(1, static_cast<char>('A' + i % 26)) + (i >= 26 ? std::to_string(i / 26) : "");
}

// Turns the parsed text into checked, computed input for the model. The order matters: units and
// datum, then plain members, the pressure, the presets, and then the states, which need all of
// these; mixes and processes follow because they refer to states. The first fault ends the reading
// by an exception.
export_request read_request(const json& doc) {
    if (doc.kind != json::object) refuse(doc);
    export_request r;
    chart_setup& s = r.setup;
    // The unit system and datum first: the other values are in them.
    if (const json* u = doc.find("units")) {
        if (u->kind != json::text || (u->str != "SI" && u->str != "IP")) refuse(*u);
        s.units = u->str == "IP" ? 1 : 0;
    }
    if (const json* d = doc.find("datum")) {
        if (d->kind != json::text || (d->str != "library" && d->str != "ashrae")) refuse(*d);
        r.datum = d->str == "ashrae" ? WETGAS_DATUM_ASHRAE : WETGAS_DATUM_LIBRARY;
    }
    const int units = s.units;
    // Defaults in the request's own temperature unit, 20 to 120 °F or -10 to 50 °C, which the
    // members below may replace.
    s.t_min = units ? 20 : -10;
    s.t_max = units ? 120 : 50;
    // A ratio of mass to mass, so the same number serves both unit systems.
    s.w_max = 0.03;
    const json* pressure = doc.find("pressure");
    const json* altitude = doc.find("altitude");
    // Each of the two settles the pressure, so giving both is refused, at the altitude.
    if (pressure && altitude) refuse(*altitude);
    // These point into doc and are just noted in the loop below. Their contents need the pressure,
    // the units or the states, which may come later in the text.
    const json* states = nullptr;
    const json* processes = nullptr;
    const json* mixes = nullptr;
    const json* regions = nullptr;
    const json* points = nullptr;
    const json* zones = nullptr;
    const json* range = nullptr;
    const json* paper = nullptr;
    bool portrait = false;
    // Walks every member so that an unknown name is refused at its value and not ignored.
    for (const auto& [key, value] : doc.members) {
        if (key == "units" || key == "datum") continue;
        if (key == "pressure") {
            r.pressure = number_of(value);
        } else if (key == "altitude") {
            r.altitude = number_of(value);
            r.altitude_given = true;
        } else if (key == "t_min") {
            s.t_min = number_of(value);
            s.t_min_given = true;
        } else if (key == "t_max") {
            s.t_max = number_of(value);
            s.t_max_given = true;
        } else if (key == "w_max") {
            s.w_max = number_of(value);
            s.w_max_given = true;
        } else if (key == "width") {
            // The limits are in whole pixels and both ends are allowed. A paper, if given,
            // replaces width and height further down.
            s.width = whole_of(value, 300, 10000);
        } else if (key == "height") {
            s.height = whole_of(value, 200, 10000);
        } else if (key == "grams") {
            s.grams = flag_of(value);
        } else if (key == "protractor") {
            s.protractor = flag_of(value);
        } else if (key == "layout") {
            if (value.kind != json::text || (value.str != "psychrometric" && value.str != "mollier"))
                refuse(value);
            s.layout = value.str == "mollier" ? chart_layout::mollier : chart_layout::psychrometric;
        } else if (key == "range") {
            // The name is looked up together with the units, one reason why the units are read
            // before this loop. Having been checked here, it can be looked up again below without
            // a null test.
            if (value.kind != json::text || !find_chart_range(value.str, units)) refuse(value);
            range = &value;
        } else if (key == "paper") {
            if (value.kind != json::text || !find_chart_paper(value.str)) refuse(value);
            paper = &value;
        } else if (key == "portrait") {
            // Just noted here, since it takes effect with a paper and the paper may follow later
            // in the text.
            portrait = flag_of(value);
        } else if (key == "title") {
            if (value.kind != json::text) refuse(value);
            s.title = value.str;
        } else if (key == "zones") {
            zones = &value;
        } else if (key == "mixes") {
            mixes = &value;
        } else if (key == "states") {
            states = &value;
        } else if (key == "processes") {
            processes = &value;
        } else if (key == "regions") {
            regions = &value;
        } else if (key == "points") {
            points = &value;
        } else {
            refuse(value);
        }
    }
    // The pressure: given, from the altitude, or the standard atmosphere's
    // at sea level.
    if (!pressure) {
        const double z = r.altitude_given ? r.altitude : 0.0;
        try {
            // Worked out in SI and turned back to the caller's unit, so that a pressure from the
            // altitude then takes the same path as a given one, through the range check and the
            // conversion to Pa below.
            r.pressure = to_caller(quantity::pressure, pz(from_caller(quantity::length, z, units)), units);
        } catch (...) {
            // Any failure on the way from altitude to pressure is reported against the altitude,
            // with its limits in the request's units.
            const reason why = current_reason();
            const caller_limits lim = altitude_limits(units);
            throw bad_range{why, parameter_detail(WETGAS_INPUT_Z, lim.lo, lim.hi)};
        }
    }
    s.pressure_pa = pressure_from_caller(r.pressure, units);
    // A standard range gives the ranges not given on their own; it is
    // drawn as it is, not grown to the states.
    if (range) {
        const chart_range* given = find_chart_range(range->str, units);
        // A limit given on its own wins over the preset: a request with a range and "t_max": 45
        // keeps 45 and takes the other two from the range. The flags are set just after the three
        // tests, which still need their old values.
        if (!s.t_min_given) s.t_min = given->t_min;
        if (!s.t_max_given) s.t_max = given->t_max;
        if (!s.w_max_given) s.w_max = given->w_max;
        s.t_min_given = s.t_max_given = s.w_max_given = true;
    }
    if (paper) {
        const chart_paper* given = find_chart_paper(paper->str);
        // Portrait swaps the two sides, in pixels and in millimetres alike, so that both describe
        // the same sheet.
        s.width = portrait ? given->height_px : given->width_px;
        s.height = portrait ? given->width_px : given->height_px;
        s.paper_width_mm = portrait ? given->height_mm : given->width_mm;
        s.paper_height_mm = portrait ? given->width_mm : given->height_mm;
    }
    const input_range p_range = input_range_of(WETGAS_PROP_P, units);
    // Written as a negated test so that a NaN would be refused too. It stands before any state is
    // computed, so a bad pressure is reported as such and not as a failed state.
    if (!(r.pressure >= p_range.lower && r.pressure <= p_range.upper))
        throw bad_range{WETGAS_REASON_P_RANGE, input_detail(WETGAS_INPUT_P, WETGAS_PROP_P, units)};
    // The offsets of the chosen datum in the request's units. They go with the inputs of every
    // state below and into the setup for the model.
    const datum_shift shift = shift_of(r.datum, units);
    s.h_air = shift.h_air;
    s.h_water = shift.h_water;
    s.enthalpy_datum = enthalpy_datum_words(r.datum, units);

    // Numbers states and region corners in one row for failure details. With three states fixed, a
    // failure of the second corner is reported with index 3 + 1 = 4. Mixtures and density points
    // do not count.
    std::size_t fixed_count = 0;
    // The common path of states and region corners: convert the inputs, fix the state, count it. A
    // failure ends the whole request, unlike for the density points below.
    auto fix_state = [&](const given_state& g, const json& at) {
        (void)at;
        reason why = WETGAS_REASON_NONE;
        // The conversion can fail by itself and says so through why; the state is fixed just when
        // it has not.
        const pair_inputs in = library_inputs(g.pair, g.a, g.b, s.pressure_pa, units, shift, why);
        wet_gas state;
        if (why == WETGAS_REASON_NONE) why = fix_requested(request_key(g.pair, in.a, in.b, s.pressure_pa, units), state);
        // Quotes a, b and the pressure as the caller gave them, not the converted values.
        if (why != WETGAS_REASON_NONE)
            throw bad_state{why, state_failure_detail(why, g.pair, g.a, g.b, r.pressure, units,
                                                      fixed_count)};
        ++fixed_count;
        return state;
    };

    if (states) {
        if (states->kind != json::array) refuse(*states);
        for (const json& item : states->items) {
            given_state g = state_of(item);
            // The default letter follows the position, counting labelled states too: the second
            // state gets B even if the first is named "X".
            if (g.label.empty()) g.label = default_label(r.marks.size());
            // Labels must be unique because mixes and processes find states by them. Default
            // labels are tested as well, so an unlabelled second state is refused when the first
            // was named "B".
            for (const chart_mark& other : r.marks)
                if (other.label == g.label) refuse(item);
            const wet_gas state = fix_state(g, item);
            r.marks.push_back({g.label, state, describe(state, units)});
        }
    }
    if (mixes) {
        // Each [a, b, m]: streams a and b mix to m, by label or index.
        if (mixes->kind != json::array) refuse(*mixes);
        // Looks at the marks as they are at the time of the call, so a mix can refer to a mixture
        // made by an earlier one, by label or index. Without any marks the upper bound is -1 and
        // each index is refused.
        auto index_of = [&](const json& v) -> std::size_t {
            if (v.kind == json::number)
                return static_cast<std::size_t>(
                    whole_of(v, 0, static_cast<double>(r.marks.size()) - 1));
            if (v.kind != json::text) refuse(v);
            for (std::size_t i = 0; i < r.marks.size(); ++i)
                if (r.marks[i].label == v.str) return i;
            refuse(v);
        };
        for (const json& item : mixes->items) {
            chart_mix_request x{0, 0, 0};
            // NaN stands for "no share given" and switches off the comparison with the found
            // fraction below.
            double share = std::numeric_limits<double>::quiet_NaN();
            if (item.kind == json::array) {
                if (item.items.size() != 3) refuse(item);
                x = {index_of(item.items[0]), index_of(item.items[1]), index_of(item.items[2])};
            } else if (item.kind == json::object) {
                // {"a": "OA", "b": "RA", "m": "MA"}, or with a's share of the
                // dry air, {"a": "OA", "b": "RA", "fraction_a": 0.3, "label":
                // "MA"}: the mixture made by the library's mixing process
                // as a state of that label.
                const json *a = item.find("a"), *b = item.find("b"), *m = item.find("m");
                const json *f = item.find("fraction_a"), *label = item.find("label");
                for (const auto& member : item.members)
                    if (member.first != "a" && member.first != "b" && member.first != "m" &&
                        member.first != "fraction_a" && member.first != "label")
                        refuse(member.second);
                // Both streams are needed, and then either m, with or without fraction_a as a
                // check, or fraction_a and label for a mixture to be made. m and label together
                // are refused, since the label would name a state that exists already.
                if (!a || !b || (!m && (!f || !label)) || (m && label)) refuse(item);
                x.a = index_of(*a);
                x.b = index_of(*b);
                if (f) {
                    share = number_of(*f);
                    // Both ends are excluded, as a share of 0 or 1 would be one stream and no
                    // mixture. The refusal carries 0 and 1 as the range.
                    if (!(share > 0 && share < 1)) throw bad_request{f->offset, 0, 1};
                }
                if (m) {
                    x.m = index_of(*m);
                } else {
                    if (label->kind != json::text) refuse(*label);
                    // The mixture becomes a mark of its own, so its label must be as unique as
                    // those of the states.
                    for (const chart_mark& other : r.marks)
                        if (other.label == label->str) refuse(*label);
                    if (x.a == x.b) refuse(item);
                    wet_gas leaving;
                    try {
                        // The shares are of the dry air and add up to one: with 0.3 for a, b
                        // enters with 0.7.
                        leaving = mix({{r.marks[x.a].state, share}, {r.marks[x.b].state, 1 - share}})
                                      .leaving;
                    } catch (const std::exception&) {
                        refuse(item);  // no mixture: fog, or streams at two pressures
                    }
                    // Appending may move the marks in memory; x holds indices and not pointers, so
                    // it stays valid.
                    r.marks.push_back({label->str, leaving, describe(leaving, units)});
                    x.m = r.marks.size() - 1;
                }
            } else {
                refuse(item);
            }
            // Finds the fraction of a from the three states and, through off, how far the third
            // lies from the mixing line. Mixtures made just above go through the same test as
            // given ones.
            double off = 0;
            const double found =
                mix_fraction(r.marks[x.a].state, r.marks[x.b].state, r.marks[x.m].state, &off);
            // Refuses one stream mixed with itself, a point too far off the line, and a given
            // share that differs from the found one by more than the tolerance. The tests are
            // negated so that a NaN result is refused too.
            if (x.a == x.b || !(off <= mix_off_line_max) ||
                (!std::isnan(share) && !(std::abs(found - share) <= mix_off_line_max)))
                refuse(item);
            r.mixes.push_back(x);
        }
    }
    if (processes) {
        if (processes->kind != json::array) refuse(*processes);
        // Works like the lookup for mixes. Because the mixes have been read by now, a process can
        // start or end at a mixture made there.
        auto index_of = [&](const json& v) -> std::size_t {
            if (v.kind == json::number) {
                return static_cast<std::size_t>(
                    whole_of(v, 0, static_cast<double>(r.marks.size()) - 1));
            }
            if (v.kind != json::text) refuse(v);
            for (std::size_t i = 0; i < r.marks.size(); ++i)
                if (r.marks[i].label == v.str) return i;
            refuse(v);
        };
        // Each chain is a list of at least two states and gives one arrow per neighbouring pair:
        // ["A","B","C"] gives A to B and B to C.
        for (const json& chain : processes->items) {
            if (chain.kind != json::array || chain.items.size() < 2) refuse(chain);
            for (std::size_t k = 0; k + 1 < chain.items.size(); ++k) {
                const std::size_t from = index_of(chain.items[k]);
                const std::size_t to = index_of(chain.items[k + 1]);
                // Just neighbours must differ; a cycle such as A, B, A is allowed. The refusal
                // points at the second of the two.
                if (from == to) refuse(chain.items[k + 1]);
                r.arrows.emplace_back(from, to);
            }
        }
    }
    if (zones) {
        if (zones->kind != json::array) refuse(*zones);
        // The zones are read here and not in the member loop because their check needs the final
        // pressure.
        for (const json& item : zones->items) s.zones.push_back(zone_of(item, s.pressure_pa, units));
    }
    if (regions) {
        if (regions->kind != json::array) refuse(*regions);
        for (const json& item : regions->items) {
            if (item.kind != json::object) refuse(item);
            chart_region region;
            // The name a region keeps when the request gives none.
            region.name = "comfort";
            const json* corners = nullptr;
            for (const auto& [key, value] : item.members) {
                if (key == "name") {
                    if (value.kind != json::text) refuse(value);
                    region.name = value.str;
                } else if (key == "corners") {
                    corners = &value;
                } else {
                    refuse(value);
                }
            }
            // Fewer than three corners enclose no area. The refusal points at the corners if there
            // are some to point at, otherwise at the region.
            if (!corners || corners->kind != json::array || corners->items.size() < 3)
                refuse(corners ? *corners : item);
            for (const json& corner : corners->items) {
                // A corner is given like a state, by a pair and two values. A label on it is
                // accepted by state_of but not used.
                const wet_gas state = fix_state(state_of(corner), corner);
                chart_point at{};
                if (read(state, WETGAS_PROP_TDB, units, &at.t) != WETGAS_REASON_NONE ||
                    read(state, WETGAS_PROP_W, units, &at.w) != WETGAS_REASON_NONE)
                    refuse(corner);
                region.corners.push_back(at);
            }
            r.regions.push_back(std::move(region));
        }
    }
    if (points) {
        // Many states as a density: those that cannot be fixed are counted.
        if (points->kind != json::array) refuse(*points);
        // A point that is malformed still refuses the whole request through state_of; one that is
        // well formed but cannot be fixed is just counted. Of 1000 points with 3 such failures,
        // 997 are kept and points_failed is 3.
        for (const json& item : points->items) {
            const given_state g = state_of(item);
            reason why = WETGAS_REASON_NONE;
            const pair_inputs in = library_inputs(g.pair, g.a, g.b, s.pressure_pa, units, shift, why);
            wet_gas state;
            chart_point at{};
            // Each step runs just if those before it succeeded, so a state that was not fixed is
            // not read.
            if (why == WETGAS_REASON_NONE)
                why = fix_requested(request_key(g.pair, in.a, in.b, s.pressure_pa, units), state);
            if (why == WETGAS_REASON_NONE) why = read(state, WETGAS_PROP_TDB, units, &at.t);
            if (why == WETGAS_REASON_NONE) why = read(state, WETGAS_PROP_W, units, &at.w);
            if (why != WETGAS_REASON_NONE) {
                ++r.points_failed;
                continue;
            }
            r.points.push_back(at);
        }
    }
    // The range and size the model can draw (the same test as the model's).
    const double t_lo = temperature_out(state_t_min, units);
    const double t_hi = temperature_out(state_t_max, units);
    const json* t_min = doc.find("t_min");
    const json* t_max = doc.find("t_max");
    // Points at the limit the request gave, t_max before t_min: in SI, "t_min": 60 alone clashes
    // with the default maximum of 50 and is refused at t_min. If neither was given, the place is
    // the whole request.
    if (!(s.t_min < s.t_max)) refuse(t_max ? *t_max : (t_min ? *t_min : doc));
    // The small margin lets a t_min equal to the limit pass when converting the limit has rounded
    // it slightly upward.
    if (s.t_min < t_lo - 1e-9) refuse(t_min ? *t_min : doc);
    if (s.t_max > t_hi) refuse(t_max ? *t_max : doc);
    // Above 0 and at most 1; the negated tests refuse a NaN as well.
    if (!(s.w_max > 0) || !(s.w_max <= 1)) refuse(doc.find("w_max") ? *doc.find("w_max") : doc);
    return r;
}

// ---------------------------------------------------------------------------
// JSON out.

class json_writer {
public:
    // The text grows here call by call, and commas are placed by a single flag. Nesting is not
    // checked: whoever calls must pair each open with its close and follow each key by one value.
    std::string out;

    // The comma belongs before the bracket, as the container is itself an element; its own first
    // element then needs none.
    void open(char c) {
        comma();
        out += c;
        fresh_ = true;
    }
    // Clearing the flag also covers an empty container, whose opening left it set: what follows
    // must be set off by a comma.
    void close(char c) {
        out += c;
        fresh_ = false;
    }
    // Sets the flag again after the colon, so that the value behind it writes no comma.
    void key(const char* k) {
        comma();
        text_only(k);
        out += ':';
        fresh_ = true;
    }
    void value(double v) {
        comma();
        // JSON has no word for NaN or infinity.
        out += std::isfinite(v) ? platform::shortest_text(v) : std::string("null");
    }
    void value(const std::string& s) {
        comma();
        text_only(s);
    }
    void value(bool b) {
        comma();
        out += b ? "true" : "false";
    }
    void nothing() {
        comma();
        out += "null";
    }
    // Whole numbers are written digit by digit and not by way of a double, so large counts stay
    // exact.
    void count(std::size_t n) {
        comma();
        out += std::to_string(n);
    }
    template <class T>
    void field(const char* k, const T& v) {
        key(k);
        value(v);
    }
    // Needed for plain C strings: a const char* would otherwise reach value(bool), since the
    // built-in conversion to bool ranks above the one to std::string, and be written as true.
    void field(const char* k, const char* v) {
        key(k);
        value(std::string(v));
    }
    // The order t, w, h is part of the schema; readers find the three by position.
    void point(const chart_point& p) {
        open('[');
        value(p.t);
        value(p.w);
        value(p.h);
        close(']');
    }
    void pair(double x, double y) {
        open('[');
        value(x);
        value(y);
        close(']');
    }
    void box(const chart_box& b) {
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
        for (const std::string& line : v) value(line);
        close(']');
    }

private:
    // True where the next item needs no comma: at the start, after an opening bracket and after a
    // key.
    bool fresh_ = true;
    void comma() {
        if (!fresh_) out += ',';
        fresh_ = false;
    }
    void text_only(const std::string& s) {
        out += '"';
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
        out += '"';
    }
};

void write_label(json_writer& j, const chart_label& l) {
    j.open('{');
    j.field("role", l.role);
    j.lines("lines", l.lines);
    j.field("x", l.x);
    j.field("y", l.y);
    j.field("angle", l.angle);
    j.field("size", l.size);
    j.field("anchor", l.anchor);
    j.field("colour", l.colour);
    j.key("box");
    j.box(l.box);
    j.key("outline");
    j.open('[');
    for (const auto& [x, y] : label_outline(l)) j.pair(x, y);
    j.close(']');
    j.key("curve");
    // A negative curve means that the label belongs to none, and is written as null and not as a
    // number.
    if (l.curve >= 0)
        j.count(static_cast<std::size_t>(l.curve));
    else
        j.nothing();
    j.key("at");
    // NaN in at_x alone marks the point as absent; at_y is not looked at then.
    if (std::isnan(l.at_x))
        j.nothing();
    else
        j.pair(l.at_x, l.at_y);
    j.close('}');
}

}  // namespace

// Writes the members in a fixed order and keeps those without content as null or empty, so a
// reader finds the same keys in every chart. The context r supplies what the output takes from the
// request and not from the model: datum, pressure, altitude and the failed points.
std::string chart_model_json(const chart_model& m, const chart_json_context& r) {
    const chart_setup& o = m.options;
    const int units = o.units;
    json_writer j;
    j.open('{');
    j.field("schema", "wetgas-chart-1");
    j.field("units", units ? "IP" : "SI");
    j.field("datum", r.datum == WETGAS_DATUM_ASHRAE ? "ashrae" : "library");
    j.field("layout", o.layout == chart_layout::mollier ? "mollier" : "psychrometric");
    j.field("title", o.title);
    j.field("pressure", r.pressure);
    j.field("pressure_unit", property_unit(WETGAS_PROP_P, units));
    j.key("altitude");
    if (r.altitude_given) {
        j.value(r.altitude);
    } else {
        j.nothing();
    }
    j.field("altitude_unit", unit_text(quantity::length, units));
    j.field("t_unit", property_unit(WETGAS_PROP_TDB, units));
    j.field("w_unit", chart_w_unit(units, o.grams));
    j.field("h_unit", property_unit(WETGAS_PROP_HM, units));
    j.field("grams", o.grams);
    j.field("enthalpy_datum", o.enthalpy_datum);
    j.key("size");
    j.open('{');
    // The cast picks the overload: an int converts equally well to double and to bool, so the call
    // would not compile without it.
    j.field("width", static_cast<double>(o.width));
    j.field("height", static_cast<double>(o.height));
    j.close('}');
    j.key("paper");
    // A width of 0 means that no paper was chosen.
    if (o.paper_width_mm > 0) {
        j.open('{');
        j.field("width_mm", o.paper_width_mm);
        j.field("height_mm", o.paper_height_mm);
        j.close('}');
    } else {
        j.nothing();
    }
    j.key("range");
    j.open('{');
    j.field("t_min", o.t_min);
    j.field("t_max", o.t_max);
    j.field("w_max", o.w_max);
    j.close('}');
    j.key("frame");
    j.open('{');
    j.field("left", m.frame.left);
    j.field("top", m.frame.top);
    j.field("width", m.frame.width);
    j.field("height", m.frame.height);
    j.close('}');
    const chart_projection& pj = m.projection;
    j.key("projection");
    j.open('{');
    j.field("x0", pj.x0);
    j.field("xt", pj.xt);
    j.field("xw", pj.xw);
    j.field("xh", pj.xh);
    j.field("y0", pj.y0);
    j.field("yt", pj.yt);
    j.field("yw", pj.yw);
    j.field("yh", pj.yh);
    j.field("skew", pj.skew);
    j.close('}');
    j.key("styles");
    j.open('[');
    // The styles come from a fixed table and not from the model, so a reader can draw the families
    // without knowing their colours beforehand.
    for (const chart_style& s : chart_styles) {
        j.open('{');
        j.field("family", s.family);
        j.field("colour", s.colour);
        j.field("width", s.width);
        j.field("dash", s.dash);
        j.close('}');
    }
    j.close(']');
    j.key("curves");
    j.open('[');
    for (const chart_curve& c : m.curves) {
        j.open('{');
        j.field("family", c.family);
        j.field("value", c.value);
        j.field("label", c.label);
        j.key("pieces");
        // Each piece is an array of its own, so a curve that is interrupted stays so and its ends
        // are not joined.
        j.open('[');
        for (const auto& piece : c.pieces) {
            j.open('[');
            for (const chart_point& p : piece) j.point(p);
            j.close(']');
        }
        j.close(']');
        j.close('}');
    }
    j.close(']');
    j.key("enthalpy_scale");
    j.open('{');
    // The scale is written even when it is not shown; this flag tells a reader whether to draw it.
    j.field("shown", m.enthalpy_scale.shown);
    j.key("line");
    j.box(m.enthalpy_scale.line);
    j.key("ticks");
    j.open('[');
    for (const auto& t : m.enthalpy_scale.ticks) {
        j.open('{');
        j.field("value", t.value);
        j.key("from");
        j.pair(t.x1, t.y1);
        j.key("to");
        j.pair(t.x2, t.y2);
        j.field("major", t.major);
        j.close('}');
    }
    j.close(']');
    j.close('}');
    j.key("states");
    j.open('[');
    for (const chart_state& s : m.states) {
        j.open('{');
        j.field("label", s.label);
        j.key("at");
        j.point(s.at);
        j.field("description", s.description);
        j.field("inside", s.inside);
        j.close('}');
    }
    j.close(']');
    j.key("processes");
    j.open('[');
    for (const chart_process& p : m.processes) {
        j.open('{');
        j.key("from");
        // The ends are written as indices and not as labels.
        j.count(p.from);
        j.key("to");
        j.count(p.to);
        j.field("dh", p.dh);
        j.field("dw", p.dw);
        // A ratio that is not finite comes out as null through value().
        j.field("shr", p.shr);
        j.lines("text", p.text);
        j.close('}');
    }
    j.close(']');
    j.key("mixes");
    j.open('[');
    for (const chart_mix& x : m.mixes) {
        j.open('{');
        j.key("a");
        j.count(x.a);
        j.key("b");
        j.count(x.b);
        j.key("m");
        j.count(x.m);
        j.field("fraction_a", x.fraction_a);
        j.lines("text", x.text);
        j.close('}');
    }
    j.close(']');
    j.key("labels");
    j.open('[');
    for (const chart_label& l : m.labels) write_label(j, l);
    j.close(']');
    j.key("margin_labels");
    j.open('[');
    for (const chart_label& l : m.margin_labels) write_label(j, l);
    j.close(']');
    j.key("regions");
    j.open('[');
    for (const chart_region& g : m.regions) {
        j.open('{');
        j.field("name", g.name);
        j.key("corners");
        j.open('[');
        for (const chart_point& p : g.corners) j.point(p);
        j.close(']');
        j.close('}');
    }
    j.close(']');
    j.key("zones");
    j.open('[');
    for (const chart_zone& z : m.zones) {
        j.open('{');
        j.field("name", z.name);
        j.field("kind", z.kind);
        j.field("inputs", z.inputs);
        j.field("source", z.source);
        j.field("colour", z.colour);
        j.key("cooling_effect");
        // NaN in the first number stands for "no cooling effect" and makes the whole pair null.
        if (std::isnan(z.cooling_effect.first))
            j.nothing();
        else
            j.pair(z.cooling_effect.first, z.cooling_effect.second);
        j.key("corners");
        j.open('[');
        for (const chart_point& p : z.corners) j.point(p);
        j.close(']');
        j.key("hours");
        j.open('{');
        j.key("total");
        j.count(z.hours.total);
        j.key("sides");
        j.open('[');
        // Every side is listed, those with no hours too, so the array has the same length for each
        // zone.
        for (int k = 0; k < zone_side_count; ++k) {
            const std::size_t n = z.hours.count[static_cast<std::size_t>(k)];
            j.open('{');
            j.field("side", zone_side_name(static_cast<zone_side>(k)));
            j.key("hours");
            j.count(n);
            // 30 hours of 120 give 0.25. With no hours at all the NaN avoids a division by zero
            // and is written as null.
            j.field("fraction", z.hours.total ? static_cast<double>(n) / static_cast<double>(z.hours.total)
                                              : std::numeric_limits<double>::quiet_NaN());
            j.close('}');
        }
        j.close(']');
        j.close('}');
        j.close('}');
    }
    j.close(']');
    j.key("density");
    j.open('{');
    j.key("points");
    j.count(static_cast<std::size_t>(m.points));
    j.key("outside");
    j.count(static_cast<std::size_t>(m.points_outside));
    j.key("failed");
    // Taken from the request's context, because points that could not be fixed do not reach the
    // model.
    j.count(r.points_failed);
    j.key("max");
    j.count(static_cast<std::size_t>(m.density_max));
    j.key("cells");
    j.open('[');
    // A cell is a flat array of nine numbers to keep a large density short: t0, t1, w0, w1, the
    // count, then x0, y0, x1, y1 of its box.
    for (const chart_cell& c : m.density) {
        j.open('[');
        j.value(c.t0);
        j.value(c.t1);
        j.value(c.w0);
        j.value(c.w1);
        j.count(static_cast<std::size_t>(c.count));
        j.value(c.box.x0);
        j.value(c.box.y0);
        j.value(c.box.x1);
        j.value(c.box.y1);
        j.close(']');
    }
    j.close(']');
    j.close('}');
    j.key("protractor");
    j.open('{');
    j.field("shown", m.protractor.shown);
    j.key("centre");
    j.pair(m.protractor.cx, m.protractor.cy);
    j.field("r", m.protractor.r);
    j.key("rays");
    j.open('[');
    for (const auto& ray : m.protractor.rays) {
        j.open('{');
        j.field("shr", ray.shr);
        j.key("direction");
        j.pair(ray.dx, ray.dy);
        j.close('}');
    }
    j.close(']');
    j.close('}');
    j.key("legend");
    j.open('{');
    j.key("box");
    j.box(m.legend);
    j.lines("lines", m.legend_lines);
    j.key("entries");
    j.open('[');
    for (const auto& e : m.legend_entries) {
        j.open('{');
        j.field("swatch", e.swatch);
        j.field("family", e.family);
        j.field("colour", e.colour);
        j.key("box");
        j.box(e.box);
        j.close('}');
    }
    j.close(']');
    j.key("left_out");
    j.count(m.legend_left_out);
    j.close('}');
    j.key("unlabelled");
    j.open('[');
    for (std::size_t i : m.unlabelled) j.count(i);
    j.close(']');
    j.lines("unplaced", m.unplaced);
    // This list and the next are worked out from the finished model while writing; the model does
    // not store them.
    j.lines("layout_faults", chart_layout_faults(m));
    j.lines("missing_labels", chart_missing_labels(m));
    j.close('}');
    return j.out;
}

namespace {

// The calling thread's last chart: a caller that asks for the length first
// and then for the text with the same request gets the same text without
// the chart being computed twice.
struct last_chart {
    // The two belong together: json is the answer to request. An empty json means that nothing is
    // kept.
    std::string request, json;
};
// One per thread, so no lock is needed and threads do not replace each other's text. It holds the
// last chart's memory until another request replaces it or the thread ends.
thread_local last_chart thread_chart;

}  // namespace
}  // namespace wetgas::core

extern "C" {

// Runs the whole path: read the text, check and compute the request, build the model, write it,
// copy it out. Every failure ends as a reported reason, and exceptions are caught here because
// they must not pass into C code.
WETGAS_API int WETGAS_CALL wetgas_chart(const char* request, char* json, size_t size,
                                        size_t* length) {
    using wetgas::core::failure_detail;
    using wetgas::core::reason;
    using wetgas::core::report;
    wetgas::core::fp_guard guard;
    failure_detail d;
    // A null buffer is allowed with size 0, which is how a caller asks for the length alone.
    if (request == nullptr || (json == nullptr && size != 0)) {
        d.input = WETGAS_INPUT_POINTER;
        return report(WETGAS_REASON_NULL_POINTER, d);
    }
    try {
        wetgas::core::last_chart& last = wetgas::core::thread_chart;
        // Compares the full text and not the pointer, so a reused buffer with new content is not
        // mistaken for the old request. The test for an empty json matters for an empty request,
        // which would equal the initial empty one.
        if (request != last.request || last.json.empty()) {
            // Cleared before the work starts, so a request that fails leaves nothing behind and
            // the next call cannot pick up half a result.
            last.json.clear();
            last.request.clear();
            const wetgas::core::json doc = wetgas::core::json_reader(request).document();
            const wetgas::core::export_request r = wetgas::core::read_request(doc);
            const wetgas::core::chart_model m = wetgas::core::build_chart_model(
                {r.setup, r.marks, r.arrows, r.mixes, r.regions, r.points});
            std::string text = wetgas::core::chart_model_json(
                m, {r.datum, r.pressure, r.altitude_given, r.altitude, r.points_failed});
            // The order matters: copying the request may run out of memory, and json is then still
            // empty, so the entry does not count as filled. Moving the text in comes last.
            last.request = request;
            last.json = std::move(text);
        }
        // Copies from the kept text in both cases. If the buffer is too small the text stays kept,
        // and a second call with a larger one does not compute the chart again.
        const int rc = wetgas::core::copy_text_as_is(last.json.c_str(), json, size, length);
        if (rc == WETGAS_OK) return report(WETGAS_REASON_NONE);
        d.input = WETGAS_INPUT_TEXT;
        return report(WETGAS_REASON_TEXT_SIZE, d);
    } catch (const wetgas::core::bad_request& bad) {
        d.input = WETGAS_INPUT_TEXT;
        // The index is the byte offset in the request here, unlike for a failed state, where it
        // counts states and corners.
        d.index = bad.offset;
        d.lower = bad.lower;
        d.upper = bad.upper;
        return report(WETGAS_REASON_CHART_REQUEST, d);
    } catch (const wetgas::core::bad_state& bad) {
        return report(bad.why, bad.detail);
    } catch (const wetgas::core::bad_range& bad) {
        return report(bad.why, bad.detail);
    } catch (const wetgas::core::no_chart&) {
        return report(WETGAS_REASON_NO_CHART);
    } catch (...) {
        // Takes in everything not named above, such as a failed allocation, so nothing is thrown
        // past this function.
        return wetgas::core::translate_current_exception();
    }
}

}  // extern "C"
