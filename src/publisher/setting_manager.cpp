// The settings panel.
#include "publisher/setting_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/publisher_widgets.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

using namespace platform;

SettingManager::SettingManager(VKManager& facade) : _facade(&facade) {}

void SettingManager::Awake() {
    _facade->settingManager = this;
    GameObject& root = gameObject();
    widgets::AddScreenCanvas(root, SortOrder);
    GameObject& panelRoot = engine().CreateObject("Content", &root.transform());
    RectTransform::Ensure(panelRoot).Stretch();
    content = &panelRoot;
    // Backdrop and panel are siblings: a tap on the panel stays on the panel, one beside it closes.
    Image& backdrop = widgets::MakeFill(panelRoot, "BlackBG", {0.0f, 0.0f, 0.0f, 0.6f});
    Button& backdropButton = backdrop.gameObject().AddComponent<Button>();
    backdropButton.AddListener([this] { Hide(); });
    bCloseBlackBG = &backdropButton;
    Image& panel = widgets::MakePanel(panelRoot, "Panel", {0.13f, 0.2f, 0.3f, 1.0f}, {0.5f, 0.5f}, {0, 0},
                                      {440, 420}, 24.0f);
    Text& title =
        widgets::MakeText(panel.gameObject(), "Title", "Settings", 40.0f, {0.5f, 0.0f}, {0, 30}, {400, 60});
    title.bold = true;
    tVersion = &widgets::MakeText(panel.gameObject(), "Version", "", 24.0f, {0.5f, 0.5f}, {0, -10}, {400, 40},
                                  {0.8f, 0.85f, 0.9f, 1.0f});
    Button& close = widgets::MakeButton(panel.gameObject(), "Close", "Close", {0.5f, 1.0f}, {0, -30},
                                        {220, 72}, {0.85f, 0.35f, 0.3f, 1.0f});
    close.AddListener([this] { Hide(); });
    bClose = &close;
    panelRoot.SetActive(false);
}

std::string SettingManager::VersionText() {
    const AppServices* app = engine().services().app;
    std::string text =
        "v" + std::string(app ? app->AppVersion() : DRIFTWOOD_VERSION) + "  sdk" + VKConfig::VERSION;
    if (ABTestingManager* ab = _facade->abTestingManager) {
        const std::string& sample = ab->GetPlayerSample();
        if (!sample.empty()) text += " (" + sample + ")";
    }
    return text;
}

void SettingManager::Show() {
    if (Text* t = tVersion.Get()) t->text = VersionText();
    if (GameObject* c = content.Get()) c->SetActive(true);
}

void SettingManager::Hide() {
    if (GameObject* c = content.Get()) c->SetActive(false);
}

bool SettingManager::IsShown() const {
    GameObject* c = content.Get();
    return c && c->activeSelf();
}

}  // namespace driftwood::publisher
