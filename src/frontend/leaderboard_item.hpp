// LeaderboardItem: the view of one board row: rank (a medal for the top three), name, cups.
#pragma once

#include "frontend/leaderboard_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class RectTransform;
class Text;
}  // namespace driftwood::platform

namespace driftwood::frontend {

class LeaderboardItem : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> rankIconPoint;
    platform::Ref<platform::Text> rankText;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> cupText;
    BoardUser Data;

    void Init(const BoardUser& user);
    // Ranks 1-3 show the medal "Leaderboard/RankIcon/<rank>" over the rank label, which is left
    // as it was; lower ranks show the number.
    void UpdateView();

    platform::GameObject* rankIcon() const { return _rankIcon.Get(); }

  private:
    platform::Ref<platform::GameObject> _rankIcon;
};

}  // namespace driftwood::frontend
