/* Evaluates a table of calls through the C interface and prints every
 * result code and output bit for bit, so that two builds (Linux and the
 * Windows DLL under Wine) can be compared; also does the comparison.
 *
 *   wetgas_agreement eval CASES [hostile]   one line of results per call
 *   wetgas_agreement compare A B RELTOL     compares two such outputs
 *
 * A line of CASES is one of (units 0 SI, 1 IP; '#' starts a comment):
 *   state PAIR A B P UNITS     wetgas_eval for every property code and one past them
 *   grid PAIR A0 A1 NA B0 B1 NB P UNITS
 *                              the same for each state of an NA by NB grid,
 *                              A = A0 + i (A1 - A0) / (NA - 1), B likewise
 *   name PAIR A B P UNITS TEXT wetgas_eval_str with TEXT (no spaces)
 *   const WHICH UNITS          wetgas_const
 *   pz Z UNITS | tz Z UNITS    the standard atmosphere
 *
 * An output line is "KEY INPUTS CODE VALUE": KEY names the call, INPUTS are
 * the bit patterns of the parsed numbers (both builds must have read the
 * same doubles), CODE the result and VALUE the bits of the output double,
 * which keeps a marker pattern when the call did not write it. With
 * "hostile", MXCSR is set to round toward zero with flush-to-zero before
 * each call: the library must compute the same bits regardless. */
#include <errno.h>
#include <inttypes.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xmmintrin.h>

#include "wetgas.h"

static const uint64_t untouched_bits = UINT64_C(0x7FF8DEADBEEF0001);
static int hostile = 0;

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

static void before_call(void) {
    if (hostile) _mm_setcsr(0xFFFF);
}

static void print_result(const char* key, const double* in, int n_in, int rc, double out) {
    printf("%s", key);
    for (int i = 0; i < n_in; ++i) printf(" %016" PRIx64, to_bits(in[i]));
    printf(" %d %016" PRIx64 "\n", rc, to_bits(out));
}

static int evaluate_state(int lineno, const char* tag, int pair, double a, double b, double p,
                          int units) {
    char key[64];
    const double in[3] = {a, b, p};
    for (int prop = 0; prop <= WETGAS_PROPERTY_COUNT; ++prop) {
        double out = from_bits(untouched_bits);
        before_call();
        const int rc = wetgas_eval(pair, a, b, p, prop, units, &out);
        snprintf(key, sizeof key, "L%d%s:eval:%d", lineno, tag, prop);
        print_result(key, in, 3, rc, out);
    }
    return 47;
}

static int parse_numbers(const char* line, int lineno, int count, double* values) {
    const char* s = line;
    char* end = NULL;
    for (int i = 0; i < count; ++i) {
        errno = 0;
        values[i] = strtod(s, &end);
        if (end == s) {
            fprintf(stderr, "cases line %d: expected %d numbers\n", lineno, count);
            return 0;
        }
        s = end;
    }
    return 1;
}

static int evaluate(const char* path) {
    FILE* f = fopen(path, "r");
    if (!f) {
        fprintf(stderr, "cannot open %s\n", path);
        return 2;
    }
    char line[512];
    int lineno = 0, calls = 0;
    while (fgets(line, sizeof line, f)) {
        ++lineno;
        char* hash = strchr(line, '#');
        if (hash) *hash = '\0';
        char kind[16];
        int used = 0;
        if (sscanf(line, "%15s%n", kind, &used) != 1) continue;
        const char* rest = line + used;
        char key[64];
        double v[6];
        double out = from_bits(untouched_bits);
        if (strcmp(kind, "state") == 0) {
            if (!parse_numbers(rest, lineno, 5, v)) return 2;
            calls += evaluate_state(lineno, "", (int)v[0], v[1], v[2], v[3], (int)v[4]);
        } else if (strcmp(kind, "grid") == 0) {
            double g[9];
            if (!parse_numbers(rest, lineno, 9, g)) return 2;
            const int na = (int)g[3], nb = (int)g[6];
            if (na < 2 || nb < 2) {
                fprintf(stderr, "cases line %d: a grid needs at least 2 by 2 points\n", lineno);
                return 2;
            }
            for (int i = 0; i < na; ++i) {
                for (int j = 0; j < nb; ++j) {
                    const double a = g[1] + i * (g[2] - g[1]) / (na - 1);
                    const double b = g[4] + j * (g[5] - g[4]) / (nb - 1);
                    char tag[24];
                    snprintf(tag, sizeof tag, "[%d,%d]", i, j);
                    calls += evaluate_state(lineno, tag, (int)g[0], a, b, g[7], (int)g[8]);
                }
            }
        } else if (strcmp(kind, "name") == 0) {
            if (!parse_numbers(rest, lineno, 5, v)) return 2;
            char text[32];
            const char* s = rest;
            for (int i = 0; i < 5; ++i) {
                char* end;
                strtod(s, &end);
                s = end;
            }
            if (sscanf(s, "%31s", text) != 1) {
                fprintf(stderr, "cases line %d: no property name\n", lineno);
                return 2;
            }
            before_call();
            const int rc = wetgas_eval_str((int)v[0], v[1], v[2], v[3], text, (int)v[4], &out);
            snprintf(key, sizeof key, "L%d:name:%s", lineno, text);
            print_result(key, v + 1, 3, rc, out);
            ++calls;
        } else if (strcmp(kind, "const") == 0) {
            if (!parse_numbers(rest, lineno, 2, v)) return 2;
            before_call();
            const int rc = wetgas_const((int)v[0], (int)v[1], &out);
            snprintf(key, sizeof key, "L%d:const", lineno);
            print_result(key, v, 0, rc, out);
            ++calls;
        } else if (strcmp(kind, "pz") == 0 || strcmp(kind, "tz") == 0) {
            if (!parse_numbers(rest, lineno, 2, v)) return 2;
            before_call();
            const int rc = kind[0] == 'p' ? wetgas_pz(v[0], (int)v[1], &out)
                                          : wetgas_tz(v[0], (int)v[1], &out);
            snprintf(key, sizeof key, "L%d:%s", lineno, kind);
            print_result(key, v, 1, rc, out);
            ++calls;
        } else {
            fprintf(stderr, "cases line %d: unknown kind '%s'\n", lineno, kind);
            return 2;
        }
    }
    fclose(f);
    _mm_setcsr(0x1F80);
    fprintf(stderr, "%d calls evaluated\n", calls);
    return calls > 0 ? 0 : 2;
}

/* Distance in units in the last place between two finite doubles of the
 * same sign. */
static uint64_t ulps(double a, double b) {
    const uint64_t ua = to_bits(a), ub = to_bits(b);
    return ua > ub ? ua - ub : ub - ua;
}

static int compare(const char* path_a, const char* path_b, double reltol) {
    FILE* fa = fopen(path_a, "r");
    FILE* fb = fopen(path_b, "r");
    if (!fa || !fb) {
        fprintf(stderr, "cannot open %s or %s\n", path_a, path_b);
        return 2;
    }
    char la[512], lb[512];
    long lines = 0, values = 0, exact = 0, differing = 0, failures = 0;
    uint64_t worst_ulps = 0;
    double worst_rel = 0.0;
    char worst_key[512] = "";
    for (;;) {
        const char* ra = fgets(la, sizeof la, fa);
        const char* rb = fgets(lb, sizeof lb, fb);
        if (!ra || !rb) {
            if (ra || rb) {
                fprintf(stderr, "the outputs have different lengths\n");
                ++failures;
            }
            break;
        }
        ++lines;
        /* Everything up to the last field (key, inputs, code) must be equal. */
        char* va = strrchr(la, ' ');
        char* vb = strrchr(lb, ' ');
        if (!va || !vb || va - la != vb - lb || strncmp(la, lb, (size_t)(va - la)) != 0) {
            fprintf(stderr, "differ in key, inputs or code:\n  %s  %s", la, lb);
            ++failures;
            continue;
        }
        const double a = from_bits(strtoull(va + 1, NULL, 16));
        const double b = from_bits(strtoull(vb + 1, NULL, 16));
        ++values;
        if (to_bits(a) == to_bits(b)) {
            ++exact;
            continue;
        }
        ++differing;
        const double rel = fabs(a - b) / fmax(fabs(a), fabs(b));
        la[strcspn(la, " ")] = '\0';  /* the key alone, for the messages */
        if (!(rel <= reltol)) {
            fprintf(stderr, "differ by %.3g relative: %s: %.17g and %.17g\n", rel, la, a, b);
            ++failures;
        }
        const uint64_t u = signbit(a) == signbit(b) ? ulps(a, b) : UINT64_MAX;
        if (u > worst_ulps || rel > worst_rel) {
            if (u > worst_ulps) worst_ulps = u;
            if (rel > worst_rel) worst_rel = rel;
            snprintf(worst_key, sizeof worst_key, "%s", la);
            printf("differs by %" PRIu64 " ulp (%.3g relative): %s: %.17g and %.17g\n", u, rel, la,
                   a, b);
        }
    }
    fclose(fa);
    fclose(fb);
    printf("%ld calls compared: %ld of %ld outputs bit-identical, %ld differ", lines, exact, values,
           differing);
    if (differing)
        printf(" (at most %" PRIu64 " ulp, %.3g relative, largest at %s)", worst_ulps, worst_rel,
               worst_key);
    printf("; %ld beyond the tolerance %.3g\n", failures, reltol);
    return failures == 0 && lines > 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "eval") == 0) {
        hostile = argc >= 4 && strcmp(argv[3], "hostile") == 0;
        return evaluate(argv[2]);
    }
    if (argc == 5 && strcmp(argv[1], "compare") == 0) return compare(argv[2], argv[3], atof(argv[4]));
    fprintf(stderr, "usage: %s eval CASES [hostile] | compare A B RELTOL\n", argv[0]);
    return 2;
}
