// Name entry on the login screen.
#include "frontend/name_input_panel.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"

namespace driftwood::frontend {

// Lets the player edit the stored name: Show copies it from the shared user model into the field
// and switches the button on, and submitting stores the text before it raises the channel, so a
// listener reading the model finds the new name.
void NameInputPanel::Show() {
    gameObject().SetActive(true);
    if (nameInputField) {
        nameInputField->gameObject().SetActive(true);
        nameInputField->SetText(userModel ? userModel->Value().name : std::string());
    }
    if (submitButton) submitButton->interactable = true;
}

void NameInputPanel::ButtonSubmitName() {
    if (nameInputField && userModel) {
        // The whole record is copied and written back, so the id survives a rename.
        UserModel user = userModel->Value();
        user.name = nameInputField->text();
        userModel->SetWithoutNotify(user);
        nameInputField->gameObject().SetActive(false);
    }
    if (submitButton) submitButton->interactable = false;
    if (submitEvent) submitEvent->Raise();
}

}  // namespace driftwood::frontend
