// The tween factories: each builds its kind of core, ties it to its target and hands it to
// the engine's runner.
#include "platform/tweens/tweens.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/tweens/jump_core.hpp"
#include "platform/tweens/property_tween.hpp"
#include "platform/tweens/sequence_core.hpp"
#include "platform/tweens/tween_accessors.hpp"
#include "platform/tweens/tween_runner.hpp"
#include "platform/tweens/tween_runner_impl.hpp"

namespace driftwood::platform {

namespace {

using detail::PropertyTween;
using detail::TweenCore;

// `target` is what the tween touches; `owner` is the game object whose death ends it.
std::shared_ptr<TweenCore> Launch(Engine& engine, std::shared_ptr<TweenCore> core, float duration,
                                  Object* target, const GameObject* owner) {
    // A negative duration becomes 0, which TweenCore treats as a single round that is complete as
    // soon as the delay is over, whatever loop count is set.
    core->duration = std::max(0.0f, duration);
    // Without a target the reference stays null, and Orphaned() does not take a null reference for
    // a lost object. Such a tween runs on until it completes, is killed, its accessor reports
    // failure or an object given to SetLink goes.
    if (target) core->target = Ref<Object>(target);
    // The key is the owner's, not the target's: a tween on a renderer is filed under the
    // renderer's game object, which is where a kill by game object looks.
    if (owner) core->targetKey = TweenRunner::Impl::Key(owner->Id());
    engine.tweens().impl().Add(core);
    return core;
}

template <class T, class Access>
Tween OnTransform(Transform& transform, Access access, T to, float duration) {
    GameObject& object = transform.gameObject();
    // This constructor leaves the start open, so Begin reads it through the accessor once the
    // delay has passed. Anything that moves the transform before then is taken into account.
    auto core = std::make_shared<PropertyTween<T, Access>>(std::move(access), to);
    return Tween(Launch(object.engine(), core, duration, &object, &object));
}

template <class T, class Access>
Tween OnRenderer(MeshRenderer& renderer, Access access, T to, float duration) {
    // The accessor is moved into the core on the next line, so its source has to be chosen first.
    access.source.fromRenderer = true;
    auto core = std::make_shared<PropertyTween<T, Access>>(std::move(access), to);
    // The renderer is the target and its game object the owner, so the tween ends when either
    // goes, even if the renderer is removed from an object that lives on.
    return Tween(Launch(renderer.engine(), core, duration, &renderer, &renderer.gameObject()));
}

template <class T, class Access>
Tween OnMaterial(Engine& engine, const MaterialPtr& material, Access access, T to, float duration) {
    access.source.material = material;
    auto core = std::make_shared<PropertyTween<T, Access>>(std::move(access), to);
    // A material belongs to no game object here, so no object's death ends this tween unless the
    // caller adds SetLink.
    return Tween(Launch(engine, core, duration, nullptr, nullptr));
}

template <class T>
Tween StepValue(Engine& engine, T from, T to, float duration, std::function<void(T)> onStep) {
    // Giving `from` fixes the start, so Begin does not ask the accessor for one. With SetRelative,
    // `to` counts from that start: from 2 and to 3 runs from 2 to 5.
    auto core = std::make_shared<PropertyTween<T, detail::StepAccess<T>>>(
        detail::StepAccess<T>{std::move(onStep)}, from, to);
    return Tween(Launch(engine, core, duration, nullptr, nullptr));
}

// `axis` is 0, 1 or 2 for x, y or z. The tweened value is one float, so the start, a relative
// offset and the Incremental shift concern that axis alone.
Tween Axis(Transform& transform, int axis, bool local, float to, float duration) {
    return OnTransform(transform, detail::PositionAxisAccess{axis, local}, to, duration);
}

}  // namespace

Tween Tweens::Move(Transform& transform, glm::vec3 to, float duration) {
    return OnTransform(transform, detail::PositionAccess{}, to, duration);
}
Tween Tweens::MoveX(Transform& transform, float to, float duration) {
    return Axis(transform, 0, false, to, duration);
}
Tween Tweens::MoveY(Transform& transform, float to, float duration) {
    return Axis(transform, 1, false, to, duration);
}
Tween Tweens::MoveZ(Transform& transform, float to, float duration) {
    return Axis(transform, 2, false, to, duration);
}

Tween Tweens::LocalMove(Transform& transform, glm::vec3 to, float duration) {
    return OnTransform(transform, detail::LocalPositionAccess{}, to, duration);
}
Tween Tweens::LocalMoveX(Transform& transform, float to, float duration) {
    return Axis(transform, 0, true, to, duration);
}
Tween Tweens::LocalMoveY(Transform& transform, float to, float duration) {
    return Axis(transform, 1, true, to, duration);
}
Tween Tweens::LocalMoveZ(Transform& transform, float to, float duration) {
    return Axis(transform, 2, true, to, duration);
}

Tween Tweens::Jump(Transform& transform, glm::vec3 to, float height, float duration) {
    GameObject& object = transform.gameObject();
    // The object is the target because JumpCore looks its transform up again at each step. The arc
    // adds 4 * height * k * (1 - k), with k the eased progress: 0.75 of the height at k = 0.25 and
    // all of it at 0.5. Under an out-quad ease the top therefore comes well before half the time
    // has passed.
    return Tween(
        Launch(object.engine(), std::make_shared<detail::JumpCore>(to, height), duration, &object, &object));
}

Tween Tweens::Scale(Transform& transform, glm::vec3 to, float duration) {
    return OnTransform(transform, detail::LocalScaleAccess{}, to, duration);
}
Tween Tweens::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, glm::vec3(uniform), duration);
}

Sequence Tweens::ScalePulse(Transform& transform, glm::vec3 peak, glm::vec3 rest, float upSeconds,
                            float downSeconds) {
    GameObject& object = transform.gameObject();
    auto core = std::make_shared<detail::SequenceCore>();
    // Launched empty with length 0, since Append places a tween at the current `duration`: with
    // 0.1 s up and 0.2 s down, the second tween starts at 0.1. Making the object the target ends
    // the whole pulse with it.
    Launch(object.engine(), core, 0.0f, &object, &object);
    Sequence pulse(core);
    // Reduced motion keeps the pulse's timing and a smaller swing.
    peak = rest + (peak - rest) * object.engine().accessibility().PulseSwing();
    // With rest 1, peak 1.4 and a swing of 0.5, the scale rises to 1.2. The first tween starts
    // from whatever scale the transform has then, not from `rest`; the second starts where the
    // first left off. Both are appended in the frame that makes them, as a sequence refuses tweens
    // that have started.
    pulse.Append(Scale(transform, peak, upSeconds)).Append(Scale(transform, rest, downSeconds));
    return pulse;
}

Tween Tweens::Rotate(Transform& transform, glm::quat to, float duration) {
    // The end must be a unit quaternion, because the slerp in Mix and the angle taken in Shift
    // both rely on it.
    return OnTransform(transform, detail::RotationAccess{false}, glm::normalize(to), duration);
}
Tween Tweens::RotateEuler(Transform& transform, glm::vec3 degrees, float duration) {
    // Turning the angles into one quaternion keeps the final orientation but not the number of
    // turns. Slerp takes the shorter way, so from no rotation 270 degrees about one axis shows as
    // 90 the other way, and 360 shows no turn.
    return Rotate(transform, glm::quat(glm::radians(degrees)), duration);
}
Tween Tweens::LocalRotate(Transform& transform, glm::quat to, float duration) {
    return OnTransform(transform, detail::RotationAccess{true}, glm::normalize(to), duration);
}
Tween Tweens::LocalRotateEuler(Transform& transform, glm::vec3 degrees, float duration) {
    return LocalRotate(transform, glm::quat(glm::radians(degrees)), duration);
}
Tween Tweens::LocalSpin(Transform& transform, glm::vec3 degrees, float duration) {
    // The end stays a vector of degrees instead of a quaternion, so 720 remains a different end
    // from 0 and whole turns are not lost.
    return OnTransform(transform, detail::LocalSpinAccess{}, degrees, duration);
}

Tween Tweens::Color(MeshRenderer& renderer, glm::vec4 to, float duration) {
    return OnRenderer(renderer, detail::MaterialColorAccess{}, to, duration);
}
Tween Tweens::Color(Engine& engine, const MaterialPtr& material, glm::vec4 to, float duration) {
    return OnMaterial(engine, material, detail::MaterialColorAccess{}, to, duration);
}
Tween Tweens::Fade(MeshRenderer& renderer, float alpha, float duration) {
    return OnRenderer(renderer, detail::MaterialAlphaAccess{}, alpha, duration);
}
Tween Tweens::Fade(Engine& engine, const MaterialPtr& material, float alpha, float duration) {
    return OnMaterial(engine, material, detail::MaterialAlphaAccess{}, alpha, duration);
}
Tween Tweens::TextureOffset(MeshRenderer& renderer, const std::string& property, glm::vec2 to,
                            float duration) {
    // The empty braces stand for the material source, which OnRenderer fills in before the
    // accessor goes into the core.
    return OnRenderer(renderer, detail::TextureOffsetAccess{{}, property}, to, duration);
}
Tween Tweens::TextureOffset(Engine& engine, const MaterialPtr& material, const std::string& property,
                            glm::vec2 to, float duration) {
    return OnMaterial(engine, material, detail::TextureOffsetAccess{{}, property}, to, duration);
}

Tween Tweens::Value(Engine& engine, float from, float to, float duration, std::function<void(float)> onStep) {
    return StepValue(engine, from, to, duration, std::move(onStep));
}
Tween Tweens::Value(Engine& engine, glm::vec2 from, glm::vec2 to, float duration,
                    std::function<void(glm::vec2)> onStep) {
    return StepValue(engine, from, to, duration, std::move(onStep));
}
Tween Tweens::Value(Engine& engine, glm::vec3 from, glm::vec3 to, float duration,
                    std::function<void(glm::vec3)> onStep) {
    return StepValue(engine, from, to, duration, std::move(onStep));
}
Tween Tweens::Value(Engine& engine, glm::vec4 from, glm::vec4 to, float duration,
                    std::function<void(glm::vec4)> onStep) {
    return StepValue(engine, from, to, duration, std::move(onStep));
}

template <class T>
Tween Tweens::To(Engine& engine, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    // The getter runs when the tween starts, after its delay, and the setter at each step. No
    // object is tied to the tween, so whatever the two functions capture must outlive it, or the
    // caller must link or kill it.
    auto core = std::make_shared<PropertyTween<T, detail::FunctionAccess<T>>>(
        detail::FunctionAccess<T>{std::move(getter), std::move(setter)}, to);
    return Tween(Launch(engine, core, duration, nullptr, nullptr));
}

// The type_identity_t parameters take no part in deduction, so T comes from `to` alone and plain
// lambdas convert to the std::function types.
template <class T>
Tween Tweens::To(Component& owner, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    auto core = std::make_shared<PropertyTween<T, detail::FunctionAccess<T>>>(
        detail::FunctionAccess<T>{std::move(getter), std::move(setter)}, to);
    // With the component as target, GoTo checks that it still exists before it starts or applies
    // anything, so functions that capture the component are not called by a step after it is gone.
    return Tween(Launch(owner.engine(), core, duration, &owner, &owner.gameObject()));
}

// The template bodies are in this .cpp, so other files can link only to the types instantiated
// here. A new value type needs its own line below, and Mix, Offset and Shift must work for it.
#define DRIFTWOOD_TWEEN_TO(T)                                                                    \
    template Tween Tweens::To<T>(Engine&, std::function<T()>, std::function<void(T)>, T, float); \
    template Tween Tweens::To<T>(Component&, std::function<T()>, std::function<void(T)>, T, float);
DRIFTWOOD_TWEEN_TO(float)
DRIFTWOOD_TWEEN_TO(glm::vec2)
DRIFTWOOD_TWEEN_TO(glm::vec3)
DRIFTWOOD_TWEEN_TO(glm::vec4)
DRIFTWOOD_TWEEN_TO(glm::quat)
#undef DRIFTWOOD_TWEEN_TO

Tween Tweens::DelayedCall(Engine& engine, double seconds, std::function<void()> action, bool realtime) {
    auto core = std::make_shared<detail::CallbackCore>(std::move(action));
    // The whole wait is the delay; the round itself has length 0. The action runs from
    // OnReachedEnd, just before any OnComplete, and runs once even if SetLoops asks for more, as a
    // zero length always counts as one round. A negative wait becomes 0, which still means the
    // next frame's step.
    core->delay = std::max(0.0, seconds);
    core->realtime = realtime;
    return Tween(Launch(engine, core, 0.0f, nullptr, nullptr));
}

Sequence Tweens::NewSequence(Engine& engine) {
    auto core = std::make_shared<detail::SequenceCore>();
    // The returned pointer is dropped because Sequence needs the SequenceCore type. The sequence
    // is already with the runner while empty, so it has to be filled in this same frame, before
    // its first step.
    Launch(engine, core, 0.0f, nullptr, nullptr);
    return Sequence(core);
}

std::size_t Tweens::Kill(GameObject& object, bool complete) {
    // Reaches tweens filed under the object as owner or link. Material, value and function tweens
    // made from an Engine alone are passed over unless SetLink tied them to it.
    return object.engine().tweens().Kill(object, complete);
}

}  // namespace driftwood::platform
