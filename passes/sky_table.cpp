// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/sky_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "passes/ordered_chunks.h"
#include "passes/start_up.h"
#include "water/iapws.h"

namespace passes {

namespace {

// The rings the disc blurs: fine beside the disc's 0.53 degrees, so that the blur of the light
// held constant across each ring is the blur of the light itself to well within 0.01 degrees.
constexpr long double kRingDegrees = 0.01L;

// Rows blurred as one piece on a thread.
constexpr std::size_t kRowsPerPiece = 512;

// The angle of row `row`, read from its text.
long double angleOf(const numbers::DecimalSteps& angles, std::uint64_t row) {
    const std::string text = angles.text(row);
    long double angle = 0;
    std::from_chars(text.data(), text.data() + text.size(), angle);
    return angle;
}

// The share of the sun's light across a bow that lies at offsets below t degrees from the
// disc's centre: the integral of √(ρ² − t²) from −ρ, over the whole.
long double sunShare(long double t) {
    const long double u = std::clamp(t / kSunRadiusDegrees, -1.0L, 1.0L);
    return 0.5L + (u * std::sqrt(1 - u * u) + std::asin(u)) / std::numbers::pi_v<long double>;
}

// The rings' edges: those of the disc's fine rings over the rows' angles and the disc around
// them, or for a point sun each row's own ring, half a step to either side.
std::vector<long double> ringEdges(const SkySettings& settings,
                                   const std::vector<long double>& rows) {
    std::vector<long double> edges;
    if (settings.sun == SunShape::Disc) {
        const long double lo = std::max(0.0L, rows.front() - kSunRadiusDegrees);
        const long double hi = std::min(180.0L, rows.back() + kSunRadiusDegrees);
        const auto first = static_cast<std::int64_t>(std::floor(lo / kRingDegrees));
        const auto last = static_cast<std::int64_t>(std::ceil(hi / kRingDegrees));
        for (std::int64_t ring = first; ring <= last; ++ring)
            edges.push_back(std::min(180.0L, static_cast<long double>(ring) * kRingDegrees));
        return edges;
    }
    const long double half = rows.size() > 1 ? (rows.back() - rows.front()) /
                                                   static_cast<long double>(rows.size() - 1) / 2
                                             : kRingDegrees / 2;
    for (const long double angle : rows)
        edges.push_back(std::clamp(angle - half, 0.0L, 180.0L));
    edges.push_back(std::min(180.0L, rows.back() + half));
    return edges;
}

// The disc's blur of the rings' colours at `angle`: each ring weighed by the share of the sun's
// kernel that falls on it, and on its images beyond 0 and 180 degrees.
colour::Xyz blurred(long double angle, const std::vector<long double>& edges,
                    const std::vector<colour::Xyz>& rings) {
    colour::Xyz sum;
    const long double first = edges.front();
    const auto ringsOver = [&](long double from, long double to) {
        const auto lo = static_cast<std::int64_t>(std::floor((from - first) / kRingDegrees)) - 1;
        const auto hi = static_cast<std::int64_t>(std::ceil((to - first) / kRingDegrees)) + 1;
        return std::pair{std::max<std::int64_t>(0, lo),
                         std::min<std::int64_t>(static_cast<std::int64_t>(rings.size()), hi)};
    };
    // The ring from `from` to `to` where the kernel centred at `angle` sees it: as it is, and
    // mirrored in each pole.
    for (const int image : {0, 1, 2}) {
        const auto seen = [image](long double edge) {
            return image == 0 ? edge : image == 1 ? -edge : 360 - edge;
        };
        const long double near = image == 0 ? angle : image == 1 ? -angle : 360 - angle;
        const auto [lo, hi] = ringsOver(near - kSunRadiusDegrees, near + kSunRadiusDegrees);
        if (lo >= hi)
            continue;
        // The share below each edge, formed once for the two rings it parts.
        long double below = sunShare(angle - seen(edges[static_cast<std::size_t>(lo)]));
        for (std::int64_t ring = lo; ring < hi; ++ring) {
            const auto r = static_cast<std::size_t>(ring);
            const long double next = sunShare(angle - seen(edges[r + 1]));
            const auto share = static_cast<double>(std::fabs(below - next));
            below = next;
            sum.X += share * rings[r].X;
            sum.Y += share * rings[r].Y;
            sum.Z += share * rings[r].Z;
        }
    }
    return sum;
}

void appendNumber(std::string& out, double value) {
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

} // namespace

std::vector<colour::Xyz> SkyColours(const SkySettings& settings,
                                    const numbers::DecimalSteps& angles,
                                    const std::function<void(std::uint64_t)>& wavelengthsDone) {
    std::vector<long double> rows;
    for (std::uint64_t row = 0; row < angles.count(); ++row)
        rows.push_back(angleOf(angles, row));
    const std::vector<long double> edges = ringEdges(settings, rows);
    const std::size_t ringCount = edges.size() - 1;
    // Each wavelength's light per steradian in each ring, each of its orders on a thread of its
    // own, summed in order.
    const std::size_t orderCount = settings.orders.size();
    std::vector<std::vector<long double>> perWavelength(colour::kSampleCount,
                                                        std::vector<long double>(ringCount, 0));
    std::uint64_t done = 0;
    MakeInOrder<std::vector<long double>>(
        colour::kSampleCount * orderCount, settings.jobs,
        [&](std::uint64_t piece, const numbers::NumberModelScope& numberModel,
            std::vector<long double>& light) {
            const std::size_t sample = piece / orderCount;
            const long double index =
                water::WaterRelativeIndexAtTemperature(
                    numberModel,
                    numbers::Extended(static_cast<long double>(colour::sampleWavelengthNm(sample))),
                    numbers::Extended(settings.temperatureC))
                    .value();
            light = optics::IntegrateLight(
                numberModel, index, {&settings.orders[piece % orderCount], 1},
                settings.polarisation, optics::Weighting::Sphere, kStartUpRadius, edges);
            for (std::size_t ring = 0; ring < ringCount; ++ring) {
                const long double solidAngle = optics::SolidAngle(edges[ring], edges[ring + 1]);
                light[ring] = solidAngle > 0 ? light[ring] / solidAngle : 0;
            }
        },
        [&](std::uint64_t piece, const std::vector<long double>& light) {
            std::vector<long double>& sum = perWavelength[piece / orderCount];
            for (std::size_t ring = 0; ring < ringCount; ++ring)
                sum[ring] += light[ring];
            if (wavelengthsDone && piece % orderCount == orderCount - 1)
                wavelengthsDone(++done);
        });
    const colour::Spectrum sun = colour::sunlight(settings.spectrum);
    std::vector<colour::Xyz> rings(ringCount);
    for (std::size_t ring = 0; ring < ringCount; ++ring) {
        colour::Spectrum light{};
        for (std::size_t sample = 0; sample < colour::kSampleCount; ++sample)
            light[sample] = sun[sample] * static_cast<double>(perWavelength[sample][ring]);
        rings[ring] = colour::tristimulus(light);
    }
    // The disc's blur, row by row on the threads: each row is its own sum, whatever the split.
    std::vector<colour::Xyz> sky(rows.size());
    const std::uint64_t pieces = (rows.size() + kRowsPerPiece - 1) / kRowsPerPiece;
    MakeInOrder<char>(
        pieces, settings.jobs,
        [&](std::uint64_t piece, const numbers::NumberModelScope&, char&) {
            const std::size_t end = std::min(rows.size(), (piece + 1) * kRowsPerPiece);
            for (std::size_t row = piece * kRowsPerPiece; row < end; ++row)
                sky[row] =
                    settings.sun == SunShape::Disc ? blurred(rows[row], edges, rings) : rings[row];
        },
        [](std::uint64_t, char) {});
    double brightest = 0;
    for (const colour::Xyz& xyz : sky)
        brightest = std::max(brightest, xyz.Y);
    if (brightest > 0)
        for (colour::Xyz& xyz : sky)
            xyz = {xyz.X / brightest, xyz.Y / brightest, xyz.Z / brightest};
    return sky;
}

void WriteSkyTable(const SkySettings& settings, const numbers::DecimalSteps& angles,
                   const std::function<void(std::string_view)>& write,
                   const std::function<void(std::uint64_t)>& wavelengthsDone) {
    const std::vector<colour::Xyz> sky = SkyColours(settings, angles, wavelengthsDone);
    std::string out = "angle,X,Y,Z,x,y,R,G,B\r\n";
    for (std::size_t row = 0; row < sky.size(); ++row) {
        const colour::Xyz& xyz = sky[row];
        out += angles.text(row);
        for (const double value : {xyz.X, xyz.Y, xyz.Z}) {
            out += ',';
            appendNumber(out, value);
        }
        const std::optional<colour::Chromaticity> xy = colour::chromaticity(xyz);
        out += ',';
        if (xy)
            appendNumber(out, xy->x);
        out += ',';
        if (xy)
            appendNumber(out, xy->y);
        const colour::Srgb8 rgb = colour::srgb8(xyz);
        for (const int component : {rgb.r, rgb.g, rgb.b})
            out.append(1, ',').append(std::to_string(component));
        out += "\r\n";
    }
    write(out);
}

raster::Picture DrawSky(const SkySettings& settings, const numbers::DecimalSteps& angles,
                        std::int32_t width, std::int32_t height,
                        const std::function<void(std::uint64_t)>& wavelengthsDone) {
    raster::Picture picture(width, height, raster::Picture::kUnfilled);
    const std::vector<colour::Xyz> sky = SkyColours(settings, angles, wavelengthsDone);
    std::vector<std::uint32_t> pixels;
    for (const colour::Xyz& xyz : sky) {
        const colour::Srgb8 rgb = colour::srgb8(xyz);
        pixels.push_back(raster::Colour::fromRgb(rgb.r, rgb.g, rgb.b).bgr);
    }
    const long double first = angleOf(angles, 0), last = angleOf(angles, angles.count() - 1);
    const long double step =
        sky.size() > 1 ? (last - first) / static_cast<long double>(sky.size() - 1) : 1;
    const long double degreesPerPixel = last / (std::min(width, height) / 2.0L);
    for (std::int32_t row = 0; row < height; ++row)
        for (std::int32_t column = 0; column < width; ++column) {
            const long double dx = column + 0.5L - width / 2.0L, dy = row + 0.5L - height / 2.0L;
            const long double angle = std::hypot(dx, dy) * degreesPerPixel;
            const long double place = std::nearbyint((angle - first) / step);
            const bool inside = place >= 0 && place < static_cast<long double>(sky.size());
            picture.setPixel(column, row,
                             inside ? pixels[static_cast<std::size_t>(place)]
                                    : raster::Colour::fromRgb(0, 0, 0).bgr);
        }
    return picture;
}

} // namespace passes
