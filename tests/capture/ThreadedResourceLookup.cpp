// The resource library is used from the worker and the user-interface thread
// at once (anchor searches run outside the board lock); lookups, decoding and
// a change of the override folder must not race.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "PngFiles.h"
#include "capture/PixelBuffer.h"
#include "capture/PixelMatching.h"
#include "capture/TemplateSearch.h"
#include "resources/ResourceLibrary.h"

namespace quibblo {
namespace {

TEST(ResourceLibraryThreads, ConcurrentLookupsAndFolderChangesAgree) {
    testing::TemporaryFolder folder;
    testing::WritePng(folder.Path() / "bitmaps" / "142.png", PlainImage{1, 1, {0x0000FF}});
    const PixelBuffer red = [] {
        PixelBuffer bitmap;
        bitmap.Attach(std::make_shared<const PlainImage>(PlainImage{1, 1, {0x0000FF}}));
        bitmap.ExtractPixels();
        return bitmap;
    }();

    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int thread = 0; thread < 3; ++thread) {
        readers.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                PixelBuffer bitmap;
                if (!bitmap.LoadFromResource(142)) {
                    ++wrong;
                }
                // Either picture may be current, but never anything else.
                const ColourValue colour = bitmap.PixelAt(0, 0);
                if (colour != 0x0000FF && colour != 0x78E376) {
                    ++wrong;
                }
                MatchResourceAt(157, red, 0, 0, kTransparentColour);
            }
        });
    }
    const auto previous = ResourceOverrideFolder();
    for (int round = 0; round < 50; ++round) {
        SetResourceOverrideFolder(round % 2 == 0 ? folder.Path() : previous);
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    SetResourceOverrideFolder(previous);
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace quibblo
