// SoundLibrary: the table of keys, takes and mix levels.
#include "sound/sound_library.hpp"

#include <algorithm>
#include <functional>
#include <thread>

#include "sound/effect_recipes.hpp"
#include "sound/music_recipes.hpp"
#include "sound/sound_keys.hpp"
#include "sound/synth_tools.hpp"

namespace driftwood::sound {

namespace {

struct Entry {
    std::string key;
    bool music = false;
    std::vector<SoundTemplate> variants;
};

// An effect take: balanced once, when first rendered.
std::shared_ptr<const SoundClip> EffectClip(std::string name, std::function<platform::SynthBuffer()> recipe) {
    return SoundClip::Make(std::move(name), [recipe = std::move(recipe)] {
        platform::SynthBuffer buffer = recipe();
        Balance(buffer, SoundLibrary::kEffectRms, SoundLibrary::kMaxPeak);
        // Filters after a decay leave a tail that is not quite 0; end on silence, never a click.
        Fade(buffer, 0.0, 0.003);
        return buffer;
    });
}

// A loop's length is fixed by its recipe, so a device that plays nothing never needs it made.
Entry Music(const char* key, platform::SynthBuffer (*recipe)(), double seconds, float volume) {
    SoundTemplate t;
    t.name = key;
    t.key = key;
    t.clip = SoundClip::Make(key, recipe, platform::SynthFrames(seconds));
    t.volume = volume;
    t.loop = true;
    return {key, true, {t}};
}

// `takes` variants of one recipe family; each take is its own clip.
Entry Effect(const char* key, int takes, platform::SynthBuffer (*recipe)(int), float volume) {
    Entry entry{key, false, {}};
    for (int i = 0; i < takes; ++i) {
        SoundTemplate t;
        t.name = std::string(key) + "_" + std::to_string(i + 1);
        t.key = key;
        t.clip = EffectClip(t.name, [recipe, i] { return recipe(i); });
        t.volume = volume;
        entry.variants.push_back(std::move(t));
    }
    return entry;
}

Entry Effect(const char* key, platform::SynthBuffer (*recipe)(), float volume) {
    SoundTemplate t;
    t.name = key;
    t.key = key;
    t.clip = EffectClip(key, recipe);
    t.volume = volume;
    return {key, false, {t}};
}

// Pick-ups and hits repeat many times a minute, so they get several takes and sit lower in the
// mix; one-off rewards and battle calls get one take at full level.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = [] {
        using namespace recipes;
        std::vector<Entry> t;
        t.push_back(Music(SoundKeys::SeaMusic, SeaMusic, kSeaMusicSeconds, 0.5f));
        t.push_back(Music(SoundKeys::BattleMusic, BattleMusic, kBattleMusicSeconds, 0.45f));
        t.push_back(Effect(SoundKeys::Hurt, 2, Hurt, 0.8f));
        t.push_back(Effect(SoundKeys::UnlockSlot, UnlockSlot, 0.9f));
        t.push_back(Effect(SoundKeys::WoodTake, 3, WoodTake, 0.6f));
        t.push_back(Effect(SoundKeys::MetalTake, 3, MetalTake, 0.55f));
        t.push_back(Effect(SoundKeys::FishTake, 2, FishTake, 0.6f));
        t.push_back(Effect(SoundKeys::GoldTake, 3, GoldTake, 0.5f));
        t.push_back(Effect(SoundKeys::WoodFactory, 2, WoodFactory, 0.55f));
        t.push_back(Effect(SoundKeys::FishFactory, 2, FishFactory, 0.55f));
        t.push_back(Effect(SoundKeys::OrderComplete, OrderComplete, 0.85f));
        t.push_back(Effect(SoundKeys::Charge, Charge, 0.9f));
        t.push_back(Effect(SoundKeys::Win, Win, 0.9f));
        t.push_back(Effect(SoundKeys::EnemyShipSink, EnemyShipSink, 0.85f));
        t.push_back(Effect(SoundKeys::Hit, 3, Hit, 0.7f));
        return t;
    }();
    return table;
}

const Entry* Find(std::string_view key) {
    const auto& table = Table();
    const auto it = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.key == key; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<std::string>& SoundLibrary::Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const Entry& e : Table()) out.push_back(e.key);
        return out;
    }();
    return keys;
}

bool SoundLibrary::Has(std::string_view key) {
    return Find(key) != nullptr;
}

bool SoundLibrary::IsMusic(std::string_view key) {
    const Entry* e = Find(key);
    return e && e->music;
}

std::vector<SoundTemplate> SoundLibrary::Variants(std::string_view key) {
    const Entry* e = Find(key);
    return e ? e->variants : std::vector<SoundTemplate>{};
}

void SoundLibrary::RenderInBackground(bool withMusic) {
#ifdef __EMSCRIPTEN__
    return;  // the page has no threads: each clip is made when first played
#endif
    const auto& table = Table();  // made first, so it outlives the worker below
    // Joined at exit; a clip the main thread needs meanwhile waits only for its own making.
    struct Worker {
        std::thread thread;
        ~Worker() {
            if (thread.joinable()) thread.join();
        }
    };
    static Worker worker;
    if (worker.thread.joinable()) return;
    worker.thread = std::thread([&table, withMusic] {
        for (const Entry& e : table)
            if (withMusic || !e.music)
                for (const SoundTemplate& t : e.variants) t.clip->Samples();
    });
}

}  // namespace driftwood::sound
