// StationTriggers: how transfer stations recognise who stepped into their volume: a collider
// tagged "Player" whose object (or the body carrying it) has the wanted component.
#pragma once
#include <string_view>

#include "platform/objects/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace driftwood::stacks {

struct StationTriggers {
    static constexpr std::string_view kPlayerTag = "Player";
    static constexpr std::string_view kItemTag = "Item";

    // The component on the character behind a "Player" collider; null for any other collider.
    template <class T>
    static T* Character(platform::Collider& other) {
        if (!other.CompareTag(kPlayerTag)) return nullptr;
        if (T* found = other.gameObject().GetComponent<T>()) return found;
        platform::Rigidbody* body = other.attachedRigidbody();
        return body ? body->gameObject().GetComponent<T>() : nullptr;
    }
};

}  // namespace driftwood::stacks
