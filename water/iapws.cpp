// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "water/iapws.h"

#include <array>

#include "water/air.h"
#include "water/water.h"

namespace water {

using numbers::Extended;

namespace {

// v^power by repeated multiplication, from the left.
Extended power(Extended v, int power) {
    Extended result = v;
    for (int i = 1; i < power; ++i)
        result = result * v;
    return result;
}

struct PowerTerm {
    long double coefficient;
    int power;
};

// The correlation's terms, each the coefficient times α^power or β^power, with
// α = T_R/(T_a − T) and β = T_R/(T − T_b); the release's a_i with n_i and b_i with m_i.
template <std::size_t A, std::size_t B>
Extended sumOfTerms(Extended alpha, Extended beta, const std::array<PowerTerm, A>& alphaTerms,
                    const std::array<PowerTerm, B>& betaTerms) {
    Extended sum(0);
    for (const PowerTerm& term : alphaTerms)
        sum = sum + Extended(term.coefficient) * power(alpha, term.power);
    for (const PowerTerm& term : betaTerms)
        sum = sum + Extended(term.coefficient) * power(beta, term.power);
    return sum;
}

constexpr long double kGasConstant = 461.51805L; // J/(kg·K), the release's R for water
constexpr long double kReducingTemperature = 10; // K, T_R
constexpr long double kUpperTemperature = 593;   // K, T_a
constexpr long double kLowerTemperature = 232;   // K, T_b
constexpr long double kReferencePressure = 1e5L; // Pa, p0 = 0.1 MPa

// The specific volume at p0: R·T_R/p0 · (a5 + Σ a_i·α^n_i + Σ b_i·β^m_i).
constexpr long double kVolumeConstant = 1.93763157e-2L; // a5
constexpr std::array<PowerTerm, 5> kVolumeAlphaTerms{{
    {6.74458446e3L, 4},
    {-2.22521604e5L, 5},
    {1.00231247e8L, 7},
    {-1.63552118e9L, 8},
    {8.32299658e9L, 9},
}};
constexpr std::array<PowerTerm, 6> kVolumeBetaTerms{{
    {5.78545292e-3L, 1},
    {-1.53195665e-2L, 2},
    {3.11337859e-2L, 3},
    {-4.23546241e-2L, 4},
    {3.38713507e-2L, 5},
    {-1.19946761e-2L, 6},
}};
// Its derivative in the pressure at p0: R·T_R/p0² · (Σ a_i·α^n_i + Σ b_i·β^m_i).
constexpr std::array<PowerTerm, 5> kCompressionAlphaTerms{{
    {-7.5245878e-6L, 1},
    {-1.3767418e-2L, 3},
    {1.0627293e1L, 5},
    {-2.0457795e2L, 6},
    {1.2037414e3L, 7},
}};
constexpr std::array<PowerTerm, 7> kCompressionBetaTerms{{
    {-3.1091470e-6L, 1},
    {2.8964919e-5L, 3},
    {-1.3112763e-4L, 4},
    {3.0410453e-4L, 5},
    {-3.9034594e-4L, 6},
    {2.3403117e-4L, 7},
    {-4.8510101e-5L, 9},
}};

// R9-97's coefficients a0 … a7 and its two resonances, in reduced wavelength.
constexpr std::array<long double, 8> kLorentzLorenz{
    0.244257733L,   9.74634476e-3L, -3.73234996e-3L, 2.68678472e-4L,
    1.58920570e-3L, 2.45934259e-3L, 0.900704920L,    -1.66626219e-2L,
};
constexpr long double kUltravioletResonance = 0.2292020L;
constexpr long double kInfraredResonance = 5.432937L;

constexpr long double kZeroCelsius = 273.15L; // K

} // namespace

Extended LiquidWaterDensity(const numbers::NumberModelScope& /*numberModel*/,
                            Extended temperatureC) {
    const long double t = temperatureC.value();
    if (!(t >= kColdestWater && t <= kWarmestWater))
        throw TemperatureOutOfRange();
    const Extended kelvin = temperatureC + Extended(kZeroCelsius);
    const Extended alpha = Extended(kReducingTemperature) / (Extended(kUpperTemperature) - kelvin);
    const Extended beta = Extended(kReducingTemperature) / (kelvin - Extended(kLowerTemperature));
    const Extended scale =
        Extended(kGasConstant) * Extended(kReducingTemperature) / Extended(kReferencePressure);
    const Extended volume = scale * (Extended(kVolumeConstant) +
                                     sumOfTerms(alpha, beta, kVolumeAlphaTerms, kVolumeBetaTerms));
    const Extended volumePerPascal =
        scale / Extended(kReferencePressure) *
        sumOfTerms(alpha, beta, kCompressionAlphaTerms, kCompressionBetaTerms);
    const Extended aboveReference =
        Extended(kAtmosphere) * Extended(1e6L) - Extended(kReferencePressure);
    return Extended(1) / (volume + volumePerPascal * aboveReference);
}

Extended IapwsWaterIndex(const numbers::NumberModelScope& /*numberModel*/, Extended densityKgPerM3,
                         Extended kelvin, Extended wavelengthUm) {
    const std::array<long double, 8>& a = kLorentzLorenz;
    const Extended density = densityKgPerM3 / Extended(1000);
    const Extended temperature = kelvin / Extended(kZeroCelsius);
    const Extended wavelength = wavelengthUm / Extended(0.589L);
    const Extended squared = wavelength * wavelength;
    const Extended ultraviolet = Extended(kUltravioletResonance) * Extended(kUltravioletResonance);
    const Extended infrared = Extended(kInfraredResonance) * Extended(kInfraredResonance);
    const Extended perDensity =
        Extended(a[0]) + Extended(a[1]) * density + Extended(a[2]) * temperature +
        Extended(a[3]) * squared * temperature + Extended(a[4]) / squared +
        Extended(a[5]) / (squared - ultraviolet) + Extended(a[6]) / (squared - infrared) +
        Extended(a[7]) * density * density;
    // (n² − 1)/(n² + 2) = A, so n² = (2A + 1)/(1 − A).
    const Extended lorentzLorenz = density * perDensity;
    return numbers::checkedSqrt((Extended(2) * lorentzLorenz + Extended(1)) /
                                (Extended(1) - lorentzLorenz));
}

Extended WaterRelativeIndexAtTemperature(const numbers::NumberModelScope& numberModel,
                                         Extended wavelengthNm, Extended temperatureC) {
    const Extended density = LiquidWaterDensity(numberModel, temperatureC);
    const long double nm = wavelengthNm.value();
    if (!(nm >= kShortestIapwsWavelength && nm <= kLongestIapwsWavelength))
        throw WavelengthOutOfRange(kShortestIapwsWavelength, kLongestIapwsWavelength);
    const Extended kelvin = temperatureC + Extended(kZeroCelsius);
    return IapwsWaterIndex(numberModel, density, kelvin, wavelengthNm / Extended(1000)) /
           Extended(kAirIndex);
}

} // namespace water
