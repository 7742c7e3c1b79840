// FramePlayer.
#include "platform/replay/frame_player.hpp"

#include <fmt/core.h>

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/replay/record_tags.hpp"
#include "platform/replay/world_hash.hpp"
#include "platform/services/wall_clock.hpp"

namespace driftwood::platform::replay {

namespace {

// The sum of the recorded steps, read ahead once so a window can skip to the end of a long run.
double SumOfSteps(std::string_view stream) {
    ByteReader in(stream);
    FrameRecord frame;
    double seconds = 0.0;
    for (std::uint8_t tag = 0; in.Byte(tag);) {
        std::uint64_t bits = 0;
        std::int64_t signedBits = 0;
        std::uint8_t flag = 0;
        bool ok = true;
        switch (static_cast<Tag>(tag)) {
            case Tag::Frame:
                ok = frame.Read(in);
                if (ok) seconds += frame.dt;
                break;
            case Tag::Clock:
                ok = in.Signed(signedBits);
                break;
            case Tag::Entropy:
            case Tag::Hash:
                ok = in.Fixed64(bits);
                break;
            case Tag::Pause:
                ok = in.Byte(flag);
                break;
            case Tag::EndFrames:
            case Tag::End:
                break;
            default:
                ok = false;
        }
        if (!ok) break;
    }
    return seconds;
}

}  // namespace

FramePlayer::FramePlayer(std::string stream, std::optional<std::string> damage)
    : _stream(std::move(stream)),
      _in(_stream),
      _damage(std::move(damage)),
      _recordedSeconds(SumOfSteps(_stream)) {
    WallClock::SetSource([this] { return ReadClock(); });
}

FramePlayer::~FramePlayer() {
    WallClock::SetSource({});
}

std::uint8_t FramePlayer::Peek() const {
    ByteReader copy = _in;
    std::uint8_t tag = 0;
    return copy.Byte(tag) ? tag : 0;
}

std::string FramePlayer::Where() const {
    return fmt::format("frame {} (game time {:.2f} s)", _frames, _gameTime);
}

void FramePlayer::Differ(const std::string& what) {
    if (_difference) return;
    _difference = fmt::format("the replay differs at {}: record {}, {}", Where(), _records + 1, what);
}

bool FramePlayer::BeforeTick(Engine& engine, FrameStep& step) {
    if (_difference || _framesEnded) return false;
    // Pauses the recorded run heard between its last frame and this one, at the same moment: what
    // the game did on them (a save, its clock read) follows in the stream.
    while (Peek() == static_cast<std::uint8_t>(Tag::Pause)) {
        const std::size_t at = _in.offset();
        std::uint8_t skip = 0, flag = 0;
        _in.Byte(skip);
        if (!_in.Byte(flag) || flag > 1) {
            _in.Seek(at);
            if (flag > 1) {
                Differ("the recording has a pause that is neither on nor off");
                return false;
            }
            _cutShort = true;
            return false;
        }
        ++_records;
        engine.SendApplicationPause(flag == 1);
        step.pausedBetween = flag == 1;
        if (_difference) return false;
    }
    const std::uint8_t tag = Peek();
    if (tag == static_cast<std::uint8_t>(Tag::EndFrames)) {
        std::uint8_t skip = 0;
        _in.Byte(skip);
        ++_records;
        _framesEnded = true;
        return false;
    }
    if (tag == 0) {
        _cutShort = true;  // a crashed run's recording, or one cut at a damaged chunk
        return false;
    }
    if (tag != static_cast<std::uint8_t>(Tag::Frame)) {
        Differ(fmt::format("the recording has {} before the next frame, which the replay did not make",
                           TagName(tag)));
        return false;
    }
    const std::size_t at = _in.offset();
    std::uint8_t skip = 0;
    _in.Byte(skip);
    FrameRecord frame = _last;
    if (!frame.Read(_in)) {
        // A stream cut inside a record: the frames before it were whole.
        _in.Seek(at);
        _cutShort = true;
        return false;
    }
    ++_records;
    frame.PutInto(engine.input());
    step.dt = frame.dt;
    step.paused = frame.paused;
    _last = std::move(frame);
    ++_frames;
    return true;
}

bool FramePlayer::AfterTick(Engine& engine) {
    if (_difference) return false;
    _gameTime = engine.time().time;
    const auto second = static_cast<long long>(std::floor(engine.time().time));
    const bool hashHere = second != _second;
    _second = second;
    const std::uint8_t tag = Peek();
    if (!hashHere) {
        if (tag == static_cast<std::uint8_t>(Tag::Hash))
            Differ("the recording has a world hash after this frame; the replay's game time is at " +
                   fmt::format("{:.3f} s", engine.time().time));
        return !_difference;
    }
    if (tag == 0) return true;  // cut short: the next frame says so
    if (tag != static_cast<std::uint8_t>(Tag::Hash)) {
        Differ(fmt::format("the replay reached a new second of game time where the recording has {}",
                           TagName(tag)));
        return false;
    }
    const std::size_t at = _in.offset();
    std::uint8_t skip = 0;
    std::uint64_t recorded = 0;
    _in.Byte(skip);
    if (!_in.Fixed64(recorded)) {
        _in.Seek(at);
        return true;
    }
    const std::uint64_t actual = WorldHash(engine);
    if (actual != recorded) {
        Differ(fmt::format("the world hash is {:016x} where the recording has {:016x}", actual, recorded));
        return false;
    }
    ++_records;
    ++_hashes;
    return true;
}

void FramePlayer::EndFrames() {
    // Stopped before the recording's end (closed, interrupted, a screenshot's last frame): what the
    // run reads from here on has no counterpart in the recording.
    if (!_framesEnded && !_difference && Peek() == static_cast<std::uint8_t>(Tag::EndFrames)) {
        std::uint8_t skip = 0;  // the recorded run ended here too (it quit)
        _in.Byte(skip);
        ++_records;
        _framesEnded = true;
    }
    if (!_framesEnded && !_cutShort && !_difference) _stoppedEarly = true;
}

void FramePlayer::Finish() {
    if (_finished) return;
    _finished = true;
    WallClock::SetSource({});
    if (_difference || _cutShort || _stoppedEarly || !_framesEnded) return;
    const std::uint8_t tag = Peek();
    if (tag != static_cast<std::uint8_t>(Tag::End) && tag != 0)
        Differ(fmt::format("the recording has {} at the end that the replay did not make", TagName(tag)));
}

std::uint64_t FramePlayer::DrawEntropy() {
    if (!_difference && !_finished && !_stoppedEarly) {
        const std::size_t at = _in.offset();
        std::uint8_t tag = 0;
        std::uint64_t bits = 0;
        if (_in.Byte(tag) && tag == static_cast<std::uint8_t>(Tag::Entropy) && _in.Fixed64(bits)) {
            ++_records;
            return bits;
        }
        _in.Seek(at);
        if (tag != 0)  // a recording that ran out has no answer, and no quarrel either
            Differ(fmt::format("the game drew outside randomness where the recording has {}", TagName(tag)));
    }
    return 0x9e3779b97f4a7c15ull;  // the recording has no answer: any fixed bits will do
}

std::int64_t FramePlayer::ReadClock() {
    if (!_difference && !_finished && !_stoppedEarly) {
        const std::size_t at = _in.offset();
        std::uint8_t tag = 0;
        std::int64_t seconds = 0;
        if (_in.Byte(tag) && tag == static_cast<std::uint8_t>(Tag::Clock) && _in.Signed(seconds)) {
            ++_records;
            return seconds;
        }
        _in.Seek(at);
        // A run cut short saves at its end where the recording has nothing more to say.
        if (tag != 0) Differ(fmt::format("the game read the clock where the recording has {}", TagName(tag)));
    }
    return WallClock::SystemSeconds();
}

std::string FramePlayer::Verdict() const {
    if (_difference) return *_difference;
    const std::string agreed =
        fmt::format("the replay agreed with all {} of them ({} world hashes)", _frames, _hashes);
    if (_cutShort && _damage)
        return fmt::format("the recording is {}: its frames stop after frame {}; {}", *_damage, _frames,
                           agreed);
    if (_stoppedEarly)
        return fmt::format("the replay was stopped at frame {}, before the recording's end; {}", _frames,
                           agreed);
    if (_cutShort)
        return fmt::format("the recording stops after frame {} without its end (the game stopped there); {}",
                           _frames, agreed);
    return fmt::format("the replay agrees with the recording: {} frames, {} world hashes{}", _frames, _hashes,
                       _damage ? " (its end is " + *_damage + ")" : std::string());
}

}  // namespace driftwood::platform::replay
