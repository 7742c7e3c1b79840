// SettingManager: the package's settings panel, opened by the game's settings button. For now a
// dimmed full-screen panel with its title, the app and package versions and a close button; a tap
// on the dimmed backdrop closes it too.
#pragma once
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Button;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class VKManager;

class SettingManager : public platform::Component {
  public:
    static constexpr int SortOrder = 800;  // over the game's screens, under advertisements

    explicit SettingManager(VKManager& facade);

    void Awake() override;

    void Show();
    void Hide();
    bool IsShown() const;

    // "v<app version>  sdk<package version>", then " (<sample>)" when the player has an A/B sample.
    std::string VersionText();

    platform::Ref<platform::GameObject> content;
    platform::Ref<platform::Button> bClose;
    platform::Ref<platform::Button> bCloseBlackBG;
    platform::Ref<platform::Text> tVersion;

  private:
    platform::Ref<VKManager> _facade;
};

}  // namespace driftwood::publisher
