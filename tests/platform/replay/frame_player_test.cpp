// A run recorded frame by frame and played back into a fresh engine: the same input reaches the game
// on every frame, the wall clock gives the recorded answers, and the first world that differs, or a
// damaged file, stops the replay where it should.
#include "platform/replay/frame_player.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/objects/component.hpp"
#include "platform/replay/frame_recorder.hpp"
#include "platform/replay/recording_header.hpp"
#include "platform/replay/recording_reader.hpp"
#include "platform/services/wall_clock.hpp"

namespace driftwood::testing {
namespace {

using platform::Engine;
using platform::Input;
using platform::replay::FramePlayer;
using platform::replay::FrameRecorder;
using platform::replay::FrameStep;
using platform::replay::FrameTap;

// Walks by the input's steering, notes every frame's input as the game saw it, and lets the wall
// clock move it now and then, so that every outside answer shows in the world.
struct ReplayWalker : platform::Component {
    float speed = 2.0f;
    std::vector<std::string> seen;
    void Update() override {
        const Input& in = engine().input();
        seen.push_back(std::to_string(in.pointerDown) + std::to_string(in.pointerPressed) +
                       std::to_string(in.pointerReleased) + " " + std::to_string(in.pointerPosition.x) + "," +
                       std::to_string(in.pointerPosition.y) + " " + in.typedText + (in.enter ? "!" : "") +
                       " " + std::to_string(engine().time().unscaledDeltaTime));
        glm::vec3 p = transform().LocalPosition();
        p += glm::vec3(in.steer.x, 0.0f, in.steer.y) * speed * static_cast<float>(engine().time().deltaTime);
        if (engine().time().frameCount % 50 == 0)
            p.y = static_cast<float>(platform::WallClock::UnixSeconds() % 1000);
        transform().SetLocalPosition(p);
    }
    // As the game's save on pause: it reads the clock, and it changes the world.
    void OnApplicationPause(bool paused) override {
        seen.push_back(std::string(paused ? "hidden" : "shown") + " after frame " +
                       std::to_string(engine().time().frameCount) + " at " +
                       std::to_string(platform::WallClock::UnixSeconds()));
        transform().SetLocalPosition(transform().LocalPosition() +
                                     glm::vec3(0.0f, 0.0f, paused ? 1.0f : 0.5f));
    }
};

// What a window writes: a drag, a tap pressed and let go within one frame, typing, a changing step.
void WindowInput(Input& in, int frame) {
    in.steer = glm::vec2(std::sin(frame * 0.05f), std::cos(frame * 0.03f));
    if (frame == 20) in.PointerDown({100.0f, 700.0f});
    if (frame > 20 && frame < 60) in.PointerMove({100.0f + frame, 700.0f - frame});
    if (frame == 60) in.PointerUp();
    if (frame == 90) {
        in.PointerDown({300.0f, 400.0f});
        in.PointerUp();
    }
    if (frame == 120) {
        in.typedText = "ahoy";
        in.enter = true;
    }
}

struct ReplayRun {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    ReplayWalker* walker = &engine->CreateObject("walker").AddComponent<ReplayWalker>();

    // Frames through the tap until it stops or `frames` ran; the recorder's input is written first,
    // and the page is hidden and shown again between the frames listed in `hideAfter`.
    int Play(FrameTap& tap, int frames, bool writeInput, std::vector<int> hideAfter = {}) {
        int ran = 0;
        for (int i = 0; i < frames; ++i) {
            if (std::find(hideAfter.begin(), hideAfter.end(), i) != hideAfter.end()) {
                tap.PauseBetweenFrames(*engine, true);
                tap.PauseBetweenFrames(*engine, false);
            }
            if (writeInput) WindowInput(engine->input(), i);
            FrameStep step{1.0 / 60.0 + (i % 4) * 0.00123, false};
            if (!tap.BeforeTick(*engine, step)) break;
            engine->Tick(step.dt);
            ++ran;
            if (!tap.AfterTick(*engine)) break;
        }
        tap.EndFrames();
        tap.Finish();
        return ran;
    }
};

class FramePlayerTest : public ::testing::Test {
  protected:
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("driftwood-replay-test-" + std::to_string(getpid()) + ".drec");
    ~FramePlayerTest() override { std::filesystem::remove(path); }

    // Records `frames` frames of a ReplayRun (with rounded window steps) and returns it.
    std::unique_ptr<ReplayRun> Record(int frames, std::vector<int> hideAfter = {}) {
        auto run = std::make_unique<ReplayRun>();
        std::string error;
        auto recorder = FrameRecorder::Create(path, platform::replay::RecordingHeader{}, &error);
        EXPECT_TRUE(recorder) << error;
        recorder->SetRoundSteps(true);
        run->Play(*recorder, frames, true, std::move(hideAfter));
        return run;
    }
    std::string Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(FramePlayerTest, AReplayGivesTheGameTheRecordedInputEveryFrame) {
    auto recorded = Record(300);
    const auto file = platform::replay::ReadRecording(path);
    ASSERT_TRUE(file.ok()) << *file.refusal;
    EXPECT_FALSE(file.damage);

    // The replay's own clock says something else: the recorded answers must win.
    platform::WallClock::SetSource([] { return std::int64_t{42}; });
    ReplayRun replay;
    FramePlayer player(file.stream, file.damage);
    EXPECT_EQ(replay.Play(player, 100000, false), 300);
    platform::WallClock::SetSource({});

    EXPECT_TRUE(player.agreed()) << player.Verdict();
    EXPECT_FALSE(player.cutShort());
    EXPECT_EQ(player.frames(), 300u);
    EXPECT_GE(player.hashesChecked(), 4u);
    EXPECT_EQ(replay.walker->seen, recorded->walker->seen);
    EXPECT_EQ(replay.walker->transform().LocalPosition(), recorded->walker->transform().LocalPosition());
    EXPECT_EQ(player.Verdict(), "the replay agrees with the recording: 300 frames, " +
                                    std::to_string(player.hashesChecked()) + " world hashes");
}

// A page hidden and shown between two animation frames: no frame carries it, yet the game heard it
// (and saved, reading the clock) at that moment.
TEST_F(FramePlayerTest, PausesBetweenFramesAreHeardAtTheSameMomentInTheReplay) {
    auto recorded = Record(200, {0, 75, 150});
    const auto file = platform::replay::ReadRecording(path);
    ASSERT_TRUE(file.ok()) << *file.refusal;
    EXPECT_FALSE(file.damage) << "the file is written out at each pause, whole";

    platform::WallClock::SetSource([] { return std::int64_t{42}; });
    ReplayRun replay;
    FramePlayer player(file.stream, file.damage);
    EXPECT_EQ(replay.Play(player, 100000, false), 200);
    platform::WallClock::SetSource({});

    EXPECT_TRUE(player.agreed()) << player.Verdict();
    EXPECT_EQ(std::count_if(replay.walker->seen.begin(), replay.walker->seen.end(),
                            [](const std::string& s) { return s.rfind("hidden after frame", 0) == 0; }),
              3);
    EXPECT_EQ(replay.walker->seen, recorded->walker->seen);
    EXPECT_EQ(replay.walker->transform().LocalPosition(), recorded->walker->transform().LocalPosition());
}

TEST_F(FramePlayerTest, AWorldThatDiffersStopsTheReplayAtTheFirstSecondItShows) {
    Record(300);
    const auto file = platform::replay::ReadRecording(path);
    ReplayRun replay;
    replay.walker->speed = 2.001f;  // one changed value
    FramePlayer player(file.stream, file.damage);
    const int ran = replay.Play(player, 100000, false);

    EXPECT_FALSE(player.agreed());
    EXPECT_LT(replay.engine->time().time, 1.1);
    EXPECT_GE(replay.engine->time().time, 1.0);
    EXPECT_NE(player.Verdict().find("the replay differs at frame " + std::to_string(ran) + " "),
              std::string::npos)
        << player.Verdict();
    EXPECT_NE(player.Verdict().find("the world hash is"), std::string::npos) << player.Verdict();
}

TEST_F(FramePlayerTest, AClockReadTheReplayDoesNotMakeIsADifference) {
    Record(120);
    const auto file = platform::replay::ReadRecording(path);
    ReplayRun replay;
    FramePlayer player(file.stream, file.damage);
    replay.walker->SetEnabled(false);  // reads no clock, walks nowhere
    replay.Play(player, 100000, false);
    EXPECT_FALSE(player.agreed());
    EXPECT_NE(player.Verdict().find("the recording has a clock read before the next frame"),
              std::string::npos)
        << player.Verdict();
}

TEST_F(FramePlayerTest, ADamagedOrCutRecordingPlaysItsWholeFramesAndSaysSo) {
    Record(300);
    const std::string whole = Bytes();
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    };
    std::string flipped = whole;
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x10);
    const std::vector<Case> cases = {
        {"a byte changed in the middle", flipped, "damaged at byte"},
        {"cut two thirds in", whole.substr(0, whole.size() * 2 / 3), "cut short at byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = platform::replay::ReadRecordingBytes(c.bytes);
        ASSERT_TRUE(file.ok());
        ASSERT_TRUE(file.damage);
        EXPECT_NE(file.damage->find(c.said), std::string::npos) << *file.damage;
        ReplayRun replay;
        FramePlayer player(file.stream, file.damage);
        const int ran = replay.Play(player, 100000, false);
        EXPECT_TRUE(player.agreed()) << player.Verdict();
        EXPECT_TRUE(player.cutShort());
        EXPECT_GT(ran, 0);
        EXPECT_LT(ran, 300);
        EXPECT_NE(player.Verdict().find("its frames stop after frame " + std::to_string(ran)),
                  std::string::npos)
            << player.Verdict();
    }
}

TEST_F(FramePlayerTest, FilesThatAreNoRecordingAreRefused) {
    Record(10);
    const std::string whole = Bytes();
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal;
    };
    std::string badHeader = whole;
    badHeader[12] = static_cast<char>(badHeader[12] ^ 0x01);  // inside the header chunk's length or check
    const std::vector<Case> cases = {
        {"empty", "", "not a driftwood recording"},
        {"text", "{\"frames\": []}", "not a driftwood recording"},
        {"another format", std::string("DRIFTREC\x07\x01", 10), "another format"},
        {"damaged header", badHeader, "header is"},
        {"only the magic", whole.substr(0, 10), "header is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = platform::replay::ReadRecordingBytes(c.bytes);
        ASSERT_FALSE(file.ok());
        EXPECT_NE(file.refusal->find(c.refusal), std::string::npos) << *file.refusal;
    }
}

}  // namespace
}  // namespace driftwood::testing
