// Battle templates: the battle pad ("BattleTrigger"), the enemy raft ("Raft/EnemyRaft"), its
// fighters ("EnemyCrew") and the raft on the chapter map ("Raft/DummyRaft", map_templates.cpp).
// Enemies wear dark red and black with a spiked helmet of their own, so they differ from our
// white-and-blue sailors by shape and brightness as well as hue.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "scenes/scene_wiring.hpp"

namespace driftwood::platform {
class Resources;
}

namespace driftwood::scenes {

struct BattleTemplateNames {
    static constexpr const char* BattleTrigger = "BattleTrigger";
    static constexpr const char* EnemyRaft = "Raft/EnemyRaft";
    static constexpr const char* DummyRaft = "Raft/DummyRaft";
    static constexpr const char* EnemyCrew = "EnemyCrew";
    static constexpr const char* EnemyDeathPuff = "EnemyDeathPuff";
};

// The enemy raft's deck, in its own frame: x across (its +x side faces our raft), z along.
inline constexpr float kEnemyRaftWidth = 8.0f;
inline constexpr float kEnemyRaftLength = 14.0f;

// The scene's wiring reaches the battle pad (none: its world and battles stay unset).
void RegisterBattleTemplates(platform::Resources& resources,
                             std::shared_ptr<const SceneWiring> wiring = nullptr);
void RegisterMapTemplates(platform::Resources& resources);

}  // namespace driftwood::scenes
