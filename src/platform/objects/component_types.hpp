// ComponentTypes: what a component is, asked once per concrete type.
//
// GetComponent<T> runs every frame in the widgets and controllers; a dynamic_cast per component
// and per ancestor (with its type-name compares) was the largest cost of a frame. The answer only
// depends on the component's most-derived type, and so does the offset from its Component part to
// its T part (the complete type fixes the layout, virtual bases included), so both are kept per
// (concrete type, T). The table is the game thread's, as the objects are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/objects/component.hpp"

namespace driftwood::platform {

class ComponentTypes {
  public:
    // A small number per concrete type, given on first sight.
    static std::uint32_t SlotOf(Component& component);

    template <class T>
    static T* Cast(Component* component) {
        using Plain = std::remove_cv_t<T>;
        if (!component) return nullptr;
        if constexpr (std::is_same_v<Plain, Component>) {
            return component;
        } else {
            const std::size_t id = IdOf<Plain>();
            std::ptrdiff_t offset = kUnknown;
            const std::uint32_t slot = component->_typeSlot;
            if (slot < _rows.size() && id < _rows[slot].size()) offset = _rows[slot][id];
            if (offset == kUnknown) offset = Learn(*component, id, &Probe<Plain>);
            if (offset == kNotOne) return nullptr;
            return reinterpret_cast<Plain*>(reinterpret_cast<char*>(component) + offset);
        }
    }

  private:
    using Prober = void* (*)(Component*);
    static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;

    template <class T>
    static std::size_t IdOf() {
        static const std::size_t id = NewId();
        return id;
    }
    template <class T>
    static void* Probe(Component* c) {
        return dynamic_cast<T*>(c);
    }
    static std::size_t NewId();
    // Per concrete type slot, per looked-for type: the offset, kNotOne or kUnknown.
    static inline std::vector<std::vector<std::ptrdiff_t>> _rows;
    static std::ptrdiff_t Learn(Component& component, std::size_t id, Prober probe);
};

}  // namespace driftwood::platform
