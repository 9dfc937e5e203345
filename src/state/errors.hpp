// Exceptions of the humid-air state. Range violations are std::domain_error
// with the name of the range as message; these two cover the rest.
#pragma once

#include <stdexcept>
#include <string>

namespace hyx {

// A property was asked of a state that was never fixed.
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
