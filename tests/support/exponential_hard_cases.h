// Arguments whose exponential lies extremely close to a midpoint between
// doubles, so that deciding the rounding takes 53 + n bits for n from 50 to
// 59; the tests check with MPFR how close each one is.
#pragma once

struct HardExponentialCase {
    double x;
    double closeness;  // log2 of the distance to the midpoint in ulps: at most this
};

inline constexpr HardExponentialCase kHardExponentialCases[] = {
    // 1 + x is itself a midpoint when x is an odd multiple of 2^-53 (of
    // 2^-54 below zero), and e^x exceeds it by about x^2/2.
    {0x1p-53, -54.9},
    {0x1.fffffffffffffp-54, -54.9},
    {-0x1p-54, -55.9},
    {-0x1.fffffffffffffp-55, -53.6},
    {0x1.8p-52, -51.8},
    {-0x1.8p-53, -52.8},
    {0x1.4p-51, -50.3},
    {-0x1.cp-52, -50.3},
    // A published worst case, 7.5417527749959590085206221e-10.
    {0x1.9e9cbbfd6080bp-31, -58.5},
    // Found by a search: for every midpoint M between doubles that e^x meets
    // for |x| in [2^-34, 2^-30) and [2^-44, 2^-39), MPFR's ln M and the
    // double nearest it, kept when e^x lies within 2^-52 ulp of M (the
    // search met the published case above as well).
    {-0x1.4bd46601ae1efp-31, -56.6},
    {0x1.413f33fe6ce07p-31, -54.7},
    {0x1.836b2fff6d6cbp-33, -54.6},
    {0x1.8cd99fffb319cp-34, -54.6},
    {-0x1.e64b0a039bc1p-31, -54.2},
    {-0x1.fa58000000fa6p-41, -53.1},
    {0x1.fa57fffffe0b4p-40, -52.1},
};
