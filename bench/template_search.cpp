// Locating an 11 x 11 template in one 960 x 540 sweep region, found near the
// end of the scan and absent. FindTemplate copies both pictures into PaddedImage
// objects on every call, as the area searches do; the scan alone is measured
// on copies made once.
#include <benchmark/benchmark.h>

#include "capture/PaddedImage.h"
#include "capture/TemplateSearch.h"
#include "template_search_images.h"

namespace quibblo::bench {
namespace {

void FindTemplateCall(benchmark::State& state, const PlainImage& area, bool expected) {
    const PlainImage pattern = AnchorTemplate();
    for (auto _ : state) {
        platform::Point centre;
        const bool found = FindTemplate(area, pattern, centre, kTolerance);
        benchmark::DoNotOptimize(centre);
        if (found != expected) {
            state.SkipWithError("unexpected search result");
            break;
        }
    }
}

void ScanOnly(benchmark::State& state, const PlainImage& area, bool expected) {
    PaddedImage image;
    PaddedImage pattern;
    image.CreateFromBitmap(area);
    pattern.CreateFromBitmap(AnchorTemplate());
    for (auto _ : state) {
        platform::Point centre;
        const bool found = FindTemplateIn(image, pattern, kTolerance, centre);
        benchmark::DoNotOptimize(centre);
        if (found != expected) {
            state.SkipWithError("unexpected search result");
            break;
        }
    }
}

void BM_FindTemplate_Found(benchmark::State& state) {
    static const PlainImage area = WithTemplateNearTheEnd(GameLikeArea(), AnchorTemplate());
    FindTemplateCall(state, area, true);
}

void BM_FindTemplate_Absent(benchmark::State& state) {
    static const PlainImage area = GameLikeArea();
    FindTemplateCall(state, area, false);
}

void BM_FindTemplateScanOnly_Found(benchmark::State& state) {
    static const PlainImage area = WithTemplateNearTheEnd(GameLikeArea(), AnchorTemplate());
    ScanOnly(state, area, true);
}

void BM_FindTemplateScanOnly_Absent(benchmark::State& state) {
    static const PlainImage area = GameLikeArea();
    ScanOnly(state, area, false);
}

BENCHMARK(BM_FindTemplate_Found)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTemplate_Absent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTemplateScanOnly_Found)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTemplateScanOnly_Absent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibblo::bench

BENCHMARK_MAIN();
