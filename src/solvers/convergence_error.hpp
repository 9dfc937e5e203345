// The exception for an iteration that ran out of function evaluations.
#pragma once

#include <stdexcept>
#include <string>

namespace hyx {

class convergence_error : public std::runtime_error {
public:
    explicit convergence_error(const std::string& what) : std::runtime_error(what) {}
    explicit convergence_error(const char* what) : std::runtime_error(what) {}
};

}  // namespace hyx
