#include "batch.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "interface/catalog.hpp"
#include "output.hpp"

namespace wgcli {

void split_csv(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(std::move(field));
}

namespace {

std::string lower_trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string out = s.substr(b, e - b);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// What the header says: which columns hold the two inputs of which pair, and
// the pressure.
struct layout {
    std::size_t columns = 0;
    std::size_t a_column = 0, b_column = 0;      // in pair order
    std::size_t a_quantity = 0, b_quantity = 0;  // indexes into input_quantities()
    std::optional<std::size_t> p_column;
    int pair = 0;
    bool a_percent = false, b_percent = false;  // relative humidity may carry a percent sign
};

layout read_header(const std::vector<std::string>& names, int units) {
    layout l;
    l.columns = names.size();
    std::vector<std::pair<std::size_t, std::size_t>> inputs;  // column, quantity
    std::vector<std::string> input_names;
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string n = lower_trimmed(names[c]);
        if (n == "p" || n == "pressure") {
            if (l.p_column) throw std::invalid_argument("the header names the pressure twice");
            l.p_column = c;
        } else if (const auto q = find_input(n)) {
            for (const auto& [col, other] : inputs)
                if (other == *q)
                    throw std::invalid_argument(
                        fmt::format("columns {} and {} both give {}", col + 1, c + 1,
                                    quantity_words(input_quantities()[*q].property)));
            inputs.emplace_back(c, *q);
            input_names.push_back(names[c]);
        }
    }
    std::string inputs_list;
    for (const auto& q : input_quantities())
        inputs_list += (inputs_list.empty() ? "" : ", ") + q.option;
    if (inputs.size() != 2)
        throw std::invalid_argument(fmt::format(
            "the header names {} input quantities{}{}; a state takes two of {} (and optionally p, "
            "the pressure)",
            inputs.size(), inputs.empty() ? "" : " (",
            inputs.empty() ? std::string() : fmt::format("{})", fmt::join(input_names, ", ")),
            inputs_list));
    // The pair follows from the two quantities; make_request knows the order.
    given_value first, second;
    first.quantity = inputs[0].second;
    second.quantity = inputs[1].second;
    const request r = make_request(first, second, pressure_input{}, units);
    l.pair = r.pair;
    const bool direct = r.a.quantity == inputs[0].second;
    l.a_column = direct ? inputs[0].first : inputs[1].first;
    l.b_column = direct ? inputs[1].first : inputs[0].first;
    l.a_quantity = r.a.quantity;
    l.b_quantity = r.b.quantity;
    const auto& info = hyx::pair_at(l.pair);
    l.a_percent = info.a == WETGAS_PROP_RH;
    l.b_percent = info.b == WETGAS_PROP_RH;
    return l;
}

// Work and output of one thread over a run of lines.
struct worker {
    std::string out;
    std::vector<std::string> fields;
    std::vector<std::string_view> views;
    std::uintmax_t rows = 0, failed = 0, blank = 0;
};

void append_number(std::string& out, double v, const std::optional<int>& digits) {
    // Through a buffer of its own: formatting straight into the string
    // grows it once per number.
    char buf[64];
    const char* end =
        digits ? fmt::format_to(buf, FMT_COMPILE("{:.{}g}"), v, *digits)
               : fmt::format_to(buf, FMT_COMPILE("{}"), v);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

// A number as a batch field holds it: blanks around it allowed, a percent
// sign for relative humidity. Empty when the field is not a finite number.
std::optional<double> field_value(std::string_view f, bool percent_allowed) {
    while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
    bool percent = false;
    if (percent_allowed && !f.empty() && f.back() == '%') {
        f.remove_suffix(1);
        while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
        percent = true;
    }
    if (!f.empty() && f.front() == '+') f.remove_prefix(1);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (f.empty() || ec != std::errc() || ptr != f.data() + f.size() || !std::isfinite(v))
        return std::nullopt;
    return percent ? v / 100.0 : v;
}

// The request of a line, for the sentence of a failure; throws
// std::invalid_argument naming a field that is not a number.
request line_request(const std::vector<std::string_view>& fields, const layout& l,
                     const batch_options& o) {
    request r;
    r.pair = l.pair;
    r.units = o.units;
    r.a = parse_given(l.a_quantity, std::string(fields[l.a_column]));
    r.b = parse_given(l.b_quantity, std::string(fields[l.b_column]));
    r.pressure = o.pressure;
    if (l.p_column) {
        const auto p = parse_number(std::string(fields[*l.p_column]));
        if (!p)
            throw std::invalid_argument(
                fmt::format("pressure: '{}' is not a number", fields[*l.p_column]));
        r.pressure.pa = hyx::from_caller(hyx::quantity::pressure, *p, o.units);
        r.pressure.altitude.reset();
    }
    return r;
}

void process_line(std::string_view line, const layout& l, const batch_options& o, worker& w) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
        ++w.blank;
        return;
    }
    ++w.rows;
    // Fields as views into the line; a line with quotes is unquoted first.
    auto& views = w.views;
    views.clear();
    const bool quoted = line.find('"') != std::string_view::npos;
    if (quoted) {
        split_csv(line, w.fields);
        for (const auto& f : w.fields) views.emplace_back(f);
    } else {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            if (comma == std::string_view::npos) {
                views.push_back(line.substr(start));
                break;
            }
            views.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
    }
    std::string error;
    hyx::wet_gas state = blank_state();
    bool fixed = false;
    const bool ragged = views.size() != l.columns;
    if (ragged) {
        // Which field belongs to which column is not known: the fields go
        // into the message, the columns stay empty.
        error = fmt::format("the line has {} field{}, the header {}:", views.size(),
                            views.size() == 1 ? "" : "s", l.columns);
        for (std::size_t i = 0; i < views.size(); ++i)
            error += (i ? "," : " ") + csv_field(std::string(views[i]));
    } else {
        const auto a = field_value(views[l.a_column], l.a_percent);
        const auto b = field_value(views[l.b_column], l.b_percent);
        std::optional<double> p = o.pressure.pa;
        if (l.p_column) {
            p = field_value(views[*l.p_column], false);
            if (p) p = hyx::from_caller(hyx::quantity::pressure, *p, o.units);
        }
        if (a && b && p) {
            const auto& pair = hyx::pair_at(l.pair);
            try {
                hyx::at_pair(state, l.pair, hyx::from_caller(hyx::a_kind(pair), *a, o.units),
                             hyx::from_caller(hyx::b_kind(pair), *b, o.units), *p);
                fixed = fits(l.pair, state, *a, *b, o.units);
                if (!fixed) error = misfit_sentence(line_request(views, l, o), state);
            } catch (...) {
                try {
                    error = explain_fix_failure(line_request(views, l, o), state);
                } catch (const std::invalid_argument& e) {
                    error = e.what();
                }
            }
        } else {
            try {
                line_request(views, l, o);
                error = "a field is not a number";
            } catch (const std::invalid_argument& e) {
                error = e.what();
            }
        }
    }
    // The input columns as they came, then the properties, then the error.
    if (ragged) {
        w.out.append(l.columns - 1, ',');
    } else if (quoted) {
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (i) w.out += ',';
            w.out += csv_field(std::string(views[i]));
        }
    } else {
        w.out.append(line.data(), line.size());
    }
    std::string property_errors;
    for (const int prop : o.properties) {
        w.out += ',';
        if (!fixed) continue;
        double v = 0;
        bool ok = false;
        try {
            ok = hyx::get_property(prop, o.units, state, &v) == 0;
        } catch (...) {
        }
        if (ok) {
            append_number(w.out, v, o.digits);
        } else {
            // The slow path: once more, for its sentence.
            const property_value pv = evaluate(state, prop, o.units);
            if (!property_errors.empty()) property_errors += "; ";
            property_errors += fmt::format("{}: {}", hyx::property_name(prop), pv.error);
        }
    }
    if (error.empty()) error = property_errors;
    w.out += ',';
    if (!error.empty()) {
        ++w.failed;
        w.out += csv_field(error);
    }
    w.out += '\n';
}

void write_all(std::FILE* out, const std::string& s) {
    if (!s.empty() && std::fwrite(s.data(), 1, s.size(), out) != s.size())
        throw std::runtime_error("could not write the output");
}

}  // namespace

namespace {

// The blocks of a run between the reader, the workers and the writer. Each
// block is a run of whole lines; a slot goes round the ring as read ->
// taken -> done -> written (free), so the reader runs ahead of the writer by
// at most the ring's size and the memory stays bounded whatever the input.
struct block {
    enum class phase { free, read, taken, done } at = phase::free;
    std::string text;             // whole lines; the last may lack its line break
    std::uintmax_t end_bytes = 0;  // input bytes up to the end of this block
    std::string out;
    std::uintmax_t lines = 0, rows = 0, failed = 0, blank = 0;
};

class block_ring {
public:
    explicit block_ring(std::size_t slots) : slots_(slots) {}

    // The reader: the slot for block k once the writer has freed it; null
    // when the run is being abandoned.
    block* slot_to_fill(std::size_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        space_.wait(lock, [&] { return stop_ || at(k).at == block::phase::free; });
        return stop_ ? nullptr : &at(k);
    }
    void filled(std::size_t k) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            at(k).at = block::phase::read;
            ++read_;
        }
        work_.notify_one();
    }
    void finished_reading() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            reading_ = false;
        }
        work_.notify_all();
        done_.notify_all();
    }

    // A worker: the next block to compute, or null at the end.
    block* take() {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [&] { return stop_ || taken_ < read_ || !reading_; });
        if (stop_ || taken_ == read_) return nullptr;
        block& b = at(taken_++);
        b.at = block::phase::taken;
        return &b;
    }
    void computed(block& b) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            b.at = block::phase::done;
        }
        done_.notify_one();  // only the writer waits for computed blocks
    }

    // The writer: block k once computed, or null when there is none.
    block* next_done(std::size_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] {
            return stop_ || at(k).at == block::phase::done || (!reading_ && k == read_);
        });
        return stop_ || at(k).at != block::phase::done ? nullptr : &at(k);
    }
    void written(block& b) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            b.at = block::phase::free;
        }
        space_.notify_one();  // only the reader waits for free slots
    }

    // Any side giving up, on an error of its own: every wait ends.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        done_.notify_all();
        space_.notify_all();
    }

private:
    block& at(std::size_t k) { return slots_[k % slots_.size()]; }

    std::vector<block> slots_;
    std::mutex mutex_;
    // Blocks to compute (workers), computed blocks (the writer), free slots
    // (the reader).
    std::condition_variable work_, done_, space_;
    std::size_t read_ = 0, taken_ = 0;  // blocks filled by the reader, taken by the workers
    bool reading_ = true, stop_ = false;
};

}  // namespace

batch_summary run_batch(std::FILE* in, std::FILE* out, const batch_options& o) {
    const std::size_t block_bytes = std::max<std::size_t>(1, o.block_bytes);
    // Read about a block at a time, so that cutting a block off moves little.
    std::vector<char> chunk(std::max<std::size_t>(block_bytes, 4096));
    std::string carry;  // read but not yet given to a block
    std::uintmax_t bytes_read = 0;
    bool eof = false;

    // Reads until the carry holds at least `want` bytes and a line break, or
    // the input ends.
    auto fill = [&](std::size_t want) {
        while (!eof && (carry.size() < want || carry.find('\n') == std::string::npos)) {
            const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), in);
            if (n == 0) {
                if (std::ferror(in)) throw std::runtime_error("could not read the input");
                eof = true;
                break;
            }
            bytes_read += n;
            carry.append(chunk.data(), n);
        }
    };

    // The header: the first line.
    fill(0);
    std::size_t nl = carry.find('\n');
    std::string header = carry.substr(0, nl);
    carry.erase(0, nl == std::string::npos ? carry.size() : nl + 1);
    if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);  // byte-order mark
    if (!header.empty() && header.back() == '\r') header.pop_back();
    if (header.find_first_not_of(" \t") == std::string::npos)
        throw std::invalid_argument(
            "the input has no header line; its first line names the two inputs, e.g. tdb,rh");
    std::vector<std::string> names;
    split_csv(header, names);
    const layout l = read_header(names, o.units);

    std::string head;
    for (std::size_t i = 0; i < names.size(); ++i) head += (i ? "," : "") + csv_field(names[i]);
    for (const int prop : o.properties) head += std::string(",") + hyx::property_name(prop);
    head += ",error\n";
    write_all(out, head);

    // Reading, computing and writing overlap: a reader thread cuts the
    // input into blocks of whole lines, the workers compute blocks in any
    // order, and this thread writes them back in input order.
    const unsigned threads = std::max(1u, o.threads);
    block_ring ring(std::size_t{threads} * 2 + 2);
    std::exception_ptr reader_error, worker_error;
    std::mutex error_mutex;

    std::thread reader([&] {
        try {
            for (std::size_t k = 0;; ++k) {
                fill(block_bytes);
                if (carry.empty()) break;
                // A block ends after the last line break within its size, or
                // after the first one beyond it for a line longer than a
                // block; the rest of the input, at its end, may lack its
                // line break.
                std::size_t cut = carry.size();
                if (!eof || carry.size() > block_bytes) {
                    std::size_t nl = carry.rfind('\n', block_bytes - 1);
                    if (nl == std::string::npos) nl = carry.find('\n', block_bytes);
                    if (nl != std::string::npos) cut = nl + 1;
                }
                block* b = ring.slot_to_fill(k);
                if (!b) return;
                b->text.assign(carry, 0, cut);
                carry.erase(0, cut);
                b->end_bytes = bytes_read - carry.size();
                ring.filled(k);
            }
        } catch (...) {
            reader_error = std::current_exception();
            ring.stop();
            return;
        }
        ring.finished_reading();
    });

    auto work = [&] {
        worker w;
        try {
            while (block* b = ring.take()) {
                w.out.swap(b->out);
                w.out.clear();
                w.rows = w.failed = w.blank = 0;
                std::uintmax_t lines = 0;
                const std::string_view text(b->text);
                for (std::size_t start = 0; start < text.size(); ++lines) {
                    std::size_t stop = text.find('\n', start);
                    if (stop == std::string_view::npos) stop = text.size();
                    process_line(text.substr(start, stop - start), l, o, w);
                    start = stop + 1;
                }
                w.out.swap(b->out);
                b->lines = lines;
                b->rows = w.rows;
                b->failed = w.failed;
                b->blank = w.blank;
                ring.computed(*b);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(error_mutex);
            if (!worker_error) worker_error = std::current_exception();
            ring.stop();
        }
    };
    std::vector<std::thread> pool;
    batch_summary summary;
    std::exception_ptr writer_error;
    try {
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
        std::uintmax_t lines_done = 0;
        for (std::size_t k = 0;; ++k) {
            block* b = ring.next_done(k);
            if (!b) break;
            write_all(out, b->out);
            summary.rows += b->rows;
            summary.failed += b->failed;
            summary.blank += b->blank;
            lines_done += b->lines;
            const std::uintmax_t bytes = b->end_bytes;
            ring.written(*b);
            if (o.progress) o.progress(bytes, lines_done);
        }
    } catch (...) {
        writer_error = std::current_exception();
        ring.stop();
    }
    reader.join();
    for (auto& t : pool) t.join();
    if (reader_error) std::rethrow_exception(reader_error);
    if (worker_error) std::rethrow_exception(worker_error);
    if (writer_error) std::rethrow_exception(writer_error);
    return summary;
}

}  // namespace wgcli
