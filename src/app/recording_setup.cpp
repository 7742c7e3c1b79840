// Recording set-up.
#include "app/recording_setup.hpp"

#include <stdlib.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/runtime.hpp"
#include "platform/replay/build_identity.hpp"
#include "platform/replay/frame_player.hpp"
#include "platform/replay/recording_reader.hpp"
#include "platform/services/wall_clock.hpp"

namespace driftwood::app {

std::optional<LoadedReplay> LoadReplay(const std::filesystem::path& path, std::ostream& err) {
    platform::replay::RecordingFile file = platform::replay::ReadRecording(path);
    if (!file.ok()) {
        // The refusal is read only on this branch, where the file is not ok.
        err << "driftwood: --replay: " << path.string() << " is " << *file.refusal << "\n";
        return std::nullopt;
    }
    auto header = platform::replay::RecordingHeader::FromText(file.header);
    if (!header) {
        err << "driftwood: --replay: " << path.string() << " is a recording whose header cannot be read\n";
        return std::nullopt;
    }
    // Damage does not refuse the recording: it travels beside the stream to the player, which
    // Runtime builds from both.
    return LoadedReplay{std::move(*header), std::move(file.stream), std::move(file.damage)};
}

// Options not named here keep the command line's values, the data folder among them. The header's
// headless flag is left out too: Runtime::Start reads it from the header for the engine, while the
// option still picks the audio device.
void ApplyHeader(const platform::replay::RecordingHeader& header, Options& options) {
    options.seed = header.seed;
    options.scene = header.scene;
    options.autoplay = header.autoplay;
    options.noAds = header.noAds;
    options.testMatch = header.testMatch;
    options.windowWidth = header.windowWidth;
    options.windowHeight = header.windowHeight;
}

std::optional<std::string> ForeignRecording(const platform::replay::RecordingHeader& header,
                                            const std::string& contentFingerprint) {
    const std::string build = platform::replay::BuildId();
    // The build is compared first, so a recording that differs in both names only the build.
    if (header.build != build)
        return "the recording was made by another build (" + header.build + "; this is " + build + ")";
    if (header.content != contentFingerprint)
        return "the recording was made with other content (" + header.content + "; this content is " +
               contentFingerprint + ")";
    return std::nullopt;
}

int ReplayVerdict(Runtime& runtime, int code) {
    const platform::replay::FramePlayer* player = runtime.player();
    if (!player) return code;
    std::cerr << "driftwood: " << player->Verdict() << "\n";
    // A disagreement only turns success into 1; a run that already failed with 2 still returns 2.
    return code == 0 && !player->agreed() ? 1 : code;
}

std::filesystem::path MakeReplayFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "driftwood-replay-XXXXXX").string();
    // mkdtemp creates the folder and writes its name over the X's in place, so the pattern must be
    // a writable string and is the result afterwards. The fallback is a fixed path that is not
    // created here.
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / "driftwood-replay";
    return pattern;
}

std::filesystem::path NextRingRecording(const std::filesystem::path& dataDir) {
    const std::filesystem::path folder = dataDir / "recordings";
    std::error_code ec;
    std::vector<std::filesystem::path> kept;
    // A folder that does not exist yet sets ec instead of throwing; the loop is skipped and
    // nothing is pruned.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Both prefix and extension must match, so other files in the folder are neither counted
        // nor removed.
        if (name.rfind("run-", 0) == 0 && it->path().extension() == ".drec") kept.push_back(it->path());
    }
    // The names hold the time they were made: sorted by name is oldest first.
    std::sort(kept.begin(), kept.end());
    // At the limit one must go too, to make room for the new file: of 7 kept, 3 are removed, and
    // the new one makes 5. The entry leaves the list even when its removal fails, so the loop
    // ends.
    while (kept.size() >= static_cast<std::size_t>(KeptRecordings)) {
        std::filesystem::remove(kept.front(), ec);
        kept.erase(kept.begin());
    }
    std::filesystem::path next = folder / ("run-" + platform::WallClock::Stamp() + ".drec");
    // A name already taken gets -1, then -2, so an existing recording is not chosen again. Only
    // the path is made here; the recorder creates the file.
    for (int n = 1; std::filesystem::exists(next, ec); ++n)
        next = folder / ("run-" + platform::WallClock::Stamp() + "-" + std::to_string(n) + ".drec");
    return next;
}

}  // namespace driftwood::app
