/* The shared table of conversions of the quantities the calls take besides
 * the properties (enum wetgas_quantity): each line a conversion through
 * wetgas_quantity_to_internal ("to"), wetgas_quantity_from_internal
 * ("from") or the unit's name through wetgas_quantity_unit ("unit"), with
 * what the C call gives: its result code, the reason and input of
 * wetgas_last_failure, and the answer as %.17g and as the bits of the double
 * (for a unit, its text). The same program runs against the shared library,
 * the Windows DLL under Wine and the WebAssembly build; the npm package reads
 * the same table.
 *
 *   conversion_table write TABLE OUT      converts the requests of TABLE and
 *                                         writes the whole table to OUT
 *   conversion_table check TABLE RELTOL   converts them again and compares:
 *                                         codes, reasons, inputs and units
 *                                         exactly, values within RELTOL (0:
 *                                         the bits)
 *
 * Lines are tab-separated; '#' starts a comment line. */
#include <inttypes.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "wetgas.h"

#define REQUEST_COLUMNS 4
#define RESULT_COLUMNS 5
#define MAX_COLUMNS (REQUEST_COLUMNS + RESULT_COLUMNS)

static const char header[] =
    "# The shared table of conversions (enum wetgas_quantity): written by\n"
    "# tests/requests/conversion_table.c from the requests (the first four columns);\n"
    "# the results are what the C call gives. Columns, tab-separated: quantity code,\n"
    "# units (SI or IP), the call (to: wetgas_quantity_to_internal, from:\n"
    "# wetgas_quantity_from_internal, unit: wetgas_quantity_unit), the value given\n"
    "# ('-' for a unit); result code, reason and input of wetgas_last_failure, the\n"
    "# answer as %.17g (the unit's text) and its bits in hex ('-' where the call wrote\n"
    "# nothing). Regenerate: cmake --build <tree> --target conversions_table\n";

static const uint64_t untouched_bits = UINT64_C(0x7FF8DEADBEEF0003);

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

/* The result columns of one request, or 0 when it cannot be read. */
static int convert(char** f, int lineno, char* text, size_t size) {
    double quantity = 0, value = 0;
    const int is_unit = strcmp(f[2], "unit") == 0;
    if (!number(f[0], &quantity) || (strcmp(f[1], "SI") != 0 && strcmp(f[1], "IP") != 0) ||
        (!is_unit && strcmp(f[2], "to") != 0 && strcmp(f[2], "from") != 0) ||
        (!is_unit && !number(f[3], &value))) {
        fprintf(stderr, "line %d: a quantity code, SI or IP, to, from or unit, and a number expected\n",
                lineno);
        return 0;
    }
    const int units = strcmp(f[1], "IP") == 0 ? WETGAS_IP : WETGAS_SI;
    int code, reason = -1, input = -1, quantity_of = 0;
    size_t index = 0;
    double lower, upper;
    if (is_unit) {
        char unit[WETGAS_TEXT_SIZE] = "";
        code = wetgas_quantity_unit((int)quantity, units, unit, sizeof unit, NULL);
        wetgas_last_failure(&reason, &input, &index, &quantity_of, &lower, &upper);
        snprintf(text, size, "%d\t%d\t%d\t%s\t-", code, reason, input, code == WETGAS_OK ? unit : "-");
        return 1;
    }
    double out = from_bits(untouched_bits);
    code = strcmp(f[2], "to") == 0 ? wetgas_quantity_to_internal((int)quantity, units, value, &out)
                                   : wetgas_quantity_from_internal((int)quantity, units, value, &out);
    wetgas_last_failure(&reason, &input, &index, &quantity_of, &lower, &upper);
    if (code != WETGAS_OK && to_bits(out) != untouched_bits) {
        fprintf(stderr, "line %d: a refused conversion wrote its output\n", lineno);
        return 0;
    }
    if (code == WETGAS_OK)
        snprintf(text, size, "%d\t%d\t%d\t%.17g\t%016" PRIx64, code, reason, input, out, to_bits(out));
    else
        snprintf(text, size, "%d\t%d\t%d\t-\t-", code, reason, input);
    return 1;
}

/* Values within a relative tolerance, the rest of the text exactly. */
static int matches(char** expected, char* got_text, double tolerance) {
    char* got[RESULT_COLUMNS];
    split(got_text, got, RESULT_COLUMNS);
    for (int i = 0; i < 3; ++i)
        if (strcmp(got[i], expected[i]) != 0) return 0;
    if (strcmp(got[4], "-") == 0 || tolerance == 0)
        return strcmp(got[3], expected[3]) == 0 && strcmp(got[4], expected[4]) == 0;
    double want = 0, have = 0;
    if (!number(expected[3], &want) || !number(got[3], &have)) return 0;
    return fabs(have - want) <= tolerance * fabs(want);
}

int main(int argc, char** argv) {
    if (argc != 4 || (strcmp(argv[1], "write") != 0 && strcmp(argv[1], "check") != 0)) {
        fprintf(stderr, "usage: conversion_table write TABLE OUT | check TABLE RELTOL\n");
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
    size_t used = 0, capacity = 1 << 14;
    char* written = malloc(capacity);
    if (!written) return 2;
    used += (size_t)snprintf(written, capacity, "%s", header);
    char line[512];
    int lineno = 0, requests = 0, differ = 0, failed = 0;
    while (fgets(line, sizeof line, in)) {
        ++lineno;
        line[strcspn(line, "\r\n")] = '\0';
        if (line[0] == '#' || line[0] == '\0') continue;
        char copy[512];
        snprintf(copy, sizeof copy, "%s", line);
        char* f[MAX_COLUMNS];
        const int n = split(line, f, MAX_COLUMNS);
        char text[256];
        if (n < REQUEST_COLUMNS || (!writing && n != MAX_COLUMNS) || !convert(f, lineno, text, sizeof text)) {
            fprintf(stderr, "line %d: cannot read '%s'\n", lineno, copy);
            failed = 1;
            continue;
        }
        ++requests;
        if (writing) {
            char row[512];
            const int len =
                snprintf(row, sizeof row, "%s\t%s\t%s\t%s\t%s\n", f[0], f[1], f[2], f[3], text);
            if (used + (size_t)len + 1 > capacity) {
                capacity *= 2;
                char* grown = realloc(written, capacity);
                if (!grown) return 2;
                written = grown;
            }
            memcpy(written + used, row, (size_t)len + 1);
            used += (size_t)len;
        } else {
            char got[256];
            snprintf(got, sizeof got, "%s", text);
            if (!matches(f + REQUEST_COLUMNS, got, tolerance)) {
                fprintf(stderr, "line %d: %s\n  got %s\n", lineno, copy, text);
                ++differ;
            }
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
    if (!writing)
        printf("%d conversions, %d differ from the table (relative tolerance %g)\n", requests,
               differ, tolerance);
    return failed || differ || requests == 0 ? 1 : 0;
}
