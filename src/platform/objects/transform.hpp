// Transform: position, rotation (quaternion) and scale of a game object, local to its
// parent, with world getters and setters. The hierarchy is kept here; children die with
// their parent. World values are cached and recomputed only after this transform or an
// ancestor changed.
#pragma once
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace driftwood::platform {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    glm::quat LocalRotation() const { return _localRotation; }
    glm::vec3 LocalScale() const { return _localScale; }
    // A set that writes the value already held changes nothing, so the cached world values of
    // this subtree stay (many components write the same pose every frame).
    void SetLocalPosition(glm::vec3 p) { Assign(_localPosition, p, kMoved); }
    void SetLocalRotation(glm::quat r) { Assign(_localRotation, glm::normalize(r), kTurned); }
    void SetLocalScale(glm::vec3 s) { Assign(_localScale, s, kScaled); }
    void SetLocalEulerDegrees(glm::vec3 degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 world);
    void SetRotation(glm::quat world);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(glm::vec3 worldTarget, glm::vec3 up = {0, 1, 0});

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    Transform* Parent() const { return _parent; }
    // Keeps the world pose by default, as a person dragging it in an editor expects.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    const std::vector<Transform*>& Children() const { return _children; }
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;

    // Bumped by every re-parenting anywhere: whoever keeps an answer that depends on the
    // hierarchy (the physics' carrier of a collider) asks again only when it changed.
    static std::uint64_t HierarchyVersion() { return _hierarchyVersion; }
    // Changes whenever this transform's world pose may have changed (it or an ancestor moved,
    // turned, scaled or was re-parented). Good for keeping a value worked out from
    // LocalToWorld(): ask for the matrix, note this, and work it out again only when it differs.
    std::uint64_t WorldVersion() const { return _worldVersion; }

  private:
    static inline std::uint64_t _hierarchyVersion = 0;
    enum Cached : std::uint8_t {
        kMatrix = 1,
        kRotation = 2,
        kScale = 4,
        kInverse = 8,
        kPosition = 16,
        kInverseRotation = 32,
        kAll = 63,
        // What a change makes stale, here and in the whole subtree (a child's world matrix and
        // position follow this matrix; its rotation follows this rotation, its scale this scale).
        kMoved = kMatrix | kInverse | kPosition,
        kTurned = kMoved | kRotation | kInverseRotation,
        kScaled = kMoved | kScale,
    };
    // A getter cleans what it reads in the ancestors too, so a transform already dirty in all of
    // `stale` has a subtree dirty in all of it: nothing to do.
    void Invalidate(std::uint8_t stale);
    // LocalToWorld without the copy, for the transform's own sums.
    const glm::mat4& WorldMatrix() const;
    // The inverse of LocalToWorld, cached with it: children placed by world position use it.
    const glm::mat4& WorldToLocal() const;
    // The inverse of Rotation, cached with it: children turned by world rotation use it.
    const glm::quat& InverseRotation() const;
    // Bit for bit, so a -0 written over a 0 still counts as a change.
    template <class T>
    void Assign(T& field, const T& value, std::uint8_t stale) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Invalidate(stale);
    }

    // What a world-position read touches comes first, on one cache line: a frame reads the
    // positions of thousands of transforms scattered over the heap.
    GameObject& _owner;
    Transform* _parent = nullptr;
    mutable std::uint8_t _dirty = kAll;
    glm::vec3 _localPosition{0.0f};
    mutable glm::vec3 _worldPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::vec3 _worldScale{1.0f};
    // Bumped where a clean value turns dirty; a value read since is clean, so no change after
    // a read goes unseen.
    std::uint64_t _worldVersion = 0;
    std::vector<Transform*> _children;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable glm::quat _inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Rotation that looks along `forward` (world), y up; the game's characters turn with it.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

}  // namespace driftwood::platform
