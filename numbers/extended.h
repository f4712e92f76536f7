// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number model of the ray paths: x87 extended precision with faults raised as exceptions.
//
// Every intermediate value is an `Extended`: a binary number with a 64-bit significand and a
// 15-bit exponent, each operation rounded to nearest with ties to even (the x87 unit with the
// control word that `NumberModelScope` establishes). Named quantities are stored as doubles
// through `store`, which rounds once more. Invalid operation, division by zero and overflow
// raise `EInvalidOp`, `EZeroDivide` and `EOverflow`; underflow and inexact results pass
// silently. Inputs are always finite, so no value is ever infinite or not-a-number.
//
// The faults are detected by explicit tests on operands and results rather than by unmasking
// the x87 exceptions: a trap would arrive as SIGFPE, which cannot be turned into a C++
// exception portably.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#if !(defined(__x86_64__) || defined(__i386__))
#error "The number model needs the x87 extended-precision unit of x86 processors"
#endif

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit type with a 64-bit significand");

namespace numbers {

// The arithmetic faults, with the messages the user sees.
struct EInvalidOp : std::runtime_error {
    EInvalidOp() : std::runtime_error("Invalid floating point operation") {}
};
struct EZeroDivide : std::runtime_error {
    EZeroDivide() : std::runtime_error("Floating point division by zero") {}
};
struct EOverflow : std::runtime_error {
    EOverflow() : std::runtime_error("Floating point overflow") {}
};

// Sets the x87 control word to 64-bit precision, round to nearest, all exceptions masked (the
// checks below raise them), and restores the caller's word on the way out. Establishing it
// afresh for every calculation means nothing of an earlier fault, nor of a library that changed
// the word, can reach the next one. The functions that depend on it take it as a parameter, so
// that they cannot be called outside one.
class NumberModelScope {
  public:
    NumberModelScope() {
        asm volatile("fnstcw %0" : "=m"(saved_));
        const std::uint16_t model = 0x037F; // precision 64 bits, nearest, all faults masked
        asm volatile("fnclex\n\tfldcw %0" : : "m"(model));
    }
    ~NumberModelScope() { asm volatile("fnclex\n\tfldcw %0" : : "m"(saved_)); }
    NumberModelScope(const NumberModelScope&) = delete;
    NumberModelScope& operator=(const NumberModelScope&) = delete;

  private:
    std::uint16_t saved_ = 0;
};

// An extended real. Arithmetic between two of them, or with a double or an integer (both
// enter exactly), is one x87 operation rounded to extended precision; the operators keep
// C++'s precedence and left-to-right grouping, which is the order the formulas are written in.
class Extended {
  public:
    constexpr Extended() = default;
    constexpr Extended(long double v) : value_(v) {}
    constexpr Extended(double v) : value_(v) {}
    constexpr Extended(std::int32_t v) : value_(v) {}

    constexpr long double value() const { return value_; }

    friend Extended operator+(Extended a, Extended b) { return finite(a.value_ + b.value_); }
    friend Extended operator-(Extended a, Extended b) { return finite(a.value_ - b.value_); }
    friend Extended operator*(Extended a, Extended b) { return finite(a.value_ * b.value_); }
    friend Extended operator/(Extended a, Extended b) {
        if (b.value_ == 0) {
            if (a.value_ == 0)
                throw EInvalidOp();
            throw EZeroDivide();
        }
        return finite(a.value_ / b.value_);
    }
    friend constexpr Extended operator-(Extended a) { return Extended(-a.value_); }

  private:
    // Operands are finite, so an infinite result can only be an overflow.
    static Extended finite(long double v) {
        if (std::isinf(v))
            throw EOverflow();
        return Extended(v);
    }

    long double value_ = 0;
};

// Rounds to double for storing a named quantity; beyond the double range it is an overflow.
inline double store(Extended v) {
    const double d = static_cast<double>(v.value());
    if (std::isinf(d))
        throw EOverflow();
    return d;
}

// 2^63: the x87 transcendental instructions leave larger operands unreduced, and it bounds the
// signed 64-bit range of `x87Round`.
inline constexpr long double kTwoToThe63 = 9223372036854775808.0L;

// π/180 rounded to extended precision. 180·K rounds to π̃, π rounded to extended precision.
inline constexpr long double kRadiansPerDegree = 0.0174532925199432957692369076848861271344L;

// Degrees to radians: v·K, one extended rounding.
inline Extended rad(Extended v) {
    return v * Extended(kRadiansPerDegree);
}

// Radians to degrees: v ÷ K, one extended rounding, the inverse that rad() has.
inline Extended deg(Extended v) {
    return v / Extended(kRadiansPerDegree);
}

// The operations below are inline, like `x87Round`: a call empties the x87 stack, spilling every
// live value to memory in 80 bits and loading it back, which costs more than many of the
// operations themselves when a table of exit angles runs them millions of times.

// Tangent by the x87 FPTAN instruction, which reduces its argument with the 66-bit π of the
// unit, so tan(π̃) is exactly 2^-64. The C library's tanl reduces with the true π and must not
// replace it. |v| ≥ 2^63 is out of the instruction's range and invalid.
inline Extended x87Tan(Extended v) {
    const long double x = v.value();
    if (!(std::fabs(x) < kTwoToThe63))
        throw EInvalidOp();
    long double result;
    // FPTAN pushes 1.0 above the tangent; pop it.
    asm("fptan\n\tfstp %%st(0)" : "=t"(result) : "0"(x));
    return Extended(result);
}

// Sine by FSIN, the same reduction as `x87Tan`; |v| ≥ 2^63 gives 0.
inline Extended x87Sin(Extended v) {
    const long double x = v.value();
    if (!(std::fabs(x) < kTwoToThe63))
        return Extended(0.0L);
    long double result;
    asm("fsin" : "=t"(result) : "0"(x));
    return Extended(result);
}

// The angle of the point (x, y) from the positive x axis, by FPATAN, in [-π, π].
inline Extended x87Atan2(Extended y, Extended x) {
    long double result;
    // FPATAN computes atan(st(1)/st(0)) with the quadrant of (st(0), st(1)) and pops st(1).
    asm("fpatan" : "=t"(result) : "0"(x.value()), "u"(y.value()) : "st(1)");
    return Extended(result);
}

// Correctly rounded square root in extended precision; a negative operand raises EInvalidOp.
// Not std::sqrt, which works in double and returns a NaN: the name keeps the two apart.
inline Extended checkedSqrt(Extended v) {
    if (v.value() < 0)
        throw EInvalidOp();
    long double result;
    asm("fsqrt" : "=t"(result) : "0"(v.value()));
    return Extended(result);
}

// atan2(v, √(1 − v·v)), every step in extended precision.
inline Extended arcsin(Extended v) {
    return x87Atan2(v, checkedSqrt(Extended(1) - v * v));
}

// The whole number nearest to v, ties to even, as a signed 64-bit integer; outside the signed
// 64-bit range it is invalid. Every column of every stroke goes through it.
inline std::int64_t x87Round(Extended v) {
    const long double x = v.value();
    // FISTP rounds by the control word, to nearest with ties to even. An operand whose nearest
    // whole number is outside the signed 64-bit range yields the "integer indefinite"
    // 0x8000000000000000, which is also the true result for operands from -2^63 to just below
    // -2^63 + 0.5, so those are told apart by the operand.
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(x) : "st");
    if (result == std::numeric_limits<std::int64_t>::min() && (x < -kTwoToThe63 || x > 0))
        [[unlikely]]
        throw EInvalidOp();
    return result;
}

// The low 32 bits of k read as a signed number, without signed-overflow undefined behaviour.
constexpr std::int32_t low32(std::int64_t k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(k)));
}

} // namespace numbers
