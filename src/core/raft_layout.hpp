// RaftLayout: where the slots and the crew spawn points stand on the deck (content/world.json,
// "raft.slots" and "raft.crewSpawnPoints", positions [x, y, z] in the raft's space), and the scene
// objects made from them. Slot i of the list is slotID i.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Content;
class Engine;
class GameObject;
class Transform;
}  // namespace driftwood::platform

namespace driftwood::core {

struct RaftLayout {
    std::vector<glm::vec3> slots;
    std::vector<glm::vec3> crewSpawnPoints;

    // Reads both lists from `file`. Also checks the designer lists that depend on them: the crew
    // price list ("crewPricingValueList") needs one price per crew spawn point, and
    // "weaponGeneratorUpgradeCost" at least one entry. Problems go to the content's errors.
    static RaftLayout Load(platform::Content& content, std::string_view file = "world");

    // One empty object per slot ("Slot 0", "Slot 1"...) under `parent`, in slot order.
    std::vector<platform::Ref<platform::GameObject>> BuildSlots(platform::Engine& engine,
                                                                platform::Transform* parent) const;
    // One empty object per crew spawn point ("CrewSpawnPoint 0"...) under `parent`.
    std::vector<platform::Ref<platform::GameObject>> BuildCrewSpawnPoints(platform::Engine& engine,
                                                                          platform::Transform* parent) const;
};

}  // namespace driftwood::core
