// Recording and replay set-up for one run: reading and checking a recording to replay, and the
// ring of recordings the window keeps in the data folder.
#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.hpp"
#include "platform/replay/recording_header.hpp"

namespace driftwood::app {

class Runtime;

struct LoadedReplay {
    platform::replay::RecordingHeader header;
    std::string stream;
    std::optional<std::string> damage;
};

// Reads --replay's file; nullopt (with one line on err) when it is no readable recording.
std::optional<LoadedReplay> LoadReplay(const std::filesystem::path& path, std::ostream& err);
// The recorded run's settings (seed, scene, autoplay, window size...) in place of the command line's.
void ApplyHeader(const platform::replay::RecordingHeader& header, Options& options);
// The one line refusing a recording of another build or other content; nullopt when it is this
// build's with this content.
std::optional<std::string> ForeignRecording(const platform::replay::RecordingHeader& header,
                                            const std::string& contentFingerprint);
// Says how a replay went, once the run has ended (on stderr); a replay that differs ends with 1.
int ReplayVerdict(Runtime& runtime, int code);
// A new folder under the system's temporary folder for a replay given no --data-dir.
std::filesystem::path MakeReplayFolder();

// How many of the window's recordings the data folder keeps, newest first.
inline constexpr int KeptRecordings = 5;
// <data-dir>/recordings/run-<UTC time>.drec for this run, after removing the oldest so that with it
// KeptRecordings remain.
std::filesystem::path NextRingRecording(const std::filesystem::path& dataDir);

}  // namespace driftwood::app
