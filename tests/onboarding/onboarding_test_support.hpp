// Shared set-up for the tutorial tests: the raft scene's tutorial part on the headless engine with
// the shipped designer values (content/), the scene root controller building the world on the
// raft's slots, a player with a bag, the real unlock point template, and stand-in buildings that
// only take their record. Points are paid by unlocking them directly; the unlock point's own
// tests cover paying.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/channel_names.hpp"
#include "core/data_manager.hpp"
#include "core/health_bar_view.hpp"
#include "core/item_types.hpp"
#include "core/raft_layout.hpp"
#include "core/record_list.hpp"
#include "core/record_view.hpp"
#include "economy/unlock_point.hpp"
#include "game/game_manager.hpp"
#include "onboarding/onboarding_controller.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/raft/onboarding_setup.hpp"
#include "scenes/templates/crew_templates.hpp"
#include "scenes/templates/item_templates.hpp"
#include "scenes/templates/unlock_point_templates.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/station_item_factory.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::onboarding::testing {

// A building that only keeps its record.
template <class Record>
class StandInBuilding : public platform::Component, public core::RecordView<Record> {
  public:
    void Init(Record& record) override { data = &record; }
    Record* data = nullptr;
};

class StandInHealthBar : public platform::Component, public core::HealthBarView {
  public:
    void Follow(platform::GameObject&) override {}
};

class OnboardingFixture : public driftwood::testing::EngineFixture {
  protected:
    OnboardingFixture() : content(&signals()) {
        EXPECT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()))
            << ::testing::PrintToString(content.Errors());
    }
    ~OnboardingFixture() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    // The scene as the raft scene builds it, over the saved world when there is one. The tutorial
    // starts on the next frame.
    void BuildScene() {
        engine().services().content = &content;
        wiring = std::make_shared<scenes::SceneWiring>();  // one per engine, as the catalog makes it
        platform::Resources& resources = engine().resources();
        scenes::RegisterItemTemplates(resources);
        scenes::RegisterUnlockPointTemplates(resources, wiring);
        RegisterStandIn<core::StoreData>("Store");
        for (const char* factory : {"FishFactory", "WoodFactory", "MetalFactory"})
            RegisterStandIn<core::FactoryData>(factory);
        scenes::RegisterCrewTemplates(resources);  // the real hiring dock and its boats
        RegisterStandIn<core::WeaponGeneratorData>("WeaponGenerator");
        RegisterStandIn<core::BattleTriggerData>("BattleTrigger");
        RegisterStandIn<core::BotCrewData>("BotCrew");
        resources.RegisterTemplate("HealthBar",
                                   [](platform::GameObject& root) { root.AddComponent<StandInHealthBar>(); });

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

        platform::GameObject& body = engine().CreateObject("Player");
        body.tag = "Player";
        platform::GameObject& bagHolder = engine().CreateObject("Bag", &body.transform());
        bag = &bagHolder.AddComponent<stacks::StackController>();
        auto& crew = body.AddComponent<characters::CrewController>();
        crew.bagStack = bag;
        player = &body.AddComponent<characters::OwnerController>();
        player->dataManager = gm->dataManager.get();
        player->crewController = &crew;
        player->firstTimeClickEvent = &signals().GetSignalChannel(core::ChannelNames::FirstTimeClickEvent);
        gm->owner = player;

        tutorial = &scenes::BuildOnboarding(engine(), *gm, *wiring, nullptr);
    }

    // The app closes (the scene root saves as it goes) and starts again.
    void Restart() {
        RestartEngine();
        BuildScene();
    }

    core::DataManager& world() { return *gm->dataManager; }
    core::UnlockPointHolder& holder() { return world().unlockPointHolder; }
    int level() { return world().playerLevel.Value(); }

    // The open point of a designer entry: its record in the open list and its marker on the slot.
    economy::UnlockPoint* OpenPoint(const core::UnlockPointObject& entry) {
        const int slot = entry.data->slotID;
        const auto& open = world().unlockPoint.list;
        const bool listed = std::any_of(open.begin(), open.end(),
                                        [slot](const auto& point) { return point->slotID == slot; });
        auto* marker = slots[static_cast<std::size_t>(slot)]->GetComponentInChildren<economy::UnlockPoint>();
        return listed && marker && marker->data ? marker : nullptr;
    }
    bool IsOpen(const core::UnlockPointObject& entry) { return OpenPoint(entry) != nullptr; }

    // Every open gold point is paid at once; advertisement offers are left alone.
    void PayGoldPoints() {
        for (economy::UnlockPoint* point : engine().FindObjectsOfType<economy::UnlockPoint>())
            if (point->data && !point->data->rewarded) point->Unlock();
    }
    void Take(const core::UnlockPointObject& entry) {
        economy::UnlockPoint* point = OpenPoint(entry);
        ASSERT_NE(point, nullptr);
        point->Unlock();
    }

    void Carry() {
        auto record = std::make_shared<core::StackItemData>();
        record->type = core::ItemTypes::Fish;
        bag->AddItem(&stacks::StationItemFactory::Make(engine(), std::move(record), nullptr));
    }
    void Hire() { core::AddRecord(world().crew.list); }

    // Plays the tutorial the quick way (gold, goods, a hire, every gold point paid as it appears)
    // until it reaches `step`.
    bool PlayTo(int step) {
        return RunUntil(
            [&] {
                if (level() >= step) return true;
                world().playerGoldAmount.Set(OnBoardingController::kGoldForFishFactory);
                if (bag->Count() == 0) Carry();
                if (world().crew.list.empty()) Hire();
                PayGoldPoints();
                return false;
            },
            120.0);
    }

    // Nothing at `seconds` minus a little, the point a little after.
    void ExpectPlacedAfter(const core::UnlockPointObject& entry, double seconds) {
        RunFor(seconds - 0.05);
        EXPECT_FALSE(IsOpen(entry)) << "too early, at " << seconds - 0.05 << " s";
        RunFor(0.1);
        EXPECT_TRUE(IsOpen(entry)) << "missing at " << seconds + 0.05 << " s";
    }

    std::vector<std::string> Events() { return analytics().Events(); }

    platform::Content content;
    std::shared_ptr<scenes::SceneWiring> wiring;
    game::GameManager* gm = nullptr;
    std::vector<platform::Ref<platform::GameObject>> slots;
    characters::OwnerController* player = nullptr;
    stacks::StackController* bag = nullptr;
    OnBoardingController* tutorial = nullptr;

  private:
    template <class Record>
    void RegisterStandIn(const char* name) {
        engine().resources().RegisterTemplate(
            name, [](platform::GameObject& root) { root.AddComponent<StandInBuilding<Record>>(); });
    }
};

}  // namespace driftwood::onboarding::testing
