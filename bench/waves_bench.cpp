// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Mie amplitudes of a drop at x = 10 000 over 3 001 angles beside a plain textbook version
// of the same recurrences, one angle at a time; and the Lee diagram's intensities (100 radii,
// 81 wavelengths, 801 angles) on every core beside one thread.

#include <benchmark/benchmark.h>

#include <complex>
#include <numbers>
#include <vector>

#include "bench/ratio_reporter.h"
#include "passes/lee_diagram.h"
#include "platform/processor.h"
#include "waves/mie.h"

namespace {

using Complex = std::complex<double>;

constexpr double kSize = 10000;
constexpr double kIndex = 1.333;
constexpr int kAngles = 3001;

// The textbook's S1 and S2 at one scattering angle: Bohren and Huffman's recurrences written
// straight, with no care for speed: the logarithmic derivative downward from well above the
// series' end, ψ and χ upward, the coefficients and the angular functions term by term.
std::pair<Complex, Complex> textbookAmplitudes(Complex m, double x, double theta) {
    const int terms = static_cast<int>(x + 6 * std::cbrt(x) + 3);
    const Complex z = m * x;
    const int start =
        static_cast<int>(std::max<double>(terms, std::abs(z) + 8 * std::cbrt(std::abs(z)))) + 16;
    std::vector<Complex> d(start + 1);
    for (int n = start; n >= 1; --n)
        d[n - 1] = Complex(n) / z - 1.0 / (d[n] + Complex(n) / z);
    double psiBefore = std::cos(x), psi = std::sin(x), chiBefore = -std::sin(x), chi = std::cos(x);
    const double mu = std::cos(theta);
    double piBefore = 0, pi = 1;
    Complex s1, s2;
    for (int n = 1; n <= terms; ++n) {
        const double psiNext = (2.0 * n - 1) / x * psi - psiBefore;
        const double chiNext = (2.0 * n - 1) / x * chi - chiBefore;
        const Complex xi(psiNext, -chiNext), xiBefore(psi, -chi);
        const Complex da = d[n] / m + n / x, db = m * d[n] + n / x;
        const Complex a = (da * psiNext - psi) / (da * xi - xiBefore);
        const Complex b = (db * psiNext - psi) / (db * xi - xiBefore);
        const double tau = n * mu * pi - (n + 1) * piBefore;
        const double weight = (2.0 * n + 1) / (n * (n + 1.0));
        s1 += weight * (a * pi + b * tau);
        s2 += weight * (a * tau + b * pi);
        const double piNext = ((2.0 * n + 1) * mu * pi - (n + 1) * piBefore) / n;
        piBefore = pi;
        pi = piNext;
        psiBefore = psi;
        psi = psiNext;
        chiBefore = chi;
        chi = chiNext;
    }
    return {s1, s2};
}

std::vector<double> benchAngles() {
    std::vector<double> angles(kAngles);
    for (int i = 0; i < kAngles; ++i)
        angles[i] = std::numbers::pi * i / (kAngles - 1);
    return angles;
}

void textbookOneAngleAtATime(benchmark::State& state) {
    const std::vector<double> angles = benchAngles();
    for (auto _ : state)
        for (const double theta : angles)
            benchmark::DoNotOptimize(textbookAmplitudes(Complex(kIndex, 0), kSize, theta));
}

void mieSphereOverAllAngles(benchmark::State& state) {
    const std::vector<double> angles = benchAngles();
    std::vector<waves::MieAmplitudes> out(angles.size());
    for (auto _ : state) {
        const waves::MieSphere sphere({kIndex, 0}, kSize);
        sphere.amplitudes(angles, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void leeDiagramOneThread(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            passes::ComputeLeeIntensities(passes::LeeRadii(), passes::LeeWavelengths(), 1));
}

void leeDiagramOnCores(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(passes::ComputeLeeIntensities(
            passes::LeeRadii(), passes::LeeWavelengths(), static_cast<unsigned>(state.range(0))));
}

void registerRows() {
    using Row = void (*)(benchmark::State&);
    for (const auto& [name, row] :
         {std::pair<const char*, Row>{"textbookOneAngleAtATime", textbookOneAngleAtATime},
          std::pair<const char*, Row>{"mieSphereOverAllAngles", mieSphereOverAllAngles}})
        benchmark::RegisterBenchmark(name, row)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
    const int cores = static_cast<int>(platform::processorCount());
    for (const auto& [name, row] :
         {std::pair<const char*, Row>{"leeDiagramOneThread", leeDiagramOneThread},
          std::pair<const char*, Row>{"leeDiagramOnCores", leeDiagramOnCores}})
        benchmark::RegisterBenchmark(name, row)
            ->Args({cores})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
}

} // namespace

int main(int argc, char** argv) {
    registerRows();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        "textbookOneAngleAtATime",
        {{"mieSphereOverAllAngles", "S1, S2 at x = 10000 over 3001 angles / textbook one angle at "
                                    "a time (target 0.5 or less)"},
         {"leeDiagramOneThread",
          "Lee diagram's speed-up on N threads, all cores (target 0.7 N or more)",
          {"leeDiagramOnCores"}}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
