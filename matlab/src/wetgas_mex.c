/* The MEX gateway of the MATLAB and Octave binding of wetgas: one source
 * for MATLAB's mex and Octave's mkoctfile --mex, using only the C MEX API.
 * Each command is a direct use of one export of the C interface; the
 * broadcasting, missing values, names and messages are the .m files'.
 *
 *   wetgas_mex('catalog')          struct of the library's catalogue
 *   wetgas_mex('batch', pair, a, b, p, props, units, threads)
 *                                  [values, codes, reason], n x m
 *   wetgas_mex('eval', pair, a, b, p, prop, units)
 *                                  [code, reason, value]
 *   wetgas_mex('atmosphere', which, z, units)
 *                                  [values, codes, reason]; which 0: p, 1: T
 *   wetgas_mex('reason_text', reason)
 *   wetgas_mex('version')          the header's version
 */
#include <math.h>
#include <stddef.h>
#include <string.h>

#include "mex.h"
#include "wetgas.h"

typedef int (*text_fn)(int code, int units, char* text, size_t size, size_t* length);

static int property_name(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_property_name(code, t, n, len);
}
static int property_description(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_property_description(code, t, n, len);
}

/* A cell array (1 x count) of the texts of codes 0..count-1. */
static mxArray* texts(text_fn fn, int count, int units) {
    mxArray* cell = mxCreateCellMatrix(1, (mwSize)count);
    for (int i = 0; i < count; i++) {
        char text[WETGAS_TEXT_SIZE];
        if (fn(i, units, text, sizeof text, NULL) != WETGAS_OK) text[0] = '\0';
        mxSetCell(cell, (mwIndex)i, mxCreateString(text));
    }
    return cell;
}

static mxArray* scalar(double x) {
    return mxCreateDoubleScalar(x);
}

static int last_reason(void) {
    int reason = WETGAS_REASON_NONE;
    wetgas_last_reason(&reason);
    return reason;
}

static double number(const mxArray* x, const char* what) {
    if (!mxIsDouble(x) || mxIsComplex(x) || mxGetNumberOfElements(x) != 1)
        mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex: %s must be a real double", what);
    return mxGetScalar(x);
}

static const double* doubles(const mxArray* x, size_t n, const char* what) {
    if (!mxIsDouble(x) || mxIsComplex(x) || mxGetNumberOfElements(x) != n)
        mexErrMsgIdAndTxt("wetgas:invalidArgument",
                          "wetgas_mex: %s must be %u real doubles", what, (unsigned)n);
    return mxGetPr(x);
}

static void catalog(int nlhs, mxArray* plhs[]) {
    int nprop = 0, npair = 0;
    if (wetgas_property_count(&nprop) != WETGAS_OK || wetgas_pair_count(&npair) != WETGAS_OK)
        mexErrMsgIdAndTxt("wetgas:library", "the wetgas library gives no catalogue");
    const char* fields[] = {"name", "description", "unit_si", "unit_ip", "pair_inputs"};
    mxArray* s = mxCreateStructMatrix(1, 1, 5, fields);
    mxSetField(s, 0, "name", texts(property_name, nprop, 0));
    mxSetField(s, 0, "description", texts(property_description, nprop, 0));
    mxSetField(s, 0, "unit_si", texts(wetgas_property_unit, nprop, WETGAS_SI));
    mxSetField(s, 0, "unit_ip", texts(wetgas_property_unit, nprop, WETGAS_IP));
    mxArray* pairs = mxCreateDoubleMatrix((mwSize)npair, 2, mxREAL);
    double* pp = mxGetPr(pairs);
    for (int i = 0; i < npair; i++) {
        int a = -1, b = -1;
        if (wetgas_pair_inputs(i, &a, &b) != WETGAS_OK) a = b = -1;
        pp[i] = a;
        pp[npair + i] = b;
    }
    mxSetField(s, 0, "pair_inputs", pairs);
    (void)nlhs;
    plhs[0] = s;
}

/* wetgas_eval_batch; the library writes state i, property j at i*m + j,
 * MATLAB's matrices are column by column. */
static void batch(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 8) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('batch', ...) takes 7 arguments");
    int pair = (int)number(prhs[1], "pair");
    size_t n = mxGetNumberOfElements(prhs[2]);
    const double* a = doubles(prhs[2], n, "a");
    const double* b = doubles(prhs[3], n, "b");
    const double* p = doubles(prhs[4], n, "p");
    size_t m = mxGetNumberOfElements(prhs[5]);
    const double* props = doubles(prhs[5], m, "props");
    int units = (int)number(prhs[6], "units");
    int threads = (int)number(prhs[7], "threads");
    mxArray* values = mxCreateDoubleMatrix((mwSize)n, (mwSize)m, mxREAL);
    mxArray* codes = mxCreateDoubleMatrix((mwSize)n, (mwSize)m, mxREAL);
    int reason = WETGAS_REASON_NONE;
    if (n > 0 && m > 0) {
        if (n > (size_t)-1 / m / sizeof(double))
            mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex: too many values");
        int* prop_codes = (int*)mxMalloc(m * sizeof(int));
        double* out = (double*)mxMalloc(n * m * sizeof(double));
        int* rc = (int*)mxMalloc(n * m * sizeof(int));
        for (size_t j = 0; j < m; j++) prop_codes[j] = (int)props[j];
        int call = wetgas_eval_batch(pair, n, a, b, p, m, prop_codes, units, threads, out, rc);
        reason = last_reason();
        if (call != WETGAS_OK)
            mexErrMsgIdAndTxt("wetgas:invalidArgument",
                              "wetgas_eval_batch refused the call (result %d, reason %d)", call,
                              reason);
        double* v = mxGetPr(values);
        double* c = mxGetPr(codes);
        for (size_t i = 0; i < n; i++)
            for (size_t j = 0; j < m; j++) {
                int code = rc[i * m + j];
                c[j * n + i] = code;
                v[j * n + i] = code == WETGAS_OK ? out[i * m + j] : mxGetNaN();
            }
        mxFree(rc);
        mxFree(out);
        mxFree(prop_codes);
    }
    plhs[0] = values;
    if (nlhs > 1) plhs[1] = codes; else mxDestroyArray(codes);
    if (nlhs > 2) plhs[2] = scalar(reason);
}

static void eval1(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 7) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('eval', ...) takes 6 arguments");
    double value = mxGetNaN();
    int code = wetgas_eval((int)number(prhs[1], "pair"), number(prhs[2], "a"),
                           number(prhs[3], "b"), number(prhs[4], "p"),
                           (int)number(prhs[5], "prop"), (int)number(prhs[6], "units"), &value);
    int reason = last_reason();
    plhs[0] = scalar(code);
    if (nlhs > 1) plhs[1] = scalar(reason);
    if (nlhs > 2) plhs[2] = scalar(code == WETGAS_OK ? value : mxGetNaN());
}

static void atmosphere(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 4) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('atmosphere', ...) takes 3 arguments");
    int (*fn)(double, int, double*) = number(prhs[1], "which") == 0 ? wetgas_pz : wetgas_tz;
    size_t n = mxGetNumberOfElements(prhs[2]);
    const double* z = doubles(prhs[2], n, "z");
    int units = (int)number(prhs[3], "units");
    mxArray* values = mxCreateDoubleMatrix((mwSize)n, 1, mxREAL);
    mxArray* codes = mxCreateDoubleMatrix((mwSize)n, 1, mxREAL);
    int first = WETGAS_REASON_NONE;
    for (size_t i = 0; i < n; i++) {
        double v = mxGetNaN();
        int code = fn(z[i], units, &v);
        if (code != WETGAS_OK && first == WETGAS_REASON_NONE) first = last_reason();
        mxGetPr(codes)[i] = code;
        mxGetPr(values)[i] = code == WETGAS_OK ? v : mxGetNaN();
    }
    plhs[0] = values;
    if (nlhs > 1) plhs[1] = codes; else mxDestroyArray(codes);
    if (nlhs > 2) plhs[2] = scalar(first);
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    char command[32];
    if (nrhs < 1 || !mxIsChar(prhs[0]) || mxGetString(prhs[0], command, sizeof command) != 0)
        mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex: the first argument names a command");
    if (strcmp(command, "catalog") == 0) {
        catalog(nlhs, plhs);
    } else if (strcmp(command, "batch") == 0) {
        batch(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "eval") == 0) {
        eval1(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "atmosphere") == 0) {
        atmosphere(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "reason_text") == 0) {
        char text[WETGAS_TEXT_SIZE];
        if (nrhs != 2 || wetgas_reason_text((int)number(prhs[1], "reason"), text, sizeof text,
                                            NULL) != WETGAS_OK)
            text[0] = '\0';
        plhs[0] = mxCreateString(text);
    } else if (strcmp(command, "version") == 0) {
        plhs[0] = mxCreateString(WETGAS_VERSION_STRING);
    } else {
        mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex: unknown command '%s'", command);
    }
}
