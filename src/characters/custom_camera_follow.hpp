// CustomCameraFollow: eases the camera toward its place after everything has moved. The
// camera's rotation is set once by its template; only its position follows.
//
// Without a framed area the place is a fixed offset from the followed character. With one
// (the working area of the raft: every building slot, the sea lanes beside them) the place is
// the closest one from which the whole area shows inside the safe part of the screen (clear of
// the HUD and the banner strip), sliding toward the character only as far as that allows. While
// `isBattleMode` holds, the battle area is framed as well, so the camera pulls back.
//
// With `closeDistance` set the working area is not framed whole: the camera stands that far from
// the character along its view, so he reads large, and slides with him; it stops where the safe
// part of the screen would show ground beyond the working area's extent on a side (a view wider
// than the area is centred on it), so the raft fills the screen rather than the sea. Battles
// frame as before.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/camera/frustum_fit.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::characters {

class CrewController;

class CustomCameraFollow : public platform::Component {
  public:
    float Speed = 5.0f;        // fraction of the way per second
    glm::vec3 offset{0.0f};    // from the target, world axes
    bool isSetYReset = false;  // keep the follower on the ground plane (a camera rig)

    // World points that must stay on screen, and those framed too while a battle runs. Assign a
    // new list to change them: the fit is kept while the lists (and the lens) stay the same ones.
    std::vector<glm::vec3> frameArea;
    std::vector<glm::vec3> battleArea;
    platform::SharedBool* isBattleMode = nullptr;
    platform::ScreenInsets safeInsets;      // fractions of the screen kept clear
    glm::vec2 targetScreenAt{0.5f, 0.55f};  // where the character sits when there is room
    float closeDistance = 0.0f;             // metres along the view; 0 frames the whole area

    void SetTarget(CrewController* player);
    CrewController* Target() const;
    // Where the follower wants to be now (its current position when there is no target).
    glm::vec3 WantedPosition() const;
    // Jumps there at once: for scene set-up, so the first frame does not sweep across the sea.
    void SnapToTarget();

    void LateUpdate() override;

  private:
    bool Framing() const { return !frameArea.empty(); }
    glm::vec3 FramedPosition() const;
    glm::vec3 ClosePosition(float fov, float aspect) const;

    // The last fit and what it was solved for: the camera's rotation and the areas rarely change,
    // so most frames only place the camera inside it.
    struct Fit {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fov = 0.0f, aspect = 0.0f;
        bool battle = false;
        platform::ScreenInsets insets;
        const glm::vec3 *frame = nullptr, *battleArea = nullptr;
        std::size_t frameSize = 0, battleSize = 0;
        std::optional<platform::FrustumFit> fit;
        glm::vec3 centre{0.0f};
    };
    const Fit& FitFor(float fov, float aspect) const;

    platform::Ref<CrewController> _target;
    mutable std::vector<glm::vec3> _points;  // frame plus battle area, rebuilt per solve
    mutable std::optional<Fit> _fit;
};

}  // namespace driftwood::characters
