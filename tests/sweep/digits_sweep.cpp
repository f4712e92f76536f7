// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella_digits_sweep: the 18 decimal digits of millions of extended values, and the value
// texts made from them, against the C library's printf ("%.17Le", correctly rounded on glibc).
//
// Five kinds of value in turn: spread over [1e-5, 10), where the exit angles lie; doubles in
// (0, π/2), as atan of a double slope gives them; spread over the whole normal range; ties
// and near ties (D + 1/2, 10·D + 5, powers of two with exact decimal expansions, powers of ten)
// with their neighbours a few units in the last place away; and values whose 16th digit is a 5,
// or a 4 followed by nines, where the text rounds a second time. Each is written as a text with
// either separator and either sign, against the text built from printf's digits. Exits non-zero
// on any difference.
//
// Usage: iridella_digits_sweep [--values N] [--threads N] [--seed S]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "numbers/decimal_digits.h"
#include "numbers/text_conversion.h"
#include "tests/support/conversion_reference.h"
#include "tests/support/extended_values.h"

namespace {

constexpr long double kSmallestNormal = std::numeric_limits<long double>::min();
constexpr long double kLargest = std::numeric_limits<long double>::max();

// A value at or next to a tie of the 18th digit, or next to a power of ten.
long double nearTie(std::mt19937_64& random) {
    std::uniform_int_distribution<std::uint64_t> eighteen(100000000000000000, 999999999999999998);
    long double v;
    switch (random() % 4) {
    case 0:
        v = static_cast<long double>(eighteen(random)) + 0.5L;
        break;
    case 1:
        v = static_cast<long double>(eighteen(random)) * 10 + 5;
        break;
    case 2: // 2^-n = 5^n · 10^-n: its expansion ends in a 5 at the nth decimal place
        v = std::ldexp(1.0L, -static_cast<int>(random() % 16382));
        break;
    default: {
        const int k = static_cast<int>(random() % 9863) - 4931;
        v = testing_support::referenceStrtold("1e" + std::to_string(k));
    }
    }
    for (int steps = static_cast<int>(random() % 5) - 2; steps != 0; steps += steps < 0 ? 1 : -1)
        v = std::nextafter(v, steps < 0 ? 0.0L : kLargest);
    return std::clamp(v, kSmallestNormal, kLargest);
}

// A value whose 16th significant digit decides the text's rounding: a 5, or a 4 then nines.
long double atTheCutToFifteen(std::mt19937_64& random) {
    std::string digits(1, static_cast<char>('1' + random() % 9));
    for (int d = 1; d < 15; ++d)
        digits += static_cast<char>('0' + random() % 10);
    digits += random() % 2 == 0 ? "5" : "4999";
    const int scale = static_cast<int>(random() % 9700) - 4850;
    return std::clamp(testing_support::referenceStrtold(digits + "e" + std::to_string(scale)),
                      kSmallestNormal, kLargest);
}

long double valueOfKind(std::mt19937_64& random, std::int64_t i) {
    switch (i % 5) {
    case 0:
        return testing_support::randomBetween(random, 1e-5L, 10.0L);
    case 1: {
        std::uniform_real_distribution<double> angle(1e-300, std::numbers::pi / 2);
        return angle(random);
    }
    case 2:
        return testing_support::randomNormal(random);
    case 3:
        return nearTie(random);
    default:
        return atTheCutToFifteen(random);
    }
}

struct Result {
    std::int64_t checked = 0;
    std::vector<std::string> differences;
};

void sweep(std::int64_t first, std::int64_t last, std::uint64_t seed, Result& result) {
    std::mt19937_64 random(seed);
    for (std::int64_t i = first; i < last; ++i) {
        const long double v = valueOfKind(random, i);
        const numbers::DecimalDigits digits = numbers::eighteenDigits(v);
        const testing_support::PrintedDigits printed = testing_support::referencePrintedDigits(v);
        ++result.checked;
        if (std::to_string(digits.digits) != printed.digits ||
            digits.exponent != printed.exponent) {
            char described[96];
            std::snprintf(described, sizeof described, "%La: %llue%d, printf %se%d", v,
                          static_cast<unsigned long long>(digits.digits), digits.exponent,
                          printed.digits.c_str(), printed.exponent);
            result.differences.push_back(described);
        }
        const char separator = i % 2 == 0 ? '.' : ',';
        const long double value = i / 2 % 2 == 0 ? v : -v;
        const std::string text = numbers::RealToText(numbers::Extended(value), separator);
        const std::string expected = testing_support::referenceRealToText(value, separator);
        if (text != expected)
            result.differences.push_back("text of " + expected + ": " + text);
    }
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: iridella_digits_sweep [--values N] [--threads N] [--seed S]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    std::int64_t values = 2000000;
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::uint64_t seed = 18;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            usage();
        const char* value = argv[++i];
        if (option == "--values")
            values = std::max<std::int64_t>(1, std::atoll(value));
        else if (option == "--threads")
            threads = static_cast<unsigned>(std::max(1, std::atoi(value)));
        else if (option == "--seed")
            seed = std::strtoull(value, nullptr, 10);
        else
            usage();
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<Result> results(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        const std::int64_t first = values * t / threads, last = values * (t + 1) / threads;
        workers.emplace_back(sweep, first, last, seed * 1000 + t, std::ref(results[t]));
    }
    for (std::thread& worker : workers)
        worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::int64_t checked = 0;
    std::vector<std::string> differences;
    for (const Result& r : results) {
        checked += r.checked;
        differences.insert(differences.end(), r.differences.begin(), r.differences.end());
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(differences.size(), 20); ++i)
        std::printf("DIFFERENT %s\n", differences[i].c_str());
    std::printf("%lld values and their texts in %.1f s, %zu different from printf\n",
                static_cast<long long>(checked), seconds, differences.size());
    return differences.empty() ? 0 : 1;
}
