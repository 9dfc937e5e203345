// The exceptions of the solvers. Each carries what went wrong as a
// solver_fault, so that a caller (and the C boundary) decides on the fault,
// never on the text; the text names the solver ("brent_solver").
#pragma once

#include <stdexcept>
#include <string>

namespace hyx {

enum class solver_fault {
    no_sign_change,  // Brent: the function has one sign at both ends
    equal_ends,      // bracket: an interval of no width to widen
    no_room,         // minimizer: the settings leave no room to search
    distance_limit,  // minimizer: the minimum lies at the allowed distance
    not_converged,   // either: the evaluations ran out
};

// The fault of a solver exception, whatever its standard base.
class solver_failure {
public:
    explicit solver_failure(solver_fault f) : fault_(f) {}
    solver_fault fault() const noexcept { return fault_; }

protected:
    ~solver_failure() = default;

private:
    solver_fault fault_;
};

// No root can be bracketed, or no search started: a std::domain_error.
class solver_domain_error : public std::domain_error, public solver_failure {
public:
    solver_domain_error(solver_fault f, const char* what)
        : std::domain_error(what), solver_failure(f) {}
};

// The minimum lies at or beyond the allowed distance: a std::range_error.
class solver_range_error : public std::range_error, public solver_failure {
public:
    explicit solver_range_error(const char* what)
        : std::range_error(what), solver_failure(solver_fault::distance_limit) {}
};

// An iteration ran out of function evaluations.
class convergence_error : public std::runtime_error, public solver_failure {
public:
    explicit convergence_error(const std::string& what)
        : std::runtime_error(what), solver_failure(solver_fault::not_converged) {}
    explicit convergence_error(const char* what)
        : std::runtime_error(what), solver_failure(solver_fault::not_converged) {}
};

}  // namespace hyx
