// Property names as text: case folding, trimming, decimal codes.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "interface/names.hpp"
#include "interface/catalog.hpp"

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
        EXPECT_EQ(hyx::property_code_of(hyx::trim_name(c.text)), c.code) << '"' << c.text << '"';
    }
}

TEST(PropertyNames, EveryNameInAnyCaseGivesItsCode) {
    for (int n = 0; n < hyx::property_count; ++n) {
        std::string mixed = hyx::property_name(n);
        for (std::size_t i = 0; i < mixed.size(); i += 2)
            mixed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(mixed[i])));
        EXPECT_EQ(hyx::property_code_of(hyx::trim_name(mixed.c_str())), n) << mixed;
        EXPECT_EQ(hyx::property_code_of(hyx::trim_name((" " + mixed + "\n").c_str())), n);
    }
}

TEST(PropertyNames, TrimKeepsInnerSpaceAndOtherBytes) {
    EXPECT_EQ(hyx::trim_name("  a b\t"), "A B");
    EXPECT_EQ(hyx::trim_name("\xe9t\xc3"), "\xe9T\xc3");
}

}  // namespace
