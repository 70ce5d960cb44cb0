// Finding the game at an unknown display scale, measured in one run against
// the search at 100 % alone:
//   - a 1280 x 1024 window showing the game at 150 %, swept region by
//     region as the anchor search sweeps it: at 100 % only (the search
//     before display scales, which never finds it) and with every scale
//     (found);
//   - a whole 3840 x 2160 screen swept for the anchor at every scale at
//     once, as a backend that offers a monitor's picture as one window
//     does: with the game at 200 % and without it.
// Prints the ratio of the medians of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/RecordingReporter.h"
#include "capture/AnchorAtAnyScale.h"
#include "capture/AnchorSearchArea.h"
#include "capture/GameScreenTable.h"
#include "capture/ResourceTemplates.h"
#include "capture/TemplateSearch.h"
#include "sim/Renderer.h"
#include "sim/ScaledView.h"
#include "sim/Scenes.h"

namespace quibblo::bench {
namespace {

constexpr int kAnchorTolerance = 25;
constexpr int kButtonEdgeTolerance = 35;

ColourValue ToColourValue(sim::Rgb c) { return MakeColour(sim::RedOf(c), sim::GreenOf(c), sim::BlueOf(c)); }

void Paste(PlainImage& picture, const sim::Image& part, platform::Point at) {
    for (int y = 0; y < part.Height() && at.y + y < picture.height; ++y) {
        for (int x = 0; x < part.Width() && at.x + x < picture.width; ++x) {
            picture.pixels[static_cast<std::size_t>(at.y + y) * picture.width + at.x + x] =
                ToColourValue(part.Get(x, y));
        }
    }
}

// A browser-like window: its bars, a light page, and the game on the page
// drawn at percent.
PlainImage WindowWithGame(int width, int height, int percent) {
    PlainImage window = MakePlainImage(width, height, 32);
    std::fill(window.pixels.begin(), window.pixels.end(), MakeColour(222, 226, 232));
    std::fill(window.pixels.begin(), window.pixels.begin() + static_cast<std::ptrdiff_t>(width) * 90,
              MakeColour(246, 247, 249));
    const sim::Image game = sim::Render(sim::ScreenScene(sim::Screen::Playing)->GetGame());
    Paste(window, sim::ScaleLikeBrowser(game, percent / 100.0, sim::Filtering::Smooth), {40, 120});
    return window;
}

// A busy 3840 x 2160 screen: pictures of the game's screens at 100 % side by
// side (pieces of every colour, text, panels) and, when percent is not 0,
// the game at percent near the bottom right, the last place a sweep reaches.
PlainImage BusyScreen(int percent) {
    PlainImage screen = MakePlainImage(3840, 2160, 32);
    std::fill(screen.pixels.begin(), screen.pixels.end(), MakeColour(40, 44, 52));
    const sim::Screen fillers[] = {sim::Screen::Splash, sim::Screen::LevelComplete, sim::Screen::ScoreUpper,
                                   sim::Screen::BonusIntro, sim::Screen::LooseRound};
    int filler = 0;
    for (int y = 0; y + 500 <= 2160; y += 520) {
        for (int x = 0; x + 700 <= 3840; x += 720) {
            Paste(screen, sim::Render(sim::ScreenScene(fillers[filler++ % 5])->GetGame()).Crop({0, 0, 520, 500}),
                  {x, y});
        }
    }
    if (percent != 0) {
        const sim::Image game = sim::Render(sim::ScreenScene(sim::Screen::Playing)->GetGame());
        Paste(screen, sim::ScaleLikeBrowser(game, percent / 100.0, sim::Filtering::Smooth), {2400, 1140});
    }
    return screen;
}

const PlainImage& Window() {
    static const PlainImage window = WindowWithGame(1280, 1024, 150);
    return window;
}

// One region of the sweep as the anchor search looks at 100 %: the anchor
// picture, then the dark button's two edges (none of which is there).
bool SearchAtOneToOne(const PixelRows& rows, const InclusiveArea& area) {
    const PixelRows part = rows.Part(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
    platform::Point centre;
    for (const auto& [id, tolerance] : {std::pair{ScreenResource::Anchor, kAnchorTolerance},
                                        std::pair{ScreenResource::AnchorButtonLeft, kButtonEdgeTolerance},
                                        std::pair{ScreenResource::AnchorButtonRight, kButtonEdgeTolerance}}) {
        if (FindTemplateInRows(part, *ResourceSearchTemplate(id), tolerance, centre)) {
            return true;
        }
    }
    return false;
}

InclusiveArea Region(int region, const PlainImage& picture) {
    InclusiveArea area = AnchorSearchRegion(region, {picture.width, picture.height}, {});
    area.right = std::min(area.right, picture.width - 1);
    area.bottom = std::min(area.bottom, picture.height - 1);
    return area;
}

void BM_SweepAtOneToOne(benchmark::State& state) {
    const PixelRows rows = RowsOf(Window());
    for (auto _ : state) {
        bool found = false;
        for (int region = 1; region <= kSweepRegions && !found; ++region) {
            found = SearchAtOneToOne(rows, Region(region, Window()));
        }
        if (found) {
            state.SkipWithError("the game at 150 % was found at 100 %");
        }
    }
}

void BM_SweepAtEveryScale(benchmark::State& state) {
    const PixelRows rows = RowsOf(Window());
    for (auto _ : state) {
        AnyScaleAnchor found;
        for (int region = 1; region <= kSweepRegions && found.outcome != AnyScaleAnchor::Outcome::Found; ++region) {
            const InclusiveArea area = Region(region, Window());
            if (!SearchAtOneToOne(rows, area)) {
                found = FindAnchorAtAnyScale(rows, area, kAnchorTolerance);
            }
        }
        if (found.outcome != AnyScaleAnchor::Outcome::Found || found.mapping.Scale().percent != 150) {
            state.SkipWithError("the game at 150 % was not found");
        }
    }
}

void SweepScreen(benchmark::State& state, int percent) {
    const PlainImage screen = BusyScreen(percent);
    const PixelRows rows = RowsOf(screen);
    const InclusiveArea whole{0, 0, screen.width - 1, screen.height - 1};
    FindAnchorAtAnyScale(rows, {0, 0, 0, 0}, kAnchorTolerance);  // the templates of every scale, made once
    for (auto _ : state) {
        const AnyScaleAnchor found = FindAnchorAtAnyScale(rows, whole, kAnchorTolerance);
        const bool expected =
            percent == 0 ? found.outcome == AnyScaleAnchor::Outcome::NotSeen : found.mapping.Scale().percent == percent;
        if (!expected) {
            state.SkipWithError("unexpected sweep result");
        }
    }
}

void BM_UltraHdScreenWithGameAt200(benchmark::State& state) { SweepScreen(state, 200); }
void BM_UltraHdScreenWithoutGame(benchmark::State& state) { SweepScreen(state, 0); }

BENCHMARK(BM_SweepAtOneToOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepAtEveryScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UltraHdScreenWithGameAt200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UltraHdScreenWithoutGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibblo::bench

int main(int argc, char** argv) {
    if (!quibblo::bench::InitializeWithRepetitions(argc, argv)) {
        return 1;
    }
    // Every scale's templates are made before the first measurement.
    quibblo::FindAnchorAtAnyScale(quibblo::RowsOf(quibblo::bench::Window()), {0, 0, 0, 0}, 25);
    quibblo::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double once = reporter.SecondsOf("BM_SweepAtOneToOne");
    const double every = reporter.SecondsOf("BM_SweepAtEveryScale");
    std::printf("\nMedians of the repetitions, this run:\n");
    if (once > 0 && every > 0) {
        std::printf(
            "1280 x 1024 window, game at 150 %%: finding it at every scale takes %.2fx the sweep at 100 %% "
            "alone (%.3f ms against %.3f ms)\n",
            every / once, 1e3 * every, 1e3 * once);
    }
    for (const char* name : {"BM_UltraHdScreenWithGameAt200", "BM_UltraHdScreenWithoutGame"}) {
        const double seconds = reporter.SecondsOf(name);
        if (seconds > 0) {
            std::printf("3840 x 2160 screen swept at every scale, %s: %.2f ms\n",
                        std::string(name).find("Without") != std::string::npos ? "no game" : "game at 200 %",
                        1e3 * seconds);
        }
    }
    return 0;
}
