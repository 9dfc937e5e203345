// Placeholder definitions for parts still being written; removed as they land.
#include <stdexcept>
#include "state/wet_gas.hpp"
namespace hyx {
#define PENDING_SETTER(name) \
    void wet_gas::name(double, double, double) { throw std::logic_error("pending"); }
#define PENDING_ACCESSOR(name) \
    double wet_gas::name() const { throw std::logic_error("pending"); }
PENDING_ACCESSOR(twb)
PENDING_ACCESSOR(tdew)
PENDING_ACCESSOR(pwet)
PENDING_ACCESSOR(pdew)
PENDING_SETTER(at_tdry_rh)
PENDING_SETTER(at_tdry_twet)
PENDING_SETTER(at_tdry_h)
PENDING_SETTER(at_tdry_s)
PENDING_SETTER(at_tdry_v)
PENDING_SETTER(at_tdry_tdew)
}  // namespace hyx
