// FrameRecorder: writes a recording of a run as it goes — each frame's step and input, each read of
// the wall clock and each draw of outside randomness as the game makes it, and the world's hash
// after every frame that starts a new second of game time. The file is flushed every thirty frames
// (half a second at 60 frames a second), so a crash loses at most those.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/replay/byte_stream.hpp"
#include "platform/replay/frame_record.hpp"
#include "platform/replay/frame_tap.hpp"

namespace driftwood::platform::replay {

class RecordingWriter;
struct RecordingHeader;

class FrameRecorder : public FrameTap {
  public:
    // Null (with the reason) when the file cannot be written. While it lives, the wall clock's
    // reads are recorded (WallClock's source is this recorder's).
    static std::unique_ptr<FrameRecorder> Create(const std::filesystem::path& path,
                                                 const RecordingHeader& header, std::string* error);
    ~FrameRecorder() override;

    bool BeforeTick(Engine& engine, FrameStep& step) override;
    bool AfterTick(Engine& engine) override;
    void PauseBetweenFrames(Engine& engine, bool paused) override;
    void Flush() override;
    void EndFrames() override;
    void Finish() override;
    bool plays() const override { return false; }

    // The window's steps are rounded to StepUnit (headless ones are exact already).
    void SetRoundSteps(bool round) { _roundSteps = round; }
    // Outside randomness, drawn from `source` and recorded.
    std::uint64_t DrawEntropy(std::uint64_t (*source)());
    std::int64_t ReadClock();

    std::uint64_t frames() const { return _frames; }
    std::size_t fileSize() const;
    const std::filesystem::path& path() const;

  private:
    FrameRecorder() = default;
    void Put();

    std::unique_ptr<RecordingWriter> _writer;
    ByteWriter _out;
    FrameRecord _last;
    std::uint64_t _frames = 0;
    std::uint64_t _unflushed = 0;
    long long _second = 0;
    bool _roundSteps = false;
    bool _finished = false;
};

}  // namespace driftwood::platform::replay
