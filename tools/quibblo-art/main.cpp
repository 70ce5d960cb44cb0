// quibblo-art: renders the demo game's screens and writes every recognition
// template, view icon and button picture into a resource folder.
//
//   quibblo-art <resources-folder>
//     writes <folder>/bitmaps/<id>-<name>.png and <folder>/icons/<id>-<name>.png
//   quibblo-art --screens <folder>
//     writes a picture of every screen, <folder>/<screen>.png

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "sim/Renderer.h"
#include "sim/Scenes.h"
#include "tools/quibblo-art/ArtCatalogue.h"
#include "tools/quibblo-art/ArtOptions.h"
#include "tools/quibblo-art/PngFile.h"

namespace {

// Stops at the first picture that cannot be written and returns 1; those written before it stay in
// the folder. The error_code overload keeps folder creation from throwing, so a folder that could
// not be made shows up as a failed write.
int WriteScreens(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto scenes = quibblo::sim::ScreenScenes();
    scenes.push_back(quibblo::sim::BusyScene());
    for (int i = 0; i < 5; ++i) {
        scenes.push_back(quibblo::sim::LayoutScene(i));
    }
    for (const auto& scene : scenes) {
        const auto path = folder / (scene->Name() + ".png");
        if (!quibblo::art::WritePng(path.string(), quibblo::sim::Render(scene->GetGame()))) {
            std::fprintf(stderr, "quibblo-art: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    std::printf("quibblo-art: wrote %zu screens under %s\n", scenes.size(), folder.string().c_str());
    return 0;
}

// Brings both subfolders up to date with the catalogue, writing just the pictures whose pixels
// differ from the file on disk. Files that have no catalogue entry are left where they are, and
// the first failure ends the run with status 1.
int WriteResources(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* sub : {"bitmaps", "icons"}) {
        fs::create_directories(root / sub, ec);
        // A folder that already exists sets no error, so a repeated run passes here.
        if (ec) {
            std::fprintf(stderr, "quibblo-art: cannot create %s: %s\n", (root / sub).string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    int written = 0;
    int unchanged = 0;
    for (const auto& piece : quibblo::art::BuildCatalogue()) {
        const fs::path path =
            root / (piece.folder == quibblo::art::ArtFolder::Icons ? "icons" : "bitmaps") / piece.FileName();
        // A file that already holds these pixels is left alone, so a different
        // PNG encoder does not rewrite every picture.
        const auto existing = quibblo::art::ReadPng(path.string());
        // A missing or undecodable file has no value and is written anew. The sizes must be
        // compared as well as the pixels: a 2 x 8 and a 4 x 4 picture of one colour hold equal
        // pixel lists.
        if (existing && existing->Width() == piece.image.Width() && existing->Height() == piece.image.Height() &&
            existing->Pixels() == piece.image.Pixels()) {
            ++unchanged;
            continue;
        }
        if (!quibblo::art::WritePng(path.string(), piece.image)) {
            std::fprintf(stderr, "quibblo-art: cannot write %s\n", path.string().c_str());
            return 1;
        }
        ++written;
    }
    std::printf("quibblo-art: wrote %d pictures, %d unchanged, under %s\n", written, unchanged, root.string().c_str());
    return 0;
}

}  // namespace

// Exit status: 0 for success or help, 1 when a folder or picture cannot be written, 2 for bad
// arguments.
int main(int argc, char** argv) {
    using quibblo::art::ArtOptions;
    std::string problem;
    const auto options = quibblo::art::ParseArtOptions(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::fprintf(stderr, "quibblo-art: %s\n%s", problem.c_str(), quibblo::art::kArtUsage);
        return 2;
    }
    switch (options->task) {
        case ArtOptions::Task::Help: std::printf("%s", quibblo::art::kArtUsage); return 0;
        case ArtOptions::Task::Screens: return WriteScreens(options->folder);
        // Leaves the switch for the return below, so main has a return on every path.
        case ArtOptions::Task::Resources: break;
    }
    return WriteResources(options->folder);
}
