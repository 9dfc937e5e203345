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
#include "output.hpp"
#include "unit_text.hpp"

namespace wetgas_command {

// The longest line a batch reads unless told otherwise: 1 MiB, some
// thousand times a line of a weather file.
constexpr std::size_t default_max_line = std::size_t{1} << 20;

struct batch_options {
    std::vector<int> properties;  // property codes, in output order
    int units = 0;
    pressure_input pressure;  // for files without a pressure or altitude column
    // The pressure was given (--p, --altitude): a file with a pressure or
    // altitude column is refused, which would leave it unused.
    bool pressure_given = false;
    unsigned threads = 1;
    int digits = shown_digits;  // significant digits of the numbers written
    // Columns renamed: (column in the header, name with an optional unit:
    // "tdb", "rh%", "p:hPa").
    std::vector<std::pair<std::string, std::string>> map;
    std::optional<char> delimiter;  // detected from the header when empty
    // The decimal mark of the numbers written: a comma (true) or a point;
    // when empty, the one of the input's numbers (a point in files
    // delimited by commas).
    std::optional<bool> decimal_comma;
    // Datum of enthalpies and entropies, in the inputs and the outputs.
    wetgas_command::datum datum = wetgas_command::datum::library;
    // Refuse supersaturated states (in the error column) instead of counting them.
    bool strict = false;
    // Bytes of input per block of lines handed to a thread.
    std::size_t block_bytes = std::size_t{1} << 14;
    // The longest line read, in bytes: a line that runs past it (a file
    // that is no CSV, a device without line ends) is refused there, so
    // the memory of a run stays bounded.
    std::size_t max_line = default_max_line;
    // Called after each block is written with the bytes and lines done so far.
    std::function<void(std::uintmax_t bytes, std::uintmax_t lines)> progress;
};

// Lines of an input that share something, for a message: how many, and
// the first few by their number in the input (its header is line 1).
struct line_list {
    static constexpr std::size_t kept = 5;
    std::uintmax_t count = 0;
    std::vector<std::uintmax_t> first;  // at most `kept`, in order
    void add(std::uintmax_t line);
    void add(const line_list& later);  // the lines of a later part of the input
};

struct batch_summary {
    std::uintmax_t rows = 0;    // data lines written
    std::uintmax_t failed = 0;  // of those, lines with a message in the error column
    std::uintmax_t blank = 0;   // empty lines, which carry no state and are not written
    // Lines computed although supersaturated, and their highest relative humidity.
    line_list supersaturated;
    double rh_max = 0;
    // Lines whose rh column met a dry bulb below the triple point, where
    // it is over ice; lines whose tdew column is below it, a frost point.
    line_list rh_over_ice, frost_points;
};

// What a run has to say on standard error besides its failures, a sentence
// each, by the rules of state and get: supersaturated lines computed, an rh
// column taken over ice, a tdew column of frost points.
std::vector<std::string> batch_warnings(const batch_summary& summary, const batch_options& options);

// How a CSV record splits into fields.
enum class record_shape {
    whole,
    open_quote,        // a quoted field is not closed by the end of the record
    text_after_quote,  // a quoted field's closing quote is followed by text: "2"5
};

// Splits one CSV record (without its final line break) into fields,
// undoing quotes: a field that starts with a quote may hold the delimiter,
// line breaks and doubled quotes, and ends at its closing quote (blanks may
// follow it before the delimiter). A quote elsewhere in a field is a
// character of it. The fields go as far as they could be read when the
// record is not whole.
record_shape split_csv(std::string_view record, std::vector<std::string>& fields,
                       char delimiter = ',');

// Finds where CSV records end in text fed to it as it is read: a line end
// inside a quoted field belongs to the record. Each byte is looked at once
// however the text is cut into reads, so a long record costs its length.
class record_scanner {
public:
    explicit record_scanner(char delimiter = ',', char line_end = '\n')
        : delimiter_(delimiter), line_end_(line_end) {}
    // Scans text from position `from` on, as part of the current record: the
    // position of the line end that closes it, or npos when the text ends
    // first (scan again from text.size() once there is more).
    std::size_t scan(std::string_view text, std::size_t from);
    // The next record starts.
    void restart() { quoted_ = false, field_start_ = true, after_quote_ = false; }

private:
    char delimiter_, line_end_;
    bool quoted_ = false, field_start_ = true;
    bool after_quote_ = false;  // a quote closed a field: another one is a doubled quote
};

// A CSV input as records, read a chunk at a time. The buffer holds the
// record being read and what follows it in the last chunk, so it never
// grows past the longest line allowed and a chunk: an input without line
// ends (a binary file, /dev/zero) is refused at the limit instead of taking
// all memory. Lines end in LF or CRLF, or in CR alone where the header's do.
class csv_reader {
public:
    // `raise` says how to raise the limit, for the message (" (--max-line
    // raises the limit)"), or is empty.
    csv_reader(std::FILE* in, std::size_t max_line, std::size_t chunk = std::size_t{1} << 14,
               std::string raise = {});

    // The header: the first record after a byte-order mark, without its
    // line end. Its line end and, unless given, its delimiter
    // (detect_delimiter) are those of the whole input. Empty for an empty
    // input.
    std::string header(std::optional<char> delimiter = std::nullopt);
    char delimiter() const { return delimiter_; }

    // The next record without its line end, valid until the next call; the
    // same record again until pop(). False at the end of the input. Throws
    // input_error for a record longer than max_line, io_error when the
    // input cannot be read.
    bool next(std::string_view& record);
    void pop();

    // Input bytes before the record next() gives.
    std::uintmax_t consumed() const;

private:
    void read_more();
    void check_length(std::size_t end) const;

    std::FILE* in_;
    std::size_t max_line_, chunk_;
    std::string raise_;
    std::string buffer_;
    std::size_t start_ = 0;                // of the current record
    std::size_t scanned_ = 0;              // the scanner has seen the bytes before
    std::size_t end_ = std::string::npos;  // of the current record, once found
    std::uintmax_t bytes_read_ = 0, records_ = 0;
    bool eof_ = false;
    char line_end_ = '\n', delimiter_ = ',';
    record_scanner scanner_;
};

// The delimiter of a header line: a tab, a semicolon or a comma, whichever
// appears most outside quotes (a comma for none).
char detect_delimiter(std::string_view header);

// Reads CSV from in and writes CSV to out. Lines end in LF or CRLF, or
// in CR alone where the header's does. Throws input_error with a sentence
// when the header does not name two inputs of one pair or a line is longer
// than options.max_line, io_error when the input cannot be read or the
// output written.
batch_summary run_batch(std::FILE* in, std::FILE* out, const batch_options& options);

// The states of a CSV input read as a batch reads them: its header rules
// (two inputs, a pressure or altitude column, units, --map), delimiters,
// quotes, line ends, decimal commas and longest line. Each state as its
// dry bulb and humidity ratio, in the options' units: the points of a
// chart, placed where their own pressure puts them.
struct state_points {
    std::vector<double> tdb, w;
    std::uintmax_t failed = 0;   // lines that give no state
    std::string first_failure;   // "line 3: ..." of the first of them
    batch_summary summary;       // the lines, supersaturated or over ice among them
};

// Throws input_error as run_batch does for the header and the longest
// line (options.properties are not used), io_error when the input cannot
// be read.
state_points read_points(std::FILE* in, const batch_options& options);

}  // namespace wetgas_command
