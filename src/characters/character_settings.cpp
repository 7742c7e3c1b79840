// Reading the characters' designer values.
#include "characters/character_settings.hpp"

#include <algorithm>
#include <string>

#include "platform/content/content.hpp"

namespace driftwood::characters {

namespace {
// Loads the characters' tuning values from the content file and looks up per-level bonuses. Read
// starts from the built-in values and replaces them field by field, so callers get a complete set
// with or without content. ExtraFor then turns an upgrade level into bag places from one of the
// tables, as BagSizeUpgrade does.
constexpr std::string_view kFile = "characters";
}

CharacterSettings CharacterSettings::Read(const platform::Content* content) {
    CharacterSettings s;
    // Without content, or when the file requirement isn't met, the built-in values go back
    // untouched.
    if (content == nullptr || !content->RequireFile(kFile)) return s;
    const platform::Content& c = *content;
    using platform::Above;
    using platform::AtLeast;
    using platform::Between;
    // Each field's present value is passed as its own fallback, here 1.8, so the defaults live
    // only in the header.
    s.movementSpeed = c.GetFloatOr(kFile, "player.movementSpeed", s.movementSpeed, Between(0.1, 100));
    s.rotateSpeed = c.GetFloatOr(kFile, "player.rotateSpeed", s.rotateSpeed, Above(0));
    s.drag = c.GetFloatOr(kFile, "player.drag", s.drag, Between(0, 1000));
    s.mass = c.GetFloatOr(kFile, "player.mass", s.mass, Between(0.001, 1000));
    s.radius = c.GetFloatOr(kFile, "player.radius", s.radius, Between(0.01, 10));
    s.respawnDelay = c.GetFloatOr(kFile, "player.respawnDelay", s.respawnDelay, Between(0, 600));
    s.baseHealth = c.GetIntOr(kFile, "player.baseHealth", s.baseHealth, Between(1, 1000000));
    s.playerBagExtraPerLevel = c.GetOr<std::vector<int>>(kFile, "bags.playerExtraPerLevel",
                                                         s.playerBagExtraPerLevel, Between(0, 9999));
    s.crewBagExtraPerLevel =
        c.GetOr<std::vector<int>>(kFile, "bags.crewExtraPerLevel", s.crewBagExtraPerLevel, Between(0, 9999));
    s.maxSignStepOffset = c.GetFloatOr(kFile, "bags.maxSignStepOffset", s.maxSignStepOffset, AtLeast(0));
    s.cameraOffset = c.GetOr<glm::vec3>(kFile, "camera.offset", s.cameraOffset, Between(-1000, 1000));
    s.cameraSpeed = c.GetFloatOr(kFile, "camera.speed", s.cameraSpeed, Above(0));
    s.cameraFieldOfView = c.GetFloatOr(kFile, "camera.fieldOfView", s.cameraFieldOfView, Between(10, 120));
    return s;
}

int CharacterSettings::ExtraFor(const std::vector<int>& perLevel, int level) {
    // Must come before the clamp: an empty list would make last -1, and std::clamp is undefined
    // when its upper bound lies below the lower.
    if (perLevel.empty()) return 0;
    const int last = static_cast<int>(perLevel.size()) - 1;
    // With the table 0, 2, 4, 6, 8, 10, level 3 gives 6, level 9 is held to index 5 and gives 10,
    // and level -1 gives 0.
    return perLevel[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

}  // namespace driftwood::characters
