// Unlock point templates: the marker on a slot ("UnlockPoint": a square on the deck with the price
// still to pay in large numerals over a coin, a filling gauge, and for rewarded points an
// advertisement badge with the building's icon instead of the price) and the advertisement offer
// ("UI/RewardedPanel", a screen canvas of its own). Designer values come from content/unlock.json
// and the stack profile "goldPayment" of content/stacks.json.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "economy/rewarded_panel.hpp"
#include "scenes/scene_wiring.hpp"

namespace driftwood::platform {
class Content;
class Resources;
}  // namespace driftwood::platform

namespace driftwood::scenes {

struct UnlockPointTemplateNames {
    static constexpr const char* UnlockPoint = "UnlockPoint";
    static constexpr const char* RewardedPanel = economy::RewardedPanel::kTemplateName;
    // The sparkles over a slot whose building has just opened.
    static constexpr const char* UnlockParticle = "UnlockParticle";
};

struct UnlockPointSpriteNames {
    static constexpr const char* Coin = "unlock/coin";
    static constexpr const char* Ad = "unlock/ad";
    static constexpr const char* Close = "unlock/close";
    // The offer panel's pictures, named as the panel asks for them.
    static constexpr const char* FishFactory = "fish_factory";
    static constexpr const char* WoodFactory = "wood_factory";
    static constexpr const char* MetalFactory = "metal_factory";
};

// The designer values of content/unlock.json, "unlockPoint". Without content (tests) the
// built-in values below come back.
struct UnlockPointSettings {
    // Seconds the whole price takes to pay while the player has the gold.
    float itemDeliveryDelay = 1.5f;
    // The gauge grows by fillAmount every fillInterval seconds toward the paid share.
    float fillInterval = 0.02f;
    float fillAmount = 0.05f;
    // The marker grows to this scale (from 1.4) while the player stands on it, over animationDuration.
    glm::vec3 targetScale{1.6f};
    float animationDuration = 0.2f;
    // Real seconds a new gold point holds the view, and where that shot stands from the point.
    float focusDuration = 1.0f;
    glm::vec3 focusOffset{0.0f, 9.0f, -7.5f};

    // Problems (a missing value, a delay or interval not above 0, a fill step outside 0..1) are
    // recorded as content errors naming the field; the built-in value is used instead.
    static UnlockPointSettings Read(platform::Content* content);
};

// The scene's wiring reaches what these templates build (none: those fields stay empty).
void RegisterUnlockPointTemplates(platform::Resources& resources,
                                  std::shared_ptr<const SceneWiring> wiring = nullptr);

}  // namespace driftwood::scenes
