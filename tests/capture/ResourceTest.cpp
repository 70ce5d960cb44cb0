/*
 * Checks how pictures are looked up by type and id, first among PNG files in an override folder
 * and then among the built-in ones, and how PNG bytes are decoded and written. The lookup tests
 * share process-wide state, the override folder and the warning sink, which their fixture
 * redirects and restores. They write their files first and then set the folder again, so that the
 * files are there when it is read. The decoder tests need none of this: they damage or build PNG
 * bytes directly and compare the reported problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "PixelFixtures.h"
#include "PngFiles.h"
#include "capture/PixelBuffer.h"
#include "capture/PixelMatching.h"
#include "platform/ExecutableFolder.h"
#include "resources/EmbeddedResources.h"
#include "resources/PngImage.h"
#include "resources/ResourceLibrary.h"
#include "resources/ResourceSizes.h"

namespace quibblo {
namespace {

using testing::FilledImage;
using testing::ImageOf;
using testing::Rows;
using testing::TemporaryFolder;
using testing::WritePng;
using testing::WriteText;

// One expected picture: pixels is indexed by row and then column, so id 158 with four rows of two
// colours is 2 wide and 4 high.
struct PlainTemplate {
    int id;
    Rows pixels;
};

// The plain-colour piece templates, exactly as the board reader needs them.
const std::vector<PlainTemplate> kPlainTemplates = {
    {141, {{0xE69148, 0xE69148}, {0xE69148, 0xE69148}}},
    {142, {{0x78E376}}},
    {143, {{0xE764C3, 0xE764C3}, {0xE764C3, 0xE764C3}}},
    {144, {{0x336EE7, 0x336EE7}, {0x336EE7, 0x336EE7}}},
    {145, {{0x0404E5, 0x0B0BD5}, {0x0404E5, 0x0404E5}}},
    {146, {{0x7DD9E8}, {0x7DD9E8}}},
    {154, {{0x06C5D6, 0x11D8E9}, {0x06C5D6, 0x08B8C8}, {0x0BB0BE, 0x08A0AE}}},
    {155, {{0xE708B9, 0xEA11C2}, {0xDC06B2, 0xD506AC}, {0xB80A96, 0xB2038D}}},
    {156, {{0x0606B5, 0x0808C6, 0x1212B6}, {0x0606B5, 0x0606B5, 0x090898}, {0x090898, 0x080886, 0x080886}}},
    {157, {{0xF28C07, 0xF28C07, 0xDA8311}, {0xE48306, 0xD67B06, 0xC8750A}, {0xC56D01, 0xB46908, 0xA8630A}}},
    {158, {{0x068CF3, 0x068CF3}, {0x0784E4, 0x0B80DA}, {0x026EC2, 0x0869B4}, {0x065DA0, 0x045899}}},
    {159, {{0x1CC605, 0x23C70C}, {0x1AB606, 0x1AB606}, {0x1A9708, 0x1A9708}, {0x117C03, 0x0E7801}}},
};

// Every test points the override folder somewhere of its own, collects the
// warnings about refused files, and puts the previous folder and the
// standard-error warnings back afterwards.
class Resources : public ::testing::Test {
protected:
    // The old folder is saved in the initializer list, before the body replaces it. The sink
    // captures this, so it must not outlive the fixture.
    Resources() : previous(ResourceOverrideFolder()) {
        SetResourceWarningSink([this](const std::string& line) { warnings.push_back(line); });
        SetResourceOverrideFolder(folder.Path());
    }
    // The body runs before the members are destroyed, so the override folder no longer points at
    // the temporary folder when that is deleted, and no warning can reach the vector after it is
    // gone.
    ~Resources() override {
        SetResourceOverrideFolder(previous);
        SetResourceWarningSink(nullptr);
    }

    // Only the path is built here; the folder does not exist until a test writes into it.
    std::filesystem::path Bitmaps() const { return folder.Path() / "bitmaps"; }

    std::filesystem::path previous;
    TemporaryFolder folder;
    std::vector<std::string> warnings;
};

// A plain test without the fixture, because the fixture would already have replaced the default
// folder. It also relies on the fixture putting that folder back when both run in one process.
TEST(ResourceOverrideFolder, DefaultsToTheFolderBesideTheExecutable) {
    EXPECT_EQ(ResourceOverrideFolder(), platform::ExecutableFolder() / "resources");
}

TEST_F(Resources, ThePlainColourTemplatesHaveTheirExactPixels) {
    for (const PlainTemplate& expected : kPlainTemplates) {
        PixelBuffer bitmap;
        ASSERT_TRUE(bitmap.LoadFromResource(expected.id)) << expected.id;
        const int height = static_cast<int>(expected.pixels.size());
        const int width = static_cast<int>(expected.pixels[0].size());
        // The size must be settled before the loops, which take their bounds from the expected
        // picture and not from the loaded one.
        ASSERT_EQ(bitmap.Size(), (platform::Size{width, height})) << expected.id;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(bitmap.PixelAt(x, y), expected.pixels[y][x]) << expected.id << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(Resources, EveryBuiltInPictureDecodesAtItsFixedSize) {
    for (const EmbeddedResource& resource : EmbeddedResources()) {
        const ResourceLookup lookup = LookUpResource(resource.type, resource.id);
        // This stops the test on a null image, since the size checks below dereference it.
        ASSERT_NE(lookup.image, nullptr) << resource.id << ": " << lookup.problem;
        EXPECT_EQ(lookup.origin, ResourceOrigin::Embedded);
        // A picture without a fixed size only has to decode.
        if (const auto size = ExpectedResourceSize(resource.type, resource.id)) {
            EXPECT_EQ(lookup.image->width, size->width) << resource.id;
            EXPECT_EQ(lookup.image->height, size->height) << resource.id;
        }
    }
}

TEST_F(Resources, AFileInTheOverrideFolderReplacesTheBuiltInPicture) {
    // The replacement is 1 x 1 like the built-in picture 142, since another size would be refused.
    // Its colour differs from the built-in 0x78E376, so the pixel shows which of the two was
    // loaded.
    WritePng(Bitmaps() / "142-from-my-game.png", ImageOf(Rows{{0x0000FF}}));
    WritePng(Bitmaps() / "600.png", ImageOf(Rows{{1, 2, 3}, {4, 5, 6}}));
    SetResourceOverrideFolder(folder.Path());

    const ResourceLookup replaced = LookUpResource(ResourceType::Bitmap, 142);
    EXPECT_EQ(replaced.origin, ResourceOrigin::OverrideFile);
    EXPECT_EQ(replaced.problem, "");
    PixelBuffer bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(142));
    EXPECT_EQ(bitmap.PixelAt(0, 0), 0x0000FFu);

    PixelBuffer added;
    ASSERT_TRUE(added.LoadFromResource(600));
    EXPECT_EQ(added.Size(), (platform::Size{3, 2}));
    // Column 2 of row 1 is the last of the six pixels, 1 * 3 + 2 = 5 counted from zero, and holds
    // 6. Swapped rows and columns would not give this value.
    EXPECT_EQ(added.PixelAt(2, 1), 6u);

    // Other ids and the other type keep their built-in pictures.
    EXPECT_EQ(LookUpResource(ResourceType::Bitmap, 141).origin, ResourceOrigin::Embedded);
    EXPECT_EQ(LookUpResource(ResourceType::Icon, 142).origin, ResourceOrigin::None);
}

TEST_F(Resources, IconsAreOverriddenByTheirOwnFolder) {
    WritePng(folder.Path() / "icons" / "142.png", ImageOf(Rows{{0x0000FF}}));
    SetResourceOverrideFolder(folder.Path());
    EXPECT_EQ(LookUpResource(ResourceType::Icon, 142).origin, ResourceOrigin::OverrideFile);
    const ResourceLookup bitmap = LookUpResource(ResourceType::Bitmap, 142);
    EXPECT_EQ(bitmap.origin, ResourceOrigin::Embedded);
    // The icon file has the same id and another colour, so this pixel proves that it did not leak
    // into the bitmaps.
    EXPECT_EQ(bitmap.image->pixels[0], 0x78E376u);
    // The message is evaluated only on failure, when warnings has at least one element, so front()
    // is never called on an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(Resources, FilesWithOtherNamesAreIgnored) {
    // Each name breaks the pattern in one way: extension, leading letter, empty name after the
    // hyphen, space in place of the hyphen, leading hyphen, and a number too long for an id.
    for (const char* name : {"142.txt", "x142.png", "142-.png", "142 copy.png", "-142.png", "1420000.png"}) {
        WritePng(Bitmaps() / name, ImageOf(Rows{{0x0000FF}}));
    }
    SetResourceOverrideFolder(folder.Path());
    const ResourceLookup lookup = LookUpResource(ResourceType::Bitmap, 142);
    EXPECT_EQ(lookup.origin, ResourceOrigin::Embedded);
    // A file that is ignored for its name leaves no problem on the lookup, unlike a refused file,
    // whose name does give the id.
    EXPECT_EQ(lookup.problem, "");
    // A .png file whose name gives no id is named once, when the folder is read.
    ASSERT_EQ(warnings.size(), 5U);
    for (const std::string& line : warnings) {
        // Joining an empty name adds the trailing separator, so the prefix must run up to the
        // start of the file name. Here rfind with position 0 is a test for "starts with".
        EXPECT_EQ(line.rfind("picture override " + (Bitmaps() / "").string(), 0), 0U) << line;
        EXPECT_NE(line.find(" ignored: the name is not <id>.png or <id>-<name>.png"), std::string::npos) << line;
    }
}

// One way of making a file unusable. The name becomes part of the test's name and so may hold only
// letters and digits; write fills the bitmaps folder for ids 142 and 900; problem is a fragment of
// the reason expected for 142. A plain function pointer accepts only lambdas that capture nothing.
struct RefusedOverride {
    const char* name;
    void (*write)(const std::filesystem::path& bitmaps);
    const char* problem;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one that Resources already has.
class RefusedOverrideFile : public Resources, public ::testing::WithParamInterface<RefusedOverride> {};

// A refused file is passed over for the built-in picture; an id without one
// then fails like any missing resource: no pixels, never a match.
TEST_P(RefusedOverrideFile, FallsBackToTheBuiltInPictureOrFailsSafely) {
    GetParam().write(Bitmaps());
    SetResourceOverrideFolder(folder.Path());

    const ResourceLookup builtIn = LookUpResource(ResourceType::Bitmap, 142);
    EXPECT_EQ(builtIn.origin, ResourceOrigin::Embedded);
    // The lookup succeeds with the built-in picture and still carries the reason why the override
    // was passed over.
    EXPECT_NE(builtIn.problem.find(GetParam().problem), std::string::npos) << builtIn.problem;
    PixelBuffer green;
    ASSERT_TRUE(green.LoadFromResource(142));
    EXPECT_EQ(green.PixelAt(0, 0), 0x78E376u);

    // Bitmap 900 has no built-in picture.
    const ResourceLookup missing = LookUpResource(ResourceType::Bitmap, 900);
    EXPECT_EQ(missing.image, nullptr);
    EXPECT_EQ(missing.origin, ResourceOrigin::None);
    EXPECT_NE(missing.problem, "");
    PixelBuffer unloaded;
    EXPECT_FALSE(unloaded.LoadFromResource(900));
    EXPECT_FALSE(unloaded.HasPixels());
    EXPECT_EQ(unloaded.Size(), (platform::Size{0, 0}));
    // A flat picture is the easiest thing to match, so a template without pixels that was wrongly
    // accepted would show up here.
    const PixelBuffer black = testing::BitmapOf(FilledImage(20, 20, 0));
    EXPECT_FALSE(MatchResourceAt(900, black, 0, 0, 0xFFFFFF));

    // One warning line for every refused file, naming it and the reason.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Bitmaps())) {
        files.push_back(entry.path().string());
    }
    // The count comes from the folder, since cases differ: TwoFilesForOneId leaves four files and
    // the others two. Entries that are folders count as well.
    ASSERT_EQ(warnings.size(), files.size());
    for (const std::string& file : files) {
        // Warnings are looked up by file because neither the directory listing nor this test fixes
        // their order. The text "refused: " right after the path keeps 142.png from being confused
        // with 142-other.png.
        const auto line = std::find_if(warnings.begin(), warnings.end(), [&](const std::string& l) {
            return l.rfind("picture override " + file + " refused: ", 0) == 0;
        });
        ASSERT_NE(line, warnings.end()) << file;
        // The prefix covers 142-other.png too, which shares the id and therefore the outcome.
        const bool forBuiltInId = std::filesystem::path(file).filename().string().starts_with("142");
        const char* outcome =
            forBuiltInId ? "; the built-in picture is used" : "; there is no bitmap 900 to use instead";
        EXPECT_NE(line->find(outcome), std::string::npos) << *line;
        // The reason is compared for id 142 only, because 900 can be refused for another one: in
        // WrongSize its file is wider than kMaxPngSide, while that of 142 misses its expected
        // size.
        if (forBuiltInId) {
            EXPECT_NE(line->find(GetParam().problem), std::string::npos) << *line;
        }
    }
}

// Finds where a chunk starts. A PNG chunk opens with four length bytes followed by its type, so
// the start lies 4 before the letters: "IDAT" found at 37 gives 33. The type must occur in the
// file, since a failed search would yield a position unrelated to any chunk.
std::size_t ChunkAt(const std::vector<std::uint8_t>& png, std::string_view type) {
    const auto found = std::search(png.begin(), png.end(), type.begin(), type.end());
    return static_cast<std::size_t>(found - png.begin()) - 4;
}

// Overwrites a chunk's length, most significant byte first as PNG stores it: 0x73000012 becomes 73
// 00 00 12. A chunk's checksum covers its type and data but not its length, so it still fits
// afterwards.
void SetLength(std::vector<std::uint8_t>& png, std::size_t chunk, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) {
        png[chunk + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    }
}

// Replaces the whole file, as opening it for output truncates it. The folder must exist already.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives the same content to an id with a built-in picture and to one without, so that both
// outcomes are tested.
void WriteBothText(const std::filesystem::path& bitmaps, const std::string& text) {
    WriteText(bitmaps / "142.png", text);
    WriteText(bitmaps / "900.png", text);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, RefusedOverrideFile,
    ::testing::Values(
        RefusedOverride{"WrongSize",
                        [](const std::filesystem::path& bitmaps) {
                            // The built-in picture 142 is 1 x 1, so one extra column is enough.
                            // For 900 the width passes the general limit by one pixel.
                            WritePng(bitmaps / "142.png", FilledImage(2, 1, 0x0000FF));
                            WritePng(bitmaps / "900.png", FilledImage(kMaxPngSide + 1, 1, 0x0000FF));
                        },
                        "expected"},
        RefusedOverride{"NotAPicture", [](const auto& bitmaps) { WriteBothText(bitmaps, "not a picture"); },
                        "not a PNG file"},
        RefusedOverride{"EmptyFile", [](const auto& bitmaps) { WriteBothText(bitmaps, ""); }, "not a PNG file"},
        RefusedOverride{"Truncated",
                        [](const auto& bitmaps) {
                            WritePng(bitmaps / "142.png", FilledImage(1, 1, 0x0000FF));
                            WritePng(bitmaps / "900.png", FilledImage(5, 5, 0x0000FF));
                            for (const char* name : {"142.png", "900.png"}) {
                                // The signature and the header chunk take 8 + 25 = 33 bytes, so 45
                                // leaves just 12 for everything after them. The file still begins
                                // as a PNG and is refused for its data, not for its signature.
                                std::filesystem::resize_file(bitmaps / name, 45);
                            }
                        },
                        "corrupt PNG data"},
        RefusedOverride{"DataChunkClaimsGigabytes",
                        [](const auto& bitmaps) {
                            WritePng(bitmaps / "142.png", FilledImage(1, 1, 0x0000FF));
                            WritePng(bitmaps / "900.png", FilledImage(5, 5, 0x0000FF));
                            for (const char* name : {"142.png", "900.png"}) {
                                auto png = testing::ReadFile(bitmaps / name);
                                // The claimed length is 1,929,379,858 bytes, in a file that holds
                                // a single small picture.
                                SetLength(png, ChunkAt(png, "IDAT"), 0x73000012);
                                WriteBytes(bitmaps / name, png);
                            }
                        },
                        "corrupt PNG data"},
        RefusedOverride{"TwoFilesForOneId",
                        [](const auto& bitmaps) {
                            // Both files have the right size and would be accepted alone; only the
                            // shared id makes them unusable. Neither is preferred over the other.
                            WritePng(bitmaps / "142.png", FilledImage(1, 1, 0x0000FF));
                            WritePng(bitmaps / "142-other.png", FilledImage(1, 1, 0x00FF00));
                            WritePng(bitmaps / "900.png", FilledImage(5, 5, 0x0000FF));
                            WritePng(bitmaps / "900-other.png", FilledImage(11, 11, 0x00FF00));
                        },
                        "more than one override file"},
        RefusedOverride{"AFolder",
                        [](const auto& bitmaps) {
                            // An entry with a fitting name that is a folder, so the name passes
                            // and reading it fails.
                            std::filesystem::create_directories(bitmaps / "142.png");
                            std::filesystem::create_directories(bitmaps / "900.png");
                        },
                        "cannot be read"}),
    [](const ::testing::TestParamInfo<RefusedOverride>& param) { return std::string(param.param.name); });

TEST(DecodePng, BlendsTransparentPixelsOverWhite) {
    TemporaryFolder folder;
    // Three pixels of red, green, blue and alpha: one opaque, one fully transparent, and black at
    // roughly half strength.
    const unsigned char rgba[] = {10, 20, 30, 255, 10, 20, 30, 0, 0, 0, 0, 128};
    const std::filesystem::path path = folder.Path() / "alpha.png";
    testing::WriteRgbaPng(path, 3, 1, rgba);
    const auto bytes = testing::ReadFile(path);
    std::string problem;
    const auto image = DecodePng(bytes, problem);
    ASSERT_TRUE(image) << problem;
    // Colour values keep red in the lowest byte, so 10, 20, 30 becomes 0x1E140A. The transparent
    // pixel turns white whatever its colour. Black at alpha 128 leaves 255 - 128 = 127 of the
    // white, which is 0x7F in each channel.
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0x1E140A, 0xFFFFFF, 0x7F7F7F}));
}

TEST(WritePngFile, RefusesPixelsThatDoNotFillThePictureAndAFolderItCannotWriteTo) {
    TemporaryFolder folder;
    // Exactly the 12 bytes that 2 x 2 pixels of three channels need; the first refusal below gets
    // 11 of them.
    const std::vector<std::uint8_t> rgb(2 * 2 * 3, 7);
    const std::string path = (folder.Path() / "small.png").string();
    EXPECT_FALSE(WritePngFile(path, 2, 2, 3, std::span(rgb).first(11)));
    EXPECT_FALSE(WritePngFile(path, 0, 2, 3, rgb));
    EXPECT_FALSE(std::filesystem::exists(path));
    // WritePngFile creates no folders; the WritePng helper does that before calling it.
    EXPECT_FALSE(WritePngFile(folder.Path() / "missing" / "small.png", 2, 2, 3, rgb));
    // The same path now works, so the refusals above came from the arguments and not from the
    // place.
    ASSERT_TRUE(WritePngFile(path, 2, 2, 3, rgb));
    std::string problem;
    const auto image = DecodePng(testing::ReadFile(path), problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->pixels, std::vector<std::uint32_t>(4, 0x070707));
}

// A chunk-level change to a valid 1 x 1 PNG file.
struct ChunkCase {
    const char* name;
    void (*change)(std::vector<std::uint8_t>& png);
};

class DecodePngChunks : public ::testing::TestWithParam<ChunkCase> {};

// stb_image would allocate whatever a data chunk's length claims before
// reading it; such files are refused before they reach it.
TEST_P(DecodePngChunks, RefusesAChunkListThatDoesNotFitTheFile) {
    TemporaryFolder folder;
    WritePng(folder.Path() / "one.png", FilledImage(1, 1, 0x0000FF));
    auto png = testing::ReadFile(folder.Path() / "one.png");
    std::string problem;
    // The untouched file must decode first, so that the refusal below can only come from the
    // change.
    ASSERT_TRUE(DecodePng(png, problem)) << problem;

    GetParam().change(png);
    EXPECT_FALSE(DecodePng(png, problem));
    EXPECT_EQ(problem, "corrupt PNG data");
}

// The end chunk carries no data, so a length of 1 reaches one byte past the file. 0x80000000 is
// above the largest length PNG allows, 2^31 - 1. Cutting exactly at the end chunk leaves only
// chunks that fit, and the missing end alone must be noticed. Cutting 6 bytes into it keeps its
// length and two letters of its type.
INSTANTIATE_TEST_SUITE_P(
    DecodePng, DecodePngChunks,
    ::testing::Values(
        ChunkCase{"DataLengthPastTheEnd", [](auto& png) { SetLength(png, ChunkAt(png, "IDAT"), 0x73000012); }},
        ChunkCase{"DataLengthAbove2To31", [](auto& png) { SetLength(png, ChunkAt(png, "IDAT"), 0x80000000); }},
        ChunkCase{"EndChunkLengthPastTheEnd", [](auto& png) { SetLength(png, ChunkAt(png, "IEND"), 1); }},
        ChunkCase{"NoEndChunk", [](auto& png) { png.resize(ChunkAt(png, "IEND")); }},
        ChunkCase{"CutInsideAChunkHeader", [](auto& png) { png.resize(ChunkAt(png, "IEND") + 6); }},
        ChunkCase{"NoPictureData",
                  [](auto& png) {
                      // Removing everything from the data chunk up to the end chunk leaves a list
                      // in which each chunk fits the file, but with nothing to decode.
                      const auto data = ChunkAt(png, "IDAT");
                      const auto end = ChunkAt(png, "IEND");
                      png.erase(png.begin() + static_cast<std::ptrdiff_t>(data),
                                png.begin() + static_cast<std::ptrdiff_t>(end));
                  }},
        ChunkCase{"FarTooMuchPictureDataForTheSize",
                  [](auto& png) {
                      // A second data chunk of 4096 bytes for a single pixel.
                      std::vector<std::uint8_t> chunk = {0, 0, 0x10, 0, 'I', 'D', 'A', 'T'};
                      // The length bytes 0, 0, 0x10, 0 say 4096, and the resize adds that many
                      // zero bytes and four for the checksum. The chunk therefore fits the file,
                      // and only the amount of data is wrong.
                      chunk.resize(chunk.size() + 4096 + 4);
                      png.insert(png.begin() + static_cast<std::ptrdiff_t>(ChunkAt(png, "IEND")), chunk.begin(),
                                 chunk.end());
                  }}),
    [](const ::testing::TestParamInfo<ChunkCase>& param) { return std::string(param.param.name); });

// A PNG signature and a header chunk declaring the size, and nothing more.
std::vector<std::uint8_t> HeaderOnlyPng(std::uint32_t width, std::uint32_t height) {
    // The 13 is the length of the header's data: two sides of four bytes and five single bytes.
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t side : {width, height}) {
        // Each side goes in most significant byte first: 16385 is 0x4001 and becomes 00 00 40 01.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(side >> shift));
        }
    }
    // Eight bits a channel, colour type 2 for RGB, three zero settings, and four zero bytes in the
    // place of the checksum. The result is 33 bytes long.
    bytes.insert(bytes.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

TEST(DecodePng, RefusesASizePastTheLimitsBeforeDecodingAndNamesThem) {
    // The cases sit on both sides of the limits: 16384 x 3072 is exactly 50331648 pixels and
    // passes, and one more row is refused. As these files hold no picture data, the size message
    // also shows that the size was checked before the data was missed.
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        const char* problem;
    } cases[] = {
        {100000, 100000,
         "the picture is 100000 x 100000 pixels; at most 16384 pixels a side and 50331648 pixels in all are read"},
        {16385, 1, "the picture is 16385 x 1 pixels; at most 16384 pixels a side"},
        {1, 16385, "the picture is 1 x 16385 pixels; at most 16384 pixels a side"},
        {16384, 3073, "the picture is 16384 x 3073 pixels; at most 16384 pixels a side and 50331648 pixels"},
        {0, 5, "the picture declares no pixels"},
        // Within the limits the size passes; the missing picture data does not.
        {16384, 3072, "corrupt PNG data"},
        {5120, 2880, "corrupt PNG data"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(DecodePng(HeaderOnlyPng(c.width, c.height), problem));
        // Only the beginning is compared, as several of the expected texts stop before the end of
        // the message.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0U) << problem;
    }
    std::string problem;
    // No bytes at all is a case of its own, with not even a signature to look at.
    EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>{}, problem));
    EXPECT_EQ(problem, "not a PNG file");
}

}  // namespace
}  // namespace quibblo
