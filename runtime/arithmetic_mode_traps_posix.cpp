// The trapped arithmetic mode on POSIX systems: SIGFPE from the armed traps
// becomes the failure stop.
#include <cfenv>
#include <csignal>

#include "runtime/arithmetic_mode_traps.h"
#include "runtime/failure_stop.h"

namespace {

constexpr int kTrapped = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

void on_floating_point_trap(int, siginfo_t* info, void*) {
    switch (info->si_code) {
        case FPE_FLTDIV:
        case FPE_INTDIV: failure_stop(Failure::MathDivideByZero);
        case FPE_FLTOVF:
        case FPE_INTOVF: failure_stop(Failure::MathOverflow);
        default: failure_stop(Failure::MathInvalid);
    }
}

}  // namespace

void start_up_floating_point() {
    // Doubles are computed in SSE registers: 53-bit significands, and the
    // rounding mode is already to nearest at process start.
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
    struct sigaction action = {};
    action.sa_sigaction = on_floating_point_trap;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, nullptr);
    feenableexcept(kTrapped);
}
