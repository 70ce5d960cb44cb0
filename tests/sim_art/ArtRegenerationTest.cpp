#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tools/quibblo-art/ArtCatalogue.h"
#include "tools/quibblo-art/PngFile.h"

namespace quibblo::art {
namespace {

namespace fs = std::filesystem;

// The pictures in the source tree are exactly what the art tool makes from
// the game now: a change to the game's look must come with new templates.
TEST(ArtRegenerationTest, CommittedPicturesMatchAFreshRun) {
    const fs::path root = QUIBBLO_SOURCE_RESOURCES;
    const fs::path scratch = fs::temp_directory_path() /
                             ("quibblo-art-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(scratch);
    for (const ArtPiece& piece : BuildCatalogue()) {
        const char* sub = piece.folder == ArtFolder::Icons ? "icons" : "bitmaps";
        const fs::path fresh = scratch / piece.FileName();
        ASSERT_TRUE(WritePng(fresh.string(), piece.image));
        const auto regenerated = ReadPng(fresh.string());
        const auto committed = ReadPng((root / sub / piece.FileName()).string());
        ASSERT_TRUE(regenerated.has_value()) << piece.FileName();
        ASSERT_TRUE(committed.has_value()) << "missing " << sub << "/" << piece.FileName();
        EXPECT_EQ(committed->Width(), regenerated->Width()) << piece.FileName();
        EXPECT_EQ(committed->Height(), regenerated->Height()) << piece.FileName();
        EXPECT_TRUE(committed->Pixels() == regenerated->Pixels()) << piece.FileName() << " differs";
        // No second picture for the same id under another name.
        int sameId = 0;
        for (const auto& entry : fs::directory_iterator(root / sub)) {
            const std::string name = entry.path().filename().string();
            sameId += name.rfind(std::to_string(piece.id) + "-", 0) == 0 || name == std::to_string(piece.id) + ".png";
        }
        EXPECT_EQ(sameId, 1) << piece.FileName();
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace quibblo::art
