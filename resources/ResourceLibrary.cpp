/*
 * Finds a picture by type and id, preferring a PNG in an override folder to the compiled-in bytes.
 * One process-wide Library holds the folder, the index of override files, the cache and the
 * warning sink; the public functions take its mutex, and the helpers run under that lock without
 * taking it themselves. The first lookup scans the folder into the index, and each new key is then
 * resolved through TryOverride and, failing that, EmbeddedBytes. Outcomes are cached, failures
 * included, so files changed later go unnoticed until SetResourceOverrideFolder drops both index
 * and cache.
 */
#include "resources/ResourceLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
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

const char* FolderName(ResourceType type) { return type == ResourceType::Bitmap ? "bitmaps" : "icons"; }

const char* TypeName(ResourceType type) { return type == ResourceType::Bitmap ? "bitmap" : "icon"; }

bool HasPngExtension(const std::string& name) {
    // Without this check the unsigned subtraction below would wrap round and substr would throw
    // for a name shorter than the extension.
    if (name.size() < 4) {
        return false;
    }
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

// The id of a file named <id>.png or <id>-<short-name>.png (extension in any
// case); nothing for any other name.
std::optional<int> IdFromFileName(const std::string& name) {
    std::size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])) != 0) {
        ++digits;
    }
    // At most six digits keeps std::stoi below from overflowing an int, and the length test keeps
    // the subtraction in the next statement from wrapping.
    if (digits == 0 || digits > 6 || name.size() < digits + 4 || !HasPngExtension(name)) {
        return std::nullopt;
    }
    // What lies between the digits and the extension: "131-open.png" has 12 characters and 3
    // digits, so 5 are taken, "-open". "131.png" leaves nothing, which is allowed, while
    // "131-.png" leaves a lone "-", which is not.
    const std::string rest = name.substr(digits, name.size() - 4 - digits);
    if (!rest.empty()) {
        const bool named = rest.size() > 1 && rest[0] == '-' &&
                           std::all_of(rest.begin() + 1, rest.end(),
                                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '_'; });
        if (!named) {
            return std::nullopt;
        }
    }
    // Leading zeros vanish here, so "0131.png" and "131.png" both give 131 and count as two files
    // for one id.
    return std::stoi(name.substr(0, digits));
}

// The override files present in a folder, by type and id.
using OverrideIndex = std::map<ResourceKey, std::vector<std::filesystem::path>>;

void WriteWarningToStandardError(const std::string& line) {
    std::string printable = line;
    for (char& c : printable) {
        const auto u = static_cast<unsigned char>(c);
        // File names may hold control bytes; replacing them keeps a warning on one line and
        // terminal sequences out of the output. Bytes above 0x7F pass, so UTF-8 names stay
        // readable.
        if (u < 0x20 || u == 0x7F) {
            c = '?';
        }
    }
    std::fprintf(stderr, "warning: %s\n", printable.c_str());
}

OverrideIndex IndexOverrideFolder(const std::filesystem::path& folder, const ResourceWarningSink& warn) {
    OverrideIndex index;
    for (const ResourceType type : {ResourceType::Bitmap, ResourceType::Icon}) {
        std::error_code error;
        std::filesystem::directory_iterator entry(folder / FolderName(type), error);
        std::vector<std::filesystem::path> misnamed;
        // A missing subfolder sets error at construction, so the loop is skipped without a
        // warning. Both construction and increment report through error instead of throwing.
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (const auto id = IdFromFileName(name)) {
                auto& files = index[{type, *id}];
                files.push_back(entry->path());
                // Directory order is unspecified; sorting makes the order of the warnings, and the
                // file named first in a problem text, the same on every run.
                std::sort(files.begin(), files.end());
            } else if (HasPngExtension(name)) {
                misnamed.push_back(entry->path());
            }
        }
        std::sort(misnamed.begin(), misnamed.end());
        for (const auto& path : misnamed) {
            warn("picture override " + path.string() + " ignored: the name is not <id>.png or <id>-<name>.png");
        }
    }
    return index;
}

std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > kMaxOverrideFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Fails when the file could not be opened or has shrunk since its size was taken. An empty
    // file succeeds with no bytes and is turned down later as not being a PNG.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

// Decodes a resource's PNG bytes, refusing a picture whose size differs from
// the one the program relies on.
std::shared_ptr<const PlainImage> DecodeResource(std::span<const std::uint8_t> bytes, ResourceType type, int id,
                                                 std::string& problem) {
    // The header alone gives the size, so a picture of the wrong size is refused before anything
    // is decompressed.
    const auto size = ReadPngSize(bytes);
    if (!size) {
        problem = "not a PNG file";
        return nullptr;
    }
    // With no expected size, any size passes here and only DecodePng's own limits apply.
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
    return std::make_shared<const PlainImage>(std::move(*image));
}

std::optional<std::span<const std::uint8_t>> EmbeddedBytes(ResourceType type, int id) {
    for (const EmbeddedResource& resource : EmbeddedResources()) {
        if (resource.type == type && resource.id == id) {
            return resource.bytes;
        }
    }
    return std::nullopt;
}

// Why the override files of a resource were refused; nothing when there
// were none or one was taken.
struct OverrideRefusal {
    // Never empty: IndexOverrideFolder adds a path to each entry it creates, which lets Resolve
    // take files[0] unchecked.
    std::vector<std::filesystem::path> files;
    std::string reason;
};

// Tries the resource's override file; on success fills lookup and returns
// nothing to refuse.
std::optional<OverrideRefusal> TryOverride(ResourceType type, int id, const OverrideIndex& overrides,
                                           ResourceLookup& lookup) {
    const auto files = overrides.find({type, id});
    if (files == overrides.end()) {
        return std::nullopt;
    }
    const auto& paths = files->second;
    // With two files for one id, such as "131.png" and "131-open.png", neither is preferred: both
    // are refused and both are reported.
    if (paths.size() > 1) {
        return OverrideRefusal{
            paths, std::string("more than one override file for ") + TypeName(type) + " " + std::to_string(id)};
    }
    const auto bytes = ReadSmallFile(paths[0]);
    if (!bytes) {
        return OverrideRefusal{paths, "cannot be read"};
    }
    std::string problem;
    lookup.image = DecodeResource(*bytes, type, id, problem);
    if (!lookup.image) {
        return OverrideRefusal{paths, problem};
    }
    // Set only once the image has decoded, because Resolve takes this origin as the sign of
    // success.
    lookup.origin = ResourceOrigin::OverrideFile;
    return std::nullopt;
}

ResourceLookup Resolve(ResourceType type, int id, const OverrideIndex& overrides, const ResourceWarningSink& warn) {
    ResourceLookup lookup;
    const std::optional<OverrideRefusal> refusal = TryOverride(type, id, overrides, lookup);
    // The origin is tested rather than the refusal, since an empty refusal also means that there
    // was no override file at all.
    if (lookup.origin == ResourceOrigin::OverrideFile) {
        return lookup;
    }
    if (refusal) {
        // Kept even if the compiled-in picture then loads, so a non-empty problem does not mean
        // that image is null.
        lookup.problem = refusal->files[0].string() + ": " + refusal->reason;
    }
    if (const auto embedded = EmbeddedBytes(type, id)) {
        std::string problem;
        lookup.image = DecodeResource(*embedded, type, id, problem);
        if (lookup.image) {
            lookup.origin = ResourceOrigin::Embedded;
        } else {
            // When the override was refused too, both reasons are kept, joined by "; ".
            lookup.problem += (lookup.problem.empty() ? "" : "; ") + std::string("built-in ") + TypeName(type) + " " +
                              std::to_string(id) + ": " + problem;
        }
    } else if (lookup.problem.empty()) {
        lookup.problem = std::string("no ") + TypeName(type) + " " + std::to_string(id);
    }
    // The warnings wait until here because their ending depends on whether the compiled-in picture
    // could be decoded.
    if (refusal) {
        const std::string outcome =
            lookup.image ? "the built-in picture is used"
                         : std::string("there is no ") + TypeName(type) + " " + std::to_string(id) + " to use instead";
        for (const auto& path : refusal->files) {
            warn("picture override " + path.string() + " refused: " + refusal->reason + "; " + outcome);
        }
    }
    return lookup;
}

struct Library {
    std::mutex mutex;
    ResourceWarningSink warn = WriteWarningToStandardError;
    // Empty until it is set or first asked for; Folder() then fills in the default. Callers of
    // Folder() must hold the mutex, as it may write this field.
    std::optional<std::filesystem::path> folder;
    // Empty means not scanned yet, which differs from a scan that found no files.
    std::optional<OverrideIndex> overrides;
    std::map<ResourceKey, ResourceLookup> cache;

    const std::filesystem::path& Folder() {
        if (!folder) {
            folder = platform::ExecutableFolder() / "resources";
        }
        return *folder;
    }
};

Library& TheLibrary() {
    // Built on first use, which C++ makes thread-safe, so lookups work even during the start-up of
    // other static objects.
    static Library library;
    return library;
}

}  // namespace

std::filesystem::path ResourceOverrideFolder() {
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    return library.Folder();
}

void SetResourceOverrideFolder(const std::filesystem::path& folder) {
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    library.folder = folder;
    // Index and cache must go together, or pictures from the old folder would still be served.
    // Images already handed out live on through their shared pointers.
    library.overrides.reset();
    library.cache.clear();
}

void SetResourceWarningSink(ResourceWarningSink sink) {
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    // An empty sink restores the default, since calling an empty std::function would throw.
    library.warn = sink ? std::move(sink) : ResourceWarningSink(WriteWarningToStandardError);
}

ResourceLookup LookUpResource(ResourceType type, int id) {
    Library& library = TheLibrary();
    // Held through scanning, decoding and warning, so two threads asking for the same picture
    // never decode it twice; the second waits and finds it cached.
    const std::lock_guard lock(library.mutex);
    if (const auto cached = library.cache.find({type, id}); cached != library.cache.end()) {
        return cached->second;
    }
    if (!library.overrides) {
        library.overrides = IndexOverrideFolder(library.Folder(), library.warn);
    }
    // The right side of an assignment is evaluated first, so if Resolve throws, no blank entry is
    // left in the cache.
    return library.cache[{type, id}] = Resolve(type, id, *library.overrides, library.warn);
}

std::shared_ptr<const PlainImage> LoadResourceImage(ResourceType type, int id) {
    return LookUpResource(type, id).image;
}

}  // namespace quibblo
