// SoundManager: the game's sound service, reachable without an instance. A sound is named by a
// key; "SoundControllers/" + key is a template whose SoundItem holds the key's variants. Each play
// loads the key asynchronously (it starts one or more frames later), draws a variant (never the
// one played last for the key, within five draws), copies it under the SoundParent and tracks it
// until it ends.
//
// Music and effects differ only in that PlayMusic does nothing while a sound of the key is active
// (a copy still fading out counts). The duplicate test is made when the request is made, so two
// PlayMusic calls of one key before the first has loaded start two copies.
//
// Init(engine) makes the SoundParent (persistent, one per run); until then, and after it is
// destroyed, requests are dropped with an error in the log. All on the main loop.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sound/sound_controller.hpp"
#include "sound/sound_template.hpp"

namespace driftwood::platform {
class Engine;
class Random;
}  // namespace driftwood::platform

namespace driftwood::sound {

class SoundParent;

class SoundManager {
  public:
    using Callback = SoundController::Callback;
    // Receives the chosen variant, or null when there is no asset for the key. The pointer is
    // valid during the call only.
    using LoadCallback = std::function<void(const SoundTemplate*)>;

    static constexpr const char* kResourcePrefix = "SoundControllers/";
    static constexpr const char* kMissingKeyText = "Missing sound prefab key ";
    static constexpr int kMaxVariantDraws = 5;

    // The SoundParent of the run, made on the first call.
    static SoundParent& Init(platform::Engine& engine);
    static SoundParent* Parent();

    static void PlayMusic(const std::string& key, Callback created = {});
    static void PlayMusic(const SoundTemplate& source, Callback onCreated = {});
    static void PlaySoundEffect(const std::string& key, float randomPitchRange = 0.0f,
                                Callback onFinished = {}, Callback onCreated = {});
    static void PlaySoundEffect(const SoundTemplate& source);

    static void LoadResource(const std::string& key, LoadCallback onLoad);

    // For every active sound of the key.
    static void SetVolumeLevel(const std::string& key, float volumeLevelPercent, float fadeSpeed);
    static void StopSound(const std::string& key);
    static void Kill(const std::string& key);
    // The first active sound of the key, or null.
    static SoundController* GetSound(const std::string& key);

    // The tracked sounds, in start order.
    static std::vector<SoundController*> ActiveSounds();

    // The variant draw: `drawBelow(n)` yields an index in 0..n-1. Without a last index one draw;
    // with one, draws until the index differs from it, at most kMaxVariantDraws (the last is kept
    // even if it repeats).
    static int DrawVariant(int count, std::optional<int> lastIndex, const std::function<int(int)>& drawBelow);

    // The sound service's random numbers (its parent's), or the engine's when there is none.
    static platform::Random& RandomSource(platform::Engine& engine);

    // SoundParent, when it goes: every sound and the last-variant memory are forgotten.
    static void OnParentDestroyed(const SoundParent& parent);

  private:
    static void Start(const SoundTemplate& source, float randomPitchRange, Callback onFinished,
                      Callback created);
    static void Remove(const SoundController& controller);
};

}  // namespace driftwood::sound
