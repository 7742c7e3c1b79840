// Finding content/ at run time.
#include "platform/content/content_location.hpp"

#include <system_error>

namespace driftwood::platform {
namespace {

// Picks the folder to load game content from: the first candidate, in order, that directly holds a
// regular .json file. FindContent writes the candidates into `tried` before testing them, and
// MissingMessage prints that same list. A folder that is missing or cannot be opened simply does
// not count.
bool HoldsContent(const std::filesystem::path& directory) {
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) return false;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) return true;
    }
    return false;
}

}  // namespace

std::string ContentLocation::MissingMessage() const {
    std::string message = "no game content found (tried: ";
    for (std::size_t i = 0; i < tried.size(); ++i) {
        if (i > 0) message += ", ";
        message += tried[i].string();
    }
    return message + ")";
}

std::filesystem::path ExecutableDirectory() {
#ifdef __EMSCRIPTEN__
    return "/";  // the page preloads content/ at the root of its file system
#else
    std::error_code ec;
    // If the link cannot be read the result is an empty path, and FindContent then has no
    // candidates unless an override is given.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
#endif
}

std::filesystem::path InstalledDataDirectory(const std::filesystem::path& executableDirectory) {
    // Works on the text alone, without touching the disk: /opt/game/bin becomes
    // /opt/game/share/driftwood.
    return (executableDirectory / ".." / "share" / "driftwood").lexically_normal();
}

ContentLocation FindContent(const std::optional<std::filesystem::path>& overrideDirectory,
                            const std::filesystem::path& executableDirectory) {
    ContentLocation location;
    if (overrideDirectory) {
        // No fallback follows an override, so a mistyped folder is reported instead of being
        // replaced by other content.
        location.tried.push_back(*overrideDirectory);
    } else if (!executableDirectory.empty()) {
        location.tried.push_back(executableDirectory / "content");
        location.tried.push_back(InstalledDataDirectory(executableDirectory) / "content");
    }
    for (const auto& candidate : location.tried) {
        if (HoldsContent(candidate)) {
            location.directory = candidate;
            break;
        }
    }
    return location;
}

}  // namespace driftwood::platform
