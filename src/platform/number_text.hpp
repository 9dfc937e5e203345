// Numbers as text without the locale: std::to_chars where the C++ library
// has it for doubles (libstdc++), and snprintf in the C library's "%g" and
// "%f" formats otherwise (the libc++ of Emscripten), with the decimal point
// of the locale written back as '.'; both give the same digits, the shortest
// of the given precision.
#pragma once

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace hyx::platform {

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

}  // namespace hyx::platform
