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

/* list(name, description, unit_si, unit_ip, pair_a, pair_b): the properties
 * in code order and the property codes of each pair's two inputs, in pair
 * code order, as the loaded library gives them. */
static SEXP wg_catalog(void) {
    int nprop = 0, npair = 0;
    if (wetgas_property_count(&nprop) != WETGAS_OK || wetgas_pair_count(&npair) != WETGAS_OK)
        error("the wetgas library gives no catalogue");
    SEXP out = PROTECT(allocVector(VECSXP, 6));
    SEXP names = PROTECT(allocVector(STRSXP, 6));
    const char* keys[] = {"name", "description", "unit_si", "unit_ip", "pair_a", "pair_b"};
    for (int k = 0; k < 6; k++) SET_STRING_ELT(names, k, mkChar(keys[k]));
    setAttrib(out, R_NamesSymbol, names);
    text_fn fns[] = {property_name, property_description, wetgas_property_unit,
                     wetgas_property_unit};
    int units[] = {WETGAS_SI, WETGAS_SI, WETGAS_SI, WETGAS_IP};
    for (int k = 0; k < 4; k++) {
        SEXP column = allocVector(STRSXP, nprop);
        SET_VECTOR_ELT(out, k, column);
        for (int i = 0; i < nprop; i++) SET_STRING_ELT(column, i, text_of(fns[k], i, units[k]));
    }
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
    UNPROTECT(2);
    return out;
}

static int last_reason(void) {
    int reason = WETGAS_REASON_NONE;
    wetgas_last_reason(&reason);
    return reason;
}

/* wetgas_eval_batch over n states (a, b, p of length n) and the property
 * codes props: list(values, codes, reason), values and codes n x m
 * matrices, NA where a code is not 0; reason is the library's reason of
 * the first failed element (0 when none failed). */
static SEXP wg_batch(SEXP pair, SEXP a, SEXP b, SEXP p, SEXP props, SEXP units, SEXP threads) {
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
        int call = wetgas_eval_batch(asInteger(pair), (size_t)n, REAL(a), REAL(b), REAL(p),
                                     (size_t)m, INTEGER(props), asInteger(units),
                                     asInteger(threads), out, rc);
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

/* One property of one state by wetgas_eval: c(code, reason, value). */
static SEXP wg_eval(SEXP pair, SEXP a, SEXP b, SEXP p, SEXP prop, SEXP units) {
    double value = NA_REAL;
    int code = wetgas_eval(asInteger(pair), asReal(a), asReal(b), asReal(p), asInteger(prop),
                           asInteger(units), &value);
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

/* The version of the header the package was compiled with. */
static SEXP wg_version(void) {
    return mkString(WETGAS_VERSION_STRING);
}

static const R_CallMethodDef routines[] = {
    {"wg_catalog", (DL_FUNC)&wg_catalog, 0},
    {"wg_batch", (DL_FUNC)&wg_batch, 7},
    {"wg_eval", (DL_FUNC)&wg_eval, 6},
    {"wg_atmosphere", (DL_FUNC)&wg_atmosphere, 3},
    {"wg_reason_text", (DL_FUNC)&wg_reason_text, 1},
    {"wg_version", (DL_FUNC)&wg_version, 0},
    {NULL, NULL, 0}};

void R_init_wetgas(DllInfo* dll) {
    R_registerRoutines(dll, NULL, routines, NULL, NULL);
    R_useDynamicSymbols(dll, FALSE);
    R_forceSymbols(dll, TRUE);
}
