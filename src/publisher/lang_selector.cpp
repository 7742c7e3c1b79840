// A language entry.
#include "publisher/lang_selector.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/i18n_manager.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

// Fills one language entry and wires its button, while LateUpdate keeps the mark in step with the
// manager's current language. A tap changes only the manager; the marks of all entries follow from
// there, with no messages between them. Without a manager the entry shows the bare code and no
// mark.
void LangSelector::Init(const std::string& lang, std::function<void()> onChoose) {
    _lang = lang;
    VKManager* vk = facade.Get();
    I18nManager* i18n = vk ? vk->i18nManager : nullptr;
    if (platform::Image* flag = icon.Get()) flag->sprite = I18nManager::GetSprite(lang);
    if (platform::Text* name = label.Get()) {
        const I18nManager::Language* language = i18n ? i18n->Find(lang) : nullptr;
        name->text = language ? language->name : lang;
    }
    platform::Button* button = bLang.Get();
    if (!button) return;
    // Init may run again on the same entry; an old listener would still choose the previous
    // language.
    button->RemoveAllListeners();
    button->AddListener([lang, owner = facade, choose = std::move(onChoose)] {
        if (VKManager* chosen = owner.Get(); chosen && chosen->i18nManager)
            chosen->i18nManager->SetLanguage(lang);
        // Runs after the switch, so the handler already sees the new language.
        if (choose) choose();
    });
}

void LangSelector::LateUpdate() {
    platform::GameObject* mark = currentMark.Get();
    if (!mark) return;
    const VKManager* vk = facade.Get();
    const I18nManager* i18n = vk ? vk->i18nManager : nullptr;
    const bool current = i18n && i18n->CurrentLanguage() == _lang;
    // Touches the object only when its state differs, not every frame.
    if (mark->activeSelf() != current) mark->SetActive(current);
}

}  // namespace driftwood::publisher
