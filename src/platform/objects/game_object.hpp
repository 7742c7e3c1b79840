// GameObject: a named, tagged node of the scene with a transform and components.
// Objects are owned by the engine; create them with Engine::CreateObject or Instantiate
// and end them with Engine::Destroy (carried out at the end of the frame).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/component_types.hpp"
#include "platform/objects/transform.hpp"

namespace driftwood::platform {

class GameObject : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Engine& engine() const { return _engine; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroying() const { return _destroying; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned), HooksOf<T>());
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroying)
                if (auto* t = ComponentTypes::Cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_destroying)
                if (auto* t = ComponentTypes::Cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  private:
    friend class Engine;
    friend class Transform;
    friend class TypeRegistries;
    void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);
    // Brings the kept active-in-hierarchy state of this subtree up to date at once, before any
    // hook runs, so every query in a hook sees the new state.
    void RefreshActiveInHierarchy();
    void OnParentChanged();
    void PropagateActive(bool nowActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform.Children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    Engine& _engine;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;     // this and every ancestor active
    bool _wasActiveInHierarchy = true;  // what the components' hooks were last told
    bool _destroying = false;
    bool _persistent = false;
    std::size_t _slot = 0;  // index in the engine's object list
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace driftwood::platform
