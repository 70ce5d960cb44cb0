// Locating an 11 x 11 template in one 960 x 540 sweep region, found near the
// end of the scan and absent. Measured in the same run: FindTemplate on the
// pictures as the area searches pass them; the scan alone with a template
// made ready once, with the SSE2 and the portable kernel; the search as it
// was before the quick-reject pixel (both pictures copied into 24-bit rows on
// every call, each candidate compared from the template's first pixel); and,
// when OpenCV is installed, its matchTemplate. Prints the ratios of the
// medians of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/RecordingReporter.h"
#include "capture/TemplateScan.h"
#include "capture/TemplateSearch.h"
#include "template_search_images.h"

namespace quibblo::bench {
namespace {

// Times a found and an absent search with several implementations, then sets their times against
// each other. Each BM_ function picks a cached area and the expected outcome and hands both to one
// of three drivers, which prepare their inputs before the timed loop and check every result
// through Expect. main must run the benchmarks with the RecordingReporter before it calls
// PrintRatio, because the ratios are looked up there by benchmark name.
void Expect(benchmark::State& state, bool found, bool expected) {
    if (found != expected) {
        state.SkipWithError("unexpected search result");
    }
}

// The template is built before the loop, so its construction is not timed. Whatever FindTemplate
// does to prepare the two pictures is timed, which is the difference from ScanOnly.
void FindTemplateCall(benchmark::State& state, const PlainImage& area, bool expected) {
    const PlainImage pattern = AnchorTemplate();
    for (auto _ : state) {
        platform::Point centre;
        const bool found = FindTemplate(area, pattern, centre, kTolerance);
        // The point is not read afterwards; this keeps the compiler from dropping the work that
        // produces it.
        benchmark::DoNotOptimize(centre);
        Expect(state, found, expected);
    }
}

// SearchTemplate and PixelRows are made once, ahead of the loop, so an iteration costs only the
// scan with the chosen kernel. The result is the template's top-left corner, not its centre as in
// the other two drivers.
void ScanOnly(benchmark::State& state, const PlainImage& area, bool expected, ScanKernel kernel) {
    const SearchTemplate pattern(AnchorTemplate());
    const PixelRows rows = RowsOf(area);
    for (auto _ : state) {
        platform::Point topLeft;
        const bool found = ScanForTemplate(rows, pattern, kTolerance, topLeft, kernel);
        benchmark::DoNotOptimize(topLeft);
        Expect(state, found, expected);
    }
}

// The search before the quick-reject pixel: both pictures copied into 24-bit
// rows stored bottom row first, then every candidate compared byte by byte
// from the template's top-left pixel until the first difference.
std::vector<unsigned char> BottomUpBytes(const PlainImage& image) {
    std::vector<unsigned char> bytes;
    // Three bytes per pixel are reserved up front, so the vector does not regrow while it is
    // filled: 960 x 540 pixels need 1,555,200 bytes.
    bytes.reserve(3 * image.pixels.size());
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const ColourValue colour = image.At(x, y);
            // Blue goes first, so pixel x of a row starts at byte 3 * x and holds blue, green,
            // red. Both pictures go through this function, which lets PreviousSearch compare them
            // byte by byte without knowing the channels.
            bytes.push_back(static_cast<unsigned char>(BlueOf(colour)));
            bytes.push_back(static_cast<unsigned char>(GreenOf(colour)));
            bytes.push_back(static_cast<unsigned char>(RedOf(colour)));
        }
    }
    return bytes;
}

// Tries candidates from top to bottom and left to right and stops at the first one within
// tolerance, not the best one. Both copies are made inside the function, so PreviousSearchCall
// times them on every iteration. centre is written only on a match.
bool PreviousSearch(const PlainImage& image, const PlainImage& pattern, int tolerance, platform::Point& centre) {
    const std::vector<unsigned char> imageBytes = BottomUpBytes(image);
    const std::vector<unsigned char> patternBytes = BottomUpBytes(pattern);
    // Turns a top-down row number into its place in the bottom-up bytes. In a 960 x 540 picture a
    // row is 2880 bytes, so row 539 starts at byte 0 and row 0 at 2880 * 539 = 1,552,320.
    const auto imageRow = [&](int y) { return imageBytes.data() + 3 * image.width * (image.height - 1 - y); };
    const auto patternRow = [&](int y) { return patternBytes.data() + 3 * pattern.width * (pattern.height - 1 - y); };
    // The limits keep the whole template inside the picture: an 11 x 11 template in 960 x 540
    // gives y from 0 to 529 and x from 0 to 949, or 503,500 candidates. A template larger than the
    // picture makes a limit negative, so nothing is compared and the result is false.
    for (int y = 0; y <= image.height - pattern.height; ++y) {
        for (int x = 0; x <= image.width - pattern.width; ++x) {
            bool match = true;
            for (int j = 0; j < pattern.height && match; ++j) {
                const unsigned char* at = imageRow(y + j) + 3 * x;
                const unsigned char* wanted = patternRow(j);
                // The match flag in both loop conditions ends a candidate at its first differing
                // byte. Where the template's first two rows fall on a 0x202020 cell, row 0 passes
                // (33 bytes) and so do three pixels of row 1 (9 bytes); the ring's first pixel
                // then fails on byte 43.
                for (int k = 0; k < 3 * pattern.width && match; ++k) {
                    // The bytes are promoted to int before the subtraction, so a negative
                    // difference does not wrap. The bound is inclusive: with a tolerance of 25, a
                    // difference of 25 passes and 26 fails.
                    match = std::abs(at[k] - wanted[k]) <= tolerance;
                }
            }
            if (match) {
                // Integer halves lead from the corner to the middle pixel: the template placed at
                // (929, 519) gives (934, 524).
                centre = {x + pattern.width / 2, y + pattern.height / 2};
                return true;
            }
        }
    }
    return false;
}

void PreviousSearchCall(benchmark::State& state, const PlainImage& area, bool expected) {
    const PlainImage pattern = AnchorTemplate();
    for (auto _ : state) {
        platform::Point centre;
        const bool found = PreviousSearch(area, pattern, kTolerance, centre);
        benchmark::DoNotOptimize(centre);
        Expect(state, found, expected);
    }
}

// Built on the first call and kept until the program ends, so the references stay valid and the
// benchmarks of the found case search identical pixels. The drivers receive it as an argument, so
// building it falls outside their timed loops.
const PlainImage& AreaWithTemplate() {
    static const PlainImage area = WithTemplateNearTheEnd(GameLikeArea(), AnchorTemplate());
    return area;
}

const PlainImage& AreaWithout() {
    static const PlainImage area = GameLikeArea();
    return area;
}

void BM_FindTemplate_Found(benchmark::State& state) { FindTemplateCall(state, AreaWithTemplate(), true); }
void BM_FindTemplate_Absent(benchmark::State& state) { FindTemplateCall(state, AreaWithout(), false); }
void BM_ScanSse2_Found(benchmark::State& state) { ScanOnly(state, AreaWithTemplate(), true, ScanKernel::Sse2); }
void BM_ScanSse2_Absent(benchmark::State& state) { ScanOnly(state, AreaWithout(), false, ScanKernel::Sse2); }
void BM_ScanPortable_Found(benchmark::State& state) { ScanOnly(state, AreaWithTemplate(), true, ScanKernel::Portable); }
void BM_ScanPortable_Absent(benchmark::State& state) { ScanOnly(state, AreaWithout(), false, ScanKernel::Portable); }
void BM_PreviousSearch_Found(benchmark::State& state) { PreviousSearchCall(state, AreaWithTemplate(), true); }
void BM_PreviousSearch_Absent(benchmark::State& state) { PreviousSearchCall(state, AreaWithout(), false); }

// The function names double as the benchmark names that main looks up, so renaming one means
// changing the strings there too.
BENCHMARK(BM_FindTemplate_Found)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTemplate_Absent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanSse2_Found)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanSse2_Absent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPortable_Found)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPortable_Absent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviousSearch_Found)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviousSearch_Absent)->Unit(benchmark::kMillisecond);

void PrintRatio(const RecordingReporter& reporter, const std::string& baseline, const std::string& measured) {
    const double baselineTime = reporter.SecondsOf(baseline);
    const double measuredTime = reporter.SecondsOf(measured);
    // A time that is not positive counts as not measured, and the line is left out. This also
    // keeps the division below from having a zero divisor.
    if (baselineTime <= 0 || measuredTime <= 0) {
        return;
    }
    // The ratio is baseline over measured, so values above 1 mean the measured search is faster:
    // 50 ms against 2 ms prints 25.0x. The factor 1e3 turns seconds into milliseconds.
    std::printf("%-32s is %8.1fx faster than %s (medians %.4f ms and %.4f ms)\n", measured.c_str(),
                baselineTime / measuredTime, baseline.c_str(), 1e3 * measuredTime, 1e3 * baselineTime);
}

}  // namespace
}  // namespace quibblo::bench

int main(int argc, char** argv) {
    if (!quibblo::bench::InitializeWithRepetitions(argc, argv)) {
        return 1;
    }
    quibblo::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nRatios of the medians of the repetitions, this run:\n");
    // The suffix pairs found with found and absent with absent. The two cases are not mixed, since
    // a found search stops early and an absent one visits every candidate.
    for (const char* outcome : {"Found", "Absent"}) {
        const std::string suffix = std::string("_") + outcome;
        for (const char* measured : {"BM_FindTemplate", "BM_ScanSse2", "BM_ScanPortable"}) {
            quibblo::bench::PrintRatio(reporter, "BM_OpenCvMatchTemplate" + suffix, measured + suffix);
            quibblo::bench::PrintRatio(reporter, "BM_PreviousSearch" + suffix, measured + suffix);
        }
        // The portable kernel serves as the baseline here, which shows what SSE2 alone gains on
        // the same scan.
        quibblo::bench::PrintRatio(reporter, "BM_ScanPortable" + suffix, "BM_ScanSse2" + suffix);
    }
    if (reporter.SecondsOf("BM_OpenCvMatchTemplate_Found") <= 0) {
        std::printf("OpenCV is not installed (bench/setup-opencv.sh): no ratio against matchTemplate\n");
    }
    return 0;
}
