// Shared set-up for the stack tests: a headless engine, the item templates, and helpers that
// make stacks and loose items.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "core/stack_item_data.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "scenes/templates/item_templates.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::stacks::stack_testing {

inline bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

class StackFixture : public driftwood::testing::EngineFixture {
  protected:
    StackFixture() {
        scenes::RegisterItemTemplates(engine().resources());
        scenes::RegisterBareItemTemplates(engine().resources());
    }
    ~StackFixture() override { engine().DestroyAllObjects(); }

    // A stack on its own object with a 2 x 2 grid, a flat flight of `moveDuration` and no pulse
    // unless asked.
    StackController& MakeStack(const std::string& name = "Stack", int limit = 10,
                               float moveDuration = 0.25f) {
        platform::GameObject& object = engine().CreateObject(name);
        StackController& stack = object.AddComponent<StackController>();
        StackSettings settings;
        settings.itemLimit = limit;
        settings.moveDuration = moveDuration;
        settings.movementYCurve = HeightCurve();
        settings.shouldScaleTheAddedItem = false;
        settings.space = {0.5f, 0.3f, 0.4f};
        settings.groundSize = {2.0f, 2.0f};
        stack.Configure(settings);
        return stack;
    }

    // A loose item of `type` (from its template) at `position`.
    StackItem& MakeItem(const std::string& type, glm::vec3 position = {5.0f, 0.0f, 5.0f}) {
        auto record = std::make_shared<core::StackItemData>();
        record->type = type;
        platform::GameObject* object = engine().Instantiate(type, nullptr);
        StackItem* item = object ? object->GetComponent<StackItem>() : nullptr;
        if (item == nullptr) item = &engine().CreateObject(type).AddComponent<StackItem>();
        item->data = record;
        item->transform().SetPosition(position);
        return *item;
    }

    // Adds the items and lets every flight end.
    void AddLanded(StackController& stack, std::initializer_list<StackItem*> items) {
        for (StackItem* item : items) stack.AddItem(item);
        RunFor(stack.moveDuration.Value() + 2 * kFrame);
    }
};

}  // namespace driftwood::stacks::stack_testing
