// Placeholder definitions for parts still being written; removed as they land.
#include <stdexcept>
#include "state/wet_gas.hpp"
namespace hyx {
#define PENDING_SETTER(name) \
    void wet_gas::name(double, double, double) { throw std::logic_error("pending"); }
#define PENDING_ACCESSOR(name) \
    double wet_gas::name() const { throw std::logic_error("pending"); }
PENDING_ACCESSOR(mua)
PENDING_ACCESSOR(mum)
PENDING_ACCESSOR(muw)
PENDING_ACCESSOR(mug)
PENDING_ACCESSOR(ka)
PENDING_ACCESSOR(km)
PENDING_ACCESSOR(kw)
PENDING_ACCESSOR(kg)
PENDING_ACCESSOR(pra)
PENDING_ACCESSOR(prm)
PENDING_ACCESSOR(prw)
PENDING_ACCESSOR(prg)
PENDING_ACCESSOR(daw)
PENDING_ACCESSOR(scm)
}  // namespace hyx
