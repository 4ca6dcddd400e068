// BURGERS_ASSERT(condition): a precondition of the code itself, checked in
// debug and sanitizer builds and compiled out of release builds (NDEBUG),
// where the condition is not even evaluated. A broken one is a fault in the
// program, not a failure of the run: it names itself on standard error and
// aborts, with no frame. Reached while evaluating a constant expression, it
// fails the build.
#pragma once

#ifdef NDEBUG

#define BURGERS_ASSERT(condition) static_cast<void>(sizeof(!(condition)))

#else

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void assertion_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::abort();
}

#define BURGERS_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : assertion_failed(#condition, __FILE__, __LINE__))

#endif
