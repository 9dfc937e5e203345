// The chart through the C interface: a request in, the model out as JSON
// in the caller's buffer by the catalogue's convention, and every refusal
// with its reason, the input it concerns and nothing written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "wetgas.h"

namespace {

// One record of wetgas_last_failure. The quantity is fetched with the rest but no test here
// compares it.
struct failure {
    int reason = -1, input = -1, quantity = 0;
    size_t index = 0;
};

// Call this straight after the refused call, before another one can take its place as the last
// failure. The range, lo and hi, is dropped here; the scope checks at the end of
// RefusalsNameTheirInput read it themselves.
failure last() {
    failure f;
    double lo = 0, hi = 0;
    EXPECT_EQ(wetgas_last_failure(&f.reason, &f.input, &f.index, &f.quantity, &lo, &hi), 0);
    return f;
}

// The model of a request: asked for its length first, then fetched.
std::string chart(const std::string& request) {
    // A null buffer of size 0 is refused as too small, yet the call still reports the length. That
    // length leaves out the closing NUL, so the buffer below takes length + 1 characters.
    size_t length = 0;
    EXPECT_EQ(wetgas_chart(request.c_str(), nullptr, 0, &length), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(last().reason, WETGAS_REASON_TEXT_SIZE);
    // Filled with '#' and not zeros, so that the '\0' found at text[length] below must have been
    // written by the call.
    std::vector<char> text(length + 1, '#');
    size_t again = 0;
    EXPECT_EQ(wetgas_chart(request.c_str(), text.data(), text.size(), &again), WETGAS_OK);
    EXPECT_EQ(again, length);
    EXPECT_EQ(text[length], '\0');
    // Built from the length and not from the terminator, so a NUL inside the model would stay in
    // the string for the tests to meet.
    return std::string(text.data(), length);
}

// Shared by two tests. The first state names its pair, the second gives the pair's code and no
// label, and the model must call it B, the name its process already uses. The second point lies at
// 500 degC, or 773.15 K, past the 645.15 K end of the dry-bulb range, so it counts as failed and
// not as outside.
const std::string two_states =
    R"({"units": "SI", "pressure": 1.01325,
        "states": [{"label": "A", "pair": "TDB_RH", "a": 30, "b": 0.5},
                   {"pair": 1, "a": 14, "b": 0.9}],
        "processes": [["A", "B"]],
        "regions": [{"name": "summer", "corners": [{"pair": "TDB_RH", "a": 23, "b": 0.3},
                     {"pair": "TDB_RH", "a": 26, "b": 0.3}, {"pair": "TDB_RH", "a": 26, "b": 0.6}]}],
        "points": [{"pair": "TDB_RH", "a": 20, "b": 0.5}, {"pair": "TDB_RH", "a": 500, "b": 0.5}]})";

TEST(ChartExport, ModelOfARequest) {
    const std::string m = chart(two_states);
    // rfind from position 0 can match only at the start, so this is a prefix test: schema, units
    // and datum must open the text in this order.
    ASSERT_EQ(m.rfind("{\"schema\":\"wetgas-chart-1\",\"units\":\"SI\",\"datum\":\"library\"", 0), 0u)
        << m.substr(0, 120);
    // Each part is sought on its own, so their order in the model is not tested. The degree sign's
    // literal is split before the C because a hexadecimal escape would take that C as one more
    // digit.
    for (const char* part :
         {"\"label\":\"A\"", "\"label\":\"B\"", "\"processes\":[{\"from\":0,\"to\":1,",
          "\"family\":\"saturation\"", "\"family\":\"enthalpy\"", "\"name\":\"summer\"",
          "\"points\":1,\"outside\":0,\"failed\":1", "\"protractor\":{\"shown\":true",
          "\"altitude\":null,", "\"t_unit\":\"\xC2\xB0" "C\""}) {
        EXPECT_NE(m.find(part), std::string::npos) << part;
    }
    // The same request again gives the same text; so does another thread.
    EXPECT_EQ(chart(two_states), m);
    std::string other;
    // The join ends the thread before other is read. It also has to come before the temporary
    // thread object is destroyed, since destroying a joinable one terminates the program.
    std::thread([&] { other = chart(two_states); }).join();
    EXPECT_EQ(other, m);
    // The datum and the unit system are the request's.
    const std::string ashrae = chart(R"({"units": "IP", "datum": "ashrae", "altitude": 5000})");
    EXPECT_NE(ashrae.find("\"units\":\"IP\",\"datum\":\"ashrae\""), std::string::npos);
    // The altitude comes back as the request gave it, 5000 in IP units, without a conversion to
    // metres.
    EXPECT_NE(ashrae.find("\"altitude\":5000,"), std::string::npos);
    EXPECT_NE(ashrae.find("ASHRAE datum"), std::string::npos);
}

// Zones with the hours of the points, a mixing line, the h-x diagram, a
// page and a standard range: the model carries them.
TEST(ChartExport, ZonesHoursMixesLayoutAndPage) {
    // MA lies on the line from RA to OA: 24 + 0.3 * (33 - 24) = 26.7, so the first mix must yield
    // a fraction near 0.3 without being given one. The second mix gives its fraction and a label
    // instead, and its point becomes state 3, after the three listed. Of the four points the one
    // at 500 degC fails, which leaves a total of 3 hours.
    const std::string request = R"({"layout": "mollier", "paper": "a4", "range": "normal", "title": "Site A",
        "states": [{"label": "OA", "pair": "TDB_RH", "a": 33, "b": 0.48},
                   {"label": "RA", "pair": "TDB_RH", "a": 24, "b": 0.5},
                   {"label": "MA", "pair": "TDB_W", "a": 26.7, "b": 0.011118}],
        "mixes": [["OA", "RA", "MA"], {"a": "OA", "b": "RA", "fraction_a": 0.5, "label": "M2"}],
        "zones": [{"kind": "envelope", "envelope": "A1"},
                  {"kind": "comfort", "clo": 1.0, "w_limit": null, "name": "winter"},
                  {"kind": "comfort", "clo": 0.5, "air_speed": 0.8}],
        "points": [{"pair": "TDB_RH", "a": 25, "b": 0.5}, {"pair": "TDB_RH", "a": 35, "b": 0.3},
                   {"pair": "TDB_RH", "a": 10, "b": 0.5}, {"pair": "TDB_RH", "a": 500, "b": 0.5}]})";
    const std::string m = chart(request);
    // Parts that stop inside a number, such as 0.3 for the fraction or 3. for the cooling effect,
    // leave the later digits open. The size is the page at 96 to the inch: 297 / 25.4 * 96 =
    // 1122.5, given as 1123, and 210 mm gives 794.
    for (const char* part :
         {"\"layout\":\"mollier\"", "\"paper\":{\"width_mm\":297,\"height_mm\":210}",
          "\"size\":{\"width\":1123,\"height\":794}",
          "\"range\":{\"t_min\":0,\"t_max\":50,\"w_max\":0.03}", "\"projection\":{\"x0\":",
          "\"mixes\":[{\"a\":0,\"b\":1,\"m\":2,\"fraction_a\":0.3",
          "{\"a\":0,\"b\":1,\"m\":3,\"fraction_a\":0.5", "\"label\":\"M2\",\"at\":[",
          "\"name\":\"class A1 (2021)\",\"kind\":\"envelope\"",
          "\"source\":\"ASHRAE TC 9.9 Thermal Guidelines, 5th edition (2021)\"",
          "\"hours\":{\"total\":3,\"sides\":[{\"side\":\"inside\",\"hours\":1,",
          "{\"side\":\"too hot\",\"hours\":1,", "\"name\":\"winter\",\"kind\":\"comfort\"",
          "\"colour\":\"#1b7837\",\"cooling_effect\":null,",
          "\"colour\":\"#5e3c99\",\"cooling_effect\":[3.",
          "\"name\":\"comfort 0.5 clo, 0.8 m/s\",\"kind\":\"comfort\"",
          "elevated air speed (SET, Gagge et al. 1986) with PMV (ISO 7730)\",\"colour\":",
          "\"margin_labels\":[{\"role\":\"title\",\"lines\":[\"Site A\"]", "\"enthalpy_scale\":{\"shown\":true"}) {
        EXPECT_NE(m.find(part), std::string::npos) << part;
    }
}

TEST(ChartExport, ABufferTooShortGetsNothing) {
    size_t length = 0;
    ASSERT_EQ(wetgas_chart(two_states.c_str(), nullptr, 0, &length), WETGAS_INVALID_ARGUMENT);
    // Exactly one character short, with room for the text but not for its NUL. The call must
    // refuse and not cut the text, though it still reports the length needed.
    std::vector<char> text(length, '#');
    size_t again = 0;
    EXPECT_EQ(wetgas_chart(two_states.c_str(), text.data(), text.size(), &again),
              WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(again, length);
    for (char c : text) ASSERT_EQ(c, '#');
    EXPECT_EQ(last().input, WETGAS_INPUT_TEXT);
}

TEST(ChartExport, RefusalsNameTheirInput) {
    // The meaning of index depends on the reason. For a fault in the request it is the offset in
    // the text, counted from 0; for a state out of range it is the state's place in its list, so
    // the second state has index 1.
    struct refusal {
        const char* what;
        std::string request;
        int result, reason, input;
        size_t index;
    };
    // These 37 characters enter the offsets below. The unknown "C" stands at 12 + 37 + 23 = 72, so
    // a change in this string's length moves that index.
    const std::string state_a = R"({"pair": "TDB_RH", "a": 30, "b": 0.5})";
    // The offset points to the value at fault, not its key: in {"colour": 1} it is 11, where the 1
    // stands. Where two values conflict it is the later one, as with the altitude at 28 or t_max
    // at 23. Text that ends too early is refused at its end, 12.
    const refusal cases[] = {
        {"not JSON", "{\"states\": [", 1, WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 12},
        {"text after the value", "{} x", 1, WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 3},
        {"not an object", "[1]", 1, WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 0},
        {"unknown key", R"({"colour": 1})", 1, WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 11},
        {"wrong type", R"({"pressure": "1"})", 1, WETGAS_REASON_CHART_REQUEST,
         WETGAS_INPUT_TEXT, 13},
        {"pressure and altitude", R"({"pressure": 1, "altitude": 0})", 1,
         WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 28},
        {"unknown pair", R"({"states": [{"pair": "TDB_XX", "a": 1, "b": 2}]})", 1,
         WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 21},
        {"unknown state of a process", "{\"states\": [" + state_a + "], \"processes\": [[\"A\", \"C\"]]}",
         1, WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 72},
        {"a region of two corners",
         "{\"regions\": [{\"corners\": [" + state_a + ", " + state_a + "]}]}", 1,
         WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 25},
        {"empty range", R"({"t_min": 30, "t_max": 10})", 1, WETGAS_REASON_CHART_REQUEST,
         WETGAS_INPUT_TEXT, 23},
        {"too small", R"({"width": 100})", 1, WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT, 10},
        {"a state out of range, the second",
         "{\"states\": [" + state_a + ", {\"pair\": \"TDB_RH\", \"a\": 400, \"b\": 0.5}]}", 4,
         WETGAS_REASON_T_RANGE, WETGAS_INPUT_A, 1},
        {"pressure out of range", R"({"pressure": 60})", 4, WETGAS_REASON_P_RANGE,
         WETGAS_INPUT_P, 0},
        {"altitude out of range", R"({"altitude": 20000})", 4, WETGAS_REASON_ALTITUDE_RANGE,
         WETGAS_INPUT_Z, 0},
        {"no saturated air", R"({"pressure": 0})", 4, WETGAS_REASON_NO_CHART, WETGAS_INPUT_NONE,
         0},
    };
    // Where a request's zone or mixing line is refused: at the value at fault.
    auto at = [](const std::string& request, const char* part) {
        // find returns the first match, so part must not occur earlier in the request. That is why
        // some parts carry a closing brace: "A"} picks out the label, where "A" alone would match
        // the mix's first state.
        return refusal{part, request, 1, WETGAS_REASON_CHART_REQUEST, WETGAS_INPUT_TEXT,
                       request.find(part)};
    };
    // Left open after the states so that each case can append its mixes. The states have no labels
    // and are referred to as A, B and C. C, at 20 degC, is colder than both A at 30 and B at 24,
    // so it cannot be a mixture of them.
    const std::string two = "{\"states\": [" + state_a +
                            ", {\"pair\": \"TDB_RH\", \"a\": 24, \"b\": 0.5}, "
                            "{\"pair\": \"TDB_RH\", \"a\": 20, \"b\": 0.9}], ";
    // Where a key is missing or the keys do not go together, there is no single value to point to,
    // and the offset is that of the whole object or list.
    const refusal further[] = {
        at(R"({"zones": [{"kind": "comfort", "met": 3}]})", "3}"),
        at(R"({"zones": [{"kind": "comfort", "air_speed": 2.5}]})", "2.5}"),
        at(R"({"zones": [{"kind": "envelope", "envelope": "B"}]})", "\"B\""),
        at(R"({"zones": [{"kind": "adaptive"}]})", "{\"kind\""),  // t_outdoor missing
        at(R"({"altitude": 4000, "zones": [{"kind": "envelope"}]})", "{\"kind\""),
        at(R"({"zones": [{"kind": "fog"}]})", "\"fog\""),
        at(R"({"zones": [{"kind": "adaptive", "clo": 1}]})", "1}"),
        at(R"({"layout": "sideways"})", "\"sideways\""),
        at(R"({"paper": "a3"})", "\"a3\""),
        at(R"({"range": "tropical"})", "\"tropical\""),
        at(two + R"("mixes": [["A", "B", "C"]]})", "[\"A\", \"B\", \"C\"]"),  // C off the line
        at(two + R"("mixes": [["A", "B"]]})", "[\"A\", \"B\"]"),
        at(two + R"("mixes": [{"a": "A", "b": "B", "fraction_a": 0.3}]})", "{\"a\""),  // no label
        at(two + R"("mixes": [{"a": "A", "b": "B", "fraction_a": 0.3, "label": "A"}]})", "\"A\"}"),
        at(two + R"("mixes": [{"a": "A", "b": "B", "fraction_a": 1.5, "label": "M"}]})", "1.5"),
        at(two + R"("mixes": [{"a": "A", "b": "B", "m": "C", "fraction_a": 0.3}]})", "{\"a\""),
    };
    std::vector<refusal> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(further), std::end(further));
    for (const refusal& c : all) {
        // Both start values must survive the call. Unlike a buffer that is too short, a refused
        // request does not set the length either.
        char text[16] = "unset";
        size_t length = 12345;
        EXPECT_EQ(wetgas_chart(c.request.c_str(), text, sizeof text, &length), c.result) << c.what;
        const failure f = last();
        EXPECT_EQ(f.reason, c.reason) << c.what;
        EXPECT_EQ(f.input, c.input) << c.what;
        EXPECT_EQ(f.index, c.index) << c.what;
        EXPECT_STREQ(text, "unset") << c.what;
        EXPECT_EQ(length, 12345u) << c.what;
    }
    // A zone's value outside its model's scope comes with the range it takes.
    for (const auto& [request, lower, upper] :
         {std::tuple{std::string(R"({"zones": [{"kind": "comfort", "met": 3}]})"), 1.0, 2.0},
          {R"({"units": "IP", "zones": [{"kind": "comfort", "air_speed": 500}]})", 0.0,
           2 / 0.00508},
          {R"({"zones": [{"kind": "adaptive", "t_outdoor": 40}]})", 10.0, 33.5}}) {
        // The range comes in the request's own units. The IP case gives 500 ft/min against an
        // upper end of 2 m/s, which is 2 / 0.00508, about 393.7 ft/min.
        double lo = 0, hi = 0;
        int reason = 0, input = 0, quantity = 0;
        size_t index = 0;
        // With no buffer and no length pointer, the reason is still the request's fault and not
        // the text size: the request is judged first.
        EXPECT_EQ(wetgas_chart(request.c_str(), nullptr, 0, nullptr), WETGAS_INVALID_ARGUMENT);
        ASSERT_EQ(wetgas_last_failure(&reason, &input, &index, &quantity, &lo, &hi), 0);
        EXPECT_EQ(reason, WETGAS_REASON_CHART_REQUEST) << request;
        EXPECT_DOUBLE_EQ(lo, lower) << request;
        EXPECT_DOUBLE_EQ(hi, upper) << request;
    }
    char text[4];
    EXPECT_EQ(wetgas_chart(nullptr, text, sizeof text, nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(last().reason, WETGAS_REASON_NULL_POINTER);
    // A null buffer is refused when its stated size is not 0; only the result is checked here, not
    // the reason.
    EXPECT_EQ(wetgas_chart("{}", nullptr, 4, nullptr), WETGAS_INVALID_ARGUMENT);
    // Deep nesting is refused, not a crash.
    const std::string deep = "{\"states\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The 100000 brackets are balanced, so the text does not simply end early. A parser that
    // recursed once for each of them could run out of stack.
    EXPECT_EQ(wetgas_chart(deep.c_str(), text, sizeof text, nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(last().reason, WETGAS_REASON_CHART_REQUEST);
}

}  // namespace
