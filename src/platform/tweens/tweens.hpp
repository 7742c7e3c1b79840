// Tweens: the factories for every kind of tween. Each returns a handle to a tween that is
// already running (it first moves next frame); chain the handle's setters to shape it.
//
//   Tweens::Move(ship.transform(), leavePoint, 3.0f).SetEase(Ease::Linear).OnComplete([&] { ... });
//   Tweens::DelayedCall(engine(), 0.1, [this] { Evacuate(); }, /*realtime=*/true);
//   Tweens::To<float>(*this, [this] { return alpha; }, [this](float a) { alpha = a; }, 1.0f, 0.2f);
//
// Tweens on a transform or component end quietly (no OnComplete) when their object is
// destroyed; others can be tied to an object with SetLink. Durations are in seconds of game
// time unless the tween is made real-time.
#pragma once
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <type_traits>

#include "platform/rendering/material.hpp"
#include "platform/tweens/sequence.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {

class Engine;
class Transform;
class Component;
class GameObject;
class MeshRenderer;

class Tweens {
  public:
    // Position, world or local; the axis forms move one coordinate and leave the others free.
    static Tween Move(Transform& transform, glm::vec3 to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween MoveZ(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, glm::vec3 to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    static Tween LocalMoveZ(Transform& transform, float to, float duration);
    // To a world point along an arc `height` above the straight line at half way.
    static Tween Jump(Transform& transform, glm::vec3 to, float height, float duration);

    // Local scale.
    static Tween Scale(Transform& transform, glm::vec3 to, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);
    // Scale to `peak` over `upSeconds`, then to `rest` over `downSeconds`.
    static Sequence ScalePulse(Transform& transform, glm::vec3 peak, glm::vec3 rest, float upSeconds,
                               float downSeconds);

    // Rotation, by the shortest way; Euler angles in degrees.
    static Tween Rotate(Transform& transform, glm::quat to, float duration);
    static Tween RotateEuler(Transform& transform, glm::vec3 degrees, float duration);
    static Tween LocalRotate(Transform& transform, glm::quat to, float duration);
    static Tween LocalRotateEuler(Transform& transform, glm::vec3 degrees, float duration);
    // Turns the local rotation by `degrees` from where it is, whole turns included
    // (a -360 z spin looped for ever keeps a spinner going).
    static Tween LocalSpin(Transform& transform, glm::vec3 degrees, float duration);

    // Material colour, alpha and texture offset ("_SurfaceNoise"): of a renderer's current
    // material (ends with the renderer), or of a material held directly (ends once no one
    // else holds it).
    static Tween Color(MeshRenderer& renderer, glm::vec4 to, float duration);
    static Tween Color(Engine& engine, const MaterialPtr& material, glm::vec4 to, float duration);
    static Tween Fade(MeshRenderer& renderer, float alpha, float duration);
    static Tween Fade(Engine& engine, const MaterialPtr& material, float alpha, float duration);
    static Tween TextureOffset(MeshRenderer& renderer, const std::string& property, glm::vec2 to,
                               float duration);
    static Tween TextureOffset(Engine& engine, const MaterialPtr& material, const std::string& property,
                               glm::vec2 to, float duration);

    // From `from` to `to`, handing every step's value to `onStep`.
    static Tween Value(Engine& engine, float from, float to, float duration,
                       std::function<void(float)> onStep);
    static Tween Value(Engine& engine, glm::vec2 from, glm::vec2 to, float duration,
                       std::function<void(glm::vec2)> onStep);
    static Tween Value(Engine& engine, glm::vec3 from, glm::vec3 to, float duration,
                       std::function<void(glm::vec3)> onStep);
    static Tween Value(Engine& engine, glm::vec4 from, glm::vec4 to, float duration,
                       std::function<void(glm::vec4)> onStep);

    // Any value with a getter and a setter (a canvas group's alpha, an image's colour...).
    // T is float, glm::vec2, glm::vec3, glm::vec4 or glm::quat. The `owner` form ends with
    // that component; the engine form lives until it ends or its link dies.
    template <class T>
    static Tween To(Engine& engine, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration);
    template <class T>
    static Tween To(Component& owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration);

    // Runs `action` once `seconds` have passed (of real time when `realtime`); seconds 0 runs
    // it next frame. Kill the handle to cancel it.
    static Tween DelayedCall(Engine& engine, double seconds, std::function<void()> action,
                             bool realtime = false);

    static Sequence NewSequence(Engine& engine);

    // Ends every tween on or linked to the object; `complete` jumps each to its end first.
    static std::size_t Kill(GameObject& object, bool complete = false);
};

}  // namespace driftwood::platform
