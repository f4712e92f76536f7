// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bow_waves.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <thread>

#include "optics/band_table.h"
#include "passes/curve_views.h"
#include "passes/lee_diagram.h"
#include "passes/scatter_table.h"
#include "passes/table_field.h"
#include "water/water.h"
#include "waves/mie.h"

namespace passes {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Mie's curve is smoothed over this many samples (0.1°) before its maxima are looked for.
constexpr std::size_t kMieSmoothingSamples = 5;
constexpr std::size_t kMostMaxima = 5;

double relativeIndexAt(double wavelengthNm) {
    const numbers::NumberModelScope numberModel;
    return static_cast<double>(
        water::WaterRelativeIndex(numberModel, numbers::Extended(wavelengthNm)).value());
}

std::vector<double> antisolarRadians() {
    std::vector<double> angles(kWavesAngleCount);
    for (std::size_t angle = 0; angle < kWavesAngleCount; ++angle)
        angles[angle] = WavesAngleDegrees(angle) * kRadiansPerDegree;
    return angles;
}

// The amplitudes at the angles' scattering angles, 180° − the angle from the antisolar point;
// none where the size parameter is beyond Mie's range.
std::optional<std::vector<waves::MieAmplitudes>>
mieAmplitudes(double relativeIndex, double sizeParameter, const std::vector<double>& antisolar) {
    try {
        waves::CheckMieRange({relativeIndex, 0}, sizeParameter);
    } catch (const waves::MieOutOfRange&) {
        return std::nullopt;
    }
    const waves::MieSphere sphere({relativeIndex, 0}, sizeParameter);
    std::vector<double> scattering(antisolar.size());
    std::transform(antisolar.begin(), antisolar.end(), scattering.begin(),
                   [](double angle) { return std::numbers::pi - angle; });
    std::vector<waves::MieAmplitudes> amplitudes(antisolar.size());
    sphere.amplitudes(scattering, amplitudes);
    return amplitudes;
}

// Where between samples i − 1, i, i + 1 a parabola through them peaks, in samples from i.
double peakOffset(double before, double at, double after) {
    const double curvature = before - 2 * at + after;
    return curvature < 0 ? 0.5 * (before - after) / curvature : 0;
}

std::vector<BowMaximum> findMaxima(const BowWaves& waves, const waves::AiryBow& primary) {
    std::vector<double> airy(kWavesAngleCount);
    for (std::size_t angle = 0; angle < kWavesAngleCount; ++angle)
        airy[angle] = primary.intensity(WavesAngleDegrees(angle) * kRadiansPerDegree).perpendicular;
    // Airy's primary has maxima only on its bright side, inside the bow: from there inwards.
    std::vector<BowMaximum> maxima;
    const double step = WavesAngleDegrees(1) - WavesAngleDegrees(0);
    for (std::size_t angle = kWavesAngleCount - 2; angle >= 1 && maxima.size() < kMostMaxima;
         --angle)
        if (airy[angle] > airy[angle + 1] && airy[angle] >= airy[angle - 1])
            maxima.push_back({static_cast<int>(maxima.size()),
                              WavesAngleDegrees(angle) +
                                  step * peakOffset(airy[angle - 1], airy[angle], airy[angle + 1]),
                              waves.airyPerpendicular[angle], std::nullopt});
    if (waves.miePerpendicular.empty())
        return maxima;
    std::vector<double> smoothed(kWavesAngleCount, 0);
    for (std::size_t angle = kMieSmoothingSamples / 2;
         angle + kMieSmoothingSamples / 2 < kWavesAngleCount; ++angle)
        for (std::size_t k = 0; k < kMieSmoothingSamples; ++k)
            smoothed[angle] += waves.miePerpendicular[angle + k - kMieSmoothingSamples / 2];
    for (std::size_t i = 0; i < maxima.size(); ++i) {
        double spacing = 1; // one degree for a bow without a neighbour in the angles
        if (i > 0)
            spacing = maxima[i - 1].airyDegrees - maxima[i].airyDegrees;
        if (i + 1 < maxima.size())
            spacing = std::min(spacing, maxima[i].airyDegrees - maxima[i + 1].airyDegrees);
        std::optional<std::size_t> brightest;
        for (std::size_t angle = 0; angle < kWavesAngleCount; ++angle)
            if (std::abs(WavesAngleDegrees(angle) - maxima[i].airyDegrees) <= spacing / 2 &&
                (!brightest || smoothed[angle] > smoothed[*brightest]))
                brightest = angle;
        if (brightest)
            maxima[i].mieDegrees = WavesAngleDegrees(*brightest);
    }
    return maxima;
}

// The strip's colours from the unpolarised intensities of each colour sample at each angle
// (sample-major).
std::vector<colour::Srgb8> stripColours(const std::vector<double>& intensities) {
    std::vector<colour::Srgb8> strip;
    for (const colour::Xyz& light : ScatteredSunlight(intensities, kWavesAngleCount))
        strip.push_back(colour::srgb8(light));
    return strip;
}

void appendNumber(std::string& out, double value, char decimalSeparator) {
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    std::replace(digits, end.ptr, '.', decimalSeparator);
    out.append(digits, end.ptr);
}

std::string formatted(const char* format, double value, char decimalSeparator) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    std::string out(text);
    std::replace(out.begin(), out.end(), '.', decimalSeparator);
    return out;
}

std::string degreesText(double degrees, char decimalSeparator) {
    return formatted("%.2f", degrees, decimalSeparator) + "°";
}

} // namespace

double WavesAngleDegrees(std::size_t angle) {
    // A quotient of two whole numbers: the double nearest the decimal angle, which the values
    // table then writes in its few digits.
    constexpr double kStepsPerDegree =
        (kWavesAngleCount - 1) / (kWavesLastAngle - kWavesFirstAngle); // 50
    return (kWavesFirstAngle * kStepsPerDegree + static_cast<double>(angle)) / kStepsPerDegree;
}

double BandWavelengthNm(std::size_t band) {
    const double index = static_cast<double>(optics::kBandTable.at(band).relativeIndex());
    // Water's index falls as the wavelength grows, over the whole of the fit.
    double shorter = static_cast<double>(water::kShortestWaterWavelength);
    double longer = static_cast<double>(water::kLongestWaterWavelength);
    while (longer - shorter > 1e-9) {
        const double middle = (shorter + longer) / 2;
        (relativeIndexAt(middle) > index ? shorter : longer) = middle;
    }
    return (shorter + longer) / 2;
}

void CheckWavesRequest(double radiusUm, double wavelengthNm) {
    if (!(radiusUm >= kLeastWavesRadiusUm && radiusUm <= kGreatestWavesRadiusUm))
        throw std::out_of_range("The drop's radius must be from 5 µm to 2 mm");
    if (!(wavelengthNm >= kShortestWavesNm && wavelengthNm <= kLongestWavesNm))
        throw std::out_of_range("The wavelength must be from 380 to 780 nm");
}

std::optional<BowWaves> ComputeBowWaves(double radiusUm, double wavelengthNm, std::stop_token stop,
                                        unsigned jobs,
                                        const std::function<void(std::size_t)>& progress) {
    CheckWavesRequest(radiusUm, wavelengthNm);
    BowWaves waves;
    waves.radiusUm = radiusUm;
    waves.wavelengthNm = wavelengthNm;
    waves.relativeIndex = relativeIndexAt(wavelengthNm);
    waves.sizeParameter = ScatterSizeParameter(radiusUm, wavelengthNm);
    const AiryBows bows(waves.relativeIndex, waves.sizeParameter);
    waves.primaryBowDegrees = bows.primary().rainbowAngle() / kRadiansPerDegree;
    waves.secondaryBowDegrees = bows.secondary().rainbowAngle() / kRadiansPerDegree;
    const std::vector<double> antisolar = antisolarRadians();

    // Whether every colour sample's drop is inside Mie's range, which the strip needs.
    bool stripInRange = true;
    for (std::size_t sample = 0; sample < colour::kSampleCount; ++sample)
        stripInRange =
            stripInRange && ScatterSizeParameter(radiusUm, colour::sampleWavelengthNm(sample)) <=
                                waves::kGreatestSizeParameter;
    std::vector<double> intensities(stripInRange ? colour::kSampleCount * kWavesAngleCount : 0);

    const auto makePiece = [&](std::size_t piece) {
        if (piece == 0) {
            waves.airyPerpendicular.resize(kWavesAngleCount);
            waves.airyParallel.resize(kWavesAngleCount);
            for (std::size_t angle = 0; angle < kWavesAngleCount; ++angle) {
                const waves::PolarisedIntensity airy = bows.intensity(antisolar[angle]);
                waves.airyPerpendicular[angle] = airy.perpendicular;
                waves.airyParallel[angle] = airy.parallel;
            }
            const auto mie = mieAmplitudes(waves.relativeIndex, waves.sizeParameter, antisolar);
            if (!mie) {
                waves.mieMissing = "Mie's series holds to its accuracy up to a size parameter "
                                   "of 25 000, and this drop's is " +
                                   std::to_string(static_cast<long>(waves.sizeParameter));
                return;
            }
            for (const waves::MieAmplitudes& amplitudes : *mie) {
                waves.miePerpendicular.push_back(std::norm(amplitudes.s1));
                waves.mieParallel.push_back(std::norm(amplitudes.s2));
            }
            return;
        }
        if (!stripInRange)
            return;
        const std::size_t sample = piece - 1;
        const double nm = colour::sampleWavelengthNm(sample);
        const auto mie =
            mieAmplitudes(relativeIndexAt(nm), ScatterSizeParameter(radiusUm, nm), antisolar);
        for (std::size_t angle = 0; angle < kWavesAngleCount; ++angle)
            intensities[sample * kWavesAngleCount + angle] =
                (std::norm((*mie)[angle].s1) + std::norm((*mie)[angle].s2)) / 2;
    };

    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex progressLock;
    std::exception_ptr failure;
    const auto work = [&] {
        for (std::size_t piece = next++; piece < kBowWavesPieces && !stop.stop_requested();
             piece = next++) {
            try {
                makePiece(piece);
            } catch (...) {
                const std::lock_guard lock(progressLock);
                failure = std::current_exception();
                return;
            }
            const std::lock_guard lock(progressLock);
            ++done;
            if (progress)
                progress(done);
        }
    };
    {
        std::vector<std::jthread> threads;
        for (unsigned thread = 1; thread < std::max(1u, jobs); ++thread)
            threads.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (stop.stop_requested() || done < kBowWavesPieces)
        return std::nullopt;
    waves.maxima = findMaxima(waves, bows.primary());
    if (stripInRange)
        waves.strip = stripColours(intensities);
    return waves;
}

std::string BowWavesValuesTable(const BowWaves& waves, char decimalSeparator) {
    std::string table;
    bool first = true;
    for (const char* heading :
         {"Angolo dall'antisolare (°)", "Mie s", "Mie p", "Airy s", "Airy p"}) {
        if (!first)
            table += '\t';
        first = false;
        AppendField(table, heading, '\t');
    }
    table += '\n';
    for (std::size_t angle = 0; angle < kWavesAngleCount; ++angle) {
        appendNumber(table, WavesAngleDegrees(angle), decimalSeparator);
        for (const std::vector<double>* column : {&waves.miePerpendicular, &waves.mieParallel,
                                                  &waves.airyPerpendicular, &waves.airyParallel}) {
            table += '\t';
            if (!column->empty())
                appendNumber(table, column->at(angle), decimalSeparator);
        }
        table += '\n';
    }
    return table;
}

std::string BowWavesDescription(const BowWaves& waves, char decimalSeparator) {
    std::string text = "Goccia di raggio " + formatted("%.4g", waves.radiusUm, decimalSeparator) +
                       " µm, luce di " + formatted("%.1f", waves.wavelengthNm, decimalSeparator) +
                       " nm. ";
    text += "Arco primario geometrico a " + degreesText(waves.primaryBowDegrees, decimalSeparator) +
            ", secondario a " + degreesText(waves.secondaryBowDegrees, decimalSeparator) + ". ";
    for (const BowMaximum& maximum : waves.maxima) {
        text += maximum.fringe == 0 ? "Massimo dell'arco"
                                    : "Arco soprannumerario " + std::to_string(maximum.fringe);
        text += " a " + degreesText(maximum.airyDegrees, decimalSeparator) + " per Airy";
        if (maximum.mieDegrees)
            text += ", " + degreesText(*maximum.mieDegrees, decimalSeparator) + " per Mie";
        text += ". ";
    }
    if (waves.mieMissing)
        text += "Senza la curva di Mie: la goccia è troppo grande per la serie. ";
    if (waves.strip.empty())
        text += "Senza la striscia dei colori. ";
    text.pop_back();
    return text;
}

PictureFacts BowWavesFacts(const BowWaves& waves, PictureFacts base) {
    const char separator = base.decimalSeparator;
    base.title = std::string(CurveViewTitle(CurveView::Waves));
    base.dropRadius = formatted("%.4g", waves.radiusUm, separator) + " µm";
    base.wavelength = formatted("%.1f", waves.wavelengthNm, separator) + " nm";
    std::string maxima;
    for (const BowMaximum& maximum : waves.maxima)
        maxima += (maxima.empty() ? "" : ", ") + degreesText(maximum.airyDegrees, separator);
    base.bowMaxima = maxima;
    return base;
}

} // namespace passes
