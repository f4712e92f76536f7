// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/decimal_digits.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace numbers {

namespace {

using U128 = unsigned __int128;

constexpr std::uint64_t high64(U128 v) {
    return static_cast<std::uint64_t>(v >> 64);
}
constexpr std::uint64_t low64(U128 v) {
    return static_cast<std::uint64_t>(v);
}

// A normal value as significand · 2^exponent, the significand's top bit set.
struct BinaryValue {
    std::uint64_t significand;
    std::int32_t exponent;
};

BinaryValue binaryOf(long double magnitude) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    return {significand, static_cast<std::int32_t>(signExponent & 0x7FFF) - 16383 - 63};
}

// floor(log10(2^b)) for |b| ≤ 16445. The constant is log10(2) · 2^32 rounded down; its error
// times |b| stays below 4e-7, and b · log10(2) comes no nearer than 2e-5 to a whole number for
// 0 < |b| ≤ 16445 (the continued fraction of log10(2) has no denominator from 13302 to 28737).
constexpr std::int32_t floorLog10OfPowerOfTwo(std::int32_t b) {
    return static_cast<std::int32_t>((std::int64_t{b} * 1292913986) >> 32);
}

// --- Powers of five as 128-bit mantissas ---------------------------------------------------

// 5^27, the largest power of five below 2^63: the tables go in steps of it.
constexpr int kStep = 27;
constexpr std::uint64_t kFiveToTheStep = 7450580596923828125u;

constexpr std::array<std::uint64_t, kStep> kSmallPowersOfFive = [] {
    std::array<std::uint64_t, kStep> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= 5;
    }
    return powers;
}();

// Normal extended values run from about 3.4e-4932 to 1.2e4932, so the scales 10^-power run
// from 10^-4915 to 10^4950: 184 steps of 5^27 each way, and one to spare.
constexpr int kSteps = 186;

// mantissa · 2^exponent, with the mantissa's top bit set.
struct Power {
    U128 mantissa;
    std::int32_t exponent;
};

// The tables are built at compile time in 192 bits, every step truncated: after at most 185
// steps the running value is below the true power by less than 2^-182 of it, and cutting it to
// 128 bits adds less than 2^-127. So each entry is below its power by less than 2^-126.9 of it.
struct Wide {
    std::uint64_t limb[3]; // least significant first; value = limb · 2^exponent
    std::int32_t exponent;
};

// The top 192 bits of the 256-bit p (p[3] ≠ 0) as a Wide, p standing for p · 2^lsbExponent.
constexpr Wide topOf(const std::uint64_t (&p)[4], std::int32_t lsbExponent) {
    const int lz = std::countl_zero(p[3]);
    Wide w{};
    for (int i = 1; i < 4; ++i)
        w.limb[i - 1] = lz == 0 ? p[i] : p[i] << lz | p[i - 1] >> (64 - lz);
    w.exponent = lsbExponent + 64 - lz;
    return w;
}

constexpr Wide timesStep(const Wide& w) {
    std::uint64_t p[4]{};
    U128 carry = 0;
    for (int i = 0; i < 3; ++i) {
        const U128 t = U128{w.limb[i]} * kFiveToTheStep + carry;
        p[i] = low64(t);
        carry = t >> 64;
    }
    p[3] = low64(carry);
    return topOf(p, w.exponent);
}

// w / 5^27 as floor(w · 2^64 / 5^27) · 2^-64, by long division from the top limb.
constexpr Wide dividedByStep(const Wide& w) {
    const std::uint64_t numerator[4] = {0, w.limb[0], w.limb[1], w.limb[2]};
    std::uint64_t q[4]{};
    U128 remainder = 0;
    for (int i = 3; i >= 0; --i) {
        const U128 current = remainder << 64 | numerator[i];
        q[i] = low64(current / kFiveToTheStep);
        remainder = current % kFiveToTheStep;
    }
    return topOf(q, w.exponent - 64);
}

template <bool Inverse> constexpr std::array<Power, kSteps> powerTable() {
    std::array<Power, kSteps> table{};
    Wide w{{0, 0, std::uint64_t{1} << 63}, -191}; // 1
    for (Power& entry : table) {
        entry = {U128{w.limb[2]} << 64 | w.limb[1], w.exponent + 64};
        w = Inverse ? dividedByStep(w) : timesStep(w);
    }
    return table;
}

// 5^(27a) and 5^(-27a) for a = 0 … kSteps − 1.
constexpr std::array<Power, kSteps> kPowersOfFive = powerTable<false>();
constexpr std::array<Power, kSteps> kInversePowersOfFive = powerTable<true>();

// 5^k as a 128-bit mantissa, below it by less than 2^-125.9 of it: a table entry 5^(±27a)
// times an exact small power, the 192-bit product cut to 128 bits (less than 2^-127 more).
Power powerOfFive(std::int32_t k) {
    const Power* entry;
    int small;
    if (k >= 0) {
        entry = &kPowersOfFive[static_cast<std::size_t>(k / kStep)];
        small = k % kStep;
    } else {
        const int steps = (-k + kStep - 1) / kStep;
        entry = &kInversePowersOfFive[static_cast<std::size_t>(steps)];
        small = steps * kStep + k; // 5^k = 5^(-27 steps) · 5^small
    }
    if (small == 0)
        return *entry;
    const std::uint64_t factor = kSmallPowersOfFive[static_cast<std::size_t>(small)];
    const U128 lowProduct = U128{low64(entry->mantissa)} * factor;
    const U128 upper = U128{high64(entry->mantissa)} * factor + high64(lowProduct);
    const std::uint64_t p0 = low64(lowProduct), p1 = low64(upper), p2 = high64(upper);
    // factor < 2^61, so p2 < 2^61 and lz ≥ 3; factor ≥ 5, so p2 ≠ 0: every shift below is
    // within 1 to 63 bits.
    const int lz = std::countl_zero(p2);
    const std::uint64_t high = p2 << lz | p1 >> (64 - lz);
    const std::uint64_t low = p1 << lz | p0 >> (64 - lz);
    return {U128{high} << 64 | low, entry->exponent + 64 - lz};
}

ScaledEstimate estimateOf(const BinaryValue& value, std::int32_t power) {
    // value / 10^power = significand · 5^-power · 2^(exponent − power).
    const Power scale = powerOfFive(-power);
    const U128 lowProduct = U128{value.significand} * low64(scale.mantissa);
    const U128 upper = U128{value.significand} * high64(scale.mantissa) + high64(lowProduct);
    const std::uint64_t top = high64(upper), middle = low64(upper);
    // The 192-bit product lies in [2^190, 2^192) and the quotient in [10^16, 2·10^18), so the
    // binary point falls 1 to 63 bits into the top limb.
    const std::int32_t below = -(value.exponent + scale.exponent - power) - 128;
    if (below < 1 || below > 63)
        std::abort(); // a power other than the two eighteenDigits picks for this value
    return {top >> below, top << (64 - below) | middle >> below};
}

// --- Exact comparison ----------------------------------------------------------------------

// An unsigned integer of up to 192 limbs on the stack: enough for significand · 5^4950 and for
// a 128-bit number shifted by 11500 bits, the largest operands of compareScaled.
class BigUnsigned {
  public:
    explicit BigUnsigned(U128 v) : size_(high64(v) != 0 ? 2 : low64(v) != 0 ? 1 : 0) {
        limbs_[0] = low64(v);
        limbs_[1] = high64(v);
    }

    void multiply(std::uint64_t factor) {
        U128 carry = 0;
        for (int i = 0; i < size_; ++i) {
            const U128 t = U128{limbs_[i]} * factor + carry;
            limbs_[i] = low64(t);
            carry = t >> 64;
        }
        if (carry != 0) {
            reserve(size_ + 1);
            limbs_[size_++] = low64(carry);
        }
    }

    void multiplyByPowerOfFive(std::int32_t n) {
        for (; n >= kStep; n -= kStep)
            multiply(kFiveToTheStep);
        if (n > 0)
            multiply(kSmallPowersOfFive[static_cast<std::size_t>(n)]);
    }

    void shiftLeft(std::int32_t bits) {
        if (size_ == 0)
            return;
        const int words = bits / 64, rest = bits % 64;
        const int size = size_ + words + 1;
        reserve(size);
        limbs_[size - 1] = rest == 0 ? 0 : limbs_[size_ - 1] >> (64 - rest);
        // From the top down, so that no limb is overwritten before it has been read.
        for (int i = size_ - 1; i > 0; --i)
            limbs_[i + words] =
                rest == 0 ? limbs_[i] : limbs_[i] << rest | limbs_[i - 1] >> (64 - rest);
        limbs_[words] = limbs_[0] << rest;
        std::fill(limbs_, limbs_ + words, 0);
        size_ = limbs_[size - 1] != 0 ? size : size - 1;
    }

    // The top limb is never zero, so the longer number is the larger.
    friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

  private:
    static constexpr int kCapacity = 192;
    static void reserve(int size) {
        if (size > kCapacity)
            std::abort(); // operands beyond any that the powers of extended values need
    }

    std::uint64_t limbs_[kCapacity]; // least significant first; only [0, size_) is in use
    int size_;
};

int compareOf(const BinaryValue& value, std::int32_t power, U128 scaled) {
    // value / 10^power against scaled / 2^64, with both sides multiplied out to integers:
    // significand · 2^(exponent + 64) against scaled · 5^power · 2^power.
    BigUnsigned left(value.significand), right(scaled);
    if (power >= 0)
        right.multiplyByPowerOfFive(power);
    else
        left.multiplyByPowerOfFive(-power);
    const std::int32_t twos = value.exponent + 64 - power;
    if (twos >= 0)
        left.shiftLeft(twos);
    else
        right.shiftLeft(-twos);
    return compare(left, right);
}

// value / 10^power rounded to the nearest whole number, ties to even.
std::uint64_t roundedScaled(const BinaryValue& value, std::int32_t power) {
    const ScaledEstimate estimate = estimateOf(value, power);
    // The true quotient lies in [estimate, estimate + 2^-63): only a fraction in
    // (1/2 − 2^-63, 1/2] leaves the side of the midpoint open.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (estimate.fraction <= kHalf - 2)
        return estimate.whole;
    if (estimate.fraction > kHalf)
        return estimate.whole + 1;
    const int side = compareOf(value, power, U128{estimate.whole} << 64 | kHalf);
    if (side != 0)
        return estimate.whole + (side > 0 ? 1 : 0);
    return estimate.whole + (estimate.whole & 1);
}

} // namespace

DecimalDigits eighteenDigits(long double magnitude) {
    const BinaryValue value = binaryOf(magnitude);
    // 10^(power + 17) ≤ 2^b ≤ value < 2^(b + 1) < 2 · 10^(power + 18), so the quotient has 18
    // digits, or 19 when the value is at least 10^(power + 18) − 1/2: then one power more.
    std::int32_t power = floorLog10OfPowerOfTwo(value.exponent + 63) - 17;
    std::uint64_t digits = roundedScaled(value, power);
    if (digits >= kBeyondEighteenDigits) {
        ++power;
        digits = roundedScaled(value, power);
    }
    return {digits, power + 17};
}

ScaledEstimate estimateScaled(long double magnitude, std::int32_t power) {
    return estimateOf(binaryOf(magnitude), power);
}

int compareScaled(long double magnitude, std::int32_t power, unsigned __int128 scaled) {
    return compareOf(binaryOf(magnitude), power, scaled);
}

} // namespace numbers
