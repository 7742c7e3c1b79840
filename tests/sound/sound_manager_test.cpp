// SoundManager: loading by key, music de-duplication, effects, variants, fades, callbacks and
// missing keys, on a recording device at 1/60 s frames.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "platform/engine/engine.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "sound/audio_source.hpp"
#include "sound/sound_library.hpp"
#include "sound/sound_parent.hpp"
#include "sound_fixture.hpp"

namespace driftwood::sound {
namespace {

using platform::AudioCallKind;
using platform::LogLevel;
using testing::SoundFixture;

// Drives the static SoundManager by key: a test asks for a sound, runs a frame so that the load
// completes and a player object starts, then reads the outcome from the list of active sounds, the
// SoundController itself or the calls the recording device kept. Many checks sit a little before
// and a little after the moment a clip or fade should end. A raw SoundController pointer is good
// only while its sound is active, because the player object is destroyed when the sound ends.
class SoundManagerTest : public SoundFixture {};

TEST_F(SoundManagerTest, MusicNeverPlaysTwiceOnceItHasStarted) {
    SoundManager::PlayMusic("sea_music");
    EXPECT_TRUE(ActiveKeys().empty()) << "loading is asynchronous";
    RunFrames(1);
    ASSERT_EQ(ActiveKeys(), std::vector<std::string>{"sea_music"});
    SoundController* music = SoundManager::GetSound("sea_music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isRun());
    EXPECT_TRUE(music->source->loop());
    EXPECT_EQ(&music->transform().Parent()->gameObject(), &SoundManager::Parent()->gameObject());

    SoundManager::PlayMusic("sea_music");
    RunFor(1.0);
    EXPECT_EQ(ActiveCount("sea_music"), 1u);
    EXPECT_EQ(audio.PlayedClipNames(), std::vector<std::string>{"sea_music"});
    EXPECT_GT(music->GetCurrentTime(), 0.9);
}

// The check for running music looks at active sounds, and neither request has a player until the
// load completes, so the two are not merged.
TEST_F(SoundManagerTest, TwoMusicRequestsBeforeTheFirstLoadStartTwoCopies) {
    SoundManager::PlayMusic("battle_music");
    SoundManager::PlayMusic("battle_music");
    RunFrames(1);
    EXPECT_EQ(ActiveCount("battle_music"), 2u);
}

TEST_F(SoundManagerTest, AFadingMusicStillCountsUntilTheFadeHasEnded) {
    SoundManager::PlayMusic("sea_music");
    RunFrames(1);
    SoundController* music = SoundManager::GetSound("sea_music");
    ASSERT_NE(music, nullptr);
    const float full = music->volumeValue();  // the template's 0.5
    // The last argument is a speed in volume per second, not a duration: from 0.5 at 1 per second
    // the fade takes 0.5 s. Half of that leaves the music at about 0.25 and still active.
    SoundManager::SetVolumeLevel("sea_music", 0.0f, 1.0f);

    RunFor(full / 2);
    SoundManager::PlayMusic("sea_music");
    RunFrames(1);
    EXPECT_EQ(ActiveCount("sea_music"), 1u) << "the fading copy counts";
    EXPECT_LT(music->source->volume(), full);

    // Passes the end of the fade by a few frames; from here on the music pointer must not be used.
    RunFor(full / 2 + 0.05);
    EXPECT_EQ(ActiveCount("sea_music"), 0u);
    EXPECT_EQ(engine().Find("sea_music"), nullptr) << "the player object is destroyed";
    SoundManager::PlayMusic("sea_music");
    RunFrames(1);
    EXPECT_EQ(ActiveCount("sea_music"), 1u);
}

TEST_F(SoundManagerTest, EffectsAlwaysPlayAndEachFinishesOnce) {
    RegisterTestSound("blip", {0.25});
    std::map<std::string, int> finished;
    std::vector<SoundController*> created;
    for (int i = 0; i < 2; ++i)
        SoundManager::PlaySoundEffect(
            "blip", 0.0f, [&](SoundController& c) { ++finished[c.key]; },
            [&](SoundController& c) { created.push_back(&c); });
    RunFrames(1);
    EXPECT_EQ(ActiveCount("blip"), 2u);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_NE(created[0], created[1]);
    EXPECT_EQ(audio.Count(AudioCallKind::Play), 2u);

    // 0.2 s is short of the 0.25 s clip and the next 0.1 s goes past its end. The further 0.5 s
    // shows that the callback is not repeated.
    RunFor(0.2);
    EXPECT_EQ(ActiveCount("blip"), 2u);
    EXPECT_TRUE(finished.empty());
    RunFor(0.1);
    EXPECT_EQ(ActiveCount("blip"), 0u);
    EXPECT_EQ(finished["blip"], 2);
    RunFor(0.5);
    EXPECT_EQ(finished["blip"], 2);
    EXPECT_EQ(audio.VoiceCount(), 0u) << "voices go back with their players";
}

TEST_F(SoundManagerTest, MissingKeysLogTheFixedTextAndPlayNothing) {
    platform::ScopedLogCapture log(false);
    // Starts true so that only a callback given null can turn it false.
    bool loaded = true;
    SoundManager::LoadResource("no_such_sound", [&](const SoundTemplate* t) { loaded = t != nullptr; });
    SoundManager::PlaySoundEffect("no_such_sound");
    SoundManager::PlayMusic("no_such_music");
    // A template that builds no SoundItem is no sound asset either.
    engine().resources().RegisterTemplate("SoundControllers/empty", [](platform::GameObject&) {});
    SoundManager::PlaySoundEffect("empty");
    RunFrames(2);

    EXPECT_FALSE(loaded);
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.message);
    // Four requests give three errors, in request order: no_such_sound is asked for twice, by
    // LoadResource and by PlaySoundEffect, but appears once.
    EXPECT_EQ(errors, (std::vector<std::string>{"Missing sound prefab key no_such_sound",
                                                "Missing sound prefab key no_such_music",
                                                "Missing sound prefab key empty"}));
    EXPECT_TRUE(ActiveKeys().empty());
    EXPECT_EQ(audio.Count(AudioCallKind::Play), 0u);
}

TEST_F(SoundManagerTest, VariantDrawRedrawsTheLastIndexAtMostFiveTimes) {
    struct Case {
        const char* name;
        int count;
        std::optional<int> last;
        std::vector<int> draws;
        int expected;
        std::size_t used;
    };
    // With last index 1, the draws 1, 1, 2 reject two repeats and return 2 after three draws. In
    // the final case five zeros all repeat the last index 0, so the fifth is accepted and the 1
    // behind it stays undrawn.
    const Case cases[] = {
        {"first play draws once", 3, std::nullopt, {2, 0}, 2, 1},
        {"a new index is kept", 3, 1, {0, 1}, 0, 1},
        {"repeats are redrawn", 3, 1, {1, 1, 2}, 2, 3},
        {"the fifth draw stands", 2, 0, {0, 0, 0, 0, 0, 1}, 0, 5},
    };
    for (const Case& c : cases) {
        std::deque<int> draws(c.draws.begin(), c.draws.end());
        std::size_t used = 0;
        const int index = SoundManager::DrawVariant(c.count, c.last, [&](int below) {
            EXPECT_EQ(below, c.count);
            ++used;
            const int next = draws.front();
            draws.pop_front();
            return next;
        });
        EXPECT_EQ(index, c.expected) << c.name;
        EXPECT_EQ(used, c.used) << c.name;
    }
}

TEST_F(SoundManagerTest, ConsecutivePlaysOfAKeyDoNotRepeatAVariant) {
    RegisterTestSound("knock", {0.05, 0.05, 0.05});
    std::vector<std::string> played;
    for (int i = 0; i < 24; ++i) {
        // The player object carries the variant's name, such as knock_2, while its key stays
        // knock, so the name tells which variant was drawn.
        SoundManager::PlaySoundEffect("knock", 0.0f, {},
                                      [&](SoundController& c) { played.push_back(c.gameObject().name); });
        RunFrames(1);
    }
    ASSERT_EQ(played.size(), 24u);
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "play " << i;
    for (const char* name : {"knock_1", "knock_2", "knock_3"})
        EXPECT_NE(std::find(played.begin(), played.end(), name), played.end()) << name;
}

TEST_F(SoundManagerTest, FadingToZeroEndsTheSound) {
    RegisterTestSound("hum", {1.0}, 0.8f, /*loop=*/true);
    int finished = 0;
    SoundManager::PlaySoundEffect("hum", 0.0f, [&](SoundController&) { ++finished; });
    RunFrames(1);
    SoundController* hum = SoundManager::GetSound("hum");
    ASSERT_NE(hum, nullptr);
    EXPECT_FLOAT_EQ(hum->volumeValue(), 0.8f);

    // The level is a factor on the template's volume, so the target is 0.8 x 0.5 = 0.4. At 1 per
    // second the way down takes 0.4 s, and the rest of the half second must not carry it lower.
    SoundManager::SetVolumeLevel("hum", 0.5f, 1.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(hum->source->volume(), 0.4f) << "lands exactly on the target";
    EXPECT_TRUE(hum->isRun());

    // Starting from 0.4, 0.3 s leaves about 0.1; the tolerance is a little more than one frame's
    // step of 1/60. Another 0.15 s passes the end, where the finish callback runs and the object
    // is destroyed.
    SoundManager::SetVolumeLevel("hum", 0.0f, 1.0f);
    RunFor(0.3);
    EXPECT_NEAR(hum->source->volume(), 0.1f, 0.02f);
    EXPECT_EQ(finished, 0);
    RunFor(0.15);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SoundManager::GetSound("hum"), nullptr);
    EXPECT_EQ(engine().Find("hum_1"), nullptr);
}

TEST_F(SoundManagerTest, StopFadesAtTheCurrentSpeedAndKillEndsOnTheNextFrame) {
    RegisterTestSound("drone", {1.0}, 1.0f, /*loop=*/true);
    SoundManager::PlaySoundEffect("drone");
    SoundManager::PlaySoundEffect("drone");
    RunFrames(1);
    auto sounds = SoundManager::ActiveSounds();
    ASSERT_EQ(sounds.size(), 2u);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    platform::Ref<SoundController> first(sounds[0]), second(sounds[1]);

    // The volume is already 1.0, so this call only sets the speed that Stop then uses.
    first->SetVolumeLevel(1.0f, 4.0f);
    first->Stop();
    second->Kill();
    // Kill silences the source at once, but the player stays until the next frame ends it.
    EXPECT_EQ(second->source->volume(), 0.0f);
    RunFrames(1);
    EXPECT_FALSE(second) << "killed: ended and destroyed on the next frame";
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isRun());
    RunFor(0.3);
    EXPECT_FALSE(first) << "1.0 at 4 per second is silent in 0.25 s";
    EXPECT_FALSE(second);

    SoundManager::PlaySoundEffect("drone");
    RunFrames(1);
    SoundManager::Kill("drone");
    RunFrames(1);
    EXPECT_TRUE(SoundManager::ActiveSounds().empty());
}

TEST_F(SoundManagerTest, PitchVariesWithinTheRangeAroundTheTemplatePitch) {
    RegisterTestSound("chirp", {0.5}, 1.0f, false, /*pitch=*/1.2f);
    std::vector<float> pitches;
    for (int i = 0; i < 12; ++i)
        SoundManager::PlaySoundEffect("chirp", 0.25f, {}, [&](SoundController& c) {
            EXPECT_FLOAT_EQ(c.defaultPitch(), 1.2f);
            pitches.push_back(c.source->pitch());
        });
    RunFrames(1);
    ASSERT_EQ(pitches.size(), 12u);
    for (float p : pitches) {
        // The range applies on both sides: 1.2 with 0.25 gives 0.95 to 1.45, plus a margin for
        // float rounding.
        EXPECT_GE(p, 1.2f - 0.25f - 1e-5f);
        EXPECT_LE(p, 1.2f + 0.25f + 1e-5f);
    }
    EXPECT_NE(*std::min_element(pitches.begin(), pitches.end()),
              *std::max_element(pitches.begin(), pitches.end()));

    SoundManager::PlaySoundEffect("chirp");
    SoundController* plain = nullptr;
    RunFrames(1);
    // The twelve earlier chirps last 0.5 s and are still active, so the loop runs on to the last
    // entry, the newest sound.
    for (auto* c : SoundManager::ActiveSounds()) plain = c;
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->source->pitch(), 1.2f) << "no range, no variation";
}

TEST_F(SoundManagerTest, PlayingATemplateDirectlySkipsTheLoad) {
    SoundTemplate tune = SoundLibrary::Variants("sea_music").front();
    // Active sounds are matched by key, so this copy counts as tune although its clip is still the
    // sea music's.
    tune.key = "tune";
    SoundManager::PlayMusic(tune);
    EXPECT_EQ(ActiveCount("tune"), 1u);
    SoundManager::PlayMusic(tune);
    EXPECT_EQ(ActiveCount("tune"), 1u);
    SoundManager::PlaySoundEffect(tune);
    SoundManager::PlaySoundEffect(tune);
    // One music player plus two effects: sharing a key with running music does not hold an effect
    // back.
    EXPECT_EQ(ActiveCount("tune"), 3u);
    EXPECT_EQ(SoundManager::GetSound("tune"), SoundManager::ActiveSounds().front());
}

TEST_F(SoundManagerTest, SoundsPlayOnThroughSceneLoads) {
    engine().scenes().Register("next", [](platform::Engine& e) { e.CreateObject("Floor"); });
    SoundManager::PlayMusic("sea_music");
    RunFrames(1);
    ASSERT_TRUE(engine().scenes().LoadScene("next"));
    RunFrames(2);
    EXPECT_EQ(ActiveCount("sea_music"), 1u);
    EXPECT_NE(engine().Find(SoundParent::kObjectName), nullptr);
}

TEST_F(SoundManagerTest, TheServiceGoesWithItsParent) {
    SoundManager::PlayMusic("sea_music");
    RunFrames(1);
    // Losing the parent takes the whole service down: the players, the active list, and the clips
    // and voices held on the device.
    engine().DestroyAllObjects();
    EXPECT_EQ(SoundManager::Parent(), nullptr);
    EXPECT_TRUE(SoundManager::ActiveSounds().empty());
    EXPECT_EQ(audio.ClipCount(), 0u);
    EXPECT_EQ(audio.VoiceCount(), 0u);

    platform::ScopedLogCapture log(false);
    // Without a parent a request logs one error and is dropped; a new Init makes the service
    // usable again.
    SoundManager::PlaySoundEffect("hit");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    SoundManager::Init(engine());
    SoundManager::PlaySoundEffect("hit");
    RunFrames(1);
    EXPECT_EQ(ActiveCount("hit"), 1u);
}

// The fixture first sets up the service with its recording device. These tests then replace that
// device, which works because it is looked up when a sound plays.
class NoDeviceTest : public SoundFixture {};

TEST_F(NoDeviceTest, WithoutADeviceSoundsEndAtOnceAndTheGameGoesOn) {
    engine().services().audio = nullptr;
    int finished = 0;
    SoundManager::PlaySoundEffect("hit", 0.1f, [&](SoundController&) { ++finished; });
    SoundManager::PlayMusic("sea_music");
    RunFrames(1);
    EXPECT_EQ(ActiveKeys().size(), 2u);
    RunFrames(2);
    EXPECT_TRUE(ActiveKeys().empty());
    EXPECT_EQ(finished, 1);
}

TEST_F(NoDeviceTest, ASilentDeviceKeepsEachSoundForItsLength) {
    platform::SilentAudioDevice silent;
    engine().services().audio = &silent;
    RegisterTestSound("tick", {0.5});
    SoundManager::PlaySoundEffect("tick");
    RunFor(0.45);
    EXPECT_EQ(ActiveCount("tick"), 1u);
    RunFor(0.1);
    EXPECT_EQ(ActiveCount("tick"), 0u);
    // The silent device is local to this test and is destroyed before TearDown runs, so the
    // objects that use it have to go here.
    engine().DestroyAllObjects();
    EXPECT_EQ(silent.ClipCount(), 0u);
}

}  // namespace
}  // namespace driftwood::sound
