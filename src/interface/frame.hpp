// The frame every exported function shares: the floating-point environment
// reset and the translation of exceptions into result codes.
#pragma once

#include <exception>
#include <stdexcept>

#include "platform/fp_environment.hpp"
#include "solvers/convergence_error.hpp"
#include "state/errors.hpp"
#include "wetgas.h"

namespace hyx {

// The default floating-point environment of the calling thread (MXCSR
// 0x1F80 on x86-64; see platform/fp_environment.hpp).
inline void reset_fp() noexcept { platform::reset_fp_environment(); }

// Writes the default environment on entry and again on every way out,
// including an exception unwinding through the frame.
struct fp_guard {
    fp_guard() { reset_fp(); }
    ~fp_guard() { reset_fp(); }
    fp_guard(const fp_guard&) = delete;
    fp_guard& operator=(const fp_guard&) = delete;
};

// Result code of the exception being handled; call only inside a catch
// block. A domain error is tested first, so it is always 4, whatever else
// it derives from; anything that is not a std::exception is a failure.
inline int translate_current_exception() noexcept {
    try {
        throw;
    } catch (const std::domain_error&) {
        return WETGAS_OUT_OF_RANGE;
    } catch (const not_applicable&) {
        return WETGAS_NOT_APPLICABLE;
    } catch (const convergence_error&) {
        return WETGAS_FAILURE;
    } catch (const std::exception&) {
        return WETGAS_FAILURE;
    } catch (...) {
        return WETGAS_FAILURE;
    }
}

}  // namespace hyx
