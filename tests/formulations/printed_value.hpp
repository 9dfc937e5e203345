// Check values printed with a fixed number of digits: the tolerance of each
// is half a unit in its last printed digit, read from the text itself.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace printed {

inline double value(const char* text) { return std::strtod(text, nullptr); }

// Half a unit in the last digit of a decimal number as written ("611.657",
// "-1.4051e-3", "2.17303e7").
inline double half_unit(const char* text) {
    const char* e = std::strpbrk(text, "eE");
    const char* end = e != nullptr ? e : text + std::strlen(text);
    const char* dot = std::strchr(text, '.');
    const int decimals = (dot != nullptr && dot < end) ? static_cast<int>(end - dot - 1) : 0;
    const int exponent = e != nullptr ? std::atoi(e + 1) : 0;
    return 0.5 * std::pow(10.0, exponent - decimals);
}

}  // namespace printed

// The slack of one part in 1e6 of the half unit absorbs the binary rounding
// of the printed decimal.
#define EXPECT_PRINTED(actual, text) \
    EXPECT_NEAR((actual), printed::value(text), printed::half_unit(text) * (1.0 + 1e-6)) << (text)
