// Reading the match's designer values.
#include "frontend/game_settings.hpp"

#include "frontend/frontend_settings.hpp"
#include "platform/content/content.hpp"

namespace driftwood::frontend {

// Fills the match settings from the "gameSettings" part of the file FrontendSettings also reads,
// returning the struct's defaults when content is null or the file is unavailable.
GameSettings GameSettings::Load(platform::Content* content) {
    GameSettings s;
    if (!content || !content->RequireFile(FrontendSettings::File)) return s;
    using platform::Between;
    // The field's current value doubles as the fallback, so each default is written once, in the
    // struct.
    s.playerSpeed = content->Require<float>(FrontendSettings::File, "gameSettings.playerSpeed", s.playerSpeed,
                                            Between(0.01, 100));
    s.rotateLerpFactor = content->Require<float>(FrontendSettings::File, "gameSettings.rotateLerpFactor",
                                                 s.rotateLerpFactor, Between(0.001, 1000));
    s.MatchTime = content->Require<int>(FrontendSettings::File, "gameSettings.matchTime", s.MatchTime,
                                        Between(1, 3600));
    return s;
}

}  // namespace driftwood::frontend
