#include "interface/names.hpp"

#include <cstring>

#include "interface/catalog.hpp"

namespace hyx {

namespace {

// The classic locale's classes, written out so that no global locale setting
// of the host can change them.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The text equals a name of the table: same length, same bytes. A name
// that ends first (its terminator reached, even against a NUL inside the
// text) is shorter; a mismatch on the first byte ends most comparisons.
bool equals_name(const std::string& text, const char* name) {
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (name[i] == '\0' || name[i] != text[i]) return false;
    }
    return name[i] == '\0';
}

}  // namespace

// The white space is found on the text itself and only the name between
// is copied: one string, held in place for short names, and no second copy.
std::string trim_name(const char* text) {
    std::size_t end = std::strlen(text);
    while (end > 0 && is_space(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && is_space(text[begin])) ++begin;
    std::string s(text + begin, end - begin);
    for (char& c : s) c = to_upper(c);
    return s;
}

// A code is the whole text in decimal digits: no sign, no point, no
// exponent, no base prefix and nothing after it ("13abc", "13.7", "1e1",
// "0x13" and "1 9" are no codes). Leading zeros are allowed; a number too
// large for an int saturates at 2147483647, a code out of range like any
// other.
int property_code_of(const std::string& cleaned) {
    if (!cleaned.empty() && is_digit(cleaned[0])) {
        long long value = 0;
        for (char c : cleaned) {
            if (!is_digit(c)) return -1;
            if (value <= 2147483647LL) value = value * 10 + (c - '0');
        }
        return value > 2147483647LL ? 2147483647 : static_cast<int>(value);
    }
    for (int n = 0; n < property_count; ++n) {
        if (equals_name(cleaned, property_name(n))) return n;
    }
    return -1;
}

}  // namespace hyx
