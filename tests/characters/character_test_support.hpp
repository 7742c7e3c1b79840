// Shared set-up for the character tests: a headless engine with the item, station and
// character templates, a world state, and helpers that make a player, a stand-in input and
// plain characters.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "characters/crew_controller.hpp"
#include "characters/i_input.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/resources/resources.hpp"
#include "scenes/templates/character_templates.hpp"
#include "scenes/templates/item_templates.hpp"
#include "scenes/templates/station_templates.hpp"
#include "stacks/stack_controller.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::characters::testing {

inline bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

// An input that always wishes the same direction.
class FixedInput : public platform::Component, public IInput {
  public:
    glm::vec3 direction{0.0f};
    glm::vec3 Direction() const override { return direction; }
    void SetDirection(glm::vec3 d) override { direction = d; }
    void ClearDirection() override { direction = glm::vec3(0.0f); }
    void StartListen() override {}
    void StopListen() override {}
};

class CharacterFixture : public driftwood::testing::EngineFixture {
  protected:
    CharacterFixture() {
        scenes::RegisterItemTemplates(engine().resources());
        scenes::RegisterBareItemTemplates(engine().resources());
        scenes::RegisterStationTemplates(engine().resources());
        scenes::RegisterCharacterTemplates(engine().resources());
        _world = std::make_unique<core::DataManager>(engine());
    }
    ~CharacterFixture() override { engine().DestroyAllObjects(); }

    core::DataManager& world() { return *_world; }
    platform::SharedInt& gold() { return world().playerGoldAmount; }

    // The raft scene's player, standing at `at`, after its first frame.
    OwnerController& SpawnPlayer(glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        platform::GameObject& spawn = engine().CreateObject("PlayerSpawn");
        spawn.transform().SetPosition(at);
        scenes::PlayerRig rig = scenes::SpawnPlayer(engine(), world(), &spawn);
        RunFrames(1);
        return *rig.player;
    }

    CrewController& CrewOf(OwnerController& player) { return *player.GetComponent<CrewController>(); }
    stacks::StackController& BagOf(OwnerController& player) { return *CrewOf(player).bagStack; }

    // Frames until the physics has stepped `steps` more times.
    void RunFixedSteps(int steps) {
        const double until = engine().time().fixedTime + steps * engine().time().fixedDeltaTime - 1e-9;
        while (engine().time().fixedTime < until) RunFrames(1);
    }

    // A loose item of `type` from its template.
    stacks::StackItem& MakeItem(const std::string& type, glm::vec3 at = {3.0f, 0.0f, 3.0f}) {
        platform::GameObject* object = engine().Instantiate(type, nullptr);
        auto* item = object->GetComponent<stacks::StackItem>();
        item->data = std::make_shared<core::StackItemData>();
        item->data->type = type;
        item->transform().SetPosition(at);
        return *item;
    }

  private:
    std::unique_ptr<core::DataManager> _world;
};

}  // namespace driftwood::characters::testing
