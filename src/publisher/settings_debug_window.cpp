// The debug window of the settings panel.
#include "publisher/settings_debug_window.hpp"

#include <cstdlib>
#include <optional>

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/prefs_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/analytics_starter.hpp"
#include "publisher/debug_console_manager.hpp"
#include "publisher/publisher_widgets.hpp"
#include "publisher/setting_manager.hpp"
#include "publisher/test_script.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

using namespace platform;

namespace {
constexpr glm::vec4 PlateColor{0.16f, 0.17f, 0.22f, 1.0f};
constexpr glm::vec4 ToolColor{0.3f, 0.34f, 0.44f, 1.0f};
constexpr glm::vec4 OkColor{0.25f, 0.62f, 0.35f, 1.0f};
constexpr glm::vec4 CancelColor{0.55f, 0.3f, 0.3f, 1.0f};
// Black is the normal text colour of the input fields, Red marks an entry that was refused.
constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};

// The whole text as a decimal number, or nothing.
std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so the end pointer must have moved and
    // must stand on the terminator. "12.5" passes; "12s" and "abc" give nothing. Leading blanks
    // are skipped by strtod, trailing ones are refused.
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return value;
}

std::string Number(double value) {
    // to_string writes six decimals, so 30 arrives as "30.000000" and 0.5 as "0.500000". Stripping
    // zeros stops at the point, which goes next: the results are "30" and "0.5", and 100 keeps its
    // own zeros.
    std::string s = std::to_string(value);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

InputField& MakeField(GameObject& parent, const std::string& name, glm::vec2 position) {
    Image& back = widgets::MakePanel(parent, name, {1, 1, 1, 1}, {0.5f, 0.0f}, position, {380, 72}, 12.0f);
    InputField& field = back.gameObject().AddComponent<InputField>();
    field.fontSize = 28.0f;
    return field;
}
}  // namespace

SettingsDebugWindow::SettingsDebugWindow(VKManager& facade) : _facade(&facade) {}

// Builds every part once and leaves the window hidden; Show later picks the parts to display. The
// backdrop gets no button, so unlike in the settings panel a tap beside the window doesn't close
// it.
void SettingsDebugWindow::Awake() {
    GameObject& root = gameObject();
    widgets::AddScreenCanvas(root, SortOrder);
    widgets::MakeFill(root, "Backdrop", {0.0f, 0.0f, 0.0f, 0.75f});
    BuildPopup();
    BuildTools();
    BuildAbChooser();
    BuildValueInput();
    root.SetActive(false);
}

void SettingsDebugWindow::BuildPopup() {
    Image& popup =
        widgets::MakePanel(gameObject(), "PasswordPopup", PlateColor, {0.5f, 0.5f}, {0, 0}, {440, 330});
    GameObject& p = popup.gameObject();
    pwdPopup = &p;
    widgets::MakeText(p, "Title", "Access code", 32.0f, {0.5f, 0.0f}, {0, 24}, {400, 52}).bold = true;
    InputField& input = MakeField(p, "Input", {0, 100});
    input.placeholder = "Code";
    // Typing again turns a refused code back to black. CheckAccess sets the red, and the
    // connection is kept in _pwdTyping.
    _pwdTyping = input.onValueChanged.Connect([this](const std::string&) {
        if (InputField* f = pwdInput.Get()) f->textColor = Black;
    });
    pwdInput = &input;
    Button& cancel =
        widgets::MakeButton(p, "Cancel", "Cancel", {0.0f, 1.0f}, {24, -24}, {180, 76}, CancelColor);
    cancel.AddListener([this] { Hide(); });
    bPwdCancel = &cancel;
    Button& ok = widgets::MakeButton(p, "Ok", "OK", {1.0f, 1.0f}, {-24, -24}, {180, 76}, OkColor);
    ok.AddListener([this] { CheckAccess(); });
    bPwdOk = &ok;
}

// Lays out the tool list and its first two buttons. CreateButton puts its buttons into
// cheatsContent, so that has to be assigned before the first call.
void SettingsDebugWindow::BuildTools() {
    Image& window = widgets::MakePanel(gameObject(), "Tools", PlateColor, {0.5f, 0.5f}, {0, 0}, {490, 900});
    GameObject& w = window.gameObject();
    cheatsWindow = &w;
    widgets::MakeText(w, "Title", "Debug tools", 32.0f, {0.0f, 0.0f}, {24, 20}, {300, 64}).bold = true;
    Button& close = widgets::MakeButton(w, "Close", "Close", {1.0f, 0.0f}, {-16, 16}, {150, 72}, CancelColor);
    close.AddListener([this] { Hide(); });
    bClose = &close;
    GameObject& list = engine().CreateObject("Content", &w.transform());
    RectTransform::Ensure(list).Place({0.5f, 0.0f}, {0, 104}, {450, 780});
    cheatsContent = &list;
    // These two get their actions in Init, not here.
    bMediationDebugger = &CreateButton("Mediation debugger");
    bChooseAB = &CreateButton("Choose A/B sample");
}

void SettingsDebugWindow::BuildAbChooser() {
    Image& window =
        widgets::MakePanel(gameObject(), "AbChooser", PlateColor, {0.5f, 0.5f}, {0, 0}, {440, 340});
    GameObject& w = window.gameObject();
    abInputWindow = &w;
    widgets::MakeText(w, "Title", "Choose A/B sample", 30.0f, {0.5f, 0.0f}, {0, 24}, {400, 52}).bold = true;
    Image& back = widgets::MakePanel(w, "Dropdown", {1, 1, 1, 1}, {0.5f, 0.0f}, {0, 100}, {380, 72}, 12.0f);
    // The dropdown stays empty until Init fills it from the configuration.
    abDropdown = &back.gameObject().AddComponent<Dropdown>();
    Button& cancel =
        widgets::MakeButton(w, "Cancel", "Cancel", {0.0f, 1.0f}, {24, -24}, {180, 76}, CancelColor);
    // Cancel closes just the chooser; the tool list behind it stays open.
    cancel.AddListener([this] {
        if (GameObject* o = abInputWindow.Get()) o->SetActive(false);
    });
    bAbCancel = &cancel;
    Button& ok = widgets::MakeButton(w, "Ok", "OK", {1.0f, 1.0f}, {-24, -24}, {180, 76}, OkColor);
    ok.AddListener([this] { SwitchSample(); });
    bAbOk = &ok;
    w.SetActive(false);
}

// One window serves all tools that ask for a value. The tapped tool's listener, set up in
// SetupCustomWindow, fills in the title, text and action, so nothing here belongs to a particular
// tool.
void SettingsDebugWindow::BuildValueInput() {
    Image& window =
        widgets::MakePanel(gameObject(), "ValueInput", PlateColor, {0.5f, 0.5f}, {0, 0}, {440, 330});
    GameObject& w = window.gameObject();
    customInputWindow = &w;
    customTitle = &widgets::MakeText(w, "Title", "", 30.0f, {0.5f, 0.0f}, {0, 24}, {400, 52});
    customInput = &MakeField(w, "Input", {0, 100});
    Button& cancel =
        widgets::MakeButton(w, "Cancel", "Cancel", {0.0f, 1.0f}, {24, -24}, {180, 76}, CancelColor);
    cancel.AddListener([this] {
        if (GameObject* o = customInputWindow.Get()) o->SetActive(false);
    });
    bInputCancel = &cancel;
    Button& ok = widgets::MakeButton(w, "Ok", "OK", {1.0f, 1.0f}, {-24, -24}, {180, 76}, OkColor);
    ok.AddListener([this] { ValidateInput(); });
    bInputOk = &ok;
    w.SetActive(false);
}

void SettingsDebugWindow::Init() {
    // A second call would attach the listeners twice and add the built-in tools again.
    if (_initialized) return;
    _initialized = true;
    if (Button* b = bMediationDebugger.Get())
        b->AddListener([this] {
            if (AdsManager* ads = _facade->adsManager)
                if (SimulatedMediationSdk* sdk = ads->mediationSdk()) sdk->ShowMediationDebugger();
        });
    const std::vector<std::string>& samples = _facade->vkConfig.ABSamples;
    if (Button* b = bChooseAB.Get()) {
        // Without configured samples there is nothing to choose, and the button can't be pressed.
        b->interactable = !samples.empty();
        if (Dropdown* d = abDropdown.Get()) {
            d->ClearOptions();
            // "control" comes first and isn't part of the configured samples: for samples a and b
            // the list reads control, a, b. SwitchSample relies on this exact word.
            std::vector<std::string> options{"control"};
            options.insert(options.end(), samples.begin(), samples.end());
            d->AddOptions(options);
        }
        b->AddListener([this] {
            if (GameObject* o = abInputWindow.Get()) o->SetActive(true);
        });
    }
    AddBuiltInTools();
}

// The Add functions find this window through the facade's settingManager and its debugWindow, so
// both must be set by now; SettingManager sets them in Awake and calls Init from Start. The order
// of the calls is the order of the buttons.
void SettingsDebugWindow::AddBuiltInTools() {
    AdsManager* ads = _facade->adsManager;
    // The two callbacks below outlive this method, so they hold a Ref and look the ads manager up
    // again on each use.
    Ref<AdsManager> adsRef(ads);
    AddInputCustomDebug(
        *_facade, "Change Interstitial Delay",
        [adsRef](const std::string& typed) {
            if (AdsManager* a = adsRef.Get())
                if (auto v = ParseNumber(typed)) a->delayInterstitialOverride = static_cast<float>(*v);
        },
        [adsRef, this] {
            AdsManager* a = adsRef.Get();
            // A negative override means that none is set, and the field then shows the configured
            // interval. After typing 45 it shows "45" the next time it opens.
            if (a && a->delayInterstitialOverride >= 0.0f) return Number(a->delayInterstitialOverride);
            return Number(_facade->vkConfig.InterstitialInterval);
        },
        true);
    Engine* e = &engine();
    AddInputCustomDebug(
        *_facade, "Change Timescale",
        [e](const std::string& typed) {
            // ValidateInput has already refused text that isn't a number, since this tool is
            // marked numeric; the parse here fetches the value.
            if (auto v = ParseNumber(typed)) e->SetTimeScale(*v);
        },
        [e] { return Number(e->time().timeScale); }, true);
    AddDirectCustomDebug(*_facade, "Log console", [this] {
        if (DebugConsoleManager* c = _facade->debugConsoleManager) c->Open();
    });
    AddDirectCustomDebug(*_facade, "Start analytics", [this] {
        if (AnalyticsStarter* s = _facade->analyticsStarter) s->StartAnalytics();
    });
    // The death log tool appears only when the content names a channel and a signal registry
    // exists. Otherwise neither the TestScript component nor its button is made.
    const Content* content = engine().services().content;
    const std::string channel =
        content ? content->GetOr<std::string>("publisher", "debug.deathChannel", "") : std::string();
    if (!channel.empty() && engine().services().signals) {
        _testScript = &gameObject().AddComponent<TestScript>();
        AddDirectCustomDebug(*_facade, "Log deaths (TestScript)", [this, channel] {
            TestScript* script = _testScript.Get();
            if (!script) return;
            // The same button switches both ways: the first tap wires the script to the channel,
            // the next one unwires it.
            if (script->wired())
                script->Unwire();
            else
                script->Wire(engine().services().signals->Get<TestScript::ObjectChannel>(channel));
        });
    }
}

// Either the code popup or the tool list is shown, depending on the stored unlock flag. The
// chooser and the value window are closed each time, because Hide leaves them as they were.
void SettingsDebugWindow::Show() {
    const bool unlocked = _facade->dataManager().GetDebugWindowOpened();
    gameObject().SetActive(true);
    if (GameObject* o = pwdPopup.Get()) o->SetActive(!unlocked);
    if (GameObject* o = cheatsWindow.Get()) o->SetActive(unlocked);
    if (GameObject* o = abInputWindow.Get()) o->SetActive(false);
    if (GameObject* o = customInputWindow.Get()) o->SetActive(false);
}

void SettingsDebugWindow::Hide() {
    gameObject().SetActive(false);
}

bool SettingsDebugWindow::IsShown() const {
    return gameObject().activeSelf();
}

// The access text is a setting (the configuration's game identifier), never a text of the code;
// without one the tools stay locked.
void SettingsDebugWindow::CheckAccess() {
    InputField* input = pwdInput.Get();
    if (!input) return;
    const std::string& expected = _facade->vkConfig.gameVkId;
    // The comparison is exact, including case and blanks. An empty setting is tested first;
    // otherwise an empty field would match it.
    if (expected.empty() || input->text() != expected) {
        input->textColor = Red;
        return;
    }
    // The flag goes to the data manager, where Show reads it, so the popup is skipped from the
    // next opening on.
    _facade->dataManager().SetDebugWindowOpened(true);
    if (GameObject* o = pwdPopup.Get()) o->SetActive(false);
    if (GameObject* o = cheatsWindow.Get()) o->SetActive(true);
}

void SettingsDebugWindow::SwitchSample() {
    Dropdown* dropdown = abDropdown.Get();
    if (!dropdown || dropdown->options.empty()) return;
    const std::string& option = dropdown->CaptionText();
    // "control" is stored as drawn samples store it, so the next start reads the control group.
    const std::string sample =
        option == "control" ? option : ABTestingManager::ConvertSample(option, _facade->vkConfig.ABVersion);
    VKDataManager& data = _facade->dataManager();
    // The order matters: wiping the store after SetPlayerSample would lose the new sample, and the
    // flush has to come before Quit. The wipe removes everything else saved in this store too.
    data.prefs().DeleteAll();
    data.SetPlayerSample(sample);
    data.prefs().Flush();
    if (AppServices* app = engine().services().app) app->Quit();
}

// A refused number turns red and leaves the window open for another try. Text for a tool that
// isn't numeric is passed on unchecked, even when empty.
void SettingsDebugWindow::ValidateInput() {
    InputField* input = customInput.Get();
    if (!input) return;
    const std::string typed = input->text();
    if (_currentInputNumeric && !ParseNumber(typed)) {
        input->textColor = Red;
        return;
    }
    if (_currentInputAction) _currentInputAction(typed);
    if (GameObject* o = customInputWindow.Get()) o->SetActive(false);
}

// Places the buttons one under another in the order of the calls. The counter rises between
// position and name, so the first is "Tool1" at 0 and the second "Tool2" at 84. With 72 high
// buttons, nine rows end at 744 of the list's 780.
Button& SettingsDebugWindow::CreateButton(const std::string& title) {
    GameObject& list = cheatsContent.Get() ? *cheatsContent.Get() : gameObject();
    const float y = static_cast<float>(_toolCount++) * 84.0f;
    return widgets::MakeButton(list, "Tool" + std::to_string(_toolCount), title, {0.5f, 0.0f}, {0, y},
                               {440, 72}, ToolColor);
}

void SettingsDebugWindow::SetupCustomWindow(Button& button,
                                            std::function<void(const std::string&)> onValidate,
                                            CurrentValueSetter currentValue, bool numeric) {
    // The title is read from the button's label once, at setup; changing the label afterwards
    // doesn't change the window's heading.
    std::string title;
    if (Transform* label = button.gameObject().transform().Find("Label"))
        if (auto* t = label->gameObject().GetComponent<Text>()) title = t->text;
    // Earlier listeners are dropped, so setting up the same button again replaces its action.
    button.RemoveAllListeners();
    button.AddListener(
        [this, validate = std::move(onValidate), current = std::move(currentValue), title, numeric] {
            if (GameObject* o = customInputWindow.Get()) o->SetActive(true);
            if (Text* t = customTitle.Get()) t->text = title;
            if (InputField* f = customInput.Get()) {
                // The current value is asked for at each opening, so the field shows the value as
                // it is now; without such a function it starts empty.
                f->SetText(current ? current() : std::string());
                f->textColor = Black;
            }
            // Action and numeric flag are stored in the shared window, so OK goes to the tool that
            // was opened last.
            _currentInputAction = validate;
            _currentInputNumeric = numeric;
        });
}

// Adds a button that acts at once. It returns null when the facade has no settings panel or the
// panel no debug window yet, so a caller that comes too early gets no button and must test the
// result. An empty onClick gives a button without an action.
Button* SettingsDebugWindow::AddDirectCustomDebug(VKManager& facade, const std::string& buttonTitle,
                                                  std::function<void()> onClick) {
    SettingsDebugWindow* window = facade.settingManager ? facade.settingManager->debugWindow : nullptr;
    if (!window) return nullptr;
    Button& button = window->CreateButton(buttonTitle);
    button.RemoveAllListeners();
    if (onClick) button.AddListener(std::move(onClick));
    return &button;
}

Button* SettingsDebugWindow::AddInputCustomDebug(VKManager& facade, const std::string& buttonTitle,
                                                 std::function<void(const std::string&)> onValidate,
                                                 CurrentValueSetter currentValue, bool numeric) {
    SettingsDebugWindow* window = facade.settingManager ? facade.settingManager->debugWindow : nullptr;
    if (!window) return nullptr;
    Button& button = window->CreateButton(buttonTitle);
    // The same lookup and null result as above, but the tap opens the value window, and onValidate
    // runs when OK accepts the text.
    window->SetupCustomWindow(button, std::move(onValidate), std::move(currentValue), numeric);
    return &button;
}

}  // namespace driftwood::publisher
