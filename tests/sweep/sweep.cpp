// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella_sweep: a million headless recompute passes over the whole space of inputs.
//
// Angles from -720 to 720 degrees in steps of 0.25 and the thresholds where the ray path changes
// its failure, radii from -70000 to 70000 and the radii whose 32-bit square is special, picture
// sizes from 0 x 0 to 3840 x 2160 (the large ones sparsely), all band tick patterns that matter.
// Every pass must end as completed or as one of the named failures with its exact message, with
// the labels and Start as the pass leaves them; every 331st is held to every property of
// pass_check.h. Every other run of passes is drawn by one form that redraws incrementally, each
// picture over the one before, and every 7th picture of those is held to that of a fresh full
// pass. A watchdog ends the run when a pass hangs, and the resident memory after the first round
// of passes is compared with that after the last.
//
// Usage: iridella_sweep [--stride N] [--threads N] [--hang-seconds S]
//   --stride N  run one pass in N of the sweep only (1: all of them)

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "tests/support/conversion_reference.h"
#include "tests/support/pass_check.h"
#include "tests/support/process_memory.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::Outcome;

struct SizeClass {
    std::int32_t width;
    std::int32_t height;
    std::int64_t passes;
};

// The sizes that matter (none, one pixel, the window at start-up, 1131 and 1132 wide, where an
// angle of 90 last completes and first fails, full screens), with the number of passes each
// gets: the cost of a pass grows with the picture, and what the large sizes add needs few.
constexpr SizeClass kSizes[] = {
    {0, 0, 200000},     {1, 1, 200000},     {2, 3, 200000},
    {100, 300, 250000}, {560, 536, 300000}, {1131, 536, 50000},
    {1132, 536, 50000}, {1920, 1080, 5000}, {3840, 2160, 2000},
};

// Passes held to every property of pass_check.h: a prime, so that it meets every size and pattern.
constexpr std::int64_t kFullCheckEvery = 331;
// Incrementally redrawn pictures held to a fresh full pass's.
constexpr std::int64_t kFreshCheckEvery = 7;

constexpr int kAngleSteps = 5761;            // -720 to 720 in quarters of a degree
constexpr std::int32_t kRadiusSpan = 140001; // -70000 to 70000

// Where the path's failures change: α = 0 divides by zero, 90 is the widest entry normal, up
// to about 126 the construction degenerates, about 5.28e20 puts π̃ − a beyond the tangent's
// range, about 1.03e310 puts rad(α) beyond the double range; and texts that fail to read.
const char* const kThresholdAngles[] = {
    "0",       "-0",       "90",       "-90",        "126",         "125.9", "5.28e20",
    "5.29e20", "-5.29e20", "1.03e310", "1.0301e310", "-1.0301e310", "1e400", "1e4999",
    "1e-4999", "",         "x",        " 60 ",       "6e1",         ".",     "1E",
};

// Radii whose square is special in 32 bits: 0, true squares up to 46340, negative squares from
// 46341 to 65535, 65536 and 131072 wrapping to 0, and the ends of the 32-bit range.
constexpr std::int32_t kSpecialRadii[] = {
    0,
    1,
    -1,
    2,
    3,
    11,
    150,
    -150,
    300,
    46340,
    -46340,
    46341,
    -46341,
    65535,
    -65535,
    65536,
    -65536,
    131072,
    92682,
    70000,
    -70000,
    2147483647,
    -2147483647 - 1,
};

struct Pass {
    std::int64_t index;
    const SizeClass* size;
    testing_support::PassSetup setup;
    bool clearAfter;
};

std::string angleText(std::int64_t j, char separator) {
    if (j % 8 == 7) {
        std::string text = kThresholdAngles[(j / 8) % std::size(kThresholdAngles)];
        std::replace(text.begin(), text.end(), '.', separator);
        return text;
    }
    const std::int64_t quarters = j % kAngleSteps - 2880;
    const std::int64_t magnitude = quarters < 0 ? -quarters : quarters;
    static const char* const kFractions[] = {"", "25", "5", "75"};
    std::string text = (quarters < 0 ? "-" : "") + std::to_string(magnitude / 4);
    if (magnitude % 4 != 0)
        text += separator + std::string(kFractions[magnitude % 4]);
    return text;
}

std::string radiusText(std::int64_t g, std::int64_t j) {
    std::int32_t radius;
    if (j % 4 == 1)
        radius = kSpecialRadii[(j / 4) % std::size(kSpecialRadii)];
    else // 9973 is prime to 140001, so consecutive passes walk every radius of the span
        radius = static_cast<std::int32_t>((g * 9973) % kRadiusSpan) - 70000;
    if (g % 5 == 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%X", static_cast<std::uint32_t>(radius));
        return hex;
    }
    return (g % 7 == 0 ? " " : "") + std::to_string(radius);
}

// Pass j of a size class, the gth of the whole sweep.
Pass passOf(std::int64_t g, const SizeClass& size, std::int64_t j) {
    Pass pass{g, &size, {}, g % 16 == 3};
    testing_support::PassSetup& s = pass.setup;
    s.width = size.width;
    s.height = size.height;
    s.separator = g % 2 == 0 ? '.' : ',';
    s.radius = radiusText(g, j);
    s.angle = angleText(j, s.separator);
    // None, each band alone, all seven, every other one.
    const int pattern = static_cast<int>(g % 10);
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        s.ticked[band] = pattern == 8 ||
                         (pattern >= 1 && pattern <= 7 && band == std::size_t(pattern - 1)) ||
                         (pattern == 9 && band % 2 == 0);
    return pass;
}

// The gth pass of the whole sweep.
Pass passAt(std::int64_t g) {
    std::int64_t first = 0;
    for (const SizeClass& size : kSizes) {
        if (g < first + size.passes)
            return passOf(g, size, g - first);
        first += size.passes;
    }
    std::abort();
}

std::string describe(const Pass& pass) {
    std::string ticks;
    for (bool t : pass.setup.ticked)
        ticks += t ? '1' : '0';
    return "pass " + std::to_string(pass.index) + ": " + std::to_string(pass.setup.width) + "x" +
           std::to_string(pass.setup.height) + ", radius \"" + pass.setup.radius + "\", angle \"" +
           pass.setup.angle + "\", separator " + pass.setup.separator + ", bands " + ticks;
}

struct Stats {
    std::map<std::string, std::int64_t> outcomes;
    std::int64_t passes = 0;
    std::int64_t clears = 0;
    std::int64_t fullChecks = 0;
    std::int64_t freshChecks = 0;
    std::vector<std::string> problems;
    double slowestSeconds = 0;
    std::string slowest;

    void merge(const Stats& other) {
        for (const auto& [kind, count] : other.outcomes)
            outcomes[kind] += count;
        passes += other.passes;
        clears += other.clears;
        fullChecks += other.fullChecks;
        freshChecks += other.freshChecks;
        problems.insert(problems.end(), other.problems.begin(), other.problems.end());
        if (other.slowestSeconds > slowestSeconds) {
            slowestSeconds = other.slowestSeconds;
            slowest = other.slowest;
        }
    }
};

const std::string kArithmeticMessages[][2] = {
    {"EInvalidOp", "Invalid floating point operation"},
    {"EZeroDivide", "Floating point division by zero"},
    {"EOverflow", "Floating point overflow"},
    {"EOutOfResources", "Out of system resources"},
};

// What every pass must satisfy, checked from the outside; "" when it does.
std::string checkOutcome(const Pass& pass, const Outcome& outcome,
                         const passes::HeadlessForm& form) {
    const testing_support::PassSetup& s = pass.setup;
    const bool radiusReads = testing_support::referenceIntFromText(s.radius).has_value();
    bool anyTicked = false;
    for (bool t : s.ticked)
        anyTicked = anyTicked || t;
    if (outcome.kind == "completed") {
        if (!radiusReads)
            return "completed with a radius that does not read";
        if (form.startEnabled)
            return "completed with Start enabled";
        for (std::size_t band = 0; band < optics::kBandCount; ++band) {
            if (!s.ticked[band]) {
                if (form.captionVisible[band] || !form.valueText[band].empty())
                    return "an unticked band's row changed";
                continue;
            }
            if (!form.captionVisible[band])
                return "a traced band's caption is hidden";
            long double angle = 0;
            try {
                numbers::NumberModelScope numberModel;
                angle =
                    numbers::RealFromText(numberModel, form.valueText[band], s.separator).value();
            } catch (const numbers::EConvertError&) {
                return "a value label does not read: \"" + form.valueText[band] + "\"";
            }
            if (!(std::fabs(angle) <= std::numbers::pi_v<long double> / 2 + 5e-15L))
                return "an exit angle beyond ±π/2: \"" + form.valueText[band] + "\"";
        }
        return "";
    }
    if (!form.startEnabled)
        return "a failing pass disabled Start";
    if (outcome.kind == "EConvertError") {
        const std::string expected = !radiusReads ? testing_support::integerFailure(s.radius)
                                                  : testing_support::realFailure(s.angle);
        if (radiusReads && !anyTicked)
            return "a conversion failure with no band ticked";
        return outcome.message == expected ? "" : "conversion failure \"" + outcome.message + "\"";
    }
    for (const auto& [kind, message] : kArithmeticMessages)
        if (outcome.kind == kind)
            return outcome.message == message
                       ? ""
                       : kind + " with the message \"" + outcome.message + "\"";
    return "not a named outcome: " + outcome.describe();
}

// What one worker thread is doing, for the watchdog: the pass it runs and since when.
struct WorkerProgress {
    std::atomic<std::int64_t> startedNs{0}; // 0 while between passes
    std::atomic<std::int64_t> passIndex{-1};
};

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

struct Chunk {
    const SizeClass* size;
    std::int64_t firstGlobal; // g of the class's pass 0
    std::int64_t first;       // j range of the chunk
    std::int64_t last;
    bool incremental; // its passes redraw each picture over the one before
};

// A fresh full pass of the same inputs on a form of its own leaves the same picture as the
// pass just run on `form`; "" when it does. Only for passes whose radius reads, which make a
// picture whatever came before.
std::string checkAgainstFresh(const Pass& pass, const passes::HeadlessForm& form) {
    passes::HeadlessForm fresh(pass.setup.width, pass.setup.height);
    fresh.radius = pass.setup.radius;
    fresh.angle = pass.setup.angle;
    fresh.ticked = pass.setup.ticked;
    fresh.separator = pass.setup.separator;
    testing_support::outcomeOf([&] { passes::BitBtnStartClick(fresh); });
    const raster::Picture* a = form.scene.picture();
    const raster::Picture* b = fresh.scene.picture();
    if ((a == nullptr) != (b == nullptr))
        return "redrawn incrementally, the pass leaves a picture where a fresh one does not";
    if (!testing_support::samePicture(form.scene, fresh.scene))
        return "redrawn incrementally, the picture differs from a fresh pass's";
    return "";
}

// One pass in `stride`, picked by a hash of its index, so that a sample keeps the mix of
// separators, tick patterns and radius forms that the pass index decides.
bool inSample(std::int64_t g, std::int64_t stride) {
    const std::uint64_t mixed = static_cast<std::uint64_t>(g) * 0x9E3779B97F4A7C15ull;
    return (mixed >> 32) % static_cast<std::uint64_t>(stride) == 0;
}

void runChunk(const Chunk& chunk, std::int64_t stride, WorkerProgress& progress, Stats& stats) {
    passes::HeadlessForm form(chunk.size->width, chunk.size->height);
    form.scene.redrawIncrementally(chunk.incremental);
    for (std::int64_t j = chunk.first; j <= chunk.last; ++j) {
        const std::int64_t g = chunk.firstGlobal + j;
        if (!inSample(g, stride))
            continue;
        const Pass pass = passOf(g, *chunk.size, j);
        form.radius = pass.setup.radius;
        form.angle = pass.setup.angle;
        form.ticked = pass.setup.ticked;
        form.separator = pass.setup.separator;
        form.captionVisible.fill(false);
        form.valueText.fill("");
        form.startEnabled = true;

        progress.passIndex = g;
        const std::int64_t started = nowNs();
        progress.startedNs = started;
        const Outcome outcome = testing_support::outcomeOf([&] { passes::BitBtnStartClick(form); });
        const double seconds = static_cast<double>(nowNs() - started) * 1e-9;
        progress.startedNs = 0;

        ++stats.passes;
        ++stats.outcomes[outcome.kind];
        if (seconds > stats.slowestSeconds) {
            stats.slowestSeconds = seconds;
            stats.slowest = describe(pass);
        }
        if (std::string problem = checkOutcome(pass, outcome, form); !problem.empty())
            stats.problems.push_back(describe(pass) + ": " + problem);
        if (chunk.incremental && g % kFreshCheckEvery == 0 &&
            testing_support::referenceIntFromText(pass.setup.radius)) {
            ++stats.freshChecks;
            progress.startedNs = nowNs();
            if (std::string problem = checkAgainstFresh(pass, form); !problem.empty())
                stats.problems.push_back(describe(pass) + ": " + problem);
            progress.startedNs = 0;
        }
        if (pass.clearAfter) {
            ++stats.clears;
            const Outcome cleared =
                testing_support::outcomeOf([&] { passes::BitBtnCancellaClick(form); });
            const bool radiusReads =
                testing_support::referenceIntFromText(pass.setup.radius).has_value();
            if (cleared.kind != (radiusReads ? "completed" : "EConvertError") ||
                (radiusReads && !form.startEnabled))
                stats.problems.push_back(describe(pass) + ": clear ended as " + cleared.describe());
        }
        if (g % kFullCheckEvery == 0) {
            ++stats.fullChecks;
            progress.startedNs = nowNs();
            const testing_support::PassReport report =
                testing_support::checkPassThenClear(pass.setup);
            progress.startedNs = 0;
            if (!report.problem.empty())
                stats.problems.push_back(describe(pass) + ": " + report.problem);
            else if (report.recompute != outcome)
                stats.problems.push_back(describe(pass) + ": the checked pass ended as " +
                                         report.recompute.describe() + ", the swept one as " +
                                         outcome.describe());
        }
    }
}

double residentMiB() {
    return testing_support::residentBytes() / (1024.0 * 1024.0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: iridella_sweep [--stride N] [--threads N] [--hang-seconds S]\n");
    std::exit(2);
}

struct Options {
    std::int64_t stride = 1;
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    double hangSeconds = 30;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            usage();
        const char* value = argv[++i];
        if (option == "--stride")
            options.stride = std::max<std::int64_t>(1, std::atoll(value));
        else if (option == "--threads")
            options.threads = static_cast<unsigned>(std::max(1, std::atoi(value)));
        else if (option == "--hang-seconds")
            options.hangSeconds = std::atof(value);
        else
            usage();
    }
    return options;
}

constexpr int kRounds = 8;

// Chunks of each size class, spread evenly over the run, which goes in rounds.
std::vector<Chunk> chunksInRunOrder() {
    constexpr std::int64_t kChunkPasses = 256;
    std::vector<std::pair<double, Chunk>> ordered;
    std::int64_t total = 0;
    for (const SizeClass& size : kSizes) {
        const std::int64_t chunks = (size.passes + kChunkPasses - 1) / kChunkPasses;
        for (std::int64_t c = 0; c < chunks; ++c)
            ordered.push_back({(static_cast<double>(c) + 0.5) / static_cast<double>(chunks),
                               {&size, total, c * kChunkPasses,
                                std::min(size.passes, (c + 1) * kChunkPasses) - 1, c % 2 == 1}});
        total += size.passes;
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Chunk> chunks;
    for (const auto& [position, chunk] : ordered)
        chunks.push_back(chunk);
    return chunks;
}

std::int64_t totalPasses() {
    std::int64_t total = 0;
    for (const SizeClass& size : kSizes)
        total += size.passes;
    return total;
}

// Runs chunks [begin, end) on the worker threads while a watchdog ends the run at a pass that
// hangs; adds their statistics to `all`.
void runRound(const std::vector<Chunk>& chunks, std::size_t begin, std::size_t end,
              const Options& options, std::vector<WorkerProgress>& progress, Stats& all) {
    std::atomic<std::size_t> next{begin};
    std::atomic<unsigned> running{options.threads};
    std::vector<Stats> stats(options.threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < options.threads; ++t)
        workers.emplace_back([&, t] {
            for (std::size_t c; (c = next++) < end;)
                runChunk(chunks[c], options.stride, progress[t], stats[t]);
            --running;
        });
    while (running > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const WorkerProgress& p : progress) {
            const std::int64_t started = p.startedNs;
            if (started != 0 &&
                static_cast<double>(nowNs() - started) * 1e-9 > options.hangSeconds) {
                std::fprintf(stderr, "sweep: %s has run for more than %g s: a hang\n",
                             describe(passAt(p.passIndex)).c_str(), options.hangSeconds);
                std::_Exit(3);
            }
        }
    }
    for (std::thread& w : workers)
        w.join();
    for (const Stats& s : stats)
        all.merge(s);
}

// The summary; true when the sweep failed.
bool report(const Stats& all, double seconds, double firstRoundMiB, double lastRoundMiB) {
    std::printf("sweep: %lld passes in %.1f s (%.0f passes/s), %lld clear commands, %lld passes "
                "checked in full, %lld incrementally redrawn pictures held to fresh ones\n",
                static_cast<long long>(all.passes), seconds,
                static_cast<double>(all.passes) / seconds, static_cast<long long>(all.clears),
                static_cast<long long>(all.fullChecks), static_cast<long long>(all.freshChecks));
    std::printf("sweep: outcomes:");
    for (const auto& [kind, count] : all.outcomes)
        std::printf(" %s %lld,", kind.c_str(), static_cast<long long>(count));
    std::printf("\nsweep: slowest pass %.1f ms (%s)\n", all.slowestSeconds * 1e3,
                all.slowest.c_str());
    bool failed = !all.problems.empty();
    if (kUnderAddressSanitizer) {
        std::printf("sweep: resident memory not judged under AddressSanitizer (its quarantine)\n");
    } else {
        // A pass that kept as little as 8 bytes would add several MiB over the run.
        constexpr double kAllowedGrowthMiB = 4;
        const double growth = lastRoundMiB - firstRoundMiB;
        std::printf("sweep: resident memory %.1f MiB after the first round, %.1f MiB after the "
                    "last (%+.1f MiB)\n",
                    firstRoundMiB, lastRoundMiB, growth);
        if (kRounds > 1 && growth > kAllowedGrowthMiB) {
            std::printf("sweep: memory grew by more than %.0f MiB across passes\n",
                        kAllowedGrowthMiB);
            failed = true;
        }
    }
    for (std::size_t i = 0; i < all.problems.size() && i < 20; ++i)
        std::printf("sweep: PROBLEM %s\n", all.problems[i].c_str());
    if (all.problems.size() > 20)
        std::printf("sweep: ... and %zu more problems\n", all.problems.size() - 20);
    std::printf("sweep: %s\n",
                failed ? "FAILED" : "every pass ended as a named outcome, every check held");
    return failed;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);

    // A fixed threshold makes every picture-sized block its own mapping, returned to the system
    // when freed, so that the resident size measures what the passes keep rather than what the
    // allocator holds on to after the largest picture.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);

    const std::vector<Chunk> chunks = chunksInRunOrder();
    const std::int64_t total = totalPasses();
    std::printf("sweep: about %lld passes of %lld, on %u threads\n",
                static_cast<long long>(total / options.stride), static_cast<long long>(total),
                options.threads);
    std::fflush(stdout);
    const Clock::time_point start = Clock::now();
    Stats all;
    double firstRoundMiB = 0;
    double lastRoundMiB = 0;
    std::vector<WorkerProgress> progress(options.threads);
    for (int round = 0; round < kRounds; ++round) {
        runRound(chunks, chunks.size() * static_cast<std::size_t>(round) / kRounds,
                 chunks.size() * static_cast<std::size_t>(round + 1) / kRounds, options, progress,
                 all);
        malloc_trim(0);
        (round == 0 ? firstRoundMiB : lastRoundMiB) = residentMiB();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return report(all, seconds, firstRoundMiB, lastRoundMiB) ? 1 : 0;
}
