// RecordingHeader: what a recording says about the run before its first frame — which build and
// content made it, the settings the game was started with, and the whole saved store it started
// from, so that a recording stands on its own.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace driftwood::platform {
class PrefsStore;
}

namespace driftwood::platform::replay {

struct RecordingHeader {
    std::string build;    // BuildId() of the build that recorded
    std::string content;  // ContentFingerprint() of the content it played
    std::uint64_t seed = 1;
    std::string scene = "raft";
    bool autoplay = false;
    bool noAds = false;
    bool testMatch = false;
    bool headless = true;  // the engine ran headless (the simulated ads close themselves then)
    int windowWidth = 540;
    int windowHeight = 960;
    // The settings panel offered this recording for download (the browser's): a replay builds the
    // same panel.
    bool recordingDownload = false;
    std::int64_t startedAt = 0;  // wall clock at the start, for people reading the file
    // The saved store at the start, every key in byte order.
    std::vector<std::pair<std::string, std::variant<int, std::string>>> store;

    void TakeStore(const PrefsStore& prefs);
    // Replaces whatever `prefs` holds with the recorded store (not flushed).
    void PutStore(PrefsStore& prefs) const;

    std::string ToText() const;
    // nullopt when the text is not a header.
    static std::optional<RecordingHeader> FromText(const std::string& text);
};

}  // namespace driftwood::platform::replay
