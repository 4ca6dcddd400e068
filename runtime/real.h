// A 64-bit real of the program's arithmetic: each operation stops the run
// where it fails, before its result is stored anywhere, the way the build
// realises the stops (runtime/arithmetic_mode.h). A value converts to and
// from a double freely; an operation with a Real on either side is checked.
// The problem state holds its reals in this type, so a formula on it is
// checked without being asked; RawReals is the one explicit way out.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "runtime/arithmetic_mode.h"

class Real {
public:
    constexpr Real(double value) : value_(value) {}
    constexpr operator double() const { return value_; }

    // Written order through this value (arithmetic_mode::fence).
    friend void fence(Real& real) { arithmetic_mode::fence(real.value_); }

private:
    friend class RawReals;
    double value_;
};

// Trivially copied and destroyed: zeroed memory holds Reals of value 0.
static_assert(sizeof(Real) == sizeof(double) && std::is_trivially_copyable_v<Real> &&
              std::is_trivially_destructible_v<Real>);

// The reals of an array, indexed from 1, as bare doubles: for the fast
// evaluation in a guarded region alone, which looks at its results itself.
class RawReals {
public:
    explicit RawReals(Real* first) : first_(first) {}
    double& operator()(std::int32_t i) const { return first_[i - 1].value_; }

private:
    Real* first_;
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
