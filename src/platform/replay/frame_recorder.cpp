// FrameRecorder.
#include "platform/replay/frame_recorder.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/replay/record_tags.hpp"
#include "platform/replay/recording_header.hpp"
#include "platform/replay/recording_writer.hpp"
#include "platform/replay/world_hash.hpp"
#include "platform/services/wall_clock.hpp"

namespace driftwood::platform::replay {

namespace {
// Writes a run's outside inputs as a sequence of tagged records, in the order the run meets them.
// A frame's record goes out before its tick, clock reads and entropy draws follow as they happen,
// and a hash closes the frame when a new second begins. The player expects this very order, so
// moving a write changes what a replay accepts. Records pass through one shared buffer to the
// writer, which is flushed between frames once this many have gathered.
constexpr std::uint64_t FramesPerFlush = 30;
}

std::unique_ptr<FrameRecorder> FrameRecorder::Create(const std::filesystem::path& path,
                                                     const RecordingHeader& header, std::string* error) {
    std::unique_ptr<FrameRecorder> recorder(new FrameRecorder());
    recorder->_writer = RecordingWriter::Create(path, header.ToText(), error);
    if (!recorder->_writer) return nullptr;
    // The source holds a plain pointer to the recorder, so it must be cleared before the recorder
    // goes; Finish does that.
    WallClock::SetSource([r = recorder.get()] { return r->ReadClock(); });
    return recorder;
}

FrameRecorder::~FrameRecorder() {
    Finish();
}

std::size_t FrameRecorder::fileSize() const {
    return _writer->fileSize();
}

const std::filesystem::path& FrameRecorder::path() const {
    return _writer->path();
}

// Empties the buffer after handing it over, so the next record starts clean and nothing is
// appended twice.
void FrameRecorder::Put() {
    _writer->Append(_out.bytes());
    _out.Clear();
}

bool FrameRecorder::BeforeTick(Engine& engine, FrameStep& step) {
    if (_finished) return true;
    // Changes the caller's step too, so the live run ticks by the number that is stored: 0.016666
    // becomes 1667 units, 0.01667.
    if (_roundSteps) step.dt = std::round(step.dt / StepUnit) * StepUnit;
    // Chunks end between frames: a reader that stops at a damaged chunk stops on a whole frame.
    if (_unflushed >= FramesPerFlush) {
        _writer->Flush();
        _unflushed = 0;
    }
    FrameRecord frame;
    frame.TakeFrom(engine.input());
    frame.dt = step.dt;
    frame.paused = step.paused;
    _out.Byte(static_cast<std::uint8_t>(Tag::Frame));
    frame.Write(_last, _out);
    Put();
    // The next frame is stored as its difference from this one. The player keeps the same chain,
    // starting from the same default record.
    _last = std::move(frame);
    ++_frames;
    ++_unflushed;
    return true;
}

bool FrameRecorder::AfterTick(Engine& engine) {
    if (_finished) return true;
    const auto second = static_cast<long long>(std::floor(engine.time().time));
    // Game time from 0.99 to 1.01 writes a hash, and a jump from 1.9 to 3.1 writes just one.
    // Counting starts at second 0, so the first frames get none.
    if (second != _second) {
        _second = second;
        _out.Byte(static_cast<std::uint8_t>(Tag::Hash));
        _out.Fixed64(WorldHash(engine));
        Put();
    }
    return true;
}

void FrameRecorder::PauseBetweenFrames(Engine& engine, bool paused) {
    if (!_finished) {
        _out.Byte(static_cast<std::uint8_t>(Tag::Pause));
        _out.Byte(paused ? 1 : 0);
        Put();
    }
    // Before the engine hears it: the save it makes reads the clock after this record.
    engine.SendApplicationPause(paused);
    Flush();
}

void FrameRecorder::Flush() {
    if (_finished) return;
    _writer->Flush();
    _unflushed = 0;
}

// Recording stays on after this: clock reads and draws made by the last save still land between
// this tag and the End tag.
void FrameRecorder::EndFrames() {
    if (_finished) return;
    _out.Byte(static_cast<std::uint8_t>(Tag::EndFrames));
    Put();
    _writer->Flush();
}

void FrameRecorder::Finish() {
    if (_finished) return;
    // Makes a second call do nothing, and later clock reads and draws go through without being
    // recorded.
    _finished = true;
    _out.Byte(static_cast<std::uint8_t>(Tag::End));
    Put();
    _writer->Close();
    WallClock::SetSource({});
}

std::uint64_t FrameRecorder::DrawEntropy(std::uint64_t (*source)()) {
    const std::uint64_t bits = source();
    if (_finished) return bits;
    _out.Byte(static_cast<std::uint8_t>(Tag::Entropy));
    _out.Fixed64(bits);
    Put();
    return bits;
}

std::int64_t FrameRecorder::ReadClock() {
    const std::int64_t now = WallClock::SystemSeconds();
    if (_finished) return now;
    _out.Byte(static_cast<std::uint8_t>(Tag::Clock));
    _out.Signed(now);
    Put();
    return now;
}

}  // namespace driftwood::platform::replay
