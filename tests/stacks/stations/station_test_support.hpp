// Shared set-up for the station tests: a headless engine with the item, station and character
// templates, a world state, the raft scene's player, bots, and helpers for stacks and records.
#pragma once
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
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/item_templates.hpp"
#include "scenes/templates/station_templates.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::stacks::testing {

// Compares per component, not by distance: every axis may be off by up to the tolerance,
// inclusive.
inline bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

// The arguments follow the member order of StackItemData, since the record is built by aggregate
// initialisation. Items count as received unless the caller says otherwise.
inline std::shared_ptr<core::StackItemData> Record(const std::string& type, bool received = true,
                                                   bool collectable = false) {
    return std::make_shared<core::StackItemData>(core::StackItemData{type, received, collectable});
}

// Appends without clearing, so repeated calls add up, and a count of 0 changes nothing whatever
// the type. It writes to the data only: a stack that is already running is given the new records
// by calling Init again, as the gold pile test does.
inline void Fill(core::StackData& data, const std::string& type, int count) {
    for (int i = 0; i < count; ++i) data.itemData.push_back(Record(type));
}

class StationFixture : public driftwood::testing::EngineFixture {
  protected:
    StationFixture() {
        scenes::RegisterItemTemplates(engine().resources());
        scenes::RegisterBareItemTemplates(engine().resources());
        scenes::RegisterStationTemplates(engine().resources());
        scenes::RegisterCharacterTemplates(engine().resources());
        _world = std::make_unique<core::DataManager>(engine());
    }
    // This body runs before the members are destroyed, so the characters and stacks go while the
    // world and the bot records they were set up with still exist.
    ~StationFixture() override { engine().DestroyAllObjects(); }

    core::DataManager& world() { return *_world; }
    platform::SharedInt& gold() { return world().playerGoldAmount; }

    // The raft scene's player at `at`, after its first frame, carrying `bag` (landed).
    characters::OwnerController& SpawnPlayer(glm::vec3 at, const std::string& bagType = "",
                                             int bagCount = 0) {
        // The bag records go in before the spawn, so the player is set up with them already there.
        // A second call in the same test would append to the same bag data.
        Fill(world().playerCrewData.bagStackData, bagType, bagCount);
        platform::GameObject& spawn = engine().CreateObject("PlayerSpawn");
        spawn.transform().SetPosition(at);
        characters::OwnerController* player = scenes::SpawnPlayer(engine(), world(), &spawn).player;
        RunFrames(1);
        return *player;
    }
    StackController& BagOf(characters::OwnerController& player) {
        // Needs a player that has a CrewController with its bag stack set; neither pointer is
        // checked.
        return *player.GetComponent<characters::CrewController>()->bagStack;
    }

    // A bot crew member: tagged "Player" like the player, but not the owner.
    characters::CrewController& MakeBot(glm::vec3 at, const std::string& bagType = "", int bagCount = 0) {
        // Init receives the record by reference, so it has to outlive this call. Holding it by
        // unique_ptr keeps its address fixed when a later bot makes the vector grow.
        auto& record = _botRecords.emplace_back(std::make_unique<core::CrewData>());
        Fill(record->bagStackData, bagType, bagCount);
        platform::GameObject& o = engine().CreateObject("Bot");
        o.tag = "Player";
        o.transform().SetPosition(at);
        o.AddComponent<platform::Rigidbody>().drag = 10.0f;
        o.AddComponent<platform::SphereCollider>(0.35f);
        platform::GameObject& bagObject = engine().CreateObject("Bag", &o.transform());
        auto& crew = o.AddComponent<characters::CrewController>();
        // The bag is attached before Init, which is handed the record that holds the bag's items.
        crew.bagStack = &bagObject.AddComponent<StackController>();
        crew.Init(*record, false);
        return crew;
    }

    // A stack with a quick flat flight, on its own object.
    StackController& MakeStack(const std::string& name, int limit, glm::vec3 at = {0, 0, 0}) {
        platform::GameObject& o = engine().CreateObject(name);
        o.transform().SetPosition(at);
        auto& stack = o.AddComponent<StackController>();
        StackSettings s;
        s.itemLimit = limit;
        s.moveDuration = 0.2f;
        s.movementYCurve = HeightCurve();
        s.shouldScaleTheAddedItem = false;
        stack.Configure(s);
        return stack;
    }

    // Jumps straight to the position without walking there. Tests then run frames until a station
    // notices that the character has come or gone.
    void MoveTo(platform::Component& character, glm::vec3 at) { character.transform().SetPosition(at); }

    // Frame numbers are compared by difference, as in the gold pile test, where coins leaving at
    // frames 2 apart show the pace.
    int Frame() { return static_cast<int>(engine().time().frameCount); }

  private:
    std::unique_ptr<core::DataManager> _world;
    std::vector<std::unique_ptr<core::CrewData>> _botRecords;
};

}  // namespace driftwood::stacks::testing
