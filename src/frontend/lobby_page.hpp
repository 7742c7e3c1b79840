// LobbyPage: the lobby's profile header (name, cups, level) and its buttons. On a player's very
// first visit (no match played yet) it opens matchmaking by itself.
#pragma once
#include <string>

#include "frontend/profile_models.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Text;
}

namespace driftwood::frontend {

class MatchmakingPage;

class LobbyPage : public platform::Component {
  public:
    platform::Ref<platform::Text> userNameText;
    platform::Ref<platform::Text> cupCountText;
    platform::Ref<platform::Text> levelText;
    SharedUserModel* userModel = nullptr;
    SharedLeagueModel* leagueModel = nullptr;
    SharedExperienceModel* expModel = nullptr;
    platform::SharedInt* matchCountVariable = nullptr;
    platform::Ref<MatchmakingPage> matchmakingPage;
    std::string communityUrl;  // content/frontend.json, "links.community"

    void Start() override;
    // Shows the profile's current values.
    void Refresh();

    void ButtonDiscord();
    void ButtonPlay();
    // Back to the raft game.
    void ButtonRaft();
};

}  // namespace driftwood::frontend
