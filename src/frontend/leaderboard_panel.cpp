// The league board panel: rows, centring and the jump.
#include "frontend/leaderboard_panel.hpp"

#include <algorithm>

#include "frontend/leaderboard_item.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/resources/template.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/vertical_layout_group.hpp"

namespace driftwood::frontend {

using platform::NextFrame;
using platform::RectTransform;
using platform::Ref;
using platform::WaitRealtime;

// Shows the board as row views and animates the player's climb. Init builds the views from the
// board as it stood, then saves the player's cups, which reorders the board; if the rank improved,
// the views still show the old order and the jump carries the player's view to its new place,
// mending the order of _items at the end. The motions are routines spread over frames, so Refs are
// checked again after waits, and input comes back when centring ends.
void LeaderboardPanel::Awake() {
    if (canvasGroup) canvasGroup->Hide();
    _leaderBoardManager =
        std::make_unique<LeaderboardManager>(userModel ? userModel->Value().name : std::string(), engine());
}

bool LeaderboardPanel::IsShown() const {
    return canvasGroup && canvasGroup->alpha > 0.0f && canvasGroup->blocksRaycasts;
}

void LeaderboardPanel::SetInput(bool on) {
    if (canvasGroup) canvasGroup->interactable = on;
}

void LeaderboardPanel::RebuildList() {
    if (!contextPanel) return;
    if (auto* layout = contextPanel->GetComponent<platform::VerticalLayoutGroup>()) layout->RebuildLayout();
}

void LeaderboardPanel::ParkSpacer() {
    if (!emptyObject) return;
    emptyObject->SetParent(jumpObjectParent ? jumpObjectParent.Get() : nullptr);
    emptyObject->SetSizeAlongAxis(1, 0.0f);
}

void LeaderboardPanel::Init(bool autoShow) {
    // A jump or centring still under way would go on moving views that are destroyed below, so
    // both stop before the rows go.
    StopRoutine(_jump);
    StopRoutine(_center);
    ParkSpacer();
    for (auto& item : _items) {
        if (!item) continue;
        // Out of the layout at once; the object itself goes at the end of the frame.
        item->gameObject().SetActive(false);
        engine().Destroy(&item->gameObject());
    }
    _items.clear();
    _selfItem.Reset();
    if (!_leaderBoardManager || !contextPanel) return;

    for (const BoardUser& row : _leaderBoardManager->leaderboard.users) {
        const bool self = row.id == LeaderboardManager::SelfId;
        const platform::Template* source = self ? selfItemTemplate : otherItemTemplate;
        if (!source) {
            platform::Log::Error("Missing leaderboard row template");
            continue;
        }
        platform::GameObject& view = engine().Instantiate(*source, &contextPanel->transform());
        auto* item = view.GetComponent<LeaderboardItem>();
        if (!item) {
            platform::Log::Error("Leaderboard row template has no LeaderboardItem");
            engine().Destroy(&view);
            continue;
        }
        item->Init(row);
        _items.emplace_back(item);
        if (self) _selfItem = item;
    }
    RebuildList();

    // The old rank is read before SetCurrentCup reorders the board, and the row is looked up again
    // afterwards because the first pointer is no longer valid. Going from rank 12 to 9 plays the
    // jump; an equal or worse rank does not.
    const BoardUser* self = _leaderBoardManager->selfUser();
    const int oldRank = self ? self->rank : 0;
    _leaderBoardManager->SetCurrentCup(leagueModel ? leagueModel->Value().cups : 0);
    self = _leaderBoardManager->selfUser();
    if (!self) return;
    if (autoShow && self->rank < oldRank) {
        Show();
        SetInput(false);
        _jump = StartRoutine(AutoShowProgress());
        return;
    }
    if (_selfItem) _selfItem->Init(*self);
}

void LeaderboardPanel::Show() {
    if (_items.empty()) Init(false);
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        canvasGroup->blocksRaycasts = true;
    }
    SetInput(false);
    // A zero duration centres in one step on the next frame, and that routine gives input back;
    // without a player's view it has to be done here.
    if (_selfItem)
        _center = StartRoutine(
            CenterProgress(Ref<RectTransform>(&RectTransform::Ensure(_selfItem->gameObject())), 0.0f));
    else
        SetInput(true);
}

void LeaderboardPanel::Hide() {
    if (canvasGroup) canvasGroup->Hide();
}

platform::Routine LeaderboardPanel::AutoShowProgress() {
    co_await WaitRealtime(0.5);
    co_await JumpProgress();
}

platform::Routine LeaderboardPanel::CenterProgress(Ref<RectTransform> target, float duration) {
    co_await NextFrame();
    if (!target || !contextPanel || !centerPoint) {
        SetInput(true);
        co_return;
    }
    // Both centres are in canvas space, so their difference is converted to the parent's space
    // before it is added. With the centre point at 500 and the row at 300, the content moves by
    // 200 canvas units.
    const glm::vec2 start = contextPanel->anchoredPosition();
    const float dy = centerPoint->CanvasRect().center().y - target->CanvasRect().center().y;
    glm::vec2 goal = start + contextPanel->CanvasToParentDelta({0.0f, dy});
    // The top and bottom rows stop at the list's ends rather than leave an empty band.
    if (scrollRect) goal = scrollRect->ClampedOffset(goal);
    if (duration <= 0.0f) {
        contextPanel->SetAnchoredPosition(goal);
        SetInput(true);
        co_return;
    }
    const double began = engine().time().time;
    for (;;) {
        const double elapsed = engine().time().time - began;
        const float k = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
        if (!contextPanel) co_return;
        contextPanel->SetAnchoredPosition(start + (goal - start) * k);
        if (elapsed > duration) {
            SetInput(true);
            co_return;
        }
        co_await NextFrame();
    }
}

platform::Routine LeaderboardPanel::SpacerHeightProgress(float from, float to, float duration) {
    if (!emptyObject) co_return;
    emptyObject->SetSizeAlongAxis(1, from);
    const double began = engine().time().time;
    for (;;) {
        if (!emptyObject) co_return;
        // A zero duration gives k = 2, which sets the final height and ends in the same pass.
        // Otherwise 152 to 0 in 0.25 s stands at 76 after 0.125 s, and the loop ends once k has
        // passed 1.
        const float k =
            duration > 0.0f ? static_cast<float>((engine().time().time - began) / duration) : 2.0f;
        emptyObject->SetSizeAlongAxis(1, from + (to - from) * std::clamp(k, 0.0f, 1.0f));
        RebuildList();
        if (k > 1.0f) co_return;
        co_await NextFrame();
    }
}

float LeaderboardPanel::FittingJumpScale(const RectTransform& row) const {
    const float width = row.Size().x;
    if (!jumpObjectParent || width <= 0.0f) return jumpScale;
    return std::max(1.0f, std::min(jumpScale, jumpObjectParent->Size().x / width));
}

platform::Routine LeaderboardPanel::JumpProgress() {
    SetInput(false);
    BoardUser* self = _leaderBoardManager ? _leaderBoardManager->selfUser() : nullptr;
    if (!self || !_selfItem || !contextPanel || !jumpObjectParent || !emptyObject) {
        SetInput(true);
        co_return;
    }
    _selfItem->Init(*self);
    const int selfCups = self->cup;

    Ref<LeaderboardItem> target;
    // The row lands above the first view with strictly fewer cups; a tie does not count, since
    // equal cups keep their previous order. With views at 80, 50 and 40 and the player now at 50,
    // the target is 40.
    for (auto& item : _items)
        if (item && item->Data.cup < selfCups) {
            target = item;
            break;
        }
    if (!target) {
        SetInput(true);
        co_return;
    }

    Ref<RectTransform> selfRect = &RectTransform::Ensure(_selfItem->gameObject());
    Ref<RectTransform> targetRect = &RectTransform::Ensure(target->gameObject());

    // Lift the row out; the gap it leaves closes.
    emptyObject->SetParent(contextPanel.Get());
    // The index is read while the row is still a child of the list; the spacer takes that place at
    // full height so the rows below do not jump when the row leaves.
    emptyObject->SetSiblingIndex(selfRect->SiblingIndex());
    emptyObject->SetSizeAlongAxis(1, spacerHeight);
    selfRect->SetParent(jumpObjectParent.Get(), true);
    platform::Tweens::Scale(selfRect->transform(), FittingJumpScale(*selfRect), 0.25f);
    StartRoutine(SpacerHeightProgress(spacerHeight, 0.0f, 0.25f));
    co_await WaitRealtime(0.25);
    if (!selfRect || !targetRect) co_return;

    // Fly to the place of the first row it now beats.
    const glm::vec2 shift = targetRect->CanvasRect().center() - selfRect->CanvasRect().center();
    const glm::vec2 to = selfRect->anchoredPosition() + selfRect->CanvasToParentDelta(shift);
    platform::Tweens::LocalMove(selfRect->transform(), {to.x, to.y, selfRect->transform().LocalPosition().z},
                                0.5f);
    // The wait is 0.1 s shorter than the flight, so the gap starts opening before the row lands.
    // The 0.25 s below brings the total to 0.65 s, past the flight's end, before the row rejoins
    // the layout.
    co_await WaitRealtime(0.4);
    if (!selfRect || !targetRect || !emptyObject) co_return;

    // A gap opens above that row and the player's row settles into it.
    emptyObject->SetSiblingIndex(targetRect->SiblingIndex());
    StartRoutine(SpacerHeightProgress(0.0f, spacerHeight, 0.25f));
    platform::Tweens::Scale(selfRect->transform(), 1.0f, 0.25f);
    co_await WaitRealtime(0.25);
    if (!selfRect || !emptyObject) co_return;

    selfRect->SetParent(contextPanel.Get(), true);
    // The row takes the spacer's index before the spacer is parked, which puts it right above the
    // target.
    selfRect->SetSiblingIndex(emptyObject->SiblingIndex());
    ParkSpacer();
    RebuildList();

    // The views now stand in board order again.
    auto selfAt = std::find(_items.begin(), _items.end(), _selfItem);
    auto targetAt = std::find(_items.begin(), _items.end(), target);
    // Only the player's view moves up, and those it passes slide down one: A B C S with target B
    // becomes A S B C.
    if (selfAt != _items.end() && targetAt != _items.end() && targetAt < selfAt)
        std::rotate(targetAt, selfAt, selfAt + 1);
    _center = StartRoutine(CenterProgress(selfRect, 0.5f));
    const auto& rows = _leaderBoardManager->leaderboard.users;
    for (std::size_t i = 0; i < _items.size() && i < rows.size(); ++i) {
        const bool selfRow = rows[i].id == LeaderboardManager::SelfId;
        // Passed rows have new ranks, so the views are filled again. A view is skipped when it and
        // its row disagree on being the player's, as the two kinds use separate templates.
        if (_items[i] && selfRow == (_items[i] == _selfItem)) _items[i]->Init(rows[i]);
    }
}

}  // namespace driftwood::frontend
