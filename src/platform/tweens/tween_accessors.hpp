// The accessors property tweens read and write through: transform parts, material colour
// and texture offset, value callbacks and caller-given getter/setter pairs.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>

#include "platform/objects/game_object.hpp"
#include "platform/rendering/material.hpp"
#include "platform/rendering/mesh_renderer.hpp"

namespace driftwood::platform::detail {

// Adapters that let a tween read its start value with Get and write each step with Set. Those for
// transforms and materials look up what they touch on every call and return false when it is gone,
// so no raw pointer is kept between steps. The callback ones at the end ignore the object and
// return true. The casts are unchecked: the object must be a GameObject here, and a MeshRenderer
// where a material is taken from the renderer.
inline Transform* TransformOf(Object* target) {
    return target ? &static_cast<GameObject*>(target)->transform() : nullptr;
}

// Writes the whole world position, so it overrides whatever another tween did to a single axis
// earlier in the same frame.
struct PositionAccess {
    bool Get(Object* o, glm::vec3& out) const {
        Transform* t = TransformOf(o);
        if (t) out = t->Position();
        return t != nullptr;
    }
    bool Set(Object* o, const glm::vec3& v) const {
        Transform* t = TransformOf(o);
        if (t) t->SetPosition(v);
        return t != nullptr;
    }
};

// Get and Set must use the same space, or the tween would jump on its first step under a moved
// parent.
struct LocalPositionAccess {
    bool Get(Object* o, glm::vec3& out) const {
        Transform* t = TransformOf(o);
        if (t) out = t->LocalPosition();
        return t != nullptr;
    }
    bool Set(Object* o, const glm::vec3& v) const {
        Transform* t = TransformOf(o);
        if (t) t->SetLocalPosition(v);
        return t != nullptr;
    }
};

// One axis (0 x, 1 y, 2 z) of the world or local position.
struct PositionAxisAccess {
    // Used as an index into the vector, so it must be 0, 1 or 2.
    int axis = 1;
    bool local = false;
    bool Get(Object* o, float& out) const {
        Transform* t = TransformOf(o);
        if (t) out = (local ? t->LocalPosition() : t->Position())[axis];
        return t != nullptr;
    }
    bool Set(Object* o, const float& v) const {
        Transform* t = TransformOf(o);
        if (!t) return false;
        // Reads the position afresh on every step and changes one component, so other tweens can
        // move the other axes meanwhile. With (3, 1, 5), axis 1 and v = 2, it writes (3, 2, 5).
        glm::vec3 p = local ? t->LocalPosition() : t->Position();
        p[axis] = v;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
        return true;
    }
};

struct LocalScaleAccess {
    bool Get(Object* o, glm::vec3& out) const {
        Transform* t = TransformOf(o);
        if (t) out = t->LocalScale();
        return t != nullptr;
    }
    bool Set(Object* o, const glm::vec3& v) const {
        Transform* t = TransformOf(o);
        if (t) t->SetLocalScale(v);
        return t != nullptr;
    }
};

// A quaternion holds an orientation and not the way there, so full turns are lost; LocalSpinAccess
// is the one that keeps them.
struct RotationAccess {
    bool local = false;
    bool Get(Object* o, glm::quat& out) const {
        Transform* t = TransformOf(o);
        if (t) out = local ? t->LocalRotation() : t->Rotation();
        return t != nullptr;
    }
    bool Set(Object* o, const glm::quat& v) const {
        Transform* t = TransformOf(o);
        if (!t) return false;
        local ? t->SetLocalRotation(v) : t->SetRotation(v);
        return true;
    }
};

// Turns the local rotation by Euler degrees counted from the start, so -360 is a full
// turn rather than no turn at all.
struct LocalSpinAccess {
    // glm's constructor takes w first, so this is no rotation until Get stores the real one.
    glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};
    // Not const, because it remembers the starting rotation for Set and must therefore run first.
    // The tweened value is the degrees turned since then, so it starts at zero.
    bool Get(Object* o, glm::vec3& out) {
        Transform* t = TransformOf(o);
        if (t) start = t->LocalRotation();
        out = glm::vec3(0.0f);
        return t != nullptr;
    }
    bool Set(Object* o, const glm::vec3& degrees) const {
        Transform* t = TransformOf(o);
        // Built from the stored start on every step, so rounding errors don't add up. With start
        // on the left, the turn is about the object's own axes as they were at the start.
        if (t) t->SetLocalRotation(start * glm::quat(glm::radians(degrees)));
        return t != nullptr;
    }
};

// A material held directly (weakly: the tween ends once nobody else holds it), or the
// current material of the MeshRenderer that is the tween's target.
struct MaterialSource {
    std::weak_ptr<Material> material;
    bool fromRenderer = false;
    Material* Resolve(Object* o) const {
        // Reads the renderer's material on each call, so after a swap the next steps go to the new
        // material.
        if (fromRenderer) return o ? static_cast<MeshRenderer*>(o)->material.get() : nullptr;
        // The locked pointer is let go at the end of this statement, so use the result at once and
        // don't store it.
        return material.lock().get();
    }
};

struct MaterialColorAccess {
    MaterialSource source;
    bool Get(Object* o, glm::vec4& out) const {
        Material* m = source.Resolve(o);
        if (m) out = m->color;
        return m != nullptr;
    }
    // Writes alpha as well, so with an alpha tween on the same material the one that runs later
    // decides the alpha.
    bool Set(Object* o, const glm::vec4& v) const {
        Material* m = source.Resolve(o);
        if (m) m->color = v;
        return m != nullptr;
    }
};

struct MaterialAlphaAccess {
    MaterialSource source;
    bool Get(Object* o, float& out) const {
        Material* m = source.Resolve(o);
        if (m) out = m->color.a;
        return m != nullptr;
    }
    bool Set(Object* o, const float& v) const {
        Material* m = source.Resolve(o);
        if (m) m->color.a = v;
        return m != nullptr;
    }
};

struct TextureOffsetAccess {
    MaterialSource source;
    std::string property;
    bool Get(Object* o, glm::vec2& out) const {
        Material* m = source.Resolve(o);
        if (m) out = m->GetTextureOffset(property);
        return m != nullptr;
    }
    bool Set(Object* o, const glm::vec2& v) const {
        Material* m = source.Resolve(o);
        if (m) m->SetTextureOffset(property, v);
        return m != nullptr;
    }
};

// Value tweens: the start is given, every step goes to the callback.
template <class T>
struct StepAccess {
    std::function<void(T)> onStep;
    // Leaves the value untouched, so the start must already be in it.
    bool Get(Object*, T&) const { return true; }
    bool Set(Object*, const T& v) const {
        // Calling an empty std::function throws, so without a callback the tween only keeps time.
        if (onStep) onStep(v);
        return true;
    }
};

// There is no target whose loss could end the tween, so what the functions capture must outlive it
// or be tied to it with SetLink.
template <class T>
struct FunctionAccess {
    std::function<T()> getter;
    std::function<void(T)> setter;
    bool Get(Object*, T& out) const {
        if (getter) out = getter();
        return true;
    }
    bool Set(Object*, const T& v) const {
        if (setter) setter(v);
        return true;
    }
};

}  // namespace driftwood::platform::detail
