// Registers every scene and template of the game.
#include "scenes/scene_catalog.hpp"

#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "publisher/vk_manager.hpp"
#include "scenes/frontend/frontend_scenes.hpp"
#include "scenes/raft/raft_scene.hpp"
#include "scenes/sandbox/sandbox_scene.hpp"
#include "scenes/templates/battle_templates.hpp"
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/combat_templates.hpp"
#include "scenes/templates/crew_templates.hpp"
#include "scenes/templates/economy_templates.hpp"
#include "scenes/templates/equipment_templates.hpp"
#include "scenes/templates/item_templates.hpp"
#include "scenes/templates/sound_templates.hpp"
#include "scenes/templates/station_templates.hpp"
#include "scenes/templates/unlock_point_templates.hpp"
#include "scenes/templates/workshop_templates.hpp"

namespace driftwood::scenes {

// Builds one settings copy with a fresh SceneWiring, puts the publisher facade into it, and hands
// that same wiring to the templates that take it and to the scene builders. Nothing is built here
// except the facade: templates and scenes are stored under names and run later, when they are
// asked for. Because the wiring is shared by pointer, what a scene writes into it afterwards is
// seen by template builders that run after that write.
void RegisterScenes(platform::Engine& engine, const SceneSettings& given) {
    SceneSettings settings = given;
    // Replaces whatever wiring the caller passed, so a second call with the same settings does not
    // share state with the first.
    settings.wiring = std::make_shared<SceneWiring>();
    // The publisher layer outlives every scene.
    settings.wiring->facade = &publisher::VKManager::Create(engine, settings.noAds, settings.abSample);
    platform::Resources& resources = engine.resources();
    RegisterItemTemplates(resources);
    RegisterCharacterTemplates(resources);
    RegisterCombatTemplates(resources);
    RegisterStationTemplates(resources);
    RegisterEconomyTemplates(resources, settings.wiring);
    RegisterEquipmentTemplates(resources);
    RegisterCrewTemplates(resources, settings.wiring);
    RegisterWorkshopTemplates(resources);
    RegisterSoundTemplates(resources);
    RegisterUnlockPointTemplates(resources, settings.wiring);
    RegisterBattleTemplates(resources, settings.wiring);
    RegisterMapTemplates(resources);
    // The lambda copies the settings, and with them the shared pointer, so the wiring stays alive
    // as long as the scene stays registered.
    engine.scenes().Register("raft", [settings](platform::Engine& e) { BuildRaftScene(e, settings); });
    engine.scenes().Register("sandbox", [settings](platform::Engine& e) { BuildSandboxScene(e, settings); });
    RegisterFrontendScenes(engine, settings);
}

}  // namespace driftwood::scenes
