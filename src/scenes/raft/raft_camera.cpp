// Raft camera framing.
#include "scenes/raft/raft_camera.hpp"

#include <algorithm>

#include "characters/custom_camera_follow.hpp"
#include "core/raft_layout.hpp"
#include "core/shared_value_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/screen_layout.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// Half the footprint of the largest building on a slot, and the top of its roof or crane.
constexpr float SlotReach = 1.7f;
constexpr float BuildingTop = 3.2f;
// The deck's rails (the raft scene's deck) and the sea lanes beyond them: the queue of client
// ships (or crew boats) of a building on the right-hand side moors out from the rail, side by
// side, their order badges above them.
constexpr float DeckHalfWidth = 6.4f;
constexpr float DeckHalfLength = 8.4f;
constexpr float LaneOuterX = 10.5f;  // for a slot at x = 4
constexpr float LaneHalfDepth = 1.4f;
constexpr float BadgeTop = 4.4f;
// The enemy raft parks off the left-hand rail during a battle.
constexpr float BerthInnerX = -7.0f;
constexpr float BerthOuterX = -19.0f;
// While farming the camera stands this far from the sailor along its view: at 540×960 he is
// over 60 px tall, and the raft fills the screen's width, sliding with him.
constexpr float FarmingDistance = 36.0f;
// Screen kept clear: the HUD row at the top, the banner strip at the bottom, a little at the sides.
constexpr float HudBottom = 118.0f;
constexpr float SideMargin = 8.0f;
constexpr float BottomMargin = 10.0f;

void AddBox(std::vector<glm::vec3>& points, glm::vec3 lo, glm::vec3 hi) {
    for (int i = 0; i < 8; ++i)
        points.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
}

}  // namespace

RaftFrame RaftFrame::For(const core::RaftLayout& layout, const std::vector<int>& laneSlots) {
    RaftFrame f;
    for (const glm::vec3& slot : layout.slots)
        AddBox(f.working, slot + glm::vec3(-SlotReach, 0.0f, -SlotReach),
               slot + glm::vec3(SlotReach, BuildingTop, SlotReach));
    AddBox(f.working, {-DeckHalfWidth, 0.0f, -DeckHalfLength}, {DeckHalfWidth, 0.5f, DeckHalfLength});
    for (int index : laneSlots) {
        if (index < 0 || index >= static_cast<int>(layout.slots.size())) continue;
        const glm::vec3 slot = layout.slots[static_cast<std::size_t>(index)];
        const float side = slot.x < 0.0f ? -1.0f : 1.0f;
        const float inner = side * DeckHalfWidth, outer = slot.x + side * (LaneOuterX - 4.0f);
        AddBox(f.working, {std::min(inner, outer), 0.0f, slot.z - LaneHalfDepth},
               {std::max(inner, outer), BadgeTop, slot.z + LaneHalfDepth});
    }
    AddBox(f.battle, {BerthOuterX, 0.0f, -DeckHalfLength}, {BerthInnerX, BuildingTop, DeckHalfLength});
    return f;
}

ScreenInsets RaftSafeInsets() {
    const glm::vec2 screen = ScreenLayout::Reference;
    return {SideMargin / screen.x, HudBottom / screen.y, SideMargin / screen.x,
            (ScreenLayout::BannerStripHeight + BottomMargin) / screen.y};
}

void FrameRaft(Engine& engine, characters::CustomCameraFollow& follow, const core::RaftLayout& layout,
               const std::vector<int>& laneSlots) {
    RaftFrame frame = RaftFrame::For(layout, laneSlots);
    follow.frameArea = std::move(frame.working);
    follow.battleArea = std::move(frame.battle);
    if (SignalRegistry* signals = engine.services().signals)
        follow.isBattleMode = &signals->GetSharedBool(core::SharedValueNames::IsBattleMode);
    follow.safeInsets = RaftSafeInsets();
    follow.closeDistance = FarmingDistance;
    follow.SnapToTarget();
}

}  // namespace driftwood::scenes
