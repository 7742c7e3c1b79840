// Where the game's content/ folder is, found at run time: an explicit folder (--content-dir), else
// content/ beside the executable (the build tree), else share/driftwood/content under the install
// prefix (bin/driftwood -> ../share/driftwood/content). No source path is compiled in.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace driftwood::platform {

struct ContentLocation {
    // The folder found; empty when none of the candidates holds content.
    std::filesystem::path directory;
    // Every folder looked at, in order.
    std::vector<std::filesystem::path> tried;

    bool found() const { return !directory.empty(); }
    // "no game content found (tried: A, B)": the one line to print when nothing was found.
    std::string MissingMessage() const;
};

// The folder of the running executable (from /proc/self/exe); empty if the system does not say.
std::filesystem::path ExecutableDirectory();

// The install tree's share/driftwood folder for an executable in `executableDirectory`.
std::filesystem::path InstalledDataDirectory(const std::filesystem::path& executableDirectory);

// Looks for content: `overrideDirectory` alone when given, else beside `executableDirectory`, then
// under its install prefix. A folder counts when it holds at least one .json file.
ContentLocation FindContent(const std::optional<std::filesystem::path>& overrideDirectory,
                            const std::filesystem::path& executableDirectory = ExecutableDirectory());

}  // namespace driftwood::platform
