#include "resources/ResourceLibrary.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ExecutableFolder.h"
#include "resources/PngImage.h"
#include "resources/ResourceSizes.h"

namespace quibblo {
namespace {

// An override file larger than this is refused unread; the largest picture
// the program uses is a small fraction of it.
constexpr std::uintmax_t kMaxOverrideFileBytes = 16U * 1024U * 1024U;

using ResourceKey = std::pair<ResourceType, int>;

const char* FolderName(ResourceType type)
{
    return type == ResourceType::Bitmap ? "bitmaps" : "icons";
}

const char* TypeName(ResourceType type)
{
    return type == ResourceType::Bitmap ? "bitmap" : "icon";
}

// The id of a file named <id>.png or <id>-<short-name>.png (extension in any
// case); nothing for any other name.
std::optional<int> IdFromFileName(const std::string& name)
{
    std::size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])) != 0) {
        ++digits;
    }
    if (digits == 0 || digits > 6 || name.size() < digits + 4) {
        return std::nullopt;
    }
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png") {
        return std::nullopt;
    }
    const std::string rest = name.substr(digits, name.size() - 4 - digits);
    if (!rest.empty()) {
        const bool named = rest.size() > 1 && rest[0] == '-' &&
                           std::all_of(rest.begin() + 1, rest.end(), [](unsigned char c) {
                               return std::isalnum(c) != 0 || c == '-' || c == '_';
                           });
        if (!named) {
            return std::nullopt;
        }
    }
    return std::stoi(name.substr(0, digits));
}

// The override files present in a folder, by type and id.
using OverrideIndex = std::map<ResourceKey, std::vector<std::filesystem::path>>;

OverrideIndex IndexOverrideFolder(const std::filesystem::path& folder)
{
    OverrideIndex index;
    for (const ResourceType type : {ResourceType::Bitmap, ResourceType::Icon}) {
        std::error_code error;
        std::filesystem::directory_iterator entry(folder / FolderName(type), error);
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            if (const auto id = IdFromFileName(entry->path().filename().string())) {
                auto& files = index[{type, *id}];
                files.push_back(entry->path());
                std::sort(files.begin(), files.end());
            }
        }
    }
    return index;
}

std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxOverrideFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

// Decodes a resource's PNG bytes, refusing a picture whose size differs from
// the one the program relies on.
std::shared_ptr<const RgbImage> DecodeResource(std::span<const std::uint8_t> bytes, ResourceType type, int id,
                                               std::string& problem)
{
    const auto size = ReadPngSize(bytes);
    if (!size) {
        problem = "not a PNG file";
        return nullptr;
    }
    if (const auto expected = ExpectedResourceSize(type, id);
        expected && (expected->width != size->width || expected->height != size->height)) {
        problem = "size " + std::to_string(size->width) + " x " + std::to_string(size->height) + ", expected " +
                  std::to_string(expected->width) + " x " + std::to_string(expected->height);
        return nullptr;
    }
    auto image = DecodePng(bytes, problem);
    if (!image) {
        return nullptr;
    }
    return std::make_shared<const RgbImage>(std::move(*image));
}

std::optional<std::span<const std::uint8_t>> EmbeddedBytes(ResourceType type, int id)
{
    for (const EmbeddedResource& resource : EmbeddedResources()) {
        if (resource.type == type && resource.id == id) {
            return resource.bytes;
        }
    }
    return std::nullopt;
}

ResourceLookup Resolve(ResourceType type, int id, const OverrideIndex& overrides)
{
    ResourceLookup lookup;
    if (const auto files = overrides.find({type, id}); files != overrides.end()) {
        const auto& paths = files->second;
        if (paths.size() > 1) {
            lookup.problem = paths[0].string() + ": more than one override file for " + TypeName(type) + " " +
                             std::to_string(id);
        } else if (const auto bytes = ReadSmallFile(paths[0]); !bytes) {
            lookup.problem = paths[0].string() + ": cannot be read";
        } else {
            std::string problem;
            lookup.image = DecodeResource(*bytes, type, id, problem);
            if (lookup.image) {
                lookup.origin = ResourceOrigin::OverrideFile;
                return lookup;
            }
            lookup.problem = paths[0].string() + ": " + problem;
        }
    }
    const auto embedded = EmbeddedBytes(type, id);
    if (!embedded) {
        if (lookup.problem.empty()) {
            lookup.problem = std::string("no ") + TypeName(type) + " " + std::to_string(id);
        }
        return lookup;
    }
    std::string problem;
    lookup.image = DecodeResource(*embedded, type, id, problem);
    if (lookup.image) {
        lookup.origin = ResourceOrigin::Embedded;
    } else {
        lookup.problem += (lookup.problem.empty() ? "" : "; ") + std::string("built-in ") + TypeName(type) + " " +
                          std::to_string(id) + ": " + problem;
    }
    return lookup;
}

struct Library {
    std::mutex mutex;
    std::optional<std::filesystem::path> folder;
    std::optional<OverrideIndex> overrides;
    std::map<ResourceKey, ResourceLookup> cache;

    const std::filesystem::path& Folder()
    {
        if (!folder) {
            folder = platform::ExecutableFolder() / "resources";
        }
        return *folder;
    }
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

}  // namespace

std::filesystem::path ResourceOverrideFolder()
{
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    return library.Folder();
}

void SetResourceOverrideFolder(const std::filesystem::path& folder)
{
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    library.folder = folder;
    library.overrides.reset();
    library.cache.clear();
}

ResourceLookup LookUpResource(ResourceType type, int id)
{
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    if (const auto cached = library.cache.find({type, id}); cached != library.cache.end()) {
        return cached->second;
    }
    if (!library.overrides) {
        library.overrides = IndexOverrideFolder(library.Folder());
    }
    return library.cache[{type, id}] = Resolve(type, id, *library.overrides);
}

std::shared_ptr<const RgbImage> LoadResourceImage(ResourceType type, int id)
{
    return LookUpResource(type, id).image;
}

}  // namespace quibblo
