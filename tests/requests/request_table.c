/* The shared table of requests: each line a request through the C interface
 * (an input pair by its two input names with their values, the total
 * pressure, a property, the unit system and the datum) with what the C call
 * gives: its result code, the reason and input of wetgas_last_failure, and
 * the answer as %.17g and as the bits of the double. Every front end (the
 * command, Python, the npm package, the Calc add-in) can ask the same
 * requests and compare its answers with these bits.
 *
 *   request_table write TABLE OUT      evaluates the requests of TABLE and
 *                                      writes the whole table to OUT
 *   request_table check TABLE RELTOL   evaluates them again and compares:
 *                                      codes, reasons and inputs exactly,
 *                                      values within RELTOL (0: the bits)
 *
 * Each request is made by wetgas_eval_str_datum and must give the same code
 * and bits through wetgas_eval_datum (by the property's code), through
 * wetgas_eval_batch_datum (one element), and, in the library's datum,
 * through wetgas_eval and wetgas_eval_str; a disagreement fails either
 * command. Lines are tab-separated; '#' starts a comment line. Only
 * wetgas.h is used, so the same program runs against the shared library,
 * the Windows DLL and the WebAssembly build. */
#include <inttypes.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "wetgas.h"

#define REQUEST_COLUMNS 9
#define RESULT_COLUMNS 7
#define MAX_COLUMNS (REQUEST_COLUMNS + RESULT_COLUMNS)

static const char header[] =
    "# The shared table of requests: written by tests/requests/request_table.c from the\n"
    "# requests (the first nine columns); the results are what the C call gives. Columns,\n"
    "# tab-separated: pair code, first input's name and value, second input's name and\n"
    "# value, total pressure (bar or psi), property, units (SI or IP), datum (library or\n"
    "# ashrae); result code, reason, input and index of wetgas_last_failure, the property\n"
    "# code of the failed input (-1: none), the answer as %.17g and its bits in hex ('-'\n"
    "# where the call wrote nothing). Regenerate: cmake --build <tree> --target requests_table\n";

static const uint64_t untouched_bits = UINT64_C(0x7FF8DEADBEEF0002);

struct request {
    int pair, units, datum;
    double a, b, p;
    char a_name[16], b_name[16], prop[32];
};

struct result {
    int code, reason, input, quantity;
    size_t index;
    double value;
};

static double from_bits(uint64_t u) {
    double x;
    memcpy(&x, &u, sizeof x);
    return x;
}

static uint64_t to_bits(double x) {
    uint64_t u;
    memcpy(&u, &x, sizeof u);
    return u;
}

/* Splits line (modified) at tabs; returns the number of fields. */
static int split(char* line, char** fields, int max) {
    int n = 0;
    char* s = line;
    while (n < max) {
        fields[n++] = s;
        char* tab = strchr(s, '\t');
        if (!tab) break;
        *tab = '\0';
        s = tab + 1;
    }
    return n;
}

static int number(const char* text, double* out) {
    char* end = NULL;
    *out = strtod(text, &end);
    return end != text && *end == '\0';
}

/* The property code of a name of the catalogue, or -1. */
static int property_code(const char* name) {
    int count = 0;
    wetgas_property_count(&count);
    for (int code = 0; code < count; ++code) {
        char text[WETGAS_TEXT_SIZE];
        if (wetgas_property_name(code, text, sizeof text, NULL) == WETGAS_OK &&
            strcmp(text, name) == 0)
            return code;
    }
    return -1;
}

static int parse_request(char** f, int lineno, struct request* r) {
    double pair = 0;
    if (!number(f[0], &pair) || !number(f[2], &r->a) || !number(f[4], &r->b) ||
        !number(f[5], &r->p)) {
        fprintf(stderr, "line %d: a pair code and three numbers expected\n", lineno);
        return 0;
    }
    r->pair = (int)pair;
    snprintf(r->a_name, sizeof r->a_name, "%s", f[1]);
    snprintf(r->b_name, sizeof r->b_name, "%s", f[3]);
    snprintf(r->prop, sizeof r->prop, "%s", f[6]);
    if (strcmp(f[7], "SI") == 0) {
        r->units = WETGAS_SI;
    } else if (strcmp(f[7], "IP") == 0) {
        r->units = WETGAS_IP;
    } else {
        fprintf(stderr, "line %d: units '%s' (SI or IP)\n", lineno, f[7]);
        return 0;
    }
    if (strcmp(f[8], "library") == 0) {
        r->datum = WETGAS_DATUM_LIBRARY;
    } else if (strcmp(f[8], "ashrae") == 0) {
        r->datum = WETGAS_DATUM_ASHRAE;
    } else {
        fprintf(stderr, "line %d: datum '%s' (library or ashrae)\n", lineno, f[8]);
        return 0;
    }
    /* The names are those of the pair's inputs, in order. */
    int qa = -1, qb = -1;
    if (wetgas_pair_inputs(r->pair, &qa, &qb) == WETGAS_OK &&
        (qa != property_code(r->a_name) || qb != property_code(r->b_name))) {
        fprintf(stderr, "line %d: pair %d takes other inputs than %s and %s\n", lineno, r->pair,
                r->a_name, r->b_name);
        return 0;
    }
    return 1;
}

static struct result record(int code, double value) {
    struct result r;
    r.code = code;
    r.value = value;
    double lower, upper;
    wetgas_last_failure(&r.reason, &r.input, &r.index, &r.quantity, &lower, &upper);
    return r;
}

static int same(struct result x, struct result y) {
    return x.code == y.code && x.reason == y.reason && x.input == y.input &&
           x.index == y.index && x.quantity == y.quantity && to_bits(x.value) == to_bits(y.value);
}

/* The request through every call that takes it; 0 when they disagree. */
static int evaluate(const struct request* q, int lineno, struct result* out) {
    /* Each call is made before its output is read: the record takes both. */
    double v = from_bits(untouched_bits);
    int rc = wetgas_eval_str_datum(q->pair, q->a, q->b, q->p, q->prop, q->units, q->datum, &v);
    const struct result by_name = record(rc, v);
    int ok = 1;
    const int code = property_code(q->prop);
    if (code >= 0) {
        v = from_bits(untouched_bits);
        rc = wetgas_eval_datum(q->pair, q->a, q->b, q->p, code, q->units, q->datum, &v);
        const struct result by_code = record(rc, v);
        ok = ok && same(by_code, by_name);
        double batch_out = from_bits(untouched_bits);
        int batch_code = -1;
        rc = wetgas_eval_batch_datum(q->pair, 1, &q->a, &q->b, &q->p, 1, &code, q->units,
                                     q->datum, 1, &batch_out, &batch_code);
        struct result by_batch = record(rc == WETGAS_OK ? batch_code : rc, batch_out);
        ok = ok && same(by_batch, by_name);
        if (q->datum == WETGAS_DATUM_LIBRARY) {
            v = from_bits(untouched_bits);
            rc = wetgas_eval(q->pair, q->a, q->b, q->p, code, q->units, &v);
            const struct result plain = record(rc, v);
            ok = ok && same(plain, by_name);
        }
    }
    if (q->datum == WETGAS_DATUM_LIBRARY) {
        v = from_bits(untouched_bits);
        rc = wetgas_eval_str(q->pair, q->a, q->b, q->p, q->prop, q->units, &v);
        const struct result plain = record(rc, v);
        ok = ok && same(plain, by_name);
    }
    if (by_name.code != WETGAS_OK && to_bits(by_name.value) != untouched_bits) ok = 0;
    if (!ok) fprintf(stderr, "line %d: the calls of the C interface disagree\n", lineno);
    *out = by_name;
    return ok;
}

static void format_result(const struct result* r, char* text, size_t size) {
    if (r->code == WETGAS_OK) {
        snprintf(text, size, "%d\t%d\t%d\t%zu\t%d\t%.17g\t%016" PRIx64, r->code, r->reason,
                 r->input, r->index, r->quantity, r->value, to_bits(r->value));
    } else {
        snprintf(text, size, "%d\t%d\t%d\t%zu\t%d\t-\t-", r->code, r->reason, r->input, r->index,
                 r->quantity);
    }
}

/* Values within a relative tolerance, the text of the rest exactly. */
static int matches(char** expected, const struct result* r, double tolerance) {
    char text[256];
    format_result(r, text, sizeof text);
    char* got[RESULT_COLUMNS];
    split(text, got, RESULT_COLUMNS);
    for (int i = 0; i < 5; ++i)
        if (strcmp(got[i], expected[i]) != 0) return 0;
    if (r->code != WETGAS_OK) return strcmp(expected[5], "-") == 0 && strcmp(expected[6], "-") == 0;
    if (tolerance == 0) return strcmp(got[6], expected[6]) == 0;
    double want = 0;
    if (!number(expected[5], &want)) return 0;
    return fabs(r->value - want) <= tolerance * fabs(want);
}

int main(int argc, char** argv) {
    if (argc != 4 || (strcmp(argv[1], "write") != 0 && strcmp(argv[1], "check") != 0)) {
        fprintf(stderr, "usage: request_table write TABLE OUT | check TABLE RELTOL\n");
        return 2;
    }
    const int writing = strcmp(argv[1], "write") == 0;
    double tolerance = 0;
    if (!writing && (!number(argv[3], &tolerance) || tolerance < 0)) {
        fprintf(stderr, "RELTOL must be a number of at least 0\n");
        return 2;
    }
    FILE* in = fopen(argv[2], "r");
    if (!in) {
        fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    /* Written whole at the end, so that OUT may be TABLE itself. */
    size_t used = 0, capacity = 1 << 16;
    char* written = malloc(capacity);
    if (!written) return 2;
    used += (size_t)snprintf(written, capacity, "%s", header);
    char line[1024];
    int lineno = 0, requests = 0, differ = 0, failed = 0;
    while (fgets(line, sizeof line, in)) {
        ++lineno;
        line[strcspn(line, "\r\n")] = '\0';
        if (line[0] == '#' || line[0] == '\0') continue;
        char copy[1024];
        snprintf(copy, sizeof copy, "%s", line);
        char* f[MAX_COLUMNS];
        const int n = split(line, f, MAX_COLUMNS);
        struct request q;
        if (n < REQUEST_COLUMNS || (!writing && n != MAX_COLUMNS) || !parse_request(f, lineno, &q)) {
            fprintf(stderr, "line %d: cannot read '%s'\n", lineno, copy);
            failed = 1;
            continue;
        }
        ++requests;
        struct result r;
        if (!evaluate(&q, lineno, &r)) failed = 1;
        if (writing) {
            char text[256];
            format_result(&r, text, sizeof text);
            char row[1024];
            const int len = snprintf(row, sizeof row, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", f[0],
                                     f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], text);
            if (used + (size_t)len + 1 > capacity) {
                capacity *= 2;
                char* grown = realloc(written, capacity);
                if (!grown) return 2;
                written = grown;
            }
            memcpy(written + used, row, (size_t)len + 1);
            used += (size_t)len;
        } else if (!matches(f + REQUEST_COLUMNS, &r, tolerance)) {
            char text[256];
            format_result(&r, text, sizeof text);
            fprintf(stderr, "line %d: %s\n  expected %s\t%s\t%s\t%s\t%s\t%s\t%s\n  got      %s\n",
                    lineno, copy, f[9], f[10], f[11], f[12], f[13], f[14], f[15], text);
            ++differ;
        }
    }
    fclose(in);
    if (writing) {
        FILE* out = fopen(argv[3], "w");
        if (!out || fputs(written, out) < 0 || fclose(out) != 0) {
            fprintf(stderr, "cannot write %s\n", argv[3]);
            return 2;
        }
    }
    free(written);
    if (!writing) {
        printf("%d requests, %d differ from the table (relative tolerance %g)\n", requests, differ,
               tolerance);
    }
    return failed || differ || requests == 0 ? 1 : 0;
}
