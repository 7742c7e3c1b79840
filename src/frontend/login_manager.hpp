// LoginManager: the login screen. A first-run player (no match played) sees the terms, then the
// name entry; anyone else goes straight on to the lobby. A submitted name leads to the lobby.
#pragma once
#include <string>

#include "frontend/profile_models.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::frontend {

class NameInputPanel;

class LoginManager : public platform::Component {
  public:
    platform::Ref<platform::GameObject> privacyPolicy;  // the terms screen
    platform::Ref<NameInputPanel> nameInputPanel;
    platform::SharedInt* matchCountVariable = nullptr;
    platform::SignalChannel* nameSubmitEvent = nullptr;
    // Publisher settings (content/frontend.json, "links").
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;

    void Start() override;
    void OnDestroy() override;

    // The terms screen's buttons.
    void ButtonAcceptTerms();
    void ButtonShowTerms();

  private:
    void LoadLobby();
    platform::Subscription _nameSubmitted;
};

}  // namespace driftwood::frontend
