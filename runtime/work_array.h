// A work array of reals indexed from 1 whose memory outlives it: the next
// work array of the same size gets the same block back. The solver creates
// and releases one on every iteration; released to the system, a large block
// costs a page fault per 4 KiB when the next iteration writes it again.
#pragma once
#include <cstdint>

#include "platform/assertion.h"
#include "runtime/real.h"

class WorkArray {
public:
    // `n` reals of unspecified value; the allocation failure stop when the
    // memory cannot be had.
    explicit WorkArray(std::int32_t n);
    ~WorkArray();
    WorkArray(const WorkArray&) = delete;
    WorkArray& operator=(const WorkArray&) = delete;

    Real& operator()(std::int32_t i) {
        BURGERS_ASSERT(i >= 1 && i <= size_);
        return data_[i - 1];
    }
    const Real& operator()(std::int32_t i) const {
        BURGERS_ASSERT(i >= 1 && i <= size_);
        return data_[i - 1];
    }
    Real* data() { return data_; }
    // Bare doubles for the fast sweep alone (RawReals).
    RawReals raw() { return RawReals(data_); }

private:
    Real* data_;
    std::int32_t size_;
};
