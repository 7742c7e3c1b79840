// The lobby's overlays, each on a canvas of its own above the lobby: the league board, the
// match reward card and the matchmaking screen.
#pragma once

#include "frontend/profile_models.hpp"

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::frontend {
class LeaderboardPanel;
class MatchRewardPanel;
class MatchmakingPage;
}  // namespace driftwood::frontend

namespace driftwood::scenes {

class UiKit;
struct FrontendContext;

frontend::LeaderboardPanel& BuildLeaderboardOverlay(UiKit& kit, platform::GameObject& root,
                                                    const frontend::ProfileAssets& assets);
frontend::MatchRewardPanel& BuildRewardOverlay(UiKit& kit, platform::GameObject& root,
                                               const frontend::ProfileAssets& assets);
frontend::MatchmakingPage& BuildMatchmakingOverlay(UiKit& kit, platform::GameObject& root,
                                                   const frontend::ProfileAssets& assets,
                                                   const FrontendContext& context);

}  // namespace driftwood::scenes
