// Many states from CSV: a header naming two input quantities (and optionally
// the pressure), one state per line; out go the input columns, the requested
// properties and an error column. A bad line gets its message in the error
// column and the rest goes on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inputs.hpp"

namespace wgcli {

struct batch_options {
    std::vector<int> properties;  // property codes, in output order
    int units = 0;
    pressure_input pressure;  // for files without a pressure column
    unsigned threads = 1;
    std::optional<int> digits;  // significant digits; exact when empty
    // Bytes of input per block of lines handed to a thread.
    std::size_t block_bytes = std::size_t{1} << 14;
    // Called after each block is written with the bytes and lines done so far.
    std::function<void(std::uintmax_t bytes, std::uintmax_t lines)> progress;
};

struct batch_summary {
    std::uintmax_t rows = 0;    // data lines written
    std::uintmax_t failed = 0;  // of those, lines with a message in the error column
    std::uintmax_t blank = 0;   // empty lines, which carry no state and are not written
};

// Splits one CSV line (no line break) into fields, undoing quotes. A quoted
// field may hold commas and doubled quotes.
void split_csv(std::string_view line, std::vector<std::string>& fields);

// Reads CSV from in and writes CSV to out. Throws std::invalid_argument with
// a sentence when the header does not name two inputs of one pair.
batch_summary run_batch(std::FILE* in, std::FILE* out, const batch_options& options);

}  // namespace wgcli
