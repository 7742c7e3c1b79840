// RecordingAudioDevice: every command with its arguments, the clip's name and the device time.
#include "platform/audio/recording_audio_device.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace driftwood::platform {
namespace {

// A fixed script of commands is sent to the device, and its call log is then compared entry by
// entry with a table in the same order. Each entry carries the kind of call, the voice and clip
// ids, the clip's name, one number and the device time. The checks at the end cover the summaries,
// such as the names of played clips and the count per kind.
TEST(RecordingAudioDeviceTest, RecordsCommandsWithArgumentsClipNamesAndTime) {
    RecordingAudioDevice device;
    // In the default format 22050 samples last 0.5 s and 11025 last 0.25 s. Those lengths return
    // as the value of the LoadClip entries.
    const std::vector<float> half(22050, 0.5f);
    const std::vector<std::int16_t> quarter(11025, 100);
    const ClipId hit = device.LoadClip(half, {}, "hit");
    const ClipId coin = device.LoadClip(quarter, {}, "coin");
    const VoiceId voice = device.CreateVoice(hit);
    // Above the gain limit of 1 on purpose: the log keeps the 1.7 that was asked for, not the
    // clamped gain.
    device.SetGain(voice, 1.7f);
    device.SetPitch(voice, 1.1f);
    device.SetLooping(voice, true);
    device.Play(voice);
    // Moves the device clock, so the entries before this call carry time 0 and those after it 0.2.
    device.Advance(0.2);
    device.SetClip(voice, coin);
    device.SetOffset(voice, 0.1);
    device.Play(voice);
    device.Stop(voice);
    device.SetMasterGain(0.5f);
    device.ReleaseVoice(voice);
    // The entry still names the clip, so the name must be looked up before the clip is dropped.
    device.ReleaseClip(hit);

    struct Expected {
        AudioCallKind kind;
        VoiceId voice;
        ClipId clip;
        const char* clipName;
        // Depends on the kind: a length for LoadClip, the asked number for gains, pitch and
        // offset, 1 for looping switched on, and 0 for the rest.
        double value;
        double time;
    };
    // The gain and pitch rows use float literals because the device takes floats: 1.7f widened to
    // double is not the double 1.7, and the comparison is made in doubles.
    const std::vector<Expected> expected = {
        {AudioCallKind::LoadClip, kNoVoice, hit, "hit", 0.5, 0},
        {AudioCallKind::LoadClip, kNoVoice, coin, "coin", 0.25, 0},
        {AudioCallKind::CreateVoice, voice, hit, "hit", 0, 0},
        {AudioCallKind::SetGain, voice, hit, "hit", 1.7f, 0},
        {AudioCallKind::SetPitch, voice, hit, "hit", 1.1f, 0},
        {AudioCallKind::SetLooping, voice, hit, "hit", 1, 0},
        {AudioCallKind::Play, voice, hit, "hit", 0, 0},
        {AudioCallKind::SetClip, voice, coin, "coin", 0, 0.2},
        {AudioCallKind::SetOffset, voice, coin, "coin", 0.1, 0.2},
        {AudioCallKind::Play, voice, coin, "coin", 0, 0.2},
        {AudioCallKind::Stop, voice, coin, "coin", 0, 0.2},
        {AudioCallKind::SetMasterGain, kNoVoice, kNoClip, "", 0.5, 0.2},
        {AudioCallKind::ReleaseVoice, voice, coin, "coin", 0, 0.2},
        {AudioCallKind::ReleaseClip, kNoVoice, hit, "hit", 0, 0.2},
    };
    const auto& calls = device.Calls();
    // Stops the test on a length mismatch, since the loop indexes both lists together.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(Describe(calls[i]));
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].voice, expected[i].voice);
        EXPECT_EQ(calls[i].clip, expected[i].clip);
        EXPECT_EQ(calls[i].clipName, expected[i].clipName);
        EXPECT_DOUBLE_EQ(calls[i].value, expected[i].value);
        EXPECT_DOUBLE_EQ(calls[i].time, expected[i].time);
    }

    // The second name is "coin" because the voice changed clips before its second Play.
    EXPECT_EQ(device.PlayedClipNames(), (std::vector<std::string>{"hit", "coin"}));
    EXPECT_EQ(device.Count(AudioCallKind::Play), 2u);
    ASSERT_EQ(device.CallsOf(AudioCallKind::SetGain).size(), 1u);
    // A live voice starts at gain 1, whereas a released id reads as 0. The log entries about it
    // remain until ClearCalls.
    EXPECT_FLOAT_EQ(device.Gain(voice), 0.0f) << "released";
    device.ClearCalls();
    EXPECT_TRUE(device.Calls().empty());
}

}  // namespace
}  // namespace driftwood::platform
