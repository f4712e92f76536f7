// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/lee_diagram.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>
#include <numbers>
#include <thread>

#include "passes/scatter_table.h"
#include "water/water.h"
#include "waves/mie.h"

namespace passes {

double LeeRadiusUm(std::size_t radius) {
    return kLeeLeastRadiusUm * std::pow(kLeeGreatestRadiusUm / kLeeLeastRadiusUm,
                                        static_cast<double>(radius) / (kLeeRadii - 1));
}

double LeeAngleDegrees(std::size_t angle) {
    return kLeeFirstAngle +
           (kLeeLastAngle - kLeeFirstAngle) * static_cast<double>(angle) / (kLeeAngles - 1);
}

std::vector<double> LeeRadii() {
    std::vector<double> radii;
    for (std::size_t radius = 0; radius < kLeeRadii; ++radius)
        radii.push_back(LeeRadiusUm(radius));
    return radii;
}

std::vector<double> LeeWavelengths() {
    std::vector<double> nm;
    for (std::size_t sample = 0; sample < colour::kSampleCount; ++sample)
        nm.push_back(colour::sampleWavelengthNm(sample));
    return nm;
}

LeeIntensities ComputeLeeIntensities(const std::vector<double>& radiiUm,
                                     const std::vector<double>& wavelengthsNm, unsigned jobs,
                                     const std::function<void(std::uint64_t)>& progress) {
    std::vector<double> indices;
    {
        const numbers::NumberModelScope numberModel;
        for (const double nm : wavelengthsNm)
            indices.push_back(static_cast<double>(
                water::WaterRelativeIndex(numberModel, numbers::Extended(nm)).value()));
    }
    std::vector<double> scattering(kLeeAngles);
    for (std::size_t angle = 0; angle < kLeeAngles; ++angle)
        scattering[angle] = std::numbers::pi - LeeAngleDegrees(angle) * std::numbers::pi / 180;
    LeeIntensities intensities(radiiUm.size(), wavelengthsNm.size());
    const std::size_t wavelengths = wavelengthsNm.size();
    const std::uint64_t pieces = radiiUm.size() * wavelengths;
    // Each piece fills its own part of the grid, so they need no order: the threads take them
    // as they come, the largest drops (the slowest pieces) first, and no thread waits on
    // another's piece, as it would for pieces taken in order on a busy machine.
    std::atomic<std::uint64_t> next = 0;
    std::atomic<std::uint64_t> done = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    // The calling thread is one of the makers, and tells the progress after each of its pieces.
    const auto makePieces = [&](bool tells) {
        std::vector<waves::MieAmplitudes> s(kLeeAngles);
        for (std::uint64_t taken = next++; taken < pieces; taken = next++) {
            const std::uint64_t piece = pieces - 1 - taken;
            const std::size_t radius = piece / wavelengths;
            const std::size_t wavelength = piece % wavelengths;
            try {
                const double x = ScatterSizeParameter(radiiUm[radius], wavelengthsNm[wavelength]);
                waves::MieSphere({indices[wavelength], 0}, x).amplitudes(scattering, s);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                failure = std::current_exception();
                next = pieces;
                return;
            }
            for (std::size_t angle = 0; angle < kLeeAngles; ++angle)
                intensities.at(radius, wavelength, angle) =
                    static_cast<float>((std::norm(s[angle].s1) + std::norm(s[angle].s2)) / 2);
            const std::uint64_t finished = ++done;
            if (tells && progress)
                progress(finished);
        }
    };
    const auto threads = static_cast<unsigned>(std::min<std::uint64_t>(std::max(1u, jobs), pieces));
    {
        std::vector<std::jthread> makers;
        for (unsigned i = 1; i < threads; ++i)
            makers.emplace_back(makePieces, false);
        makePieces(true);
    }
    if (failure)
        std::rethrow_exception(failure);
    if (progress)
        progress(done);
    return intensities;
}

LeeColumn LeeColumnOf(const LeeIntensities& intensities, std::size_t radius) {
    static const colour::Spectrum sun = colour::sunlight(colour::SunSpectrum::D65);
    LeeColumn column;
    double brightest = 0;
    for (std::size_t angle = 0; angle < kLeeAngles; ++angle) {
        colour::Spectrum light;
        // |S|²/k² is the light scattered into a unit solid angle over the sunlight falling on a
        // unit area: λ² over a constant.
        for (std::size_t sample = 0; sample < colour::kSampleCount; ++sample) {
            const double nm = colour::sampleWavelengthNm(sample);
            light[sample] = sun[sample] * intensities.at(radius, sample, angle) * nm * nm;
        }
        column.light[angle] = colour::tristimulus(light);
        brightest = std::max(brightest, column.light[angle].Y);
    }
    for (std::size_t angle = 0; angle < kLeeAngles; ++angle) {
        colour::Xyz& light = column.light[angle];
        light = {light.X / brightest, light.Y / brightest, light.Z / brightest};
    }
    return column;
}

std::vector<LeeColumn> ComputeLeeDiagram(unsigned jobs,
                                         const std::function<void(std::uint64_t)>& progress) {
    const LeeIntensities intensities =
        ComputeLeeIntensities(LeeRadii(), LeeWavelengths(), jobs, progress);
    std::vector<LeeColumn> columns;
    for (std::size_t radius = 0; radius < kLeeRadii; ++radius)
        columns.push_back(LeeColumnOf(intensities, radius));
    return columns;
}

} // namespace passes
