#include "interface/names.hpp"

#include <cstring>

#include "interface/units.hpp"

namespace hyx {

namespace {

// The classic locale's classes, written out so that no global locale setting
// of the host can change them.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string trim_name(const char* text) {
    std::string s(text);
    for (char& c : s) c = to_upper(c);
    std::size_t end = s.size();
    while (end > 0 && is_space(s[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && is_space(s[begin])) ++begin;
    return s.substr(begin, end - begin);
}

int property_code_of(const std::string& cleaned) {
    if (!cleaned.empty() && is_digit(cleaned[0])) {
        long long value = 0;
        for (char c : cleaned) {
            if (!is_digit(c)) break;
            value = value * 10 + (c - '0');
            if (value > 2147483647LL) return 2147483647;
        }
        return static_cast<int>(value);
    }
    for (int n = 0; n < property_count; ++n) {
        if (cleaned == property_name(n)) return n;
    }
    return -1;
}

}  // namespace hyx
