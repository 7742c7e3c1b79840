// Character templates: the player's sailor ("Player") with its carried stack on its back and
// its gold landing stack, and the camera that follows it ("PlayerCamera"). SpawnPlayer does
// the wiring the raft scene needs in one call.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "core/shared_value_names.hpp"
#include "scenes/templates/combat_templates.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::platform {
class Animator;
class AnimatorController;
class Engine;
class GameObject;
class Resources;
}  // namespace driftwood::platform
namespace driftwood::characters {
class CrewController;
class CustomCameraFollow;
class MovementController;
class OwnerController;
}  // namespace driftwood::characters
namespace driftwood::battle {
class FighterStats;
}

namespace driftwood::scenes {

struct CharacterTemplateNames {
    static constexpr const char* Player = "Player";
    static constexpr const char* PlayerCamera = "PlayerCamera";
};

// Shared value (SharedInt) of the player's current health, found by name; the combat and
// equipment components of the player read and write the same one.
inline constexpr const char* kPlayerHealthName = core::SharedValueNames::PlayerHealth;

// Colours of one sailor; bots and enemies can dress the same model differently.
struct SailorLook {
    glm::vec4 shirt{0.96f, 0.96f, 0.94f, 1.0f};
    glm::vec4 stripes{0.13f, 0.25f, 0.55f, 1.0f};
    glm::vec4 trousers{0.13f, 0.22f, 0.45f, 1.0f};
    glm::vec4 skin{0.98f, 0.8f, 0.64f, 1.0f};
    glm::vec4 hat{0.98f, 0.98f, 0.98f, 1.0f};
    glm::vec4 hatBand{0.13f, 0.25f, 0.55f, 1.0f};
    glm::vec4 pompom{0.9f, 0.2f, 0.18f, 1.0f};
};

void RegisterCharacterTemplates(platform::Resources& resources);

// The sailor's animations (idle, run by "speed", "hit", "dead") and the poses that play them, for
// every template built on the sailor model.
std::shared_ptr<const platform::AnimatorController> SailorAnimator();
void AddSailorPoses(platform::GameObject& root);

// The sailor's body parts under a "model" child of `root` (what the procedural poses move),
// standing on the root's origin and facing +z. Only the body casts the blob shadow.
platform::GameObject& BuildSailorModel(platform::GameObject& root, const SailorLook& look = {});

// The raft's own sailors (the player, a hired hand) share one body: how it looks and moves.
struct SailorBodyShape {
    SailorLook look;
    float modelScale = 1.0f;
    float drag = 0.0f;
    float mass = 1.0f;
    float radius = 0.5f;
    float movementSpeed = 0.0f;
    float rotateSpeed = 0.0f;
};

struct SailorBody {
    platform::GameObject* model = nullptr;
    platform::Animator* animator = nullptr;
    characters::MovementController* movement = nullptr;
    characters::CrewController* crew = nullptr;
};

// The model, its animations and poses, the physical body and its walk, and the crew controller
// (whose bag is the caller's to add).
SailorBody BuildSailorBody(platform::GameObject& root, const SailorBodyShape& shape);

// The sailor's fight: damage from `combat`, health, death and attack on `health` and the stats'
// pool, and the gear (tempered by the workshop) held by the crew controller.
CombatBody ArmSailor(platform::GameObject& root, const SailorBody& body, const battle::CombatSettings& combat,
                     int baseHealth, platform::SharedInt& health, battle::FighterStats& stats);

struct PlayerRig {
    characters::OwnerController* player = nullptr;
    characters::CustomCameraFollow* camera = nullptr;
};

// Instantiates "Player" at `spawnPoint` (its spawn and respawn place; null: the origin) bound
// to the world state, and "PlayerCamera" following it, already in place. Call after
// DataManager::Init and before the next frame, so the player's first frame sees the loaded
// world. Both are null when the templates are not registered.
PlayerRig SpawnPlayer(platform::Engine& engine, core::DataManager& dataManager,
                      platform::GameObject* spawnPoint);

}  // namespace driftwood::scenes
