// SoundManager: static state for the whole run, anchored on the SoundParent.
#include "sound/sound_manager.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/ref.hpp"
#include "platform/resources/resources.hpp"
#include "platform/routines/routine.hpp"
#include "platform/services/random.hpp"
#include "sound/sound_item.hpp"
#include "sound/sound_parent.hpp"

namespace driftwood::sound {

namespace {

// Turns a sound key into a playing object and keeps track of it. A play by key runs a routine on
// the SoundParent that waits for the asset, picks a variant and hands it to Start, which builds a
// player, plays it and lists it in activeSounds. The volume, stop and kill calls find their sounds
// by searching that list for the key, and a sound leaves it through its finish callback. Init has
// to come first, since loading and starting both need the parent.
struct State {
    platform::Ref<SoundParent> soundParent;
    std::vector<platform::Ref<SoundController>> activeSounds;
    // Holds only keys with more than one variant; a single variant is never recorded.
    std::map<std::string, int> lastPlayedIndex;
};

State& S() {
    static State state;
    return state;
}

void LogNoParent() {
    platform::Log::Error("Sound service is not set up: call SoundManager::Init(engine) first");
}

platform::Routine LoadResourceProgress(platform::Ref<SoundParent> parent, std::string key,
                                       SoundManager::LoadCallback onLoad) {
    struct Request {
        bool done = false;
        const platform::Template* asset = nullptr;
    };
    auto request = std::make_shared<Request>();
    // The callback may outlive this routine (the parent can go first): it only touches the request.
    parent->engine().resources().LoadAsync(SoundManager::kResourcePrefix + key,
                                           [request](const platform::Template* asset) {
                                               request->asset = asset;
                                               // Set after the asset, because the waiting routine
                                               // tests only this flag.
                                               request->done = true;
                                           });
    // A plain pointer: the frame holds the request for as long as the wait can be tested, and
    // GCC mishandles owning captures in a co_await temporary.
    co_await platform::Until([waiting = request.get()] { return waiting->done; });

    // Looked up again because the parent may have gone during the wait. No parent, no asset, no
    // item and an empty variant list all reach the caller as a null template.
    SoundParent* owner = parent.Get();
    SoundItem* item = owner && request->asset ? owner->AssetOf(*request->asset) : nullptr;
    if (!item || item->items.empty()) {
        if (onLoad) onLoad(nullptr);
        co_return;
    }
    const int count = static_cast<int>(item->items.size());
    int index = 0;
    // A lone variant costs no random draw.
    if (count > 1) {
        auto& last = S().lastPlayedIndex;
        const auto it = last.find(key);
        const std::optional<int> lastIndex = it != last.end() ? std::optional<int>(it->second) : std::nullopt;
        index = SoundManager::DrawVariant(count, lastIndex,
                                          [owner](int below) { return owner->random().Range(0, below); });
        last[key] = index;
    }
    SoundTemplate& chosen = item->items[static_cast<std::size_t>(index)];
    // The player is started under the template's key, so this is what lets later calls find the
    // sound by the key that was asked for.
    chosen.key = key;
    if (onLoad) onLoad(&chosen);
}

// Returns a separate list of plain pointers, so a caller can loop over it even if activeSounds
// changes meanwhile. Entries whose object is gone are skipped.
std::vector<SoundController*> Live() {
    std::vector<SoundController*> out;
    for (auto& ref : S().activeSounds)
        if (SoundController* c = ref.Get()) out.push_back(c);
    return out;
}

}  // namespace

SoundParent& SoundManager::Init(platform::Engine& engine) {
    State& s = S();
    // Repeated calls are harmless: a living parent is returned as it is, and the engine argument
    // is then unused.
    if (SoundParent* parent = s.soundParent.Get()) return *parent;
    s.activeSounds.clear();
    platform::GameObject& object = engine.CreateObject(SoundParent::kObjectName);
    engine.DontDestroyOnLoad(object);
    SoundParent& parent = object.AddComponent<SoundParent>();
    s.soundParent = &parent;
    return parent;
}

SoundParent* SoundManager::Parent() {
    return S().soundParent.Get();
}

void SoundManager::PlayMusic(const std::string& key, Callback created) {
    // When the key is already playing, the request ends here and the created callback is not
    // called.
    if (GetSound(key)) return;
    LoadResource(key, [key, created = std::move(created)](const SoundTemplate* source) {
        if (!source) {
            platform::Log::Error(kMissingKeyText + key);
            return;
        }
        Start(*source, 0.0f, {}, created);
    });
}

void SoundManager::PlayMusic(const SoundTemplate& source, Callback onCreated) {
    if (GetSound(source.key)) return;
    Start(source, 0.0f, {}, std::move(onCreated));
}

// Has no check for a sound already playing, so copies of one effect can overlap.
void SoundManager::PlaySoundEffect(const std::string& key, float randomPitchRange, Callback onFinished,
                                   Callback onCreated) {
    LoadResource(key, [key, randomPitchRange, onFinished = std::move(onFinished),
                       onCreated = std::move(onCreated)](const SoundTemplate* source) {
        if (!source) {
            platform::Log::Error(kMissingKeyText + key);
            return;
        }
        Start(*source, randomPitchRange, onFinished, onCreated);
    });
}

void SoundManager::PlaySoundEffect(const SoundTemplate& source) {
    Start(source, 0.0f, {}, {});
}

void SoundManager::LoadResource(const std::string& key, LoadCallback onLoad) {
    SoundParent* parent = Parent();
    // Without a parent onLoad is not called at all, not even with null.
    if (!parent) {
        LogNoParent();
        return;
    }
    parent->StartRoutine(LoadResourceProgress(parent, key, std::move(onLoad)));
}

// The level is relative to the volume each sound had when it started, so repeats do not compound:
// a sound begun at 0.5 and set to 0.4 twice heads for 0.2 both times.
void SoundManager::SetVolumeLevel(const std::string& key, float volumeLevelPercent, float fadeSpeed) {
    for (SoundController* c : Live())
        if (c->key == key) c->SetVolumeLevel(volumeLevelPercent, fadeSpeed);
}

// Only starts a fade at the sound's current speed; it stays listed until it has run down to 0.
void SoundManager::StopSound(const std::string& key) {
    for (SoundController* c : Live())
        if (c->key == key) c->Stop();
}

void SoundManager::Kill(const std::string& key) {
    for (SoundController* c : Live())
        if (c->key == key) c->Kill();
}

SoundController* SoundManager::GetSound(const std::string& key) {
    for (SoundController* c : Live())
        if (c->key == key) return c;
    return nullptr;
}

std::vector<SoundController*> SoundManager::ActiveSounds() {
    return Live();
}

int SoundManager::DrawVariant(int count, std::optional<int> lastIndex,
                              const std::function<int(int)>& drawBelow) {
    int index = drawBelow(count);
    if (!lastIndex) return index;
    // The first draw counts toward the limit. With a last index of 1, draws of 1, 1, 2 give 2 if
    // the limit allows three; once it is reached, a repeat is accepted, so the loop cannot run
    // forever.
    for (int draws = 1; draws < kMaxVariantDraws && index == *lastIndex; ++draws) index = drawBelow(count);
    return index;
}

platform::Random& SoundManager::RandomSource(platform::Engine& engine) {
    if (SoundParent* parent = Parent()) return parent->random();
    return engine.random();
}

void SoundManager::OnParentDestroyed(const SoundParent& parent) {
    State& s = S();
    // A parent that is no longer the current one must not wipe the state of its successor.
    if (s.soundParent.Id() != parent.Id()) return;
    s.soundParent.Reset();
    s.activeSounds.clear();
    s.lastPlayedIndex.clear();
}

void SoundManager::Start(const SoundTemplate& source, float randomPitchRange, Callback onFinished,
                         Callback created) {
    SoundParent* parent = Parent();
    if (!parent) {
        LogNoParent();
        return;
    }
    SoundController& controller = parent->CreatePlayer(source);
    controller.Play(
        source.key,
        [onFinished = std::move(onFinished)](SoundController& finished) {
            // Removed before the caller's callback runs, so a callback that plays the same music
            // key again is not turned away by the sound that just ended.
            Remove(finished);
            if (onFinished) onFinished(finished);
        },
        randomPitchRange);
    // Listed before the created callback, which can therefore already find the sound by key.
    S().activeSounds.emplace_back(&controller);
    if (created) created(controller);
}

void SoundManager::Remove(const SoundController& controller) {
    auto& active = S().activeSounds;
    std::erase_if(active, [&](const platform::Ref<SoundController>& ref) {
        const SoundController* c = ref.Get();
        // Also sweeps out entries whose object was destroyed without finishing.
        return c == nullptr || c == &controller;
    });
}

}  // namespace driftwood::sound
