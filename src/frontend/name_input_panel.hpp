// NameInputPanel: the login screen's name entry. Show fills the field with the current name;
// submitting takes the field's text as typed (empty included), hides the field and raises the
// name-submitted channel, which saves the profile and leads to the lobby.
#pragma once

#include "frontend/profile_models.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class InputField;
class Button;
}  // namespace driftwood::platform

namespace driftwood::frontend {

class NameInputPanel : public platform::Component {
  public:
    platform::Ref<platform::InputField> nameInputField;
    platform::SignalChannel* submitEvent = nullptr;
    SharedUserModel* userModel = nullptr;
    // Switched off once the name is sent, so a second tap cannot send it again.
    platform::Ref<platform::Button> submitButton;

    void Show();
    void ButtonSubmitName();
};

}  // namespace driftwood::frontend
