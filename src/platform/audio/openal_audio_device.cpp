// OpenAlAudioDevice: ids of ours mapped onto OpenAL buffers and sources.
#include "platform/audio/openal_audio_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
// Emscripten's OpenAL has no alext.h; these are the float formats its Web Audio backend takes.
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#else
#include <AL/alext.h>
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/log/log.hpp"

namespace driftwood::platform {

// Keeps OpenAL buffers and sources in two maps under ids of its own, and turns each call into
// OpenAL calls on the entry it finds. Open has to succeed before clips or voices can be made;
// Close empties both maps, so later lookups miss and the calls do nothing. Clip, gain, pitch and
// looping are mirrored in Voice and answered from there, while the playback state is read from the
// source. SetOffset, Play and Offset share pendingOffset, which holds the start position of a
// stopped voice.
struct OpenAlAudioDevice::Impl {
    struct Clip {
        ALuint buffer = 0;
        double duration = 0;
        int sampleRate = 44100;
    };
    struct Voice {
        ALuint source = 0;
        ClipId clip = kNoClip;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool looping = false;
        // Where a stopped voice will start: OpenAL reads 0 for a stopped source's offset.
        double pendingOffset = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool floatSamples = false;
    float masterGain = 1.0f;
    std::map<ClipId, Clip> clips;
    std::map<VoiceId, Voice> voices;
    // Counting starts at 1 because 0 means none. Close leaves both counters alone, so an id from
    // before a reopen does not name a newer clip or voice.
    ClipId nextClip = 1;
    VoiceId nextVoice = 1;

    Voice* FindVoice(VoiceId voice) {
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &it->second;
    }
    const Voice* FindVoice(VoiceId voice) const {
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &it->second;
    }
    double ClipDuration(ClipId clip) const {
        auto it = clips.find(clip);
        return it == clips.end() ? 0.0 : it->second.duration;
    }
    // A source that has not been played yet reports AL_INITIAL, which falls through to Stopped.
    static VoiceState StateOf(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return VoiceState::Playing;
        if (state == AL_PAUSED) return VoiceState::Paused;
        return VoiceState::Stopped;
    }
    // A source must be stopped before its buffer can change or be deleted.
    static void Detach(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.clip = kNoClip;
        // The offset was chosen for the old clip and could lie beyond the end of the next one.
        voice.pendingOffset = 0;
    }
};

OpenAlAudioDevice::OpenAlAudioDevice() : _impl(std::make_unique<Impl>()) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    Close();
}

bool OpenAlAudioDevice::Open(const char* deviceName) {
    // An open device is kept even when deviceName names another; call Close first to switch
    // outputs.
    if (IsOpen()) return true;
    ALCdevice* device = alcOpenDevice(deviceName);
#ifdef __EMSCRIPTEN__
    const ALCint* attributes = nullptr;
#else
    // No effect sends: the game uses none, and each voice would carry their state.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#endif
    ALCcontext* context = device != nullptr ? alcCreateContext(device, attributes) : nullptr;
    // Both failures end here, since a null device leaves context null as well. Whatever was made
    // is undone, the context before its device, because a device cannot be closed while it still
    // has a context.
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
        Log::Warn("audio: no sound device could be opened; the game runs without sound");
        return false;
    }
    _impl->device = device;
    _impl->context = context;
#ifdef __EMSCRIPTEN__
    // Web Audio keeps float samples whatever it is given. Emscripten's OpenAL spells the
    // extension in lower case.
    _impl->floatSamples = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE ||
                          alIsExtensionPresent("AL_EXT_float32") == AL_TRUE;
#else
    // OpenAL Soft keeps a buffer in the format it is handed: 16 bits hold half the float copy
    // and lose nothing audible from synthesised sound.
    _impl->floatSamples = false;
#endif
    // Applies a master gain that was set while the device was closed.
    alListenerf(AL_GAIN, _impl->masterGain);
    return true;
}

void OpenAlAudioDevice::Close() {
    if (!IsOpen()) return;
    // Sources go before buffers, because OpenAL does not delete a buffer that a source still uses.
    // Both need the context to be current, so it is let go only afterwards.
    for (auto& [id, voice] : _impl->voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [id, clip] : _impl->clips) alDeleteBuffers(1, &clip.buffer);
    _impl->voices.clear();
    _impl->clips.clear();
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_impl->context);
    alcCloseDevice(_impl->device);
    _impl->context = nullptr;
    // IsOpen tests this pointer, so a second Close, such as the destructor's after an explicit
    // one, returns at once.
    _impl->device = nullptr;
}

bool OpenAlAudioDevice::IsOpen() const {
    return _impl->device != nullptr;
}

std::string OpenAlAudioDevice::DeviceName() const {
    if (!IsOpen()) return {};
    const ALCchar* name = alcGetString(_impl->device, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? std::string(name) : std::string();
}

// Chooses format, pointer and byte count for one of three cases: floats passed on as they are,
// floats converted to 16 bits, or 16-bit samples passed on. The upload after that is the same for
// all three, and an id is handed out only once it has succeeded.
ClipId OpenAlAudioDevice::LoadPcm(const PcmView& pcm, std::string_view name) {
    if (!IsOpen()) return kNoClip;
    const bool stereo = pcm.format.channels == 2;
    ALenum format;
    const void* data;
    ALsizei bytes;
    // Declared outside the branches because data may point into it until alBufferData has copied
    // the samples.
    std::vector<std::int16_t> converted;
    if (!pcm.floats.empty() && _impl->floatSamples) {
        format = stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
        data = pcm.floats.data();
        bytes = static_cast<ALsizei>(pcm.floats.size_bytes());
    } else if (!pcm.floats.empty()) {
        converted.reserve(pcm.floats.size());
        // Clamping before scaling keeps loud samples from overflowing 16 bits: 0.5 becomes 16383.5
        // and rounds to 16384, while 1.5 is cut to 1.0 and becomes 32767.
        for (float sample : pcm.floats)
            converted.push_back(
                static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
        format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        data = converted.data();
        bytes = static_cast<ALsizei>(converted.size() * sizeof(std::int16_t));
    } else {
        format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        data = pcm.ints.data();
        bytes = static_cast<ALsizei>(pcm.ints.size_bytes());
    }

    // Clears an error left by an earlier call, so the check below speaks for alGenBuffers alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("audio: clip '{}' not loaded: no buffer available", name);
        return kNoClip;
    }
    alBufferData(buffer, format, data, bytes, pcm.format.sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        // No id owns this buffer yet, so it would leak if it were not deleted here.
        alDeleteBuffers(1, &buffer);
        Log::Warn("audio: clip '{}' not loaded: OpenAL error 0x{:x}", name, static_cast<unsigned>(error));
        return kNoClip;
    }
    const ClipId id = _impl->nextClip++;
    // The duration is worked out once from the frame count: 22050 frames at 44100 Hz are 0.5
    // seconds, in mono and stereo alike.
    _impl->clips.emplace(id, Impl::Clip{buffer, pcm.Seconds(), pcm.format.sampleRate});
    return id;
}

void OpenAlAudioDevice::ReleaseClip(ClipId clip) {
    auto it = _impl->clips.find(clip);
    if (it == _impl->clips.end()) return;
    // Voices must let go of the buffer before it can be deleted. They stay in the map and can be
    // given another clip.
    for (auto& [id, voice] : _impl->voices) {
        if (voice.clip == clip) Impl::Detach(voice);
    }
    alDeleteBuffers(1, &it->second.buffer);
    _impl->clips.erase(it);
}

double OpenAlAudioDevice::Duration(ClipId clip) const {
    return _impl->ClipDuration(clip);
}

VoiceId OpenAlAudioDevice::CreateVoice(ClipId clip) {
    if (!IsOpen()) return kNoVoice;
    // As in LoadPcm, drops an old error so that it is not taken for a failed alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("audio: no voice available ({} in use)", _impl->voices.size());
        return kNoVoice;
    }
    // Game sounds are not placed in space: a mono clip plays centred at full level.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    const VoiceId id = _impl->nextVoice++;
    _impl->voices.emplace(id, Impl::Voice{source});
    // The voice has to be in the map by now, because SetClip finds it by id. An unknown clip still
    // gives a valid voice, just an empty one.
    SetClip(id, clip);
    return id;
}

void OpenAlAudioDevice::ReleaseVoice(VoiceId voice) {
    auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    _impl->voices.erase(it);
}

void OpenAlAudioDevice::SetClip(VoiceId voice, ClipId clip) {
    Impl::Voice* v = _impl->FindVoice(voice);
    if (v == nullptr) return;
    // Comes before the clip lookup, so an unknown clip or kNoClip empties the voice. Setting the
    // clip it already has stops it and drops its offset.
    Impl::Detach(*v);
    auto it = _impl->clips.find(clip);
    if (it == _impl->clips.end()) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(it->second.buffer));
    v->clip = clip;
}

ClipId OpenAlAudioDevice::Clip(VoiceId voice) const {
    const Impl::Voice* v = _impl->FindVoice(voice);
    return v == nullptr ? kNoClip : v->clip;
}

void OpenAlAudioDevice::Play(VoiceId voice) {
    Impl::Voice* v = _impl->FindVoice(voice);
    if (v == nullptr || v->clip == kNoClip) return;
    // An offset set on a stopped source is applied by the next play, from its first mixed sample.
    if (v->pendingOffset > 0 && Impl::StateOf(v->source) == VoiceState::Stopped)
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(v->pendingOffset));
    // alSourcePlay itself resumes a paused source and rewinds a playing one, so only the stopped
    // case above needs an offset.
    alSourcePlay(v->source);
    // The offset serves one start only; left in place, it would be used again after the clip had
    // run out.
    v->pendingOffset = 0;
}

void OpenAlAudioDevice::Pause(VoiceId voice) {
    Impl::Voice* v = _impl->FindVoice(voice);
    if (v != nullptr && Impl::StateOf(v->source) == VoiceState::Playing) alSourcePause(v->source);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    Impl::Voice* v = _impl->FindVoice(voice);
    if (v == nullptr) return;
    alSourceStop(v->source);
    // Also forgets an offset set while the voice was stopped, so the next Play begins at 0.
    v->pendingOffset = 0;
}

VoiceState OpenAlAudioDevice::State(VoiceId voice) const {
    const Impl::Voice* v = _impl->FindVoice(voice);
    return v == nullptr ? VoiceState::Stopped : Impl::StateOf(v->source);
}

void OpenAlAudioDevice::SetGain(VoiceId voice, float gain) {
    Impl::Voice* v = _impl->FindVoice(voice);
    if (v == nullptr) return;
    // The clamped value is stored, so Gain returns what was applied: 1.5 reads back as 1, and NaN
    // as 0.
    v->gain = ClampGain(gain);
    alSourcef(v->source, AL_GAIN, v->gain);
}

float OpenAlAudioDevice::Gain(VoiceId voice) const {
    const Impl::Voice* v = _impl->FindVoice(voice);
    return v == nullptr ? 0.0f : v->gain;
}

void OpenAlAudioDevice::SetPitch(VoiceId voice, float pitch) {
    Impl::Voice* v = _impl->FindVoice(voice);
    if (v == nullptr) return;
    v->pitch = ClampPitch(pitch);
    alSourcef(v->source, AL_PITCH, v->pitch);
}

float OpenAlAudioDevice::Pitch(VoiceId voice) const {
    const Impl::Voice* v = _impl->FindVoice(voice);
    return v == nullptr ? 0.0f : v->pitch;
}

void OpenAlAudioDevice::SetLooping(VoiceId voice, bool looping) {
    Impl::Voice* v = _impl->FindVoice(voice);
    if (v == nullptr) return;
    v->looping = looping;
    alSourcei(v->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

bool OpenAlAudioDevice::Looping(VoiceId voice) const {
    const Impl::Voice* v = _impl->FindVoice(voice);
    return v != nullptr && v->looping;
}

void OpenAlAudioDevice::SetOffset(VoiceId voice, double seconds) {
    Impl::Voice* v = _impl->FindVoice(voice);
    // Past this check the clip is sure to be in clips, because ReleaseClip detaches its voices
    // before erasing it; at() below relies on that.
    if (v == nullptr || v->clip == kNoClip) return;
    // OpenAL refuses an offset at the very end: the last frame is as far as a seek goes.
    const Impl::Clip& clip = _impl->clips.at(v->clip);
    // For a one-second clip at 44100 Hz the limit is 1 - 1/44100, about 0.99998. A clip of a
    // single frame has a limit of 0.
    const double offset = ClampOffset(seconds, clip.duration - 1.0 / clip.sampleRate);
    // A stopped voice only notes the offset for Play to apply; a playing or paused one seeks
    // straight away.
    if (Impl::StateOf(v->source) == VoiceState::Stopped)
        v->pendingOffset = offset;
    else
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
}

double OpenAlAudioDevice::Offset(VoiceId voice) const {
    const Impl::Voice* v = _impl->FindVoice(voice);
    if (v == nullptr) return 0.0;
    // Reads 0 after a clip has run out by itself, because Play cleared the pending offset when it
    // started.
    if (Impl::StateOf(v->source) == VoiceState::Stopped) return v->pendingOffset;
    ALfloat offset = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &offset);
    return offset;
}

void OpenAlAudioDevice::SetMasterGain(float gain) {
    // Stored even while closed; Open passes it to the listener later.
    _impl->masterGain = ClampGain(gain);
    if (IsOpen()) alListenerf(AL_GAIN, _impl->masterGain);
}

float OpenAlAudioDevice::MasterGain() const {
    return _impl->masterGain;
}

std::size_t OpenAlAudioDevice::ClipCount() const {
    return _impl->clips.size();
}

std::size_t OpenAlAudioDevice::VoiceCount() const {
    return _impl->voices.size();
}

}  // namespace driftwood::platform
