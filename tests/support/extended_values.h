// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Extended values made from their bits, and random ones over the whole range or a part of it,
// for the tests, the fuzzers and the sweeps of the number conversions.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

namespace testing_support {

inline constexpr int kExponentBias = 16383;

// The value with this significand and sign-and-exponent word (bit 15 the sign, bits 0 to 14
// the biased exponent), encoded as the x87 unit itself encodes it: the integer bit is set
// exactly when the exponent is not zero. Unnormals and pseudo-denormals, which no arithmetic
// yields, never come out.
inline long double extendedFromBits(std::uint64_t significand, std::uint16_t signExponent) {
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    significand =
        (signExponent & 0x7FFF) == 0 ? significand & ~integerBit : significand | integerBit;
    unsigned char encoded[sizeof(long double)] = {};
    std::memcpy(encoded, &significand, 8);
    std::memcpy(encoded + 8, &signExponent, 2);
    long double value;
    std::memcpy(&value, encoded, sizeof value);
    return value;
}

// The 64 significand bits and the sign-and-exponent word of an extended value, all that it
// holds: what extendedFromBits takes, and what two values must share to be the same bits.
inline std::pair<std::uint64_t, std::uint16_t> bitsOf(long double value) {
    std::pair<std::uint64_t, std::uint16_t> bits;
    std::memcpy(&bits.first, &value, sizeof bits.first);
    std::memcpy(&bits.second, reinterpret_cast<const char*>(&value) + sizeof bits.first,
                sizeof bits.second);
    return bits;
}

// A positive normal value with a random significand in a random binade from 2^lowest to
// 2^highest (unbiased exponents), every binade equally likely.
inline long double randomNormal(std::mt19937_64& random, int lowest = 1 - kExponentBias,
                                int highest = kExponentBias) {
    std::uniform_int_distribution<int> binade(lowest, highest);
    return extendedFromBits(random(), static_cast<std::uint16_t>(binade(random) + kExponentBias));
}

// A value in [low, high) (both positive normal), every binade of the range about equally likely.
inline long double randomBetween(std::mt19937_64& random, long double low, long double high) {
    int lowBinade, highBinade;
    std::frexp(low, &lowBinade);
    std::frexp(high, &highBinade);
    for (;;) {
        const long double v = randomNormal(random, lowBinade - 1, highBinade - 1);
        if (v >= low && v < high)
            return v;
    }
}

} // namespace testing_support
