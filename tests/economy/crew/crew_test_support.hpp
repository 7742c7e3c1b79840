// Shared set-up for the crew tests: the raft's world on the headless engine with the shipped
// designer values (content/) and the real templates: the scene root controller building on the
// raft's slots and crew spawn points, and the player. Buildings are made the way a paid unlock point
// makes them (DataManager::CreateData); the player is moved by hand.
#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "core/item_types.hpp"
#include "core/raft_layout.hpp"
#include "game/game_manager.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/combat_templates.hpp"
#include "scenes/templates/crew_templates.hpp"
#include "scenes/templates/economy_templates.hpp"
#include "scenes/templates/equipment_templates.hpp"
#include "scenes/templates/item_templates.hpp"
#include "scenes/templates/station_templates.hpp"
#include "scenes/templates/workshop_templates.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/station_item_factory.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::economy::testing {

class CrewFixture : public driftwood::testing::EngineFixture {
  protected:
    // Slots of the shipped layout the tests build on (a store, factories, the dock, the workshop).
    static constexpr int kStoreSlot = 3;
    static constexpr int kFishSlot = 2;
    static constexpr int kWoodSlot = 4;
    static constexpr int kDockSlot = 5;
    static constexpr int kWorkshopSlot = 7;
    // Far from every building, still on the raft.
    static constexpr glm::vec3 kAside{0.0f, 0.0f, 6.0f};

    CrewFixture() : content(&signals()) {
        EXPECT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()))
            << ::testing::PrintToString(content.Errors());
        Register();
    }
    ~CrewFixture() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    void Register() {
        engine().services().content = &content;
        platform::Resources& r = engine().resources();
        scenes::RegisterItemTemplates(r);
        scenes::RegisterCharacterTemplates(r);
        scenes::RegisterCombatTemplates(r);
        scenes::RegisterStationTemplates(r);
        scenes::RegisterEconomyTemplates(r);
        scenes::RegisterEquipmentTemplates(r);
        scenes::RegisterCrewTemplates(r, wiring);
        scenes::RegisterWorkshopTemplates(r);
    }

    // The world as the raft scene builds it (from the saved state when there is one), and the player
    // standing aside after his first frame.
    void BuildScene() {
        const core::RaftLayout layout = core::RaftLayout::Load(content);
        platform::GameObject& root = engine().CreateObject("GameManager");
        root.SetActive(false);
        gm = &root.AddComponent<game::GameManager>();
        gm->dataManager = std::make_unique<core::DataManager>(engine());
        wiring->raftRoot = &root;
        wiring->raftWorld = gm->dataManager.get();
        slots = layout.BuildSlots(engine(), nullptr);
        gm->slots = slots;
        gm->crewSpawnPoints = layout.BuildCrewSpawnPoints(engine(), nullptr);
        gm->isBattleMode = &signals().GetSharedBool("isBattleMode");
        root.SetActive(true);
        platform::GameObject& spawn = engine().CreateObject("PlayerSpawn");
        spawn.transform().SetPosition(kAside);
        player = scenes::SpawnPlayer(engine(), world(), &spawn).player;
        RunFrames(1);
    }

    // The app closes (the scene root saves as it ends) and starts again over the same store.
    void Restart() {
        engine().DestroyAllObjects();
        RestartEngine();
        Register();
        BuildScene();
    }

    core::DataManager& world() { return *gm->dataManager; }
    platform::SharedInt& gold() { return world().playerGoldAmount; }
    characters::CrewController& playerCrew() { return *player->crewController.Get(); }
    stacks::StackController& playerBag() { return *playerCrew().bagStack.Get(); }

    glm::vec3 SlotPosition(int slot) { return slots[static_cast<std::size_t>(slot)]->transform().Position(); }

    template <class T>
    T* Built(int slot) {
        return slots[static_cast<std::size_t>(slot)]->GetComponentInChildren<T>();
    }

    // Puts a character somewhere and lets the physics see it there.
    void Place(platform::Component& character, glm::vec3 at) {
        character.transform().SetPosition(at);
        RunFrames(3);
    }

    // `count` landed items of `type` in a stack, at once.
    void Fill(stacks::StackController& stack, const std::string& type, int count) {
        for (int i = 0; i < count; ++i) {
            auto record = std::make_shared<core::StackItemData>();
            record->type = type;
            stack.AddItem(&stacks::StationItemFactory::Make(engine(), std::move(record), &stack.transform()));
        }
        RunFor(1.0);
    }

    static int CountOf(const stacks::StackController& stack, const std::string& type) {
        return static_cast<int>(std::count_if(stack.Data().itemData.begin(), stack.Data().itemData.end(),
                                              [&](const auto& item) { return item && item->type == type; }));
    }

    platform::Content content;
    // What the raft scene would hand the templates.
    std::shared_ptr<scenes::SceneWiring> wiring = std::make_shared<scenes::SceneWiring>();
    game::GameManager* gm = nullptr;
    std::vector<platform::Ref<platform::GameObject>> slots;
    characters::OwnerController* player = nullptr;
};

}  // namespace driftwood::economy::testing
