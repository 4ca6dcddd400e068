// The trapped realisation of the arithmetic mode on x86-64. The build makes it
// runtime/arithmetic_mode.h when BURGERS_FP_TRAPS is on; what both
// realisations give is in docs/development.md. Doubles live in SSE registers
// here, so the SSE control register is the whole floating-point environment.
#pragma once

#include <immintrin.h>

// Arms the three traps and installs the platform's handler, which turns a
// trap into the failure stop.
void start_up_floating_point();

namespace arithmetic_mode {

// An empty volatile asm through which the value passes: such asms keep their
// order among themselves and with calls, and no instruction is emitted.
inline void fence(double& value) { asm volatile("" : "+x"(value)); }

// The traps stopped the run at a failing operation: its result is fine.
inline double checked_result(double result) { return result; }
inline double checked_quotient(double, double, double quotient) { return quotient; }

// The three trapped exceptions only raise their flags while it lives; at its
// end the control register is put back as it was, so the flags raised in the
// meantime are dropped and the traps are armed again as they were. Inline:
// the iteration sweep holds the traps once per iteration, a few cycles each
// way.
class GuardedRegion {
public:
    GuardedRegion() : saved_(_mm_getcsr()) { _mm_setcsr((saved_ | kMasks) & ~kFlags); }
    ~GuardedRegion() { _mm_setcsr(saved_); }
    GuardedRegion(const GuardedRegion&) = delete;
    GuardedRegion& operator=(const GuardedRegion&) = delete;

private:
    static constexpr unsigned kFlags = 0x0001 | 0x0004 | 0x0008;  // invalid, divide, overflow
    static constexpr unsigned kMasks = kFlags << 7;
    unsigned saved_;
};

}  // namespace arithmetic_mode
