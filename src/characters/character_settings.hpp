// CharacterSettings: the designer values of the player's character, the crew's bags and the
// camera, read from content/characters.json. Without content (tests) the built-in values
// below come back, so they are kept playable.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace driftwood::platform {
class Content;
}

namespace driftwood::characters {

struct CharacterSettings {
    // Movement: added per physics step at full stick, against the body's damping (drag), which
    // also stops the character soon after the finger lifts.
    float movementSpeed = 1.8f;
    float rotateSpeed = 12.0f;
    float drag = 15.0f;
    float mass = 1.0f;
    float radius = 0.35f;

    float respawnDelay = 3.0f;
    int baseHealth = 100;

    // Extra bag places per stack-size upgrade level (index = level; past the end: the last).
    std::vector<int> playerBagExtraPerLevel{0, 2, 4, 6, 8, 10};
    std::vector<int> crewBagExtraPerLevel{0, 2, 4, 6, 8, 10};
    // Height the bag's MAX sign rises per level.
    float maxSignStepOffset = 0.3f;

    // The camera above and behind the player, looking down at it.
    glm::vec3 cameraOffset{0.0f, 16.0f, -13.4f};
    float cameraSpeed = 5.0f;
    float cameraFieldOfView = 50.0f;

    static CharacterSettings Read(const platform::Content* content);
    // The entry for `level`, clamped to the list; 0 for an empty list.
    static int ExtraFor(const std::vector<int>& perLevel, int level);
};

}  // namespace driftwood::characters
