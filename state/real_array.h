// An array of the program's reals indexed from 1, so formulas read as they
// are written, and checked, without a wrap: aw(i), u(i-1).
#pragma once
#include <cstdint>
#include <utility>

#include "platform/assertion.h"
#include "runtime/array_allocation.h"

class RealArray {
public:
    RealArray() = default;
    // `n` zeros; the allocation failure stop when the memory cannot be had.
    explicit RealArray(std::int32_t n) : data_(allocate_reals(n)), size_(n) {}
    ~RealArray() { release_reals(data_, size_); }

    RealArray(RealArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    RealArray& operator=(RealArray&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    RealArray(const RealArray&) = delete;
    RealArray& operator=(const RealArray&) = delete;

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

private:
    Real* data_ = nullptr;
    std::int32_t size_ = 0;
};
