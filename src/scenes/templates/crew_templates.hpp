// Crew templates: the hiring platform ("CrewHR", a dock with its boat queue at sea), the
// candidate's boat ("CrewHRItem", a rowing boat with its sailor), the hired crew member ("BotCrew", a sailor
// with bag, fighter body and equipment) and its death puff ("CrewDeathPuff"). Designer values come from
// content/crew.json, content/combat.json, content/characters.json (bags) and the stack profiles of
// content/stacks.json.
#pragma once
#include <memory>

#include "scenes/scene_wiring.hpp"

namespace driftwood::platform {
class Resources;
}

namespace driftwood::scenes {

struct CrewTemplateNames {
    static constexpr const char* CrewHR = "CrewHR";
    static constexpr const char* CrewHRItem = "CrewHRItem";
    static constexpr const char* BotCrew = "BotCrew";
    static constexpr const char* CrewDeathPuff = "CrewDeathPuff";
    static constexpr const char* GoldIcon = "OrderIcons/Gold";
};

// The scene's wiring reaches what these templates build (none: those fields stay empty).
void RegisterCrewTemplates(platform::Resources& resources,
                           std::shared_ptr<const SceneWiring> wiring = nullptr);

}  // namespace driftwood::scenes
