// Reading the match's designer values.
#include "frontend/game_settings.hpp"

#include "frontend/frontend_settings.hpp"
#include "platform/content/content.hpp"

namespace driftwood::frontend {

GameSettings GameSettings::Load(platform::Content* content) {
    GameSettings s;
    if (!content || !content->HasFile(FrontendSettings::File)) return s;
    s.playerSpeed =
        content->Require<float>(FrontendSettings::File, "gameSettings.playerSpeed", s.playerSpeed);
    s.rotateLerpFactor =
        content->Require<float>(FrontendSettings::File, "gameSettings.rotateLerpFactor", s.rotateLerpFactor);
    s.MatchTime = content->Require<int>(FrontendSettings::File, "gameSettings.matchTime", s.MatchTime);
    return s;
}

}  // namespace driftwood::frontend
