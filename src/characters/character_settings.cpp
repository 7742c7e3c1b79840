// Reading the characters' designer values.
#include "characters/character_settings.hpp"

#include <algorithm>
#include <string>

#include "platform/content/content.hpp"

namespace driftwood::characters {

namespace {
constexpr std::string_view kFile = "characters";
}

CharacterSettings CharacterSettings::Read(const platform::Content* content) {
    CharacterSettings s;
    if (content == nullptr || !content->HasFile(kFile)) return s;
    const platform::Content& c = *content;
    s.movementSpeed = c.GetFloatOr(kFile, "player.movementSpeed", s.movementSpeed);
    s.rotateSpeed = c.GetFloatOr(kFile, "player.rotateSpeed", s.rotateSpeed);
    s.drag = c.GetFloatOr(kFile, "player.drag", s.drag);
    s.mass = c.GetFloatOr(kFile, "player.mass", s.mass);
    s.radius = c.GetFloatOr(kFile, "player.radius", s.radius);
    s.respawnDelay = c.GetFloatOr(kFile, "player.respawnDelay", s.respawnDelay);
    s.baseHealth = c.GetIntOr(kFile, "player.baseHealth", s.baseHealth);
    s.playerBagExtraPerLevel =
        c.GetOr<std::vector<int>>(kFile, "bags.playerExtraPerLevel", s.playerBagExtraPerLevel);
    s.crewBagExtraPerLevel =
        c.GetOr<std::vector<int>>(kFile, "bags.crewExtraPerLevel", s.crewBagExtraPerLevel);
    s.maxSignStepOffset = c.GetFloatOr(kFile, "bags.maxSignStepOffset", s.maxSignStepOffset);
    s.cameraOffset = c.GetOr<glm::vec3>(kFile, "camera.offset", s.cameraOffset);
    s.cameraSpeed = c.GetFloatOr(kFile, "camera.speed", s.cameraSpeed);
    s.cameraFieldOfView = c.GetFloatOr(kFile, "camera.fieldOfView", s.cameraFieldOfView);
    return s;
}

int CharacterSettings::ExtraFor(const std::vector<int>& perLevel, int level) {
    if (perLevel.empty()) return 0;
    const int last = static_cast<int>(perLevel.size()) - 1;
    return perLevel[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

}  // namespace driftwood::characters
