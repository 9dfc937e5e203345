// Compares two golden tables written by golden_tool, value by value, for a
// build whose mathematical library may round differently from the one the
// committed table was written on (another processor, another C library).
// Result codes and the states' structure must agree exactly; the outputs,
// and the inputs derived from outputs, within a relative tolerance.
//
// Usage:
//   golden_compare EXPECTED ACTUAL TOLERANCE
//
// Prints, for the inputs a, b and p and for each property, the number of
// values compared, how many differ and in how many bits in all, and the
// largest relative difference |x - y| / max(|x|, |y|); then the totals.
// Exit status 0 when every code agrees and no difference exceeds TOLERANCE,
// 1 when one does, 2 when a table cannot be read or their lines do not
// correspond.
#include <bitset>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct field_stats {
    long compared = 0;
    long differing = 0;
    long bits = 0;
    double largest = 0.0;
};

std::vector<std::string> read_lines(const char* path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    ok = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    std::string t;
    while (in >> t) tokens.push_back(t);
    return tokens;
}

// The 64 bits of a "HEX(DIGITS)" number.
bool parse_bits(const std::string& text, std::uint64_t& bits) {
    const std::size_t open = text.find('(');
    if (open != 16) return false;
    const std::string hex = text.substr(0, 16);
    char* end = nullptr;
    bits = std::strtoull(hex.c_str(), &end, 16);
    return end == hex.c_str() + hex.size();
}

double as_double(std::uint64_t bits) {
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

double relative_difference(double x, double y) {
    if (x == y) return 0.0;  // also +0 and -0
    if (std::isnan(x) && std::isnan(y)) return 0.0;
    const double scale = std::fmax(std::fabs(x), std::fabs(y));
    return std::fabs(x - y) / scale;
}

// A token "NAME:CODE[:NUMBER]" or "a=NUMBER".
struct field {
    std::string name;
    std::string code;  // empty for the inputs
    std::string number;
};

bool parse_field(const std::string& token, field& f) {
    const std::size_t eq = token.find('=');
    if (eq != std::string::npos) {
        f = {token.substr(0, eq), "", token.substr(eq + 1)};
        return true;
    }
    const std::size_t c1 = token.find(':');
    if (c1 == std::string::npos) return false;
    const std::size_t c2 = token.find(':', c1 + 1);
    f.name = token.substr(0, c1);
    f.code = token.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    f.number = c2 == std::string::npos ? "" : token.substr(c2 + 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: golden_compare EXPECTED ACTUAL TOLERANCE\n";
        return 2;
    }
    const double tolerance = std::strtod(argv[3], nullptr);
    bool ok_expected = false, ok_actual = false;
    const std::vector<std::string> expected = read_lines(argv[1], ok_expected);
    const std::vector<std::string> actual = read_lines(argv[2], ok_actual);
    if (!ok_expected || !ok_actual) {
        std::cerr << "golden_compare: cannot read " << (ok_expected ? argv[2] : argv[1]) << "\n";
        return 2;
    }
    if (expected.size() != actual.size() || expected.empty()) {
        std::cerr << "golden_compare: " << expected.size() << " states in " << argv[1] << ", "
                  << actual.size() << " in " << argv[2] << "\n";
        return 2;
    }

    std::vector<std::string> order;  // names in the order of the table
    std::map<std::string, field_stats> stats;
    long code_mismatches = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<std::string> want = split(expected[i]);
        const std::vector<std::string> got = split(actual[i]);
        if (want.size() != got.size() || want.size() < 2 || want[0] != got[0] ||
            want[1] != got[1]) {
            std::cerr << "golden_compare: state " << i + 1 << " has another form:\n  "
                      << expected[i].substr(0, 60) << "\n  " << actual[i].substr(0, 60) << "\n";
            return 2;
        }
        for (std::size_t k = 2; k < want.size(); ++k) {
            field w, g;
            if (!parse_field(want[k], w) || !parse_field(got[k], g) || w.name != g.name) {
                std::cerr << "golden_compare: state " << i + 1 << ": '" << want[k] << "' against '"
                          << got[k] << "'\n";
                return 2;
            }
            if (stats.find(w.name) == stats.end()) order.push_back(w.name);
            field_stats& s = stats[w.name];
            if (w.code != g.code) {
                ++code_mismatches;
                if (code_mismatches <= 10) {
                    std::cerr << "golden_compare: state " << i + 1 << " " << w.name << ": result "
                              << w.code << " expected, " << g.code << " now\n";
                }
                continue;
            }
            if (w.number.empty()) continue;  // a failure code on both sides
            std::uint64_t wb = 0, gb = 0;
            if (!parse_bits(w.number, wb) || !parse_bits(g.number, gb)) {
                std::cerr << "golden_compare: state " << i + 1 << " " << w.name << ": no number\n";
                return 2;
            }
            ++s.compared;
            if (wb == gb) continue;
            ++s.differing;
            s.bits += static_cast<long>(std::bitset<64>(wb ^ gb).count());
            const double r = relative_difference(as_double(wb), as_double(gb));
            if (r > s.largest || std::isnan(r)) s.largest = std::isnan(r) ? INFINITY : r;
        }
    }

    field_stats total;
    std::printf("%-6s %9s %9s %9s %14s\n", "value", "compared", "differing", "bits", "largest rel.");
    for (const std::string& name : order) {
        const field_stats& s = stats[name];
        std::printf("%-6s %9ld %9ld %9ld %14.3g\n", name.c_str(), s.compared, s.differing, s.bits,
                    s.largest);
        total.compared += s.compared;
        total.differing += s.differing;
        total.bits += s.bits;
        if (s.largest > total.largest) total.largest = s.largest;
    }
    std::printf("%-6s %9ld %9ld %9ld %14.3g\n", "all", total.compared, total.differing, total.bits,
                total.largest);
    std::printf("%zu states; %ld result codes differ; tolerance %g\n", expected.size(),
                code_mismatches, tolerance);
    const bool pass = code_mismatches == 0 && total.largest <= tolerance;
    std::printf("golden_compare: %s\n", pass ? "within tolerance" : "OUTSIDE tolerance");
    return pass ? 0 : 1;
}
