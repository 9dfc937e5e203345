// Property names as text: case folding, trimming, decimal codes; the
// common words and the nearest name through the C interface.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "interface/names.hpp"
#include "interface/catalog.hpp"
#include "wetgas.h"

namespace {

struct code_case {
    const char* text;
    int code;
};

TEST(PropertyNames, CodeOfText) {
    const code_case cases[] = {
        {" hm\t", 19}, {"Tdew", 2}, {"TDEW ", 2}, {"H M", -1}, {"19", 19}, {"019", 19},
        {" 19 ", 19}, {"\t0019\n", 19}, {"0", 0}, {"+19", -1}, {"-1", -1}, {"46", 46},
        {"99999999999", 2147483647}, {"2147483648", 2147483647}, {"2147483647", 2147483647},
        {"99999999999x", -1},
        // Only a whole decimal code is a code: no trailing text, point,
        // exponent, base prefix or inner space, and no name after digits.
        {"19abc", -1}, {"13abc", -1}, {"3.5", -1}, {"13.7", -1}, {"1e1", -1}, {"0x13", -1},
        {"1 9", -1}, {"19HM", -1}, {"19 HM", -1}, {"19\t", 19},
        {"", -1}, {"   ", -1}, {"rh", 13}, {"Rh", 13}, {"RH", 13}, {"p", 3}, {"ds", 45},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wetgas::core::property_code_of(wetgas::core::trim_name(c.text)), c.code) << '"' << c.text << '"';
    }
}

TEST(PropertyNames, EveryNameInAnyCaseGivesItsCode) {
    for (int n = 0; n < wetgas::core::property_count; ++n) {
        std::string mixed = wetgas::core::property_name(n);
        for (std::size_t i = 0; i < mixed.size(); i += 2)
            mixed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(mixed[i])));
        EXPECT_EQ(wetgas::core::property_code_of(wetgas::core::trim_name(mixed.c_str())), n) << mixed;
        EXPECT_EQ(wetgas::core::property_code_of(wetgas::core::trim_name((" " + mixed + "\n").c_str())), n);
    }
}

TEST(PropertyNames, TrimKeepsInnerSpaceAndOtherBytes) {
    EXPECT_EQ(wetgas::core::trim_name("  a b\t"), "A B");
    EXPECT_EQ(wetgas::core::trim_name("\xe9t\xc3"), "\xe9T\xc3");
}

struct lookup_case {
    const char* text;
    int result;
    int reason;
    int code;  // stored on WETGAS_OK
};

constexpr int untouched_code = -77;

TEST(PropertyLookup, NamesCodesAndCommonWords) {
    const lookup_case cases[] = {
        // What wetgas_eval_str takes.
        {" hm\t", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_HM},
        {"019", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_HM},
        {"53", WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_CODE, 0},
        {"99999999999", WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_CODE, 0},
        // The words, in the writings people use.
        {"ENTHALPY", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_HM},
        {"Humidity ratio", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_W},
        {"humidity_ratio", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_W},
        {" Dew-point  temperature\n", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_TDEW},
        {"wet bulb", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_TWB},
        {"relative humidity", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_RH},
        {"Relative humidity over water", WETGAS_OK, WETGAS_REASON_NONE, WETGAS_PROP_RHW},
        // Near misses, words that could mean two properties, digits with a
        // word, nothing at all: no property.
        {"enthalpie", WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_NAME, 0},
        {"humidity", WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_NAME, 0},
        {"mole fraction", WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_NAME, 0},
        {"19 enthalpy", WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_NAME, 0},
        {"dew.point", WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_NAME, 0},
        {"", WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_NAME, 0},
    };
    for (const auto& c : cases) {
        int code = untouched_code, why = -1;
        EXPECT_EQ(wetgas_property_lookup(c.text, &code), c.result) << '"' << c.text << '"';
        ASSERT_EQ(wetgas_last_reason(&why), WETGAS_OK);
        EXPECT_EQ(why, c.reason) << '"' << c.text << '"';
        EXPECT_EQ(code, c.result == WETGAS_OK ? c.code : untouched_code) << '"' << c.text << '"';
    }
    int code = untouched_code;
    EXPECT_EQ(wetgas_property_lookup(nullptr, &code), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_property_lookup("hm", nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_property_nearest(nullptr, &code), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_property_nearest("hm", nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(code, untouched_code);
}

// Every word of the table is found, written in capitals with hyphens, and
// is its own nearest; wetgas_eval_str keeps its rule and takes none of them.
TEST(PropertyLookup, EveryCommonWordAndOnlyThroughTheLookup) {
    for (const wetgas::core::property_word* w = wetgas::core::property_words_begin(); w != wetgas::core::property_words_end();
         ++w) {
        std::string written = w->words;
        for (char& c : written) c = c == ' ' ? '-' : static_cast<char>(std::toupper(c));
        int code = untouched_code, nearest = untouched_code;
        EXPECT_EQ(wetgas_property_lookup(written.c_str(), &code), WETGAS_OK) << written;
        EXPECT_EQ(code, w->code) << written;
        EXPECT_EQ(wetgas_property_nearest(w->words, &nearest), WETGAS_OK) << w->words;
        EXPECT_EQ(nearest, w->code) << w->words;
        double out = 0;
        EXPECT_EQ(wetgas_eval_str(WETGAS_PAIR_TDB_RH, 25.0, 0.5, 1.01325, w->words, WETGAS_SI, &out),
                  WETGAS_INVALID_ARGUMENT)
            << w->words;
    }
}

TEST(PropertyNearest, NearMissesAndNothingNear) {
    const struct {
        const char* text;
        int code;  // -1: nothing near
    } cases[] = {
        {"ENTHALPIE", WETGAS_PROP_HM},   // two edits from a word
        {"TWD", WETGAS_PROP_TWB},        // one from a name
        {"HMX", WETGAS_PROP_HM},         // one from HM and from HMH: the first code
        {"dew pont", WETGAS_PROP_TDEW},  // a letter left out
        {"wte bulb", WETGAS_PROP_TWB},   // two neighbours exchanged
        {"Tdew", WETGAS_PROP_TDEW},      // a name is its own nearest
        {"19", WETGAS_PROP_HM},          // and so is a code
        {"X", -1},                       // no edit is fewer than half of one letter
        {"HMXX", -1},                    // two edits of four letters are not fewer than half
        {"humidity", -1},                // six letters short of the nearest word
        {"zzzzzzzz", -1},
        {"a text much longer than any name or common word of the catalogue", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        int code = untouched_code;
        const int rc = wetgas_property_nearest(c.text, &code);
        EXPECT_EQ(rc, c.code < 0 ? WETGAS_INVALID_ARGUMENT : WETGAS_OK) << '"' << c.text << '"';
        EXPECT_EQ(code, c.code < 0 ? untouched_code : c.code) << '"' << c.text << '"';
    }
}

TEST(PropertyNames, WordsAreKeyedOneWay) {
    EXPECT_EQ(wetgas::core::words_of("  Dew-Point\t_temperature "), "dew point temperature");
    EXPECT_EQ(wetgas::core::words_of("\xc3\x89T\xc3\x89"), "\xc3\x89t\xc3\x89");
}

}  // namespace
