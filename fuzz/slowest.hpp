// The slowest call a harness has seen, printed when the process exits, so a
// fuzzing run reports how long one call can take (under the sanitizers, which
// slow the library by a factor of two or three).
#pragma once

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace fuzz {

class slowest_call {
public:
    explicit slowest_call(const char* harness) : harness_(harness) {}
    ~slowest_call() {
        if (calls_ == 0) return;
        std::fprintf(stderr, "%s: %llu calls, slowest %.3f ms: %s\n", harness_,
                     static_cast<unsigned long long>(calls_), worst_ * 1e3, what_.c_str());
    }
    slowest_call(const slowest_call&) = delete;
    slowest_call& operator=(const slowest_call&) = delete;

    using clock = std::chrono::steady_clock;

    // Records one call that started at `start`; `describe` is asked for the
    // call's text only when it is the slowest so far.
    template <class Describe>
    void record(clock::time_point start, Describe describe) {
        const double seconds = std::chrono::duration<double>(clock::now() - start).count();
        ++calls_;
        if (seconds > worst_) {
            worst_ = seconds;
            what_ = describe();
        }
    }

private:
    const char* harness_;
    unsigned long long calls_ = 0;
    double worst_ = 0.0;
    std::string what_;
};

inline std::string format_call(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
inline std::string format_call(const char* fmt, ...) {
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

}  // namespace fuzz
