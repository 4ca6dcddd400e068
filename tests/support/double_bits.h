// Doubles as the E-field tests take them apart and pick them.
#pragma once
#include <cstdint>
#include <vector>

// m and e of a finite double's magnitude, |v| = m · 2^e; m is 0 for a zero.
struct Binary {
    std::uint64_t m;
    int e;
};

Binary binary_of(std::uint64_t bits);

// Exact decimals c · 5^j · 2^s (c · 5^j below 2^53, so the double is exact):
// 0.5, 1e22, 2^70, 3e20 and the like. From 10^19 on their 18 leading digits
// are often a whole number, where the fast way to them must decline and the
// exact one decide; below, they sit on the digit boundaries of both roundings.
std::vector<std::uint64_t> exact_decimals();
