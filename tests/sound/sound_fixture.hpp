// SoundFixture: the headless engine with a RecordingAudioDevice of the test's own, the game's sound
// templates and the sound service set up, plus helpers to register test sounds and read what plays.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/recording_audio_device.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/resources/resources.hpp"
#include "scenes/templates/sound_templates.hpp"
#include "sound/sound_controller.hpp"
#include "sound/sound_item.hpp"
#include "sound/sound_manager.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {

class SoundFixture : public EngineFixture {
  protected:
    SoundFixture() {
        engine().services().audio = &audio;
        scenes::RegisterSoundTemplates(engine().resources());
        sound::SoundManager::Init(engine());
    }

    // The objects go while the device is still alive.
    void TearDown() override {
        engine().DestroyAllObjects();
        engine().services().audio = nullptr;
    }

    // "SoundControllers/<key>" with one variant per duration, each its own clip "<key>_<n>".
    void RegisterTestSound(const std::string& key, std::vector<double> seconds, float volume = 1.0f,
                           bool loop = false, float pitch = 1.0f) {
        std::vector<sound::SoundTemplate> variants;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            sound::SoundTemplate t;
            t.name = key + "_" + std::to_string(i + 1);
            t.clip = sound::SoundClip::Make(
                t.name, [s = seconds[i]] { return platform::SynthBuffer(platform::SynthFrames(s), 0.1f); });
            t.volume = volume;
            t.pitch = pitch;
            t.loop = loop;
            variants.push_back(std::move(t));
        }
        engine().resources().RegisterTemplate(
            sound::SoundManager::kResourcePrefix + key,
            [variants](platform::GameObject& root) { root.AddComponent<sound::SoundItem>(variants); });
    }

    static std::vector<std::string> ActiveKeys() {
        std::vector<std::string> keys;
        for (auto* c : sound::SoundManager::ActiveSounds()) keys.push_back(c->key);
        return keys;
    }
    static std::size_t ActiveCount(const std::string& key) {
        const auto keys = ActiveKeys();
        return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), key));
    }

    platform::RecordingAudioDevice audio;
};

}  // namespace driftwood::testing
