// Placeholder definitions for parts still being written; removed as they land.
#include <stdexcept>
#include "state/wet_gas.hpp"
namespace hyx {
#define PENDING_SETTER(name) \
    void wet_gas::name(double, double, double) { throw std::logic_error("pending"); }
#define PENDING_ACCESSOR(name) \
    double wet_gas::name() const { throw std::logic_error("pending"); }
PENDING_SETTER(at_w_twet)
PENDING_SETTER(at_w_rh)
PENDING_SETTER(at_w_h)
PENDING_SETTER(at_w_s)
PENDING_SETTER(at_w_v)
PENDING_SETTER(at_rh_twet)
PENDING_SETTER(at_rh_h)
PENDING_SETTER(at_rh_s)
PENDING_SETTER(at_rh_v)
}  // namespace hyx
