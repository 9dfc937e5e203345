/* Writes the table of requests that the R, Octave and C# suites put to
 * their bindings, with the answers of the C calls: every property of
 * states given by every input pair, in SI and IP, in the library's and the
 * ASHRAE datum, at a pressure, at an altitude and at the default pressure,
 * and states that fail. A binding
 * must give the same bits and result codes (a state with a NaN input is
 * missing data to a binding: no value and no error).
 *
 *     requests OUTPUT
 *
 * One state per line, fields separated by single spaces:
 *     units datum pair kind a b pz code0 value0 code1 value1 ...
 * units 0 (SI) or 1 (IP); datum 0 (the library's) or 1 (ASHRAE's), of
 * every enthalpy and entropy, inputs and outputs; pair the pair code; kind the pressure's: p (pz is
 * the total pressure), z (pz is the altitude, the pressure that of the
 * standard atmosphere there) or default (the binding's default pressure,
 * the standard atmosphere at sea level, 101325 Pa; pz is that pressure);
 * then for each property code in order its result code and its value,
 * doubles written as the 16 hexadecimal digits of their IEEE 754 bits
 * (value 0 where the code is not 0). Lines starting with # are comments. */
#include <inttypes.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "wetgas.h"

static void put_double(FILE* f, double x) {
    uint64_t bits;
    memcpy(&bits, &x, sizeof bits);
    fprintf(f, " %016" PRIx64, bits);
}

static int props = 0;

static void write_state(FILE* f, int units, int datum, int pair, const char* kind, double a,
                        double b, double pz) {
    double p = pz;
    if (strcmp(kind, "z") == 0 && wetgas_pz(pz, units, &p) != WETGAS_OK) p = NAN;
    fprintf(f, "%d %d %d %s", units, datum, pair, kind);
    put_double(f, a);
    put_double(f, b);
    put_double(f, pz);
    for (int j = 0; j < props; j++) {
        double v = 0.0;
        int code = isnan(p) ? WETGAS_OUT_OF_RANGE
                            : wetgas_eval_datum(pair, a, b, p, j, units, datum, &v);
        fprintf(f, " %d", code);
        put_double(f, code == WETGAS_OK ? v : 0.0);
    }
    fputc('\n', f);
}

/* The state of every pair whose two inputs are those of the state fixed by
 * (TDB, RH) at pressure p, in each datum. */
static void every_pair(FILE* f, int units, double tdb, double rh, const char* kind, double pz) {
    int pairs = 0;
    wetgas_pair_count(&pairs);
    double p = pz;
    if (strcmp(kind, "z") == 0) wetgas_pz(pz, units, &p);
    for (int datum = WETGAS_DATUM_LIBRARY; datum <= WETGAS_DATUM_ASHRAE; datum++) {
        for (int pair = 0; pair < pairs; pair++) {
            int qa, qb;
            double a, b;
            if (wetgas_pair_inputs(pair, &qa, &qb) != WETGAS_OK ||
                wetgas_eval_datum(WETGAS_PAIR_TDB_RH, tdb, rh, p, qa, units, datum, &a) != WETGAS_OK ||
                wetgas_eval_datum(WETGAS_PAIR_TDB_RH, tdb, rh, p, qb, units, datum, &b) != WETGAS_OK) {
                fprintf(stderr, "requests: no inputs for pair %d\n", pair);
                exit(1);
            }
            write_state(f, units, datum, pair, kind, a, b, pz);
        }
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: requests OUTPUT\n");
        return 2;
    }
    FILE* f = fopen(argv[1], "w");
    if (!f || wetgas_property_count(&props) != WETGAS_OK) {
        fprintf(stderr, "requests: cannot write %s\n", argv[1]);
        return 1;
    }
    double sea_si, sea_ip;
    wetgas_pz(0.0, WETGAS_SI, &sea_si);
    wetgas_pz(0.0, WETGAS_IP, &sea_ip);
    fprintf(f, "# wetgas %s: units datum pair kind a b pz, then code and value of each of %d properties\n",
            WETGAS_VERSION_STRING, props);
    every_pair(f, WETGAS_SI, 25.3, 0.43, "p", 1.01325);
    every_pair(f, WETGAS_SI, -12.5, 0.8, "p", 0.9);
    every_pair(f, WETGAS_SI, 31.0, 0.62, "z", 1500.0);
    every_pair(f, WETGAS_SI, 18.0, 0.35, "default", sea_si);
    every_pair(f, WETGAS_IP, 77.5, 0.43, "p", 14.7);
    every_pair(f, WETGAS_IP, 10.0, 0.7, "p", 12.5);
    every_pair(f, WETGAS_IP, 88.0, 0.55, "z", 5000.0);
    every_pair(f, WETGAS_IP, 64.0, 0.35, "default", sea_ip);
    /* Failures: each input past its range, a wet bulb above the dry bulb, a
     * pressure and an altitude out of range, no state with the values, a
     * property of liquid water below -40 degC on a state that is fixed. */
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "p", 25.0, 50.0, 1.01325);
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "p", 400.0, 0.5, 1.01325);
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_W, "p", 25.0, -0.001, 1.01325);
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_TWB, "p", 20.0, 25.0, 1.01325);
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "p", 25.0, 0.5, 60.0);
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "z", 25.0, 0.5, 20000.0);
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_H, "p", 25.0, -1e3, 1.01325);
    write_state(f, WETGAS_IP, WETGAS_DATUM_ASHRAE, WETGAS_PAIR_TDB_H, "p", 77.0, -1e3, 14.7);
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "p", -60.0, 0.5, 1.01325);
    write_state(f, WETGAS_IP, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "p", 77.0, 50.0, 14.7);
    write_state(f, WETGAS_IP, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_TWB, "p", 68.0, 77.0, 14.7);
    write_state(f, WETGAS_IP, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "p", 800.0, 0.5, 14.7);
    /* Missing data: NaN in an input or the pressure. */
    write_state(f, WETGAS_SI, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "p", NAN, 0.5, 1.01325);
    write_state(f, WETGAS_IP, WETGAS_DATUM_LIBRARY, WETGAS_PAIR_TDB_RH, "p", 77.0, 0.5, NAN);
    return fclose(f) == 0 ? 0 : 1;
}
