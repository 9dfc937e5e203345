// Function objects of one argument, the common currency of the root finder
// and the minimizer.
#pragma once

namespace wetgas::core {

// Abstract function of one argument. Concrete function objects derive from it
// and carry the parameters of their equation as data members; a solver holds
// a pointer to one for the duration of a single solve.
template <class Argument, class Result>
struct univariate_function {
    using argument_type = Argument;
    using result_type = Result;

    virtual Result operator()(const Argument& x) const = 0;

protected:
    // Never deleted through this base: objects live on the stack of the caller.
    ~univariate_function() = default;
};

}  // namespace wetgas::core
