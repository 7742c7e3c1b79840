// Dropping a loose item.
#include "stacks/generate_item.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_item_factory.hpp"
#include "stacks/station_triggers.hpp"

namespace driftwood::stacks {

using namespace platform;

StackItem* GenerateItem::Do(GameObject* targetPoint) {
    if (!targetPoint) return nullptr;
    Transform* under = parent ? &parent->transform() : nullptr;
    StackItem& item = StationItemFactory::Make(engine(), StationItemFactory::Copy(*itemData), under);
    item.transform().SetPosition(targetPoint->transform().Position() + glm::vec3(0.0f, kRaise, 0.0f));
    // Collectors find loose items by their volume and tag; item models come without either.
    GameObject& object = item.gameObject();
    object.tag = StationTriggers::kItemTag;
    if (!object.GetComponent<Collider>()) object.AddComponent<SphereCollider>(kLooseRadius, true);
    return &item;
}

}  // namespace driftwood::stacks
