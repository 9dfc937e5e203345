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
#include "unit_text.hpp"

namespace wgcli {

struct batch_options {
    std::vector<int> properties;  // property codes, in output order
    int units = 0;
    pressure_input pressure;  // for files without a pressure column
    unsigned threads = 1;
    std::optional<int> digits;  // significant digits; exact when empty
    // Columns renamed: (column in the header, name with an optional unit:
    // "tdb", "rh%", "p:hPa").
    std::vector<std::pair<std::string, std::string>> map;
    std::optional<char> delimiter;  // detected from the header when empty
    // Datum of enthalpies and entropies, in the inputs and the outputs.
    wgcli::datum datum = wgcli::datum::library;
    // Refuse supersaturated states (in the error column) instead of counting them.
    bool strict = false;
    // Bytes of input per block of lines handed to a thread.
    std::size_t block_bytes = std::size_t{1} << 14;
    // Called after each block is written with the bytes and lines done so far.
    std::function<void(std::uintmax_t bytes, std::uintmax_t lines)> progress;
};

struct batch_summary {
    std::uintmax_t rows = 0;    // data lines written
    std::uintmax_t failed = 0;  // of those, lines with a message in the error column
    std::uintmax_t supersaturated = 0;  // lines computed although supersaturated
    std::uintmax_t blank = 0;   // empty lines, which carry no state and are not written
};

// Splits one CSV record (without its final line break) into fields,
// undoing quotes: a field that starts with a quote may hold the delimiter,
// line breaks and doubled quotes. False when a quote is left open (the
// fields are then as far as they go).
bool split_csv(std::string_view record, std::vector<std::string>& fields, char delimiter = ',');

// Position of the line break that ends the record starting at `start` (line
// breaks inside quoted fields belong to the record), or npos when the text
// ends first.
std::size_t record_end(std::string_view text, std::size_t start, char delimiter = ',');

// The delimiter of a header line: a tab, a semicolon or a comma, whichever
// appears most outside quotes (a comma for none).
char detect_delimiter(std::string_view header);

// Reads CSV from in and writes CSV to out. Throws std::invalid_argument with
// a sentence when the header does not name two inputs of one pair.
batch_summary run_batch(std::FILE* in, std::FILE* out, const batch_options& options);

}  // namespace wgcli
