// Transform maths; world values are derived from the parent chain and cached.
#include "platform/objects/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/objects/game_object.hpp"

namespace driftwood::platform {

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

void Transform::Invalidate() {
    if (_dirty == kAll) return;
    _dirty = kAll;
    ++_worldVersion;
    for (Transform* child : _children) child->Invalidate();
}

void Transform::SetLocalEulerDegrees(glm::vec3 degrees) {
    Assign(_localRotation, glm::quat(glm::radians(degrees)));
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    if (_dirty & kMatrix) {
        _localToWorld = _parent ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        _dirty &= ~kMatrix;
    }
    return _localToWorld;
}

const glm::mat4& Transform::WorldToLocal() const {
    if (_dirty & kInverse) {
        _worldToLocal = glm::inverse(LocalToWorld());
        _dirty &= ~kInverse;
    }
    return _worldToLocal;
}

glm::vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    if (_dirty & kPosition) {
        _worldPosition = glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f));
        _dirty &= ~kPosition;
    }
    return _worldPosition;
}

glm::quat Transform::Rotation() const {
    if (_dirty & kRotation) {
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _dirty &= ~kRotation;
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
        _worldScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
        _dirty &= ~kScale;
    }
    return _worldScale;
}

void Transform::SetPosition(glm::vec3 world) {
    Assign(_localPosition, _parent ? glm::vec3(_parent->WorldToLocal() * glm::vec4(world, 1.0f)) : world);
}

void Transform::SetRotation(glm::quat world) {
    Assign(_localRotation, glm::normalize(_parent ? _parent->InverseRotation() * world : world));
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 up) {
    SetRotation(LookRotation(worldTarget - Position(), up));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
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
    Invalidate();
    _owner.RefreshActiveInHierarchy();
    _owner.OnParentChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        _localScale = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
        Invalidate();
    }
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : _children)
        if (child->gameObject().name == childName) return child;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace driftwood::platform
