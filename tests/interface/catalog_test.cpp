// The catalogue as a host reads it, through the C interface only: the counts,
// names, descriptions, units and pair inputs against the enumerators of
// wetgas.h and the tables of docs/reference.md, and every way a call can be
// refused.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "wetgas.h"

namespace {

using text_fn = std::function<int(char*, size_t, size_t*)>;

// The text a catalogue call gives, or "(code N)" when it refuses.
std::string text_of(const text_fn& call) {
    char buffer[WETGAS_TEXT_SIZE];
    size_t length = 0;
    const int rc = call(buffer, sizeof buffer, &length);
    // A refusal becomes a text of its own, so a comparison with an expected name fails and shows
    // the code. It is not empty, so a caller that only tests for emptiness would miss it.
    if (rc != WETGAS_OK) return "(code " + std::to_string(rc) + ")";
    // The reported length counts bytes without the terminating NUL, as strlen does.
    EXPECT_EQ(std::strlen(buffer), length);
    return buffer;
}

std::string name_of(int prop) {
    return text_of([prop](char* t, size_t n, size_t* l) { return wetgas_property_name(prop, t, n, l); });
}
std::string description_of(int prop) {
    return text_of(
        [prop](char* t, size_t n, size_t* l) { return wetgas_property_description(prop, t, n, l); });
}
std::string unit_of(int prop, int units) {
    return text_of([prop, units](char* t, size_t n, size_t* l) {
        return wetgas_property_unit(prop, units, t, n, l);
    });
}

struct enumerator {
    int code;
    std::string name;     // without its prefix
    std::string comment;  // the text of its comment
};

// The enumerators of wetgas.h that begin with prefix ("WETGAS_PROP_"), in
// the order the header lists them, read from the header itself so that a
// code added there is checked without a copy of it here; the count
// enumerator ends the list.
std::vector<enumerator> header_enumerators(const std::string& prefix) {
    // A header that cannot be opened records a failure and yields an empty list; the size
    // assertions in the callers then stop the test before anything is indexed.
    std::ifstream header(WETGAS_HEADER);
    EXPECT_TRUE(header) << "cannot read " << WETGAS_HEADER;
    std::vector<enumerator> out;
    std::string line;
    while (std::getline(header, line)) {
        const std::size_t at = line.find_first_not_of(' ');
        // The prefix has to be the first thing after the indentation, so a mention of an
        // enumerator inside a comment or further along a line is not taken for a definition.
        if (at == std::string::npos || line.compare(at, prefix.size(), prefix) != 0) continue;
        const std::size_t equals = line.find(" = ", at);
        // Only enumerators with an explicit value written with single spaces around the equals
        // sign are collected. One without it would be missing from the list and show up as a wrong
        // size in the caller.
        if (equals == std::string::npos) continue;
        // With an indentation of 4 and the 12 characters of "WETGAS_PROP_", the name TDEW starts
        // at 16 and the equals sign's blank is at 20, so the length is 20 - 4 - 12 = 4.
        const std::string name = line.substr(at + prefix.size(), equals - at - prefix.size());
        // The rest of the name must be exactly COUNT, as in WETGAS_PAIR_COUNT.
        // WETGAS_PROPERTY_COUNT does not match "WETGAS_PROP_" at all, and WETGAS_PROC_OUTPUTS is
        // collected like any other entry, which the process output test relies on.
        if (name == "COUNT") break;
        std::string comment;
        // The comment must open and close on the enumerator's own line; otherwise it stays empty
        // and the comparison with the description fails.
        const std::size_t open = line.find("/* "), close = line.find(" */");
        if (open != std::string::npos && close != std::string::npos && close > open)
            comment = line.substr(open + 3, close - open - 3);
        // atoi starts just after " = " and stops at the first character that is not a digit, so
        // the comma and the comment behind the number do no harm.
        out.push_back({std::atoi(line.c_str() + equals + 3), name, comment});
    }
    return out;
}

// The property names of a pair's inputs as its enumerator spells them; the
// enthalpy, entropy and volume inputs are HM, SM and VM, per unit mass of
// dry air.
std::pair<std::string, std::string> inputs_spelled(const std::string& pair) {
    const std::map<std::string, std::string> given = {{"H", "HM"}, {"S", "SM"}, {"V", "VM"}};
    // The cut is at the first underscore: "W_H" gives W and H, and H then becomes HM. A first
    // input whose own name held an underscore would be cut in the wrong place.
    const std::size_t cut = pair.find('_');
    std::string a = pair.substr(0, cut), b = pair.substr(cut + 1);
    if (given.count(a) != 0) a = given.at(a);
    if (given.count(b) != 0) b = given.at(b);
    return {a, b};
}

// Treats the header's text as the reference: the position in the list, the code, the name and the
// comment of each enumerator have to agree with what the catalogue calls return.
TEST(Catalogue, AgreesWithTheHeader) {
    int properties = -1, pairs = -1;
    ASSERT_EQ(wetgas_property_count(&properties), WETGAS_OK);
    ASSERT_EQ(wetgas_pair_count(&pairs), WETGAS_OK);
    EXPECT_EQ(properties, WETGAS_PROPERTY_COUNT);
    EXPECT_EQ(pairs, WETGAS_PAIR_COUNT);
    const std::vector<enumerator> header_properties = header_enumerators("WETGAS_PROP_");
    const std::vector<enumerator> header_pairs = header_enumerators("WETGAS_PAIR_");
    // The loops below index these lists by code, so the sizes have to be asserted, not merely
    // expected.
    ASSERT_EQ(header_properties.size(), static_cast<std::size_t>(properties));
    ASSERT_EQ(header_pairs.size(), static_cast<std::size_t>(pairs));

    for (int n = 0; n < properties; ++n) {
        const enumerator& e = header_properties[n];
        EXPECT_EQ(e.code, n) << e.name;
        EXPECT_EQ(name_of(n), e.name);
        EXPECT_EQ(description_of(n), e.comment) << "the header's comment on " << e.name;
        // The name is what wetgas_eval_str takes for the code.
        double by_code = 0, by_name = 0;
        // Not every property need succeed at this state; the code is kept so that the call by name
        // can be required to give the same result, success or failure. The values are compared
        // exactly, and only when there are any.
        const int rc = wetgas_eval(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, n, WETGAS_SI, &by_code);
        EXPECT_EQ(wetgas_eval_str(WETGAS_PAIR_TDB_W, 25.0, 0.01, 1.01325, e.name.c_str(), WETGAS_SI,
                                  &by_name),
                  rc)
            << e.name;
        if (rc == WETGAS_OK) {
            EXPECT_EQ(by_name, by_code) << e.name;
        }
    }
    for (int n = 0; n < pairs; ++n) {
        const enumerator& e = header_pairs[n];
        EXPECT_EQ(e.code, n) << e.name;
        int a = -1, b = -1;
        ASSERT_EQ(wetgas_pair_inputs(n, &a, &b), WETGAS_OK) << e.name;
        // The two input codes are turned back into property names, which ties the pair's
        // enumerator to the property list without a table of codes here.
        EXPECT_EQ(std::make_pair(name_of(a), name_of(b)), inputs_spelled(e.name)) << e.name;
    }
}

// Splits a table row at each " |", starting after the leading bar. For "| 0 | x |" the first cut
// is at 3, the cell " 0" loses its one leading blank, and the next cell starts at 5. A cell must
// not itself contain a blank followed by a bar.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::size_t start = 1;
    while (start < row.size()) {
        const std::size_t end = row.find(" |", start);
        if (end == std::string::npos) break;
        std::string cell = row.substr(start, end - start);
        if (!cell.empty() && cell[0] == ' ') cell.erase(0, 1);
        out.push_back(cell);
        start = end + 2;
    }
    return out;
}

// The rows of the table that follows a heading of the reference page.
std::vector<std::vector<std::string>> table_after(const std::string& heading) {
    std::ifstream page(WETGAS_REFERENCE_PAGE);
    EXPECT_TRUE(page) << "cannot read " << WETGAS_REFERENCE_PAGE;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool in_section = false, in_table = false;
    while (std::getline(page, line)) {
        // Each level-two heading decides afresh whether the section is the wanted one, so the
        // match is on the entire line. A "### " heading does not begin with "## " and leaves the
        // section open.
        if (line.rfind("## ", 0) == 0) in_section = line == heading;
        if (!in_section) continue;
        // The column titles also begin with "| ", but they come before this separator line and are
        // passed over because in_table is still false.
        if (line.rfind("|---", 0) == 0) {
            in_table = true;
        } else if (in_table && line.rfind("| ", 0) == 0) {
            rows.push_back(cells(line));
        } else if (in_table) {
            // The first line that is not a row ends the reading, so a second table in the same
            // section is not mixed in. A heading that is never found gives no rows, which the
            // callers' size assertions catch.
            break;
        }
    }
    return rows;
}

// "TDB, dry-bulb temperature" or "°C, °F": the two halves.
std::pair<std::string, std::string> halves(const std::string& cell) {
    // Only the first comma followed by a blank divides the cell, so a description may contain
    // further ones. Without any, the second half is empty.
    const std::size_t cut = cell.find(", ");
    return {cell.substr(0, cut), cut == std::string::npos ? "" : cell.substr(cut + 2)};
}

// The page writes "fraction" where the unit is 1.
std::string as_on_page(const std::string& unit) { return unit == "1" ? "fraction" : unit; }

// Rows are matched by position, so the page has to list the codes in ascending order without gaps.
// The column counts are asserted before any cell is read.
TEST(Catalogue, AgreesWithTheReferencePage) {
    const auto properties = table_after("## Properties");
    ASSERT_EQ(properties.size(), static_cast<std::size_t>(WETGAS_PROPERTY_COUNT));
    for (int n = 0; n < WETGAS_PROPERTY_COUNT; ++n) {
        const std::vector<std::string>& row = properties[n];
        ASSERT_EQ(row.size(), 5u) << "property row " << n;
        EXPECT_EQ(row[0], std::to_string(n));
        EXPECT_EQ(row[1], "`" + name_of(n) + "`");
        EXPECT_EQ(row[2], description_of(n));
        // Here the units are compared as the catalogue gives them, so a dimensionless property
        // stands as "1" in this table; only the input pair table writes "fraction".
        EXPECT_EQ(row[3], unit_of(n, WETGAS_SI));
        EXPECT_EQ(row[4], unit_of(n, WETGAS_IP));
        EXPECT_EQ(unit_of(n, 7), unit_of(n, WETGAS_IP)) << "any flag but 0 is IP";
    }
    const auto pairs = table_after("## Input pairs");
    ASSERT_EQ(pairs.size(), static_cast<std::size_t>(WETGAS_PAIR_COUNT));
    for (int n = 0; n < WETGAS_PAIR_COUNT; ++n) {
        const std::vector<std::string>& row = pairs[n];
        ASSERT_EQ(row.size(), 6u) << "pair row " << n;
        int a = -1, b = -1;
        ASSERT_EQ(wetgas_pair_inputs(n, &a, &b), WETGAS_OK);
        EXPECT_EQ(row[0], std::to_string(n));
        EXPECT_EQ(halves(row[2]), std::make_pair(name_of(a), description_of(a))) << n;
        EXPECT_EQ(halves(row[3]), std::make_pair(name_of(b), description_of(b))) << n;
        // A dimensionless input has the same unit in both systems but still needs both halves,
        // "fraction, fraction"; a lone "fraction" would leave the second half empty and fail.
        EXPECT_EQ(halves(row[4]), std::make_pair(as_on_page(unit_of(a, WETGAS_SI)),
                                                 as_on_page(unit_of(a, WETGAS_IP))))
            << n;
        EXPECT_EQ(halves(row[5]), std::make_pair(as_on_page(unit_of(b, WETGAS_SI)),
                                                 as_on_page(unit_of(b, WETGAS_IP))))
            << n;
    }
}

// What a refused or a successful text call leaves behind: the buffer is
// written only on success; the length also when only the buffer was short.
struct text_case {
    const char* what;
    std::function<int(char*, size_t, size_t*)> call;
    size_t size;          // bytes offered (the buffer holds more)
    bool null_text;       // pass NULL instead of the buffer
    bool null_length;     // pass NULL for the length
    int result;
    const char* text;     // in the buffer afterwards; nullptr: untouched
    long long length;     // in the length afterwards; -1: untouched
};

// Marks a length the call never wrote; it must stay far above the length of any catalogue text.
constexpr size_t untouched_length = 987654321;
constexpr char filler = '#';

TEST(Catalogue, TextCallsWriteOnlyWhatFits) {
    // Each helper binds the leading arguments and leaves the buffer, size and length open, so that
    // one table can hold calls to three different functions.
    auto name = [](int prop) {
        return [prop](char* t, size_t n, size_t* l) { return wetgas_property_name(prop, t, n, l); };
    };
    auto description = [](int prop) {
        return [prop](char* t, size_t n, size_t* l) {
            return wetgas_property_description(prop, t, n, l);
        };
    };
    auto unit = [](int prop, int units) {
        return [prop, units](char* t, size_t n, size_t* l) {
            return wetgas_property_unit(prop, units, t, n, l);
        };
    };
    // Sizes count the NUL, lengths do not: "TDEW" needs 5 bytes, and an offer of 4 is refused
    // while the length 4 is still reported. A bad code, or NULL text with a nonzero size, leaves
    // the length alone too. Lengths are bytes, so the middle dot and the degree sign count two
    // each: "kJ/(kg·K)" is 6 + 2 + 2 = 10. The literal is split before "F)" because F would
    // otherwise be read as part of the hex escape.
    const text_case cases[] = {
        {"name, room for text and NUL", name(WETGAS_PROP_TDEW), 5, false, false, 0, "TDEW", 4},
        {"name, no length wanted", name(WETGAS_PROP_TDEW), 5, false, true, 0, "TDEW", -1},
        {"name, no room for the NUL", name(WETGAS_PROP_TDEW), 4, false, false, 1, nullptr, 4},
        {"name, size 1", name(WETGAS_PROP_P), 1, false, false, 1, nullptr, 1},
        {"length query: NULL text, size 0", name(WETGAS_PROP_TDEW), 0, true, false, 1, nullptr, 4},
        {"size 0 with a buffer", name(WETGAS_PROP_TDEW), 0, false, false, 1, nullptr, 4},
        {"NULL text with a size", name(WETGAS_PROP_TDEW), 5, true, false, 1, nullptr, -1},
        {"property -1", name(-1), 64, false, false, 1, nullptr, -1},
        {"property past the last", name(WETGAS_PROPERTY_COUNT), 64, false, false, 1, nullptr, -1},
        {"property INT_MIN", name(INT_MIN), 64, false, false, 1, nullptr, -1},
        {"description", description(WETGAS_PROP_TDEW), 64, false, false, 0,
         "dew-point temperature", 21},
        {"description, short", description(WETGAS_PROP_TDEW), 21, false, false, 1, nullptr, 21},
        {"description, bad code", description(WETGAS_PROPERTY_COUNT), 64, false, false, 1,
         nullptr, -1},
        {"unit SI, UTF-8 bytes", unit(WETGAS_PROP_SM, WETGAS_SI), 64, false, false, 0,
         "kJ/(kg\xC2\xB7K)", 10},
        {"unit IP", unit(WETGAS_PROP_SM, WETGAS_IP), 64, false, false, 0,
         "Btu/(lb\xC2\xB7\xC2\xB0" "F)", 13},
        {"unit, flag 7 is IP", unit(WETGAS_PROP_P, 7), 64, false, false, 0, "psi", 3},
        {"unit of a fraction", unit(WETGAS_PROP_RH, WETGAS_SI), 64, false, false, 0, "1", 1},
        {"unit: the three bytes of °C without their NUL", unit(WETGAS_PROP_TDB, WETGAS_SI), 3,
         false, false, 1, nullptr, 3},
        {"unit, bad code", unit(-5, WETGAS_SI), 64, false, false, 1, nullptr, -1},
    };
    for (const text_case& c : cases) {
        // Must hold at least 64 bytes, the largest size the table offers, or a call could write
        // past its end.
        char buffer[WETGAS_TEXT_SIZE];
        std::memset(buffer, filler, sizeof buffer);
        size_t length = untouched_length;
        const int rc = c.call(c.null_text ? nullptr : buffer, c.size,
                              c.null_length ? nullptr : &length);
        EXPECT_EQ(rc, c.result) << c.what;
        if (c.text != nullptr) {
            EXPECT_STREQ(buffer, c.text) << c.what;
            // Nothing beyond the NUL is written.
            EXPECT_EQ(buffer[std::strlen(c.text) + 1], filler) << c.what;
        } else {
            // An assertion rather than an expectation, so that an overwritten buffer is reported
            // once and not for each byte.
            for (char ch : buffer) ASSERT_EQ(ch, filler) << c.what << ": buffer written";
        }
        if (c.length < 0) {
            EXPECT_EQ(length, untouched_length) << c.what;
        } else {
            EXPECT_EQ(length, static_cast<size_t>(c.length)) << c.what;
        }
    }
}

TEST(Catalogue, EveryTextFitsTheDocumentedSize) {
    for (int n = 0; n < WETGAS_PROPERTY_COUNT; ++n) {
        // The lambdas have three different types, so each is wrapped in text_fn to let the braced
        // list have a single element type.
        for (const text_fn& call : {text_fn([n](char* t, size_t s, size_t* l) {
                                        return wetgas_property_name(n, t, s, l);
                                    }),
                                    text_fn([n](char* t, size_t s, size_t* l) {
                                        return wetgas_property_description(n, t, s, l);
                                    }),
                                    text_fn([n](char* t, size_t s, size_t* l) {
                                        return wetgas_property_unit(n, WETGAS_IP, t, s, l);
                                    })}) {
            size_t length = 0;
            // NULL with size 0 is the way to ask for a length: the result is still the error code,
            // but the length is filled in.
            EXPECT_EQ(call(nullptr, 0, &length), WETGAS_INVALID_ARGUMENT);
            EXPECT_GT(length, 0u) << "property " << n;
            // Strictly less, which leaves the byte for the NUL in a buffer of WETGAS_TEXT_SIZE.
            EXPECT_LT(length, static_cast<size_t>(WETGAS_TEXT_SIZE)) << "property " << n;
        }
    }
}

TEST(Catalogue, CountAndPairCallsRefuseBadArguments) {
    EXPECT_EQ(wetgas_property_count(nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_pair_count(nullptr), WETGAS_INVALID_ARGUMENT);

    struct pair_case {
        const char* what;
        int pair;
        bool null_a, null_b;
    };
    const pair_case refused[] = {
        {"pair -1", -1, false, false},
        {"pair past the last", WETGAS_PAIR_COUNT, false, false},
        {"pair INT_MAX", INT_MAX, false, false},
        {"NULL a", WETGAS_PAIR_W_H, true, false},
        {"NULL b", WETGAS_PAIR_W_H, false, true},
    };
    for (const pair_case& c : refused) {
        // -7 is no property code, so a write to either output would be noticed.
        int a = -7, b = -7;
        EXPECT_EQ(wetgas_pair_inputs(c.pair, c.null_a ? nullptr : &a, c.null_b ? nullptr : &b),
                  WETGAS_INVALID_ARGUMENT)
            << c.what;
        EXPECT_EQ(a, -7) << c.what;
        // When only one pointer is NULL the other output must stay untouched as well, so both have
        // to be checked before either is written.
        EXPECT_EQ(b, -7) << c.what;
    }
    int a = -7, b = -7;
    // The pair used in the NULL cases is accepted with two good pointers, which shows that the
    // pointers caused those refusals.
    ASSERT_EQ(wetgas_pair_inputs(WETGAS_PAIR_W_H, &a, &b), WETGAS_OK);
    EXPECT_EQ(a, WETGAS_PROP_W);
    EXPECT_EQ(b, WETGAS_PROP_HM);
}

}  // namespace

namespace {

// Selects the call by number: 0 for the name, 1 for the description, anything else for the unit.
// The units flag matters only for the last.
std::string output_text(int which, int output, int units) {
    return text_of([=](char* t, size_t n, size_t* l) {
        switch (which) {
            case 0: return wetgas_process_output_name(output, t, n, l);
            case 1: return wetgas_process_output_description(output, t, n, l);
            default: return wetgas_process_output_unit(output, units, t, n, l);
        }
    });
}

// The unit of a process output as the header's comment and the process
// exports' conversions give it, for the outputs whose unit follows a
// property's.
TEST(Catalogue, ProcessOutputsAgreeWithTheHeader) {
    int count = -1;
    ASSERT_EQ(wetgas_process_output_count(&count), WETGAS_OK);
    EXPECT_EQ(count, WETGAS_PROC_OUTPUTS);
    std::vector<enumerator> header = header_enumerators("WETGAS_PROC_");
    ASSERT_FALSE(header.empty());
    ASSERT_EQ(header.back().name, "OUTPUTS");
    // The closing OUTPUTS entry is collected because only COUNT ends the reading. It is checked to
    // be last and then dropped, so that the rest are the outputs themselves.
    header.pop_back();
    ASSERT_EQ(header.size(), static_cast<std::size_t>(count));
    // Differences and heats share the unit of the quantity they are taken from, as DH does with
    // HM, and the ratios SHR and BYPASS share that of RH. An output not listed here is only
    // required to have a unit in both systems.
    const std::map<std::string, int> like_property = {
        {"TDB", WETGAS_PROP_TDB}, {"W", WETGAS_PROP_W},     {"HM", WETGAS_PROP_HM},
        {"RH", WETGAS_PROP_RH},   {"DH", WETGAS_PROP_HM},   {"DW", WETGAS_PROP_W},
        {"HEAT", WETGAS_PROP_HM}, {"WATER", WETGAS_PROP_W}, {"WATER_H", WETGAS_PROP_HM},
        {"ADP", WETGAS_PROP_TDB}, {"SHR", WETGAS_PROP_RH},  {"BYPASS", WETGAS_PROP_RH}};
    for (int n = 0; n < count; ++n) {
        const enumerator& e = header[static_cast<std::size_t>(n)];
        EXPECT_EQ(e.code, n) << e.name;
        EXPECT_EQ(output_text(0, n, 0), e.name);
        EXPECT_FALSE(output_text(1, n, 0).empty()) << e.name;
        // A refused call gives "(code N)", which is not empty, so the check above would let it
        // through.
        EXPECT_EQ(output_text(1, n, 0).find("(code"), std::string::npos) << e.name;
        const auto p = like_property.find(e.name);
        for (int units : {WETGAS_SI, WETGAS_IP}) {
            const std::string unit = output_text(2, n, units);
            EXPECT_EQ(unit.find("(code"), std::string::npos) << e.name;
            if (p != like_property.end()) {
                EXPECT_EQ(unit, unit_of(p->second, units)) << e.name;
            }
        }
    }
    // These two have no property to follow, so their units are spelled out; the volume flow is in
    // cfm even under the SI flag.
    EXPECT_EQ(output_text(2, WETGAS_PROC_CFM, WETGAS_SI), "cfm");
    EXPECT_EQ(output_text(2, WETGAS_PROC_DRY_AIR, WETGAS_IP), "lb/h");
}

TEST(Catalogue, ProcessOutputCallsRefuseBadArguments) {
    EXPECT_EQ(wetgas_process_output_count(nullptr), WETGAS_INVALID_ARGUMENT);
    // The cast gives the list a single type; an int and an enumerator side by side would not let
    // the loop deduce one.
    for (int bad : {-1, static_cast<int>(WETGAS_PROC_OUTPUTS), INT_MIN}) {
        for (int which = 0; which < 3; ++which) {
            char buffer[WETGAS_TEXT_SIZE] = "unset";
            size_t length = untouched_length;
            const int rc = which == 0   ? wetgas_process_output_name(bad, buffer, sizeof buffer, &length)
                           : which == 1 ? wetgas_process_output_description(bad, buffer, sizeof buffer, &length)
                                        : wetgas_process_output_unit(bad, 0, buffer, sizeof buffer, &length);
            EXPECT_EQ(rc, WETGAS_INVALID_ARGUMENT);
            int reason = -1;
            // Read directly after the refused call, so that the reason belongs to it. The buffer
            // and size are good, which leaves the output code as the only ground for refusal.
            wetgas_last_reason(&reason);
            EXPECT_EQ(reason, WETGAS_REASON_OUTPUT_CODE);
            EXPECT_STREQ(buffer, "unset");
            EXPECT_EQ(length, untouched_length);
        }
    }
    // A buffer too short gets the length only.
    char small[3] = "ab";
    size_t length = 0;
    EXPECT_EQ(wetgas_process_output_name(WETGAS_PROC_WATER_H, small, sizeof small, &length),
              WETGAS_INVALID_ARGUMENT);
    EXPECT_STREQ(small, "ab");
    // "WATER_H" has 7 bytes and would need 8; the 3 offered keep their old content.
    EXPECT_EQ(length, 7u);
}

}  // namespace
