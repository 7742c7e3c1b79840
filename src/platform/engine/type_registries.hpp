// TypeRegistries: for each component type someone looks for (FindObjectOfType), the components
// that are one, in the order a walk over the engine's objects and their components would meet
// them. A registry is made on the first look for its type and kept up to date as components
// are attached and destroyed and as objects move in the engine's list.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/objects/component_types.hpp"

namespace driftwood::platform {

class Component;
class GameObject;

class TypeRegistries {
  public:
    struct Member {
        Component* component;
        void* cast;  // the component as the looked-for type
    };
    using Caster = void* (*)(Component*);

    template <class T>
    static std::size_t IdOf() {
        static const std::size_t id = NewId();
        return id;
    }
    template <class T>
    static void* CastTo(Component* c) {
        return ComponentTypes::Cast<T>(c);
    }

    // `all` is every live component (nulls allowed), to fill a new registry from.
    const std::vector<Member>& Of(std::size_t id, Caster cast, const std::vector<Component*>& all);

    void Add(Component& component);
    void Remove(Component& component);
    // Around a change of the object's index in the engine's list.
    void BeforeSlotMove(GameObject& object);
    void AfterSlotMove(GameObject& object);

  private:
    struct Registry {
        Caster cast = nullptr;  // null: nobody looked for this type yet
        std::vector<Member> members;
    };
    static std::size_t NewId();
    static std::pair<std::size_t, std::uint64_t> KeyOf(const Component* component);
    bool IsA(Component& component, std::size_t id);
    void Insert(Registry& registry, Component& component);
    void Erase(Registry& registry, const Component& component);

    std::vector<Registry> _registries;
    std::vector<std::size_t> _made;  // ids of registries made, in the order made
};

}  // namespace driftwood::platform
