// How this build stops the arithmetic. An invalid operation, a division by
// zero or an overflow ends the run at that very operation, before its result
// is stored anywhere. The BURGERS_FP_TRAPS build option chooses one of two
// realisations, which give the same frames at the same operations:
//
// - traps (x86-64): the processor traps on the three conditions and the
//   handler turns the trap into the failure stop;
// - checked (any processor): each operation of the program's arithmetic
//   (runtime/real.h) looks at its result. It needs neither traps nor the
//   status flags, which some processors lack.
//
// Both realisations give start_up_floating_point(): before the driver runs,
// it arms the traps and installs their handler, or, in the checked mode,
// does nothing (rounding is to nearest from the process start on every
// platform). And in namespace arithmetic_mode:
//
// - fence(double& value): written order. An operation on a value that passed
//   a fence cannot be moved before it, nor the operation that produced the
//   value after it. With traps this pins where each trap comes; the checks
//   keep the order of their stops by themselves, so there it does nothing.
// - checked_result(result), checked_quotient(dividend, divisor, quotient):
//   the check of a sum, difference or product and of a quotient of finite
//   operands. With traps the operation has stopped the run already.
// - GuardedRegion: while one lives, the bare double operations of a fast
//   evaluation never stop the run; it looks at its values afterwards and
//   hands anything that failed to the written order. With traps it holds them.
//
// The exponential's and the power's own overflow stops do not depend on the
// mode: math_functions decides them from the argument before computing.
#pragma once

#if BURGERS_FP_TRAPS
#include "runtime/arithmetic_mode_traps.h"
#else
#include "runtime/arithmetic_mode_checked.h"
#endif
