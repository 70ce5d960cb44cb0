// The same two searches with OpenCV's matchTemplate (squared differences)
// and minMaxLoc, as a baseline measured in the same run. The pictures are
// converted to OpenCV matrices once, outside the timed loop. OpenCV computes
// the difference at every position and then takes the best; the program's
// search stops at the first position within tolerance.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "template_search_images.h"

namespace quibblo::bench {
namespace {

cv::Mat ToMat(const PlainImage& image) {
    cv::Mat mat(image.height, image.width, CV_8UC3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const ColourValue colour = image.At(x, y);
            mat.at<cv::Vec3b>(y, x) =
                cv::Vec3b(static_cast<std::uint8_t>(BlueOf(colour)), static_cast<std::uint8_t>(GreenOf(colour)),
                          static_cast<std::uint8_t>(RedOf(colour)));
        }
    }
    return mat;
}

void MatchTemplate(benchmark::State& state, const PlainImage& area, bool present) {
    // One thread, like the search it is compared with, so that CPU times
    // compare like with like.
    cv::setNumThreads(1);
    const cv::Mat image = ToMat(area);
    const cv::Mat pattern = ToMat(AnchorTemplate());
    cv::Mat result;
    for (auto _ : state) {
        cv::matchTemplate(image, pattern, result, cv::TM_SQDIFF);
        double best = 0;
        cv::Point at;
        cv::minMaxLoc(result, &best, nullptr, &at, nullptr);
        benchmark::DoNotOptimize(at);
        // The sums are taken in floating point, so a perfect match comes out
        // near 0 rather than exactly 0; the position is what must agree.
        if (present && (at.x != kFoundX || at.y != kFoundY)) {
            state.SkipWithError("OpenCV did not find the template where it lies");
            break;
        }
        if (!present && best < 1.0) {
            state.SkipWithError("OpenCV found an absent template");
            break;
        }
    }
}

void BM_OpenCvMatchTemplate_Found(benchmark::State& state) {
    static const PlainImage area = WithTemplateNearTheEnd(GameLikeArea(), AnchorTemplate());
    MatchTemplate(state, area, true);
}

void BM_OpenCvMatchTemplate_Absent(benchmark::State& state) {
    static const PlainImage area = GameLikeArea();
    MatchTemplate(state, area, false);
}

BENCHMARK(BM_OpenCvMatchTemplate_Found)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvMatchTemplate_Absent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibblo::bench
