// Numbers as text without the locale: std::to_chars where the C++ library
// has it for doubles (libstdc++), and snprintf in the C library's "%g" and
// "%f" formats otherwise (the libc++ of Emscripten), with the decimal point
// of the locale written back as '.'; both give the same digits, the shortest
// of the given precision.
#pragma once

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <string>

namespace wetgas::core::platform {

#if !defined(__cpp_lib_to_chars)
inline std::string point_as_dot(const char* text) {
    std::string s(text);
    const char* point = std::localeconv()->decimal_point;
    const std::size_t n = point ? std::strlen(point) : 0;
    if (n == 0 || (n == 1 && point[0] == '.')) return s;
    const auto at = s.find(point);
    if (at != std::string::npos) s.replace(at, n, ".");
    return s;
}
#endif

// %g-style with `precision` significant digits.
inline std::string general_text(double v, int precision) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    return {buf, r.ptr};
#else
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    return point_as_dot(buf);
#endif
}

// Fixed with `decimals` digits after the point.
inline std::string fixed_text(double v, int decimals) {
    char buf[400];
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return {buf, r.ptr};
#else
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return point_as_dot(buf);
#endif
}

// The shortest text that reads back to the same double.
inline std::string shortest_text(double v) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return {buf, r.ptr};
#else
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return point_as_dot(buf);
#endif
}

// A number written with a '.' as its point, whatever the locale: the whole
// of [first, last) must be read; false otherwise.
inline bool read_number(const char* first, const char* last, double& out) {
#if defined(__cpp_lib_to_chars)
    const auto r = std::from_chars(first, last, out);
    return r.ec == std::errc() && r.ptr == last;
#else
    std::string text(first, last);
    const char* point = std::localeconv()->decimal_point;
    if (point && point[0] != '.' && point[0] != '\0') {
        const auto at = text.find('.');
        if (at != std::string::npos) text.replace(at, 1, point);
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
#endif
}

}  // namespace wetgas::core::platform
