// ReadRecording: a recording file's header and its record stream, read whole (a minute of play is
// a few tens of KB). The stream holds every chunk up to the first one that is cut short or fails its
// check; `damage` then says where, so a replay can play up to there and say so.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace driftwood::platform::replay {

struct RecordingFile {
    // Empty when the file is no recording at all; the reason is then in `refusal`.
    std::string header;
    std::string stream;
    std::optional<std::string> refusal;
    // Why the stream stops early: "cut short at byte N", "damaged at byte N" (nullopt when whole).
    std::optional<std::string> damage;
    bool ok() const { return !refusal; }
};

RecordingFile ReadRecording(const std::filesystem::path& path);
// The same from the file's bytes (tests, the browser's downloads).
RecordingFile ReadRecordingBytes(const std::string& bytes);

}  // namespace driftwood::platform::replay
