// LeaderboardPanel: the lobby's league board. It makes the board (LeaderboardManager) when the
// lobby opens, builds one row view per row, centres the player's row, and, when the player
// comes back from a match with a better rank, shows itself and plays the jump: the player's
// row lifts out of the list, flies up to its new place while the gaps close and open, and the
// list centres on it.
//
// Hidden is alpha 0 and letting taps through; shown is alpha 1 and catching them. While the
// list moves, taps are caught but do nothing.
#pragma once
#include <memory>
#include <vector>

#include "frontend/leaderboard_item.hpp"
#include "frontend/leaderboard_manager.hpp"
#include "frontend/profile_models.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::platform {
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Template;
}  // namespace driftwood::platform

namespace driftwood::frontend {

class LeaderboardPanel : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> contextPanel;  // the list content (vertical layout)
    const platform::Template* selfItemTemplate = nullptr;
    const platform::Template* otherItemTemplate = nullptr;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::RectTransform> centerPoint;       // the player's row is centred at its height
    platform::Ref<platform::RectTransform> jumpObjectParent;  // where a row floats while it moves
    platform::Ref<platform::RectTransform> emptyObject;       // the spacer that opens and closes gaps
    SharedLeagueModel* leagueModel = nullptr;
    SharedUserModel* userModel = nullptr;
    // The spacer's open height: the row height of the templates.
    float spacerHeight = 152.0f;
    // How much the player's row grows while it jumps; never so much that it spills out of the
    // jump layer (which the list clips), or the rank and cups at its ends would be cut.
    float jumpScale = 1.2f;
    // When set, centring stops where the list still covers its viewport.
    platform::Ref<platform::ScrollRect> scrollRect;

    // Panel creation: loads (or generates) the board once per lobby visit.
    void Awake() override;

    // Rebuilds the rows and saves the player's current cups; with autoShow and a better rank,
    // shows the panel and plays the jump 0.5 s (real time) later.
    void Init(bool autoShow);
    void Show();
    void Hide();

    LeaderboardManager* manager() const { return _leaderBoardManager.get(); }
    const std::vector<platform::Ref<LeaderboardItem>>& items() const { return _items; }
    LeaderboardItem* selfItem() const { return _selfItem.Get(); }
    bool IsShown() const;
    bool IsJumping() const { return _jump.IsRunning(); }

  private:
    platform::Routine AutoShowProgress();
    platform::Routine JumpProgress();
    platform::Routine CenterProgress(platform::Ref<platform::RectTransform> target, float duration);
    platform::Routine SpacerHeightProgress(float from, float to, float duration);
    void SetInput(bool on);
    void RebuildList();
    void ParkSpacer();
    float FittingJumpScale(const platform::RectTransform& row) const;

    std::vector<platform::Ref<LeaderboardItem>> _items;
    platform::Ref<LeaderboardItem> _selfItem;
    std::unique_ptr<LeaderboardManager> _leaderBoardManager;
    platform::RoutineHandle _jump;
    platform::RoutineHandle _center;
};

}  // namespace driftwood::frontend
