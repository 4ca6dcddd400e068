// An array of the program's reals indexed from 1, so formulas read as they
// are written, and checked, without a wrap: aw(i), u(i-1).
#pragma once
#include <cstdint>
#include <utility>

#include "runtime/array_allocation.h"
#include "runtime/one_based_reals.h"

class RealArray : public OneBasedReals {
public:
    RealArray() = default;
    // `n` zeros; the allocation failure stop when the memory cannot be had.
    explicit RealArray(std::int32_t n) : OneBasedReals(allocate_reals(n), n) {}
    ~RealArray() { release_reals(data_, size_); }

    RealArray(RealArray&& other) noexcept
        : OneBasedReals(std::exchange(other.data_, nullptr), std::exchange(other.size_, 0)) {}
    RealArray& operator=(RealArray&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    RealArray(const RealArray&) = delete;
    RealArray& operator=(const RealArray&) = delete;
};
