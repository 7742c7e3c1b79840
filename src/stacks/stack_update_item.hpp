// StackUpdateItem: one item flying into a stack, from where it was when added to its place.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "core/stack_item_data.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::stacks {

class StackItem;

struct StackUpdateItem {
    platform::Ref<StackItem> item;
    // Kept beside the item so the stack can drop the record if the item is destroyed in flight.
    std::shared_ptr<core::StackItemData> record;
    double startTime = 0.0;  // game time when added
    glm::vec3 startPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Set when the flight ends, or early by ClearForBattle: the item lands on its next update.
    bool isDone = false;
};

}  // namespace driftwood::stacks
