// SoundLibrary and the sound templates: every key loads, effects are short and balanced, variants
// differ, and the music loops have no seam.
#include "sound/sound_library.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/openal_audio_device.hpp"
#include "sound/sound_keys.hpp"
#include "sound/synth_tools.hpp"
#include "sound_fixture.hpp"

namespace driftwood::sound {
namespace {

// Checks the synthesised game sounds from both ends: first the templates and raw samples that
// SoundLibrary hands out, then the same keys requested through SoundManager, which finds them by
// way of the resource templates the fixture registers. This list is the expected answer for both
// halves and is compared in order, so a key added, dropped or moved in the library has to change
// here too. The last test uses a clip of its own to show when samples are made.
const std::vector<std::string> kRouterKeys = {
    "sea_music",      "battle_music", "hurt",      "unlock_slot",     "wood_take",
    "metal_take",     "fish_take",    "gold_take", "wood_factory",    "fish_factory",
    "order_complete", "charge",       "win",       "enemy_ship_sink", "hit"};

TEST(SoundLibraryTest, EveryKeyHasVariantsWithTheirOwnClips) {
    EXPECT_EQ(SoundLibrary::Keys(), kRouterKeys);
    for (const std::string& key : kRouterKeys) {
        const auto variants = SoundLibrary::Variants(key);
        ASSERT_FALSE(variants.empty()) << key;
        for (const auto& v : variants) {
            EXPECT_EQ(v.key, key);
            ASSERT_NE(v.clip, nullptr) << v.name;
            EXPECT_GT(v.volume, 0.0f);
            EXPECT_LE(v.volume, 1.0f);
            EXPECT_EQ(v.loop, SoundLibrary::IsMusic(key)) << v.name;
        }
        // Takes of one key sound different, not just named differently.
        for (std::size_t i = 1; i < variants.size(); ++i)
            EXPECT_NE(variants[i].clip->Samples(), variants[0].clip->Samples()) << variants[i].name;
    }
    EXPECT_GE(SoundLibrary::Variants("hit").size(), 2u);
    EXPECT_GE(SoundLibrary::Variants("gold_take").size(), 2u);
    EXPECT_TRUE(SoundLibrary::Variants("nope").empty());
    // Made once per process: the same clip object every time.
    EXPECT_EQ(SoundLibrary::Variants("hit")[0].clip, SoundLibrary::Variants("hit")[0].clip);
}

TEST(SoundLibraryTest, EffectsAreShortAtOneLoudnessAndNeverClip) {
    // The extremes start at the wrong ends so that the first effect replaces both.
    float quietest = 1.0f, loudest = 0.0f;
    for (const std::string& key : SoundLibrary::Keys()) {
        if (SoundLibrary::IsMusic(key)) continue;
        for (const auto& v : SoundLibrary::Variants(key)) {
            const auto& pcm = v.clip->Samples();
            EXPECT_GT(platform::SynthSeconds(pcm), 0.05) << v.name;
            EXPECT_LT(platform::SynthSeconds(pcm), 1.6) << v.name;
            EXPECT_LT(platform::Peak(pcm), 0.9f) << v.name;
            EXPECT_EQ(pcm.back(), 0.0f) << v.name << " ends without a click";
            const float rms = ShortTermRms(pcm);
            quietest = std::min(quietest, rms);
            loudest = std::max(loudest, rms);
            EXPECT_NEAR(rms, SoundLibrary::kEffectRms, SoundLibrary::kEffectRms * 0.3f) << v.name;
        }
    }
    // The 30% band alone would let two effects differ by 1.3 / 0.7, about 1.86 times; this holds
    // the whole set closer together.
    EXPECT_LT(loudest / quietest, 1.6f);
}

// The jump from the last sample to the first is no bigger than the jumps around it.
float SeamJump(const platform::SynthBuffer& loop) {
    return std::abs(loop.front() - loop.back());
}
// Compares neighbours at both ends of the loop: with a span of 512 that is the first 511 steps and
// the last 511. The buffer must hold at least span samples, since the index j - 1 is unsigned and
// would wrap below zero.
float LargestStepNear(const platform::SynthBuffer& loop, std::size_t span) {
    float largest = 0;
    for (std::size_t i = 1; i < span; ++i) {
        largest = std::max(largest, std::abs(loop[i] - loop[i - 1]));
        const std::size_t j = loop.size() - i;
        largest = std::max(largest, std::abs(loop[j] - loop[j - 1]));
    }
    return largest;
}

TEST(SoundLibraryTest, MusicLoopsAreSeamlessAndLevelled) {
    for (const char* key : {SoundKeys::SeaMusic, SoundKeys::BattleMusic}) {
        const auto variants = SoundLibrary::Variants(key);
        ASSERT_EQ(variants.size(), 1u);
        const auto& pcm = variants[0].clip->Samples();
        // The length a silent device takes without making the loop is the length it has.
        EXPECT_EQ(variants[0].clip->Frames(), pcm.size()) << key;
        const double seconds = platform::SynthSeconds(pcm);
        EXPECT_GE(seconds, 8.0) << key;
        EXPECT_LE(seconds, 16.0) << key;
        EXPECT_LT(platform::Peak(pcm), 0.9f) << key;
        EXPECT_GT(platform::Rms(pcm), 0.05f) << key;
        // The seam is judged against the music's own movement: if samples near the ends step by up
        // to 0.02, the join may jump by 0.02 as well, but a loop that is nearly flat there gets
        // almost no allowance.
        EXPECT_LE(SeamJump(pcm), LargestStepNear(pcm, 512) + 1e-4f) << key;
        // No silent stretch anywhere: it is music all the way round.
        for (std::size_t at = 0; at + 4410 <= pcm.size(); at += 4410) {
            // Windows do not overlap, and a remainder shorter than 4410 samples at the end is not
            // checked.
            const platform::SynthBuffer window(pcm.begin() + static_cast<std::ptrdiff_t>(at),
                                               pcm.begin() + static_cast<std::ptrdiff_t>(at + 4410));
            EXPECT_GT(platform::Rms(window), 0.01f) << key << " at " << at;
        }
    }
}

class SoundTemplatesTest : public testing::SoundFixture {};

TEST_F(SoundTemplatesTest, EveryKeyLoadsFromItsTemplate) {
    std::vector<std::string> loaded;
    for (const std::string& key : kRouterKeys)
        SoundManager::LoadResource(key, [&loaded, key](const SoundTemplate* t) {
            // ASSERT returns from this callback only, so a key that fails is not added to loaded
            // and the order check below fails as well.
            ASSERT_NE(t, nullptr) << key;
            EXPECT_EQ(t->key, key);
            loaded.push_back(key);
        });
    // One frame delivers all the pending loads, in the order they were requested.
    RunFrames(1);
    EXPECT_EQ(loaded, kRouterKeys);
    for (const std::string& key : kRouterKeys)
        EXPECT_TRUE(engine().resources().Has("SoundControllers/" + key)) << key;
}

TEST_F(SoundTemplatesTest, ADeviceThatPlaysNothingTakesAKnownLengthWithoutTheSamples) {
    int made = 0;
    SoundTemplate t;
    t.name = t.key = "test_loop";
    t.loop = true;
    // The third argument states the length up front, so the maker, which counts its runs, need not
    // be called to learn it.
    t.clip = SoundClip::Make(
        "test_loop", [&made] { return ++made, platform::SynthBuffer(platform::SynthFrames(2.0), 0.1f); },
        platform::SynthFrames(2.0));
    SoundManager::PlayMusic(t);
    RunFrames(3);
    EXPECT_EQ(made, 0);
    const auto loads = audio.CallsOf(platform::AudioCallKind::LoadClip);
    ASSERT_EQ(loads.size(), 1u);
    // The load is recorded with the clip's length in seconds, taken from the stated frames.
    EXPECT_DOUBLE_EQ(loads[0].value, 2.0);
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"test_loop"}));
    // A device that plays cannot take a clip by its length alone.
    EXPECT_EQ(platform::OpenAlAudioDevice().LoadClipFrames(100), platform::kNoClip);
}

}  // namespace
}  // namespace driftwood::sound
