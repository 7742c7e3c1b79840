// Putting down a filled stack.
#include "stacks/generate_stack.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_item_factory.hpp"
#include "stacks/station_stack_record.hpp"

namespace driftwood::stacks {

using namespace platform;

// Finds the stack inside a new copy of the template, gives it a record, then fills it. The steps
// depend on each other in that order.
StackController* GenerateStack::Do(GameObject* targetPoint) {
    if (!targetPoint) return nullptr;
    Transform* under = parent ? &parent->transform() : nullptr;
    GameObject* object = engine().Instantiate(itemStackTemplate, under);
    if (!object) {
        Log::Error("GenerateStack: no template named \"" + itemStackTemplate + "\"");
        return nullptr;
    }
    object->transform().SetPosition(targetPoint->transform().Position() + glm::vec3(0.0f, kRaise, 0.0f));
    StackController* stack = object->GetComponentInChildren<StackController>(true);
    if (!stack) {
        Log::Error("GenerateStack: template \"" + itemStackTemplate + "\" carries no StackController");
        return nullptr;
    }
    // The record is a component of the new object, so it lasts as long as that object. Init binds
    // the stack to it before the first item is added.
    StationStackRecord& record = object->AddComponent<StationStackRecord>();
    stack->Init(record.data);
    // Each item gets its own copy of the pattern and is made under the stack's parent, not under
    // the stack. An amount of zero or less leaves the stack empty.
    for (int i = 0; i < itemAmount; ++i)
        stack->AddItem(&StationItemFactory::Make(engine(), StationItemFactory::Copy(*itemData), under));
    return stack;
}

}  // namespace driftwood::stacks
