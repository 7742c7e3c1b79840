// Transform maths; world values are derived from the parent chain and cached.
#include "platform/objects/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/objects/game_object.hpp"

namespace driftwood::platform {

// Derives world values from local ones and turns world requests back into local values. Each
// cached world value has its own bit in _dirty: Invalidate sets bits down the subtree, and a
// getter whose bit is set works the value out from its parent, which may refresh in turn. World
// setters go through the parent's inverse, so local values remain the source of everything else.
// LookRotation supplies the rotation for LookAt, with +z along forward; a near-zero forward gives
// identity, and an up parallel to forward falls back to the x axis as right.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    forward = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    glm::vec3 realUp = glm::cross(forward, right);
    glm::mat3 m(right, realUp, forward);
    return glm::normalize(glm::quat_cast(m));
}

namespace {

// m * vec4(p, 1), summed in glm's order so the result is the same to the bit, without building
// the vec4 in memory for an out-of-line product: loading what was just stored piecewise stalls.
glm::vec3 TransformedPoint(const glm::mat4& m, glm::vec3 p) {
    return (glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y) + (glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
}

}  // namespace

void Transform::Invalidate(std::uint8_t stale) {
    // When every asked bit is already set, the walk stops here, so repeated moves between reads do
    // not visit the subtree again.
    if ((_dirty & stale) == stale) return;
    _dirty |= stale;
    ++_worldVersion;
    for (Transform* child : _children) child->Invalidate(stale);
}

void Transform::SetLocalEulerDegrees(glm::vec3 degrees) {
    Assign(_localRotation, glm::quat(glm::radians(degrees)), kTurned);
}

glm::mat4 Transform::LocalMatrix() const {
    // Builds translate * rotate * scale, so a point is scaled first, then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    return WorldMatrix();
}

const glm::mat4& Transform::WorldMatrix() const {
    if (_dirty & kMatrix) {
        // The parent's matrix stands on the left because it applies last; the recursion climbs
        // only as far as the first ancestor with a valid cache.
        _localToWorld = _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        _dirty &= ~kMatrix;
    }
    return _localToWorld;
}

const glm::mat4& Transform::WorldToLocal() const {
    if (_dirty & kInverse) {
        _worldToLocal = glm::inverse(WorldMatrix());
        _dirty &= ~kInverse;
    }
    return _worldToLocal;
}

glm::vec3 Transform::Position() const {
    // A root's local position is its world position, so neither the cache nor its bit is used.
    if (!_parent) return _localPosition;
    if (_dirty & kPosition) {
        // Returned as worked out, not read back from the cache just written (a stalled load).
        const glm::vec3 world = TransformedPoint(_parent->WorldMatrix(), _localPosition);
        _worldPosition = world;
        _dirty &= ~kPosition;
        return world;
    }
    return _worldPosition;
}

glm::quat Transform::Rotation() const {
    if (_dirty & kRotation) {
        const glm::quat world = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _worldRotation = world;
        _dirty &= ~kRotation;
        return world;
    }
    return _worldRotation;
}

const glm::quat& Transform::InverseRotation() const {
    if (_dirty & kInverseRotation) {
        _inverseRotation = glm::inverse(Rotation());
        _dirty &= ~kInverseRotation;
    }
    return _inverseRotation;
}

glm::vec3 Transform::LossyScale() const {
    if (_dirty & kScale) {
        // Multiplies per axis, so a parent of (2, 1, 1) and a local scale of (3, 1, 1) give (6, 1,
        // 1). Skew from rotated, unevenly scaled parents is not expressed.
        _worldScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
        _dirty &= ~kScale;
    }
    return _worldScale;
}

void Transform::SetPosition(glm::vec3 world) {
    // With an unrotated, unscaled parent at (10, 0, 0), a world target of (12, 0, 0) is stored as
    // local (2, 0, 0).
    Assign(_localPosition, _parent ? TransformedPoint(_parent->WorldToLocal(), world) : world, kMoved);
}

void Transform::SetRotation(glm::quat world) {
    // World is parent * local, so local is the parent's inverse * world; normalising keeps
    // rounding errors from building up over repeated sets.
    Assign(_localRotation, glm::normalize(_parent ? _parent->InverseRotation() * world : world), kTurned);
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 up) {
    // Uses the position at the time of the call, so move first and look afterwards.
    SetRotation(LookRotation(worldTarget - Position(), up));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return TransformedPoint(WorldMatrix(), local);
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return TransformedPoint(WorldToLocal(), world);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Hanging a node under itself or its own descendant would close a loop, and walks up the
    // parent chain would not end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before relinking, because afterwards these getters would measure against the new
    // parent.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    ++_hierarchyVersion;
    // The cached world values were relative to the old parent.
    _dirty = 0;
    // With the bits just cleared, the early return in Invalidate cannot fire, so the version rises
    // and the children are reached.
    Invalidate(kAll);
    _owner.RefreshActiveInHierarchy();
    _owner.OnParentChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes 3; the floor avoids dividing by a
        // parent scale of zero.
        _localScale = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
        // The scale was written straight to its field, so the caches have to be marked here.
        Invalidate(kAll);
    }
}

Transform* Transform::Find(std::string_view childName) const {
    // Searches direct children only; among equal names the earliest in the list wins.
    for (Transform* child : _children)
        if (child->gameObject().name == childName) return child;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at the node itself, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    // A root reports 0, the same as a first child.
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace driftwood::platform
