// SettingManager: the package's settings panel, opened by the game's settings button: the saved
// sound, music and vibration switches, the accessibility page, the privacy button (the consent dialog
// or the privacy page), the language picker when the game has more than one language, the download of
// the run's recording where the app offers one, and the app and package versions.
// A quick double tap on the version text opens the debug window. The dimmed backdrop and the close
// button both close the panel.
#pragma once
#include <limits>
#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class VKManager;
class LangSelector;
class SettingsDebugWindow;
class AccessibilitySection;

class SettingManager : public platform::Component {
  public:
    static constexpr int SortOrder = 800;  // over the game's screens, under advertisements
    static constexpr double DoubleTapSeconds = 0.3;
    // The saved switches: their shared values and store keys share these names.
    static constexpr const char* SoundKey = "sound";
    static constexpr const char* MusicKey = "music";
    static constexpr const char* VibrationKey = "vibration";

    explicit SettingManager(VKManager& facade);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    bool IsShown() const;
    // Portrait screens scale the panel by width, landscape ones mostly by height.
    void UpdateCanvasScaler();

    // "v<app version>  sdk<package version>", then " (<sample>)" when the player has an A/B sample.
    std::string VersionText();
    // What a tap on the version text does.
    void OnVersionTap();
    // Flips a saved switch (by its key) and saves it at once.
    void Toggle(const char* key);
    bool SwitchValue(const char* key);

    platform::Ref<platform::GameObject> content;
    platform::Ref<platform::Button> bClose;
    platform::Ref<platform::Button> bCloseBlackBG;
    platform::Ref<platform::Button> bDataPrivacy;
    platform::Ref<platform::GameObject> panelBts;
    platform::Ref<platform::Button> bLang;
    platform::Ref<platform::GameObject> langsContent;
    std::vector<platform::Ref<LangSelector>> langSelectors;
    platform::Ref<platform::Text> tVersion;
    platform::Ref<platform::Button> bVersion;
    platform::Ref<platform::Button> bSound, bMusic, bVibration;
    platform::Ref<platform::Button> bConsole;  // the hidden corner button of the log console
    // Only where the app hands the run's recording out (the browser): a bug report is that file.
    platform::Ref<platform::Button> bDownloadRecording;
    platform::Ref<AccessibilitySection> accessibility;
    SettingsDebugWindow* debugWindow = nullptr;

  private:
    void BuildPanel();
    platform::Button& BuildSwitchRow(platform::GameObject& panel, const char* label, const char* key,
                                     float y);
    void BuildLanguageList(platform::GameObject& root);
    void SetUpLanguages();
    void RefreshSwitches();
    void RefreshLanguageButton();
    platform::SharedBool* Shared(const char* key);
    void LoadSwitches();

    platform::Ref<VKManager> _facade;
    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::Image> _langFlag;
    platform::Ref<platform::Text> _langName;
    double _versionLastClick = -std::numeric_limits<double>::infinity();
};

}  // namespace driftwood::publisher
