// A 64-bit real of the program's arithmetic: each operation stops the run
// where it fails, before its result is stored anywhere, the way the build
// realises the stops (runtime/arithmetic_mode.h). A value converts to and
// from a double freely; an operation with a Real on either side is checked.
#pragma once

#include <concepts>

#include "runtime/arithmetic_mode.h"

class Real {
public:
    constexpr Real(double value) : value_(value) {}
    constexpr operator double() const { return value_; }

    // Written order through this value (arithmetic_mode::fence).
    friend void fence(Real& real) { arithmetic_mode::fence(real.value_); }

private:
    double value_;
};

// A Real on one side at least, and numbers on both.
template <typename A, typename B>
concept RealOperands = (std::same_as<A, Real> || std::same_as<B, Real>) &&
                       std::convertible_to<A, double> && std::convertible_to<B, double>;

template <typename A, typename B>
    requires RealOperands<A, B>
inline Real operator+(A a, B b) {
    return arithmetic_mode::checked_result(static_cast<double>(a) + static_cast<double>(b));
}

template <typename A, typename B>
    requires RealOperands<A, B>
inline Real operator-(A a, B b) {
    return arithmetic_mode::checked_result(static_cast<double>(a) - static_cast<double>(b));
}

template <typename A, typename B>
    requires RealOperands<A, B>
inline Real operator*(A a, B b) {
    return arithmetic_mode::checked_result(static_cast<double>(a) * static_cast<double>(b));
}

template <typename A, typename B>
    requires RealOperands<A, B>
inline Real operator/(A a, B b) {
    const double dividend = static_cast<double>(a);
    const double divisor = static_cast<double>(b);
    return arithmetic_mode::checked_quotient(dividend, divisor, dividend / divisor);
}
