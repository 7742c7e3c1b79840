// Shared set-up for the economy tests: a headless engine with the item, station and economy
// templates, the world state, and small characters (a body tagged "Player", a bag, the crew
// carrier, and for the player the owner with his gold landing stack) moved in and out of
// trigger volumes by hand.
#pragma once
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "characters/crew_controller.hpp"
#include "characters/owner_controller.hpp"
#include "core/crew_data.hpp"
#include "core/data_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/resources/resources.hpp"
#include "scenes/templates/economy_templates.hpp"
#include "scenes/templates/item_templates.hpp"
#include "scenes/templates/station_templates.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_item_factory.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::economy::testing {

struct TestCrew {
    platform::GameObject* object = nullptr;
    characters::CrewController* crew = nullptr;
    stacks::StackController* bag = nullptr;
    characters::OwnerController* owner = nullptr;  // the player only
};

class EconomyFixture : public driftwood::testing::EngineFixture {
  protected:
    // Far from every building: characters wait here until they walk in.
    static constexpr glm::vec3 kAway{40.0f, 0.0f, 40.0f};

    EconomyFixture() {
        scenes::RegisterItemTemplates(engine().resources());
        scenes::RegisterStationTemplates(engine().resources());
        scenes::RegisterEconomyTemplates(engine().resources());
        world = std::make_unique<core::DataManager>(engine());
    }
    ~EconomyFixture() override { engine().DestroyAllObjects(); }

    // The player, bound to the world state's player record (emptied first) on his first frame.
    TestCrew MakePlayer(int bagLimit = 6, glm::vec3 at = kAway) {
        world->playerCrewData = core::CrewData{};
        TestCrew c = MakeBody("Player", bagLimit, at);
        auto& owner = c.object->AddComponent<characters::OwnerController>();
        owner.dataManager = world.get();
        owner.crewController = c.crew;
        auto& landing = MakeStackObject("GoldLanding", *c.object, 999);
        owner.goldStack = &landing;
        c.owner = &owner;
        RunFrames(1);
        return c;
    }

    TestCrew MakeBot(const std::string& name, int bagLimit = 6, glm::vec3 at = kAway) {
        TestCrew c = MakeBody(name, bagLimit, at);
        c.crew->Init(botRecords.emplace_back(), false);
        return c;
    }

    // Puts `count` landed items of `type` into a character's bag.
    void Give(const TestCrew& c, const std::string& type, int count) {
        for (int i = 0; i < count; ++i) c.bag->AddItem(&MakeItem(type, c.object->transform().Position()));
        RunFor(kFlight + 2 * kFrame);
    }

    stacks::StackItem& MakeItem(const std::string& type, glm::vec3 at = kAway) {
        auto record = std::make_shared<core::StackItemData>();
        record->type = type;
        stacks::StackItem& item = stacks::StationItemFactory::Make(engine(), std::move(record), nullptr);
        item.transform().SetPosition(at);
        return item;
    }

    // Moves a character and lets the physics step see it (trigger enter and exit).
    void MoveTo(const TestCrew& c, glm::vec3 at) {
        c.object->transform().SetPosition(at);
        RunFrames(2);
    }

    // Items of `type` lying outside every stack (refused ones that were not cleared away).
    int LooseItems(const std::string& type) {
        int n = 0;
        for (stacks::StackItem* item : engine().FindObjectsOfType<stacks::StackItem>(true))
            n += item->Type() == type && !item->Stack() ? 1 : 0;
        return n;
    }

    static int CountOf(const stacks::StackController& stack, const std::string& type) {
        int n = 0;
        for (const auto& record : stack.Data().itemData) n += record->type == type ? 1 : 0;
        return n;
    }

    std::unique_ptr<core::DataManager> world;
    std::deque<core::CrewData> botRecords;

  private:
    static constexpr float kFlight = 0.1f;

    TestCrew MakeBody(const std::string& name, int bagLimit, glm::vec3 at) {
        TestCrew c;
        c.object = &engine().CreateObject(name);
        c.object->tag = "Player";
        c.object->transform().SetPosition(at);
        c.object->AddComponent<platform::Rigidbody>().isKinematic = true;
        c.object->AddComponent<platform::SphereCollider>(0.3f);
        c.bag = &MakeStackObject("Bag", *c.object, bagLimit);
        c.crew = &c.object->AddComponent<characters::CrewController>();
        c.crew->bagStack = c.bag;
        return c;
    }

    stacks::StackController& MakeStackObject(const std::string& name, platform::GameObject& parent,
                                             int limit) {
        platform::GameObject& holder = engine().CreateObject(name, &parent.transform());
        holder.transform().SetLocalPosition({0, 1.0f, -0.3f});
        auto& stack = holder.AddComponent<stacks::StackController>();
        stacks::StackSettings settings;
        settings.itemLimit = limit;
        settings.moveDuration = kFlight;
        settings.shouldScaleTheAddedItem = false;
        stack.Configure(settings);
        return stack;
    }
};

}  // namespace driftwood::economy::testing
