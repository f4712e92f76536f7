// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Mie series over the sizes and indices it holds. The first byte picks the reading: even, the
// next twelve bytes are three fractions that place the real index in 0.5 … 10, the absorption at
// 0 or in 1e-8 … 10 on a logarithmic scale and the size parameter in 0.001 … 25 000, also
// logarithmic; the bytes after them are scattering angles, one a byte. Odd, the next 24 bytes are
// the three doubles themselves, any values, which the sphere takes or refuses with MieOutOfRange
// and nothing else. Of a sphere taken: nothing is NaN or infinite, the optical theorem
// Qext = (4/x²)·Re S(0) holds to 1e-10, 0 < Qsca ≤ Qext (equal for a clear sphere), |g| ≤ 1, and
// S1 = S2 forward.

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "waves/mie.h"

namespace {

double fraction(const std::uint8_t* bytes) {
    std::uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value / 4294967295.0;
}

bool finite(std::complex<double> value) {
    return std::isfinite(value.real()) && std::isfinite(value.imag());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::require;
    if (size < 13)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    waves::RelativeIndex index{};
    double x = 0;
    std::size_t angleBytes = 13;
    if (data[0] % 2 == 0) {
        index.real = 0.5 + 9.5 * fraction(data + 1);
        const double absorption = fraction(data + 5);
        index.absorption =
            absorption < 0.25 ? 0 : std::min(10.0, std::pow(10, -8 + 12 * (absorption - 0.25)));
        x = std::min(waves::kGreatestSizeParameter, std::pow(10, -3 + 7.4 * fraction(data + 9)));
    } else {
        if (size < 25)
            return 0;
        std::memcpy(&index.real, data + 1, 8);
        std::memcpy(&index.absorption, data + 9, 8);
        std::memcpy(&x, data + 17, 8);
        angleBytes = 25;
    }
    std::vector<double> angles{0};
    for (std::size_t i = angleBytes; i < size && angles.size() < 9; ++i)
        angles.push_back(std::numbers::pi * data[i] / 255);
    try {
        const waves::MieSphere sphere(index, x);
        const waves::MieEfficiencies q = sphere.efficiencies();
        require(std::isfinite(q.extinction) && std::isfinite(q.scattering) &&
                    std::isfinite(q.asymmetry),
                "the efficiencies are finite", input);
        std::vector<waves::MieAmplitudes> s(angles.size());
        sphere.amplitudes(angles, s);
        for (const waves::MieAmplitudes& amplitude : s)
            require(finite(amplitude.s1) && finite(amplitude.s2), "the amplitudes are finite",
                    input);
        require(std::abs(4 / (x * x) * s[0].s1.real() - q.extinction) <= 1e-10 * q.extinction,
                "the optical theorem", input);
        require(std::abs(s[0].s1 - s[0].s2) <= 1e-12 * std::abs(s[0].s1), "S1 = S2 forward", input);
        require(q.scattering > 0 && q.scattering <= q.extinction * (1 + 1e-12), "0 < Qsca <= Qext",
                input);
        if (index.absorption == 0)
            require(std::abs(q.scattering - q.extinction) <= 1e-12 * q.extinction,
                    "Qsca = Qext for a clear sphere", input);
        require(std::abs(q.asymmetry) <= 1, "|g| <= 1", input);
    } catch (const waves::MieOutOfRange&) {
        require(data[0] % 2 == 1, "a sphere inside the range is taken", input);
    }
    return 0;
}
