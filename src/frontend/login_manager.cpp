// The login screen's flow.
#include "frontend/login_manager.hpp"

#include "frontend/frontend_names.hpp"
#include "frontend/name_input_panel.hpp"
#include "platform/engine/engine.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/services/app_services.hpp"

namespace driftwood::frontend {

// Picks the way into the lobby by the match count: nonzero loads it at once, while 0 opens the
// terms, whose accept button leads to the name entry, and the submit signal then loads the lobby.
void LoginManager::Start() {
    if (matchCountVariable && matchCountVariable->Value() != 0) {
        LoadLobby();
    } else if (privacyPolicy) {
        privacyPolicy->SetActive(true);
    }
    if (nameSubmitEvent) _nameSubmitted = nameSubmitEvent->Register([this] { LoadLobby(); });
}

void LoginManager::OnDestroy() {
    // The registered callback captures this, so the subscription must end with the component.
    _nameSubmitted.Reset();
}

void LoginManager::LoadLobby() {
    engine().scenes().LoadSceneAsync(names::LobbyScene);
}

void LoginManager::ButtonShowTerms() {
    platform::AppServices* app = engine().services().app;
    if (!app) return;
    // One tap, one page: a browser lets a tap open one tab and blocks a second. The terms page
    // leads on to the privacy policy.
    app->OpenURL(termsOfServiceUrl);
}

void LoginManager::ButtonAcceptTerms() {
    if (privacyPolicy) privacyPolicy->SetActive(false);
    if (nameInputPanel) nameInputPanel->Show();
}

}  // namespace driftwood::frontend
