// One board row's view.
#include "frontend/leaderboard_item.hpp"

#include "frontend/display_name.hpp"
#include "frontend/frontend_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::frontend {

// Shows one board row: Init stores a copy of the user, and UpdateView redraws labels and medal
// from that copy. It can run again after Data changes, since it removes the previous medal first.
void LeaderboardItem::Init(const BoardUser& user) {
    Data = user;
    UpdateView();
}

void LeaderboardItem::UpdateView() {
    if (nameText) nameText->text = DisplayName(Data.userName);
    if (cupText) cupText->text = std::to_string(Data.cup);
    if (_rankIcon) {
        // Deactivated at once so the old medal is not seen for the rest of the frame.
        _rankIcon->SetActive(false);
        engine().Destroy(_rankIcon.Get());
        // Reset here because the early returns below set no new icon, and rankIcon() must not hand
        // out the destroyed one.
        _rankIcon.Reset();
    }
    // Rank 0, a row not yet ordered, also takes the number path.
    if (Data.rank > 3 || Data.rank < 1) {
        if (rankText) rankText->text = std::to_string(Data.rank);
        return;
    }
    const std::string name = names::RankIconPrefix + std::to_string(Data.rank);
    platform::Transform* parent = rankIconPoint ? &rankIconPoint->transform() : &transform();
    platform::GameObject* icon = engine().Instantiate(name, parent);
    // Without its template a top-three row falls back to the number, so its rank still shows.
    if (!icon) {
        platform::Log::Error("Missing rank icon {}", name);
        if (rankText) rankText->text = std::to_string(Data.rank);
        return;
    }
    _rankIcon = icon;
}

}  // namespace driftwood::frontend
