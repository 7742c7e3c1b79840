// Sound templates.
#include "scenes/templates/sound_templates.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/resources/resources.hpp"
#include "sound/sound_item.hpp"
#include "sound/sound_library.hpp"
#include "sound/sound_manager.hpp"

namespace driftwood::scenes {

// Walks the sound library's keys and registers one builder per key under the sound manager's
// prefix. Each builder captures its own copy of the key and looks the variants up when it runs,
// not here.
void RegisterSoundTemplates(platform::Resources& resources) {
    for (const std::string& key : sound::SoundLibrary::Keys()) {
        resources.RegisterTemplate(
            sound::SoundManager::kResourcePrefix + key, [key](platform::GameObject& root) {
                root.AddComponent<sound::SoundItem>(sound::SoundLibrary::Variants(key));
            });
    }
}

}  // namespace driftwood::scenes
