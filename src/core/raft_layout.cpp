// RaftLayout: reading the deck layout and building its anchor objects.
#include "core/raft_layout.hpp"

#include <string>

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::core {

namespace {

// Reads the two position lists from content, checks them along with two price lists, and turns the
// positions into scene objects. Load reports each problem to the content's errors and carries on,
// so one run can show several mistakes and a layout is returned even then. BuildSlots and
// BuildCrewSpawnPoints each hand their own list and name prefix to one shared helper, which makes
// one object per position.
std::vector<platform::Ref<platform::GameObject>> BuildAnchors(platform::Engine& engine,
                                                              platform::Transform* parent,
                                                              const std::vector<glm::vec3>& positions,
                                                              const std::string& prefix) {
    std::vector<platform::Ref<platform::GameObject>> out;
    out.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The number in the name is also the index in the returned list: with prefix "Slot",
        // positions[2] becomes "Slot 2" at out[2].
        platform::GameObject& anchor = engine.CreateObject(prefix + " " + std::to_string(i), parent);
        anchor.transform().SetLocalPosition(positions[i]);
        out.emplace_back(&anchor);
    }
    return out;
}

}  // namespace

RaftLayout RaftLayout::Load(platform::Content& content, std::string_view file) {
    RaftLayout layout;
    layout.slots = content.Require<std::vector<glm::vec3>>(file, "raft.slots");
    layout.crewSpawnPoints = content.Require<std::vector<glm::vec3>>(file, "raft.crewSpawnPoints");
    if (layout.slots.empty()) content.Error(file, "raft.slots", "needs at least one slot");
    if (layout.crewSpawnPoints.empty())
        content.Error(file, "raft.crewSpawnPoints", "needs at least one point");

    // Without a registry both price checks are skipped. With three spawn points, two prices are an
    // error, while three or more pass.
    if (platform::SignalRegistry* signals = content.signals()) {
        // Hiring prices the candidate by the crew count: a short list leaves the last places unsold.
        const platform::IntList* prices = signals->FindIntList("crewPricingValueList");
        // With no spawn point the message above says it all.
        if (!layout.crewSpawnPoints.empty() && (!prices || prices->Count() < layout.crewSpawnPoints.size()))
            content.Error(file, "lists.crewPricingValueList",
                          "needs at least " + std::to_string(layout.crewSpawnPoints.size()) +
                              " prices, one per crew spawn point");
        // A missing list and an empty one give the same error, whatever the layout holds.
        const platform::IntList* workshop = signals->FindIntList("weaponGeneratorUpgradeCost");
        if (!workshop || workshop->Empty())
            content.Error(file, "lists.weaponGeneratorUpgradeCost", "needs at least one price");
    }
    return layout;
}

std::vector<platform::Ref<platform::GameObject>> RaftLayout::BuildSlots(platform::Engine& engine,
                                                                        platform::Transform* parent) const {
    return BuildAnchors(engine, parent, slots, "Slot");
}

std::vector<platform::Ref<platform::GameObject>> RaftLayout::BuildCrewSpawnPoints(
    platform::Engine& engine, platform::Transform* parent) const {
    return BuildAnchors(engine, parent, crewSpawnPoints, "CrewSpawnPoint");
}

}  // namespace driftwood::core
