// wetgas: properties of humid air from the command line.
//
//   wetgas state --tdb 30 --rh 50%          all properties of a state
//   wetgas get RH --tdb 30 --twb 20          one number, for scripts
//   wetgas batch -i in.csv -o out.csv        a state per CSV line
//   wetgas chart -o chart.svg --png c.png    the psychrometric chart
//   wetgas process coil --in tdb=27,twb=19.5 --out tdb=13,twb=12.5
//                                            air through equipment
//   wetgas atmosphere --altitude 1500        the standard atmosphere
//
// Exit status: 0 done, 1 a state or property could not be computed (the
// message says why), 2 the command line is wrong.
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>

#include "batch.hpp"
#include "chart.hpp"
#include "inputs.hpp"
#include "output.hpp"
#include "process_cmd.hpp"
#include "output_file.hpp"
#include "unit_text.hpp"
#include "wetgas.h"

namespace {

using namespace wetgas_command;

// The command line itself is wrong: exit status 2.
struct usage_error : message {
    using message::message;
};
// A state, a property or a file could not be dealt with: exit status 1.
struct data_error : message {
    using message::message;
};

// The absolute zero under the unit of property prop, for shown_number.
double zero_of(int prop, int units) { return absolute_zero_under(unit_of(prop, units)); }

// The help of --digits; `table` names the digits of a table, if any.
std::string digits_help(const std::string& table) {
    // A non-empty `table` is joined on after a comma: with "7 in the table" the help reads
    // "default: N, 7 in the table", N being shown_digits, while an empty one leaves N alone.
    return fmt::format(
        "significant digits (default: {}{}, the digits a double holds for certain, so that "
        "the rounding of a unit conversion does not show; 17 gives every bit)",
        shown_digits, table.empty() ? "" : ", " + table);
}

// The text comes with its own leading comma so that callers can join it straight onto the
// quantity's words. A unit of "1" marks a pure number and gives nothing, a unit shared by both
// systems is named once, and otherwise the SI unit comes first with the IP one in brackets.
std::string units_help(int prop) {
    const std::string& si = unit_of(prop, WETGAS_SI);
    const std::string& ip = unit_of(prop, WETGAS_IP);
    if (si == "1") return "";
    if (si == ip) return ", " + si;
    return fmt::format(", {} ({} with --ip)", si, ip);
}

// The pressure, unit and datum options shared by the state, get, batch, chart and process
// commands. add() must run before given() or resolve(), which follow the option pointers it sets.
// CLI11 keeps references to the members, so the object must stay where it is, neither moved nor
// copied in place of the original, until parsing is over.
struct pressure_args {
    std::string p, altitude;
    CLI::Option* p_option = nullptr;
    CLI::Option* altitude_option = nullptr;
    bool ip = false;

    void add(CLI::App* cmd) {
        const int P = WETGAS_PROP_P;
        p_option = cmd->add_option("--p", p,
                                   fmt::format("{}{}; default: 101325 Pa, the standard "
                                               "atmosphere at sea level (1.01325 bar, 14.69597535 psi)",
                                               quantity_words(P), units_help(P)));
        // Kept as text, like --p, so that resolve_pressure can read it together with the unit
        // system, which is not known until the whole command line has been parsed.
        altitude_option = cmd->add_option("--altitude", altitude,
                                          fmt::format("altitude of the standard atmosphere "
                                                      "that gives the pressure, m (ft with "
                                                      "--ip), {}",
                                                      altitude_range_words(0)));
        // CLI11 turns the two together into a parse error, so resolve() never has to choose
        // between a pressure and an altitude.
        p_option->excludes(altitude_option);
        cmd->add_flag("--ip", ip,
                      "IP units (°F, psi, Btu/lb, ...) instead of SI (°C, bar, kJ/kg, ...)");
        cmd->add_option("--datum", datum_name, datum_help());
    }

    // Empty stands for no --datum, in which case datum() lets the unit system decide.
    std::string datum_name;

    // The index of the unit system used throughout the command: 0 for SI, 1 for IP.
    int units() const { return ip ? 1 : 0; }
    // --p or --altitude was given.
    bool given() const { return p_option->count() + altitude_option->count() > 0; }

    // The default depends on --ip, so this must be called after parsing. An unknown name ends the
    // command with status 2.
    wetgas_command::datum datum() const {
        if (datum_name.empty()) return default_datum(units());
        const auto d = find_datum(datum_name);
        if (!d)
            throw usage_error(
                fmt::format("--datum takes library or ashrae; '{}' is not one", datum_name));
        return *d;
    }

    // Turns the option texts into a pressure and sorts the failures by exit status: text that
    // cannot be read is a wrong command line (2), while a value that reads well but lies out of
    // range is a datum that cannot be dealt with (1). Callers therefore see usage_error or
    // data_error and need not catch input_error or range_error for the pressure themselves.
    pressure_input resolve() const {
        try {
            // Presence is taken from the option's count and not from the text being empty, so an
            // empty argument given on purpose is still passed on as a value instead of falling
            // back to the default.
            return resolve_pressure(
                p_option->count() ? std::optional<std::string>(p) : std::nullopt,
                altitude_option->count() ? std::optional<std::string>(altitude) : std::nullopt,
                units());
        } catch (const input_error& e) {
            throw usage_error(e.text());
        } catch (const range_error& e) {
            throw data_error(e.text());
        }
    }
};

// The options of a command that works on one state. `values` and `options` run parallel to
// input_quantities(): index i means the same quantity in all three, and that index is what
// resolve() hands to parse_given.
struct state_args {
    std::vector<std::string> values;
    std::vector<CLI::Option*> options;
    pressure_args pressure;
    bool strict = false;

    void add(CLI::App* cmd) {
        // The flag is just stored here; the callers pass it to check_physical once the state has
        // been computed.
        cmd->add_flag("--strict", strict,
                      "refuse a supersaturated state (relative humidity above 1, a dew point "
                      "above the dry bulb) instead of warning");
        const auto& qs = input_quantities();
        // Sized once, before the loop binds options to the elements. CLI11 holds a reference to
        // each string, so growing the vector later would move the strings and leave those
        // references dangling.
        values.resize(qs.size());
        for (std::size_t i = 0; i < qs.size(); ++i) {
            // CLI11 takes several spellings of one option in a single comma-separated string, so a
            // quantity with an alias is registered as "--option,--alias" and both fill the same
            // element of `values`.
            std::string names = "--" + qs[i].option;
            if (!qs[i].alias.empty()) names += ",--" + qs[i].alias;
            std::string help = quantity_words(qs[i].property) + units_help(qs[i].property);
            if (qs[i].property == WETGAS_PROP_RH)
                help += ", a fraction or a percentage: 0.5 or 50%; over ice below 0.01 °C";
            if (qs[i].property == WETGAS_PROP_RHW)
                help += " (as weather data and most hygrometers give it below 0 °C), a "
                        "fraction or a percentage";
            // The returned pointer is kept because its count is what later tells a quantity that
            // was given from one that was not.
            options.push_back(cmd->add_option(names, values[i], help));
            options.back()->group("State (give two)");
        }
        pressure.add(cmd);
    }

    // Collects the quantities given, insists on exactly two and builds the request from them with
    // the pressure and datum. What goes wrong in the texts ends as usage_error; a data_error from
    // the pressure passes through the handlers here untouched, as they catch input_error alone.
    request resolve() const {
        std::vector<given_value> given;
        // The walk follows the order of input_quantities(), not that of the command line, so --rh
        // 50% --tdb 30 and --tdb 30 --rh 50% give the same request with the same first and second
        // value.
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (!options[i]->count()) continue;
            try {
                given.push_back(parse_given(i, values[i]));
            } catch (const input_error& e) {
                throw usage_error(e.text());
            }
        }
        // A humid-air state at a known pressure is fixed by two independent quantities: one leaves
        // it open, three could contradict each other. With --tdb alone the message ends in "1
        // given".
        if (given.size() != 2) {
            std::string names;
            for (const auto& q : input_quantities())
                names += (names.empty() ? "--" : ", --") + q.option;
            throw usage_error(
                fmt::format("a state takes two of {}; {} given", names, given.size()));
        }
        request r;
        try {
            // The indexing of given[0] and given[1] rests on the count check above.
            r = make_request(given[0], given[1], pressure.resolve(), pressure.units());
            r.datum = pressure.datum();
        } catch (const input_error& e) {
            throw usage_error(e.text());
        }
        // Notes go to standard error so that standard output holds nothing but results, which
        // scripts and pipes read.
        if (!r.pressure.hint.empty())
            std::fprintf(stderr, "wetgas: note: %s\n", r.pressure.hint.c_str());
        return r;
    }
};

// A supersaturated state is computed with a warning, or refused with
// --strict: for every pair alike.
void check_physical(const request& r, const wetgas::state& state, bool strict) {
    // An empty sentence means there is nothing to report. The callers run this after the state is
    // computed and before they write, so a refusal under --strict leaves standard output empty and
    // ends with status 1, while without it the warning precedes the results.
    const std::string s = supersaturation_sentence(r, state);
    if (s.empty()) return;
    if (strict) throw data_error(s + " (--strict refuses supersaturated states)");
    std::fprintf(stderr, "wetgas: warning: %s\n", s.c_str());
}

std::string capitalised(std::string s) {
    // The detour through unsigned char is required: toupper is undefined for negative values,
    // which a plain char holds for bytes above 127 where it is signed. The empty string is left
    // alone because it has no first character to change.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::vector<result_row> all_properties(const wetgas::state& state, int units,
                                       wetgas_command::datum d) {
    // One row per property, in code order. A property that cannot be evaluated keeps its row, with
    // no value and with its error, so one failure neither shortens the list nor stops the others.
    std::vector<result_row> rows;
    for (int prop = 0; prop < property_count(); ++prop) {
        std::string description = property_description(prop);
        // Values such as enthalpy have no absolute zero of their own, so where a property shifts
        // with the datum its description names the one in use. Without that, numbers from two
        // datums would look comparable.
        if (wetgas::moves_with_datum(static_cast<wetgas::property>(prop)))
            description += fmt::format(" ({})", datum_words(d));
        // The row starts without a value and without an error; exactly one of the two is filled in
        // below.
        result_row row{property_name(prop), description, std::nullopt, unit_of(prop, units), {}};
        const property_value v = evaluate(state, prop);
        if (v.ok())
            row.value = v.value;
        else
            row.error = v.error;
        rows.push_back(std::move(row));
    }
    return rows;
}

void write_stdout(const std::string& s) {
    // fwrite may do no more than fill the stdio buffer, so a full disk or a closed pipe can first
    // show at the flush. Both are checked, or the command could report success for output that
    // never arrived.
    if (std::fwrite(s.data(), 1, s.size(), stdout) != s.size() || std::fflush(stdout) != 0)
        throw data_error("could not write the output");
}

// A `digits` of 0 stands for no --digits; the range check on the option keeps 0 from being typed.
// The status is 0 even when single properties failed, since their rows carry the error; run_get
// differs in this.
int run_state(const state_args& args, bool json, bool csv, int digits) {
    const request r = args.resolve();
    const fixed_state f = fix(r);
    // f.state holds a state only when ok() is true, so this test must come before the lines that
    // dereference it.
    if (!f.ok()) throw data_error(f.error);
    check_physical(r, *f.state, args.strict);
    const auto rows = all_properties(*f.state, r.units, r.datum);
    if (json) {
        // The inputs as given, under their property names, and the pressure.
        const auto& qs = input_quantities();
        // Built by hand as a JSON object; the doubled braces are how fmt writes a literal brace.
        // The inputs are shown with shown_digits whatever --digits says, so that asking for fewer
        // digits in the results does not blur what they were computed from.
        const std::string inputs = fmt::format(
            "{{{}: {}, {}: {}}}", json_string(property_name(qs[r.a.quantity].property)),
            shown_number(r.a.value, shown_digits, zero_of(qs[r.a.quantity].property, r.units)),
            json_string(property_name(qs[r.b.quantity].property)),
            shown_number(r.b.value, shown_digits, zero_of(qs[r.b.quantity].property, r.units)));
        // The extra fields are passed as finished JSON text, which is why the datum goes through
        // json_string to gain its quotes and the pair code, a number, does not.
        write_stdout(render_json(rows, r.units ? "IP" : "SI",
                                 {{"pair", std::to_string(r.pair)},
                                  {"inputs", inputs},
                                  {"datum", json_string(datum_name(r.datum))}},
                                 digits ? digits : shown_digits));
    } else if (csv) {
        // The bare rows, without the datum sentence that closes the table: a line of prose would
        // break a CSV reader.
        write_stdout(render_csv(rows, digits ? digits : shown_digits));
    } else {
        // The table is for reading, so it falls back to 7 digits where JSON and CSV fall back to
        // shown_digits.
        write_stdout(render_table(rows, digits ? digits : 7) + "\n" +
                     capitalised(datum_sentence(r.datum, r.units)) + ".\n");
    }
    return 0;
}

// Codes come back in the order of the names, repeats included, so the output of get and the
// columns of batch follow what was asked. The first unknown name ends the command.
std::vector<int> property_codes(const std::vector<std::string>& names) {
    std::vector<int> codes;
    for (const auto& n : names) {
        const auto code = find_property(n);
        if (!code) {
            // The full list is put together only on the way to the error, and the nearest name is
            // added where there is one.
            std::string all;
            for (int i = 0; i < property_count(); ++i) all += (i ? " " : "") + property_name(i);
            const auto near = nearest_property(n);
            throw usage_error(fmt::format(
                "unknown property '{}'{}; the properties are {} (or their codes, or words such "
                "as enthalpy, dew point)",
                shown_text(n),
                near ? fmt::format(" (did you mean {}?)", property_name(*near)) : "", all));
        }
        codes.push_back(*code);
    }
    return codes;
}

int run_get(const state_args& args, const std::vector<std::string>& names, int digits) {
    // Names are resolved before the state, so a misspelt property is reported without computing
    // anything.
    const std::vector<int> codes = property_codes(names);
    const request r = args.resolve();
    const fixed_state f = fix(r);
    if (!f.ok()) throw data_error(f.error);
    check_physical(r, *f.state, args.strict);
    // Results and errors are gathered apart and nothing is written until the loop is done: it is
    // all or nothing. A script that reads the n-th line as the n-th property would otherwise take
    // a later value for a missing one.
    std::string out, errors;
    for (const int code : codes) {
        const property_value v = evaluate(*f.state, code);
        if (!v.ok()) {
            // Errors are joined by line breaks with none at the end, as say() adds the last one.
            // The loop goes on after a failure so that one run names every property that failed.
            errors +=
                (errors.empty() ? "" : "\n") +
                fmt::format("{} ({}): {}", property_name(code), quantity_words(code), v.error);
            continue;
        }
        out += shown_number(v.value, digits > 0 ? digits : shown_digits, zero_of(code, r.units)) +
               "\n";
    }
    // Must stay ahead of the write below, or a failing run would leave a partial list on standard
    // output.
    if (!errors.empty()) throw data_error(errors);
    write_stdout(out);
    return 0;
}

std::string progress_bar(std::uintmax_t done, std::uintmax_t total, std::uintmax_t lines) {
    // A total of 0 means the size is unknown, as with a pipe; it would also divide by zero, so the
    // count of lines is shown alone. The leading \r in both forms takes the cursor back to
    // overwrite the previous bar.
    if (total == 0) return fmt::format("\r{} lines", lines);
    // The cap at 1 matters when a file grows while it is read: above 1, width - filled would be
    // negative and, turned into an unsigned length, ask for an enormous string.
    const double frac = std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
    // The cast rounds down: with 10 of 40 bytes done, frac is 0.25, 0.25 * 30 is 7.5, and the bar
    // shows 7 marks, 23 dashes and 25%.
    const int width = 30, filled = static_cast<int>(frac * width);
    return fmt::format("\r[{}{}] {:3.0f}%  {} lines", std::string(filled, '#'),
                       std::string(width - filled, '-'), frac * 100, lines);
}

// The columns --map names: column=name pairs, the name an input, the
// pressure or the altitude, with an optional unit.
std::vector<std::pair<std::string, std::string>> column_map(const std::vector<std::string>& map) {
    // Used for the --map of batch and of chart alike. The pairs keep the order given, and the
    // names are checked here, before a file is opened, so that a slip is a matter of the command
    // line.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& item : map) {
        const auto eq = item.find('=');
        // Refuses the three broken shapes: no equals sign ("temperature"), no column ("=tdb") and
        // no name ("temperature="). Since the first equals sign splits the pair, a column name
        // cannot contain one.
        if (eq == std::string::npos || eq == 0 || eq + 1 == item.size())
            throw usage_error(fmt::format(
                "--map takes column=name pairs (temperature=tdb,humidity=rh%,pressure=p:hPa); "
                "'{}' is not one",
                item));
        // This keeps the unit, and the name checked is cut from it: for "press=p [hPa]" it is "p
        // [hPa]", the name stops before the bracket as "p " and loses its trailing space to become
        // "p".
        const std::string to = item.substr(eq + 1);
        // The name mapped to must be an input, the pressure or the altitude.
        std::string name = to.substr(0, to.find_first_of(":[(%"));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // The pressure and the altitude are tested by name because they are not among the
        // quantities find_input knows as inputs of a state.
        const bool known = find_input(name) || name == "p" || name == "pressure" ||
                           name == "altitude" || name == "z";
        if (!known) {
            // The two names added last serve the search for a near match. The message writes them
            // out itself, so the join stops two short of the end; adding a further name here means
            // changing that offset too.
            std::vector<std::string> names;
            for (const auto& q : input_quantities()) names.push_back(q.option);
            names.push_back("p");
            names.push_back("altitude");
            const std::string near = closest(name, names);
            throw usage_error(fmt::format(
                "--map {}: '{}' is not an input{}; the inputs are {}, p (the pressure) and "
                "altitude",
                item, name, near.empty() ? "" : fmt::format(" (did you mean '{}'?)", near),
                fmt::join(names.begin(), names.end() - 2, ", ")));
        }
        // The whole right-hand side is passed on, unit included, and not the bare name that was
        // checked.
        out.emplace_back(item.substr(0, eq), to);
    }
    return out;
}

// The field delimiter --delimiter names, or none (the header's).
std::optional<char> delimiter_named(const std::string& delimiter) {
    // No value is different from a comma: it leaves the choice to the header line.
    if (delimiter.empty()) return std::nullopt;
    if (delimiter == "," || delimiter == ";") return delimiter[0];
    // Tab can be written as the word, as a backslash and a t, which is what arrives when the shell
    // does not translate it, or as the character itself.
    if (delimiter == "tab" || delimiter == "\\t" || delimiter == "\t") return '\t';
    throw usage_error(fmt::format("--delimiter takes ',', ';' or tab; '{}' is not one", delimiter));
}

int run_batch_command(const std::string& input, const std::string& output,
                      const std::vector<std::string>& props, const pressure_args& pressure,
                      unsigned threads, int digits, bool no_progress,
                      const std::vector<std::string>& map, const std::string& delimiter,
                      const std::string& decimal, bool strict, std::uint64_t max_line) {
    // The order here matters: options are checked first, then the input is opened, compared with
    // the output, and only then is the output opened. A mistake in the command line thus never
    // touches a file.
    batch_options o;
    // The upper bound keeps the conversion to size_t below free of loss even where size_t is
    // narrower than 64 bits, and leaves room to spare above the limit.
    if (max_line == 0 || max_line > std::numeric_limits<std::size_t>::max() / 2)
        throw usage_error("--max-line takes a size of 1 byte or more, such as 4MB");
    o.max_line = static_cast<std::size_t>(max_line);
    o.datum = pressure.datum();
    o.strict = strict;
    o.map = column_map(map);
    o.delimiter = delimiter_named(delimiter);
    // Without --decimal the option keeps its initial value, so the run can still follow the
    // input's own numbers; assigning false here would force a point.
    if (!decimal.empty()) o.decimal_comma = decimal == "comma";
    // Recorded apart from the pressure because resolve() below yields one even when neither --p
    // nor --altitude was given, and the value alone would not tell a chosen pressure from the
    // default.
    o.pressure_given = pressure.given();
    o.units = pressure.units();
    o.pressure = pressure.resolve();
    // No --props means all properties, in code order, and the list handed on is written out in
    // full either way.
    if (props.empty())
        for (int i = 0; i < property_count(); ++i) o.properties.push_back(i);
    else
        o.properties = property_codes(props);
    // hardware_concurrency() may return 0 when the number of cores is unknown, hence the floor of
    // 1. An explicit --threads 0 takes this path as well.
    o.threads = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    // 0 stands for no --digits and leaves the default of batch_options in place.
    if (digits > 0) o.digits = digits;

    // A lone "-" is the usual name for a standard stream and is treated like no name at all.
    const bool from_file = !input.empty() && input != "-";
    const bool to_file = !output.empty() && output != "-";
    const std::string in_name = from_file ? input : "standard input";
    std::FILE* in = stdin;
    if (from_file) {
        in = std::fopen(input.c_str(), "rb");
        if (!in) throw data_error(fmt::format("cannot open {}: {}", input, std::strerror(errno)));
    }
    // Closes the input on each way out of the function, the throws below included. Standard input
    // was not opened here and is left open.
    struct input_closer {
        std::FILE* f;
        ~input_closer() {
            if (f != stdin) std::fclose(f);
        }
    } close_input{in};
    // Reading a file while writing it would destroy it: refused before
    // anything is opened for writing, whatever names lead to the file.
    const auto in_id = id_of(::fileno(in));
    // Limited to regular files: input and output may well be the same terminal, and nothing is
    // lost by that. Where no identity can be had for either side the comparison is skipped.
    if (in_id && in_id->regular) {
        const auto out_id = to_file ? id_of(output) : id_of(::fileno(stdout));
        if (out_id && same_file(*in_id, *out_id))
            throw usage_error(
                to_file ? fmt::format("{} is both the input and the output; write the results "
                                      "to another file",
                                      output)
                        : fmt::format("standard output is the input file {}; write the results "
                                      "to another file with -o",
                                      in_name));
    }
    // Stays empty when the results go to standard output. It is filled before the run, so an
    // output that cannot be written is reported before any line is computed.
    std::optional<replacing_output> target;
    if (to_file) {
        try {
            target.emplace(output);
        } catch (const io_error& e) {
            throw data_error(e.text());
        }
    }
    std::FILE* out = target ? target->stream() : stdout;
    // A bar only for inputs large enough to wait for, and only on a terminal.
    std::uintmax_t total = 0;
    // The size is taken from the open stream, so input redirected from a file counts too. For a
    // pipe or terminal total stays 0 and progress_bar shows lines alone.
    struct stat st {};
    if (::fstat(::fileno(in), &st) == 0 && S_ISREG(st.st_mode))
        total = static_cast<std::uintmax_t>(st.st_size);
    bool shown = false;
    if (!no_progress && ::isatty(2)) {
        // Captures by reference, which holds because `total` and `shown` live in this function
        // until run_batch has returned.
        o.progress = [&](std::uintmax_t bytes, std::uintmax_t lines) {
            // Nothing is drawn during the first 4 MiB (4u << 20 is 4194304 bytes), so short runs
            // show no flicker. Once a bar has appeared, `shown` keeps it going.
            if (bytes < (4u << 20) && !shown) return;
            shown = true;
            std::fputs(progress_bar(bytes, total, lines).c_str(), stderr);
            std::fflush(stderr);
        };
    }
    batch_summary s;
    try {
        s = run_batch(in, out, o);
        // Wipes the bar's line, or the warnings that follow would be printed over its remains.
        if (shown) std::fputs("\r\033[K", stderr);
        // Reached only when run_batch returned without throwing, so the target is committed after
        // a complete run and not after one that broke off.
        if (target)
            target->commit();
        else if (std::fflush(stdout) != 0)
            throw io_error("could not write the output");
    } catch (const input_error& e) {
        // In this place an input_error concerns the contents of the CSV and not the command line,
        // so it becomes a data_error with status 1 and names the source it came from.
        throw data_error(fmt::format("{}: {}", in_name, e.text()));
    } catch (const io_error& e) {
        throw data_error(e.text());
    }
    // From here on the results are already in place; what follows goes to standard error and
    // decides the exit status.
    for (const auto& w : batch_warnings(s, o))
        std::fprintf(stderr, "wetgas batch: warning: %s\n", w.c_str());
    // Skipped blank lines are mentioned but do not count as failures.
    if (s.blank)
        std::fprintf(stderr, "wetgas batch: %ju empty line%s skipped\n", s.blank,
                     s.blank == 1 ? "" : "s");
    // Lines that could not be computed do not withhold the output: the file is complete, with the
    // reasons in its error column, and status 1 tells a script to look there.
    if (s.failed) {
        std::fprintf(
            stderr,
            "wetgas batch: %ju of %ju line%s could not be computed (see the error column)\n",
            s.failed, s.rows, s.rows == 1 ? "" : "s");
        return 1;
    }
    return 0;
}

void write_text_file(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw data_error(fmt::format("cannot write {}: {}", path, std::strerror(errno)));
    // The result is kept instead of throwing at once, so that the file is closed in either case.
    // fclose is checked too, since it writes out what is still buffered.
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok) throw data_error(fmt::format("could not write {}", path));
}

int run_chart(chart_options o, const pressure_args& pressure, const std::string& output,
              const std::string& png, const std::string& renderer, const std::string& model,
              const std::string& pdf, const std::string& hours) {
    // The options come by value, so the pressure can be filled in without changing the caller's
    // copy. After the checks the chart is built once as a model, and the JSON, the zone hours and
    // the SVG are all derived from that model; PNG and PDF are then rendered from the SVG file.
    o.pressure = pressure.resolve();
    // Unquoted, A->B is A- with its output sent to a file B: the shell
    // took the > and made the file before wetgas ran.
    for (const auto& p : o.processes) {
        // For an unquoted A->B the argument that arrives is "A-". Trailing blanks are dropped from
        // a copy first, so "A- " is recognised as well, and the message still shows the text as it
        // was given.
        std::string t = p;
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
        if (!t.empty() && t.back() == '-')
            throw usage_error(fmt::format(
                "--process {}: a process is written A->B, and quoted: --process 'A->B'. "
                "Unquoted, the shell takes the > for a redirection, sends the output to a file "
                "named after it and leaves wetgas {}",
                shown_text(p), shown_text(p)));
    }
    if (!hours.empty() && o.zones.empty())
        throw usage_error("--hours counts the points against the zones: give --zone");
    // Two documents on one stream could not be told apart. With a PNG or PDF the SVG gets a file
    // of its own beside the picture, which leaves standard output free for the hours.
    if (hours == "-" && (output.empty() || output == "-") && png.empty() && pdf.empty())
        throw usage_error("--hours - and the SVG cannot both go to standard output: give -o");
    chart_model m;
    try {
        m = build_chart(o);
    } catch (const input_error& e) {
        // Unlike in batch, an input_error counts as a wrong command line here and ends with status
        // 2.
        throw usage_error(e.text());
    }
    for (const auto& w : m.warnings) std::fprintf(stderr, "wetgas chart: %s\n", w.c_str());
    // Points asked for and none drawn: no chart is written.
    if (!o.points_path.empty() && m.points == m.points_outside)
        throw data_error(fmt::format(
            "{}: none of its {} point{} lies inside the chart, so there is no point to draw "
            "(--tmin, --tmax and --wmax set its range)",
            o.points_path, m.points_outside, m.points_outside == 1 ? "" : "s"));
    // Files are written from here on, after the checks on options and points, so a refused chart
    // leaves none behind.
    if (!model.empty()) write_text_file(model, m.text);
    // A dash sends the table to standard output; any other non-empty name is a file, written anew.
    if (hours == "-")
        write_stdout(zone_hours_csv(m));
    else if (!hours.empty())
        write_text_file(hours, zone_hours_csv(m));
    const std::string svg = render_svg(m);
    std::string svg_path = output;
    if (output.empty() || output == "-") {
        // Without a picture the SVG goes to standard output and the command is done; with one, the
        // SVG needs a path.
        if (!png.empty() || !pdf.empty()) {
            // The renderers need a file: put the SVG beside the picture.
            const std::string& beside = png.empty() ? pdf : png;
            // When both pictures are asked for, the SVG takes its name from the PNG.
            const std::string ext = png.empty() ? ".pdf" : ".png";
            // The picture's extension is swapped for .svg: c.png gives c.svg. A name without that
            // extension gets .svg added, so "plot" gives plot.svg, and so does a bare ".png",
            // which the length test keeps from shrinking to nothing.
            svg_path = beside.size() > 4 && beside.substr(beside.size() - 4) == ext
                           ? beside.substr(0, beside.size() - 4) + ".svg"
                           : beside + ".svg";
        } else {
            write_stdout(svg);
            return 0;
        }
    }
    // The file must be complete and closed before the renderers below run, because they are handed
    // its path and not the text.
    std::FILE* f = std::fopen(svg_path.c_str(), "wb");
    if (!f) throw data_error(fmt::format("cannot write {}: {}", svg_path, std::strerror(errno)));
    const bool ok = std::fwrite(svg.data(), 1, svg.size(), f) == svg.size();
    if (std::fclose(f) != 0 || !ok) throw data_error(fmt::format("could not write {}", svg_path));
    if (!png.empty()) {
        try {
            // A failed rendering ends with status 1; the SVG is already written and stays. As the
            // PNG comes first, its failure also means no PDF is attempted.
            render_png(svg_path, png, m.width, m.height, renderer);
        } catch (const io_error& e) {
            throw data_error(e.text());
        }
    }
    if (!pdf.empty()) {
        try {
            render_pdf(svg_path, pdf);
        } catch (const io_error& e) {
            throw data_error(e.text());
        }
    }
    return 0;
}

// Gives altitude, pressure and temperature as three rows, printed by the same renderers as a
// state.
int run_atmosphere(const std::string& altitude, bool ip, bool json, bool csv) {
    const int units = ip ? 1 : 0;
    // Parsed just to tell text that is not a number, status 2, from an altitude out of range,
    // status 1 below. The value used later comes from resolve_pressure.
    const auto z_text = parse_number(altitude);
    if (!z_text) throw usage_error(fmt::format("altitude: '{}' is not a number", shown_text(altitude)));
    pressure_input p;
    try {
        p = resolve_pressure(std::nullopt, altitude, units);  // the range, with its sentence
    } catch (const range_error& e) {
        throw data_error(e.text());
    }
    // The altitude in the unit system's length unit, however it was given.
    const double z = *p.altitude;
    double t = 0;
    // The temperature is a separate call to the library that reports by status code and writes
    // through the pointer, so t is meaningful only after this test.
    if (wetgas_tz(z, units, &t) != WETGAS_OK)
        throw data_error(wetgas::reason_text(wetgas::reason::altitude_range));
    // The altitude's unit is written out here, while the pressure and temperature take theirs from
    // the property table, the temperature by way of the dry bulb.
    std::vector<result_row> rows = {
        {"Z", "altitude", z, units ? "ft" : "m", {}},
        {"P", "pressure of the standard atmosphere", p.value, unit_of(WETGAS_PROP_P, units), {}},
        {"T", "temperature of the standard atmosphere", t, unit_of(WETGAS_PROP_TDB, units), {}},
    };
    if (json)
        write_stdout(render_json(rows, units ? "IP" : "SI"));
    else if (csv)
        write_stdout(render_csv(rows));
    else
        write_stdout(render_table(rows));
    return 0;
}

int run_properties() {
    // The heading and the rows use the same column widths; change both together or the columns no
    // longer line up.
    std::string out =
        fmt::format("{:<5} {:<5} {:<64} {:<10} {}\n", "code", "name", "description", "SI", "IP");
    for (int i = 0; i < property_count(); ++i)
        out += fmt::format("{:<5} {:<5} {:<64} {:<10} {}\n", i, property_name(i),
                           property_description(i), unit_of(i, WETGAS_SI), unit_of(i, WETGAS_IP));
    write_stdout(out);
    return 0;
}

// A sentence on standard error, whole.
void say(const std::string& sentence) {
    // Written by length and not through a printf format, so a percent sign in the sentence, as in
    // "rh%", is plain text.
    const std::string line = "wetgas: " + sentence + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// For arguments the command line did not expect: the option of the
// command, or the command, that each most likely meant.
std::string did_you_mean(const CLI::App& app) {
    // With an empty filter get_subcommands returns all subcommands, not just those parsed, so the
    // parsed one has to be picked out. It stays null when the word typed matched no command.
    const CLI::App* command = nullptr;
    for (const CLI::App* sub : app.get_subcommands({}))
        if (sub->parsed()) command = sub;
    // Once a command is known the candidates are its long options, dashes restored because
    // get_lnames leaves them off. Otherwise they are the names of the commands.
    std::vector<std::string> candidates;
    if (command) {
        for (const CLI::Option* opt : command->get_options({}))
            for (const auto& name : opt->get_lnames()) candidates.push_back("--" + name);
    } else {
        for (const CLI::App* sub : app.get_subcommands({})) candidates.push_back(sub->get_name());
    }
    std::vector<std::string> guesses;
    // The leftovers are read from the command if there is one, since that is where CLI11 keeps the
    // arguments it could not place.
    for (std::string extra : (command ? command : &app)->remaining()) {
        // Inside a command a leftover without two dashes is a stray value or a short option, for
        // which the long names are no guide.
        if (command && extra.rfind("--", 0) != 0) continue;
        // Drops an attached value, so "--tbd=30" is compared as "--tbd".
        extra = extra.substr(0, extra.find('='));
        const std::string near = closest(extra, candidates);
        if (!near.empty()) guesses.push_back(fmt::format("{} for {}", near, extra));
    }
    // Empty when nothing is close, so the caller can append the result without a test. Otherwise a
    // guess reads, for example, "--tdb for --tbd".
    if (guesses.empty()) return "";
    return fmt::format(" (did you mean {}?)", fmt::join(guesses, ", "));
}

}  // namespace

// Declares the commands, parses, then runs the one that was named. Options are bound by reference
// to local variables, so those must be declared in this scope and outlive the call to parse. The
// second try block is where exceptions from the commands become exit statuses.
int main(int argc, char** argv) {
    CLI::App app{
        "wetgas: thermodynamic and transport properties of humid air (real-gas mixture "
        "of dry air and water vapour), in SI or IP units. Unless told: 101325 Pa, enthalpy "
        "and entropy in the library's datum in SI and in the ASHRAE datum with --ip (as the "
        "tables of each), numbers to 15 significant digits.",
        "wetgas"};
    app.set_version_flag("--version", std::string("wetgas ") + WETGAS_VERSION_STRING);
    // Exactly one command is required, so a bare "wetgas" is a parse error with status 2.
    app.require_subcommand(1);
    app.footer(
        "Exit status: 0 done; 1 a state or property could not be computed; 2 a wrong command "
        "line.");

    auto* state_cmd =
        app.add_subcommand("state", "All properties of one state, as a table, JSON or CSV");
    state_args state;
    state.add(state_cmd);
    bool json = false, csv = false;
    auto* json_flag = state_cmd->add_flag("--json", json, "JSON for programs");
    // Excluding --json here is what lets run_state test one flag after the other without a clash.
    state_cmd->add_flag("--csv", csv, "CSV for programs")->excludes(json_flag);
    // 0 lies outside the range accepted below and so can mean that --digits was not given. The
    // digits of get and batch work the same way.
    int state_digits = 0;
    state_cmd->add_option("--digits", state_digits, digits_help("7 in the table"))
        ->check(CLI::Range(1, 17));

    auto* get_cmd = app.add_subcommand(
        "get", "Properties of one state as bare numbers, one a line, for scripts");
    // A second set, apart from that of the state command, since each command binds its options to
    // its own variables.
    state_args get_state;
    std::vector<std::string> get_names;
    int get_digits = 0;
    get_cmd
        ->add_option("PROP", get_names,
                     "property name (TDB, RH, HM, ...; see 'wetgas properties') or code")
        ->required();
    get_state.add(get_cmd);
    get_cmd
        ->add_option("--digits", get_digits, digits_help(""))
        ->check(CLI::Range(1, 17));

    auto* batch_cmd = app.add_subcommand(
        "batch",
        "A state per CSV line: the header names two inputs and optionally p or altitude, with "
        "units (tdb:F, p [hPa], rh%) or --map; out go the input columns, the properties and an "
        "error column");
    std::string batch_in, batch_out;
    std::vector<std::string> batch_props;
    pressure_args batch_pressure;
    // 0 leaves the number of threads to run_batch_command.
    unsigned batch_threads = 0;
    int batch_digits = 0;
    bool no_progress = false;
    batch_cmd->add_option("-i,--input", batch_in, "CSV to read (default: standard input)");
    batch_cmd->add_option("-o,--output", batch_out, "CSV to write (default: standard output)");
    batch_cmd
        ->add_option("--props", batch_props,
                     "properties to write, comma-separated (default: all)")
        ->delimiter(',');
    batch_pressure.add(batch_cmd);
    batch_cmd->add_option("--threads", batch_threads,
                          "threads that compute (default: every core); reading and writing "
                          "have a thread each");
    batch_cmd->add_option("--digits", batch_digits, digits_help(""))
        ->check(CLI::Range(1, 17));
    batch_cmd->add_flag("--no-progress", no_progress, "no progress bar on a terminal");
    std::vector<std::string> batch_map;
    std::string batch_delimiter;
    bool batch_strict = false;
    batch_cmd->add_flag("--strict", batch_strict,
                        "refuse supersaturated states (relative humidity above 1) in the error "
                        "column instead of counting them");
    batch_cmd
        ->add_option("--map", batch_map,
                     "names columns as inputs, with an optional unit, comma-separated: "
                     "--map temperature=tdb,humidity=rh%,pressure=p:hPa")
        ->delimiter(',');
    batch_cmd->add_option("--delimiter", batch_delimiter,
                          "field delimiter: ',', ';' or tab (default: the one the header uses)");
    std::string batch_decimal;
    batch_cmd
        ->add_option("--decimal", batch_decimal,
                     "decimal mark of the numbers written: point or comma (default: that of "
                     "the input's numbers; a point in files delimited by commas)")
        ->check(CLI::IsMember({"point", "comma"}));
    // The transform rewrites a size with a unit into bytes before it is converted. The argument
    // false makes KB mean 1024 bytes, so 64KB is 65536 and 16MB is 16777216.
    std::uint64_t batch_max_line = default_max_line;
    batch_cmd
        ->add_option("--max-line", batch_max_line,
                     "longest line read, in bytes or with a unit (64KB, 16MB); a longer line "
                     "ends the run (default: 1MB)")
        ->transform(CLI::AsSizeValue(false));

    auto* chart_cmd = app.add_subcommand("chart", "The psychrometric chart as SVG (and PNG)");
    // Both defaults are prepared because --ip is not known before parsing, and because the help
    // quotes the ranges of both.
    chart_options chart_si = default_chart(0), chart_ip = default_chart(1);
    std::string chart_out, chart_png;
    // These zeros are no defaults: 0 is a proper temperature, so whether a limit was given is read
    // from the option pointers kept below.
    double tmin = 0, tmax = 0, wmax = 0;
    // Starting from the SI chart's size, these replace the size in either unit system once parsing
    // is done.
    int width = chart_si.width, height = chart_si.height;
    std::vector<std::string> chart_states, chart_processes;
    pressure_args chart_pressure;
    chart_cmd->add_option("-o,--output", chart_out, "SVG file to write (default: standard output)");
    chart_cmd->add_option("--png", chart_png,
                          "also render it to this PNG file (with rsvg-convert, or chromium)");
    std::string chart_renderer = "auto", chart_model_out, chart_points;
    std::vector<std::string> chart_comfort;
    bool chart_grams = false, chart_no_protractor = false;
    // capture_default_str records the value the variable holds at this moment for the help, so the
    // variable must be set before this call.
    chart_cmd->add_option("--png-renderer", chart_renderer,
                          "rsvg (rsvg-convert), chromium, or auto: rsvg-convert where found")
        ->capture_default_str();
    chart_cmd->add_option("--model", chart_model_out,
                          "also write the chart's model (curves, labels with their boxes, "
                          "processes) as JSON to this file");
    chart_cmd->add_flag("--gkg", chart_grams, "humidity ratio in g/kg (gr/lb with --ip) on the axis");
    chart_cmd->add_flag("--no-protractor", chart_no_protractor,
                        "leave out the sensible-heat-ratio protractor");
    chart_cmd->add_option("--comfort", chart_comfort,
                          "a comfort region: summer (23-26 °C), winter (20-23.5 °C), both at "
                          "30-60 % RH, or a polygon of states: name:tdb=22,rh=30%;tdb=26,rh=30%;...");
    chart_cmd->add_option("--points", chart_points,
                          "a CSV of states drawn as a density (a year of hourly weather), read "
                          "as batch reads its input: a header naming two inputs (tdb, rh%, "
                          "...) and optionally p or altitude, or --map");
    std::vector<std::string> chart_map;
    std::string chart_delimiter;
    chart_cmd
        ->add_option("--map", chart_map,
                     "names columns of --points as inputs, as for batch: "
                     "--map temperature=tdb,humidity=rh%")
        ->delimiter(',');
    chart_cmd->add_option("--delimiter", chart_delimiter,
                          "field delimiter of --points: ',', ';' or tab (default: the header's)");
    chart_pressure.add(chart_cmd);
    auto* tmin_opt =
        chart_cmd->add_option("--tmin", tmin,
                              fmt::format("lowest dry-bulb temperature (default {} °C, {} °F)",
                                          chart_si.t_min, chart_ip.t_min));
    auto* tmax_opt =
        chart_cmd->add_option("--tmax", tmax,
                              fmt::format("highest dry-bulb temperature (default {} °C, {} °F)",
                                          chart_si.t_max, chart_ip.t_max));
    auto* wmax_opt = chart_cmd->add_option(
        "--wmax", wmax,
        fmt::format("top of the humidity-ratio axis, kg/kg or lb/lb (default {})", chart_si.w_max));
    chart_cmd->add_option("--width", width, "picture width, px")->capture_default_str();
    chart_cmd->add_option("--height", height, "picture height, px")->capture_default_str();
    chart_cmd->add_option("--state", chart_states,
                          "a state to mark, two of tdb, twb, tdew, rh, w, h, s, v: tdb=30,rh=40% "
                          "(labelled A, B, ... in order, or name it: M:tdb=25,w=0.01)");
    chart_cmd->add_option("--process", chart_processes,
                          "an arrow between marked states, quoted for the shell: 'A->B' (or "
                          "'A->B->C'); a mixing of two streams: 'A+B->M', or 'A:30%+B->M' to "
                          "mix M from 30 % of A's dry air");
    std::vector<std::string> chart_zones;
    std::string chart_layout = "psychrometric", chart_page, chart_range, chart_pdf, chart_hours;
    bool chart_portrait = false;
    chart_cmd->add_option("--zone", chart_zones, "a zone of a standard: " + zone_help());
    chart_cmd->add_option("--hours", chart_hours,
                          "write the hours of --points inside and around each zone as CSV to "
                          "this file (- for standard output)");
    // Any other word is refused while parsing, which is why a single comparison with "mollier"
    // settles the layout later.
    chart_cmd->add_option("--layout", chart_layout,
                          "psychrometric (dry bulb across, as ASHRAE draws it) or mollier (the "
                          "h-x diagram: humidity ratio across, enthalpy up)")
        ->check(CLI::IsMember({"psychrometric", "mollier"}))
        ->capture_default_str();
    chart_cmd->add_option("--range", chart_range,
                          "a standard range: normal (0-50 °C, 32-120 °F), low (-40-10 °C, "
                          "-40-50 °F) or high (10-120 °C, 50-250 °F); --tmin, --tmax, --wmax "
                          "change it")
        ->check(CLI::IsMember({"normal", "low", "high"}));
    chart_cmd->add_option("--page", chart_page,
                          "a page to print: a4 or letter, landscape (the picture's size)")
        ->check(CLI::IsMember({"a4", "letter"}));
    chart_cmd->add_flag("--portrait", chart_portrait, "the page upright");
    chart_cmd->add_option("--pdf", chart_pdf, "also render it to this PDF file (with rsvg-convert)");

    auto* atm_cmd = app.add_subcommand(
        "atmosphere", "Pressure and temperature of the standard atmosphere at an altitude");
    // Kept as text so that run_atmosphere can give its own message for what is not a number.
    std::string atm_altitude;
    bool atm_ip = false;
    atm_cmd->add_option("--altitude", atm_altitude,
                        fmt::format("altitude, m (ft with --ip), {}", altitude_range_words(0)))
        ->required();
    atm_cmd->add_flag("--ip", atm_ip, "IP units");
    bool atm_json = false, atm_csv = false;
    auto* atm_json_flag = atm_cmd->add_flag("--json", atm_json, "JSON for programs");
    atm_cmd->add_flag("--csv", atm_csv, "CSV for programs")->excludes(atm_json_flag);

    auto* process_cmd = app.add_subcommand(
        "process", "Air through equipment: mixing, heating, coils, humidifiers, fans, recovery");
    process_cmd->footer(process_kinds_help());
    process_args proc;
    pressure_args proc_pressure;
    process_cmd->add_option("KIND", proc.kind, "mix, heat, coil, steam, spray, evaporative, fan "
                                               "or recovery")
        ->required();
    process_cmd->add_option("--in", proc.in, "entering state, e.g. tdb=27,twb=19.5 (mix: one per stream)");
    process_cmd->add_option("--flow", proc.flows,
                            "flow of each --in: dry air, kg/s (lb/h with --ip); 0 or none: per "
                            "mass of dry air only");
    process_cmd->add_flag("--volume", proc.volume,
                          "the flows are volume flows of the air at its state, m³/s (cfm)");
    // One row of the table below: an option that takes a text, where the text goes, and its help.
    // A new option of this kind needs one more row and a member in process_args.
    struct named_option {
        const char* name;
        std::optional<std::string>* value;
        const char* help;
    };
    std::string proc_out;
    for (const named_option& o : {
             named_option{"--tdb", &proc.tdb, "heat: leaving dry-bulb temperature"},
             named_option{"--heat", &proc.heat, "heat: heat added per mass of dry air, kJ/kg (Btu/lb); negative cools"},
             named_option{"--load", &proc.load, "heat: heat flow added, kW (Btu/h)"},
             named_option{"--out", &proc.out, "coil: leaving state, e.g. tdb=13,twb=12.5"},
             named_option{"--adp", &proc.adp, "coil: apparatus dew point"},
             named_option{"--bypass", &proc.bypass, "coil: bypass factor, 0..1 or %"},
             named_option{"--surface", &proc.surface, "coil: surface temperature"},
             named_option{"--contact", &proc.contact, "coil: contact factor, 0..1 or %"},
             named_option{"--steam-t", &proc.steam_t, "steam: temperature of saturated steam"},
             named_option{"--steam-h", &proc.steam_h, "steam: enthalpy of the steam, kJ/kg (Btu/lb)"},
             named_option{"--w", &proc.w, "steam: leaving humidity ratio, kg/kg"},
             named_option{"--effectiveness", &proc.effectiveness, "spray, evaporative: share of the wet-bulb depression removed, 0..1 or %"},
             named_option{"--rh", &proc.rh, "spray: leaving relative humidity, 0..1 or %"},
             named_option{"--dp", &proc.dp, "fan: total pressure rise, bar (psi)"},
             named_option{"--efficiency", &proc.efficiency, "fan: total efficiency, 0..1 or %"},
             named_option{"--exhaust", &proc.exhaust, "recovery: exhaust state"},
             named_option{"--exhaust-flow", &proc.exhaust_flow, "recovery: exhaust flow"},
             named_option{"--sensible", &proc.sensible, "recovery: sensible effectiveness, 0..1 or %"},
             named_option{"--latent", &proc.latent, "recovery: latent effectiveness, 0..1 or %"},
         }) {
        // The callback runs when its option is given, so an optional left empty means the option
        // was absent. The pointer is copied into the lambda because `o` and the table are gone by
        // the time parse runs; what it points to, proc, is still alive.
        process_cmd->add_option_function<std::string>(
            o.name, [v = o.value](const std::string& s) { *v = s; }, o.help);
    }
    process_cmd->add_flag("--fog", proc.fog,
                          "mix, heat, coil, steam, recovery: air that would leave beyond "
                          "saturation leaves saturated, carrying the water it cannot hold as "
                          "drops (FOG, FOG_H, FOG_FLOW), instead of being refused");
    process_cmd->add_flag("--json", proc.json, "JSON for programs");
    proc_pressure.add(process_cmd);

    auto* props_cmd = app.add_subcommand(
        "properties", "The properties: code, name, description, SI and IP units");

    // CLI11 derives its help and version signals from ParseError, so their handlers must stand
    // before the general one, or asking for help would end as a mistake.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Prints the message here instead of through app.exit, which would return a code of
        // CLI11's own; the command promises 2.
        std::fprintf(stderr, "wetgas: %s%s\nRun with --help for more information.\n", e.what(),
                     did_you_mean(app).c_str());
        return 2;
    }

    try {
        if (state_cmd->parsed()) return run_state(state, json, csv, state_digits);
        if (get_cmd->parsed()) return run_get(get_state, get_names, get_digits);
        if (batch_cmd->parsed())
            return run_batch_command(batch_in, batch_out, batch_props, batch_pressure,
                                     batch_threads, batch_digits, no_progress, batch_map,
                                     batch_delimiter, batch_decimal, batch_strict,
                                     batch_max_line);
        if (chart_cmd->parsed()) {
            // Works on a copy of the defaults for the unit system chosen, which the options given
            // then override.
            chart_options o = chart_pressure.ip ? chart_ip : chart_si;
            if (tmin_opt->count()) o.t_min = tmin;
            if (tmax_opt->count()) o.t_max = tmax;
            if (wmax_opt->count()) o.w_max = wmax;
            o.width = width;
            o.height = height;
            // The limits alone cannot show whether they were asked for, so these flags go along
            // for the --range option, which explicit limits change.
            o.t_min_given = tmin_opt->count() > 0;
            o.t_max_given = tmax_opt->count() > 0;
            o.w_max_given = wmax_opt->count() > 0;
            o.states = chart_states;
            o.processes = chart_processes;
            o.datum = chart_pressure.datum();
            o.grams = chart_grams;
            o.protractor = !chart_no_protractor;
            o.comfort = chart_comfort;
            o.points_path = chart_points;
            // Refused because the two options would otherwise have no effect and the person would
            // not learn of it.
            if (chart_points.empty() && (!chart_map.empty() || !chart_delimiter.empty()))
                throw usage_error("--map and --delimiter tell how --points is read: give --points");
            o.points_map = column_map(chart_map);
            o.points_delimiter = delimiter_named(chart_delimiter);
            o.zones = chart_zones;
            o.mollier = chart_layout == "mollier";
            o.range = chart_range;
            o.paper = chart_page;
            o.portrait = chart_portrait;
            if (chart_portrait && chart_page.empty())
                throw usage_error("--portrait turns a --page upright: give --page a4 or letter");
            return run_chart(o, chart_pressure, chart_out, chart_png, chart_renderer,
                             chart_model_out, chart_pdf, chart_hours);
        }
        if (process_cmd->parsed()) {
            proc.units = proc_pressure.units();
            proc.pressure = proc_pressure.resolve();
            proc.datum = proc_pressure.datum();
            // Inside this block the name `message` is the string and hides the exception type; the
            // handlers below lie outside the block and mean the type.
            std::string text, message;
            const int status = run_process(proc, text, message);
            if (!message.empty()) std::fputs(message.c_str(), stderr);
            // The text is printed for status 0 alone, while the message goes to standard error for
            // any status, so a warning can accompany a result.
            if (status == 0) write_stdout(text);
            return status;
        }
        if (atm_cmd->parsed()) return run_atmosphere(atm_altitude, atm_ip, atm_json, atm_csv);
        if (props_cmd->parsed()) return run_properties();
    } catch (const usage_error& e) {
        // usage_error derives from message, so it must be caught first; after the general handler
        // it would end with status 1.
        say(e.text());
        return 2;
    } catch (const message& e) {
        // Takes data_error and any other exception built on message that was not translated on its
        // way here.
        say(e.text());
        return 1;
    } catch (const std::bad_alloc&) {
        say("not enough memory to go on");
        return 1;
    } catch (...) {
        // The text of any other exception names an operation inside the
        // library or the command, not what the person asked: a fault of
        // wetgas, which the command owns up to in its own words.
        say("the computation stopped on a fault of wetgas itself, not of the input; please "
            "report the command line that gave it");
        return 1;
    }
    // Not reached as long as each command has its branch above, since parsing insists on one
    // command. A command added without a branch would end here, with status 2 and no message.
    return 2;
}
