// Station templates: the trash bin ("TrashBin"), the full-stack sign ("MaxSign", hung under a
// stack's object), the ground gold pile ("GroundGold") and the HUD gold counter ("GoldView",
// instantiated under a screen canvas). Sprites they draw are registered with them.
#pragma once

namespace driftwood::platform {
class Resources;
}

namespace driftwood::scenes {

struct StationTemplateNames {
    static constexpr const char* TrashBin = "TrashBin";
    static constexpr const char* MaxSign = "MaxSign";
    static constexpr const char* GroundGold = "GroundGold";
    static constexpr const char* GoldView = "GoldView";
};

struct StationSpriteNames {
    static constexpr const char* Coin = "hud/coin";
    static constexpr const char* WarningDisc = "stations/warningDisc";
};

void RegisterStationTemplates(platform::Resources& resources);

}  // namespace driftwood::scenes
