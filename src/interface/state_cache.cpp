#include "interface/state_cache.hpp"

#include <algorithm>
#include <cmath>

#include "interface/catalog.hpp"

namespace wetgas::core {

const wet_gas& state_cache::obtain(const state_key& k) {
    if (size_ > capacity) size_ = 0;
    // Under the ordering of doubles a NaN compares equal to everything, so a
    // key holding one would find another state: such keys are neither looked
    // up nor stored.
    const bool orderable = !(std::isnan(k.a) || std::isnan(k.b) || std::isnan(k.p));
    const state_key_less less;
    std::size_t position = 0;  // of k in the key order
    if (orderable) {
        // A host asks for many properties of one state in a row: the state
        // returned last is tried first. Keys are unique under the ordering,
        // so an equal key there is the one the search would find.
        if (last_ < size_) {
            const entry& e = entries_[last_];
            if (!less(e.key, k) && !less(k, e.key)) return e.state;
        }
        // The first key not less than k; k is held when that key is not
        // greater either, as in an ordered map.
        std::size_t lo = 0;
        std::size_t hi = size_;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (less(entries_[order_[mid]].key, k)) lo = mid + 1;
            else hi = mid;
        }
        if (lo < size_ && !less(k, entries_[order_[lo]].key)) {
            last_ = order_[lo];
            return entries_[last_].state;
        }
        position = lo;
    }

    ++fixes_;
    if (!orderable) {
        at_pair(scratch_, k.pair, k.a, k.b, k.p);
        return scratch_;
    }
    // size_ <= capacity here, so a slot is free: the state is fixed in it,
    // and a failure leaves the slot unused.
    const std::size_t slot = size_;
    at_pair(entries_[slot].state, k.pair, k.a, k.b, k.p);
    entries_[slot].key = k;
    std::copy_backward(order_.begin() + static_cast<std::ptrdiff_t>(position),
                       order_.begin() + static_cast<std::ptrdiff_t>(size_),
                       order_.begin() + static_cast<std::ptrdiff_t>(size_ + 1));
    order_[position] = static_cast<std::uint8_t>(slot);
    ++size_;
    last_ = slot;
    return entries_[slot].state;
}

void state_cache::reset() {
    size_ = 0;
    fixes_ = 0;
}

state_cache& thread_state_cache() {
    thread_local state_cache cache;
    return cache;
}

}  // namespace wetgas::core
