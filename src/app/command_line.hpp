// CommandLine: the options of the driftwood executable.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace driftwood::app {

struct Options {
    bool headless = false;
    double seconds = -1.0;  // headless: game seconds to run; below 0 (no --seconds): until quit
    bool autoplay = false;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    // Where content/ is; unset: found beside the executable or under the install prefix.
    std::optional<std::filesystem::path> contentDir;
    std::string scene = "raft";
    std::filesystem::path screenshot;
    int frames = 0;
    int windowWidth = 540;
    int windowHeight = 960;
    bool dumpPrefs = false;
    bool noAds = false;
    std::string abSample;    // the A/B sample to play ("control", "battle", ...); empty: the drawn one
    bool testMatch = false;  // matches use the test score buttons, not the duel
    double frameTime = 1.0 / 60.0;
    bool verbose = false;
    // Recordings: --record writes one; --replay plays one back (in the window, or with --headless as
    // fast as it goes); the window records every run into the data folder unless --no-record.
    std::filesystem::path record;
    std::filesystem::path replay;
    bool noRecord = false;
    bool replayAnyBuild = false;  // play a recording of another build or content, to see where it differs
    bool dataDirGiven = false;
    // Display choices, saved into the data folder as if chosen in the settings panel.
    std::optional<int> textSize;  // percent: 100, 125 or 150
    bool reducedMotion = false;
    bool leftHanded = false;
};

// Parses argv; on --help or a bad option prints and returns the exit code to end with.
struct ParseResult {
    Options options;
    std::optional<int> exitCode;
};
ParseResult ParseCommandLine(int argc, char** argv);

// $XDG_DATA_HOME/driftwood, else ~/.local/share/driftwood.
std::filesystem::path DefaultDataDir();

}  // namespace driftwood::app
