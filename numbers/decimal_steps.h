// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The numbers of a sweep, FROM, FROM + STEP, FROM + 2·STEP, … up to TO, stepped in exact decimal
// arithmetic on the texts, so that steps of 0.1 give 0.3 and never 0.30000000000000004.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numbers {

// Texts that cannot make the steps; the message says why.
struct DecimalStepsError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

class DecimalSteps {
  public:
    // FROM, TO and STEP as RealFromText reads them with this separator, each with at most 36
    // significant digits between 10^-36 and 10^36. STEP must not be zero and must lead from
    // FROM towards TO; FROM = TO gives the single number FROM.
    DecimalSteps(std::string_view from, std::string_view to, std::string_view step,
                 char decimalSeparator);

    // How many numbers: FROM, then every step up to TO, TO included where a step lands on it.
    std::uint64_t count() const { return count_; }

    // The text of the number `index` (0 for FROM) in plain decimal notation, with no exponent,
    // no trailing zeros after the separator and no separator after the last digit: "0", "0.1",
    // "-2.5", "10" (from "1e1"); zero is "0" whatever its sign.
    std::string text(std::uint64_t index) const;

  private:
    // A value is units · 10^-scale_, with the scale that all three texts share.
    __int128 from_;
    __int128 step_;
    int scale_;
    std::uint64_t count_;
    char separator_;
};

} // namespace numbers
