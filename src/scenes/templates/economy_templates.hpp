// Economy templates: the factories ("FishFactory", "WoodFactory", "MetalFactory"), the store
// counter ("Store") with its queue of client ships at sea, the client ship ("Client", the bare
// ship of the item templates carrying a basket), the claim-money panel
// ("UI/ClaimMoneyPanel", a screen canvas of its own) and the order icons ("OrderIcons/<type>").
// Designer values come from content/economy.json and the stack profiles of content/stacks.json.
#pragma once
#include <memory>

#include "scenes/scene_wiring.hpp"

namespace driftwood::platform {
class Resources;
}

namespace driftwood::scenes {

struct EconomyTemplateNames {
    static constexpr const char* Store = "Store";
    static constexpr const char* FishFactory = "FishFactory";
    static constexpr const char* WoodFactory = "WoodFactory";
    static constexpr const char* MetalFactory = "MetalFactory";
    static constexpr const char* Client = "Client";
    static constexpr const char* ClaimMoneyPanel = "UI/ClaimMoneyPanel";
};

struct EconomySpriteNames {
    static constexpr const char* FishIcon = "OrderIcons/Fish";
    static constexpr const char* WoodIcon = "OrderIcons/Wood";
    static constexpr const char* MetalIcon = "OrderIcons/Metal";
    static constexpr const char* OrderDone = "economy/orderDone";
    static constexpr const char* Coin = "economy/coin";
    static constexpr const char* Close = "economy/close";
};

// The scene's wiring reaches what these templates build (none: those fields stay empty).
void RegisterEconomyTemplates(platform::Resources& resources,
                              std::shared_ptr<const SceneWiring> wiring = nullptr);

}  // namespace driftwood::scenes
