// What every harness shares: a reader that turns the fuzzer's bytes into
// codes, doubles and names, and the checks made after each call.
//
// A double is not taken only as eight raw bytes (almost all of which are far
// outside every range and would exercise only the range checks): a selector
// byte picks raw bits, one of the values where arithmetic goes wrong (NaN,
// infinities, zeros, subnormals, the largest and smallest normals), one of
// the range limits moved by a few units in the last place, or a value
// spread over a band the caller might plausibly pass.
#pragma once

#include <xmmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "slowest.hpp"
#include "wetgas.h"

namespace fuzz {

class input {
public:
    input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t remaining() const { return size_ - pos_; }

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    std::uint64_t bits(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | byte();
        return v;
    }

    // Mostly small codes around the valid ones, sometimes any 32-bit value.
    int code(int valid_count) {
        const std::uint8_t how = byte();
        if (how < 200) return static_cast<int>(how % (valid_count + 4)) - 2;
        return static_cast<int>(static_cast<std::uint32_t>(bits(4)));
    }

    // Unit-system flag: SI, IP, or any other int (which selects IP).
    int units() {
        const std::uint8_t how = byte();
        if (how < 120) return 0;
        if (how < 240) return 1;
        return static_cast<int>(static_cast<std::uint32_t>(bits(4)));
    }

    double real() {
        const std::uint8_t how = byte();
        switch (how % 8) {
            case 0: return raw();
            case 1: return special();
            case 2:
            case 3: return near_limit();
            default: return in_band();
        }
    }

    // The rest of the input as a NUL-terminated string of arbitrary bytes.
    std::string rest_as_text() {
        std::string s(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        const std::size_t nul = s.find('\0');
        if (nul != std::string::npos) s.resize(nul);
        return s;
    }

    // A hostile incoming MXCSR: every exception still masked (an unmasked one
    // would trap in the harness itself), but any rounding mode, flush to
    // zero, denormals are zero and sticky flags set.
    unsigned int hostile_mxcsr() {
        const auto v = static_cast<unsigned int>(bits(2));
        return (v & 0xE07Fu) | 0x1F80u;
    }

private:
    double raw() {
        const std::uint64_t b = bits(8);
        double d;
        std::memcpy(&d, &b, sizeof d);
        return d;
    }

    double special() {
        static const double values[] = {
            std::numeric_limits<double>::quiet_NaN(),
            -std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            0.0,
            -0.0,
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            DBL_MIN,
            DBL_MIN / 3.0,
            DBL_MAX,
            -DBL_MAX,
            DBL_EPSILON,
            1e-300,
            1e300,
            1.0,
            -1.0,
            2147483648.0,
        };
        return values[byte() % (sizeof values / sizeof values[0])];
    }

    // A limit of a range in the caller's units, moved by -8..7 ulps.
    double near_limit() {
        static const double limits[] = {
            -100.0, -99.99999999999997, 372.0, -148.0, 701.5999999999999,  // temperature
            0.0, 50.0, 50.00000000000001, 725.19, 1.01325, 14.696,         // pressure
            1.0, 0.01, 0.1,                                                // RH, W
            0.01, 100.0, 99.974, 373.124, 373.125, 374.0,                  // water range, degC
            -500.0, 10000.0, -1640.42, 32808.4,                            // altitude m, ft
            -273.15, -459.67, 0.0,                                         // absolute zero
        };
        double v = limits[byte() % (sizeof limits / sizeof limits[0])];
        int steps = static_cast<int>(byte() % 16) - 8;
        const double toward = (steps < 0 ? -1.0 : 1.0) * std::numeric_limits<double>::infinity();
        for (int i = 0; i < std::abs(steps); ++i) v = std::nextafter(v, toward);
        return v;
    }

    // Uniform over one of the bands of the inputs (any unit system).
    double in_band() {
        static const double bands[][2] = {
            {-110.0, 380.0},    // temperature, degC
            {-170.0, 720.0},    // temperature, degF
            {-0.1, 1.1},        // relative humidity
            {0.0, 0.05},        // humidity ratio, usual
            {0.0, 5.0},         // humidity ratio, far beyond saturation
            {-200.0, 3500.0},   // enthalpy, kJ/kg or Btu/lb
            {-3.0, 12.0},       // entropy
            {0.0, 60.0},        // specific volume; pressure in bar
            {0.0, 800.0},       // pressure, psi
            {0.0, 0.002},       // pressure near vacuum, bar
            {-600.0, 11000.0},  // altitude, m
            {-2000.0, 34000.0}, // altitude, ft
        };
        const double* band = bands[byte() % (sizeof bands / sizeof bands[0])];
        const double u = static_cast<double>(bits(4)) / 4294967295.0;
        return band[0] + (band[1] - band[0]) * u;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

[[noreturn]] inline void fail(const char* what, const std::string& call) {
    std::fprintf(stderr, "invariant broken: %s\n  call: %s\n", what, call.c_str());
    std::abort();
}

inline std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
inline bool same_bits(double x, double y) { return bits_of(x) == bits_of(y); }

// Answers compared across calls: the same bits, except that two zeros of
// either sign are one answer (-0.0 and +0.0 are one input of the state
// cache, and the state reads -0.0 as +0.0).
inline bool same_answer(double x, double y) { return same_bits(x, y) || (x == 0.0 && y == 0.0); }

// A NaN with a payload no computation produces: an output still holding it
// was not written.
inline double untouched() {
    const std::uint64_t b = 0x7FF4DEADBEEF0001ull;
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// What is wrong after a call, or nullptr: the result code is a documented
// one, the output was written only on success, the calling thread is in the
// default environment, and a successful answer is a finite number. Read
// MXCSR first: any arithmetic of the harness would set its flags.
inline const char* broken(int rc, double out) {
    if (_mm_getcsr() != 0x1F80u) return "MXCSR after the call is not 0x1F80";
    if (rc < 0 || rc > 4) return "result code outside 0..4";
    if (rc == 3) return "result 3 is reserved; nothing returns it";
    if (rc != 0 && !same_bits(out, untouched())) return "output written on failure";
    if (rc == 0 && !std::isfinite(out)) return "non-finite answer with result 0";
    return nullptr;
}

// What is wrong with the reason a call left, or nullptr: none exactly when
// it succeeded, otherwise a code of enum wetgas_reason with its sentence,
// and never the library's own fault. Only right after the call.
inline const char* broken_reason(int rc) {
    int reason = -1;
    if (wetgas_last_reason(&reason) != 0) return "wetgas_last_reason refused its pointer";
    if ((rc == 0) != (reason == WETGAS_REASON_NONE)) return "reason none with a failure, or a reason with success";
    if (reason == WETGAS_REASON_INTERNAL) return "a failure that the library calls its own fault";
    char text[WETGAS_TEXT_SIZE];
    if (wetgas_reason_text(reason, text, sizeof text, nullptr) != 0) return "a reason without its sentence";
    return nullptr;
}

// Aborts, naming the call, when broken() or broken_reason() finds
// something; call right after the call it checks.
template <class Describe>
void check_call(int rc, double out, Describe describe) {
    const unsigned int csr = _mm_getcsr();
    const char* what = broken(rc, out);
    if (what == nullptr) what = broken_reason(rc);
    if (what != nullptr) {
        std::fprintf(stderr,
                     "invariant broken: %s\n  call: %s\n  result %d, output %.17g, MXCSR 0x%X\n",
                     what, describe().c_str(), rc, out, csr);
        std::abort();
    }
}

}  // namespace fuzz
