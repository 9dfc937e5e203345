// Which input a failure concerns, through wetgas_last_failure, for each kind
// of call; the ranges of wetgas_input_range; and the record's own rules
// (nothing stored through null pointers, left alone by the reason calls,
// cleared by a success).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "wetgas.h"

namespace {

// Makes calls of the C interface fail on purpose and compares the record read back through
// wetgas_last_failure with the reason, input, index, quantity and range expected. The table test
// runs its lambdas one at a time, and last() reads the record straight after each, since the next
// evaluation would replace it. The remaining tests cover ranges that depend on the entering air,
// the life of the record between calls, and the ranges wetgas_input_range gives. Expected numbers
// are compared exactly almost throughout, so a changed limit or unit conversion shows up here.
constexpr double atm = 1.01325;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// A NaN equals nothing, itself included, so a table entry could not be tested for it with ==. This
// finite marker can, as long as no case has it as a real end; the lowest finite end in the table
// is the altitude's -500.
constexpr double none = -999;  // a case's end without a range: NaN expected

// The starting reason, input, index and quantity are values no case expects, so a field the
// library left unwritten shows up as a mismatch.
struct record {
    // The quantity starts at -2 because -1 is what the library reports when the failure concerns
    // no property.
    int reason = -1, input = -1, quantity = -2;
    size_t index = 77;
    double lower = 0, upper = 0;
};

// Reads all six fields in one call into a fresh record. The check is non-fatal: if the read fails,
// the starting values come back and the caller's comparisons fail as well.
record last() {
    record r;
    EXPECT_EQ(wetgas_last_failure(&r.reason, &r.input, &r.index, &r.quantity, &r.lower, &r.upper),
              WETGAS_OK);
    return r;
}

// One row of the table. Holding the call as a std::function lets quite different entry points
// share the table and delays each call until the loop reaches it, so the record examined is that
// call's own.
struct failure_case {
    const char* what;
    std::function<int()> call;
    // The returned code and the recorded reason are separate expectations: the batch returns 0
    // while its record still names a failed element.
    int result, reason, input;
    // The stream of a process or the element of a batch, counted from 0; it is 0 where there is
    // nothing to count.
    size_t index;
    // The property whose range was broken, or -1 where the input at fault is not a property, such
    // as a flow or an altitude.
    int quantity;
    double lower, upper;  // `none`: NaN
};

// Compares one end of a range without tolerance, so 701.6 must come out as that very double. An
// infinite end passes the same comparison, as infinity equals itself; only NaN needs its own
// branch.
void expect_end(double got, double want, const char* what) {
    if (want == none) {
        EXPECT_TRUE(std::isnan(got)) << what << ": " << got;
    } else {
        EXPECT_EQ(got, want) << what;
    }
}

TEST(FailureDetail, EachCallNamesTheInputAtFault) {
    double o = 0;
    double out[WETGAS_PROC_OUTPUTS], ex[WETGAS_PROC_OUTPUTS];
    // Four bytes are too few for the description of property 19, which is what the text buffer
    // case relies on.
    char text[4];
    const double p_max = 50.0;
    // Only row 2 is at fault: its relative humidity of 5 is above the limit of 2, while rows 0 and
    // 1 hold ordinary states.
    const double rows_a[3] = {30, 30, 30}, rows_b[3] = {0.5, 0.5, 5}, rows_p[3] = {atm, atm, atm};
    const int props[2] = {WETGAS_PROP_HM, WETGAS_PROP_RH};
    // Three rows of two properties each make six elements, for the values and for the codes alike.
    double batch_out[6];
    int batch_codes[6];
    const int mix_pairs[3] = {1, 1, 1};
    // Two streams are at fault here: stream 1 has a relative humidity of 5 and stream 2 a flow of
    // -1. With these arrays the record must name stream 1, the earlier one.
    const double mix_a[3] = {30, 20, 25}, mix_b[3] = {0.5, 5, 0.5}, mix_f[3] = {1, 1, -1};
    // The arguments of wetgas_eval run pair, first input, second input, pressure, property, units,
    // output. Pair 0 takes the dry bulb and wet bulb, 1 the dry bulb and relative humidity, 2 the
    // dry bulb and humidity ratio, and 14 is pair 1 with its inputs swapped. The lambdas capture
    // the locals above by reference, so those must be declared before the table and outlive it.
    const failure_case cases[] = {
        {"success", [&] { return wetgas_eval(1, 30, 0.5, atm, 19, 0, &o); }, 0, 0,
         WETGAS_INPUT_NONE, 0, -1, none, none},
        {"dry bulb above its range", [&] { return wetgas_eval(1, 400, 0.5, atm, 19, 0, &o); }, 4,
         WETGAS_REASON_T_RANGE, WETGAS_INPUT_A, 0, WETGAS_PROP_TDB, -100, 372},
        {"the same in IP", [&] { return wetgas_eval(1, 750, 0.5, 14.7, 19, 1, &o); }, 4,
         WETGAS_REASON_T_RANGE, WETGAS_INPUT_A, 0, WETGAS_PROP_TDB, -148, 701.6},
        {"dry bulb second in its pair", [&] { return wetgas_eval(14, 0.5, -150, atm, 19, 0, &o); },
         4, WETGAS_REASON_T_RANGE, WETGAS_INPUT_B, 0, WETGAS_PROP_TDB, -100, 372},
        {"relative humidity", [&] { return wetgas_eval(1, 30, 3, atm, 19, 0, &o); }, 4,
         WETGAS_REASON_RH_RANGE, WETGAS_INPUT_B, 0, WETGAS_PROP_RH, 0, 2},
        {"humidity ratio", [&] { return wetgas_eval(2, 30, -1, atm, 19, 0, &o); }, 4,
         WETGAS_REASON_W_RANGE, WETGAS_INPUT_B, 0, WETGAS_PROP_W, 0, inf},
        {"pressure", [&] { return wetgas_eval(1, 30, 0.5, 60, 19, 0, &o); }, 4,
         WETGAS_REASON_P_RANGE, WETGAS_INPUT_P, 0, WETGAS_PROP_P, 0, p_max},
        {"not a number", [&] { return wetgas_eval(1, 30, nan, atm, 19, 0, &o); }, 4,
         WETGAS_REASON_NOT_FINITE, WETGAS_INPUT_B, 0, WETGAS_PROP_RH, 0, 2},
        {"wet bulb above the dry bulb", [&] { return wetgas_eval(0, 30, 35, atm, 19, 0, &o); },
         4, WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB, WETGAS_INPUT_B, 0, WETGAS_PROP_TWB, -100, 372},
        {"wet bulb above its range", [&] { return wetgas_eval(0, 30, 400, atm, 19, 0, &o); }, 4,
         WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB, WETGAS_INPUT_B, 0, WETGAS_PROP_TWB, -100, 372},
        {"inputs each in range, no state together",
         [&] { return wetgas_eval(WETGAS_PAIR_TDB_V, 30, 0.1, atm, 19, 0, &o); }, 4, WETGAS_REASON_NO_STATE,
         WETGAS_INPUT_NONE, 0, -1, none, none},
        {"property code", [&] { return wetgas_eval(1, 30, 0.5, atm, 99, 0, &o); }, 1,
         WETGAS_REASON_PROPERTY_CODE, WETGAS_INPUT_PROPERTY, 0, -1, none, none},
        {"property name", [&] { return wetgas_eval_str(1, 30, 0.5, atm, "XYZ", 0, &o); }, 1,
         WETGAS_REASON_PROPERTY_NAME, WETGAS_INPUT_PROPERTY, 0, -1, none, none},
        {"pair code", [&] { return wetgas_eval(-1, 30, 0.5, atm, 19, 0, &o); }, 1,
         WETGAS_REASON_PAIR_CODE, WETGAS_INPUT_PAIR, 0, -1, none, none},
        {"null output", [&] { return wetgas_eval(1, 30, 0.5, atm, 19, 0, nullptr); }, 1,
         WETGAS_REASON_NULL_POINTER, WETGAS_INPUT_POINTER, 0, -1, none, none},
        {"altitude", [&] { return wetgas_pz(20000, 0, &o); }, 4, WETGAS_REASON_ALTITUDE_RANGE,
         WETGAS_INPUT_Z, 0, -1, -500, 10000},
        {"text buffer",
         [&] { return wetgas_property_description(19, text, sizeof text, nullptr); }, 1,
         WETGAS_REASON_TEXT_SIZE, WETGAS_INPUT_TEXT, 0, -1, none, none},
        {"process output code",
         [&] { return wetgas_process_output_name(WETGAS_PROC_OUTPUTS, text, sizeof text, nullptr); },
         1, WETGAS_REASON_OUTPUT_CODE, WETGAS_INPUT_OUTPUT, 0, -1, none, none},
        // The batch: the first failed element in the order of out, row 2's
        // state (both of its elements fail; the first is 2*2 + 0).
        {"batch",
         [&] {
             // The call as a whole returns 0 although row 2 fails, so its return value alone does
             // not reveal a failed element; the record does.
             return wetgas_eval_batch(1, 3, rows_a, rows_b, rows_p, 2, props, 0, 1, batch_out,
                                      batch_codes);
         },
         0, WETGAS_REASON_RH_RANGE, WETGAS_INPUT_B, 4, WETGAS_PROP_RH, 0, 2},
        // Processes: the stream, then the parameter.
        {"mix, the second stream",
         [&] { return wetgas_mix(3, mix_pairs, mix_a, mix_b, mix_f, 0, atm, 0, out); }, 4,
         WETGAS_REASON_RH_RANGE, WETGAS_INPUT_B, 1, WETGAS_PROP_RH, 0, 2},
        {"coil, the leaving state",
         [&] { return wetgas_coil(1, 30, 0.5, 1, 500, 0.5, atm, 1, 0, 0, out); }, 4,
         WETGAS_REASON_T_RANGE, WETGAS_INPUT_A, 1, WETGAS_PROP_TDB, -100, 372},
        {"coil, its bypass factor",
         [&] { return wetgas_process(WETGAS_PROCESS_COIL_ADP, 1, 30, 0.5, atm, 1, 0, 10, 1.5, 0, out); },
         4, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_INPUT_Y, 0, -1, 0, 1},
        {"evaporative cooler, its effectiveness",
         [&] { return wetgas_process(WETGAS_PROCESS_EVAPORATIVE, 1, 30, 0.5, atm, 1, 0, 2, 0, 0, out); },
         4, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_INPUT_X, 0, -1, 0, 1},
        {"heater, its flow",
         [&] { return wetgas_process(WETGAS_PROCESS_HEAT, 1, 30, 0.5, atm, -1, 0, 5, 0, 0, out); },
         4, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_INPUT_FLOW, 0, -1, 0, inf},
        {"heating to a temperature out of range",
         [&] { return wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, 1, 30, 0.5, atm, 1, 0, 500, 0, 0, out); },
         4, WETGAS_REASON_T_RANGE, WETGAS_INPUT_X, 0, WETGAS_PROP_TDB, -100, 372},
        {"process code",
         [&] { return wetgas_process(10, 1, 30, 0.5, atm, 1, 0, 5, 0, 0, out); }, 1,
         WETGAS_REASON_PROCESS_CODE, WETGAS_INPUT_PROCESS, 0, -1, none, none},
        {"recovery, the exhaust's pair",
         [&] { return wetgas_recovery(1, 30, 0.5, 1, 99, 20, 0.5, 1, 0, atm, 0.5, 0.5, 0, out, ex); },
         1, WETGAS_REASON_PAIR_CODE, WETGAS_INPUT_PAIR, 1, -1, none, none},
        {"recovery, its latent effectiveness",
         [&] { return wetgas_recovery(1, 30, 0.5, 1, 1, 20, 0.5, 1, 0, atm, 0.5, 1.5, 0, out, ex); },
         4, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_INPUT_LATENT, 0, -1, 0, 1},
        // The ranges are those the processes hold their parameters to: a
        // bypass factor of 1 and a fan of efficiency 0 are outside theirs
        // (they named no input), steam may be as hot as water's critical
        // point (the range said 372 degC), and a mix names its stream.
        {"coil, a bypass factor of 1",
         [&] { return wetgas_process(WETGAS_PROCESS_COIL_ADP, 1, 30, 0.5, atm, 1, 0, 10, 1, 0, out); },
         4, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_INPUT_Y, 0, -1, 0, 1},
        {"fan, an efficiency of 0",
         [&] { return wetgas_process(WETGAS_PROCESS_FAN, 1, 30, 0.5, atm, 1, 0, 0.01, 0, 0, out); },
         4, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_INPUT_Y, 0, -1, 0, 1},
        {"steam above the critical point",
         [&] { return wetgas_process(WETGAS_PROCESS_STEAM_T, 1, 30, 0.5, atm, 1, 0, 380, 0.02, 0, out); },
         4, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_INPUT_X, 0, WETGAS_PROP_TDB, -100, 373.946},
        {"mix, the third stream's flow",
         [&] {
             // Replaces mix_b so that stream 1 passes; the flow of -1 in stream 2 is then the
             // first fault met, and the index becomes 2.
             const double b_ok[3] = {0.5, 0.5, 0.5};
             return wetgas_mix(3, mix_pairs, mix_a, b_ok, mix_f, 0, atm, 0, out);
         },
         4, WETGAS_REASON_PROCESS_PARAMETER, WETGAS_INPUT_FLOW, 2, -1, 0, inf},
        {"options of a process",
         [&] { return wetgas_process_opt(WETGAS_PROCESS_HEAT, 1, 30, 0.5, atm, 1, 0, 5, 0, 0, 0, 4, out); },
         1, WETGAS_REASON_OPTIONS, WETGAS_INPUT_OPTIONS, 0, -1, none, none},
    };
    for (const failure_case& c : cases) {
        // The checks in this loop are non-fatal, so one wrong case does not hide the others; the
        // label tells them apart.
        EXPECT_EQ(c.call(), c.result) << c.what;
        // Must come directly after the call, before anything else can replace the record.
        const record r = last();
        int reason = -1;
        wetgas_last_reason(&reason);
        // The short reason call and the full record must agree with each other, apart from whether
        // either matches the table.
        EXPECT_EQ(r.reason, reason) << c.what;
        EXPECT_EQ(r.reason, c.reason) << c.what;
        EXPECT_EQ(r.input, c.input) << c.what;
        EXPECT_EQ(r.index, c.index) << c.what;
        EXPECT_EQ(r.quantity, c.quantity) << c.what;
        expect_end(r.lower, c.lower, c.what);
        expect_end(r.upper, c.upper, c.what);
    }
}

// A humidifier's ranges start at the entering air: a spray's leaving
// relative humidity at the entering one, steam's leaving humidity ratio at
// the entering one (a NaN is outside it, not a drying). The lowest
// temperature of the range is taken as a leaving temperature, as it is for
// a state.
TEST(FailureDetail, HumidifierRangesStartAtTheEnteringAir) {
    double out[WETGAS_PROC_OUTPUTS], rh = 0, w = 0;
    // The expected lower ends are computed by the library from the same entering state, so they
    // can be compared exactly below. Both evaluations must succeed, and must precede the failing
    // calls because a success clears the record.
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, 30, 0.5, atm, WETGAS_PROP_RH, 0, &rh), 0);
    ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, 30, 0.5, atm, WETGAS_PROP_W, 0, &w), 0);
    // A spray asked to leave at 0.3 from air entering at 0.5 would have to dry it, so 0.3 lies
    // below the range.
    EXPECT_EQ(wetgas_process(WETGAS_PROCESS_SPRAY_RH, 1, 30, 0.5, atm, 1, 0, 0.3, 0, 0, out), 4);
    record r = last();
    EXPECT_EQ(r.reason, WETGAS_REASON_PROCESS_PARAMETER);
    EXPECT_EQ(r.input, WETGAS_INPUT_X);
    EXPECT_EQ(r.quantity, WETGAS_PROP_RH);
    EXPECT_EQ(r.lower, rh);
    // The leaving air of a spray may reach saturation at most, unlike a relative humidity given as
    // a state's input, which may go up to 2.
    EXPECT_EQ(r.upper, 1);
    // The entering humidity ratio is about 0.013, so 0.001 would mean drying. A NaN is neither
    // below nor above it. Both give the same input, quantity and range and differ only in the
    // reason.
    for (double y : {0.001, nan}) {
        EXPECT_EQ(wetgas_process(WETGAS_PROCESS_STEAM_T, 1, 30, 0.5, atm, 1, 0, 100, y, 0, out), 4);
        r = last();
        EXPECT_EQ(r.reason, std::isnan(y) ? WETGAS_REASON_PROCESS_PARAMETER
                                          : WETGAS_REASON_PROCESS_DRYING);
        EXPECT_EQ(r.input, WETGAS_INPUT_Y);
        EXPECT_EQ(r.quantity, WETGAS_PROP_W);
        EXPECT_EQ(r.lower, w);
        EXPECT_EQ(r.upper, inf);
    }
    for (int units : {WETGAS_SI, WETGAS_IP}) {
        // The conditionals count on WETGAS_SI being zero. -148 degF is -100 degC, the lowest dry
        // bulb accepted. The entering air is dry (humidity ratio 0), so going down that far meets
        // no saturation.
        const double t_min = units ? -148 : -100, t = units ? 80 : 30, p = units ? 14.7 : atm;
        EXPECT_EQ(wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, WETGAS_PAIR_TDB_W, t, 0, p, 1, 0,
                                 t_min, 0, units, out),
                  0);
        EXPECT_NEAR(out[WETGAS_PROC_TDB], t_min, 1e-12);
    }
}

// The record belongs to the calling thread's last call: a success clears
// it, the reason calls leave it, and a call refused for a null pointer
// stores nothing.
TEST(FailureDetail, RecordRules) {
    double o = 0;
    // Sets up the record the next steps must preserve: 400 is above the dry bulb's limit of 372.
    EXPECT_EQ(wetgas_eval(1, 400, 0.5, atm, 19, 0, &o), 4);
    int reason = 0;
    EXPECT_EQ(wetgas_last_reason(&reason), 0);
    char text[WETGAS_TEXT_SIZE];
    EXPECT_EQ(wetgas_reason_text(reason, text, sizeof text, nullptr), 0);
    record r;
    // One null comes first in the argument list and the other fifth. In both cases the valid
    // pointers must stay unwritten, which shows that the check covers the whole list before
    // anything is stored.
    EXPECT_EQ(wetgas_last_failure(nullptr, &r.input, &r.index, &r.quantity, &r.lower, &r.upper), 1);
    EXPECT_EQ(wetgas_last_failure(&r.reason, &r.input, &r.index, &r.quantity, nullptr, &r.upper), 1);
    // Still the starting values of the struct, so neither refused call wrote through its good
    // pointers.
    EXPECT_EQ(r.input, -1);
    EXPECT_EQ(r.index, 77u);
    // The failure of 400 is still there after the two reason calls and the two refused reads, so a
    // refused read does not become the recorded failure itself.
    r = last();
    EXPECT_EQ(r.input, WETGAS_INPUT_A);
    EXPECT_EQ(r.quantity, WETGAS_PROP_TDB);

    // A success in between must leave no trace of the earlier failure: no reason, no input,
    // quantity -1 and NaN at both ends.
    EXPECT_EQ(wetgas_eval(1, 30, 0.5, atm, 19, 0, &o), 0);
    r = last();
    EXPECT_EQ(r.reason, WETGAS_REASON_NONE);
    EXPECT_EQ(r.input, WETGAS_INPUT_NONE);
    EXPECT_EQ(r.quantity, -1);
    EXPECT_TRUE(std::isnan(r.lower) && std::isnan(r.upper));
}

TEST(FailureDetail, InputRanges) {
    struct range_case {
        int prop, units;
        double lower, upper;
    };
    // Temperature ends convert with the offset: -100 x 1.8 + 32 = -148 and 372 x 1.8 + 32 = 701.6.
    // Relative humidity is the same in both systems, and enthalpy and volume have no limit of
    // their own.
    const range_case cases[] = {
        {WETGAS_PROP_TDB, WETGAS_SI, -100, 372},  {WETGAS_PROP_TWB, WETGAS_IP, -148, 701.6},
        {WETGAS_PROP_TDEW, WETGAS_SI, -100, 372}, {WETGAS_PROP_RH, WETGAS_IP, 0, 2},
        {WETGAS_PROP_RHW, WETGAS_SI, 0, 2},       {WETGAS_PROP_W, WETGAS_SI, 0, inf},
        {WETGAS_PROP_PW, WETGAS_IP, 0, inf},      {WETGAS_PROP_AH, WETGAS_SI, 0, inf},
        {WETGAS_PROP_HM, WETGAS_SI, -inf, inf},   {WETGAS_PROP_VM, WETGAS_IP, -inf, inf},
    };
    for (const range_case& c : cases) {
        double lo = 0, hi = 0;
        // Fatal, because the ends would mean nothing after a refused call.
        ASSERT_EQ(wetgas_input_range(c.prop, c.units, &lo, &hi), WETGAS_OK) << c.prop;
        EXPECT_EQ(lo, c.lower) << c.prop;
        EXPECT_EQ(hi, c.upper) << c.prop;
    }
    // The pressure's ends are those of wetgas_const.
    for (int units : {WETGAS_SI, WETGAS_IP}) {
        // The two pairs start at different values, so if neither function wrote its outputs the
        // comparison would fail rather than pass by accident.
        double lo = 1, hi = 1, c_lo = 2, c_hi = 2;
        ASSERT_EQ(wetgas_input_range(WETGAS_PROP_P, units, &lo, &hi), WETGAS_OK);
        wetgas_const(WETGAS_CONST_P_MIN, units, &c_lo);
        wetgas_const(WETGAS_CONST_P_MAX, units, &c_hi);
        EXPECT_EQ(lo, c_lo);
        EXPECT_EQ(hi, c_hi);
    }
    // An input at either end of its range is accepted.
    double o = 0;
    // Two lower ends at once, the dry bulb's -100 and a relative humidity of 0; the next call
    // takes two upper ends, a relative humidity of 2 and 50 bar.
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, -100, 0, atm, 19, 0, &o), WETGAS_OK);
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, 30, 2, 50.0, 19, 0, &o), WETGAS_OK);

    // Markers for the refused calls below: a bad property code, or a null for either end, must
    // leave the other output as it was.
    double lo = 5, hi = 5;
    EXPECT_EQ(wetgas_input_range(WETGAS_PROPERTY_COUNT, 0, &lo, &hi), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_input_range(-1, 0, &lo, &hi), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_input_range(WETGAS_PROP_TDB, 0, nullptr, &hi), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_input_range(WETGAS_PROP_TDB, 0, &lo, nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 5);
}

}  // namespace
