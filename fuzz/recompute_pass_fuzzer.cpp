// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole recompute pass and the clear command after it, from any bytes:
//   bytes 0-1  picture width, little-endian, modulo 8193
//   bytes 2-3  picture height, likewise
//   byte 4     the ticks of the seven bands in bits 0-6 (Rosso in bit 0); bit 7: an earlier
//              picture of the same size is there to be replaced
//   byte 5     the decimal separator: "," for a comma, anything else for "."
//   the rest   the radius text, then a NUL byte, then the angle text (empty without the NUL);
//              after a second NUL, the radius and then (after a third) the angle of the pass
//              that the incrementally redrawing form draws first (150 and 45 without them)
// Every property of pass_check.h must hold: the pass completes or ends in one of the named
// failures with its exact message, the picture is the bare drop with exactly the bands' points
// on it, the labels and Start are as the pass leaves them, the same with no plot observer, and
// the same when redrawn over the earlier pass.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "tests/support/pass_check.h"

namespace {

// Larger pictures cost time per input and find nothing new: the width bounds the columns of the
// strokes, and 8192 x 32 or 512 x 512 still fit.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 18;

std::int32_t side(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>((bytes[0] | bytes[1] << 8) % 8193);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return 0;
    testing_support::PassSetup setup;
    setup.width = side(data);
    setup.height = side(data + 2);
    if (std::int64_t{setup.width} * setup.height > kMaxPixels)
        setup.height = static_cast<std::int32_t>(kMaxPixels / setup.width);
    for (std::size_t band = 0; band < setup.ticked.size(); ++band)
        setup.ticked[band] = (data[4] >> band & 1) != 0;
    setup.earlierPicture = (data[4] & 0x80) != 0;
    setup.separator = data[5] == ',' ? ',' : '.';
    // Up to four texts split at NUL bytes, the last one taking the rest.
    std::string texts[4] = {"", "", setup.earlierRadius, setup.earlierAngle};
    std::string_view rest(reinterpret_cast<const char*>(data) + 6, size - 6);
    for (std::size_t t = 0; t < std::size(texts); ++t) {
        const std::size_t nul = t + 1 < std::size(texts) ? rest.find('\0') : std::string_view::npos;
        texts[t] = rest.substr(0, nul);
        if (nul == std::string_view::npos)
            break;
        rest.remove_prefix(nul + 1);
    }
    setup.radius = texts[0];
    setup.angle = texts[1];
    setup.earlierRadius = texts[2];
    setup.earlierAngle = texts[3];

    const testing_support::PassReport report = testing_support::checkPassThenClear(setup);
    fuzzing::require(report.problem.empty(), report.problem,
                     std::to_string(setup.width) + "x" + std::to_string(setup.height) + " ticks " +
                         std::to_string(data[4]) + " separator " + setup.separator + " radius \"" +
                         setup.radius + "\" angle \"" + setup.angle + "\" earlier radius \"" +
                         setup.earlierRadius + "\" angle \"" + setup.earlierAngle + "\"");
    return 0;
}
