/* The R package's bridge to the C interface of wetgas: a few routines
 * registered for .Call(), each a direct use of one export. Recycling,
 * missing values, names and messages are the R code's (R/); nothing here
 * keeps a table of its own. */
#include <limits.h>
#include <stddef.h>

#include <R.h>
#include <Rinternals.h>
#include <R_ext/Rdynload.h>

#include "wetgas.h"

/* A text of the catalogue as a UTF-8 CHARSXP; NA where the library has none. */
typedef int (*text_fn)(int code, int units, char* text, size_t size, size_t* length);

static int property_name(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_property_name(code, t, n, len);
}
static int property_description(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_property_description(code, t, n, len);
}
static int reason_text(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_reason_text(code, t, n, len);
}

static SEXP text_of(text_fn fn, int code, int units) {
    char text[WETGAS_TEXT_SIZE];
    if (fn(code, units, text, sizeof text, NULL) != WETGAS_OK) return NA_STRING;
    return mkCharCE(text, CE_UTF8);
}

static int output_name(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_process_output_name(code, t, n, len);
}
static int output_description(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_process_output_description(code, t, n, len);
}

/* A character vector of the texts of codes 0..count-1. */
static SEXP texts(text_fn fn, int count, int units) {
    SEXP column = PROTECT(allocVector(STRSXP, count));
    for (int i = 0; i < count; i++) SET_STRING_ELT(column, i, text_of(fn, i, units));
    UNPROTECT(1);
    return column;
}

/* list(name, description, unit_si, unit_ip, pair_a, pair_b, output_name,
 * output_description, output_unit_si, output_unit_ip): the properties in
 * code order, the property codes of each pair's two inputs in pair code
 * order, and the process outputs, as the loaded library gives them. */
static SEXP wg_catalog(void) {
    int nprop = 0, npair = 0, nout = 0;
    if (wetgas_property_count(&nprop) != WETGAS_OK || wetgas_pair_count(&npair) != WETGAS_OK ||
        wetgas_process_output_count(&nout) != WETGAS_OK)
        error("the wetgas library gives no catalogue");
    const char* keys[] = {"name",        "description",        "unit_si",        "unit_ip",
                          "pair_a",      "pair_b",             "output_name",    "output_description",
                          "output_unit_si", "output_unit_ip"};
    const int nkeys = (int)(sizeof keys / sizeof keys[0]);
    SEXP out = PROTECT(allocVector(VECSXP, nkeys));
    SEXP names = PROTECT(allocVector(STRSXP, nkeys));
    for (int k = 0; k < nkeys; k++) SET_STRING_ELT(names, k, mkChar(keys[k]));
    setAttrib(out, R_NamesSymbol, names);
    SET_VECTOR_ELT(out, 0, texts(property_name, nprop, 0));
    SET_VECTOR_ELT(out, 1, texts(property_description, nprop, 0));
    SET_VECTOR_ELT(out, 2, texts(wetgas_property_unit, nprop, WETGAS_SI));
    SET_VECTOR_ELT(out, 3, texts(wetgas_property_unit, nprop, WETGAS_IP));
    SEXP pa = allocVector(INTSXP, npair);
    SET_VECTOR_ELT(out, 4, pa);
    SEXP pb = allocVector(INTSXP, npair);
    SET_VECTOR_ELT(out, 5, pb);
    for (int i = 0; i < npair; i++) {
        int a = NA_INTEGER, b = NA_INTEGER;
        if (wetgas_pair_inputs(i, &a, &b) != WETGAS_OK) a = b = NA_INTEGER;
        INTEGER(pa)[i] = a;
        INTEGER(pb)[i] = b;
    }
    SET_VECTOR_ELT(out, 6, texts(output_name, nout, 0));
    SET_VECTOR_ELT(out, 7, texts(output_description, nout, 0));
    SET_VECTOR_ELT(out, 8, texts(wetgas_process_output_unit, nout, WETGAS_SI));
    SET_VECTOR_ELT(out, 9, texts(wetgas_process_output_unit, nout, WETGAS_IP));
    UNPROTECT(2);
    return out;
}

static int last_reason(void) {
    int reason = WETGAS_REASON_NONE;
    wetgas_last_reason(&reason);
    return reason;
}

/* The calling thread's last failure: c(reason, input, index, quantity,
 * lower, upper), as wetgas_last_failure gives it. */
static SEXP wg_last_failure(void) {
    int reason = 0, input = 0, quantity = -1;
    size_t index = 0;
    double lower = NA_REAL, upper = NA_REAL;
    SEXP res = PROTECT(allocVector(REALSXP, 6));
    if (wetgas_last_failure(&reason, &input, &index, &quantity, &lower, &upper) != WETGAS_OK) {
        reason = input = 0;
        quantity = -1;
    }
    double* r = REAL(res);
    r[0] = reason;
    r[1] = input;
    r[2] = (double)index;
    r[3] = quantity;
    r[4] = lower;
    r[5] = upper;
    UNPROTECT(1);
    return res;
}

/* wetgas_eval_batch_datum over n states (a, b, p of length n) and the
 * property codes props: list(values, codes, reason), values and codes n x m
 * matrices, NA where a code is not 0; reason is the library's reason of the
 * first failed element (0 when none failed). */
static SEXP wg_batch(SEXP pair, SEXP a, SEXP b, SEXP p, SEXP props, SEXP units, SEXP datum,
                     SEXP threads) {
    R_xlen_t n = XLENGTH(a);
    R_xlen_t m = XLENGTH(props);
    if (XLENGTH(b) != n || XLENGTH(p) != n) error("a, b and p differ in length");
    if (n > INT_MAX || m > INT_MAX) error("too many states or properties for an R matrix");
    SEXP values = PROTECT(allocMatrix(REALSXP, (int)n, (int)m));
    SEXP codes = PROTECT(allocMatrix(INTSXP, (int)n, (int)m));
    /* The library writes row by row (state i, property j at i*m + j); R's
     * matrices are column by column. */
    double* out = (double*)R_alloc((size_t)(n * m > 0 ? n * m : 1), sizeof(double));
    int* rc = (int*)R_alloc((size_t)(n * m > 0 ? n * m : 1), sizeof(int));
    int reason = WETGAS_REASON_NONE;
    if (n > 0 && m > 0) {
        int call = wetgas_eval_batch_datum(asInteger(pair), (size_t)n, REAL(a), REAL(b),
                                           REAL(p), (size_t)m, INTEGER(props), asInteger(units),
                                           asInteger(datum), asInteger(threads), out, rc);
        reason = last_reason();
        if (call != WETGAS_OK) {
            UNPROTECT(2);
            error("wetgas_eval_batch refused the call (result %d, reason %d)", call, reason);
        }
    }
    double* v = REAL(values);
    int* c = INTEGER(codes);
    for (R_xlen_t i = 0; i < n; i++)
        for (R_xlen_t j = 0; j < m; j++) {
            int code = rc[i * m + j];
            c[j * n + i] = code;
            v[j * n + i] = code == WETGAS_OK ? out[i * m + j] : NA_REAL;
        }
    SEXP res = PROTECT(allocVector(VECSXP, 3));
    SET_VECTOR_ELT(res, 0, values);
    SET_VECTOR_ELT(res, 1, codes);
    SET_VECTOR_ELT(res, 2, ScalarInteger(reason));
    UNPROTECT(3);
    return res;
}

/* One property of one state by wetgas_eval_datum: c(code, reason, value);
 * wg_last_failure() then tells the rest of a failure. */
static SEXP wg_eval(SEXP pair, SEXP a, SEXP b, SEXP p, SEXP prop, SEXP units, SEXP datum) {
    double value = NA_REAL;
    int code = wetgas_eval_datum(asInteger(pair), asReal(a), asReal(b), asReal(p),
                                 asInteger(prop), asInteger(units), asInteger(datum), &value);
    int reason = last_reason();
    SEXP res = PROTECT(allocVector(REALSXP, 3));
    REAL(res)[0] = code;
    REAL(res)[1] = reason;
    REAL(res)[2] = code == WETGAS_OK ? value : NA_REAL;
    UNPROTECT(1);
    return res;
}

/* The standard atmosphere at each altitude of z: list(values, codes, reason). */
static SEXP wg_atmosphere(SEXP which, SEXP z, SEXP units) {
    int (*fn)(double, int, double*) = asInteger(which) == 0 ? wetgas_pz : wetgas_tz;
    R_xlen_t n = XLENGTH(z);
    SEXP values = PROTECT(allocVector(REALSXP, n));
    SEXP codes = PROTECT(allocVector(INTSXP, n));
    int first = WETGAS_REASON_NONE;
    for (R_xlen_t i = 0; i < n; i++) {
        double v = NA_REAL;
        int code = fn(REAL(z)[i], asInteger(units), &v);
        if (code != WETGAS_OK && first == WETGAS_REASON_NONE) first = last_reason();
        INTEGER(codes)[i] = code;
        REAL(values)[i] = code == WETGAS_OK ? v : NA_REAL;
    }
    SEXP res = PROTECT(allocVector(VECSXP, 3));
    SET_VECTOR_ELT(res, 0, values);
    SET_VECTOR_ELT(res, 1, codes);
    SET_VECTOR_ELT(res, 2, ScalarInteger(first));
    UNPROTECT(3);
    return res;
}

/* The library's sentence for a reason code. */
static SEXP wg_reason_text(SEXP reason) {
    SEXP res = PROTECT(allocVector(STRSXP, 1));
    SET_STRING_ELT(res, 0, text_of(reason_text, asInteger(reason), 0));
    UNPROTECT(1);
    return res;
}

/* The process codes and flow kinds by the names the R code uses for them,
 * their values those of the header. */
static SEXP wg_codes(void) {
    static const struct {
        const char* name;
        int code;
    } codes[] = {{"heat_to_tdb", WETGAS_PROCESS_HEAT_TO_TDB},
                 {"heat", WETGAS_PROCESS_HEAT},
                 {"heat_flow", WETGAS_PROCESS_HEAT_FLOW},
                 {"coil_adp", WETGAS_PROCESS_COIL_ADP},
                 {"coil_surface", WETGAS_PROCESS_COIL_SURFACE},
                 {"steam_t", WETGAS_PROCESS_STEAM_T},
                 {"steam_h", WETGAS_PROCESS_STEAM_H},
                 {"evaporative", WETGAS_PROCESS_EVAPORATIVE},
                 {"spray_rh", WETGAS_PROCESS_SPRAY_RH},
                 {"fan", WETGAS_PROCESS_FAN},
                 {"flow_mass", WETGAS_FLOW_MASS},
                 {"flow_volume", WETGAS_FLOW_VOLUME},
                 {"datum_library", WETGAS_DATUM_LIBRARY},
                 {"datum_ashrae", WETGAS_DATUM_ASHRAE}};
    const int n = (int)(sizeof codes / sizeof codes[0]);
    SEXP values = PROTECT(allocVector(INTSXP, n));
    SEXP names = PROTECT(allocVector(STRSXP, n));
    for (int i = 0; i < n; i++) {
        INTEGER(values)[i] = codes[i].code;
        SET_STRING_ELT(names, i, mkChar(codes[i].name));
    }
    setAttrib(values, R_NamesSymbol, names);
    UNPROTECT(2);
    return values;
}

/* The number of outputs a process call of the loaded library writes: its
 * catalogue's count, which may be more than this header's if the library
 * is newer. */
static int outputs(void) {
    int n = WETGAS_PROC_OUTPUTS;
    if (wetgas_process_output_count(&n) != WETGAS_OK || n <= 0) n = WETGAS_PROC_OUTPUTS;
    return n;
}

/* The results of k process calls: list(values, codes), values a k x
 * outputs() matrix (NA rows where the code is not 0). */
static SEXP process_results(R_xlen_t k, SEXP* values, SEXP* codes) {
    if (k > INT_MAX) error("too many states for an R matrix");
    *values = PROTECT(allocMatrix(REALSXP, (int)k, outputs()));
    *codes = PROTECT(allocVector(INTSXP, k));
    SEXP res = PROTECT(allocVector(VECSXP, 2));
    SET_VECTOR_ELT(res, 0, *values);
    SET_VECTOR_ELT(res, 1, *codes);
    UNPROTECT(3);
    return res;
}

static void store(SEXP values, SEXP codes, R_xlen_t k, R_xlen_t i, int code, const double* out) {
    INTEGER(codes)[i] = code;
    for (int j = 0; j < ncols(values); j++)
        REAL(values)[j * k + i] = code == WETGAS_OK ? out[j] : NA_REAL;
}

/* wetgas_process_opt without options (it writes every output of the
 * catalogue, NaN for the fog outputs) for each element i of the vectors (all of one
 * length; process, pair, flow_kind, units and datum of length 1). */
static SEXP wg_process(SEXP process, SEXP pair, SEXP a, SEXP b, SEXP p, SEXP flow,
                       SEXP flow_kind, SEXP x, SEXP y, SEXP units, SEXP datum) {
    R_xlen_t k = XLENGTH(a);
    SEXP values, codes;
    SEXP res = PROTECT(process_results(k, &values, &codes));
    double* out = (double*)R_alloc((size_t)ncols(values), sizeof(double));
    for (R_xlen_t i = 0; i < k; i++) {
        int code = wetgas_process_opt(asInteger(process), asInteger(pair), REAL(a)[i],
                                        REAL(b)[i], REAL(p)[i], REAL(flow)[i],
                                        asInteger(flow_kind), REAL(x)[i], REAL(y)[i],
                                        asInteger(units), asInteger(datum), WETGAS_OPTION_NONE, out);
        store(values, codes, k, i, code, out);
    }
    UNPROTECT(1);
    return res;
}

/* wetgas_coil_datum for each element i. */
static SEXP wg_coil(SEXP pair, SEXP a, SEXP b, SEXP pair_out, SEXP a_out, SEXP b_out, SEXP p,
                    SEXP flow, SEXP flow_kind, SEXP units, SEXP datum) {
    R_xlen_t k = XLENGTH(a);
    SEXP values, codes;
    SEXP res = PROTECT(process_results(k, &values, &codes));
    double* out = (double*)R_alloc((size_t)ncols(values), sizeof(double));
    for (R_xlen_t i = 0; i < k; i++) {
        int code = wetgas_coil_opt(asInteger(pair), REAL(a)[i], REAL(b)[i],
                                     asInteger(pair_out), REAL(a_out)[i], REAL(b_out)[i],
                                     REAL(p)[i], REAL(flow)[i], asInteger(flow_kind),
                                     asInteger(units), asInteger(datum), WETGAS_OPTION_NONE, out);
        store(values, codes, k, i, code, out);
    }
    UNPROTECT(1);
    return res;
}

/* wetgas_mix_datum of the streams (pairs, a, b, flows of one length). */
static SEXP wg_mix(SEXP pairs, SEXP a, SEXP b, SEXP flows, SEXP flow_kind, SEXP p, SEXP units,
                   SEXP datum) {
    SEXP values, codes;
    SEXP res = PROTECT(process_results(1, &values, &codes));
    double* out = (double*)R_alloc((size_t)ncols(values), sizeof(double));
    int code = wetgas_mix_opt((size_t)XLENGTH(a), INTEGER(pairs), REAL(a), REAL(b), REAL(flows),
                                asInteger(flow_kind), asReal(p), asInteger(units),
                                asInteger(datum), WETGAS_OPTION_NONE, out);
    store(values, codes, 1, 0, code, out);
    UNPROTECT(1);
    return res;
}

/* wetgas_recovery_datum for each element i: list(supply, exhaust), each
 * list(values, codes). */
static SEXP wg_recovery(SEXP pair, SEXP a, SEXP b, SEXP flow, SEXP pair_e, SEXP a_e, SEXP b_e,
                        SEXP flow_e, SEXP flow_kind, SEXP p, SEXP sensible, SEXP latent,
                        SEXP units, SEXP datum) {
    R_xlen_t k = XLENGTH(a);
    SEXP sv, sc, ev, ec;
    SEXP res = PROTECT(allocVector(VECSXP, 2));
    SET_VECTOR_ELT(res, 0, process_results(k, &sv, &sc));
    SET_VECTOR_ELT(res, 1, process_results(k, &ev, &ec));
    double* supply = (double*)R_alloc((size_t)ncols(sv), sizeof(double));
    double* exhaust = (double*)R_alloc((size_t)ncols(ev), sizeof(double));
    for (R_xlen_t i = 0; i < k; i++) {
        int code = wetgas_recovery_opt(asInteger(pair), REAL(a)[i], REAL(b)[i], REAL(flow)[i],
                                         asInteger(pair_e), REAL(a_e)[i], REAL(b_e)[i],
                                         REAL(flow_e)[i], asInteger(flow_kind), REAL(p)[i],
                                         REAL(sensible)[i], REAL(latent)[i], asInteger(units),
                                         asInteger(datum), WETGAS_OPTION_NONE, supply, exhaust);
        store(sv, sc, k, i, code, supply);
        store(ev, ec, k, i, code, exhaust);
    }
    UNPROTECT(1);
    return res;
}

/* The version of the header the package was compiled with. */
static SEXP wg_version(void) {
    return mkString(WETGAS_VERSION_STRING);
}

static const R_CallMethodDef routines[] = {
    {"wg_catalog", (DL_FUNC)&wg_catalog, 0},
    {"wg_batch", (DL_FUNC)&wg_batch, 8},
    {"wg_eval", (DL_FUNC)&wg_eval, 7},
    {"wg_last_failure", (DL_FUNC)&wg_last_failure, 0},
    {"wg_codes", (DL_FUNC)&wg_codes, 0},
    {"wg_process", (DL_FUNC)&wg_process, 11},
    {"wg_coil", (DL_FUNC)&wg_coil, 11},
    {"wg_mix", (DL_FUNC)&wg_mix, 8},
    {"wg_recovery", (DL_FUNC)&wg_recovery, 14},
    {"wg_atmosphere", (DL_FUNC)&wg_atmosphere, 3},
    {"wg_reason_text", (DL_FUNC)&wg_reason_text, 1},
    {"wg_version", (DL_FUNC)&wg_version, 0},
    {NULL, NULL, 0}};

void R_init_wetgas(DllInfo* dll) {
    R_registerRoutines(dll, NULL, routines, NULL, NULL);
    R_useDynamicSymbols(dll, FALSE);
    R_forceSymbols(dll, TRUE);
}
