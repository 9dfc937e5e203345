/* The MEX gateway of the MATLAB and Octave binding of wetgas: one source
 * for MATLAB's mex and Octave's mkoctfile --mex, using only the C MEX API.
 * Each command is a direct use of one export of the C interface; the
 * broadcasting, missing values, names and messages are the .m files'.
 *
 *   wetgas_mex('catalog')          struct of the library's catalogue
 *   wetgas_mex('batch', pair, a, b, p, props, units, datum, threads)
 *                                  [values, codes, reason], n x m
 *   wetgas_mex('eval', pair, a, b, p, prop, units, datum)
 *                                  [code, reason, value]
 *   wetgas_mex('last_failure')     [reason, input, index, quantity, lower, upper]
 *   wetgas_mex('process', process, pair, a, b, p, flow, kind, x, y, units, datum)
 *   wetgas_mex('coil', pair, a, b, pair_out, a_out, b_out, p, flow, kind, units, datum)
 *   wetgas_mex('recovery', pair, a, b, flow, pair_e, a_e, b_e, flow_e, kind, p,
 *              sensible, latent, units, datum)
 *                                  [values, codes] (recovery: [supply, exhaust,
 *                                  codes]), values n x outputs, over n elements
 *   wetgas_mex('mix', pairs, a, b, flows, kind, p, units, datum)
 *                                  [values, code] of one mix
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

/* The shape shared by the library's text getters, so that texts() can walk any of them.
   wetgas_property_unit and wetgas_process_output_unit have it already; getters that take no units
   are fitted to it by the small wrappers here, which drop the argument. */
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
    /* The position in the cell is the code: code 0 becomes element 1 in MATLAB, code 1 element 2,
       and so on. Whoever looks up a code by its name relies on this, so no entry may be skipped. */
    mxArray* cell = mxCreateCellMatrix(1, (mwSize)count);
    for (int i = 0; i < count; i++) {
        char text[WETGAS_TEXT_SIZE];
        /* A code without a text becomes an empty string instead of an error, which keeps the later
           entries at their places. NULL says that the length is not wanted. */
        if (fn(i, units, text, sizeof text, NULL) != WETGAS_OK) text[0] = '\0';
        /* mxCreateString copies the characters, so the buffer on the stack can be used again. The
           cell takes over the new string, which must not be destroyed separately. */
        mxSetCell(cell, (mwIndex)i, mxCreateString(text));
    }
    return cell;
}

static int output_name(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_process_output_name(code, t, n, len);
}
static int output_description(int code, int units, char* t, size_t n, size_t* len) {
    (void)units;
    return wetgas_process_output_description(code, t, n, len);
}

static mxArray* scalar(double x) {
    return mxCreateDoubleScalar(x);
}

static int last_reason(void) {
    /* The result of the query is not looked at: if it writes nothing, the reason stays
       WETGAS_REASON_NONE. Callers must ask directly after the call they care about, because a
       further library call can replace the record. */
    int reason = WETGAS_REASON_NONE;
    wetgas_last_reason(&reason);
    return reason;
}

/* Reads a scalar argument or leaves the MEX function: mexErrMsgIdAndTxt does not return, so
   callers need no check of their own. Integer, single and logical arrays are refused as well as
   empty ones. Callers that need a code cast the result to int, which cuts off a fraction: 2.7
   becomes 2. */
static double number(const mxArray* x, const char* what) {
    if (!mxIsDouble(x) || mxIsComplex(x) || mxGetNumberOfElements(x) != 1)
        mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex: %s must be a real double", what);
    return mxGetScalar(x);
}

/* Gives a borrowed pointer to MATLAB's own data, which is neither written to nor freed here. Only
   the number of elements is compared, not the shape, so a row and a column of n values are read
   alike. With n of 0 an empty double array passes. */
static const double* doubles(const mxArray* x, size_t n, const char* what) {
    if (!mxIsDouble(x) || mxIsComplex(x) || mxGetNumberOfElements(x) != n)
        mexErrMsgIdAndTxt("wetgas:invalidArgument",
                          "wetgas_mex: %s must be %u real doubles", what, (unsigned)n);
    return mxGetPr(x);
}

/* The codes the .m files name: processes, flow kinds and datums, by the
 * names they use, their values those of the header. */
static mxArray* codes(void) {
    static const struct {
        const char* name;
        int code;
    } table[] = {{"heat_to_tdb", WETGAS_PROCESS_HEAT_TO_TDB},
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
    const int n = (int)(sizeof table / sizeof table[0]);
    /* Sized from the table, so a new entry there needs no other change in this function. */
    const char* names[sizeof table / sizeof table[0]];
    for (int i = 0; i < n; i++) names[i] = table[i].name;
    /* The field names are copied into the struct, so the local array may end with the function.
       Fields are numbered in the order of names, which is the order of the table; that is why the
       loop below can set them by number. */
    mxArray* s = mxCreateStructMatrix(1, 1, n, names);
    for (int i = 0; i < n; i++) mxSetFieldByNumber(s, 0, i, scalar(table[i].code));
    return s;
}

static void catalog(int nlhs, mxArray* plhs[]) {
    int nprop = 0, npair = 0, nout = 0;
    /* Each count is needed for the size of an array below, so one failing query ends the command
       with an error instead of a partial catalogue. */
    if (wetgas_property_count(&nprop) != WETGAS_OK || wetgas_pair_count(&npair) != WETGAS_OK ||
        wetgas_process_output_count(&nout) != WETGAS_OK)
        mexErrMsgIdAndTxt("wetgas:library", "the wetgas library gives no catalogue");
    const char* fields[] = {"name",        "description",        "unit_si",
                            "unit_ip",     "pair_inputs",        "output_name",
                            "output_description", "output_unit_si", "output_unit_ip",
                            "codes"};
    /* The 10 must equal the number of names in fields, since the function is told the length and
       cannot find it out. A new field needs both changed. */
    mxArray* s = mxCreateStructMatrix(1, 1, 10, fields);
    mxSetField(s, 0, "name", texts(property_name, nprop, 0));
    mxSetField(s, 0, "description", texts(property_description, nprop, 0));
    mxSetField(s, 0, "unit_si", texts(wetgas_property_unit, nprop, WETGAS_SI));
    mxSetField(s, 0, "unit_ip", texts(wetgas_property_unit, nprop, WETGAS_IP));
    mxArray* pairs = mxCreateDoubleMatrix((mwSize)npair, 2, mxREAL);
    double* pp = mxGetPr(pairs);
    for (int i = 0; i < npair; i++) {
        int a = -1, b = -1;
        /* Both inputs go back to -1 if the query fails, so that a half-written pair is never
           shown. The row stays in place, which keeps row i + 1 in MATLAB for pair code i. */
        if (wetgas_pair_inputs(i, &a, &b) != WETGAS_OK) a = b = -1;
        pp[i] = a;
        /* The matrix is stored column by column, so the second column starts at npair. With 3
           pairs, the inputs of pair 1 are at pp[1] and pp[4]. */
        pp[npair + i] = b;
    }
    mxSetField(s, 0, "pair_inputs", pairs);
    mxSetField(s, 0, "output_name", texts(output_name, nout, 0));
    mxSetField(s, 0, "output_description", texts(output_description, nout, 0));
    mxSetField(s, 0, "output_unit_si", texts(wetgas_process_output_unit, nout, WETGAS_SI));
    mxSetField(s, 0, "output_unit_ip", texts(wetgas_process_output_unit, nout, WETGAS_IP));
    mxSetField(s, 0, "codes", codes());
    (void)nlhs;
    /* plhs[0] may be set even if nlhs is 0: MATLAB provides at least one slot and shows its
       content as ans. */
    plhs[0] = s;
}

/* Reports the record left by an earlier library call. The library keeps it between MEX calls, and
   the dispatch in mexFunction makes no library call on the way here that could replace it. */
static void last_failure(int nlhs, mxArray* plhs[]) {
    int reason = 0, input = 0, quantity = -1;
    size_t index = 0;
    double lower = mxGetNaN(), upper = mxGetNaN();
    /* If there is nothing to give, reason and input are 0; the quantity of -1 and the NaN limits
       are the values set beforehand. */
    if (wetgas_last_failure(&reason, &input, &index, &quantity, &lower, &upper) != WETGAS_OK)
        reason = input = 0;
    /* All six become doubles for MATLAB. The index is passed on as the library counts it, with no
       shift to MATLAB's counting from 1. */
    double r[6] = {reason, input, (double)index, quantity, lower, upper};
    /* Fills as many outputs as were asked for, at least one and at most six: nlhs of 0 gives the
       reason alone, nlhs of 3 gives reason, input and index. */
    for (int k = 0; k < 6 && k < (nlhs > 0 ? nlhs : 1); k++) plhs[k] = scalar(r[k]);
}

/* The number of outputs a process call of the loaded library writes: its
 * catalogue's count, which may be more than this header's if the library
 * is newer. */
static size_t outputs(void) {
    int n = WETGAS_PROC_OUTPUTS;
    /* The result sizes both the buffers the library writes to and the columns of the matrices, so
       a count that fails or is not positive must not get through. */
    if (wetgas_process_output_count(&n) != WETGAS_OK || n <= 0) n = WETGAS_PROC_OUTPUTS;
    return (size_t)n;
}

/* The elements of a process call: values (n x k outputs) and codes
 * (n x 1); NaN rows where the code is not 0. (k is asked of the library
 * before the calls: asking it after one would record a success over the
 * call's failure.) */
static void store(double* values, double* codes, size_t n, size_t k, size_t i, int code,
                  const double* out) {
    codes[i] = code;
    /* Column-major place of output j of element i. With n = 3 and k = 2, output 1 of element 1
       goes to values[1 * 3 + 1], that is values[4]. out is read only on success, so what an
       earlier element left in the buffer cannot reach the result. */
    for (size_t j = 0; j < k; j++)
        values[j * n + i] = code == WETGAS_OK ? out[j] : mxGetNaN();
}

/* Runs one process over n elements, where n is taken from a and the other arrays must match it.
   prhs[0] is the command's name, hence 12 for 11 arguments and prhs[1] for the first of them. */
static void process(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 12) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('process', ...) takes 11 arguments");
    size_t k = outputs();
    size_t n = mxGetNumberOfElements(prhs[3]);
    const double* a = doubles(prhs[3], n, "a");
    const double* b = doubles(prhs[4], n, "b");
    const double* p = doubles(prhs[5], n, "p");
    const double* flow = doubles(prhs[6], n, "flow");
    const double* x = doubles(prhs[8], n, "x");
    const double* y = doubles(prhs[9], n, "y");
    mxArray* values = mxCreateDoubleMatrix((mwSize)n, (mwSize)k, mxREAL);
    mxArray* codes_out = mxCreateDoubleMatrix((mwSize)n, 1, mxREAL);
    /* Memory from mxMalloc is managed by MATLAB, which also releases it when number() raises an
       error inside the loop. Memory from plain malloc would be lost there. */
    double* out = (double*)mxMalloc(k * sizeof(double));
    for (size_t i = 0; i < n; i++) {
        /* The scalar arguments are read anew for each element. With n of 0 the loop does not run,
           so they are not checked and the result is an empty matrix with k columns. */
        int code = wetgas_process_datum((int)number(prhs[1], "process"), (int)number(prhs[2], "pair"),
                                        a[i], b[i], p[i], flow[i], (int)number(prhs[7], "kind"),
                                        x[i], y[i], (int)number(prhs[10], "units"),
                                        (int)number(prhs[11], "datum"), out);
        /* A failing element gets its code and a NaN row, and the loop goes on with the next one. */
        store(mxGetPr(values), mxGetPr(codes_out), n, k, i, code, out);
    }
    mxFree(out);
    plhs[0] = values;
    /* plhs has no second slot unless the caller asked for one, so codes that are not wanted are
       destroyed instead of stored. */
    if (nlhs > 1) plhs[1] = codes_out; else mxDestroyArray(codes_out);
}

/* Works as process does, with two states per element: a and b are read by pair, a_out and b_out by
   pair_out. Both pair codes are scalars and hold for all elements. They stand between the arrays
   in prhs, so the indices of the arrays are not consecutive. */
static void coil(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 12) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('coil', ...) takes 11 arguments");
    size_t k = outputs();
    size_t n = mxGetNumberOfElements(prhs[2]);
    const double* a = doubles(prhs[2], n, "a");
    const double* b = doubles(prhs[3], n, "b");
    const double* a_out = doubles(prhs[5], n, "a_out");
    const double* b_out = doubles(prhs[6], n, "b_out");
    const double* p = doubles(prhs[7], n, "p");
    const double* flow = doubles(prhs[8], n, "flow");
    mxArray* values = mxCreateDoubleMatrix((mwSize)n, (mwSize)k, mxREAL);
    mxArray* codes_out = mxCreateDoubleMatrix((mwSize)n, 1, mxREAL);
    double* out = (double*)mxMalloc(k * sizeof(double));
    for (size_t i = 0; i < n; i++) {
        int code = wetgas_coil_datum((int)number(prhs[1], "pair"), a[i], b[i],
                                     (int)number(prhs[4], "pair_out"), a_out[i], b_out[i], p[i],
                                     flow[i], (int)number(prhs[9], "kind"),
                                     (int)number(prhs[10], "units"), (int)number(prhs[11], "datum"),
                                     out);
        store(mxGetPr(values), mxGetPr(codes_out), n, k, i, code, out);
    }
    mxFree(out);
    plhs[0] = values;
    if (nlhs > 1) plhs[1] = codes_out; else mxDestroyArray(codes_out);
}

static void recovery(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 15) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('recovery', ...) takes 14 arguments");
    size_t k = outputs();
    size_t n = mxGetNumberOfElements(prhs[2]);
    const double* a = doubles(prhs[2], n, "a");
    const double* b = doubles(prhs[3], n, "b");
    const double* flow = doubles(prhs[4], n, "flow");
    const double* a_e = doubles(prhs[6], n, "a_e");
    const double* b_e = doubles(prhs[7], n, "b_e");
    const double* flow_e = doubles(prhs[8], n, "flow_e");
    const double* p = doubles(prhs[10], n, "p");
    const double* sensible = doubles(prhs[11], n, "sensible");
    const double* latent = doubles(prhs[12], n, "latent");
    mxArray* supply = mxCreateDoubleMatrix((mwSize)n, (mwSize)k, mxREAL);
    mxArray* exhaust = mxCreateDoubleMatrix((mwSize)n, (mwSize)k, mxREAL);
    mxArray* codes_out = mxCreateDoubleMatrix((mwSize)n, 1, mxREAL);
    /* One library call fills both buffers, so each needs room for all k outputs. */
    double* s = (double*)mxMalloc(k * sizeof(double));
    double* e = (double*)mxMalloc(k * sizeof(double));
    for (size_t i = 0; i < n; i++) {
        int code = wetgas_recovery_datum((int)number(prhs[1], "pair"), a[i], b[i], flow[i],
                                         (int)number(prhs[5], "pair_e"), a_e[i], b_e[i],
                                         flow_e[i], (int)number(prhs[9], "kind"), p[i],
                                         sensible[i], latent[i], (int)number(prhs[13], "units"),
                                         (int)number(prhs[14], "datum"), s, e);
        /* One code covers both streams: on failure the supply row and the exhaust row are both
           NaN. The second store writes the same code to the same place again. */
        store(mxGetPr(supply), mxGetPr(codes_out), n, k, i, code, s);
        store(mxGetPr(exhaust), mxGetPr(codes_out), n, k, i, code, e);
    }
    mxFree(e);
    mxFree(s);
    plhs[0] = supply;
    if (nlhs > 1) plhs[1] = exhaust; else mxDestroyArray(exhaust);
    /* The codes are the third output here, not the second as in process and coil. */
    if (nlhs > 2) plhs[2] = codes_out; else mxDestroyArray(codes_out);
}

/* Unlike process, this hands all n streams to a single library call. The result is therefore one
   row of k outputs with one code, and a failure gives a row of NaN. */
static void mix(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 9) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('mix', ...) takes 8 arguments");
    size_t k = outputs();
    size_t n = mxGetNumberOfElements(prhs[2]);
    const double* pairs = doubles(prhs[1], n, "pairs");
    const double* a = doubles(prhs[2], n, "a");
    const double* b = doubles(prhs[3], n, "b");
    const double* flows = doubles(prhs[4], n, "flows");
    /* Asks for at least one element, so that an empty list does not lead to a request of zero
       bytes. The library is still called with n of 0 and decides what that means. */
    int* pair_codes = (int*)mxMalloc((n > 0 ? n : 1) * sizeof(int));
    /* The pair codes arrive as doubles, while the library reads an array of int, so they have to
       be copied and not just passed on. */
    for (size_t i = 0; i < n; i++) pair_codes[i] = (int)pairs[i];
    double* out = (double*)mxMalloc(k * sizeof(double));
    int code = wetgas_mix_datum(n, pair_codes, a, b, flows, (int)number(prhs[5], "kind"),
                                number(prhs[6], "p"), (int)number(prhs[7], "units"),
                                (int)number(prhs[8], "datum"), out);
    mxFree(pair_codes);
    mxArray* values = mxCreateDoubleMatrix(1, (mwSize)k, mxREAL);
    double c = 0;
    /* With n = 1 and i = 0 the place j * n + i is simply j, which fills the 1 x k row. c is a
       double because store writes its codes as doubles. */
    store(mxGetPr(values), &c, 1, k, 0, code, out);
    mxFree(out);
    plhs[0] = values;
    if (nlhs > 1) plhs[1] = scalar(c);
}

/* wetgas_eval_batch; the library writes state i, property j at i*m + j,
 * MATLAB's matrices are column by column. */
static void batch(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 9) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('batch', ...) takes 8 arguments");
    int pair = (int)number(prhs[1], "pair");
    size_t n = mxGetNumberOfElements(prhs[2]);
    const double* a = doubles(prhs[2], n, "a");
    const double* b = doubles(prhs[3], n, "b");
    const double* p = doubles(prhs[4], n, "p");
    size_t m = mxGetNumberOfElements(prhs[5]);
    const double* props = doubles(prhs[5], m, "props");
    int units = (int)number(prhs[6], "units");
    int datum = (int)number(prhs[7], "datum");
    /* All scalars are read before the test for an empty batch, so a wrong one raises an error even
       if there is nothing to compute. */
    int threads = (int)number(prhs[8], "threads");
    mxArray* values = mxCreateDoubleMatrix((mwSize)n, (mwSize)m, mxREAL);
    mxArray* codes = mxCreateDoubleMatrix((mwSize)n, (mwSize)m, mxREAL);
    int reason = WETGAS_REASON_NONE;
    /* An empty batch does not reach the library: the matrices stay empty with their n x m shape
       and the reason is WETGAS_REASON_NONE. */
    if (n > 0 && m > 0) {
        /* Keeps n * m * sizeof(double) below from wrapping round to a small size that the library
           would write past. Dividing the largest size_t avoids an overflow in the test itself, and
           m is known to be above 0 here. The int array is covered too, its elements being no
           larger than a double. */
        if (n > (size_t)-1 / m / sizeof(double))
            mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex: too many values");
        int* prop_codes = (int*)mxMalloc(m * sizeof(int));
        double* out = (double*)mxMalloc(n * m * sizeof(double));
        int* rc = (int*)mxMalloc(n * m * sizeof(int));
        for (size_t j = 0; j < m; j++) prop_codes[j] = (int)props[j];
        int call = wetgas_eval_batch_datum(pair, n, a, b, p, m, prop_codes, units, datum, threads,
                                           out, rc);
        /* Read at once, before another library call can replace the record; it serves both the
           error text and the third output. */
        reason = last_reason();
        /* A result other than WETGAS_OK ends the whole batch with an error, whereas trouble with
           single values is told by their codes in rc. MATLAB releases the three buffers and both
           matrices on this way out. */
        if (call != WETGAS_OK)
            mexErrMsgIdAndTxt("wetgas:invalidArgument",
                              "wetgas_eval_batch refused the call (result %d, reason %d)", call,
                              reason);
        double* v = mxGetPr(values);
        double* c = mxGetPr(codes);
        for (size_t i = 0; i < n; i++)
            for (size_t j = 0; j < m; j++) {
                /* Turns the row-by-row order into columns. With n = 2 and m = 3, state 1 and
                   property 0 are read at 1 * 3 + 0 = 3 and written at 0 * 2 + 1 = 1. */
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

/* Evaluates one property of one state. The code comes first and the value last, the reverse of
   batch, and a failure in the library raises no error: the caller has to look at the code. */
static void eval1(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 8) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('eval', ...) takes 7 arguments");
    double value = mxGetNaN();
    int code = wetgas_eval_datum((int)number(prhs[1], "pair"), number(prhs[2], "a"),
                                 number(prhs[3], "b"), number(prhs[4], "p"),
                                 (int)number(prhs[5], "prop"), (int)number(prhs[6], "units"),
                                 (int)number(prhs[7], "datum"), &value);
    int reason = last_reason();
    plhs[0] = scalar(code);
    if (nlhs > 1) plhs[1] = scalar(reason);
    if (nlhs > 2) plhs[2] = scalar(code == WETGAS_OK ? value : mxGetNaN());
}

static void atmosphere(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 4) mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex('atmosphere', ...) takes 3 arguments");
    /* Only 0 selects wetgas_pz; every other number selects wetgas_tz. Both have the same
       signature, so one loop serves them. */
    int (*fn)(double, int, double*) = number(prhs[1], "which") == 0 ? wetgas_pz : wetgas_tz;
    size_t n = mxGetNumberOfElements(prhs[2]);
    const double* z = doubles(prhs[2], n, "z");
    int units = (int)number(prhs[3], "units");
    /* The results are columns of n whatever the shape of z; restoring the shape is left to the
       caller. */
    mxArray* values = mxCreateDoubleMatrix((mwSize)n, 1, mxREAL);
    mxArray* codes = mxCreateDoubleMatrix((mwSize)n, 1, mxREAL);
    int first = WETGAS_REASON_NONE;
    for (size_t i = 0; i < n; i++) {
        double v = mxGetNaN();
        int code = fn(z[i], units, &v);
        /* Keeps the reason of the first failure. It has to be fetched inside the loop, because the
           next call to fn can replace it: if elements 1 and 2 of 0, 1 and 2 fail, the reason
           reported is that of element 1. */
        if (code != WETGAS_OK && first == WETGAS_REASON_NONE) first = last_reason();
        mxGetPr(codes)[i] = code;
        mxGetPr(values)[i] = code == WETGAS_OK ? v : mxGetNaN();
    }
    plhs[0] = values;
    if (nlhs > 1) plhs[1] = codes; else mxDestroyArray(codes);
    if (nlhs > 2) plhs[2] = scalar(first);
}

/* The entry point MATLAB calls. It picks the handler by the text in prhs[0] and passes prhs on
   unshifted, which is why the handlers count the name among their arguments. catalog and
   last_failure do not get nrhs, so further arguments to them are ignored. */
void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    char command[32];
    /* The buffer holds 31 characters and the terminator. A longer name makes mxGetString report
       failure, so a cut-off name is never compared with the commands. */
    if (nrhs < 1 || !mxIsChar(prhs[0]) || mxGetString(prhs[0], command, sizeof command) != 0)
        mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex: the first argument names a command");
    if (strcmp(command, "catalog") == 0) {
        catalog(nlhs, plhs);
    } else if (strcmp(command, "batch") == 0) {
        batch(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "eval") == 0) {
        eval1(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "last_failure") == 0) {
        last_failure(nlhs, plhs);
    } else if (strcmp(command, "process") == 0) {
        process(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "coil") == 0) {
        coil(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "recovery") == 0) {
        recovery(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "mix") == 0) {
        mix(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "atmosphere") == 0) {
        atmosphere(nlhs, plhs, nrhs, prhs);
    } else if (strcmp(command, "reason_text") == 0) {
        char text[WETGAS_TEXT_SIZE];
        /* The count is tested first, so prhs[1] is not touched when it is absent. A wrong count or
           a reason the library refuses gives an empty text, but an argument that is not a real
           double scalar still raises an error in number(). */
        if (nrhs != 2 || wetgas_reason_text((int)number(prhs[1], "reason"), text, sizeof text,
                                            NULL) != WETGAS_OK)
            text[0] = '\0';
        plhs[0] = mxCreateString(text);
    } else if (strcmp(command, "version") == 0) {
        /* This string is fixed when the gateway is built and is not asked of the loaded library,
           which may be newer. */
        plhs[0] = mxCreateString(WETGAS_VERSION_STRING);
    } else {
        mexErrMsgIdAndTxt("wetgas:invalidArgument", "wetgas_mex: unknown command '%s'", command);
    }
}
