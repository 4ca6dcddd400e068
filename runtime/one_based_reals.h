// Reals indexed from 1 over a block its owner allocates and releases, so
// formulas read as they are written: aw(i), u(i-1).
#pragma once
#include <cstdint>

#include "platform/assertion.h"
#include "runtime/real.h"

class OneBasedReals {
public:
    Real& operator()(std::int32_t i) {
        BURGERS_ASSERT(i >= 1 && i <= size_);
        return data_[i - 1];
    }
    const Real& operator()(std::int32_t i) const {
        BURGERS_ASSERT(i >= 1 && i <= size_);
        return data_[i - 1];
    }
    std::int32_t size() const { return size_; }

    // Bare doubles for the fast sweep alone (RawReals).
    RawReals raw() { return RawReals(data_); }

protected:
    OneBasedReals() = default;
    OneBasedReals(Real* data, std::int32_t size) : data_(data), size_(size) {}

    Real* data_ = nullptr;
    std::int32_t size_ = 0;
};
