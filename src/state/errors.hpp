// Exceptions of the humid-air state. A value outside a range, or a state
// that does not exist, is a failure with its reason (formulations/failure.hpp);
// these two cover the rest.
#pragma once

#include <stdexcept>
#include <string>

#include "formulations/failure.hpp"

namespace hyx {

// A property was asked of a state that was never fixed: a fault of the
// caller inside the library, never of the inputs.
class invalid_state : public std::runtime_error {
public:
    explicit invalid_state(const std::string& what) : std::runtime_error(what) {}
};

// A quantity that does not apply to the state. Reserved: nothing raises it,
// but the C boundary maps it to its own result code.
class not_applicable : public std::runtime_error {
public:
    explicit not_applicable(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace hyx
