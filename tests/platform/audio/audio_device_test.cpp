// AudioDevice rules every device keeps (silent, recording, and OpenAL Soft on its null output):
// voice states, clamping, offsets, bad clips and unknown ids.
#include "platform/audio/audio_device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/openal_audio_device.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/audio/silent_audio_device.hpp"
#include "platform/log/capturing_log_sink.hpp"

namespace driftwood::platform {
namespace {

// One set of rules is run against three kinds of audio device through the common AudioDevice
// interface. Each DeviceKind supplies a factory; SetUp calls it for every test, and the test body
// then loads clips, makes voices on them, sends commands and reads the state back. A device that
// cannot be made skips its tests instead of failing them. A separate test at the end covers the
// OpenAL device before it is opened.
struct DeviceKind {
    const char* name;
    // Null when the device cannot be had here.
    std::function<std::unique_ptr<AudioDevice>()> make;
};

// The device is opened before it is handed out, because an unopened one ignores commands and would
// break the shared rules. A failed open becomes null, which SetUp turns into a skip. The driver
// variable has to be set before Open.
std::unique_ptr<AudioDevice> MakeOpenAl() {
    // The test runner sets the null output already; keep whatever the caller chose.
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto device = std::make_unique<OpenAlAudioDevice>();
    if (!device->Open()) return nullptr;
    return device;
}

class AudioDeviceContractTest : public ::testing::TestWithParam<DeviceKind> {
  protected:
    void SetUp() override {
        _device = GetParam().make();
        // A skip raised in SetUp keeps the test body from running, so the bodies can dereference
        // _device without checking it.
        if (!_device) GTEST_SKIP() << GetParam().name << " cannot be opened on this machine";
    }

    // A clip long enough that the real-time OpenAL device cannot run out of it during a test.
    ClipId LongClip(double seconds = 10.0) {
        // Mono at 8000 samples per second: 10 s makes 80000 silent samples. The buffer is a
        // member, so it stays alive through the test body, but another call replaces its contents.
        _samples.assign(static_cast<std::size_t>(seconds * 8000), 0.0f);
        return _device->LoadClip(_samples, {1, 8000}, "long");
    }

    std::unique_ptr<AudioDevice> _device;
    std::vector<float> _samples;
};

TEST_P(AudioDeviceContractTest, PlayPauseStopAndOffsets) {
    AudioDevice& device = *_device;
    const ClipId clip = LongClip();
    ASSERT_NE(clip, kNoClip);
    EXPECT_DOUBLE_EQ(device.Duration(clip), 10.0);

    const VoiceId voice = device.CreateVoice(clip);
    ASSERT_NE(voice, kNoVoice);
    EXPECT_EQ(device.Clip(voice), clip);
    EXPECT_EQ(device.State(voice), VoiceState::Stopped);
    EXPECT_FLOAT_EQ(device.Gain(voice), 1.0f);
    EXPECT_FLOAT_EQ(device.Pitch(voice), 1.0f);
    EXPECT_FALSE(device.Looping(voice));

    // What Play does depends on the voice's state. A paused voice resumes where it is (2.5), a
    // stopped one starts from its stored offset (4.0), and a playing one goes back to 0. The 0.3 s
    // tolerances leave room for playback between two calls.
    device.Play(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Pause(voice);
    EXPECT_EQ(device.State(voice), VoiceState::Paused);
    device.SetOffset(voice, 2.5);
    EXPECT_NEAR(device.Offset(voice), 2.5, 0.01) << "a paused voice seeks at once";
    device.Play(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.Offset(voice), 2.5, 0.3) << "play resumes a paused voice";

    // Unlike Pause, Stop rewinds the voice to 0.
    device.Stop(voice);
    EXPECT_EQ(device.State(voice), VoiceState::Stopped);
    EXPECT_DOUBLE_EQ(device.Offset(voice), 0.0);
    device.SetOffset(voice, 4.0);
    EXPECT_DOUBLE_EQ(device.Offset(voice), 4.0) << "a stopped voice remembers where to start";
    device.Play(voice);
    EXPECT_NEAR(device.Offset(voice), 4.0, 0.3);
    device.Play(voice);
    EXPECT_NEAR(device.Offset(voice), 0.0, 0.3) << "play restarts a playing voice";

    // Paused first so the position holds still and the clamped values can be checked closely: 99
    // becomes 10, the clip's length, and -3 becomes 0.
    device.Pause(voice);
    device.SetOffset(voice, 99.0);
    EXPECT_NEAR(device.Offset(voice), 10.0, 0.01) << "offsets stay inside the clip";
    device.SetOffset(voice, -3.0);
    EXPECT_NEAR(device.Offset(voice), 0.0, 0.01);
}

TEST_P(AudioDeviceContractTest, GainsAndPitchAreClamped) {
    AudioDevice& device = *_device;
    const VoiceId voice = device.CreateVoice(LongClip());
    // The asked value goes to the voice gain, the pitch and the master gain alike. Both gains
    // share the range 0 to 1, while pitch has a positive floor: 1.5 is cut to 1 as a gain but kept
    // as a pitch, and 0 stays 0 as a gain but is raised to kMinPitch.
    struct Case {
        float asked;
        float gain;
        float pitch;
    };
    for (const Case& c : std::vector<Case>{{0.25f, 0.25f, 0.25f},
                                           {1.5f, 1.0f, 1.5f},
                                           {-1.0f, 0.0f, AudioDevice::kMinPitch},
                                           {0.0f, 0.0f, AudioDevice::kMinPitch}}) {
        device.SetGain(voice, c.asked);
        device.SetPitch(voice, c.asked);
        device.SetMasterGain(c.asked);
        EXPECT_FLOAT_EQ(device.Gain(voice), c.gain) << c.asked;
        EXPECT_FLOAT_EQ(device.Pitch(voice), c.pitch) << c.asked;
        EXPECT_FLOAT_EQ(device.MasterGain(), c.gain) << c.asked;
    }
    device.SetLooping(voice, true);
    EXPECT_TRUE(device.Looping(voice));
}

TEST_P(AudioDeviceContractTest, BadClipsUnknownIdsAndReleases) {
    AudioDevice& device = *_device;
    ScopedLogCapture log(false);
    // Three samples are one and a half stereo frames, hence the first refusal. With three channels
    // they would make one whole frame, so there it is the channel count that is refused.
    const std::vector<float> three(3, 0.1f);
    EXPECT_EQ(device.LoadClip(three, {2, 44100}), kNoClip) << "half a stereo frame";
    EXPECT_EQ(device.LoadClip(three, {3, 44100}), kNoClip);
    EXPECT_EQ(device.LoadClip(three, {1, 0}), kNoClip);
    // The span's element type is spelled out because LoadClip takes both float and 16-bit samples,
    // and an empty list would not say which is meant.
    EXPECT_EQ(device.LoadClip(std::span<const float>{}, {1, 44100}), kNoClip);
    // One warning per refused clip, and a refused clip takes no place in the clip count.
    EXPECT_EQ(log.Count(LogLevel::Warn), 4u);
    EXPECT_EQ(device.ClipCount(), 0u);

    const std::vector<std::int16_t> stereo(2 * 22050, 1000);
    const ClipId stereoClip = device.LoadClip(stereo, {2, 22050}, "stereo");
    ASSERT_NE(stereoClip, kNoClip);
    // Duration counts frames, not samples: 44100 samples over 2 channels are 22050 frames, which
    // last 1 s at 22050 Hz.
    EXPECT_DOUBLE_EQ(device.Duration(stereoClip), 1.0);

    // Unknown ids: nothing happens, queries read as empty.
    const VoiceId ghost = 4242;
    device.Play(ghost);
    device.SetGain(ghost, 0.5f);
    device.SetOffset(ghost, 1.0);
    device.ReleaseVoice(ghost);
    device.ReleaseClip(4242);
    EXPECT_EQ(device.State(ghost), VoiceState::Stopped);
    EXPECT_EQ(device.Clip(ghost), kNoClip);
    EXPECT_DOUBLE_EQ(device.Duration(4242), 0.0);

    // A voice without a clip stays stopped; one whose clip is released stops and loses it.
    const VoiceId empty = device.CreateVoice(kNoClip);
    device.Play(empty);
    EXPECT_EQ(device.State(empty), VoiceState::Stopped);
    const ClipId clip = LongClip();
    const VoiceId voice = device.CreateVoice(clip);
    device.Play(voice);
    device.ReleaseClip(clip);
    EXPECT_EQ(device.State(voice), VoiceState::Stopped);
    EXPECT_EQ(device.Clip(voice), kNoClip);
    EXPECT_DOUBLE_EQ(device.Duration(clip), 0.0);
    // The voice itself outlives its clip and can be given another one.
    device.SetClip(voice, stereoClip);
    EXPECT_EQ(device.Clip(voice), stereoClip);

    // The two are empty and voice; commands sent to the unknown id did not create one.
    EXPECT_EQ(device.VoiceCount(), 2u);
    device.ReleaseVoice(empty);
    device.ReleaseVoice(voice);
    EXPECT_EQ(device.VoiceCount(), 0u);
    // The stereo clip remains. Releasing the voices does not release the clips they used.
    EXPECT_EQ(device.ClipCount(), 1u);
    // A stale id must not end up addressing a newer voice.
    const VoiceId next = device.CreateVoice(stereoClip);
    EXPECT_NE(next, voice) << "ids are never reused";
    EXPECT_NE(next, empty);
}

// The last argument turns the kind's name into the test's suffix. GoogleTest accepts letters,
// digits and underscores there, and the names must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Devices, AudioDeviceContractTest,
    ::testing::Values(DeviceKind{"silent", [] { return std::make_unique<SilentAudioDevice>(); }},
                      DeviceKind{"recording", [] { return std::make_unique<RecordingAudioDevice>(); }},
                      DeviceKind{"openal", MakeOpenAl}),
    [](const ::testing::TestParamInfo<DeviceKind>& kind) { return std::string(kind.param.name); });

TEST(OpenAlAudioDeviceTest, EverythingIsANoOpUntilOpened) {
    OpenAlAudioDevice device;
    const std::vector<float> samples(100, 0.5f);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.LoadClip(samples), kNoClip);
    // An opened device does give out a voice for kNoClip, so the refusal here comes from the
    // device being closed.
    EXPECT_EQ(device.CreateVoice(kNoClip), kNoVoice);
    // Commands before Open must return quietly, and so must the Close below on a device that was
    // never opened.
    device.Play(1);
    device.SetMasterGain(0.5f);
    EXPECT_FALSE(device.IsPlaying(1));
    EXPECT_EQ(device.DeviceName(), "");
    device.Close();
}

}  // namespace
}  // namespace driftwood::platform
