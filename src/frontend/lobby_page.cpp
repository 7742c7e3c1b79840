// The lobby header and buttons.
#include "frontend/lobby_page.hpp"

#include "frontend/display_name.hpp"
#include "frontend/frontend_names.hpp"
#include "frontend/matchmaking_page.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/services/app_services.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::frontend {

// Fills the lobby header from the shared profile models, opens matchmaking unasked when the match
// count is 0, and answers the buttons with a link, a page or a scene load.
void LobbyPage::Start() {
    Refresh();
    if (matchCountVariable && matchCountVariable->Value() == 0 && matchmakingPage) matchmakingPage->Show();
}

// Reads the values at the time of the call, so a later change in the models needs another call. A
// text whose model is not set keeps what it has.
void LobbyPage::Refresh() {
    if (userNameText && userModel) userNameText->text = DisplayName(userModel->Value().name);
    if (cupCountText && leagueModel) cupCountText->text = std::to_string(leagueModel->Value().cups);
    if (levelText && expModel) levelText->text = std::to_string(expModel->Value().level);
}

void LobbyPage::ButtonDiscord() {
    if (platform::AppServices* app = engine().services().app) app->OpenURL(communityUrl);
}

void LobbyPage::ButtonPlay() {
    if (matchmakingPage) matchmakingPage->Show();
}

void LobbyPage::ButtonRaft() {
    // Checked first, so that without this scene the button logs an error and the player stays in
    // the lobby.
    if (!engine().scenes().Has(names::RaftScene)) {
        platform::Log::Error("the raft scene is not part of this build");
        return;
    }
    engine().scenes().LoadSceneAsync(names::RaftScene);
}

}  // namespace driftwood::frontend
