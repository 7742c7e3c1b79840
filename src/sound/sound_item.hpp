// SoundItem: the asset behind one sound key ("SoundControllers/" + key): the ordered variants a
// play draws from. A template puts it on its root; the sound service builds that template once
// per parent and keeps it inactive, as the loaded asset.
#pragma once

#include <vector>

#include "platform/objects/component.hpp"
#include "sound/sound_template.hpp"

namespace driftwood::sound {

class SoundItem : public platform::Component {
  public:
    SoundItem() = default;
    explicit SoundItem(std::vector<SoundTemplate> variants) : items(std::move(variants)) {}

    std::vector<SoundTemplate> items;
};

}  // namespace driftwood::sound
