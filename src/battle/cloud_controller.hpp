// CloudController: a cloud over one map raft. Open plays its opening: the animator's "close"
// (the cloud puffs up), a second later "open" (it drifts apart), and a second later the animator
// rests. Without an animator the cloud's canvas group plays the same beats as fades.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::platform {
class Animator;
class CanvasGroup;
}  // namespace driftwood::platform

namespace driftwood::battle {

class CloudController : public platform::Component {
  public:
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::CanvasGroup> group;

    void Open();
    bool opening() const { return _opening.IsRunning(); }

  private:
    platform::Routine OpenProgress();
    platform::RoutineHandle _opening;
};

}  // namespace driftwood::battle
