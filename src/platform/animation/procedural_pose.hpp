// ProceduralPose: shows an Animator's state on screen without skinned meshes, by moving the
// object's "model" child (bob, bounce, squash, tip over, scale in/out, pulse). Each state maps
// to a pose function, set by the template that builds the object; see pose_library.hpp.
//
// Contract:
// - Sits beside an Animator (the one on its object unless `animator` is set) and drives the
//   local pose of `model` (the child named `modelName`, else this object) in LateUpdate.
//   That transform's local pose belongs to this component: it is rest pose × pose offset.
// - The rest pose is the model's local pose at this component's first LateUpdate
//   (CaptureRestPose takes it again).
// - When the state changes the pose blends from the last one shown over `blendSeconds` of
//   game time, so a squash that ends early does not pop. States without a function rest.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {

class Animator;
class GameObject;

// An offset from the rest pose: added position, extra rotation, scale factor per axis.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static Pose Blend(const Pose& a, const Pose& b, float t);
};

// What a pose function sees: the state's clock and the animator's parameters.
struct PoseInput {
    const Animator& animator;
    float stateTime;       // clip seconds into the current pass
    float normalizedTime;  // passes + fraction
    float clipDuration;
    bool loop;
};

using PoseFunction = std::function<Pose(const PoseInput&)>;

class ProceduralPose : public Component {
  public:
    std::string modelName = "model";
    Ref<GameObject> model;   // set to drive another object; found at the first LateUpdate otherwise
    Ref<Animator> animator;  // found on this object when empty
    float blendSeconds = 0.12f;

    ProceduralPose& Set(std::string stateName, PoseFunction pose);
    bool Has(std::string_view stateName) const { return _poses.find(stateName) != _poses.end(); }
    void CaptureRestPose();

    void LateUpdate() override;

  private:
    Transform* Target();
    Pose Evaluate(const Animator& animator);

    std::map<std::string, PoseFunction, std::less<>> _poses;
    bool _hasRest = false;
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _restScale{1.0f};
    Pose _shown;
    Pose _blendFrom;
    float _blendLeft = 0.0f;
    std::uint64_t _serial = 0;
    bool _seenState = false;
    // The current state's pose function and clip, looked up by name only when the state, the
    // animator or the functions change rather than every frame.
    struct StateLookup {
        ObjectId animator;
        std::uint64_t serial = 0;
        std::uint64_t poses = UINT64_MAX;
        const PoseFunction* pose = nullptr;
        float duration = 0.0f;
        bool loop = false;
    };
    StateLookup _lookup;
    std::uint64_t _posesVersion = 0;  // bumped by Set
};

}  // namespace driftwood::platform
