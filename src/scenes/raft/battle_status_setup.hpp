// The battle's HUD: the strip of our side against theirs, the victory or defeat moment and the
// call to take the treasure, with the trail of dots that leads to it.
#pragma once

namespace driftwood::platform {
class Engine;
}
namespace driftwood::battle {
class BattleFlow;
class BattleStatusView;
}  // namespace driftwood::battle

namespace driftwood::scenes {

// The strip's place on the reference screen, under the HUD's top row (y down, pixels).
inline constexpr float kBattleStripTop = 124.0f;
inline constexpr float kBattleStripHeight = 64.0f;

battle::BattleStatusView& BuildBattleStatus(platform::Engine& engine, battle::BattleFlow& flow);

}  // namespace driftwood::scenes
