// FramePlayer: plays a recording's stream back into a run built from its header. Each frame's step
// and input replace the loop's; wall-clock reads and outside randomness get the recorded answers;
// after each frame that starts a new second of game time the world's hash is compared. The first
// record the run does not match ends the replay, and `verdict` names the frame and the record.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/replay/byte_stream.hpp"
#include "platform/replay/frame_record.hpp"
#include "platform/replay/frame_tap.hpp"

namespace driftwood::platform::replay {

class FramePlayer : public FrameTap {
  public:
    // `stream`: the records after the header, as ReadRecording gives them; `damage`: why it stops
    // early, if it does. While it lives, the wall clock answers from the recording.
    FramePlayer(std::string stream, std::optional<std::string> damage);
    ~FramePlayer() override;
    FramePlayer(const FramePlayer&) = delete;
    FramePlayer& operator=(const FramePlayer&) = delete;

    bool BeforeTick(Engine& engine, FrameStep& step) override;
    bool AfterTick(Engine& engine) override;
    // The replay's pauses are the recording's own.
    void PauseBetweenFrames(Engine&, bool) override {}
    void EndFrames() override;
    void Finish() override;
    bool plays() const override { return true; }
    double recordedSeconds() const override { return _recordedSeconds; }

    std::uint64_t DrawEntropy();
    std::int64_t ReadClock();

    // The first difference, as one line; nullopt while the run matches.
    const std::optional<std::string>& difference() const { return _difference; }
    // One line for the end: agreed, differed (the difference), or played up to a damaged or cut
    // end.
    std::string Verdict() const;
    // The replay agreed with every record it played (a damaged or cut recording included).
    bool agreed() const { return !_difference; }
    std::uint64_t frames() const { return _frames; }
    std::uint64_t hashesChecked() const { return _hashes; }
    // The frames ran out before the recording said they ended (a crash, a damaged file).
    bool cutShort() const { return _cutShort; }

  private:
    // The next record's tag, without taking it; 0 at the end of the stream.
    std::uint8_t Peek() const;
    void Differ(const std::string& what);
    std::string Where() const;

    std::string _stream;
    ByteReader _in;
    std::optional<std::string> _damage;
    FrameRecord _last;
    std::uint64_t _frames = 0;
    std::uint64_t _records = 0;
    std::uint64_t _hashes = 0;
    long long _second = 0;
    double _gameTime = 0.0;
    double _recordedSeconds = 0.0;
    std::optional<std::string> _difference;
    bool _cutShort = false;
    bool _framesEnded = false;
    bool _stoppedEarly = false;
    bool _finished = false;
};

}  // namespace driftwood::platform::replay
