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
#include "interface/names.hpp"
#include "interface/state_cache.hpp"
#include "interface/units.hpp"

using hyx::fp_guard;
using hyx::reason;
using hyx::report;
using hyx::reset_fp;
using hyx::translate_current_exception;

extern "C" {

WETGAS_API int WETGAS_CALL wetgas_const(int which, int units, double* out) {
    reset_fp();
    if (out == nullptr) {
        reset_fp();
        return report(reason::null_pointer);
    }
    if (static_cast<std::uint32_t>(which) >= WETGAS_CONST_COUNT) {
        reset_fp();
        return report(reason::constant_code);
    }
    // The temperature limits are stored: they equal, to the last bit, the
    // output conversion of 173.15 K and 645.15 K.
    const bool ip = units != 0;
    double value = 0.0;
    switch (which) {
        case 0: value = hyx::molar_mass_water; break;
        case 1: value = hyx::molar_mass_air; break;
        case 2: value = ip ? -148.0 : -99.99999999999997; break;
        case 3: value = ip ? 701.5999999999999 : 372.0; break;
        case 4: value = hyx::state_p_min * hyx::unit_factor(hyx::row_pressure, units); break;
        case 5: value = hyx::state_p_max * hyx::unit_factor(hyx::row_pressure, units); break;
        default: {
            const hyx::datum_references r = hyx::ashrae_references();
            const bool enthalpy = which == WETGAS_CONST_H_AIR_0F || which == WETGAS_CONST_H_WATER_32F;
            const bool air = which == WETGAS_CONST_H_AIR_0F || which == WETGAS_CONST_S_AIR_0F;
            const double internal = enthalpy ? (air ? r.h_air : r.h_water) : (air ? r.s_air : r.s_water);
            value = hyx::to_caller(enthalpy ? hyx::quantity::energy : hyx::quantity::entropy,
                                   internal, units);
            break;
        }
    }
    *out = value;
    reset_fp();
    return report(reason::none);
}

WETGAS_API int WETGAS_CALL wetgas_eval(int pair, double a, double b, double p, int prop,
                                       int units, double* out) {
    fp_guard guard;
    if (out == nullptr) return report(reason::null_pointer);
    if (!hyx::is_pair_code(pair)) return report(reason::pair_code);
    const hyx::state_key key =
        hyx::request_key(pair, a, b, hyx::pressure_from_caller(p, units), units);
    const hyx::wet_gas* state = nullptr;
    try {
        state = &hyx::thread_state_cache().obtain(key);
    } catch (...) {
        return translate_current_exception();
    }
    return report(hyx::read(*state, prop, units, out));
}

WETGAS_API int WETGAS_CALL wetgas_eval_str(int pair, double a, double b, double p,
                                           const char* prop, int units, double* out) {
    if (prop == nullptr) {
        // Refused before wetgas_eval, which would reset MXCSR: do it here.
        reset_fp();
        return report(reason::null_pointer);
    }
    int code = -1;
    try {
        code = hyx::property_code_of(hyx::trim_name(prop));
    } catch (...) {
        // Only the copy of the name can fail (exhausted memory).
        reset_fp();
        return translate_current_exception();
    }
    const int result = wetgas_eval(pair, a, b, p, code, units, out);
    // A name that matches nothing reaches wetgas_eval as code -1; say so
    // rather than that the code is out of range.
    if (code == -1 && hyx::last_reason() == reason::property_code)
        return report(reason::property_name);
    return result;
}

WETGAS_API int WETGAS_CALL wetgas_pz(double z, int units, double* out) {
    fp_guard guard;
    if (out == nullptr) return report(reason::null_pointer);
    try {
        const double metres = hyx::from_caller(hyx::quantity::length, z, units);
        const double pa = hyx::pz(metres);
        *out = pa * hyx::unit_factor(hyx::row_pressure, units);
        return report(reason::none);
    } catch (...) {
        return translate_current_exception();
    }
}

// Also resets MXCSR, like the other exports, so that every export leaves the
// calling thread in the same floating-point state.
WETGAS_API int WETGAS_CALL wetgas_tz(double z, int units, double* out) {
    fp_guard guard;
    if (out == nullptr) return report(reason::null_pointer);
    try {
        const double metres = hyx::from_caller(hyx::quantity::length, z, units);
        const double kelvin = hyx::tz(metres);
        *out = hyx::temperature_out(kelvin, units);
        return report(reason::none);
    } catch (...) {
        return translate_current_exception();
    }
}

}  // extern "C"
