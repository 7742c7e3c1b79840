// SettingsDebugWindow: the settings panel's hidden developer window, opened by a double tap on the
// version text. The first time on a device it asks for the access text (the game identifier of the
// publisher configuration); once that was right it opens straight on the tools: the interstitial
// interval and the time scale, the mediation SDK's debugger, the A/B sample chooser (clears the
// store, stores the sample and quits, so the next start runs in it) and the tools other code adds
// with AddDirectCustomDebug / AddInputCustomDebug.
#pragma once
#include <functional>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::platform {
class Button;
class Dropdown;
class InputField;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class VKManager;
class TestScript;

class SettingsDebugWindow : public platform::Component {
  public:
    static constexpr int SortOrder = 820;
    using CurrentValueSetter = std::function<std::string()>;

    explicit SettingsDebugWindow(VKManager& facade);

    void Awake() override;
    // Wires the controls and adds the built-in tools (the settings panel calls it once).
    void Init();
    void Show();
    void Hide();
    bool IsShown() const;

    // Tool buttons on the debug window of the facade's settings panel; null when there is none.
    static platform::Button* AddDirectCustomDebug(VKManager& facade, const std::string& buttonTitle,
                                                  std::function<void()> onClick);
    // `numeric`: only a decimal number is taken; anything else turns the text red and keeps the
    // value window open.
    static platform::Button* AddInputCustomDebug(VKManager& facade, const std::string& buttonTitle,
                                                 std::function<void(const std::string&)> onValidate,
                                                 CurrentValueSetter currentValue = {}, bool numeric = false);
    void SetupCustomWindow(platform::Button& button, std::function<void(const std::string&)> onValidate,
                           CurrentValueSetter currentValue, bool numeric = false);
    platform::Button& CreateButton(const std::string& title);

    // What the OK buttons do.
    void CheckAccess();
    void SwitchSample();
    void ValidateInput();

    platform::Ref<platform::GameObject> pwdPopup;
    platform::Ref<platform::InputField> pwdInput;
    platform::Ref<platform::Button> bPwdCancel, bPwdOk;
    platform::Ref<platform::GameObject> cheatsWindow;
    platform::Ref<platform::Button> bClose;
    platform::Ref<platform::GameObject> cheatsContent;
    platform::Ref<platform::Button> bMediationDebugger;
    platform::Ref<platform::Button> bChooseAB;
    platform::Ref<platform::GameObject> abInputWindow;
    platform::Ref<platform::Dropdown> abDropdown;
    platform::Ref<platform::Button> bAbCancel, bAbOk;
    platform::Ref<platform::GameObject> customInputWindow;
    platform::Ref<platform::Text> customTitle;
    platform::Ref<platform::InputField> customInput;
    platform::Ref<platform::Button> bInputCancel, bInputOk;

  private:
    void BuildPopup();
    void BuildTools();
    void BuildAbChooser();
    void BuildValueInput();
    void AddBuiltInTools();

    platform::Ref<VKManager> _facade;
    std::function<void(const std::string&)> _currentInputAction;
    bool _currentInputNumeric = false;
    platform::Subscription _pwdTyping;
    platform::Ref<TestScript> _testScript;
    int _toolCount = 0;
    bool _initialized = false;
};

}  // namespace driftwood::publisher
