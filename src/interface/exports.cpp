// The scalar exports and the reason of the last failure. Each body has the
// same shape: reset the floating-point environment, check the arguments,
// call into C++, translate any exception through one function. Nothing is
// ever thrown across the C boundary, the output is written only on success,
// and every way out records its reason (none on success) for the calling
// thread.
#include "wetgas.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "formulations/atmosphere.hpp"
#include "interface/catalog.hpp"
#include "interface/datum.hpp"
#include "interface/evaluate.hpp"
#include "interface/frame.hpp"
#include "interface/input_ranges.hpp"
#include "interface/names.hpp"
#include "interface/state_cache.hpp"
#include "interface/units.hpp"

using wetgas::core::fp_guard;
using wetgas::core::reason;
using wetgas::core::report;
using wetgas::core::platform::reset_fp_environment;
using wetgas::core::translate_current_exception;

namespace {

using wetgas::core::failure_detail;
using wetgas::core::input_detail;

// wetgas_eval and wetgas_eval_datum. In the library's datum the state is
// that of the request's own key, read as it is: the same bits as ever.
int eval_in_datum(int pair, double a, double b, double p, int prop, int units, int datum,
                  double* out) {
    fp_guard guard;
    if (out == nullptr) return report(WETGAS_REASON_NULL_POINTER, input_detail(WETGAS_INPUT_POINTER, -1, units));
    if (!wetgas::core::is_pair_code(pair)) return report(WETGAS_REASON_PAIR_CODE, input_detail(WETGAS_INPUT_PAIR, -1, units));
    if (!wetgas::core::is_datum_code(datum))
        return report(WETGAS_REASON_DATUM_CODE, input_detail(WETGAS_INPUT_DATUM, -1, units));
    const wetgas::core::datum_shift shift = wetgas::core::shift_of(datum, units);
    const double p_pa = wetgas::core::pressure_from_caller(p, units);
    reason why = WETGAS_REASON_NONE;
    const wetgas::core::wet_gas* state = nullptr;
    try {
        state = wetgas::core::fix_in_datum(
            pair, a, b, p_pa, units, shift,
            [](const wetgas::core::pair_inputs&, const wetgas::core::state_key& key, reason& r) -> const wetgas::core::wet_gas* {
                try {
                    return &wetgas::core::thread_state_cache().obtain(key);
                } catch (...) {
                    r = wetgas::core::current_reason();
                    return nullptr;
                }
            },
            why);
    } catch (...) {
        why = wetgas::core::current_reason();
        state = nullptr;
    }
    if (state == nullptr)
        return report(why, wetgas::core::state_failure_detail(why, pair, a, b, p, units));
    const reason read = wetgas::core::read_in_datum(*state, prop, units, shift, out);
    if (read == WETGAS_REASON_NONE) return report(read);
    return report(read, input_detail(WETGAS_INPUT_PROPERTY, -1, units));
}

int eval_str_in_datum(int pair, double a, double b, double p, const char* prop, int units,
                      int datum, double* out) {
    if (prop == nullptr) {
        // Refused before wetgas_eval, which would reset MXCSR: do it here.
        reset_fp_environment();
        return report(WETGAS_REASON_NULL_POINTER, input_detail(WETGAS_INPUT_POINTER, -1, units));
    }
    int code = -1;
    try {
        code = wetgas::core::property_code_of(wetgas::core::trim_name(prop));
    } catch (...) {
        // Only the copy of the name can fail (exhausted memory).
        reset_fp_environment();
        return translate_current_exception();
    }
    const int result = eval_in_datum(pair, a, b, p, code, units, datum, out);
    // A name that matches nothing reaches wetgas_eval as code -1; say so
    // rather than that the code is out of range.
    if (code == -1 && wetgas::core::last_reason() == WETGAS_REASON_PROPERTY_CODE)
        return report(WETGAS_REASON_PROPERTY_NAME, input_detail(WETGAS_INPUT_PROPERTY, -1, units));
    return result;
}

// The failure of an altitude call, inside a catch block: the altitude is
// the one input, with its range.
int altitude_failure(int units) {
    const reason why = wetgas::core::current_reason();
    if (wetgas::core::result_of(why) != WETGAS_OUT_OF_RANGE) return report(why);
    const wetgas::core::caller_limits z = wetgas::core::altitude_limits(units);
    return report(why, wetgas::core::parameter_detail(WETGAS_INPUT_Z, z.lo, z.hi));
}

}  // namespace

extern "C" {

WETGAS_API int WETGAS_CALL wetgas_const(int which, int units, double* out) {
    reset_fp_environment();
    if (out == nullptr) {
        reset_fp_environment();
        return report(WETGAS_REASON_NULL_POINTER);
    }
    if (static_cast<std::uint32_t>(which) >= WETGAS_CONST_COUNT) {
        reset_fp_environment();
        return report(WETGAS_REASON_CONSTANT_CODE);
    }
    // The temperature limits are stored: they equal, to the last bit, the
    // output conversion of 173.15 K and 645.15 K.
    const bool ip = units != 0;
    double value = 0.0;
    switch (which) {
        case 0: value = wetgas::core::molar_mass_water; break;
        case 1: value = wetgas::core::molar_mass_air; break;
        case 2: value = ip ? -148.0 : -99.99999999999997; break;
        case 3: value = ip ? 701.5999999999999 : 372.0; break;
        case 4: value = wetgas::core::to_caller(wetgas::core::quantity::pressure, wetgas::core::state_p_min, units); break;
        case 5: value = wetgas::core::to_caller(wetgas::core::quantity::pressure, wetgas::core::state_p_max, units); break;
        default: {
            const wetgas::core::datum_references r = wetgas::core::ashrae_references();
            const bool enthalpy = which == WETGAS_CONST_H_AIR_0F || which == WETGAS_CONST_H_WATER_32F;
            const bool air = which == WETGAS_CONST_H_AIR_0F || which == WETGAS_CONST_S_AIR_0F;
            const double internal = enthalpy ? (air ? r.h_air : r.h_water) : (air ? r.s_air : r.s_water);
            value = wetgas::core::to_caller(enthalpy ? wetgas::core::quantity::energy : wetgas::core::quantity::energy_per_kelvin,
                                   internal, units);
            break;
        }
    }
    *out = value;
    reset_fp_environment();
    return report(WETGAS_REASON_NONE);
}

WETGAS_API int WETGAS_CALL wetgas_eval(int pair, double a, double b, double p, int prop,
                                       int units, double* out) {
    return eval_in_datum(pair, a, b, p, prop, units, WETGAS_DATUM_LIBRARY, out);
}

WETGAS_API int WETGAS_CALL wetgas_eval_datum(int pair, double a, double b, double p, int prop,
                                             int units, int datum, double* out) {
    return eval_in_datum(pair, a, b, p, prop, units, datum, out);
}

WETGAS_API int WETGAS_CALL wetgas_eval_str(int pair, double a, double b, double p,
                                           const char* prop, int units, double* out) {
    return eval_str_in_datum(pair, a, b, p, prop, units, WETGAS_DATUM_LIBRARY, out);
}

WETGAS_API int WETGAS_CALL wetgas_eval_str_datum(int pair, double a, double b, double p,
                                                 const char* prop, int units, int datum,
                                                 double* out) {
    return eval_str_in_datum(pair, a, b, p, prop, units, datum, out);
}

WETGAS_API int WETGAS_CALL wetgas_pz(double z, int units, double* out) {
    fp_guard guard;
    if (out == nullptr) return report(WETGAS_REASON_NULL_POINTER, input_detail(WETGAS_INPUT_POINTER, -1, units));
    try {
        const double metres = wetgas::core::from_caller(wetgas::core::quantity::length, z, units);
        const double pa = wetgas::core::pz(metres);
        *out = wetgas::core::to_caller(wetgas::core::quantity::pressure, pa, units);
        return report(WETGAS_REASON_NONE);
    } catch (...) {
        return altitude_failure(units);
    }
}

// Also resets MXCSR, like the other exports, so that every export leaves the
// calling thread in the same floating-point state.
WETGAS_API int WETGAS_CALL wetgas_tz(double z, int units, double* out) {
    fp_guard guard;
    if (out == nullptr) return report(WETGAS_REASON_NULL_POINTER, input_detail(WETGAS_INPUT_POINTER, -1, units));
    try {
        const double metres = wetgas::core::from_caller(wetgas::core::quantity::length, z, units);
        *out = wetgas::core::temperature_from_celsius(wetgas::core::tz_celsius(metres), units);
        return report(WETGAS_REASON_NONE);
    } catch (...) {
        return altitude_failure(units);
    }
}

}  // extern "C"
