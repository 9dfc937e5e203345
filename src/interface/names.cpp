#include "interface/names.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "interface/catalog.hpp"
#include "wetgas.h"

namespace wetgas::core {

namespace {

// The classic locale's classes, written out so that no global locale setting
// of the host can change them.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The words people use for the properties asked most, before they know the
// catalogue's names; keyed as words_of gives them. Each names one property:
// a word that could mean two ("humidity", "mole fraction") is not here.
constexpr property_word words_table[] = {
    {"dry bulb", WETGAS_PROP_TDB},
    {"drybulb", WETGAS_PROP_TDB},
    {"dry bulb temperature", WETGAS_PROP_TDB},
    {"temperature", WETGAS_PROP_TDB},
    {"air temperature", WETGAS_PROP_TDB},
    {"wet bulb", WETGAS_PROP_TWB},
    {"wetbulb", WETGAS_PROP_TWB},
    {"wet bulb temperature", WETGAS_PROP_TWB},
    {"dew point", WETGAS_PROP_TDEW},
    {"dewpoint", WETGAS_PROP_TDEW},
    {"dew point temperature", WETGAS_PROP_TDEW},
    {"frost point", WETGAS_PROP_TDEW},
    {"pressure", WETGAS_PROP_P},
    {"total pressure", WETGAS_PROP_P},
    {"barometric pressure", WETGAS_PROP_P},
    {"saturation pressure", WETGAS_PROP_PWS},
    {"saturation vapour pressure", WETGAS_PROP_PWS},
    {"saturation vapor pressure", WETGAS_PROP_PWS},
    {"vapour pressure", WETGAS_PROP_PW},
    {"vapor pressure", WETGAS_PROP_PW},
    {"partial pressure", WETGAS_PROP_PW},
    {"water vapour pressure", WETGAS_PROP_PW},
    {"water vapor pressure", WETGAS_PROP_PW},
    {"vapour mole fraction", WETGAS_PROP_XW},
    {"vapor mole fraction", WETGAS_PROP_XW},
    {"specific humidity", WETGAS_PROP_MW},
    {"humidity ratio", WETGAS_PROP_W},
    {"mixing ratio", WETGAS_PROP_W},
    {"moisture content", WETGAS_PROP_W},
    {"saturation humidity ratio", WETGAS_PROP_WS},
    {"humidity ratio at saturation", WETGAS_PROP_WS},
    {"relative humidity", WETGAS_PROP_RH},
    {"relative humidity over water", WETGAS_PROP_RHW},
    {"relative humidity over liquid water", WETGAS_PROP_RHW},
    {"specific volume", WETGAS_PROP_VM},
    {"volume", WETGAS_PROP_VM},
    {"enthalpy", WETGAS_PROP_HM},
    {"specific enthalpy", WETGAS_PROP_HM},
    {"entropy", WETGAS_PROP_SM},
    {"specific entropy", WETGAS_PROP_SM},
    {"specific heat", WETGAS_PROP_CPM},
    {"heat capacity", WETGAS_PROP_CPM},
    {"specific heat capacity", WETGAS_PROP_CPM},
    {"viscosity", WETGAS_PROP_MUM},
    {"dynamic viscosity", WETGAS_PROP_MUM},
    {"thermal conductivity", WETGAS_PROP_KM},
    {"conductivity", WETGAS_PROP_KM},
    {"prandtl number", WETGAS_PROP_PRM},
    {"diffusivity", WETGAS_PROP_DAW},
    {"diffusion coefficient", WETGAS_PROP_DAW},
    {"schmidt number", WETGAS_PROP_SCM},
    {"density", WETGAS_PROP_RHO},
    {"degree of saturation", WETGAS_PROP_DS},
    {"absolute humidity", WETGAS_PROP_AH},
    {"compressibility factor", WETGAS_PROP_ZM},
    {"compressibility", WETGAS_PROP_ZM},
};

constexpr bool words_are_keys() {
    for (const property_word& w : words_table) {
        if (!is_property_code(w.code)) return false;
        const std::string_view s(w.words);
        if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            const bool letter = c >= 'a' && c <= 'z';
            if (!letter && !(c == ' ' && s[i - 1] != ' ')) return false;
        }
    }
    return true;
}
static_assert(words_are_keys(),
              "a common word that words_of cannot give back, or without its property");

// Within two edits the lengths differ by two at most; no name or word is
// longer than this, so the rows of the distance fit on the stack.
constexpr std::size_t most_edits = 2;
constexpr std::size_t longest_candidate = 40;

constexpr bool candidates_fit() {
    for (const property_word& w : words_table)
        if (std::string_view(w.words).size() > longest_candidate) return false;
    for (const property_row& r : property_table)
        if (std::string_view(r.name).size() > longest_candidate) return false;
    return true;
}
static_assert(candidates_fit(), "a name or word longer than longest_candidate");

// Edit distance with the exchange of neighbours (the optimal string
// alignment distance) of two texts of at most longest_candidate + most_edits
// bytes; the rows are kept on the stack, three at a time.
std::size_t edits(std::string_view a, std::string_view b) {
    constexpr std::size_t width = longest_candidate + most_edits + 1;
    std::size_t before[width], last[width], row[width];
    for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        std::copy(last, last + b.size() + 1, before);
        std::copy(row, row + b.size() + 1, last);
    }
    return last[b.size()];
}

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

const property_word* property_words_begin() { return std::begin(words_table); }
const property_word* property_words_end() { return std::end(words_table); }

std::string words_of(const char* text) {
    std::string s;
    bool space = false;
    for (const char* c = text; *c != '\0'; ++c) {
        const char k = (*c == '-' || *c == '_') ? ' ' : *c;
        if (is_space(k)) {
            space = !s.empty();
            continue;
        }
        if (space) s += ' ';
        space = false;
        s += to_lower(k);
    }
    return s;
}

int property_of_words(const std::string& words) {
    for (const property_word& w : words_table)
        if (words == w.words) return w.code;
    return -1;
}

int nearest_property(const char* text) {
    const std::string key = words_of(text);
    if (key.empty() || key.size() > longest_candidate + most_edits) return -1;
    int best = -1;
    std::size_t best_edits = most_edits + 1;
    auto consider = [&](std::string_view candidate, int code) {
        const std::size_t longer = std::max(candidate.size(), key.size());
        if (longer - std::min(candidate.size(), key.size()) >= best_edits) return;
        const std::size_t d = edits(key, candidate);
        if (d < best_edits && 2 * d < key.size()) {
            best_edits = d;
            best = code;
        }
    };
    char lower[longest_candidate + 1];
    for (const property_row& r : property_table) {
        std::size_t n = 0;
        for (; r.name[n] != '\0'; ++n) lower[n] = to_lower(r.name[n]);
        consider(std::string_view(lower, n), r.code);
    }
    for (const property_word& w : words_table) consider(w.words, w.code);
    return best;
}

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

}  // namespace wetgas::core
