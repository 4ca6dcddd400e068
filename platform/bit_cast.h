// The bits of a value as another type of the same size, in constant
// expressions too: std::bit_cast, which the browser build's standard library
// lacks, over the builtin that both compilers have.
#pragma once
#include <type_traits>

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}
