// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The light one water drop scatters around the bows at one wavelength, by Lorenz–Mie theory and
// by Airy's, with the bow's maxima (the bow and its supernumeraries) found on the curves, and
// the colour of sunlight the drop scatters at each angle: what the curve window's waves view
// paints. Made in pieces that a stop request ends between any two.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "passes/picture_facts.h"

namespace passes {

// The drops and the light the view takes, both ends taken.
inline constexpr double kLeastWavesRadiusUm = 5;
inline constexpr double kGreatestWavesRadiusUm = 2000;
inline constexpr double kShortestWavesNm = colour::kShortestWavelengthNm;
inline constexpr double kLongestWavesNm = colour::kLongestWavelengthNm;

// The angles from the antisolar point the light is given at, in degrees: from below the
// supernumeraries of a 5 µm drop to past the secondary bow, every 0.02°.
inline constexpr double kWavesFirstAngle = 20;
inline constexpr double kWavesLastAngle = 60;
inline constexpr std::size_t kWavesAngleCount = 2001;
double WavesAngleDegrees(std::size_t angle);

// The vacuum wavelength (nm) at which water by Daimon and Masumura's fit has the band's index
// of the band table, to 1e-9 nm: the band's representative wavelength. Band 0 … 6.
double BandWavelengthNm(std::size_t band);

// A maximum of the primary bow: fringe 0 is the bow, 1, 2, … its supernumeraries, inwards.
struct BowMaximum {
    int fringe = 0;
    double airyDegrees = 0; // on Airy's curve, refined between its samples
    double airyLight = 0;   // Airy's s (both bows) at the sample nearest it, where it is marked
    // Mie's brightest angle within half a fringe of it, the curve smoothed over 0.1° so that the
    // ripple of the light reflected outside does not decide; none without Mie's curve.
    std::optional<double> mieDegrees;
};

struct BowWaves {
    double radiusUm = 0;
    double wavelengthNm = 0;
    double relativeIndex = 0; // water's (Daimon and Masumura) over air's
    double sizeParameter = 0;
    // The geometric rainbow rays' angles from the antisolar point, degrees.
    double primaryBowDegrees = 0;
    double secondaryBowDegrees = 0;
    // At each of the kWavesAngleCount angles: |S1|², |S2|² (empty where mieMissing says why)
    // and the Airy light of both bows summed, s and p, in the units of |S1|².
    std::vector<double> miePerpendicular;
    std::vector<double> mieParallel;
    std::vector<double> airyPerpendicular;
    std::vector<double> airyParallel;
    std::optional<std::string> mieMissing;
    // The bow and the supernumeraries inside the angles, up to five, outermost first.
    std::vector<BowMaximum> maxima;
    // The colour of D65 sunlight the drop scatters at each angle, Mie over the colour samples
    // (D65(λ)·(|S1|² + |S2|²)/2·λ², the light into a unit solid angle), scaled so that the
    // brightest angle has Y = 1; empty where a sample's size parameter is beyond Mie's range.
    std::vector<colour::Srgb8> strip;
};

// Throws std::out_of_range, with the reason the user sees, for a radius or a wavelength outside
// the ranges above (NaN included); returns for one inside.
void CheckWavesRequest(double radiusUm, double wavelengthNm);

// The drop's waves, in 1 + colour::kSampleCount pieces (the curves, then one per colour sample)
// on `jobs` threads; the result is the same for any number. Stops between pieces once `stop`
// is requested and gives nothing. `progress`, if given, is told (from any of the threads, one
// call at a time) after each piece how many of the pieces are done. Throws as CheckWavesRequest.
std::optional<BowWaves> ComputeBowWaves(double radiusUm, double wavelengthNm, std::stop_token stop,
                                        unsigned jobs = 1,
                                        const std::function<void(std::size_t)>& progress = {});
inline constexpr std::size_t kBowWavesPieces = 1 + colour::kSampleCount;

// "Copia valori": tab-separated lines, a heading ("Angolo dall'antisolare (°)", "Mie s", "Mie p",
// "Airy s", "Airy p"), then one line per angle, each number in the shortest form that reads
// back to the same double, with the given decimal separator; Mie's fields empty without Mie.
std::string BowWavesValuesTable(const BowWaves& waves, char decimalSeparator);

// The view's description for screen readers, in words: the drop, the wavelength, the geometric
// bows' angles and each maximum's angle, in degrees to two decimals with the separator given.
std::string BowWavesDescription(const BowWaves& waves, char decimalSeparator);

// The facts a saved picture of the waves view carries: its title, the main window's inputs and
// ticked bands as the other views give them, the drop, the wavelength and Airy's maxima, each in
// degrees to two decimals, with the separator of `base`, whose other facts are kept.
PictureFacts BowWavesFacts(const BowWaves& waves, PictureFacts base);

} // namespace passes
