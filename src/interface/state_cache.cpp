#include "interface/state_cache.hpp"

#include <cmath>

namespace hyx {

const wet_gas& state_cache::obtain(const state_key& k) {
    if (entries_.size() > capacity) entries_.clear();
    // Under the ordering of doubles a NaN compares equal to everything, so a
    // key holding one would find another state: such keys are neither looked
    // up nor stored.
    const bool orderable = !(std::isnan(k.a) || std::isnan(k.b) || std::isnan(k.p));
    if (orderable) {
        auto found = entries_.find(k);
        if (found != entries_.end()) return found->second;
    }

    wet_gas fresh;
    ++fixes_;
    fresh.at_pair(k.pair, k.a, k.b, k.p);
    if (!orderable) {
        scratch_ = fresh;
        return scratch_;
    }
    return entries_.emplace(k, fresh).first->second;
}

void state_cache::reset() {
    entries_.clear();
    fixes_ = 0;
}

state_cache& thread_state_cache() {
    thread_local state_cache cache;
    return cache;
}

}  // namespace hyx
