// The reason of a failure through the C interface: each failure class
// through the call that meets it, with its result code and sentence, and
// the rules for when the calling thread's reason is set and cleared.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "interface/failures.hpp"
#include "solvers/failure.hpp"
#include "state/wet_gas.hpp"
#include "wetgas.h"

namespace {

// Returns the calling thread's current reason by way of the C interface. The -1 start is not a
// reason code, so a read that failed to write could not pass for one. Reading leaves the record as
// it is, so the tests may call this several times after one failure.
int last_reason() {
    int r = -1;
    EXPECT_EQ(wetgas_last_reason(&r), WETGAS_OK);
    return r;
}

// Fetches a sentence into a buffer of the documented size and checks that the reported length is
// the count of characters before the terminator. A non-fatal EXPECT is used because a function
// returning a value cannot use ASSERT; the reason code is streamed so that a failure inside a loop
// says which one it was.
std::string text_of(int reason) {
    char text[WETGAS_TEXT_SIZE];
    std::size_t length = 0;
    EXPECT_EQ(wetgas_reason_text(reason, text, sizeof text, &length), WETGAS_OK) << reason;
    EXPECT_EQ(std::strlen(text), length) << reason;
    return text;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The state at 25 degC with W = 0.01 at zero pressure: fixed, but with no
// volume, a diffusivity of 1/p, and no temperature that saturates it.
constexpr double zero_p = 0.0;

// One row of the table below. The call receives the address of a double for its answer; rows that
// pass a null output, or that need an array or text buffer, ignore it. Result and reason are both
// kept because many reasons share a result: 400 degC and 60 bar both give 4, and only the reason
// tells them apart.
struct reason_case {
    const char* what;
    std::function<int(double*)> call;
    int result;
    int reason;
};

// Runs a table of calls, each built so that the failure under test is the one reported. Malformed
// arguments such as unknown codes, null pointers or a short buffer give 1, while well-formed
// requests that have no answer give 4. Where a row has two faults, as with the unknown name at 400
// degC, it also pins which of them is reported.
TEST(Reasons, EachFailureClassThroughItsCall) {
    const reason_case cases[] = {
        {"success", [](double* o) { return wetgas_eval(2, 20, 0.01, 1.01325, 13, 0, o); },
         WETGAS_OK, WETGAS_REASON_NONE},
        {"null output", [](double*) { return wetgas_eval(2, 20, 0.01, 1.01325, 13, 0, nullptr); },
         1, WETGAS_REASON_NULL_POINTER},
        {"null name",
         [](double* o) { return wetgas_eval_str(2, 20, 0.01, 1.01325, nullptr, 0, o); }, 1,
         WETGAS_REASON_NULL_POINTER},
        {"null output, atmosphere", [](double*) { return wetgas_pz(0, 0, nullptr); }, 1,
         WETGAS_REASON_NULL_POINTER},
        {"pair past the last",
         [](double* o) { return wetgas_eval(WETGAS_PAIR_COUNT, 20, 0.01, 1.01325, 13, 0, o); }, 1,
         WETGAS_REASON_PAIR_CODE},
        {"pair -1", [](double* o) { return wetgas_eval(-1, 20, 0.01, 1.01325, 13, 0, o); }, 1,
         WETGAS_REASON_PAIR_CODE},
        {"property past the last",
         [](double* o) { return wetgas_eval(2, 20, 0.01, 1.01325, WETGAS_PROPERTY_COUNT, 0, o); },
         1,
         WETGAS_REASON_PROPERTY_CODE},
        {"property \"99\"",
         [](double* o) { return wetgas_eval_str(2, 20, 0.01, 1.01325, "99", 0, o); }, 1,
         WETGAS_REASON_PROPERTY_CODE},
        {"unknown name",
         [](double* o) { return wetgas_eval_str(2, 20, 0.01, 1.01325, "XYZ", 0, o); }, 1,
         WETGAS_REASON_PROPERTY_NAME},
        {"unknown name, state out of range: the state's reason",
         [](double* o) { return wetgas_eval_str(2, 400, 0.01, 1.01325, "XYZ", 0, o); }, 4,
         WETGAS_REASON_T_RANGE},
        {"selector past the last", [](double* o) { return wetgas_const(WETGAS_CONST_COUNT, 0, o); }, 1,
         WETGAS_REASON_CONSTANT_CODE},
        {"NaN input", [](double* o) { return wetgas_eval(3, 20, nan, 1.01325, 13, 0, o); }, 4,
         WETGAS_REASON_NOT_FINITE},
        {"400 degC", [](double* o) { return wetgas_eval(2, 400, 0.01, 1.01325, 13, 0, o); }, 4,
         WETGAS_REASON_T_RANGE},
        {"60 bar", [](double* o) { return wetgas_eval(2, 20, 0.01, 60, 13, 0, o); }, 4,
         WETGAS_REASON_P_RANGE},
        {"negative W", [](double* o) { return wetgas_eval(2, 20, -0.001, 1.01325, 13, 0, o); }, 4,
         WETGAS_REASON_W_RANGE},
        {"saturated above the boiling point",
         [](double* o) { return wetgas_eval(1, 150, 1, 1.01325, 13, 0, o); }, 4,
         WETGAS_REASON_X_RANGE},
        {"catalogue: property past the last",
         [](double*) { return wetgas_property_name(WETGAS_PROPERTY_COUNT, nullptr, 0, nullptr); },
         1,
         WETGAS_REASON_PROPERTY_CODE},
        {"catalogue: text too long for its buffer",
         [](double*) {
             // Room for one character and the terminator, which is too little for this name. The
             // null length pointer shows that the refusal does not depend on the caller asking for
             // the length.
             char two[2];
             return wetgas_property_name(WETGAS_PROP_TDB, two, sizeof two, nullptr);
         },
         1, WETGAS_REASON_TEXT_SIZE},
        {"catalogue: null count", [](double*) { return wetgas_pair_count(nullptr); }, 1,
         WETGAS_REASON_NULL_POINTER},
        {"process 10",
         [](double*) {
             // The outputs need an array of their own, since the double handed in by the loop has
             // room for one value.
             double r[WETGAS_PROC_OUTPUTS];
             return wetgas_process(10, 1, 20, 0.5, 1.01325, 1, WETGAS_FLOW_MASS, 30, 0, 0, r);
         },
         1, WETGAS_REASON_PROCESS_CODE},
        {"flow kind 2",
         [](double*) {
             // The process code is a valid one here, so the literal 2 in the flow kind's place is
             // what gets refused.
             double r[WETGAS_PROC_OUTPUTS];
             return wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, 1, 20, 0.5, 1.01325, 1, 2, 30, 0, 0,
                                   r);
         },
         1, WETGAS_REASON_FLOW_KIND},
        {"mix of no streams",
         [](double*) {
             // With a count of zero the arrays may be null: the expected reason is the missing
             // streams, not a null pointer, so the count has to be judged first.
             double r[WETGAS_PROC_OUTPUTS];
             return wetgas_mix(0, nullptr, nullptr, nullptr, nullptr, WETGAS_FLOW_MASS, 1.01325, 0,
                               r);
         },
         1, WETGAS_REASON_NO_STREAMS},
        {"humidifier asked to dry",
         [](double*) {
             // The inlet has W = 0.01 and the target is 0.005, so water would have to be removed.
             // The arguments themselves are well formed, hence result 4 and not 1.
             double r[WETGAS_PROC_OUTPUTS];
             return wetgas_process(WETGAS_PROCESS_STEAM_T, 2, 20, 0.01, 1.01325, 1,
                                   WETGAS_FLOW_MASS, 100, 0.005, 0, r);
         },
         4, WETGAS_REASON_PROCESS_DRYING},
        {"process on a state out of range",
         [](double*) {
             // The inlet state fails before the process can be worked out, and its reason comes
             // through unchanged, the same one that wetgas_eval gives for 400 degC.
             double r[WETGAS_PROC_OUTPUTS];
             return wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, 2, 400, 0.01, 1.01325, 1,
                                   WETGAS_FLOW_MASS, 30, 0, 0, r);
         },
         4, WETGAS_REASON_T_RANGE},
        {"rh 2.5", [](double* o) { return wetgas_eval(1, 20, 2.5, 1.01325, 13, 0, o); }, 4,
         WETGAS_REASON_RH_RANGE},
        {"wet bulb -150 degC",
         [](double* o) { return wetgas_eval(0, 30, -150, 1.01325, 13, 0, o); }, 4,
         WETGAS_REASON_WATER_RANGE},
        {"wet bulb 372.85 degC",
         [](double* o) { return wetgas_eval(7, 0.01, 372.85, 1.01325, 0, 0, o); }, 4,
         WETGAS_REASON_VIRIAL_T},
        {"no volume at zero pressure",
         [](double* o) { return wetgas_eval(2, 25, 0.01, zero_p, WETGAS_PROP_VM, 0, o); }, 4,
         WETGAS_REASON_NO_GAS_VOLUME},
        {"wet bulb above dry bulb",
         [](double* o) { return wetgas_eval(0, 20, 25, 1.01325, 13, 0, o); }, 4,
         WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB},
        {"an enthalpy that no humid air at 30 degC has",
         [](double* o) { return wetgas_eval(3, 30, -500, 1.01325, 13, 0, o); }, 4,
         WETGAS_REASON_NO_STATE},
        {"wet bulb of dry air at the lowest temperature",
         [](double* o) {
             // This is 173.15 K, the lower end of the range, written so that rounding does not
             // push it out: in doubles 273.15 - 100 falls just below 173.15. The state is
             // therefore accepted, but the wet bulb of dry air lies below its dry bulb, and there
             // is no room left below.
             return wetgas_eval(2, -99.99999999999997, 0, 1.01325, WETGAS_PROP_TWB, 0, o);
         },
         4, WETGAS_REASON_NO_WET_BULB},
        {"altitude 20 km", [](double* o) { return wetgas_pz(20000, 0, o); }, 4,
         WETGAS_REASON_ALTITUDE_RANGE},
        {"altitude NaN", [](double* o) { return wetgas_tz(nan, 1, o); }, 4,
         WETGAS_REASON_ALTITUDE_RANGE},
        {"diffusivity in ft2/h just above zero pressure",
         [](double* o) { return wetgas_eval(2, 77, 0.01, 1e-308, WETGAS_PROP_DAW, 1, o); }, 4,
         WETGAS_REASON_TOO_LARGE_FOR_UNIT},
        {"diffusivity at zero pressure",
         [](double* o) { return wetgas_eval(2, 25, 0.01, zero_p, WETGAS_PROP_DAW, 0, o); }, 4,
         WETGAS_REASON_NO_FINITE_VALUE},
        {"no wet bulb at zero pressure, where nothing saturates",
         [](double* o) { return wetgas_eval(2, 25, 0.01, zero_p, WETGAS_PROP_TWB, 0, o); }, 4,
         WETGAS_REASON_NO_WET_BULB},
        {"no dew point at zero pressure",
         [](double* o) { return wetgas_eval(2, 25, 0.01, zero_p, WETGAS_PROP_TDEW, 0, o); }, 4,
         WETGAS_REASON_WATER_RANGE},
        // Dry air has no water vapour to condense; a trace of it has its
        // frost point below the range.
        {"dew point of dry air",
         [](double* o) { return wetgas_eval(1, 20, 0, 1.01325, WETGAS_PROP_TDEW, 0, o); }, 4,
         WETGAS_REASON_NO_WATER_VAPOUR},
        {"saturation pressure at the dew point of dry air",
         [](double* o) { return wetgas_eval(1, 20, 0, 1.01325, WETGAS_PROP_PDEW, 0, o); }, 4,
         WETGAS_REASON_NO_WATER_VAPOUR},
        {"frost point below the range",
         [](double* o) { return wetgas_eval(2, 20, 1e-12, 1.01325, WETGAS_PROP_TDEW, 0, o); }, 4,
         WETGAS_REASON_WATER_RANGE},
    };
    for (const reason_case& c : cases) {
        double out = -1.0;
        // A success first, so that every reason below is set by the call.
        ASSERT_EQ(wetgas_const(0, 0, &out), WETGAS_OK);
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(c.call(&out), c.result) << c.what;
        // The record must be read before another library call that would overwrite it. Fetching
        // the sentence for the message is harmless, because neither reason function touches the
        // record.
        EXPECT_EQ(last_reason(), c.reason) << c.what << ": " << text_of(last_reason());
    }
}

// Every reason has a sentence of its own, within the documented length, and
// only the codes of the enum have one.
TEST(Reasons, SentencesAndTheirLimits) {
    std::vector<std::string> seen;
    // Relies on the codes running without gaps from NONE to QUANTITY_CODE. A reason added after
    // QUANTITY_CODE needs this bound moved, and also the "one past the last" call further down,
    // which would otherwise hit a valid code.
    for (int r = WETGAS_REASON_NONE; r <= WETGAS_REASON_QUANTITY_CODE; ++r) {
        const std::string s = text_of(r);
        EXPECT_FALSE(s.empty()) << r;
        // Strictly less, because the terminator needs a byte of the buffer too.
        EXPECT_LT(s.size(), std::size_t{WETGAS_TEXT_SIZE}) << r;
        // Comparing with the sentences already seen covers each pair once, so a sentence copied to
        // a second code is caught at the later code.
        for (const std::string& other : seen) EXPECT_NE(s, other) << r;
        seen.push_back(s);
    }
    EXPECT_EQ(text_of(WETGAS_REASON_T_RANGE),
              "the dry-bulb temperature is outside 173.15 to 645.15 K");

    // Marker values: after a refused call, "unset" and 99 show that neither the buffer nor the
    // length was written.
    char text[8] = "unset";
    std::size_t length = 99;
    EXPECT_EQ(
        wetgas_reason_text(WETGAS_REASON_QUANTITY_CODE + 1, text, sizeof text, &length),
        1);
    EXPECT_EQ(wetgas_reason_text(-1, text, sizeof text, &length), 1);
    // A null buffer with a nonzero size is a refused argument, so the length stays at 99. The null
    // buffer of size 0 below is treated differently.
    EXPECT_EQ(wetgas_reason_text(WETGAS_REASON_NONE, nullptr, 8, &length), 1);
    EXPECT_EQ(length, 99u);
    EXPECT_STREQ(text, "unset");
    // A buffer too small gets nothing but the length it needs.
    EXPECT_EQ(wetgas_reason_text(WETGAS_REASON_T_RANGE, text, sizeof text, &length), 1);
    EXPECT_STREQ(text, "unset");
    // The length leaves out the terminator: the sentence has 54 characters, so a caller must
    // provide 55 bytes, and the 8 given here are too few.
    EXPECT_EQ(length, std::strlen("the dry-bulb temperature is outside 173.15 to 645.15 K"));
    // Null with size 0 is the way to ask for the length alone. The result is still 1, as for a
    // short buffer, so a caller sizing a buffer has to look at the length and not at the result.
    EXPECT_EQ(wetgas_reason_text(WETGAS_REASON_T_RANGE, nullptr, 0, &length), 1);
    EXPECT_EQ(length, std::strlen("the dry-bulb temperature is outside 173.15 to 645.15 K"));
}

// The two reason functions leave the record alone, even when they refuse a
// call; every other call sets it, success included.
TEST(Reasons, SetByEveryCallClearedBySuccess) {
    double out = 0;
    EXPECT_EQ(wetgas_eval(2, 400, 0.01, 1.01325, 13, 0, &out), 4);
    // Refused for its null pointer, yet NULL_POINTER must not replace the T_RANGE recorded by the
    // line before.
    EXPECT_EQ(wetgas_last_reason(nullptr), 1);
    char text[64];
    EXPECT_EQ(wetgas_reason_text(-5, text, sizeof text, nullptr), 1);
    EXPECT_EQ(last_reason(), WETGAS_REASON_T_RANGE);
    // The second read shows that the first did not clear the record.
    EXPECT_EQ(last_reason(), WETGAS_REASON_T_RANGE);

    // A state held in the cache fails the same way again, with its reason.
    EXPECT_EQ(wetgas_eval(2, 25, 0.01, zero_p, WETGAS_PROP_TDB, 0, &out), WETGAS_OK);
    // The temperature of this state needs no volume, so it was answered just above; the molar
    // volume of the same state fails. Failure thus belongs to the property asked for, not to the
    // state as a whole.
    EXPECT_EQ(wetgas_eval(2, 25, 0.01, zero_p, WETGAS_PROP_VM, 0, &out), 4);
    EXPECT_EQ(last_reason(), WETGAS_REASON_NO_GAS_VOLUME);
    EXPECT_EQ(wetgas_eval(2, 25, 0.01, zero_p, WETGAS_PROP_TDB, 0, &out), WETGAS_OK);
    EXPECT_EQ(last_reason(), WETGAS_REASON_NONE);

    // One successful call through each of several entry points. They write to the shared out,
    // whose value is not looked at here.
    for (const auto& call : std::vector<std::function<int()>>{
             [&] { return wetgas_const(1, 0, &out); },
             [&] { return wetgas_eval_str(2, 20, 0.01, 1.01325, "hm", 0, &out); },
             [&] { return wetgas_pz(100, 0, &out); },
             [&] { return wetgas_tz(100, 0, &out); },
         }) {
        // A failure before each call, since otherwise NONE could simply be left over from the
        // previous round.
        EXPECT_EQ(wetgas_eval(2, 400, 0.01, 1.01325, 13, 0, &out), 4);
        EXPECT_EQ(call(), WETGAS_OK);
        EXPECT_EQ(last_reason(), WETGAS_REASON_NONE);
    }
}

// Each thread has its own record, none before its first call.
TEST(Reasons, OneRecordPerThread) {
    double out = 0;
    EXPECT_EQ(wetgas_eval(2, 400, 0.01, 1.01325, 13, 0, &out), 4);
    int fresh = -1, after = -1;
    std::thread other([&] {
        // Must stay the first library call on this thread. The main thread holds T_RANGE at this
        // moment, so a record shared between threads would show up here.
        wetgas_last_reason(&fresh);
        double o = 0;
        // 60 bar gives a reason different from the main thread's, so that the checks below can
        // tell the two records apart.
        wetgas_eval(2, 20, 0.01, 60, 13, 0, &o);
        wetgas_last_reason(&after);
    });
    // Joining first makes both results visible to this thread without a race.
    other.join();
    EXPECT_EQ(fresh, WETGAS_REASON_NONE);
    EXPECT_EQ(after, WETGAS_REASON_P_RANGE);
    // The other thread's P_RANGE must not have reached this thread's record.
    EXPECT_EQ(last_reason(), WETGAS_REASON_T_RANGE);
}

// After a batch: the reason of the first failed element in the order of
// out, whichever thread computed it, or none; a refused call its refusal.
TEST(Reasons, BatchGivesItsFirstFailedElement) {
    const std::size_t n = 400;
    std::vector<double> a(n, 20.0), b(n, 0.01), p(n, 1.01325);
    // The unknown code sits in the middle, so element 1 of row 0 is the first failure in out,
    // while the row at 300 starts at element 300 * 3 = 900.
    const int props[] = {WETGAS_PROP_RH, WETGAS_PROPERTY_COUNT, WETGAS_PROP_HM};
    const std::size_t m = 3;
    std::vector<double> out(n * m);
    std::vector<int> codes(n * m);
    // One thread and four must agree: the reason follows the position in out, not the order in
    // which the work finishes.
    for (const int threads : {1, 4}) {
        // Row 300 out of range, on a later chunk than the unknown property
        // code of row 0, which comes first in out.
        a[300] = 400.0;
        // The batch itself succeeds even though elements fail; their results are in codes, and the
        // reason is the one trace of them in the thread's record.
        ASSERT_EQ(wetgas_eval_batch(2, n, a.data(), b.data(), p.data(), m, props, 0, threads,
                                    out.data(), codes.data()),
                  WETGAS_OK);
        EXPECT_EQ(last_reason(), WETGAS_REASON_PROPERTY_CODE) << threads;

        // Without the unknown code the first failure is the row at 400 degC.
        const int good[] = {WETGAS_PROP_RH, WETGAS_PROP_HM};
        ASSERT_EQ(wetgas_eval_batch(2, n, a.data(), b.data(), p.data(), 2, good, 0, threads,
                                    out.data(), codes.data()),
                  WETGAS_OK);
        EXPECT_EQ(last_reason(), WETGAS_REASON_T_RANGE) << threads;
        // Results lie row by row, so with two properties row 300 begins at element 600.
        EXPECT_EQ(codes[300 * 2], 4);

        a[300] = 20.0;
        ASSERT_EQ(wetgas_eval_batch(2, n, a.data(), b.data(), p.data(), 2, good, 0, threads,
                                    out.data(), codes.data()),
                  WETGAS_OK);
        EXPECT_EQ(last_reason(), WETGAS_REASON_NONE) << threads;
    }
    // From here on the call as a whole is refused and returns 1. The loop has put a[300] back to
    // 20, so no row is out of range.
    EXPECT_EQ(wetgas_eval_batch(WETGAS_PAIR_COUNT, n, a.data(), b.data(), p.data(), m, props, 0, 1, out.data(),
                                codes.data()),
              1);
    EXPECT_EQ(last_reason(), WETGAS_REASON_PAIR_CODE);
    EXPECT_EQ(wetgas_eval_batch(2, n, nullptr, b.data(), p.data(), m, props, 0, 1, out.data(),
                                codes.data()),
              1);
    EXPECT_EQ(last_reason(), WETGAS_REASON_NULL_POINTER);
    // Two rows times the largest size_t wraps around, so the element count cannot be represented.
    // The refusal has to come before props is read, as it holds three entries.
    EXPECT_EQ(wetgas_eval_batch(2, 2, a.data(), b.data(), p.data(),
                                std::numeric_limits<std::size_t>::max(), props, 0, 1, out.data(),
                                codes.data()),
              1);
    EXPECT_EQ(last_reason(), WETGAS_REASON_ARRAY_SIZE);
    // Answers written over the inputs of later rows.
    EXPECT_EQ(wetgas_eval_batch(2, n, a.data(), b.data(), p.data(), m, props, 0, 1, a.data(),
                                codes.data()),
              1);
    // Row 0 alone would fill a[0] to a[2], the inputs of rows 1 and 2, and the full answer of 1200
    // doubles is larger than a. The refusal therefore has to precede the first write.
    EXPECT_EQ(last_reason(), WETGAS_REASON_ARRAYS_OVERLAP);
    // With no rows there is nothing to read or write, so null arrays are accepted, the unknown
    // code in props does not matter, and the success clears the record.
    EXPECT_EQ(wetgas_eval_batch(2, 0, nullptr, nullptr, nullptr, m, props, 0, 1, nullptr, nullptr),
              WETGAS_OK);
    EXPECT_EQ(last_reason(), WETGAS_REASON_NONE);
}

// What each exception becomes at the boundary: the library's failure its
// reason, whoever throws it (the state, the processes, a caller of the solvers), and
// anything else a fault of the library.
TEST(Reasons, EachExceptionTypeMapsThroughTheTable) {
    using wetgas::core::reason;
    // The reason is what current_reason should make of the exception, and the result is what
    // result_of should make of that reason.
    struct exception_case {
        const char* what;
        std::function<void()> raise;
        reason why;
        int result;
    };
    // A failure keeps the reason it carries, with or without a place name, and bad_alloc has a
    // reason of its own. The other types end as INTERNAL, including a plain domain_error and a
    // thrown int. Reasons about the request give 4; running out of evaluations or memory and
    // internal faults give 2.
    const exception_case cases[] = {
        {"failure", [] { throw wetgas::core::failure(WETGAS_REASON_RH_RANGE, "wet_gas::rh_range"); },
         WETGAS_REASON_RH_RANGE, 4},
        {"a failure without a where", [] { throw wetgas::core::failure(WETGAS_REASON_NO_STATE); },
         WETGAS_REASON_NO_STATE, 4},
        {"evaluations ran out",
         [] { throw wetgas::core::failure(WETGAS_REASON_NOT_CONVERGED, "brent_solver"); },
         WETGAS_REASON_NOT_CONVERGED, 2},
        {"state never fixed", [] { (void)wetgas::core::wet_gas().tdb(); }, WETGAS_REASON_INTERNAL, 2},
        {"bad dispatch code", [] { throw std::invalid_argument("wet_gas::at_pair"); },
         WETGAS_REASON_INTERNAL, 2},
        {"untyped domain error", [] { throw std::domain_error("x"); }, WETGAS_REASON_INTERNAL, 2},
        {"memory", [] { throw std::bad_alloc(); }, WETGAS_REASON_OUT_OF_MEMORY, 2},
        {"not a std::exception", [] { throw 7; }, WETGAS_REASON_INTERNAL, 2},
    };
    for (const exception_case& c : cases) {
        try {
            c.raise();
            // Reached when nothing was thrown. The failure is recorded and the loop goes on to the
            // next case.
            ADD_FAILURE() << c.what << " did not throw";
        } catch (...) {
            // Has to run inside the handler: current_reason takes no argument and works from the
            // exception being handled. Catching everything lets the int through to it as well.
            EXPECT_EQ(wetgas::core::current_reason(), c.why) << c.what;
        }
        // Needs no exception in flight, since the result depends on the reason alone.
        EXPECT_EQ(wetgas::core::result_of(c.why), c.result) << c.what;
    }
}

}  // namespace
