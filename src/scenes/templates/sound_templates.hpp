// Sound templates: "SoundControllers/<key>" for every key of the sound library, each a SoundItem
// holding the key's variants.
#pragma once

namespace driftwood::platform {
class Resources;
}

namespace driftwood::scenes {

// Registers every sound key's template. Cheap: clips are made on first play, not here. Calling it
// again re-registers the same templates.
void RegisterSoundTemplates(platform::Resources& resources);

}  // namespace driftwood::scenes
