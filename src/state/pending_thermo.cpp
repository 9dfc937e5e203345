// Placeholder definitions for parts still being written; removed as they land.
#include <stdexcept>
#include "state/wet_gas.hpp"
namespace hyx {
// Gives a group of const wet_gas accessors bodies that throw std::logic_error when called, beside
// a working virial constructor that sets both t and t_water from its first argument.
#define PENDING_SETTER(name) \
    void wet_gas::name(double, double, double) { throw std::logic_error("pending"); }
#define PENDING_ACCESSOR(name) \
    double wet_gas::name() const { throw std::logic_error("pending"); }
// These accessors and the constructor are also defined in pending.cpp, so linking both into one
// program would define them twice.
PENDING_ACCESSOR(pws)
PENDING_ACCESSOR(mw)
PENDING_ACCESSOR(ma)
PENDING_ACCESSOR(w)
PENDING_ACCESSOR(ws)
PENDING_ACCESSOR(rh)
PENDING_ACCESSOR(va)
PENDING_ACCESSOR(vm)
PENDING_ACCESSOR(vw)
PENDING_ACCESSOR(vg)
PENDING_ACCESSOR(ha)
PENDING_ACCESSOR(hm)
PENDING_ACCESSOR(hw)
PENDING_ACCESSOR(hg)
PENDING_ACCESSOR(sa)
PENDING_ACCESSOR(sm)
PENDING_ACCESSOR(sw)
PENDING_ACCESSOR(sg)
PENDING_ACCESSOR(cpa)
PENDING_ACCESSOR(cpm)
PENDING_ACCESSOR(cpw)
PENDING_ACCESSOR(cpg)
PENDING_ACCESSOR(rho)
PENDING_ACCESSOR(ds)
virial::virial(double t_, double p_) : t(t_), p(p_), t_water(t_) {}
}  // namespace hyx
