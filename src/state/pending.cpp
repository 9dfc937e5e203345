// Placeholder definitions for parts still being written; removed as they land.
#include <stdexcept>
#include "state/wet_gas.hpp"
#include "formulations/atmosphere.hpp"
namespace hyx {
// Supplies link-time bodies for the wet_gas setters and accessors listed below, so that code
// calling them builds, while a call at run time throws std::logic_error. The setter bodies ignore
// their three unnamed arguments and throw before changing the object. The virial constructor at
// the end is a working definition instead: it stores its two arguments and starts t_water from the
// first.
#define PENDING_SETTER(name) \
    void wet_gas::name(double, double, double) { throw std::logic_error("pending"); }
// A member may have one non-inline definition in a program, so an entry has to go when a real body
// is linked.
PENDING_SETTER(at_tdry_rh) PENDING_SETTER(at_tdry_twet) PENDING_SETTER(at_tdry_h)
PENDING_SETTER(at_tdry_s) PENDING_SETTER(at_tdry_v) PENDING_SETTER(at_tdry_tdew)
PENDING_SETTER(at_w_twet) PENDING_SETTER(at_w_rh) PENDING_SETTER(at_w_h) PENDING_SETTER(at_w_s)
PENDING_SETTER(at_w_v) PENDING_SETTER(at_rh_twet) PENDING_SETTER(at_rh_h) PENDING_SETTER(at_rh_s)
PENDING_SETTER(at_rh_v)
#define PENDING_ACCESSOR(name) \
    double wet_gas::name() const { throw std::logic_error("pending"); }
PENDING_ACCESSOR(twb) PENDING_ACCESSOR(tdew) PENDING_ACCESSOR(pws) PENDING_ACCESSOR(pwet)
PENDING_ACCESSOR(pdew) PENDING_ACCESSOR(mw) PENDING_ACCESSOR(ma) PENDING_ACCESSOR(w)
PENDING_ACCESSOR(ws) PENDING_ACCESSOR(rh) PENDING_ACCESSOR(va) PENDING_ACCESSOR(vm)
PENDING_ACCESSOR(vw) PENDING_ACCESSOR(vg) PENDING_ACCESSOR(ha) PENDING_ACCESSOR(hm)
PENDING_ACCESSOR(hw) PENDING_ACCESSOR(hg) PENDING_ACCESSOR(sa) PENDING_ACCESSOR(sm)
PENDING_ACCESSOR(sw) PENDING_ACCESSOR(sg) PENDING_ACCESSOR(cpa) PENDING_ACCESSOR(cpm)
PENDING_ACCESSOR(cpw) PENDING_ACCESSOR(cpg) PENDING_ACCESSOR(mua) PENDING_ACCESSOR(mum)
PENDING_ACCESSOR(muw) PENDING_ACCESSOR(mug) PENDING_ACCESSOR(ka) PENDING_ACCESSOR(km)
PENDING_ACCESSOR(kw) PENDING_ACCESSOR(kg) PENDING_ACCESSOR(pra) PENDING_ACCESSOR(prm)
PENDING_ACCESSOR(prw) PENDING_ACCESSOR(prg) PENDING_ACCESSOR(daw) PENDING_ACCESSOR(scm)
PENDING_ACCESSOR(rho) PENDING_ACCESSOR(ds)
virial::virial(double t_, double p_) : t(t_), p(p_), t_water(t_) {}
}  // namespace hyx
