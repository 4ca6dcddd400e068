// The failure stops of the arithmetic itself, whichever way the build finds
// the failing operation: the trap handler and the checks of results raise the
// same frames.
#pragma once

enum class ArithmeticFailure { Invalid, DivideByZero, Overflow };

// Writes the frame of M6101 "invalid", M6103 "divide by zero" or M6104
// "overflow" and ends the process with status 1. Async-signal-safe.
[[noreturn]] void arithmetic_failure_stop(ArithmeticFailure failure);
