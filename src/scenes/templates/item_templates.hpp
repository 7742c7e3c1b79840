// Item templates: one template per item type string ("Gold", "Wood", "Metal", "Fish",
// "WeaponBox", "CrewHRItem", "Client"), each a small model with a StackItem at its root. The last
// three have richer templates of their own in the game (the workshop's box, the hiring dock's boat,
// the store's ship); their bare ones are for the fixtures that register none of those.
#pragma once
#include <string_view>

namespace driftwood::platform {
class GameObject;
class Resources;
}  // namespace driftwood::platform

namespace driftwood::scenes {

// Registers the goods: "Gold", "Wood", "Metal", "Fish".
void RegisterItemTemplates(platform::Resources& resources);
// Registers the bare "WeaponBox", "CrewHRItem" and "Client", for a world without the buildings
// that register their own.
void RegisterBareItemTemplates(platform::Resources& resources);

// Builds just the model of `type` under `root` (parts only, no components on the root), sitting
// on the root's origin. For icons, factory accents and templates that extend an item. False,
// and nothing built, for a type that has no model.
bool BuildItemModel(platform::GameObject& root, std::string_view type);

}  // namespace driftwood::scenes
